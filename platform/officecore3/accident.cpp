/*
 * Answers the reading of an accident from a scripted status. When that status is 0, it also writes
 * a short text file into the user's temporary folder. The file's name is kept in the object only
 * after the write went through, and GetTmpFileName hands out a copy of it.
 */
#include "officecore3/accident.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "officecore3/session.h"
#include "winapi/files.h"
#include "winapi/services.h"

CKVI_Accident::CKVI_Accident(CKVI_IsamKavi* database)
    : CKVI_ClassBase(database, "UNFALLS1", "UNFALLS1SA") {}

CKVI_Accident::~CKVI_Accident() = default;

int CKVI_Accident::ReadAccident(const char* path, TAccidentType type, long number, bool withTexts) {
  const char letter = static_cast<char>(type);
  int status = kvi::ScriptedStatus("CKVI_Accident::ReadAccident");
  if (status == 0) {
    char folder[260] = {};
    status = KVI_GetUserTempPath(folder, sizeof folder) == 0 ? 0 : ISAM_IO_ERROR;
    HANDLE file = INVALID_HANDLE_VALUE;
    std::string name;
    // A name of its own: the first of "UNF<number>_<n>.TMP" that is not there yet.
    for (int n = 1; status == 0 && file == INVALID_HANDLE_VALUE && n < 1000; ++n) {
      name =
          std::string(folder) + "\\UNF" + std::to_string(number) + "_" + std::to_string(n) + ".TMP";
      // CREATE_NEW fails when the name is taken, so the loop tries the next one: with UNF7_1.TMP
      // present, accident 7 gets UNF7_2.TMP. After 999 names the read ends as ISAM_IO_ERROR.
      file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    }
    const std::string content = "Unfall " + std::string(1, letter) + " " + std::to_string(number) +
                                "\r\nDatei " + (path ? path : "") + "\r\n";
    if (file == INVALID_HANDLE_VALUE ||
        !WriteFile(file, content.data(), static_cast<DWORD>(content.size()), nullptr, nullptr))
      status = ISAM_IO_ERROR;
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    // Set last, so a failed read leaves the name of an earlier one in place.
    if (status == 0) workFile_ = name;
  }
  kvi::RecordServiceCall("CKVI_Accident::ReadAccident",
                         {kvi::Quoted(path), std::string(1, letter), std::to_string(number),
                          withTexts ? "true" : "false"},
                         std::to_string(status));
  return status;
}

char* CKVI_Accident::GetTmpFileName(bool) {
  if (workFile_.empty()) return nullptr;
  // One byte more than the name, for the closing zero.
  char* text = static_cast<char*>(std::malloc(workFile_.size() + 1));
  if (text) std::memcpy(text, workFile_.c_str(), workFile_.size() + 1);
  return text;
}
