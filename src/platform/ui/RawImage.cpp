/*
 * Registers RawImage as a component; the class itself lives in its header.
 */
#include "platform/ui/RawImage.h"

#include "platform/content/ComponentRegistry.h"

namespace platform {

RR_REGISTER_COMPONENT(RawImage);

}  // namespace platform
