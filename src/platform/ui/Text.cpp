#include "platform/ui/Text.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/text/Lang.h"

namespace platform {

RR_REGISTER_COMPONENT(Text);

void Text::SetKey(std::string_view catalogueKey) {
    if (key != catalogueKey) key.assign(catalogueKey);
    text = Lang::Text(key);
}

void Text::Awake() {
    if (!key.empty()) text = Lang::Text(key);
}

}  // namespace platform
