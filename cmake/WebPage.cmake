# The browser build's page: build-web/index.html with index.js, index.wasm and index.data (the
# packed level files and the font, at the paths the game reads them from on the desktop).
set(WEB_PAGE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/window/web)
set(WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)  # Fonts::kPath
if(NOT EXISTS ${WEB_FONT})
  message(FATAL_ERROR "${WEB_FONT} is missing: install fonts-dejavu-core (scripts/setup)")
endif()

# The window runner includes the renderer's headers, and with them the GL one (see WebDependencies).
target_link_libraries(wrecklot PRIVATE PkgConfig::EPOXY wrecklot::imgui SDL2::SDL2)
set_target_properties(wrecklot PROPERTIES OUTPUT_NAME index SUFFIX ".html"
    LINK_DEPENDS "${WEB_PAGE_DIR}/shell.html;${WEB_PAGE_DIR}/pre.js")
target_link_options(wrecklot PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sSTACK_SIZE=1MB
    -sENVIRONMENT=web
    -sMINIFY_HTML=0  # the minifier is another npm package; the page is small
    -sEXPORTED_RUNTIME_METHODS=[ccall,ENV,FS]
    -lidbfs.js
    --shell-file ${WEB_PAGE_DIR}/shell.html
    --pre-js ${WEB_PAGE_DIR}/pre.js
    # SHELL: keeps each pair whole (CMake folds repeated options into one).
    "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@${CMAKE_CURRENT_SOURCE_DIR}/assets"
    "SHELL:--preload-file ${WEB_FONT}@${WEB_FONT}")
