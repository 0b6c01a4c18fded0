# kvi_build_paths(<target>): the target's sources see common/testing/build_paths.h, which reads
# the folders of the build (source tree, data dictionary, messages, libraries) at run time from
# kvi_paths.txt beside the programs. No compile command holds a folder of this checkout, so the
# compiler cache serves a fresh clone in another folder as well.
function(kvi_build_paths target)
  target_link_libraries(${target} PRIVATE kvi_build_paths)
  target_compile_options(${target} PRIVATE
    -include ${CMAKE_SOURCE_DIR}/common/testing/build_paths.h)
endfunction()

# kvi_test_program(<program> SOURCES <files...> LIBS <targets...>)
# One GoogleTest program of the given test sources (common/testing/test_main.cpp is its main).
# Each source is registered with CTest as a test of its own, <prefix>_<file name>, that runs the
# program with --kvi_source=<source>, so that it runs the tests of that source alone, in a
# process of their own; <program>_sources checks that every test of the program stands in one
# of the sources. NAMES gives the CTest names in the order of SOURCES.
function(kvi_test_program program)
  if(NOT KVI_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;NAMES;LIBS" ${ARGN})
  add_executable(${program} ${T_SOURCES})
  target_link_libraries(${program} PRIVATE ${T_LIBS} kvi_test_main GTest::gtest)
  # Not position-independent: a sanitized program carries millions of pointers in its static
  # data (the checks' source locations), which a position-independent one relocates at every
  # start, and CTest starts each program once per test source.
  target_link_options(${program} PRIVATE -no-pie)
  kvi_build_paths(${program})
  set(environment
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${program}.sources)
  set(relative_sources)
  foreach(source name IN ZIP_LISTS T_SOURCES T_NAMES)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
    list(APPEND relative_sources ${relative})
    add_test(NAME ${name} COMMAND ${program} --kvi_source=${relative})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
  endforeach()
  list(JOIN relative_sources "\n" lines)
  file(CONFIGURE OUTPUT ${list} CONTENT "${lines}\n")
  add_test(NAME ${program}_sources COMMAND ${program} --kvi_check_sources=${list})
  set_tests_properties(${program}_sources PROPERTIES ENVIRONMENT "${environment}")
endfunction()

# kvi_test(<name> SOURCES <file> LIBS <targets...>)
# A GoogleTest program of one source, registered with CTest as the test <name>.
function(kvi_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  kvi_test_program(${name} SOURCES ${T_SOURCES} NAMES ${name} LIBS ${T_LIBS})
endfunction()

# kvi_test_server(<fixture> <state file>)
# A throwaway PostgreSQL cluster for the tests that name <fixture> in FIXTURES_REQUIRED: CTest
# starts it (tools/test_server.sh, which writes the state file) before the first of them and stops
# it after the last, also when one failed.
function(kvi_test_server fixture state)
  if(NOT KVI_TESTS)
    return()
  endif()
  foreach(command start stop)
    add_test(NAME ${fixture}_${command}
             COMMAND ${CMAKE_SOURCE_DIR}/tools/test_server.sh ${command} ${state})
  endforeach()
  set_tests_properties(${fixture}_start PROPERTIES FIXTURES_SETUP ${fixture})
  set_tests_properties(${fixture}_stop PROPERTIES FIXTURES_CLEANUP ${fixture})
endfunction()

# kvi_server_test(<name> <program> <source>)
# The tests of one source of a test program once more on the test cluster's server (kvi_server,
# CMakeLists.txt), whose state file KVI_TEST_SERVER names to them.
function(kvi_server_test name program source)
  if(NOT KVI_TESTS)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${program} --kvi_source=${source})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED kvi_server
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;KVI_TEST_SERVER=${KVI_TEST_SERVER_STATE}")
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
  kvi_build_paths(${name})
endfunction()

# kvi_glob(<out var> <pattern> [SUBFOLDERS])
# The files of the calling folder that match the pattern; with SUBFOLDERS also those of every
# folder below it, so that a new subfolder needs no change of CMake.
function(kvi_glob out pattern)
  cmake_parse_arguments(G "SUBFOLDERS" "" "" ${ARGN})
  if(G_SUBFOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
  else()
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
  endif()
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# kvi_folder_tests(<prefix> [SUBFOLDERS] LIBS <targets...>)
# The tests of the calling folder (with SUBFOLDERS: also of the folders below it): every
# <name>_test.cpp goes into one test program, <prefix>_tests, and is registered with CTest as
# the test <prefix>_<name>_test (kvi_test_program); every <name>_bench.cpp becomes a benchmark
# program <prefix>_<name>_bench. A test or benchmark is named by its file name alone, so two of
# one deliverable may not share a name. Extra sources of the program (another folder's test
# that the program runs for this deliverable) come with EXTRA and their CTest names with
# EXTRA_NAMES.
function(kvi_folder_tests prefix)
  cmake_parse_arguments(F "SUBFOLDERS" "" "LIBS;EXTRA;EXTRA_NAMES" ${ARGN})
  set(sub)
  if(F_SUBFOLDERS)
    set(sub SUBFOLDERS)
  endif()
  kvi_glob(tests "*_test.cpp" ${sub})
  kvi_glob(benches "*_bench.cpp" ${sub})
  set(names)
  foreach(f ${tests} ${benches})
    get_filename_component(n ${f} NAME_WE)
    if(n IN_LIST names)
      message(FATAL_ERROR "${prefix}: zwei Tests heißen ${n} (${f})")
    endif()
    list(APPEND names ${n})
  endforeach()
  set(test_names)
  foreach(t ${tests})
    get_filename_component(n ${t} NAME_WE)
    list(APPEND test_names ${prefix}_${n})
  endforeach()
  if(tests OR F_EXTRA)
    kvi_test_program(${prefix}_tests SOURCES ${tests} ${F_EXTRA}
      NAMES ${test_names} ${F_EXTRA_NAMES} LIBS ${F_LIBS})
  endif()
  foreach(b ${benches})
    get_filename_component(n ${b} NAME_WE)
    kvi_benchmark(${prefix}_${n} SOURCES ${b} LIBS ${F_LIBS})
  endforeach()
endfunction()

# kvi_sources(<out var> [SUBFOLDERS]): the .cpp files of the calling folder (with SUBFOLDERS:
# also of the folders below it) that are neither tests nor benchmarks.
function(kvi_sources out)
  kvi_glob(all "*.cpp" ${ARGN})
  list(FILTER all EXCLUDE REGEX "_(test|bench)\\.cpp$")
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# kvi_hide_internals(<target>)
# Compiles the target with hidden visibility: in a shared library that it goes into, only the
# names marked KVI_EXPORT or KVI_VISIBLE (common/visibility.h) are seen from outside.
function(kvi_hide_internals target)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# kvi_messages(<name> <file>)
# The message texts of one deliverable (or of the platform), copied into the build's message
# folder as <name>.txt, from where officecore3 reads every file (format in docs/conventions.md).
function(kvi_messages name file)
  configure_file(${file} ${KVI_MESSAGES_DIR}/${name}.txt COPYONLY)
endfunction()

# kvi_deliverable(<name> LIBS <targets...>)
# A deliverable of the system, built from the sources of the calling folder and of every folder
# below it (a new folder needs no change of CMake):
# - <name>_core, a static library of every source, compiled with hidden visibility; the tests
#   and the host link it, so a missing symbol fails the link;
# - lib<name>.so, the whole core, which shows only the names of <name>/exports.h (hidden
#   visibility, and a version script made from its lists) and binds every symbol when linked;
# - the test program of the folder (kvi_folder_tests), which also runs <name>_exports_test: it
#   checks the library's dynamic symbols against the lists of exports.h (`<NAME>_EXPORTS`,
#   `<NAME>_MEMBER_EXPORTS`);
# - the folder's messages.txt, when there is one, in the build's message folder.
function(kvi_deliverable name)
  cmake_parse_arguments(D "" "" "LIBS" ${ARGN})
  set(exports ${CMAKE_CURRENT_SOURCE_DIR}/exports.h)
  if(NOT EXISTS ${exports})
    message(FATAL_ERROR "${name}: exports.h fehlt (die Liste der Exporte der Bibliothek)")
  endif()
  kvi_sources(src SUBFOLDERS)
  add_library(${name}_core STATIC ${src})
  target_link_libraries(${name}_core PUBLIC ${D_LIBS})
  kvi_hide_internals(${name}_core)

  # The linker's version script, made from the lists of exports.h.
  string(TOUPPER ${name} upper)
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  add_custom_command(OUTPUT ${map}
    COMMAND ${CMAKE_CXX_COMPILER} -E -P -x c++ -I${CMAKE_SOURCE_DIR} -include ${exports}
      -DKVI_DELIVERABLE_EXPORTS=${upper}_EXPORTS
      -DKVI_DELIVERABLE_MEMBER_EXPORTS=${upper}_MEMBER_EXPORTS
      ${CMAKE_SOURCE_DIR}/cmake/export_map.in -o ${map}.i
    COMMAND ${CMAKE_COMMAND} -DPREPROCESSED=${map}.i -DMAP=${map}
      -P ${CMAKE_SOURCE_DIR}/cmake/export_map.cmake
    DEPENDS ${exports} ${CMAKE_SOURCE_DIR}/common/visibility.h
      ${CMAKE_SOURCE_DIR}/cmake/export_map.in ${CMAKE_SOURCE_DIR}/cmake/export_map.cmake
    VERBATIM)

  add_library(${name} SHARED ${exports} ${map})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX LINK_DEPENDS ${map})
  target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_core>")
  target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,--version-script=${map})

  # The exports test is one more source of the deliverable's test program, told by definitions
  # of its own which header, export lists and library it checks.
  set(exports_test ${CMAKE_SOURCE_DIR}/common/testing/exports_test.cpp)
  set_source_files_properties(${exports_test} PROPERTIES COMPILE_DEFINITIONS
    "KVI_DELIVERABLE_EXPORTS_H=\"${name}/exports.h\";KVI_DELIVERABLE_EXPORTS=${upper}_EXPORTS;KVI_DELIVERABLE_MEMBER_EXPORTS=${upper}_MEMBER_EXPORTS;KVI_DELIVERABLE_LIBRARY=\"lib${name}.so\"")
  kvi_folder_tests(${name} SUBFOLDERS LIBS ${name}_core ${CMAKE_DL_LIBS}
    EXTRA ${exports_test} EXTRA_NAMES ${name}_exports_test)
  if(TARGET ${name}_tests)
    add_dependencies(${name}_tests ${name})
  endif()

  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/messages.txt)
    kvi_messages(${name} ${CMAKE_CURRENT_SOURCE_DIR}/messages.txt)
  endif()
endfunction()
