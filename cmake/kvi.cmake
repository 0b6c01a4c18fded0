# kvi_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest program, registered with CTest as one test.
function(kvi_test name)
  if(NOT KVI_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  # Several people work in one tree: a library whose newest file is still half written must not
  # keep the other tests from linking. A symbol that is really missing still fails at run time,
  # and every deliverable has a test that loads it with all symbols bound (RTLD_NOW).
  target_link_options(${name} PRIVATE -Wl,--unresolved-symbols=ignore-in-shared-libs)
  target_compile_definitions(${name} PRIVATE
    KVI_DICTIONARY_DIR="${KVI_DICTIONARY_DIR}"
    KVI_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KVI_LIB_DIR="${CMAKE_LIBRARY_OUTPUT_DIRECTORY}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

# kvi_benchmark(<name> SOURCES <files...> LIBS <targets...>)
# A Google Benchmark program; built when the library is there, never run by CTest.
function(kvi_benchmark name)
  if(NOT KVI_BENCHMARKS OR NOT benchmark_FOUND)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE
    KVI_DICTIONARY_DIR="${KVI_DICTIONARY_DIR}" KVI_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# kvi_folder_tests(<folder target> LIBS <targets...>)
# Every <name>_test.cpp of the calling folder becomes its own test program <folder>_<name>_test,
# every <name>_bench.cpp a benchmark program.
function(kvi_folder_tests prefix)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(t ${tests})
    get_filename_component(n ${t} NAME_WE)
    kvi_test(${prefix}_${n} SOURCES ${t} LIBS ${F_LIBS})
  endforeach()
  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_bench.cpp)
  foreach(b ${benches})
    get_filename_component(n ${b} NAME_WE)
    kvi_benchmark(${prefix}_${n} SOURCES ${b} LIBS ${F_LIBS})
  endforeach()
endfunction()

# kvi_sources(<out var>): the .cpp files of the calling folder that are neither tests nor
# benchmarks.
function(kvi_sources out)
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER all EXCLUDE REGEX "_(test|bench)\\.cpp$")
  set(${out} ${all} PARENT_SCOPE)
endfunction()
