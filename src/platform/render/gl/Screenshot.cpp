/*
 * Reads the window's pixels back from GL, turns them upright, drops alpha and writes a PNG through
 * stb. A size without pixels or a failed write is logged and returns false. It needs a current GL
 * context and leaves framebuffer 0 bound for reading.
 */
#include "platform/render/gl/Screenshot.h"

#include "platform/core/Log.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <vector>

namespace wl {

bool SaveScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("screenshot: the window has no pixels ({}x{})", width, height);
        return false;
    }
    // Widening before the multiplication keeps the byte count from overflowing int.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows must follow each other without padding, since the loop below steps by width * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom up; PNG rows top down. Alpha is forced opaque: the window has no
    // meaningful alpha and a viewer would show holes.
    std::vector<unsigned char> rows(pixels.size() / 4 * 3);
    for (int y = 0; y < height; ++y) {
        // With height 3, output row 0 reads GL row 2 and output row 2 reads GL row 0.
        const unsigned char* src = &pixels[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4];
        unsigned char* dst = &rows[static_cast<size_t>(y) * static_cast<size_t>(width) * 3];
        for (int x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    if (!stbi_write_png(path.c_str(), width, height, 3, rows.data(), width * 3)) {
        Log::Error("screenshot: cannot write '{}'", path);
        return false;
    }
    Log::Info("screenshot: saved {} ({}x{})", path, width, height);
    return true;
}

}  // namespace wl
