/*
 * Keeps a document view's tables and marks in memory, and stores or deletes history documents in
 * the office database. A history document is a HISTORY record, the DOCHEAD records that carry its
 * number, and a stored document under each head's number. Storing writes them in that order and
 * passes each new number on to the next; deleting follows the same links. Both run inside one
 * `Atomically` call that ends at the first failing write, and both ask the service script before
 * they read or write a record.
 */
#include "history32/history32.h"

#include <cstring>
#include <string>
#include <vector>

#include "isamdb/engine.h"
#include "officecore3/keys.h"
#include "officecore3/officecore3.h"
#include "winapi/guarded_call.h"
#include "winapi/paths.h"
#include "winapi/services.h"

int TDocView::CreateTable(const char* name) {
  // A table command reaches the word processor and can not be taken back: the check of every
  // call stops it here.
  kvi::AusgangPruefen();
  kvi::MarkWrite(kvi::WriteChannel::DocumentTable);
  std::string key = name ? name : "";
  // A table's number is its position plus one. With two tables open, the first name again gives 1
  // and a new name gives 3. Tables are only ever appended, so a number handed out stays valid.
  for (std::size_t i = 0; i < tables_.size(); ++i)
    if (tables_[i].name == key) return static_cast<int>(i) + 1;
  tables_.push_back({key, {}});
  return static_cast<int>(tables_.size());
}

bool TDocView::AddToTable(int number, const char* line) {
  kvi::AusgangPruefen();
  if (number < 1 || number > static_cast<int>(tables_.size())) return false;
  kvi::MarkWrite(kvi::WriteChannel::DocumentTable);
  tables_[number - 1].lines.emplace_back(line ? line : "");
  return true;
}

std::vector<std::string> TDocView::Lines(const std::string& name) const {
  for (const auto& table : tables_)
    if (table.name == name) return table.lines;
  return {};
}

// `currency` goes into the journal only; the view does not keep it. A mark set again keeps its
// place in the order.
void TDocView::KVI_AddMaskenSteuerzeichen(const char* name, const char* text,
                                          const char* currency) {
  const std::string key = name ? name : "";
  kvi::RecordServiceCall("TDocView::KVI_AddMaskenSteuerzeichen",
                         {kvi::Quoted(name), kvi::Quoted(text), kvi::Quoted(currency)}, "");
  for (auto& mark : marks_)
    if (mark.first == key) {
      mark.second = text ? text : "";
      return;
    }
  marks_.emplace_back(key, text ? text : "");
}

CKVI_History::CKVI_History(CKVI_IsamKavi* database) : database_(database) {}

int CKVI_History::DeleteHistory(int32_t entry) {
  const std::string service = "CKVI_History::DeleteHistory";
  auto done = [&](int status) {
    kvi::RecordServiceCall(service, {std::to_string(entry)}, std::to_string(status));
    return status;
  };
  if (int status = kvi::ScriptedStatus(service)) return done(status);
  CKVI_IsamKavi* database = kvi::DatabaseOr(database_);
  if (!database || !database->IsOpen()) return done(ISAM_FILE_NOT_OPEN);
  return done(database->Engine().Atomically([&]() -> int {
    CKVI_ClassBase history(database, "HISTORY", "HISTORYSA", "");
    std::vector<unsigned char> key = kvi::NumberKey(entry);
    int status = history.DoRecord(key.data(), "I_HI_AUTO", ISAM_GET_EQUAL);
    if (status != ISAM_OK) return status;
    status = history.DoRecord(key.data(), "I_HI_AUTO", ISAM_DELETE);
    if (status != ISAM_OK) return status;
    // The entry's documents go with it.
    CKVI_ClassBase head(database, "DOCHEAD", "DOCHEADSA", "");
    CKVI_DocDB store(database, "DOCDB");
    // Each pass deletes one head, so the same lookup finds the next one until none is left: an
    // entry with heads 3 and 4 takes two passes, and the third lookup ends the loop. The document
    // goes first because its number is read from the head.
    while (head.DoRecord(key.data(), "I_DH_HISTO", ISAM_GET_EQUAL) == ISAM_OK) {
      long number = 0;
      head.GetLongField(&number, "D_DH_AUTO");
      status = store.DeleteDoc(static_cast<int32_t>(number));
      if (status == ISAM_OK) status = head.DoRecord(key.data(), "I_DH_HISTO", ISAM_DELETE);
      if (status != ISAM_OK) return status;
      key = kvi::NumberKey(entry);
    }
    return ISAM_OK;
  }));
}

// Counts each call, also one that repeats the same number; a null number is kept as empty.
void CKVI_History::SetAccountNo(const char* accountNo, bool, int) {
  accountNo_ = accountNo ? accountNo : "";
  ++setCount_;
}

extern "C" {

int32_t KVI_WriteHistoDocSilent(TWindow*, int, CKVI_IsamKavi* database, const char* path, int kind,
                                int32_t* history, int32_t file, int32_t address, const char* title,
                                int) {
  const std::string service = "KVI_WriteHistoDocSilent";
  int32_t number = 0;
  // Reads `number` when it is called, so an early exit records and returns 0.
  auto done = [&]() {
    kvi::RecordServiceCall(service,
                           {kvi::Quoted(path), std::to_string(kind), std::to_string(file),
                            std::to_string(address), kvi::Quoted(title)},
                           std::to_string(number));
    return number;
  };
  database = kvi::DatabaseOr(database);
  std::string content;
  // The file is read last and before any record is written, so a missing file leaves no entry
  // behind.
  if (kvi::ScriptedStatus(service) || !database || !database->IsOpen() ||
      !kvi::ReadDocumentFile(path, content))
    return done();

  const std::string name = kvi::MapBelowRoot(path).filename().string();
  const std::string heading = title ? title : "";
  const kvi::Session& session = kvi::CurrentSession();
  // Taken once, so that the entry and its head carry the same date and time.
  const unsigned short today = KVI_Datum{}.KVI_GetCurrentDateAsJulian();
  const long now = static_cast<long>(KVI_Zeit{}.KVI_GetCurrentTimeAsJulian());
  int32_t stored = 0;
  int status = database->Engine().Atomically([&]() -> int {
    CKVI_ClassBase entry(database, "HISTORY", "HISTORYSA", "");
    entry.SetStrField("", "D_HI_ACCOUNTNO");
    entry.SetLongField(file, "D_HI_ST_AUTO");
    entry.SetLongField(address, "D_HI_M2_AUTO");
    entry.SetLongField(kind, "D_HI_ART");
    entry.SetStrField("", "D_HI_ANWVS");
    entry.SetUShortField(today, "D_HI_DATE");
    entry.SetLongField(now, "D_HI_TIME");
    entry.SetLongField(session.userNumber, "D_HI_USER");
    // Without a title the entry shows the file name; the head below keeps the empty title.
    entry.SetStrField(heading.empty() ? name.c_str() : heading.c_str(), "D_HI_TEXT");
    std::vector<unsigned char> key = kvi::NumberKey(0);
    int result = entry.DoRecord(key.data(), "I_HI_AUTO", ISAM_INSERT);
    if (result != ISAM_OK) return result;
    long newEntry = 0;
    entry.GetIncr(&newEntry);

    CKVI_ClassBase head(database, "DOCHEAD", "DOCHEADSA", "");
    head.SetLongField(newEntry, "D_DH_HISTO");
    head.SetStrField(name.c_str(), "D_DH_FILENAME");
    head.SetStrField(heading.c_str(), "D_DH_HE_NAME");
    head.SetUShortField(today, "D_DH_CH_DATE");
    head.SetLongField(now, "D_DH_CH_TIME");
    head.SetLongField(session.userNumber, "D_DH_CH_USER");
    result = head.DoRecord(key.data(), "I_DH_AUTO", ISAM_INSERT);
    if (result != ISAM_OK) return result;
    long docHead = 0;
    head.GetIncr(&docHead);
    // Only the first two characters of the kind are passed: 13 gives "13", and 130 also gives
    // "13".
    result = CKVI_DocDB(database, "DOCDB")
                 .Put(static_cast<int32_t>(docHead), content,
                      std::to_string(kind).substr(0, 2).c_str(), name);
    // Set only after all three writes succeeded; on failure `number` stays 0 and the caller's
    // `*history` is untouched.
    if (result == ISAM_OK) stored = static_cast<int32_t>(newEntry);
    return result;
  });
  if (status == ISAM_OK) {
    number = stored;
    if (history) *history = stored;
  }
  return done();
}

}  // extern "C"
