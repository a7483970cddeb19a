#include "camera_test_support.h"

#include "simcam.h"

#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>

#include <vector>

namespace {

QMutex log_lock;
QStringList* log_lines = nullptr;
QtMessageHandler previous_handler = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        QMutexLocker guard(&log_lock);
        if (log_lines)
            log_lines->append(text);
    }
    if (previous_handler)
        previous_handler(type, context, text);
}

} // namespace

MessageLog::MessageLog()
{
    QMutexLocker guard(&log_lock);
    log_lines = new QStringList;
    previous_handler = qInstallMessageHandler(collect);
}

MessageLog::~MessageLog()
{
    qInstallMessageHandler(previous_handler);
    QMutexLocker guard(&log_lock);
    delete log_lines;
    log_lines = nullptr;
}

QStringList MessageLog::lines() const
{
    QMutexLocker guard(&log_lock);
    return *log_lines;
}

bool MessageLog::contains(const QString& text) const { return count(text) > 0; }

int MessageLog::count(const QString& text) const { return lines().count(text); }

void MessageLog::clear()
{
    QMutexLocker guard(&log_lock);
    log_lines->clear();
}

std::string quick_scenario(const char* base, const QJsonObject& extra)
{
    QJsonObject o{{"base", base}, {"pace_ms", 0}, {"gain_ms", 0}, {"ffc_ms", 0}, {"fw_ms_per_kib", 0}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

void load_scenario(const std::string& scenario)
{
    ASSERT_EQ(simcam_load(scenario.c_str()), 0) << scenario;
}

QJsonObject simcam_state()
{
    const int size = simcam_stats(nullptr, 0);
    std::vector<char> buffer(size_t(size) + 1);
    simcam_stats(buffer.data(), int(buffer.size()));
    return QJsonDocument::fromJson(QByteArray(buffer.data(), size)).object();
}

QJsonObject camera_state(int camera) { return simcam_state()["cameras"].toArray().at(camera).toObject(); }

QStringList simcam_calls()
{
    QStringList calls;
    for (const QJsonValue& v : simcam_state()["calls"].toArray())
        calls << v.toString();
    return calls;
}

int call_count(const char* export_name) { return simcam_state()["counts"].toObject()[export_name].toInt(); }

void SimcamTest::SetUp()
{
    simcam_reset();
    workdir = std::make_unique<TestWorkdir>(true);
}

void SimcamTest::TearDown()
{
    workdir.reset();
    simcam_reset();
}
