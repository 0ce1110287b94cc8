// A model file, then every part placed in a few poses (the parent chains the file sets up).
#include <vector>

#include "DataLoaderFuzz.h"
#include "platform/content/Assets.h"
#include "platform/gfx/ModelAsset.h"
#include "platform/gfx/ModelPose.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::LoadDataFile(data, size, "models", [](platform::Assets& assets) {
        std::vector<platform::Mat4> placements;
        for (const platform::ModelAsset* m : assets.All<platform::ModelAsset>())
            for (const char* state : {"Idle", "Run", "Attack", "Die"})
                for (float t : {0.0f, 0.37f, 1.0f})
                    platform::ModelPose::PartPlacements(*m, platform::ModelPose::Evaluate(state, t),
                                                        placements);
    });
}
