#pragma once
// LabelText: gives a label the text made from a few numbers, formatting it only when they change.
// Counters and gauges on the HUD and the machines are handed their text every frame, and the
// formatting was most of what that cost while the numbers mostly stand still. The text is made
// again when any value differs bit for bit from the last ones (so -0 and 0, or a NaN, never pass
// for each other), or when the label no longer shows what was made last (something else wrote
// it, or it is another label): skipping is taken only when the write would change nothing.

#include "platform/ui/Label.h"

#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace wl {

template <typename... Values>
class LabelText {
    static_assert((std::is_arithmetic_v<Values> && ...), "the key values are plain numbers or flags");

public:
    /// Sets `label`'s text to `make()` unless `values` are the ones it was last made from and
    /// the label still shows that text.
    template <typename Make>
    void Show(Label& label, Make&& make, Values... values) {
        const std::tuple<Values...> key{values...};
        if (made_ && SameBits(key, key_, std::index_sequence_for<Values...>{}) && label.text() == text_) return;
        text_ = std::forward<Make>(make)();
        key_ = key;
        made_ = true;
        label.SetText(text_);
    }

private:
    template <size_t... I>
    static bool SameBits(const std::tuple<Values...>& a, const std::tuple<Values...>& b, std::index_sequence<I...>) {
        return ((std::memcmp(&std::get<I>(a), &std::get<I>(b), sizeof(std::get<I>(a))) == 0) && ...);
    }

    std::tuple<Values...> key_{};
    std::string text_;
    bool made_ = false;
};

}  // namespace wl
