/*
 * Turns a parsed JSON settings file into typed, range-checked values, and words the problems found
 * on the way. Constructing a JsonFile reads and parses the text; Root checks the top-level keys
 * and hands out a JsonObject, from which List and then Object lead down to nested items. Those
 * handles point back to the one JsonFile, so they share its status_ as well as its document_. A
 * reading that fails records its problem through Refuse, after which the remaining readings return
 * fallback values until the caller looks at status().
 */
#include "Formats/JsonFields.h"

#include "Base/FileErrorText.h"
#include "Formats/JsonText.h"
#include "Formats/PackedRgb.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Formats {

namespace {

using nlohmann::json;

// How a problem text shows a value from the file: as JSON (a text keeps its quotes, so "12"
// and 12 read apart), cut short.
std::string Quoted(const json& value) {
    // The replace handler keeps dump from throwing on bytes that are not valid UTF-8; indent -1
    // keeps the value on one line.
    return QuotedPiece(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

bool Listed(std::initializer_list<std::string_view> keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

std::string JsonItemPlace(std::string_view itemName, std::size_t index) {
    return std::string(itemName) + " " + std::to_string(index + 1);
}

// --- JsonFile

JsonFile::JsonFile(const std::filesystem::path& path) : path_(path) {
    std::string text;
    status_ = ReadJsonText(path, text);
    if (!status_) return;
    // The parser keeps the last of two equal keys in one object; which one the author meant
    // cannot be known, so the file is refused instead. Each open object keeps the keys seen.
    struct DuplicateKey {
        std::string key;
    };
    // A stack, innermost object last, so the same key may occur at different depths: {"a":{"a":1}}
    // passes, {"a":1,"a":2} does not. Lists push nothing.
    std::vector<std::set<std::string>> openObjects;
    const json::parser_callback_t noDuplicates = [&openObjects](int, json::parse_event_t event,
                                                                json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
                openObjects.emplace_back();
                break;
            case json::parse_event_t::object_end:
                if (!openObjects.empty()) openObjects.pop_back();
                break;
            case json::parse_event_t::key:
                if (!openObjects.empty() &&
                    !openObjects.back().insert(parsed.get<std::string>()).second) {
                    throw DuplicateKey{parsed.get<std::string>()};
                }
                break;
            default:
                break;
        }
        // True tells the parser to keep the value; the callback only watches and drops nothing.
        return true;
    };
    try {
        // document_ is set only when parsing succeeds, so ok() implies that it is not null; Root
        // relies on this.
        document_ = std::make_unique<json>(json::parse(text, noDuplicates));
    } catch (const DuplicateKey& duplicate) {
        status_ = {Base::StatusCode::BadValue,
                   Base::FileError(path, "the key \"" + QuotedPiece(duplicate.key) +
                                             "\" is given twice in one object")};
    } catch (const json::exception& e) {
        // A syntax error, or a number beyond a double (out_of_range).
        status_ = {Base::StatusCode::BadValue,
                   Base::FileError(path, "not valid JSON: " + JsonErrorText(e.what()))};
    }
}

// Defined here because the header only forward-declares json, and unique_ptr needs the complete
// type to delete it.
JsonFile::~JsonFile() = default;

void JsonFile::Refuse(std::string problem) {
    // Only the first problem is kept. Setting status_ also turns ok() false, which is what stops
    // handles that still hold a non-null pointer.
    if (status_) status_ = {Base::StatusCode::BadValue, Base::FileError(path_, problem)};
}

void JsonFile::Fail(std::string_view place, std::string_view reason) {
    Refuse(place.empty() ? std::string(reason) : std::string(place) + ": " + std::string(reason));
}

// Checks the type, then unknown keys, then missing ones. With this order a misspelt required key
// is reported under the spelling found in the file, not as missing.
const json* JsonFile::CheckedObject(const json& value, const std::string& place,
                                    std::string_view what, JsonKeys keys) {
    if (!value.is_object()) {
        // The caller's phrase already names the place, so no prefix is added: "light 3 must be an
        // object, not 5".
        Refuse(std::string(what) + ", not " + Quoted(value));
        return nullptr;
    }
    const std::string prefix = place.empty() ? "" : place + ": ";
    for (const auto& item : value.items()) {
        if (!Listed(keys.required, item.key()) && !Listed(keys.optional, item.key())) {
            Refuse(prefix + "unknown key \"" + QuotedPiece(item.key()) + "\"");
            return nullptr;
        }
    }
    for (const std::string_view key : keys.required) {
        if (!value.contains(std::string(key))) {
            Refuse(prefix + "\"" + std::string(key) + "\" is missing");
            return nullptr;
        }
    }
    return &value;
}

JsonObject JsonFile::Root(JsonKeys keys) {
    const json* root = nullptr;
    if (ok()) root = CheckedObject(*document_, "", "the file must hold one JSON object", keys);
    // After a failure root is still null, and the object returned answers each reading with its
    // fallback.
    return JsonObject(*this, root, "");
}

// --- JsonObject

JsonObject::JsonObject(JsonFile& file, const json* object, std::string place)
    : file_(&file), object_(object), place_(std::move(place)) {}

std::string JsonObject::Subject(std::string_view key) const {
    // Appended piece by piece: GCC 12's -O3 takes the concatenation of a one-character literal
    // and a string for an overlapping copy (a -Wrestrict false alarm).
    std::string subject = place_.empty() ? std::string() : place_ + ": ";
    subject += '"';
    subject.append(key);
    subject += '"';
    return subject;
}

bool JsonObject::Has(std::string_view key) const {
    return file_->ok() && object_ != nullptr && object_->contains(std::string(key));
}

// Required keys were checked when the object was handed out, so "is missing" arises for an
// optional key read without asking Has first, or for a key left out of the JsonKeys.
const json* JsonObject::Field(std::string_view key) {
    if (!file_->ok() || object_ == nullptr) return nullptr;
    const auto it = object_->find(std::string(key));
    if (it == object_->end()) {
        file_->Refuse(Subject(key) + " is missing");
        return nullptr;
    }
    return &*it;
}

// Returns low, not 0, on failure, so the caller's number stays within its range even then.
int JsonObject::WholeNumber(std::string_view key, int low, int high) {
    const json* value = Field(key);
    if (value == nullptr) return low;
    // JSON has one kind of number: 1e2 is the whole number 100, and -1e9 is a whole number
    // out of range, not a fraction.
    if (value->is_number_float()) {
        const double number = value->get<double>();
        // A fraction such as 1.5 fails this test and falls through to the "must be a whole number"
        // refusal below.
        if (std::isfinite(number) && std::trunc(number) == number) {
            if (number >= low && number <= high) return static_cast<int>(number);
            // The limit lies just under 2^63 (about 9.22e18), beyond which the cast to int64 would
            // be undefined; a larger number such as 1e300 is shown as JSON writes it.
            const bool fits = std::fabs(number) < 9.2e18;
            file_->Refuse(
                Subject(key) + " is " +
                (fits ? std::to_string(static_cast<std::int64_t>(number)) : value->dump()) +
                ", outside " + std::to_string(low) + " to " + std::to_string(high));
            return low;
        }
    }
    if (!value->is_number_integer()) {
        file_->Refuse(Subject(key) + " must be a whole number, not " + Quoted(*value));
        return low;
    }
    // A number past the signed 64-bit range arrives unsigned; it is compared as one rather
    // than wrapped round to a negative number.
    if (value->is_number_unsigned()) {
        const std::uint64_t number = value->get<std::uint64_t>();
        // Without the test for high >= 0, a high of -1 would convert to the largest 64-bit value
        // and let any number past. Once number <= high holds, both casts that follow are exact.
        if (high >= 0 && number <= static_cast<std::uint64_t>(high) &&
            static_cast<std::int64_t>(number) >= low) {
            return static_cast<int>(number);
        }
    } else {
        const std::int64_t number = value->get<std::int64_t>();
        if (number >= low && number <= high) return static_cast<int>(number);
    }
    file_->Refuse(Subject(key) + " is " + value->dump() + ", outside " + std::to_string(low) +
                  " to " + std::to_string(high));
    return low;
}

// The fallback 0 is also a valid packed colour (black), so only the file's status tells the two
// apart.
std::int32_t JsonObject::Colour(std::string_view key) {
    const json* value = Field(key);
    if (value == nullptr) return 0;
    std::int32_t packed = 0;
    // The type test must come first: get_ref to a string throws on a value of another type.
    if (!value->is_string() || !ParseHexColour(value->get_ref<const std::string&>(), packed)) {
        file_->Refuse(Subject(key) + " must be a colour \"#RRGGBB\", not " + Quoted(*value));
        return 0;
    }
    return packed;
}

bool JsonObject::Boolean(std::string_view key) {
    const json* value = Field(key);
    if (value == nullptr) return false;
    // No conversion is made: 1 and "true" are both refused.
    if (!value->is_boolean()) {
        file_->Refuse(Subject(key) + " must be true or false, not " + Quoted(*value));
        return false;
    }
    return value->get<bool>();
}

std::string JsonObject::Text(std::string_view key) {
    const json* value = Field(key);
    if (value == nullptr) return {};
    if (!value->is_string()) {
        file_->Refuse(Subject(key) + " must be a text, not " + Quoted(*value));
        return {};
    }
    return value->get<std::string>();
}

// A missing key, a wrong type and an oversized list all end as a null list, whose size() is 0. The
// limit is checked before any item is read, and exactly maxItems items pass.
JsonList JsonObject::List(std::string_view key, std::string_view itemName, std::size_t maxItems) {
    const json* value = Field(key);
    if (value != nullptr && !value->is_array()) {
        file_->Refuse(Subject(key) + " must be a list, not " + Quoted(*value));
        value = nullptr;
    }
    if (value != nullptr && value->size() > maxItems) {
        file_->Refuse(Subject(key) + " holds " + std::to_string(value->size()) +
                      " items, more than " + std::to_string(maxItems));
        value = nullptr;
    }
    return JsonList(*file_, value, itemName);
}

// --- JsonList

JsonList::JsonList(JsonFile& file, const json* list, std::string_view itemName)
    : file_(&file), list_(list), itemName_(itemName) {}

std::size_t JsonList::size() const { return file_->ok() && list_ != nullptr ? list_->size() : 0; }

std::string JsonList::Place(std::size_t index) const { return JsonItemPlace(itemName_, index); }

JsonObject JsonList::Object(std::size_t index, JsonKeys keys) {
    const json* object = nullptr;
    const std::string place = Place(index);
    // size() is 0 for a null list or a failed file, so this one test also guards the dereference.
    // An index past the end gives an empty object without noting a problem.
    if (index < size()) {
        object = file_->CheckedObject((*list_)[index], place, place + " must be an object", keys);
    }
    return JsonObject(*file_, object, place);
}

std::string JsonList::Text(std::size_t index) {
    // As in Object, an index out of range yields the fallback and leaves the status alone.
    if (index >= size()) return {};
    const json& value = (*list_)[index];
    if (!value.is_string()) {
        file_->Refuse(Place(index) + " must be a text, not " + Quoted(value));
        return {};
    }
    return value.get<std::string>();
}

}  // namespace Formats
