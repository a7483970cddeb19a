/*
 * Writes PDF reports through Report and checks them from outside: pdf_probe reads back text, word
 * positions, fonts and rendered pages, which are compared with layout numbers in 300 dpi painter
 * pixels. ReportFixture gives a test its own working directory and records the URLs handed to the
 * viewer, which is how a test learns the path of the file just written. The tests of the saving
 * functions work on devices and files directly. The limit tests run the helper program as a
 * separate process, since a file size limit or a full disk must not touch the test process itself.
 */
#include "log_capture.h"
#include "opened_urls.h"
#include "pdf_probe.h"
#include "report.h"
#include "report_file.h"
#include "report_samples.h"
#include "test_workdir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace report_samples;

namespace {

// A report in a fresh working directory, its viewer replaced.
struct ReportFixture : testing::Test {
    // Declared before the report because members are built in order: the report's default folder
    // is expected below this directory, so the directory has to be there first. It is also
    // destroyed last.
    TestWorkdir wd;
    Report report;
    OpenedUrls opened;

    // The sample map with a square magenta second picture.
    QVariantMap params_with_second_picture()
    {
        // Square on purpose: the report's picture area is 1100 x 825, so a square that fills it
        // shows that the aspect was given up.
        QImage second(100, 100, QImage::Format_RGB32);
        second.fill(QColor(200, 0, 200));
        EXPECT_TRUE(second.save(wd.file("second.png")));
        QVariantMap params = sample_params();
        params["image2Path"] = "file://" + wd.file("second.png");
        return params;
    }

    // Hidden entries are listed too, so a temporary file left beside the report shows up. A
    // relative folder is resolved against the process's current directory.
    QStringList report_files(const QString& folder = "report") const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // Writes one report and answers its path.
    QString write(const QVariantMap& params)
    {
        // Success without an opened URL also counts as a failure here, so a non-empty answer means
        // that the report was both written and shown.
        if (!report.generate_report_pdf(params) || opened.urls.isEmpty())
            return QString();
        // The URL is taken out of the list, so a test that writes several reports gets the path of
        // its latest one and leaves none behind for the next call.
        return opened.urls.takeLast().toLocalFile();
    }
};

bool is_dark(QRgb c) { return qGray(c) < 128; }

// The tolerance holds for each channel on its own: for (250, 0, 0) and 40, the colour (210, 40,
// 40) is still near and (209, 0, 0) is not.
bool near(QRgb c, const QColor& want, int tolerance = 40)
{
    return qAbs(qRed(c) - want.red()) <= tolerance && qAbs(qGreen(c) - want.green()) <= tolerance
        && qAbs(qBlue(c) - want.blue()) <= tolerance;
}

// Share of pixels of the rectangle that are not white.
double ink(const QImage& page, const QRect& rect)
{
    int count = 0;
    // QRect's bottom and right are the last pixels inside it, hence <=, and the divisor width *
    // height is exactly the number of pixels visited. The rectangle must lie within the page.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += qGray(page.pixel(x, y)) < 240;
    return double(count) / (rect.width() * rect.height());
}

// The first word on the page that starts with the text.
const pdf_word_t* find_word(const QVector<pdf_word_t>& words, const QString& start, int page = 1)
{
    // The result points into the caller's vector, so that vector must be kept in a variable and
    // left unchanged while the word is used. Pages count from 1.
    for (const pdf_word_t& w : words)
        if (w.page == page && w.text.startsWith(start))
            return &w;
    return nullptr;
}

// A vertical position of the painter (300 dpi pixels) in PDF points.
double points(double painter_y) { return (painter_y + pdf_probe::viewport_offset_300dpi().y()) * 72.0 / 300.0; }

// Takes the given number of bytes, then refuses: a disk that fills part-way.
class FillingDevice : public QIODevice
{
public:
    // The device opens itself because QIODevice refuses writes while closed.
    explicit FillingDevice(qint64 room) : room(room) { open(QIODevice::WriteOnly); }
    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        // A write across the limit is shortened, not refused: with 40000 bytes of room, a write of
        // 100000 takes 40000 and answers that number. The next one finds no room and answers -1. A
        // caller that looks only for -1 would miss the short write.
        const qint64 n = qMin(len, room - written.size());
        if (n <= 0)
            return -1;
        written.append(data, int(n));
        return n;
    }

private:
    qint64 room;
};

} // namespace

TEST(ReportTable, NineCellsShareTheWidthAndTheLastIsWider)
{
    TestWorkdir wd;
    Report report;
    QImage page(1000, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    int y = 50;
    // Nine labels for nine columns; y is passed by reference and moves down by the row height of
    // 100, from 50 to 150.
    report.draw_table_row(painter, y, {"a", "b", "c", "d", "e", "f", "g", "h", "i"});
    EXPECT_EQ(y, 150);
    const QImage before = page.copy();
    // A row without cells must neither draw nor move y, which the copy taken just before it
    // proves.
    report.draw_table_row(painter, y, {});
    EXPECT_EQ(y, 150);
    painter.end();
    EXPECT_EQ(page, before);
    // (1000 - 100) / 9 = 100: borders every 100 px, and none at 900 since
    // the last cell takes 200 px up to the right edge.
    for (int x = 0; x <= 800; x += 100)
        EXPECT_TRUE(is_dark(page.pixel(x, 55))) << x;
    // The right edge is at 999 because the last of 1000 columns has that index; x = 900 lies
    // inside the wide ninth cell, where a border would mean ten equal cells.
    EXPECT_TRUE(is_dark(page.pixel(999, 55)));
    EXPECT_FALSE(is_dark(page.pixel(900, 55)));
    EXPECT_TRUE(is_dark(page.pixel(950, 50)));
    EXPECT_TRUE(is_dark(page.pixel(950, 149)));
    // Below the row's bottom line at 149 the page must still be blank.
    EXPECT_FALSE(is_dark(page.pixel(950, 160)));
}

TEST_F(ReportFixture, FolderStartsAsReportBelowTheWorkingDirectory)
{
    EXPECT_EQ(report.report_path(), QDir(wd.path()).absoluteFilePath("report"));
    EXPECT_TRUE(QDir(wd.file("report")).exists());
    report.set_report_path("");
    EXPECT_EQ(report.report_path(), QDir(wd.path()).absoluteFilePath("report"));
    // Three missing levels at once: setting the path has to create the parents as well.
    report.set_report_path(wd.file("a/b/c"));
    EXPECT_EQ(report.report_path(), wd.file("a/b/c"));
    EXPECT_TRUE(QDir(wd.file("a/b/c")).exists());
    QFile regular(wd.file("plain"));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    // The folder exists already as a parent of the one set above, and an existing folder counts as
    // success. Below a regular file no folder can be made.
    EXPECT_TRUE(report.ensure_folder(wd.file("a/b")));
    EXPECT_FALSE(report.ensure_folder(wd.file("plain/sub")));
}

TEST_F(ReportFixture, StoresTheImageOfTheVariant)
{
    report.set_image(QVariant(quadrant_image()));
    EXPECT_EQ(report.stored_image(), quadrant_image());
    // A variant that holds no image clears the stored picture instead of keeping the previous one,
    // so an old view cannot slip into a later report.
    report.set_image(QVariant("not an image"));
    EXPECT_TRUE(report.stored_image().isNull());
}

TEST_F(ReportFixture, WritesTheChosenShapesInKeyOrderWithTheirConditions)
{
    report.set_image(quadrant_image());
    const QString pdf = write(sample_params());
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), report.report_path());
    // The name carries groups of 8, 6 and 3 digits, and the anchors rule out a suffix such as that
    // of a temporary file.
    EXPECT_TRUE(QRegularExpression(R"(^Report_\d{8}_\d{6}_\d{3}\.pdf$)").match(QFileInfo(pdf).fileName()).hasMatch());
    EXPECT_EQ(report_files(), QStringList{QFileInfo(pdf).fileName()});
    EXPECT_EQ(pdf_probe::page_count(pdf), 1);

    const QString text = pdf_probe::text(pdf);
    for (const char* expected : {"Boiler room", "Author:Alice", "Location:Hall 3", "Distance:1.25m",
                                 "Emissivity:0.95", "Ambient humidity:0.45", "Environment temperature:26.50",
                                 "Infrared data", "1.Image", "2.Temperature measurement", "Item", "Annotation"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << qPrintable(text);
    const QStringList lines = text.split('\n');
    // The space after the label keeps a search for P1 from stopping at a row labelled P10. The
    // answer is a line index, or -1 when no row has the label.
    auto row_of = [&](const QString& label) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].trimmed().startsWith(label + " "))
                return i;
        return -1;
    };
    const int c0 = row_of("C0"), p1 = row_of("P1"), r0 = row_of("R0");
    // Once c0 is known to be found, the two comparisons below also prove that the other rows
    // exist, since a missing row would be -1. The order C0, P1, R0 is that of the map's sorted
    // keys.
    ASSERT_GE(c0, 0);
    EXPECT_LT(c0, p1);
    EXPECT_LT(p1, r0);
    EXPECT_EQ(row_of("L0"), -1);
    // R1 is chosen but has no conditions, and such a shape gets no row at all rather than one with
    // blanks.
    EXPECT_EQ(row_of("R1"), -1);
    auto cells = [&](int line) { return lines[line].simplified().split(' '); };
    // A row reads label, three temperatures, four conditions and then the annotation. C0 and R0
    // have none, so they split into eight parts where P1 gives nine.
    EXPECT_EQ(cells(c0), QString("C0 -5.50 80.75 30.13 4.50 0.80 0.30 23.00").split(' '));
    EXPECT_EQ(cells(p1), QString("P1 31.00 31.00 31.00 2.50 0.90 0.40 21.00 valve").split(' '));
    EXPECT_EQ(cells(r0), QString("R0 10.50 40.25 20.00 3.75 0.85 0.35 22.00").split(' '));
}

TEST_F(ReportFixture, EmptyNameGivesTheApplicationName)
{
    QVariantMap params = sample_params();
    params["name"] = "";
    const QString pdf = write(params);
    ASSERT_FALSE(pdf.isEmpty());
    // The title is the first line of the extracted text, so only that line is compared.
    EXPECT_EQ(pdf_probe::text(pdf).trimmed().section('\n', 0, 0).trimmed(), "Zentiq");
}

TEST_F(ReportFixture, PictureAreaShowsTheImageAndTheStretchedSecondPicture)
{
    const QVariantMap params = params_with_second_picture();
    report.set_image(quadrant_image());
    const QString pdf = write(params);
    ASSERT_FALSE(pdf.isEmpty());
    const QImage page = pdf_probe::render_page(pdf, 1, 300);
    ASSERT_FALSE(page.isNull());
    // Rendered at 300 dpi, a page pixel equals a painter pixel shifted by this offset; without it
    // every probe would miss by the page margin.
    const QPoint o = pdf_probe::viewport_offset_300dpi();
    // The view at (150, 810), 1100 x 825; its quadrants' centres.
    const QPoint centres[4] = {{425, 1016}, {975, 1016}, {425, 1429}, {975, 1429}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near(page.pixel(centres[i] + o), quadrant_colors[i])) << i;
    // The square second picture fills (1150, 810, 1100, 825).
    for (const QPoint p : {QPoint(1700, 1222), QPoint(1160, 820), QPoint(2240, 1625)})
        EXPECT_TRUE(near(page.pixel(p + o), QColor(200, 0, 200))) << p.x() << "," << p.y();
    // The picture ends at 810 + 825 = 1635, so 1650 is just below it and catches a picture drawn
    // too tall.
    EXPECT_FALSE(near(page.pixel(QPoint(1700, 1650) + o), QColor(200, 0, 200)));
    // Section 2 below the pictures: 825 + 990.
    const auto words = pdf_probe::words(pdf);
    const pdf_word_t* heading = find_word(words, "2.Temperature");
    ASSERT_NE(heading, nullptr);
    // The heading's centre is expected 40 px below the section's top. The tolerance is in points:
    // 4 points are about 17 px at 300 dpi.
    EXPECT_NEAR(heading->box.center().y(), points(1815 + 40), 4.0);
}

TEST_F(ReportFixture, WithoutImageSectionTwoStartsAt810)
{
    const QVariantMap params = params_with_second_picture();
    // A picture one pixel wide is treated like no picture at all, and in both cases the second
    // picture is dropped too, although its path is valid.
    for (const QImage& image : {QImage(), QImage(1, 50, QImage::Format_RGB32)}) {
        report.set_image(image);
        const QString pdf = write(params);
        ASSERT_FALSE(pdf.isEmpty());
        const auto words = pdf_probe::words(pdf);
    const pdf_word_t* heading = find_word(words, "2.Temperature");
        ASSERT_NE(heading, nullptr);
        EXPECT_NEAR(heading->box.center().y(), points(810 + 40), 4.0);
        const QImage page = pdf_probe::render_page(pdf, 1, 300);
        const QPoint o = pdf_probe::viewport_offset_300dpi();
        // Neither picture: the table follows at 960, nothing of the second picture.
        int magenta = 0;
        // The scan covers the whole place of the second picture at every fifth pixel, which is
        // fine enough for a solid area of 1100 x 825.
        for (int y = 810; y < 1635; y += 5)
            for (int x = 1150; x < 2250; x += 5)
                magenta += near(page.pixel(QPoint(x, y) + o), QColor(200, 0, 200));
        EXPECT_EQ(magenta, 0);
    }
}

TEST_F(ReportFixture, LogoFromResourceAndFileUrls)
{
    QImage red(60, 30, QImage::Format_RGB32);
    red.fill(QColor(250, 0, 0));
    ASSERT_TRUE(red.save(wd.file("logo.png")));
    const QPoint o = pdf_probe::viewport_offset_300dpi();
    struct case_t {
        QString url;
        bool drawn;
    };
    // A logo that is absent or cannot be loaded must not stop the report: all four cases have to
    // give a PDF and differ only in what is drawn.
    for (const case_t& c : {case_t{"qrc:/image/logo.png", true}, case_t{"file://" + wd.file("logo.png"), true},
                            case_t{"", false}, case_t{"file://" + wd.file("missing.png"), false}}) {
        QVariantMap params = sample_params();
        params["logoPath"] = c.url;
        const QString pdf = write(params);
        ASSERT_FALSE(pdf.isEmpty()) << c.url.toStdString();
        // The file logo of 60 x 30 grows five times to 300 x 150, which is the box probed here.
        const QImage page = pdf_probe::render_page(pdf, 1, 300);
        // The logo's box: (1800, 50), 300 wide, keeping the aspect.
        const QRect box(QPoint(1800, 50) + o, QSize(300, 150));
        EXPECT_EQ(ink(page, box) > 0.3, c.drawn) << c.url.toStdString();
        // The colour is known only for the file logo made above, so the built-in logo is checked
        // by its ink alone.
        if (c.url.startsWith("file")) {
            EXPECT_EQ(near(page.pixel(box.center()), QColor(250, 0, 0)), c.drawn);
        }
    }
}

TEST_F(ReportFixture, TableContinuesAtTheTopOfTheNextPage)
{
    QVariantMap params = sample_params();
    QVariantMap results;
    for (int i = 0; i < 10; ++i) {
        // Keys sort as P0 to P9, then R0 to R9, which gives twenty rows, more than fit under the
        // pictures on one page. Each shape also needs its conditions below, or it would be left
        // out of the table.
        results[QString("P%1").arg(i)] = result(i, i + 1, i + 0.5);
        results[QString("R%1").arg(i)] = result(i, i + 2, i + 1);
        params[QString("point%1").arg(i)] = QVariantList{1, 0.9, 0.5, 20};
        params[QString("rect%1").arg(i)] = QVariantList{2, 0.9, 0.5, 20};
    }
    params["tempResult"] = results;
    report.set_image(quadrant_image());
    const QString pdf = write(params);
    ASSERT_FALSE(pdf.isEmpty());
    ASSERT_EQ(pdf_probe::page_count(pdf), 2);
    // Header at 1815 + 150; a break follows the first row that ends below
    // H - 200, so the rows that fit stay on page 1 and the next starts at y = 0.
    const QVector<pdf_word_t> words = pdf_probe::words(pdf);
    QStringList first_page, second_page;
    for (const pdf_word_t& w : words)
        if (QRegularExpression("^[PR]\\d$").match(w.text).hasMatch())
            (w.page == 1 ? first_page : second_page) << w.text;
    ASSERT_EQ(first_page.size() + second_page.size(), 20);
    ASSERT_FALSE(second_page.isEmpty());
    // Row 1 of the new page starts at y = 0 and is 100 high, so its label is centred at 50.
    const pdf_word_t* top = find_word(words, second_page.first(), 2);
    ASSERT_NE(top, nullptr);
    EXPECT_NEAR(top->box.center().y(), points(50), 4.0);
    const pdf_word_t* last = find_word(words, first_page.last(), 1);
    ASSERT_NE(last, nullptr);
    // The usable height is measured from an empty PDF writer at the same resolution, so the
    // expected break follows the writer's default page and margins instead of a fixed number.
    const int h = [] {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        QPdfWriter w(&b);
        w.setResolution(300);
        QPainter p(&w);
        return p.viewport().height();
    }();
    // One row more than the shapes, for the header at 1965: with 12 shapes on the page the last
    // row would end at 1965 + 1300 = 3265.
    const int last_bottom = 1965 + 100 * (first_page.size() + 1);
    // Together these two pin the break to one row: the last row ends below H - 200, and the row
    // before it did not.
    EXPECT_LT(h - 200, last_bottom);
    EXPECT_GE(h - 200, last_bottom - 100);
    EXPECT_NEAR(last->box.center().y(), points(last_bottom - 50), 4.0);
}

TEST_F(ReportFixture, ChineseReportEmbedsACjkFont)
{
    QVariantMap params = sample_params();
    params["name"] = "红外检测报告";
    params["author"] = "张三";
    params["P1comments"] = "阀门";
    const QString pdf = write(params);
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = pdf_probe::text(pdf);
    EXPECT_TRUE(text.contains("红外检测报告")) << qPrintable(text);
    EXPECT_TRUE(text.contains("张三"));
    EXPECT_TRUE(text.contains("阀门"));
    bool cjk_embedded = false;
    for (const QString& line : pdf_probe::fonts(pdf)) {
        // Columns are counted from the end, because a font type such as "CID TrueType" contains a
        // space and shifts those on the left. The object ID takes two columns, which puts emb
        // fifth from the end.
        const QStringList cols = line.simplified().split(' ');
        // name type encoding emb sub uni object ID
        if (line.contains("WenQuanYi", Qt::CaseInsensitive) && cols.size() >= 6 && cols[cols.size() - 5] == "yes")
            cjk_embedded = true;
    }
    EXPECT_TRUE(cjk_embedded) << qPrintable(pdf_probe::fonts(pdf).join('\n'));
}

TEST_F(ReportFixture, FolderBelowARegularFileFailsWithoutAFile)
{
    QFile regular(wd.file("plain"));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    // Capturing starts before the path is set, so the count of one covers both the failed folder
    // change and the failed report.
    LogCapture log;
    report.set_report_path(wd.file("plain/reports"));
    EXPECT_FALSE(report.generate_report_pdf(sample_params()));
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(wd.file("plain/reports")));
    // The file that blocks the folder must stay as it was, empty and in place.
    EXPECT_EQ(QFileInfo(wd.file("plain")).size(), 0);
    EXPECT_EQ(log.count_containing("generate_report_pdf"), 1);
}

TEST(ReportFile, WriteWholeNoticesADeviceThatFillsPartWay)
{
    const QByteArray bytes(100000, 'x');
    FillingDevice full(40000);
    EXPECT_FALSE(write_whole(full, bytes));
    // The device did accept its 40000 bytes, so the failure comes from noticing the missing rest
    // and not from a refused first write.
    EXPECT_EQ(full.written.size(), 40000);
    FillingDevice roomy(200000);
    EXPECT_TRUE(write_whole(roomy, bytes));
    EXPECT_EQ(roomy.written, bytes);
}

TEST(ReportFile, SaveReplacesTheFileOrLeavesItAsItWas)
{
    TestWorkdir wd;
    QString error;
    EXPECT_TRUE(save_whole_file(wd.file("a.pdf"), "new", &error));
    QFile f(wd.file("a.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "new");
    // A file takes the place of the folder here, so the save cannot succeed and has to explain
    // itself in error.
    EXPECT_FALSE(save_whole_file(wd.file("a.pdf/b.pdf"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

namespace {

// Runs the writer helper in a fresh directory: answers its exit code and
// leaves the directory in dir.
int run_helper(const QString& dir, const QString& folder, qint64 limit, const QStringList& wrapper = {})
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args = wrapper;
    // With a wrapper the helper and its arguments follow the wrapper's own; without one the helper
    // is the first entry. Either way that first entry becomes the program to start.
    args << QString(ZENTIQ_REPORT_HELPER) << folder << QString::number(limit);
    p.start(args.takeFirst(), args);
    // -1 covers a helper that did not start, crashed or ran over two minutes, and stays apart from
    // its own codes 0, 1 and 2.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

// The size of a sample report written without a limit.
qint64 sample_report_size(const QString& dir)
{
    const QString folder = dir + "/reference";
    if (run_helper(dir, folder, 0) != 0)
        return -1;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    // More than one file would make the reference size ambiguous, so that counts as a failure too.
    return files.size() == 1 ? files.first().size() : -1;
}

} // namespace

TEST(ReportLimits, FileSizeLimitAnswersFailureAndLeavesNoFile)
{
    TestWorkdir wd;
    const qint64 size = sample_report_size(wd.path());
    ASSERT_GT(size, 8192);
    // Sizes vary by a few bytes from run to run (the date's glyphs).
    for (qint64 limit : {size / 4, size * 3 / 4}) {
        const QString folder = wd.file(QString("limited_%1").arg(limit));
        ASSERT_TRUE(QDir().mkpath(folder));
        // Exactly 1 is wanted: the report itself answered failure. A process killed by the limit
        // would give -1, and a limit that could not be set 2.
        EXPECT_EQ(run_helper(wd.path(), folder, limit), 1) << limit;
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty()) << limit;
    }
    const QString folder = wd.file("roomy");
    // The counter-check: with a limit that leaves enough room the same helper succeeds, so the
    // failures above come from the size.
    EXPECT_EQ(run_helper(wd.path(), folder, size * 2), 0);
    EXPECT_EQ(QDir(folder).entryInfoList(QDir::Files).size(), 1);
}

TEST(ReportLimits, DiskFullPartWayAnswersFailureAndLeavesNoFile)
{
    TestWorkdir wd;
    const qint64 size = sample_report_size(wd.path());
    ASSERT_GT(size, 8192);
    const QString disk = wd.file("small_disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    // In a private mount namespace: a tmpfs with room for half the report,
    // the helper writing into it, then what is left on it.
    const qint64 room = qMax<qint64>(4096, size / 2 / 4096 * 4096);
    // The listing has to run inside the script, because the tmpfs vanishes together with its mount
    // namespace. The helper's exit code is saved in s first, as ls would overwrite it, and 3 is
    // kept for a mount that failed.
    const QString script = QString("mount -t tmpfs -o size=%1 zentiq_small %2 || exit 3; "
                                   "\"$@\"; s=$?; ls -A %2 > %3; exit $s")
                               .arg(room)
                               .arg(disk, wd.file("left.txt"));
    // The last "sh" becomes $0 of the script, so the helper and its arguments, appended by
    // run_helper, arrive complete as "$@".
    const int code = run_helper(wd.path(), disk, 0, {"unshare", "-m", "sh", "-c", script, "sh"});
    // unshare also exits with 1 when it is not permitted. The missing listing tells that case from
    // a failed report, after which the script has written left.txt.
    if (code == 3 || code == -1 || (code == 1 && !QFileInfo::exists(wd.file("left.txt"))))
        GTEST_SKIP() << "no private mounts here";
    EXPECT_EQ(code, 1);
    QFile left(wd.file("left.txt"));
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    EXPECT_EQ(left.readAll().trimmed(), QByteArray());
}
