# Runs the goals' replay script (tests/render/scripts/goals.txt) in a window (a photo needs one) from an empty data
# folder and checks that the goals it plays for were won and stored: the record in the preferences names each one.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${EXE} --window 1280x720 --frames 4000 --seed 7 --scene MainScene --script ${SCRIPT}
                        --data-dir ${OUT}/data
                WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "orbalune exited with ${rc}")
endif()
file(READ ${OUT}/data/config/prefs.json prefs)
string(JSON record ERROR_VARIABLE error GET "${prefs}" GoalRecord)
if(error)
  message(FATAL_ERROR "the preferences hold no goal record: ${error}")
endif()
foreach(goal first-photo polyglot all-pages first-preset big-spender arcade-6)
  string(JSON at ERROR_VARIABLE error GET "${record}" won ${goal})
  if(error)
    message(FATAL_ERROR "\"${goal}\" was not won: ${record}")
  endif()
endforeach()
