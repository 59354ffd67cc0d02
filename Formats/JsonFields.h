#pragma once
// Reading a hand-written JSON settings file (LIGHTS.json, RULES.json) field by field, with one
// wording for every problem in every such file: the file as the user named it, the item's place
// counted from 1 as a person counts ("light 3", "entry 2", "set 1"), the key, and what is wrong:
//
//   LIGHTS.json: light 3: "x" is 300, outside 0 to 199
//   LIGHTS.json: light 3: "x" must be a whole number, not "abc"
//   RULES.json: entry 2: "gradient" is missing
//   RULES.json: unknown key "extra"
//
// A JsonFile keeps the first problem it meets. Every read after that is skipped and gives an
// empty value (0, false, "", a list of no items), so a format's reader is written as straight
// code over the whole file and asks status() once at the end; nothing is thrown at it.
//
// The objects and lists handed out point into their JsonFile and are valid while it lives.

#include "Base/Status.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace Formats {

class JsonFile;
class JsonList;

// The keys an object may hold: each required one must be there, an optional one may be, and
// any other is refused. Missing keys are named in the order given here.
struct JsonKeys {
    std::initializer_list<std::string_view> required;
    std::initializer_list<std::string_view> optional = {};
};

// "light 3" for index 2: an item's place in a list, counted from 1.
std::string JsonItemPlace(std::string_view itemName, std::size_t index);

// One object of the file, its keys already checked against its JsonKeys.
class JsonObject {
public:
    // The whole number under key, within low..high.
    int WholeNumber(std::string_view key, int low, int high);
    // The colour "#RRGGBB" under key, packed as R + 256 G + 65536 B.
    std::int32_t Colour(std::string_view key);
    bool Boolean(std::string_view key);
    std::string Text(std::string_view key);
    // The list under key, of at most maxItems items, each named itemName and its number.
    JsonList List(std::string_view key, std::string_view itemName,
                  std::size_t maxItems = std::numeric_limits<std::size_t>::max());

    // Whether the file holds key here: for the optional keys.
    bool Has(std::string_view key) const;

private:
    friend class JsonFile;
    friend class JsonList;
    JsonObject(JsonFile& file, const nlohmann::json* object, std::string place);

    // The value under key, or nullptr (the failure noted) when there is none to read.
    const nlohmann::json* Field(std::string_view key);
    std::string Subject(std::string_view key) const;

    JsonFile* file_;
    const nlohmann::json* object_;  // nullptr once the file has failed
    std::string place_;             // "" for the file's own object
};

class JsonList {
public:
    // The number of items; 0 once the file has failed, which ends a reader's loop there.
    std::size_t size() const;
    // "light 3" for index 2.
    std::string Place(std::size_t index) const;

    // Item index as an object with the given keys.
    JsonObject Object(std::size_t index, JsonKeys keys);
    // Item index as a text.
    std::string Text(std::size_t index);

private:
    friend class JsonObject;
    JsonList(JsonFile& file, const nlohmann::json* list, std::string_view itemName);

    JsonFile* file_;
    const nlohmann::json* list_;  // nullptr once the file has failed
    std::string itemName_;
};

class JsonFile {
public:
    // Reads and parses path with ReadJsonText's limits; a failure to do so is the status, with
    // ReadJsonText's code, or BadValue for text that is not JSON.
    explicit JsonFile(const std::filesystem::path& path);
    ~JsonFile();
    JsonFile(const JsonFile&) = delete;
    JsonFile& operator=(const JsonFile&) = delete;

    // The file's one top-level object.
    JsonObject Root(JsonKeys keys);

    // Notes a problem the format itself finds at place (an item's place, or "" for the file as
    // a whole): "<file>: <place>: <reason>", BadValue. Ignored after an earlier failure.
    void Fail(std::string_view place, std::string_view reason);

    bool ok() const { return status_.ok(); }
    // Success, or the first failure met, naming the file.
    const Base::Status& status() const { return status_; }

private:
    friend class JsonObject;
    friend class JsonList;

    // Notes a whole problem text, without the file's name.
    void Refuse(std::string problem);
    // Checks value as an object with keys at place; nullptr when it is not one.
    const nlohmann::json* CheckedObject(const nlohmann::json& value, const std::string& place,
                                        std::string_view what, JsonKeys keys);

    std::filesystem::path path_;
    std::unique_ptr<nlohmann::json> document_;
    Base::Status status_;
};

}  // namespace Formats
