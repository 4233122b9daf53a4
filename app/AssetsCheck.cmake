# Copies the game's executable NAME into a folder of the system's temporary space (no assets folder above it, unlike
# the build tree), runs it there headless for one frame with ORBALUNE_ASSETS_DIR set to ASSETS (unset when ASSETS is
# empty; "<empty>" names an empty folder), and checks the exit code CODE and that the output matches every regular
# expression in EXPECT (a ;-list). Used by the app.assets_* tests.
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(tmp "$ENV{TMPDIR}")
else()
  set(tmp "/tmp")
endif()
string(RANDOM LENGTH 8 suffix)
set(dir "${tmp}/orbalune-${NAME}-${suffix}")
file(REMOVE_RECURSE "${dir}")
file(MAKE_DIRECTORY "${dir}/bin" "${dir}/empty")
file(COPY "${EXE}" DESTINATION "${dir}/bin")
get_filename_component(exeName "${EXE}" NAME)

if(ASSETS STREQUAL "")
  unset(ENV{ORBALUNE_ASSETS_DIR})
elseif(ASSETS STREQUAL "<empty>")
  set(ENV{ORBALUNE_ASSETS_DIR} "${dir}/empty")
else()
  set(ENV{ORBALUNE_ASSETS_DIR} "${ASSETS}")
endif()
execute_process(COMMAND "${dir}/bin/${exeName}" --headless --frames 1 --seed 1 --data-dir "${dir}/data"
                WORKING_DIRECTORY "${dir}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(REMOVE_RECURSE "${dir}")

if(NOT rc STREQUAL CODE)
  message(FATAL_ERROR "orbalune exited with ${rc}, not ${CODE}; its output:\n${out}")
endif()
foreach(pattern IN LISTS EXPECT)
  if(NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "the output lacks \"${pattern}\":\n${out}")
  endif()
endforeach()
