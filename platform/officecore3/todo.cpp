/*
 * Reads, creates and updates job records through CKVI_ClassBase record buffers and passes on the
 * database status, 0 meaning success. Fetching and saving share one member record, so a save
 * writes back what the last fetch left there plus the new status. Creating fills a fresh record
 * and takes the type and kind number from the last successful kind lookup, which therefore has to
 * come first. The WV_ calls ask for a scripted status before they go to the database, and they
 * journal failures as well as successes.
 */
#include "officecore3/todo.h"

#include <cstring>
#include <string>

#include "winapi/services.h"

namespace {

constexpr const char* kJobs = "TODO";
constexpr const char* kJobRecord = "TODOSA";
constexpr const char* kJobIndex = "I_TODO_AUTO";

// A follow-up kind read by its number.
int ReadKind(CKVI_IsamKavi* database, long number, CKVI_ClassBase& kind) {
  // DoRecord gets the key by address, so it is narrowed to 32 bits first; a long is wider on some
  // platforms.
  int32_t key = static_cast<int32_t>(number);
  return kind.DoRecord(&key, "I_PTOD_AUTO", ISAM_GET_EQUAL);
}

}  // namespace

CKVI_ToDo::CKVI_ToDo(CKVI_IsamKavi* database)
    : database_(database), job_(database, kJobs, kJobRecord) {}

int CKVI_ToDo::WV_GetJob(long number) {
  int status = kvi::ScriptedStatus("CKVI_ToDo::WV_GetJob");
  if (status == 0) {
    int32_t key = static_cast<int32_t>(number);
    status = job_.DoRecord(&key, kJobIndex, ISAM_GET_EQUAL);
  }
  // A failed fetch also withdraws an earlier success, so WV_SaveJob then refuses to write.
  fetched_ = status == 0;
  kvi::RecordServiceCall("CKVI_ToDo::WV_GetJob", {std::to_string(number)}, std::to_string(status));
  return status;
}

int CKVI_ToDo::WV_SaveJob(int newStatus) {
  long number = 0;
  // Read before the checks because the journal entry names the job even when the save is refused.
  job_.GetLongField(&number, "D_TODO_AUTO");
  int status = kvi::ScriptedStatus("CKVI_ToDo::WV_SaveJob");
  if (status == 0 && !fetched_) status = ISAM_INVALID_POSITIONING;
  if (status == 0) {
    job_.SetLongField(newStatus, "D_TODO_STATUS");
    int32_t key = static_cast<int32_t>(number);
    status = job_.DoRecord(&key, kJobIndex, ISAM_UPDATE);
  }
  kvi::RecordServiceCall("CKVI_ToDo::WV_SaveJob",
                         {std::to_string(number), std::to_string(newStatus)},
                         std::to_string(status));
  return status;
}

int CKVI_ToDo::GetPToDoByIncr(long number) {
  CKVI_ClassBase kind(database_, "PTODO", "PTODOSA");
  int status = ReadKind(database_, number, kind);
  // After a failed lookup the previous kind stays in force for WV_CreateJob.
  if (status == 0) {
    kind_ = number;
    kind.GetLongField(&kindType_, "D_PTOD_TYP");
  }
  return status;
}

int CKVI_ToDo::GetDescriptionByIncr(long number, char* buffer, int size) {
  if (!buffer || size <= 0) return ISAM_DATA_BUFFER_TOO_SHORT;
  // A failed lookup thus leaves an empty text in the buffer.
  buffer[0] = '\0';
  CKVI_ClassBase kind(database_, "PTODO", "PTODOSA");
  int status = ReadKind(database_, number, kind);
  if (status == 0) {
    kind.GetStrField(buffer, "D_PTOD_NAME", size);
    for (int end = static_cast<int>(std::strlen(buffer)); end > 0 && buffer[end - 1] == ' ';)
      buffer[--end] = '\0';
  }
  return status;
}

int CKVI_ToDo::WV_CreateJob(const char* description, const char* code, long file, long user,
                            unsigned short date, int entry, int time, int jobStatus, int priority,
                            long* number) {
  int status = kvi::ScriptedStatus("CKVI_ToDo::WV_CreateJob");
  long made = 0;
  if (status == 0) {
    CKVI_ClassBase job(database_, kJobs, kJobRecord);
    // Fields that are not set below, the job's own number among them, go into the insert as zero.
    std::memset(job.Record(), 0, static_cast<std::size_t>(job.RecordLength()));
    job.SetLongField(file, "D_TODO_CM_AUTO");
    job.SetLongField(jobStatus, "D_TODO_STATUS");
    job.SetLongField(kindType_, "D_TODO_TYP");
    job.SetLongField(kind_, "D_TODO_PTOD");
    job.SetLongField(user, "D_TODO_USER");
    job.SetUShortField(date, "D_TODO_DATUM");
    job.SetStrField(code ? code : "", "D_TODO_CODE");
    job.SetLongField(entry, "D_TODO_ART");
    job.SetLongField(time, "D_TODO_ZEIT");
    job.SetLongField(priority, "D_TODO_PRIO");
    job.SetStrField(description ? description : "", "D_TODO_TEXT");
    int32_t key = 0;
    status = job.DoRecord(&key, kJobIndex, ISAM_INSERT);
    if (status == 0) job.GetIncr(&made);
  }
  // On failure the caller gets 0, not the value the variable held before.
  if (number) *number = made;
  kvi::RecordServiceCall(
      "CKVI_ToDo::WV_CreateJob",
      {kvi::Quoted(description), kvi::Quoted(code), std::to_string(file), std::to_string(user),
       std::to_string(date), std::to_string(entry), std::to_string(time), std::to_string(jobStatus),
       std::to_string(priority), std::to_string(kindType_)},
      std::to_string(status) + (status == 0 ? " Nr. " + std::to_string(made) : ""));
  return status;
}
