/*
 * Animates the showcase from the game clock: Update recomputes each value from the current time,
 * so no counters are carried between frames. Every target is checked before use, so an absent one
 * is skipped while the others go on moving; only the HP caption depends on another target, the
 * slider. OnGUI separately draws the clock as a label.
 */
#include "testbed/demo/RenderDemoDriver.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/ModelRenderer.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/view/Screen.h"

namespace render {

using namespace platform;

void RenderDemoDriver::Update() {
    const float t = Time::time();
    // Climbs from 0 to 1 over 4 s and then drops back to 0; at t = 5 it is 0.25.
    if (Image* img = cooldown.Get()) img->fillAmount = std::fmod(t, 4.0f) / 4.0f;
    if (Slider* s = slider.Get()) {
        // Swings between 0.05 and 0.95, so the bar is never quite empty or full. The caption reads
        // the value back from the slider: 0.5 shows as 75 / 150.
        s->SetNormalizedValue(0.5f + 0.45f * std::sin(t * 0.8f));
        if (Text* caption = hpCaption.Get()) {
            const long hp = std::lround(s->normalizedValue() * static_cast<float>(hpMax));
            caption->text = "体力 HP " + std::to_string(hp) + " / " + std::to_string(hpMax);
        }
    }
    if (ModelRenderer* r = flashing.Get()) {
        // A hit flash every 1.5 s lasting 0.3 s, as units flash when struck.
        if (std::fmod(t, 1.5f) < 0.3f) {
            r->SetColor("_FlatRimColor", {1.6f, 0.35f, 0.3f, 1});
            r->SetFloat("_FlatRimSize", 1);
        } else {
            r->ResetMaterial();
        }
    }
    if (GameObject* g = grass.Get()) {
        float alpha = 0.625f + 0.375f * std::cos(t * 1.2f);  // 0.25 .. 1
        for (Node* child : g->transform().children())
            if (auto* r = child->gameObject().GetComponent<ModelRenderer>()) {
                // Near full opacity the override is dropped rather than set to almost 1. Otherwise
                // the tint starts from the shared material's colour, so only alpha changes.
                if (alpha >= 0.999f) {
                    r->ResetMaterial();
                } else {
                    ColorRGBA c = r->sharedMaterial.color;
                    c.a = alpha;
                    r->SetColor("_Color", c);
                }
            }
    }
}

void RenderDemoDriver::OnGUI() {
    char buf[64];
    std::snprintf(buf, sizeof buf, "GUI label  t = %.1f s", static_cast<double>(Time::time()));
    GuiStyle style;
    style.fontSize = 18;
    style.textColor = {1, 1, 0.75f, 1};
    Gui::Label(Rect(12, static_cast<float>(Screen::height()) - 34, 320, 30), buf, style);
}

}  // namespace render
