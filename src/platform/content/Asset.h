#pragma once
// Base of named data assets other than templates (audio clips, sprites, animator
// controllers, animation clips, ...). Assets are read once at start-up, are immutable
// afterwards and live as long as the process; raw const pointers to them are safe.
#include <string>

namespace platform {

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

}  // namespace platform
