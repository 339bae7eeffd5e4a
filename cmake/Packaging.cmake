# Installing and packaging: `cmake --install build --prefix P` puts the program in P/bin and its
# data in P/share/wrecklot; `cpack --config build/CPackConfig.cmake` (or `cmake --build build
# --target package`) makes a .deb of the same layout. The program finds its data from its own
# location (AssetFolder), so the prefix can be anything and moved later.
include(GNUInstallDirs)

install(TARGETS wrecklot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wrecklot)

# The way from bin/ to the data, as the program must walk it at run time.
file(RELATIVE_PATH WRECKLOT_DATA_FROM_BIN "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${CMAKE_INSTALL_DATADIR}/wrecklot")
target_compile_definitions(wrecklot PRIVATE WRECKLOT_DATA_FROM_BIN="${WRECKLOT_DATA_FROM_BIN}")
# The window module (src/app/WindowModule.h), in lib/wrecklot beside the program's bin/.
if(TARGET wrecklot_window)
  install(TARGETS wrecklot_window LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/wrecklot)
  file(RELATIVE_PATH WRECKLOT_WINDOW_FROM_BIN "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${CMAKE_INSTALL_LIBDIR}/wrecklot")
  target_compile_definitions(wrecklot PRIVATE WRECKLOT_WINDOW_FROM_BIN="${WRECKLOT_WINDOW_FROM_BIN}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wrecklot)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_CONTACT "Wrecklot developers <wrecklot@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D arcade game: clear the scrap lot, stack the wrecks, crush them for cash")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the program links (SDL2, epoxy, Bullet, Recast, fmt, the C++ runtime) are
# found by dpkg-shlibdeps; what it cannot see is named here: the font the UI is drawn in and a
# Mesa GL driver for the window (software rendering is enough).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri | libgl1-amber-dri, libegl-mesa0")
include(CPack)
