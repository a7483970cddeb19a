/*
 * Compares the function labels of one device type in a JSON file with a fixed table. The file is
 * read whole, the device's entry is found by its hexadecimal type, and the labels of the chosen
 * group are looked up one by one. Unknown labels are counted and do not stop the check.
 */
#include "function_config.h"

#include "logger.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Compared as exact UTF-8 text, so a label spelled differently in the configuration counts as
// unknown.
const char* const function_labels[] = {
    "连接出图", "读取PN", "读取SN", "读取固件版本", "读取探测器ID", "切换数据源", "截图", "录像", "手动快门",
    "自动快门", "防灼伤", "设置/读取增益", "设置/读取伪彩色", "保存机芯设置", "重置机芯设置参数",
    "保存/重置软件设置", "降噪", "细节增强", "AGC", "亮度", "对比度", "zoom缩放", "镜像翻转", "测温", "测温修正",
};

bool known_label(const QString& key)
{
    for (const char* label : function_labels)
        if (key == QString::fromUtf8(label))
            return true;
    return false;
}

} // namespace

int check_function_config(int dev_type, const QString& group, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        write_log("error", "file open fail!");
        return -1;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) {
        write_log("error", "get json fail!");
        return -1;
    }
    const QJsonObject root = document.object();
    // Hexadecimal without prefix: 0x1A2B becomes "1a2b", which matches a key such as "dev_0x1A2B"
    // since case is ignored.
    const QString type_text = QString::number(dev_type, 16);
    QString device_key;
    // QJsonObject returns its keys sorted, so with several matches the first in sort order wins,
    // not the first in the file.
    for (const QString& key : root.keys()) {
        if (key.contains(type_text, Qt::CaseInsensitive)) {
            device_key = key;
            break;
        }
    }
    if (device_key.isNull()) {
        write_log("error", "dev_type not found!");
        return -1;
    }
    // A missing group, or one that is not an object, yields an empty object and the result 0; so 0
    // does not prove that the group exists.
    const QJsonObject functions = root.value(device_key).toObject().value(group).toObject();
    int unknown = 0;
    for (auto it = functions.begin(); it != functions.end(); ++it) {
        if (!known_label(it.key())) {
            write_log("error", "unknown function!");
            ++unknown;
        }
    }
    return unknown;
}
