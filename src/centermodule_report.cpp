// Report messages of the analysis bar and the report dialog.
#include "centermodule.h"

#include "ui_path.h"

#include <QDebug>

void CenterModule::report_message(int type, const QVariant& data)
{
    // A type without a case is dropped without a reply.
    switch (type) {
    case UiInteration::UI_OFFLINE_GENERATE_REPORT: {
        const QVariantMap params = data.toMap();
        // Store the path before generating: only params reaches the generator as an argument, and
        // the log line reads back what the report object kept.
        report.set_report_path(local_path_from_ui(params.value("reportPath").toString()));
        qDebug() << "报告路径=" << report.report_path();
        const bool saved = report.generate_report_pdf(params);
        reply(UiInteration::UI_SIG_COMMON_TOAST,
              saved ? tr("Report save success") : tr("Report save failed"));
        break;
    }
    case UiInteration::UI_OFFLINE_SET_IMAGE:
        report.set_image(QVariant(data));
        break;
    case UiInteration::UI_OFFLINE_PATH: {
        const QString text = data.toString();
        // One type both asks and sets: empty text, which a null variant also gives, is answered
        // with the current path, while other text replaces the path and gets no reply.
        if (text.isEmpty())
            reply(UiInteration::UI_OFFLINE_PATH, report.report_path());
        else
            report.set_report_path(local_path_from_ui(text));
        break;
    }
    default:
        break;
    }
}
