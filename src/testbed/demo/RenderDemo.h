#pragma once
// A demonstration scene made of platform objects only: ground, trees, a grass patch with
// fading blades, unit-like figures showing gaits, a hit flash and a lobby outline, blob
// shadows, particle emitters, a sky, and a screen canvas with a cooldown image (radial
// fill), a slider and Japanese text, plus a GUI-pass label. Needs the default content
// (models and sprites). Used by the window's demo mode, screenshots and tests.
namespace platform {
class World;
}

namespace render {

void BuildRenderDemo(platform::World& world);
/// count figures in rows in front of the camera (a crowd for draw-call figures), each with
/// a shadow and its own gait and material instance. Builds the camera, sky and ground too
/// when the world has no camera yet.
void BuildRenderCrowd(platform::World& world, int count);

}  // namespace render
