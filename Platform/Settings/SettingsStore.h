#pragma once
// The per-user settings store: QSettings in the native format, user scope, organisation
// "Kestrelworks", group "Brassvolt" ($XDG_CONFIG_HOME/Kestrelworks.conf on Linux, the
// registry on Windows). Every value is kept as text; the callers convert.

#include "Base/Status.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Platform::Settings {

// The stored text of `key`, or `defaultValue` when the key is missing.
std::string GetSetting(const std::string& key, const std::string& defaultValue);

// Stores `value` as the text of `key` and writes it through to disk at once, so a crash
// right afterwards keeps it. Fails (CannotWrite, with a text naming the settings file) when
// the store cannot be written; the value is then kept in memory, and GetSetting gives it for
// the rest of the run.
Base::Status SaveSetting(const std::string& key, const std::string& value);

// SaveSetting for a program that goes on without the store: the first failure of the run is
// told on stderr in one line ("<program>: cannot write the settings file F; settings are
// kept for this run only"), later ones are silent.
void SaveSettingForThisRun(const std::string& program, const std::string& key,
                           const std::string& value);

// Removes every key of the game's group (tests and a clean re-install).
void DeleteAllSettings();

// Conversions of the stored text, tolerant of what a user may have typed into the file:
// "True"/"False" in any case and decimal numbers (non-zero is true). Anything else gives
// nullopt, so the caller falls back to its default instead of failing.
std::optional<bool> ParseBoolean(const std::string& text);
std::optional<std::int32_t> ParseInt32(const std::string& text);
std::optional<std::int16_t> ParseInt16(const std::string& text);

// "True" / "False", the text form every boolean setting is written in.
std::string FormatBoolean(bool value);

}  // namespace Platform::Settings
