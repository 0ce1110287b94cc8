/*
 * Copies the framebuffer into memory and saves it as a PNG through stb_image_write. ReadPixels
 * leaves rows top to bottom with solid alpha, which is the form WritePng passes on unchanged.
 */
#include "render/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstring>

namespace render {

void Screenshot::ReadPixels(int width, int height, std::vector<unsigned char>& rgba) {
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    // Keeps rows exactly width * 4 bytes apart; an alignment of 8 would pad rows of odd width and
    // break the arithmetic below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows start at the bottom; image files start at the top.
    std::vector<unsigned char> tmp(row);
    // Swaps rows from the outside in. With height 5, rows 0 and 4 then 1 and 3 trade places and
    // row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* a = rgba.data() + static_cast<size_t>(y) * row;
        unsigned char* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // The alpha the blending left behind means nothing once on screen.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

bool Screenshot::WritePng(const std::string& path, int width, int height,
                          const std::vector<unsigned char>& rgba, std::string& error) {
    // The sizes are checked as positive before the casts, since a negative int would become a huge
    // size_t.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "no pixels to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace render
