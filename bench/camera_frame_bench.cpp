// The follow camera at three screen shapes: seeded full-auto adventure runs, headless, from
// the camera and the HUD layout (nothing drawn). Prints, per size,
//   hero in safe frame (WxH): P %   target on screen: Q %   (F fight frames, R rooms)
// P counts the fight's frames whose hero (capsule feet to head, and its bar) is inside the
// safe frame; Q the frames with a target where that target is on screen, so a camera glued
// to the hero alone shows in Q.
//
//   camera_frame_bench [--seeds N] [--rooms N] [--ui-scale F] [WxH ...]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/content/ContentError.h"
#include "testbed/camera/CameraFrameProbe.h"

int main(int argc, char** argv) {
    int seeds = 2, rooms = 8;
    float uiScale = 1;
    std::vector<std::pair<int, int>> sizes;
    for (int i = 1; i < argc; ++i) {
        int w = 0, h = 0;
        if (std::strcmp(argv[i], "--seeds") == 0 && i + 1 < argc) {
            seeds = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--ui-scale") == 0 && i + 1 < argc) {
            uiScale = static_cast<float>(std::atof(argv[++i]));
        } else if (std::strcmp(argv[i], "--rooms") == 0 && i + 1 < argc) {
            rooms = std::atoi(argv[++i]);
        } else if (std::sscanf(argv[i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
            sizes.emplace_back(w, h);
        } else {
            std::fprintf(
                stderr,
                "usage: camera_frame_bench [--seeds N] [--rooms N] [--ui-scale F] [WxH ...]\n");
            return 2;
        }
    }
    if (sizes.empty()) sizes = {{720, 1280}, {1280, 720}, {2400, 1080}};
    bool pass = true;
    try {
        for (auto [w, h] : sizes) {
            testbed::CameraFrameResult sum;
            for (int s = 1; s <= seeds; ++s) {
                testbed::CameraFrameOptions o;
                o.width = w;
                o.height = h;
                o.seed = static_cast<uint64_t>(s);
                o.maxRooms = rooms;
                o.uiScale = uiScale;
                const testbed::CameraFrameResult r = testbed::ProbeCameraFrame(o);
                sum.fightFrames += r.fightFrames;
                sum.heroInFrame += r.heroInFrame;
                sum.targetFrames += r.targetFrames;
                sum.targetShown += r.targetShown;
                sum.roomsCleared += r.roomsCleared;
            }
            std::printf(
                "hero in safe frame (%dx%d): %.2f %%   target on screen: %.2f %%   (%ld fight "
                "frames, %d rooms)\n",
                w, h, sum.HeroPercent(), sum.TargetPercent(), sum.fightFrames, sum.roomsCleared);
            std::fflush(stdout);
            pass = pass && sum.HeroPercent() >= 99 && sum.TargetPercent() >= 90;
        }
    } catch (const platform::ContentError& e) {
        std::fprintf(stderr, "camera_frame_bench: bad content: %s\n", e.what());
        return 3;
    }
    return pass ? 0 : 1;
}
