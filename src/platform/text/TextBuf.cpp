#include "platform/text/TextBuf.h"

#include <cstring>

namespace platform {

void TextBuf::append(std::string_view s) {
    size_t n = s.size();
    if (n > kCapacity - size_) {
        n = kCapacity - size_;
        // Never half a character: back up to the start of the one that does not fit.
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    }
    if (n) std::memcpy(data_ + size_, s.data(), n);
    size_ += n;
}

}  // namespace platform
