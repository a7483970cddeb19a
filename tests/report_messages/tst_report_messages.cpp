// The report folder, the grabbed view and the PDF report through the
// central module's first handler.
#include "live_view_fixture.h"
#include "opened_urls.h"
#include "pdf_probe.h"
#include "report_samples.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace {

using UI = UiInteration;

// Every test drives the report through messages sent to the central module and reads the messages
// that come back. The viewer is a member, so it is in place before SetUp starts the module.
class ReportMessages : public LiveView
{
protected:
    void SetUp() override { start("none"); }

    QStringList toasts() const
    {
        QStringList out;
        for (const message_t& m : of_type(UI::UI_SIG_COMMON_TOAST))
            out << m.data.toString();
        return out;
    }
    QStringList files(const QString& folder) const
    {
        // A folder that does not exist gives an empty list, just like an empty one.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    OpenedUrls viewer;
};

} // namespace

TEST_F(ReportMessages, EmptyPathAsksForTheFolderAndAPathSetsIt)
{
    send(UI::UI_OFFLINE_PATH, "");
    // The question is answered under its own message number, and by that one message only.
    ASSERT_EQ(types(), std::vector<int>{UI::UI_OFFLINE_PATH});
    EXPECT_EQ(messages[0].data.toString(), QDir(workdir->path()).absoluteFilePath("report"));
    EXPECT_TRUE(QDir(workdir->file("report")).exists());

    clear();
    const QString plain = workdir->file("plain folder");
    send(UI::UI_OFFLINE_PATH, plain);
    // Setting a path is silent, unlike asking for it; success shows in the folder created and in
    // the next answer.
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(QDir(plain).exists());
    send(UI::UI_OFFLINE_PATH, "");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].data.toString(), plain);

    clear();
    // The space and the accented letter have to survive the way through a URL: the answer must be
    // the plain local path again, without scheme or percent codes.
    const QString url_folder = workdir->file("from a url/é");
    send(UI::UI_OFFLINE_PATH, QUrl::fromLocalFile(url_folder).toString());
    send(UI::UI_OFFLINE_PATH, "");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].data.toString(), url_folder);
}

TEST_F(ReportMessages, GrabThenReportWritesThePdfAndToastsSuccess)
{
    send(UI::UI_OFFLINE_SET_IMAGE, QVariant(report_samples::quadrant_image()));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Access::report(*center).stored_image(), report_samples::quadrant_image());

    const QString folder = workdir->file("reports");
    QVariantMap params = report_samples::sample_params();
    // The folder travels inside the report's map, as a URL here and as a plain path in the failure
    // test below; both forms are accepted.
    params["reportPath"] = QUrl::fromLocalFile(folder).toString();
    send(UI::UI_OFFLINE_GENERATE_REPORT, params);
    // Comparing the whole list also shows that nothing besides the one toast was sent.
    EXPECT_EQ(types(), std::vector<int>{UI::UI_SIG_COMMON_TOAST});
    EXPECT_EQ(toasts(), QStringList{"Report save success"});
    const QStringList written = files(folder);
    ASSERT_EQ(written.size(), 1);
    ASSERT_EQ(viewer.urls.size(), 1);
    EXPECT_EQ(viewer.urls[0].toLocalFile(), QDir(folder).filePath(written[0]));

    const QImage page = pdf_probe::render_page(QDir(folder).filePath(written[0]), 1, 300);
    ASSERT_FALSE(page.isNull());
    const QPoint o = pdf_probe::viewport_offset_300dpi();
    // The centre of the first quadrant, with the picture at (150, 810) and 1100 x 825 in size: 150
    // + 275 = 425 and 810 + 206 = 1016. Finding its colour there proves that the image sent
    // earlier reached the PDF.
    const QRgb top_left = page.pixel(QPoint(425, 1016) + o);
    const QColor want = report_samples::quadrant_colors[0];
    EXPECT_NEAR(qRed(top_left), want.red(), 40);
    EXPECT_NEAR(qGreen(top_left), want.green(), 40);
    EXPECT_NEAR(qBlue(top_left), want.blue(), 40);

    // An empty folder keeps the current one.
    clear();
    params["reportPath"] = "";
    send(UI::UI_OFFLINE_GENERATE_REPORT, params);
    EXPECT_EQ(toasts(), QStringList{"Report save success"});
    // Two files mean that the second report went to the same folder under a name of its own and
    // did not replace the first.
    EXPECT_EQ(files(folder).size(), 2);
}

TEST_F(ReportMessages, ReportBelowARegularFileToastsFailureAndWritesNothing)
{
    QFile regular(workdir->file("plain"));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    QVariantMap params = report_samples::sample_params();
    params["reportPath"] = workdir->file("plain/reports");
    send(UI::UI_OFFLINE_GENERATE_REPORT, params);
    // A failure is reported by the same kind of message as a success, so only the text tells them
    // apart.
    EXPECT_EQ(types(), std::vector<int>{UI::UI_SIG_COMMON_TOAST});
    EXPECT_EQ(toasts(), QStringList{"Report save failed"});
    EXPECT_TRUE(viewer.urls.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(workdir->file("plain/reports")));
    // The report must not fall back to the default folder when the wanted one cannot be made.
    EXPECT_TRUE(files(workdir->file("report")).isEmpty());
}
