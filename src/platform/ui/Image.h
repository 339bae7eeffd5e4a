#pragma once
// Image: a named sprite (drawn procedurally by the front end), tinted by colour, optionally
// filled only in part (progress bars, radial timers).

#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

#include <string>

namespace wl {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    /// The sprite's name; empty draws a plain rectangle in the colour.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from
    /// the top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    /// How much of a filled image shows, kept in [0, 1] (NaN reads as 0).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    /// The part of `full` that a horizontal or vertical fill shows (Simple or radial: all of it).
    UIRect FilledRect(const UIRect& full) const;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace wl
