# One recorded run of tests/replays played back headless: every recorded hash must match.
# cmake -DEXE=riftrooms -DFILE=run.rrp -P VerifyReplay.cmake
execute_process(COMMAND ${EXE} --headless --verify-replay ${FILE}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}: the recorded run no longer plays as it did. A change "
    "meant to alter play bumps kSimVersion (src/game/frame/SimId.h) and re-records the runs "
    "with tools/record; a change to content needs tools/record alone; any other change must "
    "leave them matching (docs/replay.md).")
endif()
