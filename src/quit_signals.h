#pragma once

class QCoreApplication;

// SIGTERM and SIGINT end the application through its event loop (exit code
// 0), so that everything it runs — a recording among them — is finished and
// closed as on a normal quit; once one has arrived, a further one ends the
// process at once. SIGXFSZ is ignored: a write beyond the file-size limit
// fails with an error instead of killing the process.
void install_quit_signals(QCoreApplication* application);
