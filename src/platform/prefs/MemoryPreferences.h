#pragma once
// MemoryPreferences: the store kept in memory only (tests, and the base of the file store).
// A value of either kind lives under a key; reading it as the other kind gives the default.

#include "platform/prefs/Preferences.h"

#include <map>
#include <string>
#include <variant>

namespace wl {

class MemoryPreferences : public Preferences {
public:
    using Value = std::variant<int, std::string>;

    int GetInt(std::string_view key, int fallback = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

protected:
    /// Called after every change; the file store marks itself dirty here.
    virtual void Changed() {}
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace wl
