#pragma once
// UpgradeShopper: the autopilot's visit to the upgrades pad. Once the upgrades canvas is open it
// looks through the four tabs as a player would, reading the buy buttons' price labels and which
// free buttons show; it takes one free step if a free button shows (and watches the video to its
// end), then buys the cheapest step the cash covers, looking again after each buy, a few at most
// per visit. Every tap goes through the input path a finger uses.
//
// Between visits it remembers what it saw, so the autopilot only comes back when the cash covers
// the cheapest price seen, or when a free offer showed or may have come back from its cooldown.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace wl {

class Image;
class ScriptedInput;
class World;

class UpgradeShopper {
public:
    /// Worth walking to the pad now, with this much cash at this game time.
    bool WorthAVisit(int cash, double now) const;
    /// The player has stepped on the pad: shopping starts over.
    void Begin();
    /// One frame on the pad; true once the visit is over and the autopilot can walk on.
    bool Shop(World& world, ScriptedInput& script, float dt);
    /// Steps paid for, and granted for a video, over the run.
    int bought() const { return bought_; }
    int granted() const { return granted_; }

private:
    enum class Step { WaitForCanvas, Survey, Decide, Act, WatchVideo, Done };
    struct Offer {
        int tab = 0;
        int price = 0;  // 0 for a free step
        const Image* button = nullptr;
    };

    bool Tap(World& world, ScriptedInput& script, const Image* button, int finger);
    void Read(World& world);

    Step step_ = Step::Done;
    float waitFor_ = 0;
    float videoTimeout_ = 0;
    int surveyTab_ = 0;
    bool freeTaken_ = false;
    int boughtThisVisit_ = 0;
    std::vector<Offer> offers_;
    std::optional<Offer> chosen_;
    bool chosenTabShown_ = false;
    int bought_ = 0;
    int granted_ = 0;

    // Memory between visits.
    bool surveyed_ = false;
    std::optional<int> cheapestSeen_;
    bool freeSeen_ = false;
    double freeBackAt_ = 0;
    double clock_ = 0;
};

}  // namespace wl
