#pragma once
// UiParts: the small builders the level-end, bonus and vehicle-pad templates lay their panels out
// with (1080 x 1920 portrait canvas units).

#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <utility>

namespace wl::ui {

inline constexpr glm::vec4 kWhite{1, 1, 1, 1};
inline constexpr glm::vec4 kSheet{0.1f, 0.12f, 0.16f, 0.96f};
inline constexpr glm::vec4 kGreen{0.24f, 0.74f, 0.32f, 1};
inline constexpr glm::vec4 kGold{1.0f, 0.78f, 0.18f, 1};
inline constexpr glm::vec4 kBlue{0.2f, 0.52f, 0.92f, 1};

/// A rectangle placed by `anchor` of its parent, with its pivot there.
inline RectTransform& Box(World& world, const char* name, RectTransform& parent, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size) {
    RectTransform& rect = RectTransform::Create(world, name, &parent);
    rect.Set(anchor, anchor, anchor, position, size);
    return rect;
}

/// Fills its parent, `inset` units in from every side.
inline RectTransform& Fill(World& world, const char* name, RectTransform& parent, float inset = 0) {
    RectTransform& rect = RectTransform::Create(world, name, &parent);
    rect.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, glm::vec2(-2 * inset));
    return rect;
}

inline Image& Picture(RectTransform& rect, std::string sprite, glm::vec4 color, bool catchesPointer = false) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = catchesPointer;
    return image;
}

inline Label& Text(RectTransform& rect, std::string text, float size, glm::vec4 color = kWhite) {
    Label& label = rect.gameObject().AddComponent<Label>();
    label.SetText(std::move(text));
    label.fontSize = size;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

/// A coloured, pressable plate with a caption; `onPress` runs on a tap.
inline RectTransform& PressButton(World& world, const char* name, RectTransform& parent, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size, glm::vec4 color, std::string caption,
                                  std::function<void()> onPress) {
    RectTransform& rect = Box(world, name, parent, anchor, position, size);
    Picture(rect, "Button", color, true);
    Button& button = rect.gameObject().AddComponent<Button>();
    button.pressedScale = 0.95f;
    button.AddListener(std::move(onPress));
    Text(Fill(world, "Caption", rect, 8), std::move(caption), size.y * 0.42f);
    return rect;
}

/// The handler of a button on a panel: calls `method` while the panel lives.
template <typename Panel>
std::function<void()> Tap(Panel& panel, void (Panel::*method)()) {
    return [target = Ref<Panel>(&panel), method] {
        if (Panel* live = target.Get()) (live->*method)();
    };
}

/// A screen canvas above the HUD.
inline RectTransform& PanelCanvas(GameObject& root, int sortOrder = 20) {
    RectTransform& rect = RectTransform::Of(root);
    root.AddComponent<Canvas>().sortOrder = sortOrder;
    return rect;
}

}  // namespace wl::ui
