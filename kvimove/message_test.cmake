# Checks kvimove's last line when a move is refused: the reason's own sentence ends it with one full
# stop (an office whose database file can not be opened, whose reason ends with its cause's
# sentence).
set(root ${WORK}/kvimove_message_test)
file(REMOVE_RECURSE ${root})
file(MAKE_DIRECTORY ${root}/DATA/KVI.DB ${root}/sys)
execute_process(COMMAND ${KVIMOVE} --to-server "host=/nonexistent/kvi dbname=kanzlei" ${root}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE said)
file(REMOVE_RECURSE ${root})
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "kvimove answered ${rc}: ${said}")
endif()
if(NOT said MATCHES "Systembetreuer\\.\n$" OR said MATCHES "\\.\\.\n")
  message(FATAL_ERROR "not one full stop at the end: ${said}")
endif()
