# Shared compile settings for every target of the project.
add_library(orbalune_options INTERFACE)
target_compile_options(orbalune_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion -Wformat=2
  -Wimplicit-fallthrough)
if(ORBALUNE_WERROR)
  target_compile_options(orbalune_options INTERFACE -Werror)
endif()
if(ORBALUNE_SANITIZE)
  target_compile_options(orbalune_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(orbalune_options INTERFACE -fsanitize=address,undefined)
endif()

# Adds a static library for one layer from every .cpp under its folder, leaving out the folders below it that build
# a library of their own (those with a CMakeLists.txt, see orbalune_sublayer).
function(orbalune_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(own ${own_lists})
    get_filename_component(folder ${own} DIRECTORY)
    foreach(src ${sources})
      string(FIND "${src}" "${folder}/" at)
      if(at EQUAL 0)
        list(REMOVE_ITEM sources ${src})
      endif()
    endforeach()
  endforeach()
  if(NOT sources)
    # A layer with no code yet still links, so the graph above it stays whole.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${sources} "namespace { [[maybe_unused]] int empty_${name} = 0; }\n")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC orbalune_options)
endfunction()

# Adds a static library for one folder inside a layer (game/content ...) from the .cpp files directly in `folder`
# (relative to the calling CMakeLists.txt). The caller links it to the layers it may use, and nothing else.
function(orbalune_sublayer name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "orbalune_sublayer(${name}): no .cpp files in ${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC orbalune_options)
endfunction()
