# cmake -DSOURCE=DIR -DWORK=DIR -DGENERATOR=NAME -P AndroidConfigureTest.cmake
# The phone build's CMake side, as docs/android.md writes it down: a configure with the game
# as the shared library main and the content packaged must give a library target libmain.so
# whose objects are position-independent, and the packaging must fill the assets folder with
# content/, the fonts and a list of every file. A font that does not exist stops the
# configure.
file(REMOVE_RECURSE "${WORK}")
set(assets "${WORK}/assets")

function(configure dir)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${SOURCE}" -B "${dir}" -G "${GENERATOR}"
      -DCMAKE_BUILD_TYPE=Release -DRIFTROOMS_TESTS=OFF -DRIFTROOMS_BENCH=OFF
      -DRIFTROOMS_MAIN_LIBRARY=ON "-DRIFTROOMS_ASSETS_DIR=${assets}" ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}${err}" PARENT_SCOPE)
endfunction()

configure("${WORK}/build")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the configure failed:\n${out}")
endif()
file(READ "${WORK}/build/build.ninja" ninja)
foreach(expected "libmain.so" "-DRIFTROOMS_MAIN_LIBRARY=1" "-fPIC" "riftrooms_assets")
  string(FIND "${ninja}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the build has no ${expected}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}/build" --target riftrooms_assets
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "packaging failed:\n${out}${err}")
endif()
file(GLOB_RECURSE source_files RELATIVE "${SOURCE}/content" "${SOURCE}/content/*")
list(LENGTH source_files source_count)
file(STRINGS "${assets}/assets.list" listed)
list(LENGTH listed listed_count)
math(EXPR expected_count "${source_count} + 2")
if(NOT listed_count EQUAL expected_count)
  message(FATAL_ERROR "assets.list names ${listed_count} files, content/ has ${source_count} and the fonts 2")
endif()
foreach(f "content/scenes/scene0.json" "content/templates/ui/HUD.json" "fonts/ipag.ttf"
    "fonts/DejaVuSans.ttf")
  list(FIND listed "${f}" at)
  if(at EQUAL -1 OR NOT EXISTS "${assets}/${f}")
    message(FATAL_ERROR "the package lacks ${f}")
  endif()
endforeach()

configure("${WORK}/nofont" "-DRIFTROOMS_FONT_FILE=${WORK}/no-such-font.ttf")
# CMake wraps the message's lines: look for the option and the file it names.
string(FIND "${out}" "RIFTROOMS_FONT_FILE" named)
string(FIND "${out}" "no-such-font.ttf" at)
if(rc EQUAL 0 OR named EQUAL -1 OR at EQUAL -1)
  message(FATAL_ERROR "a missing font was not refused:\n${out}")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "the main library and the assets package configure and build")
