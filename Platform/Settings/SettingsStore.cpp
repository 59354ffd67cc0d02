#include "Platform/Settings/SettingsStore.h"

#include <QSettings>
#include <QString>
#include <charconv>
#include <limits>

namespace Platform::Settings {
namespace {

constexpr const char* kOrganisation = "Kestrelworks";
constexpr const char* kGroup = "Brassvolt";

// An empty application name makes QSettings use <organisation>.conf itself.
QSettings OpenStore() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, QString());
}

QString GroupKey(const std::string& key) {
    return QString::fromLatin1(kGroup) + QLatin1Char('/') + QString::fromStdString(key);
}

template <typename Int>
std::optional<Int> ParseInteger(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    if (begin < end && text[begin] == '+') ++begin;
    std::int64_t value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (first == last || ec != std::errc() || ptr != last) return std::nullopt;
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
        return std::nullopt;
    }
    return static_cast<Int>(value);
}

}  // namespace

std::string GetSetting(const std::string& key, const std::string& defaultValue) {
    QSettings store = OpenStore();
    const QVariant value = store.value(GroupKey(key));
    if (!value.isValid()) return defaultValue;
    return value.toString().toStdString();
}

Base::Status SaveSetting(const std::string& key, const std::string& value) {
    QSettings store = OpenStore();
    store.setValue(GroupKey(key), QString::fromStdString(value));
    store.sync();
    if (store.status() != QSettings::NoError) {
        return {Base::StatusCode::CannotWrite,
                "cannot write the settings file " + store.fileName().toStdString()};
    }
    return Base::Status::Success();
}

void DeleteAllSettings() {
    QSettings store = OpenStore();
    store.remove(QString::fromLatin1(kGroup));
    store.sync();
}

std::optional<bool> ParseBoolean(const std::string& text) {
    const QString trimmed = QString::fromStdString(text).trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    if (auto number = ParseInteger<std::int64_t>(text)) return *number != 0;
    return std::nullopt;
}

std::optional<std::int32_t> ParseInt32(const std::string& text) {
    return ParseInteger<std::int32_t>(text);
}

std::optional<std::int16_t> ParseInt16(const std::string& text) {
    return ParseInteger<std::int16_t>(text);
}

std::string FormatBoolean(bool value) { return value ? "True" : "False"; }

}  // namespace Platform::Settings
