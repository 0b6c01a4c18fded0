# Checks kvihost --update: a stale golden file is rewritten so that --expect passes, and a
# scenario that stops at a broken statement leaves the golden file as it was.
set(golden ${WORK}/update_test.out)
file(WRITE ${golden} "veraltet\n")
execute_process(COMMAND ${HOST} --update ${golden} ${SCENARIO} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--update failed: ${rc}")
endif()
execute_process(COMMAND ${HOST} --expect ${golden} ${SCENARIO} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--expect does not accept what --update wrote")
endif()

set(broken ${WORK}/update_test_broken.scn)
file(WRITE ${broken} "unbekannt 1\n")
file(READ ${golden} before)
execute_process(COMMAND ${HOST} --update ${golden} ${broken} RESULT_VARIABLE rc
                ERROR_QUIET)
file(READ ${golden} after)
if(rc EQUAL 0 OR NOT before STREQUAL after)
  message(FATAL_ERROR "a broken scenario changed the golden file")
endif()
file(REMOVE ${golden} ${broken})
