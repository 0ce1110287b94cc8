/*
 * Groups the catalog's assets by use and ties each content key to a struct member. GameConf embeds
 * one of each record and names it in its own field list, so a key belongs to its group:
 * CoinsPickup in Effects is a template, CoinsPickup in Sounds a clip. Templates are held as Refs,
 * sprites and clips as plain pointers, and no record creates or frees an asset. Readers such as
 * AudioManager reach the catalog through the game manager and use the members directly. A new
 * entry needs a member and a Field line; a member alone is not filled from content.
 */
#pragma once
// The ten sub-records of the catalog (GameConf). Each field names one catalog entry: a
// template object (by object name in content), a sound clip or a sprite. Entries that no
// code reads are still carried so the catalog stays complete. Fields left unset in content
// read as empty; code that needs an entry tests it and skips its work when it is missing.
#include "platform/audio/AudioClip.h"
#include "platform/content/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace game {

/// A template object of the catalog (never active; instantiate or take from the pool).
using TemplateRef = platform::Ref<platform::GameObject>;

struct Bullets {
    TemplateRef DarkFlame, Arrow, Fireball, Bullet_Slash_red;
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        // The quoted text is the key and the member pointer is where the value lands. They are
        // spelled alike, but only the text ties to content: renaming the member alone leaves
        // content valid, while changing the text means changing content too.
        f.Field("DarkFlame", &Bullets::DarkFlame)
            .Field("Arrow", &Bullets::Arrow)
            .Field("Fireball", &Bullets::Fireball)
            .Field("Bullet_Slash_red", &Bullets::Bullet_Slash_red);
    }
};

struct I_Effects {
    // The prefix is part of the key. The red slash is i_Slash_red here, o_Slash_red and
    // h_Slash_red in the next two records and plain Slash_red in Effects, and each of them can be
    // set or left out by itself.
    TemplateRef i_DarkFlame, i_Slash_red;
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("i_DarkFlame", &I_Effects::i_DarkFlame)
            .Field("i_Slash_red", &I_Effects::i_Slash_red);
    }
};

struct O_Effects {
    // o_DarkFlame_small is an entry of its own. When it is unset nothing here falls back to
    // o_DarkFlame; the reader gets an empty Ref.
    TemplateRef o_DarkFlame, o_DarkFlame_small, o_Slash_red;
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("o_DarkFlame", &O_Effects::o_DarkFlame)
            .Field("o_DarkFlame_small", &O_Effects::o_DarkFlame_small)
            .Field("o_Slash_red", &O_Effects::o_Slash_red);
    }
};

struct H_Effects {
    // The families are not complete: h_Hit_blue has no i_ or o_ partner, and Arrow and Fireball in
    // Bullets have no prefixed entry at all. A matching effect therefore can't be assumed from a
    // bullet's name.
    TemplateRef h_Slash_red, h_Hit_blue, h_DarkFlame;
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("h_Slash_red", &H_Effects::h_Slash_red)
            .Field("h_Hit_blue", &H_Effects::h_Hit_blue)
            .Field("h_DarkFlame", &H_Effects::h_DarkFlame);
    }
};

struct Effects {
    TemplateRef HpRestore, MpRestore, DeBUg, CoinsPickup, LvUp, SpawnMagic, Slash_blue, Slash_red,
        DarkAura, DarkMageUltimate, DarkMageUltimateBirth, Explosion, Firebust;
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        // Keys such as DeBUg and Firebust have to appear in content with exactly this spelling,
        // capitals included, to match the text given here.
        f.Field("HpRestore", &Effects::HpRestore)
            .Field("MpRestore", &Effects::MpRestore)
            .Field("DeBUg", &Effects::DeBUg)
            .Field("CoinsPickup", &Effects::CoinsPickup)
            .Field("LvUp", &Effects::LvUp)
            .Field("SpawnMagic", &Effects::SpawnMagic)
            .Field("Slash_blue", &Effects::Slash_blue)
            .Field("Slash_red", &Effects::Slash_red)
            .Field("DarkAura", &Effects::DarkAura)
            .Field("DarkMageUltimate", &Effects::DarkMageUltimate)
            .Field("DarkMageUltimateBirth", &Effects::DarkMageUltimateBirth)
            .Field("Explosion", &Effects::Explosion)
            .Field("Firebust", &Effects::Firebust);
    }
};

/// Two pairs (spawn effect, pick-up point) in the order of ItemType: Hp first, then Mp.
struct EffectsItem {
    // ItemType::Hp (0) goes with HpSpawn and HPoint, ItemType::Mp (1) with MpSpawn and MPoint.
    // These are separate members, not an array, so a further item type needs its own pair and its
    // own choice in the code that reads them.
    TemplateRef HpSpawn, HPoint, MpSpawn, MPoint;
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("HpSpawn", &EffectsItem::HpSpawn)
            .Field("HPoint", &EffectsItem::HPoint)
            .Field("MpSpawn", &EffectsItem::MpSpawn)
            .Field("MPoint", &EffectsItem::MPoint);
    }
};

struct EffectsKeep {
    // Kept apart from DarkMageUltimate and DarkMageUltimateBirth, which sit in Effects. Moving an
    // entry between records changes the group its key belongs to, so content has to move with it.
    TemplateRef DarkMageUltimateKeep;
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("DarkMageUltimateKeep", &EffectsKeep::DarkMageUltimateKeep);
    }
};

struct Buff {
    // Slow and DarkAuraSlow are independent entries, as are the three RookieNight ones; setting
    // one leaves the others as they were.
    TemplateRef Slow, AttackUp, RookieNightSkill, RookieNightPassive, RookieNightUltimate,
        DarkMagePassive, DarkAuraSlow, PoisonGreen, FirebustSparkles;
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("Slow", &Buff::Slow)
            .Field("AttackUp", &Buff::AttackUp)
            .Field("RookieNightSkill", &Buff::RookieNightSkill)
            .Field("RookieNightPassive", &Buff::RookieNightPassive)
            .Field("RookieNightUltimate", &Buff::RookieNightUltimate)
            .Field("DarkMagePassive", &Buff::DarkMagePassive)
            .Field("DarkAuraSlow", &Buff::DarkAuraSlow)
            .Field("PoisonGreen", &Buff::PoisonGreen)
            .Field("FirebustSparkles", &Buff::FirebustSparkles);
    }
};

/// Rune icons (sprites).
struct ImageRunes {
    // The nullptr defaults matter: a plain pointer without one could hold garbage when content
    // omits the key, and a test for a missing icon would then pass. The record doesn't own the
    // sprites, so they must outlive its readers.
    const platform::Sprite* attack = nullptr;
    const platform::Sprite* attackPower = nullptr;
    const platform::Sprite* hp = nullptr;
    const platform::Sprite* mp = nullptr;
    const platform::Sprite* attackSpeed = nullptr;
    const platform::Sprite* armor = nullptr;
    const platform::Sprite* restore = nullptr;
    const platform::Sprite* critAttack = nullptr;
    const platform::Sprite* critDamage = nullptr;
    const platform::Sprite* dodge = nullptr;
    const platform::Sprite* moveSpeed = nullptr;
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("attack", &ImageRunes::attack)
            .Field("attackPower", &ImageRunes::attackPower)
            .Field("hp", &ImageRunes::hp)
            .Field("mp", &ImageRunes::mp)
            .Field("attackSpeed", &ImageRunes::attackSpeed)
            .Field("armor", &ImageRunes::armor)
            .Field("restore", &ImageRunes::restore)
            .Field("critAttack", &ImageRunes::critAttack)
            .Field("critDamage", &ImageRunes::critDamage)
            .Field("dodge", &ImageRunes::dodge)
            .Field("moveSpeed", &ImageRunes::moveSpeed);
    }
};

/// The one-shot sound player template and the sound clips.
struct Sounds {
    // PlayEFAudio takes a player of this template from the pool for each sound. The template needs
    // both an EFAudio component and an audio source: lacking either, the node returns to the pool
    // at once and nothing is heard.
    TemplateRef EFAudio;
    // An unset clip can be handed to PlayEFAudio as it is, since nullptr makes it return before it
    // touches the pool.
    const platform::AudioClip* ButtonClick = nullptr;
    const platform::AudioClip* CoinsPickup = nullptr;
    const platform::AudioClip* DamageHit = nullptr;
    const platform::AudioClip* SwordSound = nullptr;
    const platform::AudioClip* MagicStay = nullptr;
    const platform::AudioClip* MagicBulltsMany = nullptr;
    const platform::AudioClip* MagicBurst = nullptr;
    const platform::AudioClip* WaterSpawn = nullptr;
    const platform::AudioClip* WaterHeal = nullptr;
    const platform::AudioClip* WaterDown = nullptr;
    const platform::AudioClip* DoorOC = nullptr;
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("EFAudio", &Sounds::EFAudio)
            .Field("ButtonClick", &Sounds::ButtonClick)
            .Field("CoinsPickup", &Sounds::CoinsPickup)
            .Field("DamageHit", &Sounds::DamageHit)
            .Field("SwordSound", &Sounds::SwordSound)
            .Field("MagicStay", &Sounds::MagicStay)
            .Field("MagicBulltsMany", &Sounds::MagicBulltsMany)
            .Field("MagicBurst", &Sounds::MagicBurst)
            .Field("WaterSpawn", &Sounds::WaterSpawn)
            .Field("WaterHeal", &Sounds::WaterHeal)
            .Field("WaterDown", &Sounds::WaterDown)
            .Field("DoorOC", &Sounds::DoorOC);
    }
};

}  // namespace game
