#include "Game/Core/clsDX7Err.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

#include "Base/ProgramDirectory.h"
#include "Base/SafeFileWriter.h"
#include "Platform/Settings/SettingsStore.h"
#include "Game/Core/DirectXErrorTables.h"

namespace Game::Core {
namespace {

std::string Lookup(std::span<const ErrorRow> rows, std::int32_t number, std::string& name,
                   const char* fallback) {
    for (const ErrorRow& row : rows) {
        if (row.code == number) {
            name = row.name;
            return row.description;
        }
    }
    name = "<NONE>";
    return fallback;
}

// Every entry is a new file, created exclusively: a name already taken (another game's log,
// an old log, a link or folder planted there) is never opened or followed, and the entry
// takes the next free number instead. False when the number is taken; a failure of any
// other kind (a missing folder, a full disk) throws.
bool WriteNewLogFile(const std::string& path, const std::string& text) {
    const Base::Status written =
        Base::WriteFileWhole(path, text, {Base::LinkPolicy::Refuse, false});
    if (written) return true;
    std::error_code ignored;
    if (std::filesystem::symlink_status(path, ignored).type() !=
        std::filesystem::file_type::not_found) {
        return false;
    }
    throw GameError(0, "the error log " + written.text);
}

// The numbers this process wrote, in order, for the shell to name the first of a chain.
std::vector<std::int32_t>& WrittenNumbers() {
    static std::vector<std::int32_t> numbers;
    return numbers;
}

// A number no table holds (every DirectX result is negative or 0, the runtime's few generic
// rows are small positive numbers).
constexpr std::int32_t kNoTableHasThisNumber = 0x7FFFFFFF;

// The log is written in the system's 8-bit encoding.
std::string Local8Bit(const QString& text) { return text.toLocal8Bit().toStdString(); }

}  // namespace

std::string clsDX7Err::RetDDrawErrorDesc(std::int32_t n, std::string& name) const {
    return Lookup(DirectDrawErrors(), n, name, "Error number did no match a DirectDraw Error Code");
}
std::string clsDX7Err::RetD3DIMErrorDesc(std::int32_t n, std::string& name) const {
    return Lookup(Direct3DImErrors(), n, name,
                  "Error number did no match a Direct3D Immediate Mode Error Code");
}
std::string clsDX7Err::RetD3DRMErrorDesc(std::int32_t n, std::string& name) const {
    return Lookup(Direct3DRmErrors(), n, name,
                  "Error number did no match a Direct3D Retained Mode Error Code");
}
std::string clsDX7Err::RetDSoundErrorDesc(std::int32_t n, std::string& name) const {
    return Lookup(DirectSoundErrors(), n, name,
                  "Error number did no match a DirectSound Error Code");
}
std::string clsDX7Err::RetDMusicErrorDesc(std::int32_t n, std::string& name) const {
    return Lookup(DirectMusicErrors(), n, name,
                  "Error number did no match a DirectMusic Error Code");
}
std::string clsDX7Err::RetDPlayErrorDesc(std::int32_t n, std::string& name) const {
    return Lookup(DirectPlayErrors(), n, name, "Error number did no match a DirectPlay Error Code");
}
std::string clsDX7Err::RetDInputErrorDesc(std::int32_t n, std::string& name) const {
    return Lookup(DirectInputErrors(), n, name,
                  "Error number did no match a DirectInput Error Code");
}

std::string FormatErrorLog(const std::string& date, const std::string& time,
                           const std::string& procedure, const CurrentError& current) {
    const clsDX7Err tables;
    std::string text = " \r\n";
    text += "ERROR Detected: " + date + ", " + time + "\r\n";
    text += "Procedure: " + procedure + "\r\n";
    text += "   {" + std::to_string(current.number) + "}  " + current.description + "\r\r\n";
    using Fn = std::string (clsDX7Err::*)(std::int32_t, std::string&) const;
    const Fn lookups[] = {&clsDX7Err::RetDDrawErrorDesc,  &clsDX7Err::RetD3DIMErrorDesc,
                          &clsDX7Err::RetD3DRMErrorDesc,  &clsDX7Err::RetDSoundErrorDesc,
                          &clsDX7Err::RetDMusicErrorDesc, &clsDX7Err::RetDPlayErrorDesc,
                          &clsDX7Err::RetDInputErrorDesc};
    // Number 0 is no DirectX result: the entry is for a routine that gave up or refused
    // something, and its reason is in the description. Looked up, 0 would read "{DD_OK} The
    // request completed successfully" in the log of a failure, so every table gives "<NONE>"
    // and its fall-back text instead, as for any number it does not hold.
    const bool directXResult = current.number != 0;
    for (Fn lookup : lookups) {
        std::string name;
        const std::string description =
            (tables.*lookup)(directXResult ? current.number : kNoTableHasThisNumber, name);
        text += "   {" + name + "}  " + description + "\r\r\n";
    }
    return text;
}

std::int32_t LastErrorLogNumber() {
    return Platform::Settings::ParseInt16(Platform::Settings::GetSetting("LastErrorLog", "0"))
        .value_or(0);
}

std::int32_t NextErrorLogNumber(std::int32_t last) {
    // The counter is 16 bits wide; rather than overflow it starts again at 1.
    return last >= 32767 || last < 0 ? 1 : last + 1;
}

std::string ErrorLogFileName(const std::string& basePath, std::int32_t number) {
    return (basePath.size() >= 4 ? basePath.substr(0, basePath.size() - 4) : std::string()) + "_" +
           std::to_string(number) + ".txt";
}

void clsDX7Err::OutPutErrors(std::int32_t Format, std::string& Vars, const std::string& Procedure,
                             const CurrentError& current) {
    if (Format != 0) return;
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    const std::string text = FormatErrorLog(
        Local8Bit(locale.toString(now.date(), QLocale::ShortFormat)),
        Local8Bit(locale.toString(now.time(), QLocale::ShortFormat)), Procedure, current);
    // Two games share the counter: each takes the first number from the stored one on whose
    // file it can create, and stores it only then.
    const std::string base = Vars;
    // Never a log in whatever folder the game was started from.
    if (!std::filesystem::path(base).has_parent_path()) {
        throw GameError(0, "there is no folder for the error logs (HOME is not set)");
    }
    if (!Base::ProgramDirectoryWritable()) {
        // The user's own log folder is made on the first entry; a program directory's
        // ErrorLog/ is part of its layout and never made here.
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(base).parent_path(), ignored);
    }
    std::int32_t n = LastErrorLogNumber();
    for (std::int32_t tries = 0; tries < 32767; ++tries) {
        n = NextErrorLogNumber(n);
        Vars = ErrorLogFileName(base, n);
        if (!WriteNewLogFile(Vars, text)) continue;
        WrittenNumbers().push_back(n);
        // A store that cannot be written keeps the counter for this run (one line says so).
        Platform::Settings::SaveSettingForThisRun("brassvolt", "LastErrorLog", std::to_string(n));
        return;
    }
    throw GameError(0, "the error log folder holds no free number for " + base);
}

std::size_t ErrorLogsWritten() { return WrittenNumbers().size(); }

std::int32_t ErrorLogNumberWritten(std::size_t index) {
    return index < WrittenNumbers().size() ? WrittenNumbers()[index] : 0;
}

}  // namespace Game::Core
