/*
 * Keeps the fill amount in range and cuts a rectangle down to its filled part.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace wl {

// NaN is caught first because std::clamp would let it through.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

UIRect Image::FilledRect(const UIRect& full) const {
    if (type != Type::Filled) return full;
    UIRect part = full;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // Only 1 selects the far side; other values fill from the left. With x from 0 to 200
            // and a fill of 0.25, origin 1 gives 150 to 200.
            if (fillOrigin == 1) {
                part.min.x = full.max.x - full.width() * fillAmount_;
            } else {
                part.max.x = full.min.x + full.width() * fillAmount_;
            }
            break;
        case FillMethod::Vertical:
            if (fillOrigin == 1) {
                part.min.y = full.max.y - full.height() * fillAmount_;
            } else {
                part.max.y = full.min.y + full.height() * fillAmount_;
            }
            break;
        case FillMethod::Radial360: break;  // the front end draws the wedge over the full rectangle
    }
    return part;
}

}  // namespace wl
