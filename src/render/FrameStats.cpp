/*
 * Keeps one shared record, built on the first call.
 */
#include "render/FrameStats.h"

namespace render {

FrameStats& FrameStats::Last() {
    static FrameStats stats;
    return stats;
}

}  // namespace render
