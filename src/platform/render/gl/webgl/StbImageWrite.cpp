// The browser build's copy of stb_image_write (screenshots): on the desktop the code comes from
// Debian's libstb, which is built for the desktop only.
#ifdef __EMSCRIPTEN__
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#endif
