/*
 * Registers Text as a component; the class itself lives in its header.
 */
#include "platform/ui/Text.h"

#include "platform/content/ComponentRegistry.h"

namespace platform {

RR_REGISTER_COMPONENT(Text);

}  // namespace platform
