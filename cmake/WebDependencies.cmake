# The browser build's libraries, under WRECKLOT_WEB_PREFIX (scripts/web builds them with
# Emscripten from Debian's source packages). They take the same target names as the desktop's
# (Dependencies.cmake), so the rest of the build reads the same for both.
if(NOT WRECKLOT_WEB_PREFIX OR NOT EXISTS ${WRECKLOT_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "WRECKLOT_WEB_PREFIX does not hold the browser libraries; build with scripts/web.")
endif()
set(WEB_INCLUDE ${WRECKLOT_WEB_PREFIX}/include)
set(WEB_LIB ${WRECKLOT_WEB_PREFIX}/lib)

# Header-only here: fmt compiled into the game, the others as they always are.
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${WEB_INCLUDE})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
foreach(headers nlohmann_json::nlohmann_json glm::glm CLI11::CLI11)
  add_library(${headers} INTERFACE IMPORTED)
  target_include_directories(${headers} SYSTEM INTERFACE ${WEB_INCLUDE})
endforeach()

add_library(wrecklot::bullet INTERFACE IMPORTED)
target_include_directories(wrecklot::bullet SYSTEM INTERFACE ${WEB_INCLUDE}/bullet)
target_link_libraries(wrecklot::bullet INTERFACE ${WEB_LIB}/libBulletDynamics.a ${WEB_LIB}/libBulletCollision.a
                      ${WEB_LIB}/libLinearMath.a)

add_library(wrecklot::recast INTERFACE IMPORTED)
target_include_directories(wrecklot::recast SYSTEM INTERFACE ${WEB_INCLUDE}/recastnavigation)
target_link_libraries(wrecklot::recast INTERFACE ${WEB_LIB}/libDetourCrowd.a ${WEB_LIB}/libDetourTileCache.a
                      ${WEB_LIB}/libDetour.a ${WEB_LIB}/libRecast.a)

if(WRECKLOT_FRONTEND)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_include_directories(SDL2::SDL2 SYSTEM INTERFACE ${WEB_INCLUDE}/SDL2)
  target_link_libraries(SDL2::SDL2 INTERFACE ${WEB_LIB}/libSDL2.a)

  # The browser's GL is WebGL2 through Emscripten's GLES3 headers; a stand-in for epoxy's header
  # lets the renderer's sources include it as they do on the desktop.
  add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
  target_include_directories(PkgConfig::EPOXY INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/render/gl/webgl)
  # stb_image_write's code is compiled into the front end (Debian's libstb is built for the desktop).
  add_library(PkgConfig::STB INTERFACE IMPORTED)
  target_include_directories(PkgConfig::STB SYSTEM INTERFACE ${WEB_INCLUDE})

  set(IMGUI_DIR ${WRECKLOT_WEB_PREFIX}/imgui)
  set(IMGUI_BACKEND_SOURCES ${IMGUI_DIR}/imgui.cpp ${IMGUI_DIR}/imgui_draw.cpp ${IMGUI_DIR}/imgui_tables.cpp
      ${IMGUI_DIR}/imgui_widgets.cpp ${IMGUI_DIR}/imgui_demo.cpp ${IMGUI_DIR}/backends/imgui_impl_sdl.cpp)
  # No OpenGL back end: ImGuiGl (src/platform/render/gl) draws ImGui's lists.
  add_library(wrecklot::imgui INTERFACE IMPORTED)
  target_include_directories(wrecklot::imgui SYSTEM INTERFACE ${IMGUI_DIR} ${IMGUI_DIR}/backends)
endif()
