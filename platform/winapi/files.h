// Files and folders of the Windows stand-in. Every name is a Windows path mapped below the root
// folder (winapi/paths.h); a name that would leave the root, or any name while no root is set,
// is refused with ERROR_PATH_NOT_FOUND. A failing call tells why through GetLastError.
#pragma once

#include <string>

#include "calljournal/file_faults.h"
#include "winapi/clock.h"
#include "winapi/winapi.h"

using HANDLE = void*;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

constexpr LONG ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr LONG ERROR_NO_MORE_FILES = 18;
constexpr LONG ERROR_SHARING_VIOLATION = 32;
constexpr LONG ERROR_FILE_EXISTS = 80;
constexpr LONG ERROR_ALREADY_EXISTS = 183;
constexpr LONG ERROR_WRITE_FAULT = 29;
constexpr LONG ERROR_READ_FAULT = 30;
constexpr LONG ERROR_DIR_NOT_EMPTY = 145;
constexpr LONG ERROR_DIRECTORY = 267;
constexpr LONG ERROR_FILE_CORRUPT = 1392;

// Access and creation of CreateFileA.
constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_APPEND_DATA = 0x0004;  // every write goes to the end of the file
constexpr DWORD CREATE_NEW = 1;             // only when the file does not exist yet
constexpr DWORD CREATE_ALWAYS = 2;          // created, or emptied when it exists
constexpr DWORD OPEN_EXISTING = 3;          // only when the file exists
constexpr DWORD OPEN_ALWAYS = 4;            // opened, or created when missing
constexpr DWORD TRUNCATE_EXISTING = 5;      // emptied, only when the file exists
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
// A file that whoever makes it also removes (a file written beside its target and then put in
// its place): inside a guarded call the journal that says it was not there need not survive a
// power cut, since a file of that kind left behind is removed by the next run that makes one.
constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x100;
// Flag of CreateFileA: the file is deleted when its handle is closed (only while its name still
// leads to it), so that a file is removed while this handle holds it.
constexpr DWORD FILE_FLAG_DELETE_ON_CLOSE = 0x04000000;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;  // a symbolic link
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD MAX_PATH = 260;
// Flags of MoveFileExA.
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
// The move is on the disk (the folders' entries made durable) before the function returns.
constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;
// Sharing of CreateFileA: others may read (write) the file while it is open. Between processes a
// file opened without sharing (mode 0) is held: no other process opens it while the handle lives
// (ERROR_SHARING_VIOLATION; ERROR_FILE_EXISTS for a CREATE_NEW whose new file another process
// took hold of at once), and it can not be opened so while another process has it open. The
// callers of one process are not locked against each other. A file that the script marks as
// open in another process (MarkFileInUse) can not be opened without sharing either.
constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
// Starting points of SetFilePointer, and its answer after a failure.
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;
constexpr LONG ERROR_NEGATIVE_SEEK = 131;

using WORD = uint16_t;

// A moment as 100-nanosecond steps since 01.01.1601.
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;  // 0 Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  char cFileName[MAX_PATH];
  char cAlternateFileName[14];
};

namespace kvi {
// Makes the user's temporary folder (TempFolder() in winapi/paths.h) below the root when it is
// missing; false when it can not be made.
bool MakeTempFolder();

// The whole file of a Windows path below the root, read as CreateFileA with read sharing and
// ReadFile read it: what a killed call left beside it is finished or undone first, and a file that
// another workstation's running call holds is not read (inside a guarded call after the wait, and
// the call hears of it). False, and GetLastError why, when it can not be opened or read.
bool ReadWholeFile(const std::string& windowsPath, std::string& content);

// Failures on purpose of the file calls, for tests (FailFileCall, ClearFileFaults):
// calljournal/file_faults.h, shared with the journal of a call's files, which puts files back
// through the same steps.

// Marks that tests and scenarios set on the files below the root, since this platform has
// neither sharing modes nor folders that its user can not write to: a file that another process
// holds open (opening it without sharing fails with ERROR_SHARING_VIOLATION), and a folder in
// which no file may be created or deleted (ERROR_ACCESS_DENIED). A mark names a Windows path;
// marks of paths that differ only in case are one.
void MarkFileInUse(const std::string& windowsPath, bool inUse = true);
void MarkFolderReadOnly(const std::string& windowsPath, bool readOnly = true);
void ClearFileMarks();

// The wait of a guarded call that met `pfad` (a path on the disk) held by another workstation's
// call while its unit held the office's write lock, after its rollback and without the lock
// (calljournal/running_call.h): until the file can be held as the call meant to hold it (`aendert`:
// to change it) and no journal of a running call stands beside it, or it is gone (true), or `bis`
// has passed (false). Tries after every millisecond, as a change waits for a held file.
bool GehalteneDateiAbwarten(const std::string& pfad, bool aendert, LocalTimeMs bis);
}  // namespace kvi

extern "C" {
// Inside a guarded call every change of a file (its creation, emptying, a write, a cut, a
// deletion, a copy or move onto it or away from it) is journaled before it is made, and the file
// is held for the call (calljournal/file_journal.h); another workstation that wants to change a
// held file waits a short, bounded time on the settable clock and is then refused with
// ERROR_SHARING_VIOLATION (its call hears of it with the file's name). Every function that opens
// or changes a file first finishes or undoes what a killed call's journal left beside it; while
// that can not be done (the call still runs on another workstation), the file counts as held.
// Journals are never listed by FindFirstFileA and FindFirstFileExA.
//
// Opens or creates a file by `creation`. The last part of the name is never followed as a
// link. Returns INVALID_HANDLE_VALUE on failure.
//
// Time stamps: a file that these functions create, empty or write gets the time of the settable
// clock (winapi/clock.h) in two-second steps as its time of last writing, so that a file's
// stamp, and every file that shows it, is the same in every run. The stand-in's machine keeps
// its clock in local time: a file time is local time already.
HANDLE CreateFileA(const char* name, DWORD access, DWORD shareMode, const void* security,
                   DWORD creation, DWORD flags, HANDLE templateFile);
// Writes `count` bytes at the file's position (at its end for FILE_APPEND_DATA); `written`
// (may be null) receives the number written.
BOOL WriteFile(HANDLE file, const void* data, DWORD count, DWORD* written, void* overlapped);
BOOL ReadFile(HANDLE file, void* data, DWORD count, DWORD* read, void* overlapped);
BOOL CloseHandle(HANDLE handle);
// Moves the position of an open file by `distance` bytes from FILE_BEGIN, FILE_CURRENT or
// FILE_END (`distanceHigh` null: a 32-bit signed distance; otherwise the high 32 bits, which
// receive those of the new position). Returns the low 32 bits of the new position, or
// INVALID_SET_FILE_POINTER with ERROR_NEGATIVE_SEEK for a position before the file's start.
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod);
// The size of an open file (low 32 bits; the high ones into `sizeHigh` when it is given), or
// INVALID_FILE_SIZE.
DWORD GetFileSize(HANDLE file, DWORD* sizeHigh);
// Ends the file at its position: longer files are cut, shorter ones filled with zero bytes.
BOOL SetEndOfFile(HANDLE file);
// Makes what was written to the file durable (on the disk, not only in the system's cache).
BOOL FlushFileBuffers(HANDLE file);

// Copies a file with its time stamp. With `failIfExists` an existing target is kept
// (ERROR_FILE_EXISTS); otherwise it is replaced as a whole: the copy is written beside it under a
// name of its own first ("<target>.kvi<process>-<n>"), held while it is written. Copies of that
// form that killed runs left in the target's folder, and that nobody holds, are removed first.
BOOL CopyFileA(const char* existingName, const char* newName, BOOL failIfExists);
// Deletes a file (a folder is refused with ERROR_ACCESS_DENIED).
BOOL DeleteFileA(const char* name);
// Gives a file a new name in one step (both names in one folder's file system, as the files of
// one folder are). With MOVEFILE_REPLACE_EXISTING an existing file of the new name is replaced;
// without it the call fails with ERROR_ALREADY_EXISTS and nothing changes. Folders are refused
// with ERROR_ACCESS_DENIED, as source and as target; a link at the last part is not followed.
BOOL MoveFileExA(const char* existingName, const char* newName, DWORD flags);

// The files of a folder that match the pattern's last part ("C:\AnwVS\*.*"; '*' and '?' without
// regard to case, "*.*" every name), in name order. Folders are not listed. A pattern that
// finds nothing gives INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND (ERROR_PATH_NOT_FOUND when
// the folder is missing); FindNextFileA gives false with ERROR_NO_MORE_FILES after the last.
HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data);

// The levels and searches of FindFirstFileExA; only these are known.
enum FINDEX_INFO_LEVELS { FindExInfoStandard = 0 };
enum FINDEX_SEARCH_OPS { FindExSearchNameMatch = 0 };
// Every entry of a folder that matches the pattern's last part, as Windows lists them: "." and
// ".." first (for "*" and "*.*"), then files, folders (FILE_ATTRIBUTE_DIRECTORY) and symbolic
// links (FILE_ATTRIBUTE_REPARSE_POINT, size 0, never followed) in name order. A missing folder
// gives ERROR_PATH_NOT_FOUND, a folder without a match ERROR_FILE_NOT_FOUND.
HANDLE FindFirstFileExA(const char* pattern, FINDEX_INFO_LEVELS level, WIN32_FIND_DATAA* data,
                        FINDEX_SEARCH_OPS search, void* filter, DWORD flags);
BOOL FindClose(HANDLE find);

// The time stamps of an open file (each pointer may be null).
BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, FILETIME* localTime);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime);

// The user's temporary folder (TempFolder()) with a closing backslash, made when missing.
// Returns the length of the text; when `size` is too small, the size needed with the closing
// zero byte (the buffer is not touched); 0 when the folder can not be made.
DWORD GetTempPathA(DWORD size, char* buffer);

// Makes one folder. Its parent must exist (ERROR_PATH_NOT_FOUND otherwise); a folder that
// exists already is no failure (the result is true, GetLastError ERROR_ALREADY_EXISTS).
BOOL CreateDirectoryA(const char* name, const void* security);
// The attributes of a file or folder (FILE_ATTRIBUTE_DIRECTORY for a folder, followed through
// links as Windows does for a path), or INVALID_FILE_ATTRIBUTES with ERROR_FILE_NOT_FOUND.
DWORD GetFileAttributesA(const char* name);
// Removes an empty folder. A folder that holds anything is kept (ERROR_DIR_NOT_EMPTY); a file is
// refused (ERROR_DIRECTORY); a link at the last part is not followed.
BOOL RemoveDirectoryA(const char* name);
}
