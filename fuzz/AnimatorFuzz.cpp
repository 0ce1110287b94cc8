// An animation file (clips, controllers, override tables), then every animator it makes
// driven for a while.
#include "AnimatorDrive.h"
#include "DataLoaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::LoadDataFile(data, size, "anim", fuzz::DriveAnimators);
}
