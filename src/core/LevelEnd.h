#pragma once
// LevelEnd: what ends a level once its lot is clear (GameServices::mapZone; the map zone provides it).

namespace wl {

class LevelEnd {
public:
    virtual void ShowMapZone() = 0;

protected:
    ~LevelEnd() = default;
};

}  // namespace wl
