#include "game/lobby/SeedKey.h"

#include "game/lobby/SeedKeypad.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/UiActions.h"

namespace game {

RR_REGISTER_COMPONENT(SeedKey);

namespace {
const bool kActions[] = {
    platform::UiActions::Register<SeedKey>("OnSeedKey", &SeedKey::OnSeedKey),
};
}  // namespace

void SeedKey::Awake() { (void)kActions; }

void SeedKey::OnSeedKey() {
    if (SeedKeypad* k = SeedKeypad::Showing(); k && symbol.size() == 1) k->Type(symbol[0]);
}

}  // namespace game
