#pragma once
// Writes what GL has drawn into the current framebuffer as a PNG file.
#include <string>
#include <vector>

namespace render {

class Screenshot {
public:
    /// Reads width x height pixels of the current read buffer (call before the swap).
    static void ReadPixels(int width, int height, std::vector<unsigned char>& rgba);
    /// Writes top-to-bottom RGBA rows (as ReadPixels leaves them) to path. False with a
    /// message when the file cannot be written.
    static bool WritePng(const std::string& path, int width, int height,
                         const std::vector<unsigned char>& rgba, std::string& error);
};

}  // namespace render
