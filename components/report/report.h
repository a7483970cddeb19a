#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class QPainter;

// PDF report of an opened picture: title block, the
// measurement conditions, the infrared view beside a second picture and a
// table of the chosen shapes, written into the report folder.
class Report : public QObject
{
    Q_OBJECT
public:
    explicit Report(QObject* parent = nullptr);

    void set_image(const QVariant& image);
    QString report_path();
    void set_report_path(const QString& folder);
    bool ensure_folder(const QString& folder);
    void draw_table_row(QPainter& painter, int& y, const QStringList& cells);
    bool generate_report_pdf(const QVariantMap& params);

    const QImage& stored_image() const { return image; }

private:
    // The whole document, rendered into memory; empty when painting failed.
    QByteArray render_pdf(const QVariantMap& params);
    void draw_table(QPainter& painter, class QPdfWriter& writer, int y, const QVariantMap& params);

    QString folder;
    QImage image;
};
