// A GLB file: read as the window reads a model, then every clip sampled at a few times.
#include <cstdint>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/gfx/GltfModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto model = platform::GltfModel::FromGlb(data, size, "fuzz.glb");
        std::vector<platform::Mat4> pose, scratch;
        for (int clip = -1; clip < static_cast<int>(model->clips.size()); ++clip)
            for (float t : {0.0f, 0.37f, 1.0f}) model->Sample(clip, t, pose, scratch);
    } catch (const platform::ContentError&) {
        // bad input named as bad content: the expected outcome
    }
    return 0;
}
