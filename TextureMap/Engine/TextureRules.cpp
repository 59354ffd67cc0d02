#include "TextureMap/Engine/TextureRules.h"

#include "TextureMap/Engine/EditorState.h"
#include "TextureMap/Engine/TextureSetFolder.h"

#include "Base/FileErrorText.h"
#include "Base/SafeFileWriter.h"
#include "Formats/JsonText.h"

#include <nlohmann/json.hpp>

#include <set>

namespace TextureMap {

namespace {

using nlohmann::json;

struct RulesError {
    std::string what;
};

void CheckKeys(const json& object, const std::string& where, const std::set<std::string>& known) {
    if (!object.is_object()) throw RulesError{where + " is not an object"};
    for (const auto& item : object.items()) {
        if (!known.contains(item.key())) throw RulesError{where + " has an unknown key \"" +
                                                          Formats::QuotedPiece(item.key()) + "\""};
    }
    for (const auto& key : known) {
        if (!object.contains(key)) throw RulesError{where + " lacks \"" + key + "\""};
    }
}

std::int16_t WholeNumber(const json& object, const std::string& where, const char* key, int low,
                         int high) {
    const json& value = object.at(key);
    const std::string name = where + "." + key;
    if (!value.is_number_integer()) throw RulesError{name + " is not a whole number"};
    const auto number = value.get<long long>();
    if (number < low || number > high) {
        throw RulesError{name + " is " + std::to_string(number) + ", outside " +
                         std::to_string(low) + " to " + std::to_string(high)};
    }
    return static_cast<std::int16_t>(number);
}

// A name the reader takes, and so the only kind the writer may write.
void CheckSetName(std::size_t slot, const std::string& name) {
    const std::string where = "sets[" + std::to_string(slot) + "]";
    if (!name.empty() && !IsBareFileName(name)) {
        throw RulesError{where + " \"" + Formats::QuotedPiece(name) + "\" is not a file name alone"};
    }
    std::string why;
    if (!CheckTextureSetName(static_cast<int>(slot), name, why)) {
        throw RulesError{where + ": " + why};
    }
}

TextureRules Parse(const json& root) {
    CheckKeys(root, "the file", {"sets", "entries"});
    TextureRules rules;

    const json& sets = root.at("sets");
    if (!sets.is_array()) throw RulesError{"\"sets\" is not a list"};
    if (sets.size() > static_cast<std::size_t>(kSlotCount)) {
        throw RulesError{"\"sets\" names " + std::to_string(sets.size()) +
                         " texture sets, more than 7"};
    }
    for (std::size_t slot = 0; slot < sets.size(); ++slot) {
        const std::string where = "sets[" + std::to_string(slot) + "]";
        if (!sets[slot].is_string()) throw RulesError{where + " is not a text"};
        const std::string name = sets[slot].get<std::string>();
        CheckSetName(slot, name);
        rules.sets[slot] = name;
    }

    const json& entries = root.at("entries");
    if (!entries.is_array()) throw RulesError{"\"entries\" is not a list"};
    if (entries.size() > static_cast<std::size_t>(GradientEntries::kMaxEntryCount)) {
        throw RulesError{"\"entries\" holds more than " +
                         std::to_string(GradientEntries::kMaxEntryCount) + " entries"};
    }
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const std::string where = "entries[" + std::to_string(k) + "]";
        const json& item = entries[k];
        CheckKeys(item, where, {"gradient", "slot", "row", "enabled"});
        GradientEntry entry;
        entry.Gradient = WholeNumber(item, where, "gradient", 0, kMaxGradient);
        entry.TSet = WholeNumber(item, where, "slot", 0, kSlotCount - 1);
        entry.TexY = WholeNumber(item, where, "row", 0, kRowCount - 1);
        if (!item.at("enabled").is_boolean()) {
            throw RulesError{where + ".enabled is not true or false"};
        }
        entry.Enabled = item.at("enabled").get<bool>();
        rules.entries.AddEntry(entry);
    }
    return rules;
}

}  // namespace

bool ReadTextureRules(const std::filesystem::path& path, TextureRules& rules, std::string& error) {
    std::string text;
    if (const Base::Status read = Formats::ReadJsonText(path, text); !read) {
        error = read.text;
        return false;
    }
    try {
        rules = Parse(json::parse(text));
    } catch (const json::exception& e) {
        // A parse error, or a number too large for a double (out_of_range).
        error = Base::FileError(path, "not valid JSON: " + Formats::JsonErrorText(e.what()));
        return false;
    } catch (const RulesError& e) {
        error = Base::FileError(path, e.what);
        return false;
    }
    return true;
}

std::vector<std::string> RulesWarnings(const TextureRules& rules) {
    std::vector<std::string> warnings;
    bool anyEnabled = false;
    // Entry 0 is the placeholder the first real entry brings; the file's entries[k] is k + 1.
    for (std::size_t k = 1; k < rules.entries.Entries.size(); ++k) {
        const GradientEntry& entry = rules.entries.Entries[k];
        if (!entry.Enabled) continue;
        anyEnabled = true;
        if (rules.sets[static_cast<std::size_t>(entry.TSet)].empty()) {
            warnings.push_back("entries[" + std::to_string(k - 1) + "] uses slot " +
                               std::to_string(entry.TSet) +
                               ", which names no texture set: its cells get an empty tile");
        }
    }
    if (!anyEnabled && rules.entries.EntryCount > 0) {
        warnings.insert(warnings.begin(), "every entry is disabled: every cell gets slot 0, row 0");
    }
    return warnings;
}

Base::Status WriteTextureRules(const std::filesystem::path& path, const TextureRules& rules) {
    std::string text;
    try {
        json sets = json::array();
        for (std::size_t slot = 0; slot < rules.sets.size(); ++slot) {
            CheckSetName(slot, rules.sets[slot]);
            sets.push_back(rules.sets[slot]);
        }
        // One entry to a line: a rules file is short, and people compare and edit it by hand.
        text = "{\n  \"sets\": " + sets.dump() + ",\n  \"entries\": [";
        // Entry 0 is the list's fixed first place, not one of the user's entries.
        for (int index = 1; index <= rules.entries.EntryCount; ++index) {
            const GradientEntry& entry = rules.entries.Entries[static_cast<std::size_t>(index)];
            if (!IsValidEntry(entry)) {
                throw RulesError{"entry " + std::to_string(index) + " holds a value out of range"};
            }
            // Keys in the order the file's description gives them, for people reading it.
            nlohmann::ordered_json item;
            item["gradient"] = entry.Gradient;
            item["slot"] = entry.TSet;
            item["row"] = entry.TexY;
            item["enabled"] = entry.Enabled;
            text += (index == 1 ? "\n    " : ",\n    ") + item.dump();
        }
        text += rules.entries.EntryCount == 0 ? "]\n}\n" : "\n  ]\n}\n";
    } catch (const RulesError& e) {
        return {Base::StatusCode::BadValue, Base::FileError(path, "cannot be written: " + e.what)};
    } catch (const json::exception&) {
        // JSON text is UTF-8; a set name read from an older texture map need not be.
        return {Base::StatusCode::BadValue,
                Base::FileError(path, "cannot be written: a texture-set name is not UTF-8 text")};
    }
    return Base::WriteFileWhole(path, text);
}

}  // namespace TextureMap
