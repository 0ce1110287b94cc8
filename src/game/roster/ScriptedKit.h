#pragma once
// What the scripted monsters share: the catalog, one-shot sounds, objects made from
// resources loaded by name, the explosion mage's victim query, the placing of a shot and the
// bullets that are only shown (then back to the pool).
#include <string_view>
#include <vector>

#include "game/frame/GameConf.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {
class AudioClip;
class Collider;
class GameObject;
class Node;
}  // namespace platform

namespace game {

class UnitBace;

namespace ScriptedKit {

/// The catalog, or nullptr before the game manager has loaded it.
const GameConf* Conf();
/// A catalog clip through the one-shot sound player; none: nothing.
void Play(const platform::AudioClip* clip);
/// A clip at a world point at volume; none: nothing.
void PlayAt(const platform::AudioClip* clip, platform::Vec3 position, float volume);
/// An object of the resource loaded by name from the pool, at position and rotation, with
/// the template's scale and body (velocity, constraints, sphere radius); nullptr when the
/// resource is missing. Such resources go back to the pool by their TimedPoolReturn.
platform::GameObject* Make(std::string_view resource, platform::Vec3 position,
                           platform::Quat rotation);
/// An object of the template from the pool; nullptr without a template.
platform::Node* Take(const platform::GameObject* prefab);

/// The units an area of the explosion mage hurts: colliders in the sphere on the layer named
/// "Enemy" (and layer 12), whose object is on "Enemy" and active, carrying a unit with at least
/// 1 HP. Each unit once, in the query's order. out is cleared; scratch keeps its capacity.
void Victims(platform::Vec3 center, float radius, std::vector<platform::Collider*>& scratch,
             std::vector<UnitBace*>& out);

/// The scripted casters' melee hit: the attacker's attack on its target, when the target
/// has at least 1 HP and its capsule lies within the attacker's attackMissDistance.
void StrikeIfInReach(UnitBace& attacker);

/// A bullet of the template from the pool, placed for a shot of `shooter`: at its
/// bulletPosLeft point (its own position without one), turned to its heading, at `scale`;
/// nullptr without a template.
platform::Node* PlaceShot(const UnitBace& shooter, const platform::GameObject* prefab, float scale);

/// A bullet that only shows: it flies straight from where it was placed for `distance` at
/// `speed` and goes back to the pool, hurting nobody (an area bullet with no attack and no
/// end effect). For shots that carry no hit of their own.
void LaunchHarmless(platform::Node* bullet, UnitBace* owner, float speed, float distance);

}  // namespace ScriptedKit
}  // namespace game
