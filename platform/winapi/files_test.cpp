/*
 * Exercises the file functions as calls against real folders: a test sets up a temporary root,
 * puts files below it, calls the functions with Windows paths, and then checks both the result
 * with GetLastError and what is on the disk through std::filesystem. Many cases sit in tables
 * whose rows run from top to bottom against the same root, so a later row may depend on what an
 * earlier one made, removed or left alone. The clock, the file root, the marks and the failures on
 * purpose are state outside the test's own variables, so the tests that set them put them back
 * before they end. Locks between processes are checked with a second, real process.
 */
#include "winapi/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "winapi/clock.h"
#include "winapi/testing.h"

namespace {

namespace fs = std::filesystem;

// Checks the result and the error together, because an existing folder and an existing file of the
// same name give the same error, ERROR_ALREADY_EXISTS, and differ in the result alone: 1 for the
// folder, 0 for the file.
TEST(CreateDirectoryA, OneLevelBelowTheRoot) {
  kvi::testing::TestRoot root;
  root.Put("DATEI", "");
  struct Case {
    const char* name;
    BOOL result;
    DWORD error;
  };
  // The order of the rows counts: the first makes Lauf, the second meets it again (now with a
  // closing backslash), and the third needs it as its parent.
  const Case cases[] = {
      {"C:\\Lauf", 1, 0},
      {"C:\\Lauf\\", 1, ERROR_ALREADY_EXISTS},  // an existing folder is no failure
      {"C:\\Lauf\\052012", 1, 0},
      {"\\Fehlt\\Unterordner", 0, ERROR_PATH_NOT_FOUND},    // the parent is missing
      {"\\DATEI", 0, ERROR_ALREADY_EXISTS},                 // a file of that name
      {"\\Lauf\\..\\..\\Aussen", 0, ERROR_PATH_NOT_FOUND},  // would leave the root
      {"", 0, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    // Cleared so that the 0 expected of a successful row can not be confused with an error left by
    // the row before it.
    SetLastError(0);
    EXPECT_EQ(CreateDirectoryA(c.name, nullptr), c.result) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  EXPECT_TRUE(fs::is_directory(root.Path() / "Lauf" / "052012"));
  // A missing parent is not made along the way, and the name that climbs out leaves nothing beside
  // the root.
  EXPECT_FALSE(fs::exists(root.Path() / "Fehlt"));
  EXPECT_FALSE(fs::exists(root.Path().parent_path() / "Aussen"));
}

TEST(CreateFileA, WritesBytesAsGiven) {
  kvi::testing::TestRoot root;
  // Longer than the six bytes written below, so that a file overwritten without being emptied
  // would still show the tail of this text.
  root.Put("OUT/FFI0.DAT", "ein viel l\xE4ngerer alter Inhalt\r\n");
  HANDLE file =
      CreateFileA("\\OUT\\FFI0.DAT", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The length is given because the text holds a zero byte: built from the pointer alone, the
  // string would end after two bytes and the zero byte would go untested.
  const std::string bytes("A\xE4\0B\r\n", 6);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  EXPECT_EQ(written, bytes.size());
  EXPECT_TRUE(CloseHandle(file));
  // Closing twice is refused with an error of its own, so a handle value that has been closed is
  // no longer taken for an open file.
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(root.Read("OUT/FFI0.DAT"), bytes);  // the old, longer text is gone

  file = CreateFileA("\\OUT\\FFI0.DAT", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  char back[16] = {};
  DWORD read = 0;
  // Asks for 16 bytes where the file has 6. Reaching the end is a success with a smaller count,
  // which is why the comparison uses `read` and not the size of the buffer.
  EXPECT_TRUE(ReadFile(file, back, sizeof back, &read, nullptr));
  EXPECT_EQ(std::string(back, read), bytes);
  EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr));  // opened for reading
  CloseHandle(file);
}

// Opens with OPEN_ALWAYS, the mode that would make a missing file, so a name that slipped through
// would leave a trace or open the link's target for writing.
TEST(CreateFileA, RefusesPathsOutsideTheRootAndLinks) {
  kvi::testing::TestRoot root;
  root.Put("aussen/ziel.txt", "bleibt");
  fs::create_directories(root.Path() / "innen");
  fs::create_symlink(root.Path() / "aussen" / "ziel.txt", root.Path() / "innen" / "link.txt");
  struct Case {
    const char* name;
    DWORD error;
  };
  const Case cases[] = {
      {"\\innen\\..\\..\\x.txt", ERROR_PATH_NOT_FOUND},
      {"\\innen\\link.txt", ERROR_ACCESS_DENIED},  // never follows a link
      {"\\fehlt\\x.txt", ERROR_PATH_NOT_FOUND},
      {"\\innen", ERROR_ACCESS_DENIED},  // a folder is no file
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CreateFileA(c.name, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr),
              INVALID_HANDLE_VALUE)
        << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  EXPECT_EQ(root.Read("aussen/ziel.txt"), "bleibt");

  // FileRoot() gives access to the setting itself. With it empty, a relative name must fail and
  // not fall back to the working folder of the test, which is where the check for x.txt looks. The
  // old root is put back because the setting outlives this test.
  fs::path saved = kvi::FileRoot();
  kvi::FileRoot().clear();
  EXPECT_EQ(CreateFileA("x.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_FALSE(fs::exists("x.txt"));
  kvi::FileRoot() = saved;
}

// A symbolic link in a folder of a path that leads out of the root is refused by every operation
// of the layer, and the files outside stay as they were; a link that stays inside the root is
// followed as any folder is.
TEST(FileLayer, AFolderLinkOutOfTheRootIsRefused) {
  // Made before `root` on purpose: the names below resolve under the root made last, so this
  // folder becomes a real place outside it that the link can lead to.
  kvi::testing::TestRoot draussen;
  draussen.Put("x.txt", "draussen");
  fs::create_directories(draussen.Path() / "leer");
  kvi::testing::TestRoot root;
  root.Put("innen/a.txt", "innen");
  fs::create_directory_symlink(draussen.Path(), root.Path() / "LINKOUT");
  fs::create_directory_symlink(root.Path() / "innen", root.Path() / "LINKIN");
  // Closes the file at once, so no handle stays open to hold it against a later step. The result
  // is true when both the opening and the closing worked.
  auto geoeffnet = [](const char* name, DWORD access, DWORD creation) {
    HANDLE file = CreateFileA(name, access, 0, nullptr, creation, 0, nullptr);
    return file != INVALID_HANDLE_VALUE && CloseHandle(file);
  };
  WIN32_FIND_DATAA found{};
  struct Case {
    const char* name;
    std::function<bool()> call;
  };
  const Case cases[] = {
      {"open", [&] { return geoeffnet("C:\\LINKOUT\\x.txt", GENERIC_READ, OPEN_EXISTING); }},
      {"create", [&] { return geoeffnet("C:\\LINKOUT\\neu.txt", GENERIC_WRITE, CREATE_NEW); }},
      {"copy out", [] { return CopyFileA("C:\\innen\\a.txt", "C:\\LINKOUT\\k.txt", 0) != 0; }},
      {"copy in", [] { return CopyFileA("C:\\LINKOUT\\x.txt", "C:\\innen\\k.txt", 0) != 0; }},
      {"move out",
       [] {
         return MoveFileExA("C:\\innen\\a.txt", "C:\\LINKOUT\\a.txt", MOVEFILE_REPLACE_EXISTING) !=
                0;
       }},
      {"move in", [] { return MoveFileExA("C:\\LINKOUT\\x.txt", "C:\\innen\\x.txt", 0) != 0; }},
      {"delete", [] { return DeleteFileA("C:\\LINKOUT\\x.txt") != 0; }},
      {"make a folder", [] { return CreateDirectoryA("C:\\LINKOUT\\neu", nullptr) != 0; }},
      {"remove a folder", [] { return RemoveDirectoryA("C:\\LINKOUT\\leer") != 0; }},
      {"list", [&] { return FindFirstFileA("C:\\LINKOUT\\*.*", &found) != INVALID_HANDLE_VALUE; }},
  };
  for (const Case& c : cases) {
    // Without this reset, the ERROR_PATH_NOT_FOUND of one row would satisfy the check of the next
    // even if that call set no error.
    SetLastError(0);
    EXPECT_FALSE(c.call()) << c.name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND)) << c.name;
  }
  EXPECT_EQ(draussen.Read("x.txt"), "draussen");
  EXPECT_TRUE(fs::is_directory(draussen.Path() / "leer"));
  // The two entries are x.txt and leer. One count covers everything the rows tried to put outside:
  // neu.txt, k.txt, a.txt and the folder neu.
  EXPECT_EQ(std::distance(fs::directory_iterator(draussen.Path()), fs::directory_iterator()), 2);
  EXPECT_EQ(root.Read("innen/a.txt"), "innen");
  EXPECT_FALSE(fs::exists(root.Path() / "innen" / "k.txt"));

  // The counterpart to the table: the same kind of link is followed when it stays inside, and the
  // new file appears in the folder it leads to. The listing then holds a.txt and b.txt, so a.txt
  // comes first.
  EXPECT_TRUE(geoeffnet("C:\\LINKIN\\b.txt", GENERIC_WRITE, CREATE_NEW));
  EXPECT_TRUE(fs::exists(root.Path() / "innen" / "b.txt"));
  HANDLE listing = FindFirstFileA("C:\\LINKIN\\*.*", &found);
  ASSERT_NE(listing, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(found.cFileName, "a.txt");
  FindClose(listing);
}

}  // namespace

namespace {

// Opens without sharing, the strictest mode, for the tests that are not about sharing themselves.
HANDLE Open(const char* name, DWORD access, DWORD creation) {
  return CreateFileA(name, access, 0, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Appends to an existing file and fails for a missing one, since OPEN_EXISTING makes none.
bool Append(const char* name, const std::string& bytes) {
  HANDLE file = Open(name, FILE_APPEND_DATA, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  // CloseHandle stands first so that it runs even after a failed write; with `ok` in front, the
  // short circuit would leave the handle open.
  return CloseHandle(file) && ok;
}

// Takes each creation mode through the case that sets it apart, and checks the disk as well as the
// result, since a refused opening must neither make a file nor change one.
TEST(CreateFileA, CreationModes) {
  kvi::testing::TestRoot root;
  root.Put("da.txt", "alt");
  struct Case {
    const char* name;
    DWORD access, creation;
    bool opens;
    DWORD error;
    const char* after;  // the file's bytes afterwards, null when it must not exist
  };
  const Case cases[] = {
      {"\\da.txt", GENERIC_WRITE, CREATE_NEW, false, ERROR_FILE_EXISTS, "alt"},
      {"\\neu.txt", GENERIC_WRITE, CREATE_NEW, true, 0, ""},
      {"\\fehlt1.txt", FILE_APPEND_DATA, OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"\\fehlt2.txt", GENERIC_WRITE, TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"\\offen.txt", GENERIC_WRITE, OPEN_ALWAYS, true, 0, ""},
  };
  for (const Case& c : cases) {
    HANDLE file = Open(c.name, c.access, c.creation);
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens) << c.name;
    if (file != INVALID_HANDLE_VALUE)
      CloseHandle(file);
    else
      EXPECT_EQ(GetLastError(), c.error) << c.name;
    // Drops the leading backslash, so that "\da.txt" becomes "da.txt". Joined to the root with a
    // path that begins at the top, std::filesystem could discard the root on some platforms.
    std::string relative = std::string(c.name).substr(1);
    EXPECT_EQ(fs::exists(root.Path() / relative), c.after != nullptr) << c.name;
    if (c.after) {
      EXPECT_EQ(root.Read(relative), c.after) << c.name;
    }
  }
  // Two separate openings show that appending does not depend on the position a new handle starts
  // with: 3 bytes grow to 8, then to 9.
  EXPECT_TRUE(Append("\\da.txt", "\r\nneu"));
  EXPECT_TRUE(Append("\\da.txt", "!"));
  EXPECT_EQ(root.Read("da.txt"), "alt\r\nneu!");
}

// A block rewritten at an offset of an existing file: the bytes before and after it stay, the
// size is read, and the end is set at the position (cut or filled with zero bytes).
TEST(SetFilePointer, RewritesAtAnOffsetAndSetsTheEnd) {
  kvi::testing::TestRoot root;
  root.Put("job.DLC", "0123456789");
  HANDLE file = Open("\\job.DLC", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileSize(file, nullptr), 10u);
  // The position is followed from here: set to 3, two bytes written move it to 5, and two back
  // from the end of a 10-byte file is 8. The read then asks for 4 bytes and gets the 2 that are
  // left.
  EXPECT_EQ(SetFilePointer(file, 3, nullptr, FILE_BEGIN), 3u);
  DWORD done = 0;
  EXPECT_TRUE(WriteFile(file, "ab", 2, &done, nullptr));
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 5u);
  EXPECT_EQ(SetFilePointer(file, -2, nullptr, FILE_END), 8u);
  char read[4] = {};
  EXPECT_TRUE(ReadFile(file, read, 4, &done, nullptr));
  EXPECT_EQ(std::string(read, done), "89");
  // Refused instead of being clamped to 0. The answer after a failure is also a possible low half
  // of a large position, so the error is checked with it.
  EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  // Read while the handle is still open: what was written shows on the disk without a flush or a
  // close.
  EXPECT_EQ(root.Read("job.DLC"), "012ab56789");

  // First the end moves back to 4, which leaves "012a". Then the position goes to 6, beyond the
  // end, and SetEndOfFile fills bytes 4 and 5 with zeros; the expected text needs its length for
  // the same reason.
  SetFilePointer(file, 4, nullptr, FILE_BEGIN);
  EXPECT_TRUE(SetEndOfFile(file));
  EXPECT_EQ(GetFileSize(file, nullptr), 4u);
  SetFilePointer(file, 6, nullptr, FILE_BEGIN);
  EXPECT_TRUE(SetEndOfFile(file));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(root.Read("job.DLC"), std::string("012a\0\0", 6));
  EXPECT_EQ(GetFileSize(file, nullptr), INVALID_FILE_SIZE);  // closed
}

// The stamp of a file the system writes: the clock, local time, in two-second steps.
TEST(FileTimes, TheClockInTwoSecondSteps) {
  kvi::testing::TestRoot root;
  using namespace std::chrono;
  // An odd second, so that the two-second step shows: 45 is stored as 44, rounded down.
  kvi::SetClock(local_days{year{2012} / May / 5} + hours{10} + minutes{30} + seconds{45});
  HANDLE file = Open("\\AT.txt", GENERIC_WRITE, CREATE_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // Takes the stamp the way a caller would, from file time to local time to calendar fields. The
  // middle step must not shift the hour, since the text is compared with the clock's own local
  // time.
  auto stamp = [](HANDLE h) {
    FILETIME written{}, local{};
    SYSTEMTIME time{};
    EXPECT_TRUE(GetFileTime(h, nullptr, nullptr, &written));
    EXPECT_TRUE(FileTimeToLocalFileTime(&written, &local));
    EXPECT_TRUE(FileTimeToSystemTime(&local, &time));
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d_%02d%02d%02d w%d", time.wYear, time.wMonth,
                  time.wDay, time.wHour, time.wMinute, time.wSecond, time.wDayOfWeek);
    return std::string(text);
  };
  EXPECT_EQ(stamp(file), "20120505_103044 w6");  // a Saturday
  kvi::SetClock(local_days{year{2012} / May / 5} + hours{10} + minutes{31} + seconds{8});
  DWORD written = 0;
  // The write must renew the stamp on a handle that is already open. 8 is an even second and stays
  // as it is.
  WriteFile(file, "x", 1, &written, nullptr);
  EXPECT_EQ(stamp(file), "20120505_103108 w6");
  CloseHandle(file);

  // A copy keeps its source's stamp; the listing shows it too.
  kvi::SetClock(local_days{year{2013} / January / 1});
  // The clock stands at 2013 by now, so a copy stamped with the current time would show 20130101
  // in place of its source's date.
  ASSERT_TRUE(CopyFileA("\\AT.txt", "\\Kopie.txt", 0));
  WIN32_FIND_DATAA found{};
  HANDLE find = FindFirstFileA("\\Kopie.txt", &found);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  FindClose(find);
  SYSTEMTIME time{};
  FileTimeToSystemTime(&found.ftLastWriteTime, &time);
  // Packs the fields into one number for a single comparison: 2012 * 10000 + 5 * 100 + 5 is
  // 20120505, and below it 31 * 100 + 8 is 3108.
  EXPECT_EQ(time.wYear * 10000 + time.wMonth * 100 + time.wDay, 20120505);
  EXPECT_EQ(time.wMinute * 100 + time.wSecond, 3108);
  // The clock is shared by the whole test program, so a fixed time left here would reach the tests
  // that follow.
  kvi::ResetClock();
}

// The rows cover a replaced target, a target kept on request, and refusals on either side of the
// copy. The error is compared for the failing rows alone.
TEST(CopyFileA, OverwritesWholeOrKeepsTheTarget) {
  kvi::testing::TestRoot root;
  root.Put("tmp/AT.txt", "neuer Inhalt");
  root.Put("AnwVS/AT000012312_R_20120505.txt", "alter, l\xE4ngerer Inhalt");
  root.Put("AnwVS/bleibt.txt", "bleibt");
  struct Case {
    const char* from;
    const char* to;
    BOOL failIfExists;
    BOOL result;
    DWORD error;
  };
  const Case cases[] = {
      {"\\tmp\\AT.txt", "C:\\AnwVS\\AT000012312_R_20120505.txt", 0, 1, 0},
      {"\\tmp\\AT.txt", "\\AnwVS\\bleibt.txt", 1, 0, ERROR_FILE_EXISTS},
      {"\\tmp\\fehlt.txt", "\\AnwVS\\x.txt", 0, 0, ERROR_FILE_NOT_FOUND},
      {"\\tmp\\AT.txt", "\\Fehlt\\x.txt", 0, 0, ERROR_PATH_NOT_FOUND},
      {"\\tmp\\AT.txt", "\\AnwVS", 0, 0, ERROR_ACCESS_DENIED},  // a folder
      {"\\tmp\\AT.txt", "\\..\\x.txt", 0, 0, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CopyFileA(c.from, c.to, c.failIfExists), c.result) << c.to;
    if (!c.result) {
      EXPECT_EQ(GetLastError(), c.error) << c.to;
    }
  }
  // The new text has 12 bytes and the old one 22, so leftovers of the old content would be visible
  // here.
  EXPECT_EQ(root.Read("AnwVS/AT000012312_R_20120505.txt"), "neuer Inhalt");
  EXPECT_EQ(root.Read("AnwVS/bleibt.txt"), "bleibt");
  EXPECT_EQ(root.Read("tmp/AT.txt"), "neuer Inhalt");
  int files = 0;  // no copy is left beside its target
  for (const auto& entry : fs::directory_iterator(root.Path() / "AnwVS"))
    files += entry.is_regular_file();
  // The two files are the targets put there at the start. A copy's file under a temporary name, or
  // an x.txt made by the row whose source is missing, would raise the count.
  EXPECT_EQ(files, 2);
}

TEST(DeleteFileA, FilesOnly) {
  kvi::testing::TestRoot root;
  root.Put("tmp/AT.txt", "x");
  fs::create_directories(root.Path() / "Ordner");
  EXPECT_TRUE(DeleteFileA("\\tmp\\AT.txt"));
  EXPECT_FALSE(fs::exists(root.Path() / "tmp" / "AT.txt"));
  // Deleting the same name again is an error and not a silent success, so a caller can tell
  // whether it removed the file itself.
  EXPECT_FALSE(DeleteFileA("\\tmp\\AT.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(DeleteFileA("\\Ordner"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(fs::is_directory(root.Path() / "Ordner"));
}

TEST(RemoveDirectoryA, EmptyFoldersOnly) {
  kvi::testing::TestRoot root;
  root.Put("Voll/body.txt", "x");
  root.Put("DATEI", "");
  fs::create_directories(root.Path() / "Leer");
  struct Case {
    const char* name;
    BOOL result;
    DWORD error;
  };
  // The first two rows name the same folder: the first removes it, and the second shows the error
  // for a folder that is gone.
  const Case cases[] = {
      {"\\Leer", 1, 0},
      {"\\Leer", 0, ERROR_FILE_NOT_FOUND},  // gone already
      {"\\Voll", 0, ERROR_DIR_NOT_EMPTY},   // what it holds stays
      {"\\DATEI", 0, ERROR_DIRECTORY},      // a file
      {"\\..\\Aussen", 0, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(RemoveDirectoryA(c.name), c.result) << c.name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.error)) << c.name;
  }
  EXPECT_FALSE(fs::exists(root.Path() / "Leer"));
  EXPECT_EQ(root.Read("Voll/body.txt"), "x");
  EXPECT_TRUE(fs::exists(root.Path() / "DATEI"));
}

// The refused moves come before the successful one from neu.tmp, which works only if those before
// it left that file in place.
TEST(MoveFileExA, RenamesReplacingOnlyWhenAsked) {
  kvi::testing::TestRoot root;
  root.Put("FIBU/neu.tmp", "neu");
  root.Put("FIBU/alt.DAT", "alt");
  root.Put("FIBU/frei.tmp", "frei");
  fs::create_directories(root.Path() / "FIBU" / "Ordner");
  struct Case {
    const char* from;
    const char* to;
    DWORD flags;
    BOOL result;
    DWORD error;
  };
  const Case cases[] = {
      {"\\FIBU\\neu.tmp", "\\FIBU\\alt.DAT", 0, 0, ERROR_ALREADY_EXISTS},
      {"\\FIBU\\neu.tmp", "\\FIBU\\Ordner", MOVEFILE_REPLACE_EXISTING, 0, ERROR_ACCESS_DENIED},
      {"\\FIBU\\Ordner", "\\FIBU\\x.DAT", 0, 0, ERROR_ACCESS_DENIED},
      {"\\FIBU\\fehlt.tmp", "\\FIBU\\x.DAT", 0, 0, ERROR_FILE_NOT_FOUND},
      {"\\FIBU\\neu.tmp", "\\..\\x.DAT", MOVEFILE_REPLACE_EXISTING, 0, ERROR_PATH_NOT_FOUND},
      {"\\FIBU\\neu.tmp", "C:\\FIBU\\alt.DAT", MOVEFILE_REPLACE_EXISTING, 1, 0},
      {"\\FIBU\\frei.tmp", "\\FIBU\\frei.DAT", 0, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoveFileExA(c.from, c.to, c.flags), c.result) << c.from << " " << c.to;
    // Compared after successes too, with no reset in the loop. The replacing move follows a row
    // that ended in ERROR_PATH_NOT_FOUND, so the move itself has to set the error to 0.
    EXPECT_EQ(GetLastError(), c.error) << c.from << " " << c.to;
  }
  EXPECT_EQ(root.Read("FIBU/alt.DAT"), "neu");
  EXPECT_EQ(root.Read("FIBU/frei.DAT"), "frei");
  EXPECT_FALSE(fs::exists(root.Path() / "FIBU" / "neu.tmp"));
  EXPECT_FALSE(fs::exists(root.Path() / "FIBU" / "frei.tmp"));
  EXPECT_TRUE(fs::is_directory(root.Path() / "FIBU" / "Ordner"));
}

// A failure on purpose hits the chosen call of its kind once and touches no file.
TEST(FileFaults, TheChosenCallFailsAndChangesNothing) {
  kvi::testing::TestRoot root;
  root.Put("tmp/AT.txt", "x");
  // The number chooses which call of the kind fails, counted from here: 2 lets the first delete
  // pass. Without a number it is the next one. The kinds are counted apart, so all four can be set
  // up together.
  kvi::FailFileCall(kvi::FileCall::Delete, ERROR_ACCESS_DENIED, 2);
  kvi::FailFileCall(kvi::FileCall::Copy, ERROR_WRITE_FAULT);
  kvi::FailFileCall(kvi::FileCall::Create, ERROR_PATH_NOT_FOUND);
  kvi::FailFileCall(kvi::FileCall::Move, ERROR_WRITE_FAULT);
  EXPECT_EQ(CreateFileA("\\tmp\\neu.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(fs::exists(root.Path() / "tmp" / "neu.txt"));
  EXPECT_FALSE(CopyFileA("\\tmp\\AT.txt", "\\tmp\\Kopie.txt", 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_FAULT));
  EXPECT_FALSE(fs::exists(root.Path() / "tmp" / "Kopie.txt"));
  // The failure set for Move is still waiting at this point. This copy neither meets it nor uses
  // it up, since the move further down still fails.
  EXPECT_TRUE(CopyFileA("\\tmp\\AT.txt", "\\tmp\\Kopie.txt", 0));  // the next one works
  EXPECT_TRUE(DeleteFileA("\\tmp\\Kopie.txt"));                    // the first delete too
  EXPECT_FALSE(DeleteFileA("\\tmp\\AT.txt"));                      // the second fails
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(fs::exists(root.Path() / "tmp" / "AT.txt"));
  EXPECT_FALSE(MoveFileExA("\\tmp\\AT.txt", "\\tmp\\AT.DAT", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_FAULT));
  EXPECT_TRUE(fs::exists(root.Path() / "tmp" / "AT.txt"));
  EXPECT_FALSE(fs::exists(root.Path() / "tmp" / "AT.DAT"));
  // Set up and cleared at once: the delete that follows would be the one to fail, and it succeeds
  // because the clearing drops failures that have not yet struck.
  kvi::FailFileCall(kvi::FileCall::Delete, ERROR_ACCESS_DENIED);
  kvi::ClearFileFaults();
  EXPECT_TRUE(DeleteFileA("\\tmp\\AT.txt"));
}

// Collects the names of one search. `error` receives why the search ended: the error of the first
// call when nothing was found, otherwise that of the last FindNextFileA.
std::vector<std::string> List(const char* pattern, DWORD* error) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found{};
  HANDLE find = FindFirstFileA(pattern, &found);
  if (find == INVALID_HANDLE_VALUE) {
    *error = GetLastError();
    return names;
  }
  // FindFirstFileA has already delivered the first entry, so the loop takes a name before asking
  // for the next. The error is read before FindClose, which may change it.
  do names.push_back(found.cFileName);
  while (FindNextFileA(find, &found));
  *error = GetLastError();
  FindClose(find);
  return names;
}

TEST(FindFirstFileA, FilesOfAFolderInNameOrder) {
  kvi::testing::TestRoot root;
  for (const char* name : {"b_R_.txt", "A_RT.txt", "c.TXT", "e.dat", "f"})
    root.Put(std::string("Antwort/") + name, "x");
  // The folder's name matches "*.txt" and "*.*", so its absence from both lists is due to its
  // being a folder and not to the pattern.
  fs::create_directories(root.Path() / "Antwort" / "d.txt");  // a folder is not listed
  fs::create_directories(root.Path() / "Leer");
  using Names = std::vector<std::string>;
  struct Case {
    const char* pattern;
    Names names;
    DWORD error;
  };
  // The patterns are chosen for their edges: "*.*" also finds f, which has no dot; "*.txt" finds
  // c.TXT; "?.DAT" finds e.dat, with one character before the dot; "*R_*" passes over A_RT.txt,
  // where a T follows the R.
  const Case cases[] = {
      {"C:\\Antwort\\*.*", {"A_RT.txt", "b_R_.txt", "c.TXT", "e.dat", "f"}, ERROR_NO_MORE_FILES},
      {"\\Antwort\\*.txt", {"A_RT.txt", "b_R_.txt", "c.TXT"}, ERROR_NO_MORE_FILES},
      {"\\Antwort\\?.DAT", {"e.dat"}, ERROR_NO_MORE_FILES},
      {"\\Antwort\\*R_*", {"b_R_.txt"}, ERROR_NO_MORE_FILES},
      {"\\Leer\\*.*", {}, ERROR_FILE_NOT_FOUND},
      {"\\Fehlt\\*.*", {}, ERROR_PATH_NOT_FOUND},
      {"\\..\\*.*", {}, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    DWORD error = 0;
    EXPECT_EQ(List(c.pattern, &error), c.names) << c.pattern;
    EXPECT_EQ(error, c.error) << c.pattern;
  }
}

TEST(FindFirstFileExA, FoldersAndLinksAsWindowsListsThem) {
  kvi::testing::TestRoot root;
  root.Put("V/b.lnk", "12345");
  root.Put("V/Unter/c.lnk", "");
  root.Put("V/.versteckt", "");
  // A relative target is resolved from the link's own folder, so this leads to V/Unter.
  fs::create_directory_symlink("Unter", root.Path() / "V" / "a-verweis");
  WIN32_FIND_DATAA found{};
  HANDLE find =
      FindFirstFileExA("\\V\\*.*", FindExInfoStandard, &found, FindExSearchNameMatch, nullptr, 0);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  std::vector<std::string> listed;
  do {
    listed.push_back(std::string(found.cFileName) + " " + std::to_string(found.dwFileAttributes) +
                     " " + std::to_string(found.nFileSizeLow));
  } while (FindNextFileA(find, &found));
  FindClose(find);
  // Each entry is name, attributes in decimal and size: 16 is a folder, 32 a file, 1024 a link.
  // Unter comes after b.lnk, so the order disregards case; by byte values the capital U would come
  // before a-verweis.
  EXPECT_EQ(listed, (std::vector<std::string>{". 16 0", ".. 16 0", ".versteckt 32 0",
                                              "a-verweis 1024 0", "b.lnk 32 5", "Unter 16 0"}));
  // With this pattern the first answer is already the file, not ".", since the two dot entries
  // belong to the patterns that match every name.
  EXPECT_EQ(FindFirstFileExA("\\V\\*.lnk", FindExInfoStandard, &found, FindExSearchNameMatch,
                             nullptr, 0) != INVALID_HANDLE_VALUE,
            true);
  EXPECT_STREQ(found.cFileName, "b.lnk");
  EXPECT_EQ(GetFileAttributesA("\\V\\Unter"), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA("\\V\\Fehlt"), INVALID_FILE_ATTRIBUTES);
}

TEST(FileMarks, InUseAndReadOnlyAsTheScriptSetsThem) {
  kvi::testing::TestRoot root;
  root.Put("D/STAMM.KVI", "x");
  // Marked in lower case and opened in upper case: both spellings must lead to the same mark.
  kvi::MarkFileInUse("C:\\D\\stamm.kvi");
  EXPECT_EQ(CreateFileA("\\D\\STAMM.KVI", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  HANDLE shared = CreateFileA("\\D\\STAMM.KVI", GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(shared, INVALID_HANDLE_VALUE);
  CloseHandle(shared);
  kvi::MarkFolderReadOnly("\\D");
  EXPECT_EQ(CreateFileA("\\D\\NEU.KVI", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(DeleteFileA("\\D\\STAMM.KVI"));
  EXPECT_FALSE(CreateDirectoryA("\\D\\Unter", nullptr));
  // Takes away both marks at once, as the delete after it shows, and keeps them from reaching
  // later tests.
  kvi::ClearFileMarks();
  EXPECT_TRUE(DeleteFileA("\\D\\STAMM.KVI"));
}

// A file opened without sharing is held against other processes, not against the callers of
// the own process; a refused open changes nothing (an emptying open leaves the bytes).
TEST(CreateFileA, ShareModeZeroHoldsTheFileAgainstOtherProcesses) {
  kvi::testing::TestRoot root;
  root.Put("D/SEITE.TXT", "gehalten");
  root.Put("D/FREI.TXT", "frei");
  // Tries one opening and returns its error, or 0 when it worked. The handle is closed again at
  // once, so that a trial does not itself hold the file for the next one.
  auto offen = [](const char* name, DWORD share, DWORD creation = OPEN_EXISTING) {
    HANDLE file = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, share, nullptr, creation,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD fehler = file == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return fehler;
  };
  {
    kvi::testing::OtherProcess andere;
    // The handles are dropped on purpose: the files stay held until that process ends, at the
    // close of this block. The table relies on both being held when Start returns. GETEILT.TXT
    // does not exist before and is made here.
    ASSERT_TRUE(andere.Start([] {
      CreateFileA("\\D\\SEITE.TXT", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      CreateFileA("\\D\\GETEILT.TXT", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0,
                  nullptr);
    }));
    struct Case {
      const char* name;
      DWORD share;
      DWORD creation;
      DWORD fehler;
    };
    // Both sides must agree to share. Offering it does not help against a holder without sharing
    // (second row), and asking for the file alone fails although its holder shares it (fifth row).
    const Case cases[] = {
        {"\\D\\SEITE.TXT", 0, OPEN_EXISTING, ERROR_SHARING_VIOLATION},
        {"\\D\\SEITE.TXT", FILE_SHARE_READ, OPEN_EXISTING, ERROR_SHARING_VIOLATION},
        {"\\D\\SEITE.TXT", 0, CREATE_ALWAYS, ERROR_SHARING_VIOLATION},
        {"\\D\\GETEILT.TXT", FILE_SHARE_READ, OPEN_EXISTING, 0},
        {"\\D\\GETEILT.TXT", 0, OPEN_EXISTING, ERROR_SHARING_VIOLATION},
        {"\\D\\FREI.TXT", 0, OPEN_EXISTING, 0},
    };
    for (const Case& c : cases)
      EXPECT_EQ(offen(c.name, c.share, c.creation), c.fehler) << c.name << " " << c.share;
    // The row with CREATE_ALWAYS would have emptied the file, so the refusal has to come before
    // the emptying.
    EXPECT_EQ(root.Read("D/SEITE.TXT"), "gehalten");

    // Two handles of this process do not lock each other out.
    HANDLE eins = CreateFileA("\\D\\FREI.TXT", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(eins, INVALID_HANDLE_VALUE);
    EXPECT_EQ(offen("\\D\\FREI.TXT", 0), 0u);
    // ... but another process is locked out while one of them lives.
    kvi::testing::OtherProcess dritte;
    DWORD dort = 0;
    // The result comes back through a pipe because the other process has its own memory: a
    // variable set there would not change here.
    int rohr[2];
    ASSERT_EQ(pipe(rohr), 0);
    ASSERT_TRUE(dritte.Start([&] {
      DWORD fehler = offen("\\D\\FREI.TXT", 0);
      (void)!write(rohr[1], &fehler, sizeof fehler);
    }));
    // Waits until the other process has made its attempt. `eins` must stay open up to then, and
    // its closing further down would otherwise race with that attempt.
    ASSERT_EQ(read(rohr[0], &dort, sizeof dort), static_cast<ssize_t>(sizeof dort));
    close(rohr[0]);
    close(rohr[1]);
    EXPECT_EQ(dort, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    CloseHandle(eins);
  }
  // The other process has ended: its files are free.
  EXPECT_EQ(offen("\\D\\SEITE.TXT", 0), 0u);
  EXPECT_EQ(offen("\\D\\GETEILT.TXT", 0), 0u);
}

// A file opened with FILE_FLAG_DELETE_ON_CLOSE goes when that handle closes, while it is held,
// and only when its name still leads to it.
TEST(CreateFileA, DeleteOnCloseRemovesTheFileItHolds) {
  kvi::testing::TestRoot root;
  root.Put("D/REST.TXT", "Rest");
  root.Put("D/WEG.TXT", "weg");
  HANDLE rest = CreateFileA("\\D\\REST.TXT", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(rest, INVALID_HANDLE_VALUE);
  // The flag takes effect at the closing and not at the opening, so the name is still there while
  // the handle lives.
  EXPECT_TRUE(fs::exists(root.Path() / "D" / "REST.TXT"));
  CloseHandle(rest);
  EXPECT_FALSE(fs::exists(root.Path() / "D" / "REST.TXT"));

  HANDLE weg = CreateFileA("\\D\\WEG.TXT", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(weg, INVALID_HANDLE_VALUE);
  // The file moved on, and a new one took its name meanwhile: the new one stays.
  ASSERT_TRUE(MoveFileExA("\\D\\WEG.TXT", "\\D\\ZIEL.TXT", 0));
  root.Put("D/WEG.TXT", "neu");
  // The handle still belongs to the file now called ZIEL.TXT, while the name it was opened by
  // leads to another one. Neither is deleted: not the stranger under the old name, nor the moved
  // file under its new one.
  CloseHandle(weg);
  EXPECT_EQ(root.Read("D/WEG.TXT"), "neu");
  EXPECT_EQ(root.Read("D/ZIEL.TXT"), "weg");
}

// A copy that a killed run left beside its target goes with the next copy into that folder,
// unless a running copy holds it.
TEST(CopyFileA, ClearsTheCopiesThatKilledRunsLeft) {
  kvi::testing::TestRoot root;
  root.Put("tmp/AT.txt", "neu");
  // The four names test the form ".kvi<process>-<n>": the first fits and nobody holds it, the
  // second fits but is held, the third has no process number and the fourth no "-<n>". The first
  // belongs to another target than the copy made below, so the clearing covers the folder and not
  // just one target.
  root.Put("AnwVS/AT1_R_20120504.txt.kvi4711-1", "halb");
  root.Put("AnwVS/AT2_R_20120504.txt.kvi4712-3", "gehalten");
  root.Put("AnwVS/AT3.txt.kvi-1", "kein solcher Name");
  root.Put("AnwVS/Notiz.kvi12", "kein solcher Name");
  kvi::testing::OtherProcess andere;
  ASSERT_TRUE(andere.Start([] {
    CreateFileA("\\AnwVS\\AT2_R_20120504.txt.kvi4712-3", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                0, nullptr);
  }));
  ASSERT_TRUE(CopyFileA("\\tmp\\AT.txt", "\\AnwVS\\AT1_R_20120505.txt", 0));
  std::vector<std::string> namen;
  for (const auto& entry : fs::directory_iterator(root.Path() / "AnwVS"))
    namen.push_back(entry.path().filename().string());
  // A directory_iterator gives its entries in no fixed order, so they are sorted before the
  // comparison.
  std::sort(namen.begin(), namen.end());
  EXPECT_EQ(namen, (std::vector<std::string>{"AT1_R_20120505.txt", "AT2_R_20120504.txt.kvi4712-3",
                                             "AT3.txt.kvi-1", "Notiz.kvi12"}));
}

TEST(GetTempPathA, TheUsersFolderWithABackslash) {
  kvi::testing::TestRoot root;
  char buffer[64] = "alt";
  // "C:\TEMP\" has 8 characters, and on success the closing zero byte is not counted. The buffer
  // of 4 further down gets 9, which includes it, so a caller can tell the two cases apart by
  // comparing the answer with its size.
  EXPECT_EQ(GetTempPathA(sizeof buffer, buffer), 8u);
  EXPECT_STREQ(buffer, "C:\\TEMP\\");
  EXPECT_TRUE(fs::is_directory(root.Path() / "TEMP"));
  char tiny[4] = "alt";
  EXPECT_EQ(GetTempPathA(sizeof tiny, tiny), 9u);  // the size needed
  EXPECT_STREQ(tiny, "alt");
}

TEST(IsPlainFileName, RefusesFoldersDrivesAndParents) {
  for (const char* name : {"AT.txt", "B1a-1.txt", "Rechnung 12.pdf", "x"})
    EXPECT_TRUE(kvi::IsPlainFileName(name)) << name;
  // The rule is stricter than the file system: "a..b" names no parent folder and is refused all
  // the same, as are a forward slash and a line break.
  for (const char* name : {"", "..", "a\\b", "a/b", "C:x", "..\\x", "a..b", "x\ny"})
    EXPECT_FALSE(kvi::IsPlainFileName(name)) << name;
}

}  // namespace
