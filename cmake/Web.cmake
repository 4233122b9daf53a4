# The browser build (emscripten): the libraries come from the prefix that tools/web/deps.sh builds from Debian's
# source packages (ORBALUNE_WEB_DEPS), and the header-only ones from Debian's -dev packages linked into it. Each is
# made an imported target of the name the desktop build's find_package and pkg-config give it, so the layers'
# CMake files link the same names on both targets.
set(ORBALUNE_WEB_DEPS "${PROJECT_BINARY_DIR}/deps/prefix" CACHE PATH "Prefix of the browser build's libraries")
if(NOT EXISTS "${ORBALUNE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "no browser libraries in ${ORBALUNE_WEB_DEPS}: run tools/web/deps.sh ${PROJECT_BINARY_DIR}")
endif()
set(web_include "${ORBALUNE_WEB_DEPS}/include")
set(web_lib "${ORBALUNE_WEB_DEPS}/lib")

# name, include folders, libraries (by path: emcc would turn -lSDL2 into a port it downloads)
function(orbalune_web_library name includes libraries)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                           INTERFACE_LINK_LIBRARIES "${libraries}")
endfunction()

orbalune_web_library(fmt::fmt "${web_include}" "")
set_property(TARGET fmt::fmt PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
orbalune_web_library(glm::glm "${web_include}" "")
orbalune_web_library(nlohmann_json::nlohmann_json "${web_include}" "")
orbalune_web_library(CLI11::CLI11 "${web_include}" "")
orbalune_web_library(Freetype::Freetype "${web_include}/freetype2" "${web_lib}/libfreetype.a")
orbalune_web_library(PkgConfig::ORBALUNE_IMAGE "${web_include}"
                     "${web_lib}/libjpeg.a;${web_lib}/libpng16.a;${web_lib}/libz.a")
orbalune_web_library(PkgConfig::ORBALUNE_SDL "${web_include}/SDL2"
                     "${web_lib}/libSDL2_mixer.a;${web_lib}/libSDL2.a")
set(BULLET_INCLUDE_DIRS "${web_include}/bullet")
set(BULLET_LIBRARIES
    "${web_lib}/libBulletDynamics.a;${web_lib}/libBulletCollision.a;${web_lib}/libLinearMath.a")

# Single-threaded (no -pthread: the page serves from any static host), C++ exceptions on, WebGL 2 only.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ of this emscripten has coroutines only as <experimental/coroutine>, which clang calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Optimised for size: a smaller download, and clang 14's coroutine splitting crashes at -O2 and above on this
# target (in routines as plain as a wait, a call and another wait).
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG" CACHE STRING "" FORCE)
add_link_options($<$<CONFIG:Release>:-Os>)
# emcc's JavaScript optimiser finds its parser (acorn) in Debian's Node module folder only when told: every link
# is run with it, so a plain "cmake --build build-web" works from any shell.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
