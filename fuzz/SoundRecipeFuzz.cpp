// A sound recipe: read and rendered to samples, as the audio loader does.
#include "DataLoaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::LoadDataFile(data, size, "audio");
}
