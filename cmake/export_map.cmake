# cmake -DPREPROCESSED=<file> -DMAP=<file> -P export_map.cmake
# Keeps the version script that follows the marker line of the preprocessed export_map.in.
file(READ ${PREPROCESSED} text)
string(FIND "${text}" "KVI_MAP_FOLLOWS" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PREPROCESSED}: keine Exportliste")
endif()
math(EXPR at "${at} + 15")
string(SUBSTRING "${text}" ${at} -1 map)
# The linker's patterns know no '~': a destructor's name takes '?' in its place.
string(REPLACE "::~" "::?" map "${map}")
file(WRITE ${MAP} "${map}")
