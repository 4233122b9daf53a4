# Shared compile settings for every target of the project.
add_library(orbalune_options INTERFACE)
target_compile_options(orbalune_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion -Wformat=2
  -Wimplicit-fallthrough)
if(ORBALUNE_WERROR)
  target_compile_options(orbalune_options INTERFACE -Werror)
endif()
if(ORBALUNE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ORBALUNE_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage for the fuzzer in every library, AddressSanitizer and UndefinedBehaviorSanitizer; the fuzz targets
  # themselves link libFuzzer's main (tests/fuzz). Clang 14 cannot build a coroutine with both coverage and the
  # function-type check ("Cannot represent a difference across sections"), so that one check is left out.
  target_compile_options(orbalune_options INTERFACE -O1 -g -fno-omit-frame-pointer
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined)
  target_link_options(orbalune_options INTERFACE -fsanitize=address,undefined)
endif()
if(ORBALUNE_SANITIZE)
  target_compile_options(orbalune_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(orbalune_options INTERFACE -fsanitize=address,undefined)
endif()

# Adds a static library for one layer from every .cpp under its folder.
function(orbalune_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A layer with no code yet still links, so the graph above it stays whole.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${sources} "namespace { [[maybe_unused]] int empty_${name} = 0; }\n")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC orbalune_options)
endfunction()

# Adds a static library for one inner layer of game/ from the .cpp files of the given folders (relative to the
# current source folder), linked to the layers below it.
function(orbalune_game_layer name)
  cmake_parse_arguments(LAYER "" "" "FOLDERS;DEPENDS" ${ARGN})
  set(sources)
  foreach(folder IN LISTS LAYER_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${sources} "namespace { [[maybe_unused]] int empty_${name} = 0; }\n")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC orbalune_options ${LAYER_DEPENDS})
endfunction()
