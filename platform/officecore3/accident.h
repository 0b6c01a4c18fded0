// The suite's accident record class as the accident masks call it: an accident of the office
// read for a letter into a work file of the user, which the word processor merges. Its inner
// working is the office core's; the stand-in answers the status that a test or scenario scripts
// (service "CKVI_Accident::ReadAccident", 0 when none is queued), records every read in the
// journal and, after a read that succeeded, writes a small work file in the user's temporary
// folder under a name of its own (created exclusively, never over another file).
#pragma once

#include <string>

#include "officecore3/database.h"

class CKVI_Accident : public CKVI_ClassBase {
 public:
  // The kind of an accident record: the character code of its type letter.
  enum TAccidentType : int {};

  explicit CKVI_Accident(CKVI_IsamKavi* database);
  ~CKVI_Accident() override;

  // Reads accident `number` of type `type` for the file `path` (a Windows path); the status, 0
  // when it was read and its work file written.
  int ReadAccident(const char* path, TAccidentType type, long number, bool withTexts);
  // The work file of the last read that succeeded as a Windows path: a heap text that the
  // caller frees with free; null when there is none.
  char* GetTmpFileName(bool fullPath);

 private:
  std::string workFile_;
};
