# Plants includes against the layer order in a scratch tree of a few files, builds it with the same compiler and
# generator, and runs the layer check on the build: each planted include must be refused with its file, line and
# layers, however it is spelled (relative, angle brackets, in a .hpp or .inl, through a macro), an outside library
# outside its files too, and the one clean file must pass unmentioned. Used by the layers.planted_includes_refused
# test: CHECK is tools/check-layers.py, PYTHON the interpreter, OUT a scratch folder, COMPILER and GENERATOR and
# MAKE the build's own.
file(REMOVE_RECURSE ${OUT})
set(src ${OUT}/src)
function(plant path text)
  file(WRITE ${src}/${path} "${text}")
endfunction()

plant(CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(Planted LANGUAGES CXX)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
file(GLOB_RECURSE units CONFIGURE_DEPENDS \${PROJECT_SOURCE_DIR}/*.cpp)
add_library(planted OBJECT \${units})
target_include_directories(planted PRIVATE \${PROJECT_SOURCE_DIR})
")
plant(engine/core/Object.h "#pragma once\nstruct Object {};\n")
plant(game/arcade/Controller.h "#pragma once\n#include \"engine/core/Object.h\"\nstruct Controller {};\n")
plant(game/editor/Menu.h "#pragma once\nstruct Menu {};\n")
# Clean: the arcade may include the model and the engine.
plant(game/model/Body.h "#pragma once\n#include \"engine/core/Object.h\"\nstruct Body {};\n")
plant(game/arcade/Controller.cpp "#include \"game/arcade/Controller.h\"\n#include \"game/model/Body.h\"\n")
# A relative include and an angle-bracket include, each pointing up.
plant(game/model/Relative.cpp "#include \"game/model/Body.h\"\n#include \"../arcade/Controller.h\"\n")
plant(game/model/Angle.cpp "#include \"game/model/Body.h\"\n\n#include <game/arcade/Controller.h>\n")
# A .hpp of the model includes the arcade, and only the scenes (which may include the arcade) include the .hpp.
plant(game/model/Detail.hpp "#pragma once\n#include \"game/arcade/Controller.h\"\n")
plant(game/scenes/Scene.cpp "#include \"game/model/Detail.hpp\"\n")
# An .inl of the model includes the editor, through its own quoted name.
plant(game/model/Inline.inl "#include \"game/editor/Menu.h\"\n")
plant(game/model/Inline.cpp "#include \"Inline.inl\"\n")
# An include no line names: only the compiler's record shows where it went.
plant(game/model/Macro.cpp "#define ARCADE <game/arcade/Controller.h>\n#include ARCADE\n")
# Outside libraries outside their files: JSON in the engine's core, libcurl in the game's records.
plant(engine/core/Json.cpp "#include <nlohmann/json.hpp>\n")
plant(game/core/Http.cpp "#include \"engine/core/Object.h\"\n#include <curl/curl.h>\n")

execute_process(COMMAND ${CMAKE_COMMAND} -S ${src} -B ${OUT}/build -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${COMPILER}
                        -DCMAKE_MAKE_PROGRAM=${MAKE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the scratch tree did not configure:\n${log}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${OUT}/build RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the scratch tree did not build:\n${log}")
endif()
execute_process(COMMAND ${PYTHON} ${CHECK} ${OUT}/build RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "the check said:\n${out}${err}")
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "the check exited with ${rc}, not 1 (refused)")
endif()

set(expected
    "game/model/Relative.cpp:2: game/model includes game/arcade/Controller.h: game/arcade is not below game/model"
    "game/model/Angle.cpp:3: game/model includes game/arcade/Controller.h"
    "game/model/Detail.hpp:2: game/model includes game/arcade/Controller.h"
    "game/model/Inline.inl:1: game/model includes game/editor/Menu.h"
    "game/model/Macro.cpp: game/model reaches game/arcade/Controller.h through an include no line names"
    "engine/core/Json.cpp:1: includes nlohmann/json.hpp (JSON)"
    "game/core/Http.cpp:2: includes curl/curl.h (libcurl)"
    "7 include(s) against the layer order")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not say: ${line}")
  endif()
endforeach()
foreach(clean game/arcade/Controller.cpp game/scenes/Scene.cpp game/model/Body.h)
  string(FIND "${out}" "${clean}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the check refused ${clean}, which follows the order")
  endif()
endforeach()
