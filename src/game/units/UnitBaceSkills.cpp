// Skills of a unit: starting and ending casts, the timed Spell and Touch events, the skill
// timer, usability, PlayAnime with its interrupt rule, turning and installing skills.
#include <algorithm>
#include <cmath>

#include "game/frame/PoolManager.h"
#include "game/units/SkillEventArgs.h"
#include "game/units/UnitAnimNames.h"
#include "game/units/UnitBace.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"

namespace game {

using namespace anim_names;

void UnitBace::InitSkill(SkillUnit& /*skills*/) {
    anim = GetComponent<platform::Animator>();
    aniOverr = anim ? anim->overrides() : nullptr;
}

// Any name other than "left" or "right", the empty one included, falls back to the middle. The
// result is null when that anchor is not set.
platform::Node* UnitBace::Anchor(std::string_view name) const {
    if (name == "left") return bulletPosLeft.Get();
    if (name == "right") return bulletPosRight.Get();
    return bulletPosMiddle.Get();
}

Skill* UnitBace::StringToSkill(std::string_view name) {
    if (name == "passive") return &skills.passive;
    if (name == "attack") return &skills.attack;
    if (name == "skill") return &skills.skill;
    if (name == "ultimate") return &skills.ultimate;
    if (name == "item") return &skills.item;
    return nullptr;
}

void UnitBace::Spelld(Skill& skill) {
    // Index 0 plays the slot's own state, 1 and 2 play "attack1" and "attack2". Only attack casts
    // advance the index, 0, 1, 2 and back to 0, and each restarts the nextTime window in which the
    // chain can continue.
    const std::string& name =
        skill.nowNextIndex != 0 ? Combo(skill.nowNextIndex) : Slot(skill.skillAni);
    // Must come before runningSkill is set: PlayAnime ends the running skill and would clear the
    // new one as well.
    PlayAnime(name, false, false);
    runningSkill = &skill;
    isSkilling = true;
    if (skill.skillAni == SkillAni::attack) {
        skill.nowNextTime = skill.nextTime;
        skill.nowNextIndex = (skill.nowNextIndex + 1) % 3;
    }
    if (anim) {
        if (skill.spell == SpellType::loop) anim->SetBool(Loop(skill.skillAni), true);
        // isKeeping has to be set before Spelld is called for the Keep bool to be switched on.
        if (skill.isKeeping && skill.spell == SpellType::keep)
            anim->SetBool(Keep(skill.skillAni), true);
    }
    if (UnitBace* t = target.Get()) LookAtPos(t->transform().position());
    CheckSkillUseble(skill);
}

// The hold flags are cleared first and CheckSkillUseble runs last, so the final check sees no hold
// and the new cooldown.
void UnitBace::Cold(Skill& skill, float coolTimePlus) {
    skill.isKeeping = false;
    skill.nowCoolTime = skill.coolTime + coolTimePlus;
    isKeepingSkill = false;
    // Switching a bool off returns from PlayAnime before its interrupt step, so runningSkill is
    // kept and the fresh cooldown is not cut.
    PlayAnime(kRun, true, false);
    // skill.keepEffect is the template; the member keepEffect is the object taken from the pool,
    // which goes back there.
    if (skill.keepEffect && keepEffect) {
        PoolManager::Instance().PushObj(keepEffect.Get());
        keepPos.Reset();
        keepEffect.Reset();
    }
    if (skill.spell == SpellType::loop) {
        if (anim) anim->SetBool(Loop(skill.skillAni), false);
        // SkillTouch leaves isSkilling set while the Loop bool is on, so a looping cast has to
        // clear it here.
        isSkilling = false;
    }
    if (skill.spell == SpellType::keep && anim) anim->SetBool(Keep(skill.skillAni), false);
    // SkillSpell may have set the speed to 0 for a hold; without this the slot's next clip would
    // stay frozen.
    if (anim) {
        if (skill.skillAni == SkillAni::attack)
            anim->SetFloat(kAttackSpeed, AttackSpeed());
        else if (skill.skillAni != SkillAni::passive)
            anim->SetFloat(Speed(skill.skillAni), 1);
    }
    CheckSkillUseble(skill);
}

void UnitBace::Spell(const std::string& args) { SkillSpell(runningSkill, args); }

void UnitBace::Touch(const std::string& args) { SkillTouch(runningSkill, args); }

void UnitBace::SkillSpell(Skill* skill, std::string_view args) {
    if (!skill) return;
    SpellEventArgs parsed;
    ParseSpellArgs(args, parsed);
    platform::Node* anchor = Anchor(parsed.anchor);
    keepPos = anchor;
    if (skill->isKeeping) {
        // Speed 0 freezes the clip at this event for as long as the skill is held; Cold sets it
        // running again.
        if (skill->spell == SpellType::keep && skill->skillAni != SkillAni::passive && anim)
            anim->SetFloat(Speed(skill->skillAni), 0);
        if (platform::GameObject* prefab = skill->keepEffect.Get()) {
            // A second Spell event of the same hold replaces the held effect instead of
            // leaving the first one stuck on the anchor.
            if (platform::Node* old = keepEffect.Get()) PoolManager::Instance().PushObj(old);
            platform::Node* e = PoolManager::Instance().GetObj(*prefab);
            keepEffect = e;
            if (anchor) {
                // A pooled effect can carry the transform of its last use, so position, rotation
                // and scale are all rewritten after parenting.
                e->SetParent(anchor, true);
                e->SetPosition(anchor->position());
                e->SetRotation(anchor->rotation());
            }
            e->SetLocalScale({1, 1, 1});
        }
    }
    CheckSkillUseble(*skill);
}

void UnitBace::SkillTouch(Skill* skill, std::string_view args) {
    if (!skill) return;
    SkillPara para;
    para.power = 1;
    para.angle = 0;
    para.bulletPos = bulletPosMiddle.Get();
    // Hold time and charge are taken from the running skill before a slot name can redirect the
    // event, so the redirected skill fires with these values.
    para.keepTime = skill->nowKeepTime;
    para.chargePara = skill->nowChargePara;
    if (!args.empty()) {
        TouchEventArgs parsed;
        // Malformed texts are reported when the game manager checks the clips at start;
        // whatever could not be read keeps its default here.
        ParseTouchArgs(args, parsed);
        para.bulletPos = Anchor(parsed.anchor);
        if (parsed.hasAngle) para.angle = parsed.angle;
        if (parsed.hasPower) para.power = parsed.power;
        // Unless the event says the cast continues or the Loop bool is on, the cast counts as
        // finished here, and a later animation no longer cuts its cooldown.
        if (!parsed.continues && !(anim && anim->GetBool(Loop(skill->skillAni))))
            isSkilling = false;
        if (!parsed.slot.empty()) {
            // From here on uses, mana and the callable belong to the named slot, not to the
            // running skill.
            skill = StringToSkill(parsed.slot);
            if (!skill) return;
        }
    }
    if (skill != &skills.passive) lastSkillTimer = 3;
    if (skill->useTimes != 0 && skill->nowUseTimes > 0) --skill->nowUseTimes;
    // The cost scales with the event's power and is truncated: cost 15 at power 0.5 takes 7. Mana
    // and uses are charged before the callable runs, so it already sees the reduced values.
    mp -= static_cast<int>(para.power * skill->cost);
    if (skill->skill) skill->skill(this, target.Get(), *skill, para);
    CheckSkillUseble(*skill);
}

// Three callers depend on this: Spelld to end the previous cast, Cold to stop the run gait, and
// ToDeath to start the death clip.
void UnitBace::PlayAnime(std::string_view animName, bool isBool, bool On) {
    if (animName == kDie && On) {
        DeathAnimeSet();
        if (anim) anim->Play(kDeath);
    }
    if (animName == kRun || animName == kWalk || animName == kDash) {
        SetMoveSpeedBool(On);
    } else if (anim) {
        if (isBool) anim->SetBool(animName, On);
        // Switching a bool on leaves the transition to the controller; "die" is excluded because
        // its state was already started above.
        if (!(isBool && On) && animName != kDie) {
            if (anim->IsInState(animName))
                anim->SetTrigger(animName);
            else
                anim->Play(animName);
        }
    }
    if (isBool && !On) return;
    // A held skill that allows movement survives gait changes. Otherwise the skill ends, and one
    // with 10 s of cooldown left while isSkilling is set drops to 1 s.
    if (runningSkill && runningSkill->isKeeping && runningSkill->canMove) return;
    // A new animation ends the running skill and cuts what is left of its cooldown.
    if (isSkilling && runningSkill) runningSkill->nowCoolTime *= 0.1f;
    runningSkill = nullptr;
    isSkilling = false;
}

void UnitBace::SkillTimer() {
    for (Skill* s : {&skills.attack, &skills.skill, &skills.ultimate, &skills.item})
        SkillTimerRun(*s);
    for (auto* list :
         {&skills.attackList, &skills.skillList, &skills.ultimateList, &skills.itemList})
        for (size_t i = 0; i < list->size(); ++i) SkillTimerRun((*list)[i]);
    if (lastSkillTimer > 0) lastSkillTimer -= 0.1f;
}

// A record named SkillName::no is an empty slot and is left untouched, its disAble flag included.
void UnitBace::SkillTimerRun(Skill& skill) {
    const float t = GameManager::invokeLoopTime;
    if (skill.skillName == SkillName::no) return;
    if (skill.nowCoolTime > 0) {
        skill.nowCoolTime -= t;
        if (skill.nowCoolTime < 0) skill.nowCoolTime = 0;
    }
    if (skill.nowNextTime > 0) {
        skill.nowNextTime -= t;
        if (skill.nowNextTime < 0) skill.nowNextTime = 0;
        // When the window runs out the combo starts over, so the next attack plays the slot's own
        // state again.
        if (skill.nowNextTime == 0 && skill.nowNextIndex != 0) skill.nowNextIndex = 0;
    }
    // Charge fades only out of fight, at 0.5 per second: a charge of 1 is gone after about 2 s.
    if (skill.nowChargePara > 0 && fightTimer == 0) {
        skill.nowChargePara -= t * 0.5f;
        if (skill.nowChargePara < 0) skill.nowChargePara = 0;
    }
    if (skill.keepTime > 0 && anim) {
        const int layer = anim->GetLayerIndex(kRunLayer);
        if (skill.isKeeping) {
            // Hold time stops at keepTime, so holding longer adds nothing. The weight tests around
            // it write the layer only when it has to switch between 0 and 1.
            skill.nowKeepTime = std::min(skill.nowKeepTime + t, skill.keepTime);
            if (skill.canMove && layer >= 0 && anim->GetLayerWeight(layer) == 0)
                anim->SetLayerWeight(layer, 1);
        } else if (skill.canMove && layer >= 0 && anim->GetLayerWeight(layer) == 1) {
            anim->SetLayerWeight(layer, 0);
        }
    } else if (skill.keepTime > 0 && skill.isKeeping) {
        // Without an animator the hold time still has to advance, since SkillTouch passes it on to
        // the skill.
        skill.nowKeepTime = std::min(skill.nowKeepTime + t, skill.keepTime);
    }
    CheckSkillUseble(skill);
}

void UnitBace::CheckSkillUseble(Skill& skill) {
    // A cost, useTimes or coolTime of 0 means that limit does not apply.
    const bool affordable = (skill.cost == 0 || mp >= skill.cost) &&
                            (skill.useTimes == 0 || skill.nowUseTimes >= 1) &&
                            (skill.coolTime == 0 || skill.nowCoolTime <= 0);
    const bool running = runningSkill == &skill && isSkilling;
    // A skill that is running, held and still affordable keeps its present value: the first branch
    // requires it not to be running, the second exempts isKeeping. Any other skill is disabled
    // while isKeepingSkill is set.
    if (skill.disAble) {
        if (!running && affordable && !isKeepingSkill) skill.disAble = false;
    } else if ((running && !skill.isKeeping) || !affordable ||
               (!skill.isKeeping && isKeepingSkill)) {
        skill.disAble = true;
    }
}

void UnitBace::LookAtPos(platform::Vec3 tarPos) {
    isRotate = false;
    // A turn still in progress is stopped first, otherwise two repeating calls would both rotate
    // the unit.
    CancelInvoke("LookAtRotate");
    const platform::Vec3 pos = transform().position();
    if (tarPos == pos) return;
    const platform::Vec3 fwd = transform().forward();
    const platform::Vec3 to = tarPos - pos;
    // Angle has no sign, so the side comes from the y of the cross product: 90 degrees with a
    // negative y becomes -90, and the steps go the negative way.
    rotateY = platform::Vec3::Angle(fwd, to);
    rotateDir = platform::Vec3::Cross(fwd, to).y < 0 ? -1.0f : 1.0f;
    rotateY = rotateDir * rotateY;
    rotateYCount = 0;
    if (rotateY < -3 || rotateY > 3) {
        isRotate = true;
        // rotateSpeed is a delay factor, so a larger value makes the unit turn more slowly.
        InvokeRepeating("LookAtRotate", 0.0f, rotateSpeed * 0.01f, &UnitBace::LookAtRotate);
    }
}

void UnitBace::LookAtRotate() {
    transform().Rotate({0, rotateDir * 5, 0}, platform::Space::Self);
    rotateYCount += rotateDir * 5;
    const float done = std::fabs(rotateYCount);
    const float aim = std::fabs(rotateY);
    // The window is 6 degrees wide and a step is 5, so a step lands inside it: for 47 degrees the
    // turn stops at 45, after nine steps. The 180 limit is a backstop.
    if ((done > aim - 3 && done < aim + 3) || done > 180) {
        isRotate = false;
        CancelInvoke("LookAtRotate");
    }
}

void UnitBace::ChangSkill(Skill& newSkillData, SkillAni oldSkillAni, bool isAdd) {
    Skill* record;
    if (isAdd) {
        auto& list = skills.List(oldSkillAni);
        list.emplace_back();
        record = &list.back();
        SetSkillPara(newSkillData, *record);
    } else {
        record = &skills.Slot(oldSkillAni);
        // Has to run before the copy, which overwrites both the old desIt and the data it works
        // on.
        if (record->desIt) record->desIt(this, *record);
        SetSkillPara(newSkillData, *record);
    }
    // Set after SetSkillPara, which copies the source's skillAni and could leave the record naming
    // a different slot.
    record->skillAni = oldSkillAni;
    if (newSkillData.inIt) newSkillData.inIt(this, newSkillData);

    if (canChangeAnim && newSkillData.overrClip && anim) {
        const std::string& slot = Slot(oldSkillAni);
        const platform::AnimationClip* current = aniOverr ? aniOverr->Get(slot) : nullptr;
        if (newSkillData.overrClip != current) {
            // Created once per unit and reused, so later replacements for other slots add to the
            // same controller.
            if (!aniOverrBeforeChang) {
                // Layered on what the animator plays now, so earlier replacements stay.
                aniOverrBeforeChang = platform::AnimatorOverrideController::CreateOn(*anim);
                anim->SetOverrides(aniOverrBeforeChang);
            }
            aniOverrBeforeChang->Set(slot, newSkillData.overrClip);
        }
    }
}

Skill& UnitBace::SetSkillPara(const Skill& skillNew, Skill& skill) {
    // Copying a record onto itself would also clear its effList, so this case goes straight to the
    // counters.
    if (&skillNew == &skill) {
        // Same record: only the counters are reset.
    } else {
        skill.skillName = skillNew.skillName;
        skill.spell = skillNew.spell;
        skill.skillAni = skillNew.skillAni;
        skill.skillType = skillNew.skillType;
        skill.overrClip = skillNew.overrClip;
        skill.canMove = skillNew.canMove;
        skill.aiType = skillNew.aiType;
        skill.spellDistance = skillNew.spellDistance;
        skill.max = skillNew.max;
        skill.lv = skillNew.lv;
        skill.cost = skillNew.cost;
        skill.coolTime = skillNew.coolTime;
        skill.keepTime = skillNew.keepTime;
        skill.chargePara = skillNew.chargePara;
        skill.nextTime = skillNew.nextTime;
        skill.useTimes = skillNew.useTimes;
        skill.keepEffect = skillNew.keepEffect;
        skill.skill = skillNew.skill;
        skill.inIt = skillNew.inIt;
        skill.desIt = skillNew.desIt;
        // The copy never shares the source's effect list.
        skill.effList.clear();
    }
    skill.isKeeping = false;
    skill.nowNextIndex = 0;
    skill.nowCoolTime = 0;
    skill.nowNextTime = 0;
    skill.nowKeepTime = 0;
    skill.nowChargePara = 0;
    // Read from the record after the copy, so it starts with the new skill's full number of uses.
    // disAble is not reset here; the next CheckSkillUseble brings it up to date.
    skill.nowUseTimes = skill.useTimes;
    return skill;
}

}  // namespace game
