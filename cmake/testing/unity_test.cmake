# cmake -DGENERATOR=<generator> -DCOMPILER=<c++> -DPROJECT=<folder> -DWORK=<folder>
#       -P unity_test.cmake
# The batching of cmake/unity.cmake keeps every source with properties of its own out of a
# batch: the project in PROJECT (cmake/testing/unity) builds, which it does only when each such
# source compiles with its property, and runs; its one batch holds the plain sources and none of
# the others.
file(REMOVE_RECURSE ${WORK})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${output}")
  endif()
endfunction()

run("Configuring the project" ${CMAKE_COMMAND} -S ${PROJECT} -B ${WORK} -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${COMPILER})
run("Building the project" ${CMAKE_COMMAND} --build ${WORK})
run("The program" ${WORK}/batched)

file(GLOB batches ${WORK}/unity/batched/*.cpp)
list(LENGTH batches count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "One batch expected, found ${count}: ${batches}")
endif()
file(READ ${batches} batch)
foreach(source main.cpp plain.cpp)
  if(NOT batch MATCHES "/${source}\"")
    message(FATAL_ERROR "${source} is not in the batch:\n${batch}")
  endif()
endforeach()
if(batch MATCHES "with_")
  message(FATAL_ERROR "A source with properties of its own is in the batch:\n${batch}")
endif()
