// A sprite file: one sprite or an array of them (an atlas).
#include "DataLoaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::LoadDataFile(data, size, "sprites");
}
