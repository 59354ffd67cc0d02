#pragma once
// The error engine: numbered error log files and the DirectX 7 error descriptions.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Game/Core/GameError.h"

namespace Game::Core {

class clsDX7Err {
public:
    // Format 0 writes a new log file `Vars` minus its last four characters + "_<n>.txt",
    // n being the first number after the stored counter LastErrorLog (past 32767 it starts
    // again at 1) whose file can be created exclusively: anything already under a number's
    // name (another game's log, an old one, a link or folder) is left as it is and the next
    // number tried. The counter is stored after the file is written; a store that cannot be
    // written keeps it for this run (one line on stderr says so). `Vars` comes back as the
    // path written. Any other format writes nothing. A file that cannot be written (a missing
    // folder, a full disk) throws GameError (the caller's caller handles it).
    void OutPutErrors(std::int32_t Format, std::string& Vars, const std::string& Procedure,
                      const CurrentError& current = {});

    // Each returns the description of `ErrorNumber` in its component's table and sets
    // `ExactErrorReturn` to the symbolic name; "<NONE>" and the fall-back text when no row
    // has that code.
    std::string RetDDrawErrorDesc(std::int32_t ErrorNumber, std::string& ExactErrorReturn) const;
    std::string RetD3DIMErrorDesc(std::int32_t ErrorNumber, std::string& ExactErrorReturn) const;
    std::string RetD3DRMErrorDesc(std::int32_t ErrorNumber, std::string& ExactErrorReturn) const;
    std::string RetDSoundErrorDesc(std::int32_t ErrorNumber, std::string& ExactErrorReturn) const;
    std::string RetDMusicErrorDesc(std::int32_t ErrorNumber, std::string& ExactErrorReturn) const;
    std::string RetDPlayErrorDesc(std::int32_t ErrorNumber, std::string& ExactErrorReturn) const;
    std::string RetDInputErrorDesc(std::int32_t ErrorNumber, std::string& ExactErrorReturn) const;
};

// The stored log counter: the number of the last log file written (0 before the first).
std::int32_t LastErrorLogNumber();
// How many log files this process has written, and the number of the `index`th of them
// (0 when there is none), so a caller can name the first log of the chain it caused.
std::size_t ErrorLogsWritten();
std::int32_t ErrorLogNumberWritten(std::size_t index);
// The number the log file written after number `last` takes.
std::int32_t NextErrorLogNumber(std::int32_t last);
// Log file `number` of a base path: "ErrorLog/ErrorLog.txt" and 7 give
// "ErrorLog/ErrorLog_7.txt".
std::string ErrorLogFileName(const std::string& basePath, std::int32_t number);

// The text of one log file as OutPutErrors writes it, for the given date and time texts.
std::string FormatErrorLog(const std::string& date, const std::string& time,
                           const std::string& procedure, const CurrentError& current);

}  // namespace Game::Core
