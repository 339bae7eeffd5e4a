#pragma once
// Screenshot: saves what the window framebuffer holds as a PNG (call before the buffer swap).

#include <string>

namespace wl {

/// Reads width x height pixels of the bound window framebuffer; false (logged) if the file cannot be written.
bool SaveScreenshot(const std::string& path, int width, int height);

}  // namespace wl
