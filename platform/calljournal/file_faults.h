// Failures on purpose of the file calls, for tests: one record for the process, shared by the
// file stand-in (winapi/files.h, which declares them to its callers) and the journal of a call's
// files (calljournal/file_journal.h), which puts files back through the same steps.
#pragma once

#include <cstdint>

namespace kvi {

// The `at`-th next call of CreateFileA, CopyFileA, DeleteFileA, MoveFileExA, WriteFile or
// SetEndOfFile (Truncate) answers false (INVALID_HANDLE_VALUE) with `error` and touches no file,
// so that a test can fail each step of writing a file for a peer; Journal fails the `at`-th write
// of the journal of the files a guarded call changes, and with it the change that needed it. The
// putting back of a file from its journal takes the same steps (Create, Write, Truncate, Delete);
// Held fails the `at`-th writing out of a call's held writes into their file.
// Only code linked with this library reaches it; no argument of a file function can arm one.
enum class FileCall { Create, Copy, Delete, Move, Write, Truncate, Journal, Held };
void FailFileCall(FileCall call, uint32_t error, int at = 1);
// Disarms every failure.
void ClearFileFaults();
// The error that this call of `call` answers, or 0 to go on (the failure counts the call).
uint32_t FileFault(FileCall call);

}  // namespace kvi
