#pragma once
// SaveData: the save record of the lot, kept as JSON text under "Wrecklot.dat".
//
//   {"lastLevel":3,"junkCars":[{"id":0,"isPlaced":true}],"pickedColors":[0,0,0,0,0,0,0,0],"destroyedColors":[...]}
//
// Members in this order, no spaces. Reading overwrites only the members the text holds. Stored
// text is never trusted: text that is not JSON (or nested deeper than 64 levels, or above 1 MB), or
// a member of the wrong type or outside the 32-bit range, leaves the record as it was and logs one
// warning; a counter array of another length is cut or padded to 8 slots.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

class SaveData {
public:
    struct JunkCars {
        int id = 0;
        bool isPlaced = false;
        friend bool operator==(const JunkCars&, const JunkCars&) = default;
    };
    static constexpr int kColors = 8;

    int lastLevel = -1;
    std::vector<JunkCars> junkCars;
    std::array<int, kColors> pickedColors{};
    std::array<int, kColors> destroyedColors{};

    std::string ToJson() const;
    /// Fills the record from `json`; empty text changes nothing. False if the text was refused.
    bool LoadFromJson(std::string_view json);
};

}  // namespace wl
