#pragma once
// Preferences: the persistent key-value store (integers and strings), read with a default at the
// point of use. Writes are collected; the world flushes them at the end of a dirty frame, on focus
// loss and on quit.

#include <cstdint>
#include <string>
#include <string_view>

namespace wl {

class Preferences {
public:
    virtual ~Preferences() = default;

    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    /// Writes pending changes to lasting storage (nothing for the memory store).
    virtual void Flush() {}
    virtual bool dirty() const { return false; }

    /// Counts the changes made (a value set to what it already was is none): a reader that polls
    /// stored values every frame reads them again only when this moved.
    uint64_t changeCount() const { return changes_; }

    /// The current world's store.
    static Preferences& Current();

protected:
    void CountChange() { ++changes_; }

private:
    uint64_t changes_ = 0;
};

}  // namespace wl
