// The folders of this build that tests and benchmarks read: the source tree, the data
// dictionary, the build's message folder and its library folder.
//
// They are read at run time from kvi_paths.txt, which the build writes beside its programs, and
// not compiled in: no compile command then holds a folder of one checkout, so a compiler cache
// serves every checkout of the machine alike. Every test and benchmark source sees this header
// (the build includes it ahead of the source), so the names below read like the folders they are.
#pragma once

namespace kvi::testing {

// The folder that kvi_paths.txt gives for `key` ("source", "dictionary", "messages", "lib").
// Without the file or the key the program stops with a message: the build is incomplete.
const char* BuildPath(const char* key);

}  // namespace kvi::testing

#define KVI_SOURCE_DIR (::kvi::testing::BuildPath("source"))
#define KVI_DICTIONARY_DIR (::kvi::testing::BuildPath("dictionary"))
#define KVI_MESSAGES_DIR (::kvi::testing::BuildPath("messages"))
#define KVI_LIB_DIR (::kvi::testing::BuildPath("lib"))
