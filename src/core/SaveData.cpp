/*
 * Writes the lot record as compact JSON and reads it back under strict checks. ToJson formats the
 * text by hand, while LoadFromJson parses it within limits and passes each member it finds to a
 * typed reader. A reader throws BadMember at the first wrong value, and LoadFromJson catches it
 * and returns false. The values gather in a copy that replaces the record only after the last
 * member has passed, so a load applies completely or not at all.
 */
#include "core/SaveData.h"

#include "platform/core/Log.h"
#include "platform/prefs/BoundedJson.h"

#include <nlohmann/json.hpp>

#include <fmt/ranges.h>

#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>

namespace wl {
namespace {

using Json = nlohmann::json;

// Its own type lets LoadFromJson catch exactly the readers' refusals; the message becomes the
// reason in the warning.
class BadMember : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

int ReadInt(const Json& value, const char* what) {
    // The test goes by how the number is written, so 3.0 is refused although its value is whole.
    if (!value.is_number_integer()) throw BadMember(fmt::format("{} is not a whole number", what));
    const auto number = value.get<int64_t>();
    // The unsigned value needs its own check, because one above the int64_t range turns negative
    // in `number`: 18446744073709551615 becomes -1 and would pass the range test below.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
        throw BadMember(fmt::format("{} is out of range", what));
    }
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        throw BadMember(fmt::format("{} is out of range", what));
    }
    return static_cast<int>(number);
}

std::array<int, SaveData::kColors> ReadCounters(const Json& value, const char* what) {
    if (!value.is_array()) throw BadMember(fmt::format("{} is not an array", what));
    std::array<int, SaveData::kColors> counters{};
    // Entries past the eighth are still read, so a ninth that is not a whole number refuses the
    // record, while a valid one is dropped. With three entries, the last five slots stay 0.
    for (size_t i = 0; i < value.size(); ++i) {
        const int count = ReadInt(value[i], what);
        if (i < counters.size()) counters[i] = count;
    }
    return counters;
}

std::vector<SaveData::JunkCars> ReadJunkCars(const Json& value) {
    if (!value.is_array()) throw BadMember("junkCars is not an array");
    std::vector<SaveData::JunkCars> cars;
    cars.reserve(value.size());
    // An entry may lack either member and then keeps the default, so {} reads as id 0, not placed.
    // Members with other names are ignored.
    for (const Json& entry : value) {
        if (!entry.is_object()) throw BadMember("a junkCars entry is not an object");
        SaveData::JunkCars car;
        if (auto id = entry.find("id"); id != entry.end()) car.id = ReadInt(*id, "junkCars id");
        if (auto placed = entry.find("isPlaced"); placed != entry.end()) {
            if (!placed->is_boolean()) throw BadMember("junkCars isPlaced is not true or false");
            car.isPlaced = placed->get<bool>();
        }
        cars.push_back(car);
    }
    return cars;
}

}  // namespace

std::string SaveData::ToJson() const {
    // Only numbers and literals: written straight out, in the record's one fixed form.
    fmt::memory_buffer out;
    // Doubled braces are fmt's escape for one literal brace, so this writes
    // {"lastLevel":3,"junkCars":[ for level 3.
    fmt::format_to(std::back_inserter(out), R"({{"lastLevel":{},"junkCars":[)", lastLevel);
    for (size_t i = 0; i < junkCars.size(); ++i) {
        fmt::format_to(std::back_inserter(out), R"({}{{"id":{},"isPlaced":{}}})", i ? "," : "", junkCars[i].id,
                       junkCars[i].isPlaced ? "true" : "false");
    }
    fmt::format_to(std::back_inserter(out), R"(],"pickedColors":[{}],"destroyedColors":[{}]}})",
                   fmt::join(pickedColors, ","), fmt::join(destroyedColors, ","));
    return fmt::to_string(out);
}

bool SaveData::LoadFromJson(std::string_view json) {
    if (json.empty()) return true;
    // The entry comes from a file anyone can edit: deep nesting would crash the parser's recursion.
    BoundedJson::Fault fault;
    const std::optional<Json> root = BoundedJson::Parse(json, JsonLimits{}, fault);
    if (!root || !root->is_object()) {
        Log::Warning("SaveData: the save entry is not a JSON object ({}); the lot record keeps its defaults",
                     root ? "another kind of value" : fault.ToString());
        return false;
    }
    const Json& parsed = *root;
    // Everything is read into a copy first, so a fault anywhere leaves this record untouched.
    SaveData read = *this;
    try {
        // A member absent from the text keeps the value the record holds at the call, which is the
        // default only if nothing has changed it before.
        if (auto it = parsed.find("lastLevel"); it != parsed.end()) read.lastLevel = ReadInt(*it, "lastLevel");
        if (auto it = parsed.find("junkCars"); it != parsed.end()) read.junkCars = ReadJunkCars(*it);
        if (auto it = parsed.find("pickedColors"); it != parsed.end()) read.pickedColors = ReadCounters(*it, "pickedColors");
        if (auto it = parsed.find("destroyedColors"); it != parsed.end()) {
            read.destroyedColors = ReadCounters(*it, "destroyedColors");
        }
    } catch (const BadMember& refused) {
        Log::Warning("SaveData: the save entry is refused ({}); the lot record keeps its defaults", refused.what());
        return false;
    }
    *this = std::move(read);
    return true;
}

}  // namespace wl
