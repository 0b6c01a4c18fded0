// The office's follow-up jobs (TODO) and their kinds (PTODO), as the enforcement masks keep
// them: a job of a file is fetched, saved back with a new status and created from a kind.
//
// Every call is recorded in the user-interface journal; a status answered by the service script
// under the call's name ("CKVI_ToDo::WV_GetJob", ...) makes it fail with that status and change
// nothing.
#pragma once

#include <string>

#include "officecore3/database.h"

class CKVI_ToDo {
 public:
  // Status values of a job: open jobs have a status up to 4 (2 excepted); a done job 256.
  static constexpr int kDone = 256;

  explicit CKVI_ToDo(CKVI_IsamKavi* database);

  // Fetches job `number` into this object. 0, or the status (4: no such job).
  int WV_GetJob(long number);
  // Saves the job fetched last with the status `status`. 0, or the status (8 when no job was
  // fetched).
  int WV_SaveJob(int status);
  // Fetches the follow-up kind `number` into this object; its type becomes the type of the jobs
  // created after it. 0, or the status.
  int GetPToDoByIncr(long number);
  // The description of follow-up kind `number`, without trailing blanks, into `buffer` (`size`
  // bytes, cut and closed with a NUL). 0, or the status.
  int GetDescriptionByIncr(long number, char* buffer, int size);
  // Creates a job of the kind fetched last for file `file`: the description, the three-character
  // code, the responsible person, the date (day number), the job's kind of entry, time of day in
  // minutes (-1 none), status and priority. Its number goes into `*number` when given. 0, or the
  // status.
  int WV_CreateJob(const char* description, const char* code, long file, long user,
                   unsigned short date, int entry, int time, int status, int priority,
                   long* number = nullptr);

 private:
  CKVI_IsamKavi* database_;
  CKVI_ClassBase job_;
  bool fetched_ = false;
  long kind_ = 0;
  long kindType_ = 0;
};
