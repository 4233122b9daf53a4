# Runs the save-slot replay script (tests/render/scripts/slots.txt) from an empty data folder holding only the
# preferences PREFS (a balance of 5000 GP), headless, and checks what it left: slot 0 (the editor's starter, saved
# when it opened the slots) kept, slot 8 (bought in the store, then deleted) gone, 3500 GP stored, slot 8 current
# and page 3 remembered.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data/config)
configure_file(${PREFS} ${OUT}/data/config/prefs.json COPYONLY)
execute_process(COMMAND ${EXE} --headless --frames 900 --seed 3 --scene MainScene --script ${SCRIPT}
                        --data-dir ${OUT}/data
                WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "orbalune exited with ${rc}")
endif()
if(NOT EXISTS ${OUT}/data/data/Solar-00.bytes)
  message(FATAL_ERROR "slot 0 is gone")
endif()
if(EXISTS ${OUT}/data/data/Solar-08.bytes)
  message(FATAL_ERROR "slot 8 was not deleted")
endif()
file(READ ${OUT}/data/config/prefs.json prefs)
foreach(expected "\"NumberOfGP\": 3500" "\"FileIndex\": 8" "\"CurrentPage\": 2")
  string(FIND "${prefs}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the preferences do not hold ${expected}:\n${prefs}")
  endif()
endforeach()
