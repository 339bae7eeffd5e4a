# Finds every library the project builds on. scripts/setup installs them.
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)

# Bullet: its CMake config has broken relative paths; pkg-config is reliable (single precision).
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_library(wrecklot::bullet INTERFACE IMPORTED)
target_link_libraries(wrecklot::bullet INTERFACE PkgConfig::BULLET)

# Recast/Detour ship neither pkg-config nor CMake files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(wrecklot::recast INTERFACE IMPORTED)
target_include_directories(wrecklot::recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(wrecklot::recast INTERFACE ${DetourCrowd_LIBRARY} ${DetourTileCache_LIBRARY} ${Detour_LIBRARY} ${Recast_LIBRARY})

if(WRECKLOT_FRONTEND)
  find_package(SDL2 REQUIRED)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  set(IMGUI_BACKEND_DIR /usr/share/doc/libimgui-dev/examples/backends)
  if(NOT EXISTS ${IMGUI_BACKEND_DIR}/imgui_impl_sdl.cpp OR NOT EXISTS ${IMGUI_BACKEND_DIR}/imgui_impl_opengl3.cpp)
    message(FATAL_ERROR "Dear ImGui backend sources are missing from ${IMGUI_BACKEND_DIR}. "
                        "Reinstall libimgui-dev (scripts/setup) on an image that keeps /usr/share/doc.")
  endif()
  set(IMGUI_BACKEND_SOURCES ${IMGUI_BACKEND_DIR}/imgui_impl_sdl.cpp ${IMGUI_BACKEND_DIR}/imgui_impl_opengl3.cpp)
  # One GL loader: the backend goes through epoxy like the rest of the renderer.
  set_source_files_properties(${IMGUI_BACKEND_DIR}/imgui_impl_opengl3.cpp PROPERTIES
      COMPILE_DEFINITIONS IMGUI_IMPL_OPENGL_LOADER_CUSTOM COMPILE_FLAGS "-include epoxy/gl.h")
  add_library(wrecklot::imgui INTERFACE IMPORTED)
  target_include_directories(wrecklot::imgui SYSTEM INTERFACE /usr/include/imgui /usr/include/imgui/backends)
  target_link_libraries(wrecklot::imgui INTERFACE PkgConfig::IMGUI)
endif()

if(WRECKLOT_TESTS)
  find_package(GTest REQUIRED)
endif()
if(WRECKLOT_BENCH)
  find_package(benchmark REQUIRED)
endif()
