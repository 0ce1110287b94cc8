/*
 * Keeps cameras without duplicates and in order through removals, since Camera::main() takes the
 * first match it finds.
 */
#include "platform/view/CameraRegistry.h"

#include <algorithm>

namespace platform {

void CameraRegistry::Add(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void CameraRegistry::Remove(Camera* c) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
}

}  // namespace platform
