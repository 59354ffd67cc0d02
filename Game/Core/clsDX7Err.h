#pragma once
// The error engine: numbered error log files and the DirectX 7 error descriptions.

#include <cstdint>
#include <string>

#include "Game/Core/GameError.h"

namespace Game::Core {

class clsDX7Err {
public:
    // Format 0 writes a new log file `Vars` minus its last four characters + "_<n>.txt",
    // n being the stored counter LastErrorLog plus one (past 32767 it starts again at 1);
    // the counter is stored first, so a failed write still uses its number. `Vars` comes
    // back as the path written. Any other format writes nothing. A failure to store the
    // counter or write the file throws GameError (the caller's caller handles it); so does
    // a symbolic link, folder or other non-file under the log's name, which is left as it is.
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
// The number the log file written after number `last` takes.
std::int32_t NextErrorLogNumber(std::int32_t last);
// Log file `number` of a base path: "ErrorLog/ErrorLog.txt" and 7 give
// "ErrorLog/ErrorLog_7.txt".
std::string ErrorLogFileName(const std::string& basePath, std::int32_t number);

// The text of one log file as OutPutErrors writes it, for the given date and time texts.
std::string FormatErrorLog(const std::string& date, const std::string& time,
                           const std::string& procedure, const CurrentError& current);

}  // namespace Game::Core
