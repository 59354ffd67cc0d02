#pragma once
// A program a root test runs as nobody cannot reach the build folder when the checkout lies
// inside a private folder (a fresh clone in a mktemp folder is one): it could neither read the
// leak suppressions nor write its sanitizer report where the suite looks for reports, and the
// sanitizer then ends the program with an error of its own. The stage is a fresh folder open
// to nobody holding a copy of the suppressions; the program reports into it, and the reports
// are carried to the suite's folder once the program has ended. Outside a sanitizer build it
// does nothing.

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace Testing {

class NobodySanitizerStage {
public:
    NobodySanitizerStage() {
#ifdef BRASSVOLT_CHILD_SANITIZER_LOGS
        const std::string pattern =
            (std::filesystem::temp_directory_path() / "brassvolt-nobody-sanitizer-XXXXXX").string();
        std::string name = pattern;
        if (::mkdtemp(name.data()) == nullptr) return;
        folder_ = name;
        ::chmod(folder_.c_str(), 0777);
        const std::string suppressions = OptionValue("LSAN_OPTIONS", "suppressions=");
        std::error_code ec;
        if (!suppressions.empty() &&
            std::filesystem::copy_file(suppressions, folder_ / "lsan.supp", ec)) {
            ::chmod((folder_ / "lsan.supp").c_str(), 0644);
        }
#endif
    }
    ~NobodySanitizerStage() { CarryBack(); }
    NobodySanitizerStage(const NobodySanitizerStage&) = delete;
    NobodySanitizerStage& operator=(const NobodySanitizerStage&) = delete;

    // In the child, after its own options are set and before it runs the program: later
    // options win, so these replace where the reports go and which suppressions apply.
    void UseInChild() const {
        if (folder_.empty()) return;
        Append("ASAN_OPTIONS", "log_path=" + (folder_ / "report").string());
        std::error_code ec;
        if (std::filesystem::exists(folder_ / "lsan.supp", ec)) {
            Append("LSAN_OPTIONS", "suppressions=" + (folder_ / "lsan.supp").string());
        }
    }

    // Moves every report the program left into the suite's folder and removes the stage.
    void CarryBack() {
        if (folder_.empty()) return;
#ifdef BRASSVOLT_CHILD_SANITIZER_LOGS
        const std::filesystem::path logs = BRASSVOLT_CHILD_SANITIZER_LOGS;
        std::error_code ec;
        std::filesystem::create_directories(logs, ec);
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
            if (entry.path().filename().string().rfind("report.", 0) != 0) continue;
            std::filesystem::copy_file(
                entry.path(),
                logs / ("report.nobody-" + entry.path().filename().string().substr(7)),
                std::filesystem::copy_options::overwrite_existing, ec);
        }
        std::filesystem::remove_all(folder_, ec);
#endif
        folder_.clear();
    }

private:
    // The value of `key` in a colon-separated option variable (the last one given wins).
    static std::string OptionValue(const char* variable, const std::string& key) {
        const char* value = std::getenv(variable);
        if (value == nullptr) return {};
        const std::string options = value;
        std::string found;
        for (std::size_t at = 0; at <= options.size();) {
            const std::size_t end = std::min(options.find(':', at), options.size());
            const std::string option = options.substr(at, end - at);
            if (option.rfind(key, 0) == 0) found = option.substr(key.size());
            at = end + 1;
        }
        return found;
    }
    static void Append(const char* variable, const std::string& option) {
        const char* old = std::getenv(variable);
        std::string value = old != nullptr ? old : "";
        if (!value.empty()) value += ':';
        value += option;
        ::setenv(variable, value.c_str(), 1);
    }

    std::filesystem::path folder_;
};

}  // namespace Testing
