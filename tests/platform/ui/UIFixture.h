#pragma once
// UIFixture: a world with an Input module and a 1080 x 1920 screen (so one canvas unit is one
// pixel), with shorthands for building small UI trees and tapping them.

#include "platform/input/Input.h"
#include "platform/input/PointerEvent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldFixture.h"

#include <string>
#include <vector>

namespace wl::test {

/// Records the pointer events it gets as "down 0", "drag 0", "up 0" (with the pointer id).
class PointerRecorder : public Component {
public:
    std::vector<std::string> events;
    std::vector<PointerEvent> received;
    void OnPointerDown(PointerEvent& event) override { Record("down", event); }
    void OnDrag(PointerEvent& event) override { Record("drag", event); }
    void OnPointerUp(PointerEvent& event) override { Record("up", event); }

private:
    void Record(const char* what, const PointerEvent& event) {
        events.push_back(std::string(what) + " " + std::to_string(event.pointerId));
        received.push_back(event);
    }
};

class UIFixture : public WorldFixture {
protected:
    UIFixture() {
        input_ = Input::Of(world());
        if (!input_) input_ = &world().EmplaceModule<Input>();
        input_->SetScreenSize(1080, 1920);
    }

    Input& input() { return *input_; }

    Canvas& MakeCanvas(int sortOrder = 0, std::string name = "Canvas") {
        GameObject& object = world().CreateObject(std::move(name));
        object.AddComponent<RectTransform>();
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }

    /// A rectangle placed by its bottom-left corner inside its parent's rectangle.
    RectTransform& MakeRect(RectTransform& parent, std::string name, glm::vec2 min, glm::vec2 size) {
        RectTransform& rect = RectTransform::Create(world(), std::move(name), &parent);
        rect.Set({0, 0}, {0, 0}, {0, 0}, min, size);
        return rect;
    }
    RectTransform& MakeRect(Canvas& parent, std::string name, glm::vec2 min, glm::vec2 size) {
        return MakeRect(parent.rectTransform(), std::move(name), min, size);
    }

    template <typename Parent>
    Image& MakeImage(Parent& parent, std::string name, glm::vec2 min, glm::vec2 size) {
        return MakeRect(parent, std::move(name), min, size).gameObject().template AddComponent<Image>();
    }

    /// A button with an image, counting its clicks in `clicks`.
    template <typename Parent>
    Button& MakeButton(Parent& parent, std::string name, glm::vec2 min, glm::vec2 size, int& clicks) {
        Image& image = MakeImage(parent, std::move(name), min, size);
        Button& button = image.gameObject().AddComponent<Button>();
        button.AddListener([&clicks] { ++clicks; });
        return button;
    }

    /// Down in one frame, up at the same place in the next.
    void Tap(glm::vec2 at, int id = 0) {
        input().PointerDown(id, at);
        RunFrames(1);
        input().PointerUp(id, at);
        RunFrames(1);
    }

private:
    Input* input_ = nullptr;
};

}  // namespace wl::test
