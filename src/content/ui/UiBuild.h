#pragma once
// UiBuild: the small builders the panel and popup templates lay their trees out with, on the
// 1080 x 1920 portrait canvas.

#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace wl::ui {

inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
inline constexpr glm::vec4 kWhite{1, 1, 1, 1};
inline constexpr glm::vec4 kSheet{0.11f, 0.13f, 0.17f, 0.97f};
inline constexpr glm::vec4 kVeil{0, 0, 0, 0.55f};
inline constexpr glm::vec4 kGreen{0.3f, 0.82f, 0.22f, 1};
inline constexpr glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1};
inline constexpr glm::vec4 kGrey{0.36f, 0.4f, 0.45f, 1};

/// A box anchored (and pivoted) at `anchor` of its parent.
inline RectTransform& Box(World& world, const char* name, RectTransform& parent, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size, glm::vec2 pivot = {-1, -1}) {
    RectTransform& rect = RectTransform::Create(world, name, &parent);
    rect.Set(anchor, anchor, pivot.x < 0 ? anchor : pivot, position, size);
    return rect;
}

/// Fills its parent, `inset` units in from every side.
inline RectTransform& Fill(World& world, const char* name, RectTransform& parent, float inset = 0, glm::vec2 pivot = kCentre) {
    RectTransform& rect = RectTransform::Create(world, name, &parent);
    rect.Set({0, 0}, {1, 1}, pivot, {0, 0}, glm::vec2(-2.0f * inset));
    return rect;
}

inline Image& Picture(RectTransform& rect, std::string sprite, glm::vec4 color, bool catchesPointers = false) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = catchesPointers;
    return image;
}

inline Label& Text(RectTransform& rect, float size, std::string text = {}, TextAlign alignment = TextAlign::Center) {
    Label& label = rect.gameObject().AddComponent<Label>();
    label.fontSize = size;
    label.alignment = alignment;
    label.wordWrap = false;
    label.color = kWhite;
    label.raycastTarget = false;
    label.SetText(std::move(text));
    return label;
}

/// A button with a caption; `onTap` runs while its owner lives (the caller captures a Ref).
inline Button& TextButton(World& world, const char* name, RectTransform& parent, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size, glm::vec4 color, std::string caption, std::function<void()> onTap) {
    RectTransform& rect = Box(world, name, parent, anchor, position, size);
    Picture(rect, "Button", color, true);
    Button& button = rect.gameObject().AddComponent<Button>();
    button.pressedScale = 0.94f;
    button.AddListener(std::move(onTap));
    Text(Fill(world, "Caption", rect, 8), size.y * 0.45f, std::move(caption));
    return button;
}

/// `fn` on the component while it lives: a button handler that outlives its panel does nothing.
template <typename T, typename Fn>
std::function<void()> Call(T& component, Fn fn) {
    return [target = Ref<T>(&component), fn] {
        if (T* live = target.Get()) (live->*fn)();
    };
}

}  // namespace wl::ui
