#pragma once
// GameProgress: the level scene's strip of five bars and three prizes for the current block of
// five levels (1-5, 6-10, 11-15, 16-20). At start it lights the bars reached, shows the block's
// prize icons and opens each milestone cash popup of the block once per player (a stored flag
// per milestone). Above level 20 the strip hides itself.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <string>

namespace wl {

class Image;
class CanvasGroup;

class GameProgress : public Component {
public:
    // Scene-given images and sprites.
    std::array<Ref<Image>, 5> barImg;
    std::string barSmallOff;
    std::string barSmallOn;
    std::string barBigOff;
    std::string barBigOn;
    Ref<Image> startPrize;
    Ref<Image> miniPrize1;
    Ref<Image> miniPrize2;
    Ref<Image> endPrize;
    std::string iconCash;
    std::string iconIman;
    std::string iconLotOfCash;
    std::string iconCrusherTruck;
    std::string iconShredererMachine;
    std::string iconCandado;
    /// Its own fade group, looked up at creation.
    Ref<CanvasGroup> _canvasGroup;

    void Awake() override;
    void Start() override;

private:
    void Show(const Ref<Image>& image, const std::string& sprite) const;
};

}  // namespace wl
