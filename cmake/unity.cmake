# Batched compilation: the sources of a target compile in batches of KVI_UNITY_BATCH, each
# batch one translation unit that includes its sources one after another, so that the headers
# are read once per batch and not once per source (they are most of the compile time).
# KVI_UNITY_BATCH=0 compiles every source alone.
#
# A batch file includes its sources by their path relative to itself, so that it reads alike in
# every checkout and the compiler cache serves a fresh clone in another folder. A source that
# carries properties of its own (compile definitions, options or flags, include folders)
# compiles alone, since a batch would not see them, and so does a source with a load-time
# constructor of its library (`__attribute__((constructor))`): a program that links the static
# core runs it only when it takes something of that very source, not whenever it takes
# something of the batch.
#
# What this asks of the sources: names of one source's unnamed namespace, its static functions,
# its macros and its file-wide `using` lines are seen by the sources after it in the same batch,
# so two sources of a target may not define the same name there, and a helper in the unnamed
# namespace may be hidden by a like-named one of an earlier source that the call finds first;
# a header a source needs is included by the source itself.
set(KVI_UNITY_BATCH 16 CACHE STRING "Sources per compiled batch (0: every source alone)")

# The folders of the build below `dir`, `dir` first.
function(kvi_unity_folders out dir)
  set(folders ${dir})
  get_property(below DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${below})
    kvi_unity_folders(more ${sub})
    list(APPEND folders ${more})
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# kvi_unity_group(<out var> <source>): the name of the source's folder below the source root,
# its slashes as underscores (the group of a static library's batches).
function(kvi_unity_group out path)
  get_filename_component(folder ${path} DIRECTORY)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
  string(REPLACE "/" "_" group "${folder}")
  set(${out} ${group} PARENT_SCOPE)
endfunction()

# The properties of a source that change how it compiles; a batch compiles with those of its
# target only.
set(KVI_UNITY_OWN_PROPERTIES COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)

# kvi_unity_alone(<out var> <source> <folder>): true when the source must compile alone: it
# carries one of the properties above in <folder> (where its target is made), or a load-time
# constructor.
function(kvi_unity_alone out path dir)
  set(${out} TRUE PARENT_SCOPE)
  foreach(property ${KVI_UNITY_OWN_PROPERTIES})
    get_source_file_property(value ${path} DIRECTORY ${dir} ${property})
    if(value)
      return()
    endif()
  endforeach()
  file(STRINGS ${path} constructor REGEX "__attribute__\\(\\(constructor\\)\\)" LIMIT_COUNT 1)
  if(constructor)
    return()
  endif()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# kvi_unity_target(<target> <folder>): the batches of one target made in <folder>.
function(kvi_unity_target target dir)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batched)
  foreach(source ${sources})
    if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
    kvi_unity_alone(alone ${path} ${dir})
    if(NOT alone)
      list(APPEND batched ${path})
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()
  list(SORT batched)
  set(unity_dir ${CMAKE_BINARY_DIR}/unity/${target})
  # A static library batches each folder's sources apart: a program takes from the library only
  # the batches that hold what it uses, as it took the sources before, and a new source moves the
  # batches of its own folder only. Other targets take every source anyway.
  set(groups all)
  if(type STREQUAL "STATIC_LIBRARY")
    set(groups)
    foreach(path ${batched})
      kvi_unity_group(group ${path})
      list(APPEND groups ${group})
    endforeach()
    list(REMOVE_DUPLICATES groups)
  endif()
  foreach(group ${groups})
    set(members)
    foreach(path ${batched})
      kvi_unity_group(in_group ${path})
      if(group STREQUAL "all" OR in_group STREQUAL group)
        list(APPEND members ${path})
      endif()
    endforeach()
    set(batch 0)
    set(lines)
    set(in_batch 0)
    list(LENGTH members left)
    foreach(path ${members})
      file(RELATIVE_PATH relative ${unity_dir} ${path})
      string(APPEND lines "#include \"${relative}\"\n")
      math(EXPR in_batch "${in_batch} + 1")
      math(EXPR left "${left} - 1")
      if(in_batch EQUAL KVI_UNITY_BATCH OR left EQUAL 0)
        set(file ${unity_dir}/${group}_${batch}.cpp)
        file(CONFIGURE OUTPUT ${file} CONTENT "${lines}")
        target_sources(${target} PRIVATE ${file})
        math(EXPR batch "${batch} + 1")
        set(lines)
        set(in_batch 0)
      endif()
    endforeach()
  endforeach()
  set_source_files_properties(${batched} DIRECTORY ${dir} PROPERTIES HEADER_FILE_ONLY ON)
endfunction()

# kvi_unity(): every target of the build compiles in batches (called once, after every folder).
function(kvi_unity)
  if(NOT KVI_UNITY_BATCH)
    return()
  endif()
  kvi_unity_folders(folders ${CMAKE_SOURCE_DIR})
  foreach(dir ${folders})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      kvi_unity_target(${target} ${dir})
    endforeach()
  endforeach()
endfunction()
