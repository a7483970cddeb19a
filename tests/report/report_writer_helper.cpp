// Writes one sample report into the folder given, optionally under a file
// size limit; exits 0 when the report answered success, 1 otherwise.
#include "opened_urls.h"
#include "report.h"
#include "report_samples.h"

#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <report folder> <file size limit, 0 for none>\n", argv[0]);
        return 2;
    }
    const long long limit = std::atoll(argv[2]);
    if (limit > 0) {
        // Writes beyond the limit then fail with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{rlim_t(limit), rlim_t(limit)};
        if (setrlimit(RLIMIT_FSIZE, &rl) != 0)
            return 2;
    }
    QGuiApplication app(argc, argv);
    OpenedUrls viewer;
    Report report;
    report.set_report_path(QString::fromLocal8Bit(argv[1]));
    report.set_image(report_samples::quadrant_image());
    return report.generate_report_pdf(report_samples::sample_params()) ? 0 : 1;
}
