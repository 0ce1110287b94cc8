/*
 * Registers the image component; its data and field table live in the header.
 */
#include "platform/ui/Image.h"

#include "platform/content/ComponentRegistry.h"

namespace platform {

RR_REGISTER_COMPONENT(Image);

}  // namespace platform
