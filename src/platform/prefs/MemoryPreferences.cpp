/*
 * Values live in one ordered map shared with subclasses. A call that would leave the map as it was
 * returns early; otherwise the map is edited first, then the counter rises, then the Changed hook
 * runs, so an override of the hook already sees the new value and count.
 */
#include "platform/prefs/MemoryPreferences.h"

namespace wl {

int MemoryPreferences::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

void MemoryPreferences::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // The pointer is null when a string is stored, so setting 5 over the string "5" is a
        // change and turns the entry into an integer.
        if (const int* old = std::get_if<int>(&it->second); old && *old == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    CountChange();
    Changed();
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const std::string* old = std::get_if<std::string>(&it->second); old && *old == value) return;
        it->second = std::string(value);
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    CountChange();
    Changed();
}

bool MemoryPreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPreferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    CountChange();
    Changed();
}

// Clearing counts as one change however many keys go, and as none when the map is already empty.
void MemoryPreferences::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    CountChange();
    Changed();
}

}  // namespace wl
