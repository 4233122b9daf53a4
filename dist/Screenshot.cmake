# Runs the game on SDL's offscreen display (no window system needed) through a replay script and keeps the picture
# it takes; fails the build with the game's own log when it cannot draw.
get_filename_component(dir ${OUT} DIRECTORY)
get_filename_component(name ${OUT} NAME)
file(REMOVE_RECURSE ${dir}/run)
file(MAKE_DIRECTORY ${dir}/run)
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
                        ${EXE} --data-dir ${dir}/run --seed 1 --scene StartScene --window 1280x720
                        --script ${SCRIPT} --frames 900
                WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${dir}/title.png)
  message(FATAL_ERROR "the game could not take its screenshot (exit ${rc}); configure with -DORBALUNE_SCREENSHOT=OFF "
                      "to build without it\n${out}${err}")
endif()
file(RENAME ${dir}/title.png ${OUT})
file(REMOVE_RECURSE ${dir}/run)
