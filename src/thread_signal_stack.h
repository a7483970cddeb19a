#pragma once

// Gives the calling thread its own alternate signal stack for as long as it
// runs, so that the crash handler can still write its dump when the thread
// overflows its stack. Called first thing in every thread the application
// starts; further calls on the same thread do nothing.
void install_thread_signal_stack();
