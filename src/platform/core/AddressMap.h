#pragma once
// AddressMap: values keyed by an address (a type's kTypeKey), in one open-addressed table. The
// world asks "what is this type to that one" on every GetComponent and type query, for a few
// dozen keys at most; a node-based hash map spent more on its buckets and modulo than on the
// answer, and a list grew slower with every type asked.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace wl {

template <typename V>
class AddressMap {
public:
    /// The value under `key`, or nullptr.
    V* Find(const void* key) {
        if (slots_.empty()) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.key == key) return &slot.value;
            if (!slot.key) return nullptr;
        }
    }
    const V* Find(const void* key) const { return const_cast<AddressMap*>(this)->Find(key); }

    /// The value under `key`, made (default) if there was none. References stay good only
    /// until the next insertion.
    V& operator[](const void* key) {
        if (V* found = Find(key)) return *found;
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        ++count_;
        return Place(key, V{});
    }

    size_t size() const { return count_; }

private:
    struct Slot {
        const void* key = nullptr;
        V value{};
    };

    size_t Home(const void* key) const {
        // Fibonacci hashing: neighbouring addresses (one byte apart) spread over the table.
        const uint64_t mixed = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(mixed >> shift_);
    }

    V& Place(const void* key, V value) {
        size_t i = Home(key);
        while (slots_[i].key) i = (i + 1) & mask_;
        slots_[i].key = key;
        slots_[i].value = std::move(value);
        return slots_[i].value;
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        const size_t size = old.empty() ? 16 : old.size() * 2;
        slots_.assign(size, Slot{});
        mask_ = size - 1;
        shift_ = 64 - std::countr_zero(size);
        for (Slot& slot : old) {
            if (slot.key) Place(slot.key, std::move(slot.value));
        }
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    int shift_ = 64;
    size_t count_ = 0;
};

}  // namespace wl
