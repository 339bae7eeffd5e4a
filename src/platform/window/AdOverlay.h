#pragma once
// AdOverlay: the simulated advert network's "video" in the window. While an advert shows, a
// full-screen panel covers the game (and takes every click) with the advert's kind, the caption
// the game gave with the show and a countdown; its close button calls SimulatedAdService::Close(), which rewards a
// rewarded video only when it played to its end.

namespace wl {

class AdOverlay {
public:
    /// Builds the overlay for this frame if an advert is showing (between ImGui NewFrame and Render);
    /// true when its close button was pressed (a recording of the run keeps that). Without
    /// `closable` (a replay, whose adverts close where its recording says) it has no button.
    bool Draw(int width, int height, bool closable = true);
};

}  // namespace wl
