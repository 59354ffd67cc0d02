// Compiled into every test executable of a sanitizer build. The programs a test starts would
// print their sanitizer reports on a stderr that the test may never read, so AddressSanitizer
// and LeakSanitizer reports go to log files instead (BRASSVOLT_CHILD_SANITIZER_LOGS/
// report.<pid>), which the last CTest test checks. UndefinedBehaviorSanitizer ignores
// log_path when it runs beside AddressSanitizer; it already halts on the first report, and
// exit code 86, which no program here documents, makes every exit code check notice it.
// The options change after this process's own sanitizers have read them, so only the
// children see them.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void AppendOption(const char* variable, const std::string& option) {
    const char* old = std::getenv(variable);
    std::string value = old != nullptr ? old : "";
    if (!value.empty()) value += ':';
    value += option;
    ::setenv(variable, value.c_str(), 1);
}

const bool routed = [] {
    const std::filesystem::path folder = BRASSVOLT_CHILD_SANITIZER_LOGS;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // A test may run its program as an unprivileged user (read-only folders as root).
    ::chmod(folder.c_str(), 0777);
    const std::string logPath = "log_path=" + (folder / "report").string();
    AppendOption("ASAN_OPTIONS", logPath);
    AppendOption("UBSAN_OPTIONS", "exitcode=86");
    return true;
}();

}  // namespace
