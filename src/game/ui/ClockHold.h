#pragma once
// Holds the game clock still while a screen is up (time scale 0, as the pause and the rune
// choice do) and gives back the scale it found when released. Releasing twice, or a hold
// that was never taken, does nothing.
namespace game {

class ClockHold {
public:
    void Hold();
    void Release();
    bool holding() const { return holding_; }

private:
    bool holding_ = false;
    float resumeScale_ = 1;
};

}  // namespace game
