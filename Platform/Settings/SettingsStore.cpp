/*
 * Reads and writes settings as text through a QSettings opened anew for each call. A save that
 * fails leaves its value in a map in memory, which GetSetting asks before the file; a later save
 * that succeeds, or DeleteAllSettings, takes it out again. The parse functions are separate from
 * the store and give nullopt for text they cannot use.
 */
#include "Platform/Settings/SettingsStore.h"

#include <QSettings>
#include <QString>
#include <charconv>
#include <cstdio>
#include <limits>
#include <map>
#include <utility>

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

// Parses as 64 bits first and then checks the range of Int, so "40000" is a valid int32 but
// nullopt as an int16, never a wrapped number.
template <typename Int>
std::optional<Int> ParseInteger(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    // from_chars accepts a minus sign but neither a plus nor leading blanks, so those are skipped
    // by hand.
    if (begin < end && text[begin] == '+') ++begin;
    std::int64_t value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Blank text, a number too big for 64 bits and trailing characters as in "12x" all end here.
    if (first == last || ec != std::errc() || ptr != last) return std::nullopt;
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
        return std::nullopt;
    }
    return static_cast<Int>(value);
}

// Values whose save failed, by settings file and key: they hold for the rest of the run, so a
// store that cannot be written costs the setting on the next start, never the game now.
std::map<std::pair<QString, std::string>, std::string>& KeptForThisRun() {
    static std::map<std::pair<QString, std::string>, std::string> values;
    return values;
}

}  // namespace

std::string GetSetting(const std::string& key, const std::string& defaultValue) {
    QSettings store = OpenStore();
    // The kept value goes first, because the file may still hold the older one that the failed
    // save was to replace.
    if (const auto kept = KeptForThisRun().find({store.fileName(), key});
        kept != KeptForThisRun().end()) {
        return kept->second;
    }
    const QVariant value = store.value(GroupKey(key));
    if (!value.isValid()) return defaultValue;
    return value.toString().toStdString();
}

Base::Status SaveSetting(const std::string& key, const std::string& value) {
    QSettings store = OpenStore();
    store.setValue(GroupKey(key), QString::fromStdString(value));
    // setValue only changes memory; the write happens in sync, so the status says nothing about it
    // until afterwards.
    store.sync();
    if (store.status() != QSettings::NoError) {
        KeptForThisRun()[{store.fileName(), key}] = value;
        return {Base::StatusCode::CannotWrite,
                "cannot write the settings file " + store.fileName().toStdString()};
    }
    // Without this, a value kept from an earlier failure would go on hiding the one just written.
    KeptForThisRun().erase({store.fileName(), key});
    return Base::Status::Success();
}

void SaveSettingForThisRun(const std::string& program, const std::string& key,
                           const std::string& value) {
    // Shared by all programs and keys of the process, so one failure silences the message for the
    // rest.
    static bool told = false;
    const Base::Status saved = SaveSetting(key, value);
    if (saved || told) return;
    told = true;
    std::fprintf(stderr, "%s: %s; settings are kept for this run only\n", program.c_str(),
                 saved.text.c_str());
}

void DeleteAllSettings() {
    QSettings store = OpenStore();
    // Kept values must go too, or GetSetting would still find them after the group is removed.
    // Those of other settings files stay.
    std::erase_if(KeptForThisRun(),
                  [&](const auto& kept) { return kept.first.first == store.fileName(); });
    store.remove(QString::fromLatin1(kGroup));
    store.sync();
}

std::optional<bool> ParseBoolean(const std::string& text) {
    const QString trimmed = QString::fromStdString(text).trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    // Numbers are tried after the words: "2" and "-1" are true, "0" is false, "yes" is nullopt.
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
