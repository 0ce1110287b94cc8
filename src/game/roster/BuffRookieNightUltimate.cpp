/*
 * Collects charge from hits and displays it, with the holder's nowChargePara as the only link
 * between the two halves. Hit events reach BuffRun, which calls ReSet, and BuffRset adds the
 * point; separately, a repeating call reads the charge, turns it into a level and restarts the
 * particles when that level changes.
 */
#include "game/roster/BuffRookieNightUltimate.h"

#include "game/frame/GameManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/ParticleEmitter.h"

namespace game {

RR_REGISTER_COMPONENT(BuffRookieNightUltimate);

namespace {
constexpr const char* kShow = "GetCharParaToSetLv";
}

void BuffRookieNightUltimate::SetMaxParticles(int max) {
    if (platform::ParticleEmitter* p = particle.Get()) p->maxParticles = max < 0 ? 0 : max;
    gameObject().SetActive(false);
    gameObject().SetActive(true);
}

void BuffRookieNightUltimate::BuffAdd() {
    Subscribe(&UnitBace::attackEffects, attackId_, &BuffRookieNightUltimate::BuffRun);
    Subscribe(&UnitBace::skillEffects, skillId_, &BuffRookieNightUltimate::BuffRun);
    if (!particle) particle = GetComponent<platform::ParticleEmitter>();
    SetMaxParticles(0);
    chaParaLog = 0;
    // Cancelling first keeps a repeated add from leaving two repeating calls running.
    CancelInvoke(kShow);
    InvokeRepeating(kShow, 0, GameManager::invokeLoopTime,
                    &BuffRookieNightUltimate::GetCharParaToSetLv);
}

void BuffRookieNightUltimate::BuffRun(UnitBace*, UnitBace*) { ReSet(-1); }

void BuffRookieNightUltimate::BuffRset() {
    UnitBace* holder = my.Get();
    if (!holder) return;
    Skill& u = holder->skills.ultimate;
    if (u.nowChargePara < u.chargePara) {
        u.nowChargePara += skillCharge;
        // The last point may overshoot, so it is cut to the maximum: 9.5 of 10 becomes 10, not
        // 10.5.
        if (u.nowChargePara > u.chargePara) u.nowChargePara = u.chargePara;
    }
}

int BuffRookieNightUltimate::ChargeLevel(float nowChargePara, float chargePara) {
    // An empty charge is answered before the division, so a maximum of 0 does not lead to 0 / 0.
    if (nowChargePara == 0) return 0;
    const float r = nowChargePara / chargePara;
    if (r == 0) return 0;
    // Each boundary belongs to the level above it: with a maximum of 9, a charge of 2 gives level
    // 1, 3 gives 2 and 6 gives 3.
    if (r < 0.33333334f) return 1;
    if (r < 0.6666667f) return 2;
    return 3;
}

void BuffRookieNightUltimate::GetCharParaToSetLv() {
    UnitBace* holder = my.Get();
    if (!holder) return;
    const Skill& u = holder->skills.ultimate;
    const int level = ChargeLevel(u.nowChargePara, u.chargePara);
    // SetMaxParticles restarts the whole object, so it runs only on a change of level; otherwise
    // the emitter would restart on every repeat.
    if (level != chaParaLog) {
        SetMaxParticles(level * level * level + level);
        chaParaLog = level;
    }
}

void BuffRookieNightUltimate::BuffRemove() {
    Unsubscribe(&UnitBace::attackEffects, attackId_);
    Unsubscribe(&UnitBace::skillEffects, skillId_);
    CancelInvoke(kShow);
    if (UnitBace* holder = my.Get()) holder->skills.ultimate.nowChargePara = 0;
    chaParaLog = 0;
    SetMaxParticles(0);
}

}  // namespace game
