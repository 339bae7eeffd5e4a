#pragma once
// PanelSlide: how every panel leaves the screen. Its container slides to a height with an
// ease-in-back curve (cancelling an opening slide still running), then `done` runs; a panel
// without a container runs `done` at once.

#include <functional>

namespace wl {

class RectTransform;
class Tweens;

void SlideOut(Tweens& tweens, RectTransform* container, float height, float seconds, std::function<void()> done);

}  // namespace wl
