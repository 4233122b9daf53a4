# The browser build's folder, site/: the game (orbalune.js, .wasm, and .data with its assets), its page, the web app
# manifest with icons painted by the game's own code, and the service worker that keeps it for offline play. Any
# static host serves it as it is (no special headers: the game runs on one thread).
set(site ${PROJECT_BINARY_DIR}/site)
set(web_assets ${PROJECT_BINARY_DIR}/web-assets)
set(page_sources ${PROJECT_SOURCE_DIR}/app/web)
set_target_properties(orbalune PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX .js)

# The assets as the game reads them, with the font cut down to the characters of the game's texts.
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/uikit/*.cpp
     ${PROJECT_SOURCE_DIR}/app/*.cpp)
add_custom_command(
  OUTPUT ${web_assets}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_assets}/assets
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${web_assets}/assets
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/web/subset-font.py ${PROJECT_SOURCE_DIR}
          ${web_assets}/assets/fonts/text.ttf
  COMMAND ${CMAKE_COMMAND} -E touch ${web_assets}/stamp
  DEPENDS ${asset_files} ${text_sources} ${PROJECT_SOURCE_DIR}/tools/web/subset-font.py
  COMMENT "Staging the browser build's assets")
add_custom_target(orbalune_web_assets DEPENDS ${web_assets}/stamp)

# The icons, painted by the icon tool built for Node.js.
add_executable(orbalune-web-icon ${PROJECT_SOURCE_DIR}/tools/icon/main.cpp)
target_link_libraries(orbalune-web-icon PRIVATE game_content CLI11::CLI11)
target_link_options(orbalune-web-icon PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
set(icons ${site}/icons/192x192/apps/orbalune.png ${site}/icons/512x512/apps/orbalune.png)
add_custom_command(OUTPUT ${icons}
                   # (Node 20 would fetch the .wasm as a URL and fail: it reads it as a file without its fetch)
                   COMMAND node --no-experimental-fetch $<TARGET_FILE:orbalune-web-icon> --out ${site}/icons --name orbalune --sizes 192 512
                   DEPENDS orbalune-web-icon COMMENT "Painting the page's icons")
add_custom_target(orbalune_web_icons DEPENDS ${icons})

add_dependencies(orbalune orbalune_web_assets orbalune_web_icons)
target_link_options(orbalune PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS,ccall
  # SDL2 built outside emscripten's own port needs two helpers of the runtime (named in a file: their names begin
  # with a dollar sign, which the build tool would read as its own)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page_sources}/runtime-functions.json"
  "SHELL:--preload-file ${web_assets}/assets@/assets"
  "SHELL:--pre-js ${page_sources}/pre.js" "SHELL:--post-js ${page_sources}/post.js")
set_property(TARGET orbalune APPEND PROPERTY LINK_DEPENDS ${web_assets}/stamp ${page_sources}/pre.js
                                                         ${page_sources}/post.js)
add_custom_command(TARGET orbalune POST_BUILD
                   COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/web/site.py ${site} ${page_sources}
                           ${PROJECT_VERSION}
                   COMMENT "Writing the page, its manifest and its service worker")
