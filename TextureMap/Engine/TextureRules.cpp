#include "TextureMap/Engine/TextureRules.h"

#include "TextureMap/Engine/EditorState.h"
#include "TextureMap/Engine/TextureSetFolder.h"

#include "Base/FileErrorText.h"
#include "Base/SafeFileWriter.h"
#include "Formats/JsonFields.h"
#include "Formats/JsonText.h"

#include <nlohmann/json.hpp>

namespace TextureMap {

namespace {

using nlohmann::json;

// Carries a problem's text out of the nested checks; the handlers that catch it add the file's
// path.
struct RulesError {
    std::string what;
};

// Why a texture map could not hold name in slot, or "" when it can.
std::string SetNameProblem(std::size_t slot, const std::string& name) {
    if (!name.empty() && !IsBareFileName(name)) {
        // Appended piece by piece: GCC 12's -O3 takes a one-character literal joined to a
        // string for an overlapping copy (a -Wrestrict false alarm).
        std::string why(1, '"');
        why += Formats::QuotedPiece(name);
        why += "\" is not a file name alone";
        return why;
    }
    std::string why;
    if (!CheckTextureSetName(static_cast<int>(slot), name, why)) return why;
    return {};
}

// A name the reader takes, and so the only kind the writer may write.
void CheckSetName(std::size_t slot, const std::string& name) {
    if (const std::string problem = SetNameProblem(slot, name); !problem.empty()) {
        throw RulesError{Formats::JsonItemPlace("set", slot) + ": " + problem};
    }
}

}  // namespace

Base::Result<TextureRules> ReadTextureRules(const std::filesystem::path& path) {
    Formats::JsonFile file(path);
    Formats::JsonObject root = file.Root({{"sets", "entries"}});
    TextureRules rules;

    Formats::JsonList sets = root.List("sets", "set", rules.sets.size());
    for (std::size_t slot = 0; slot < sets.size(); ++slot) {
        std::string name = sets.Text(slot);
        if (const std::string problem = SetNameProblem(slot, name); !problem.empty()) {
            file.Fail(sets.Place(slot), problem);
        }
        rules.sets[slot] = std::move(name);
    }

    Formats::JsonList entries =
        root.List("entries", "entry", static_cast<std::size_t>(GradientEntries::kMaxEntryCount));
    for (std::size_t k = 0; k < entries.size(); ++k) {
        Formats::JsonObject item =
            entries.Object(k, {{"gradient", "slot", "row", "enabled"}, {"minHeight", "maxHeight"}});
        GradientEntry entry;
        entry.Gradient = static_cast<std::int16_t>(item.WholeNumber("gradient", 0, kMaxGradient));
        entry.TSet = static_cast<std::int16_t>(item.WholeNumber("slot", 0, kSlotCount - 1));
        entry.TexY = static_cast<std::int16_t>(item.WholeNumber("row", 0, kRowCount - 1));
        entry.Enabled = item.Boolean("enabled");
        if (item.Has("minHeight")) {
            entry.MinHeight =
                static_cast<std::int16_t>(item.WholeNumber("minHeight", 0, kMaxBandHeight));
        }
        if (item.Has("maxHeight")) {
            entry.MaxHeight =
                static_cast<std::int16_t>(item.WholeNumber("maxHeight", 0, kMaxBandHeight));
        }
        if (file.ok() && entry.MinHeight > entry.MaxHeight) {
            std::string why = "\"minHeight\" ";
            why += std::to_string(entry.MinHeight);
            why += " is above \"maxHeight\" ";
            why += std::to_string(entry.MaxHeight);
            why += ", so no cell could match";
            file.Fail(entries.Place(k), why);
        }
        rules.entries.AddEntry(entry);
    }
    if (!file.ok()) return file.status();
    return rules;
}

std::vector<std::string> RulesWarnings(const TextureRules& rules) {
    std::vector<std::string> warnings;
    bool anyEnabled = false;
    // Entry 0 is the placeholder the first real entry brings, so entry k is the file's k-th.
    for (std::size_t k = 1; k < rules.entries.Entries.size(); ++k) {
        const GradientEntry& entry = rules.entries.Entries[k];
        if (!entry.Enabled) continue;
        anyEnabled = true;
        if (rules.sets[static_cast<std::size_t>(entry.TSet)].empty()) {
            warnings.push_back("entry " + std::to_string(k) + " uses slot " +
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
            // A band is written only where there is one, so rules made without bands are
            // written exactly as before.
            if (entry.MinHeight != 0) item["minHeight"] = entry.MinHeight;
            if (entry.MaxHeight != kNoMaxHeight) item["maxHeight"] = entry.MaxHeight;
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
