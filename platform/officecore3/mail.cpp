// The outbox, the mail journal and the job relations of sent mails.
#include "officecore3/mail.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "isamdb/engine.h"
#include "officecore3/keys.h"
#include "officecore3/session.h"
#include "winapi/services.h"

namespace {

// Copied with memcpy because a field in a raw block need not be aligned for an int32_t; the caller
// must ensure that the block is not null and holds four bytes from `offset`.
int32_t Int32At(const void* block, std::size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, static_cast<const char*>(block) + offset, sizeof value);
  return value;
}

// The NUL-terminated text at `offset` of a block, at most `size` characters.
std::string TextAt(const void* block, std::size_t offset, std::size_t size) {
  const char* text = static_cast<const char*>(block) + offset;
  return std::string(text, strnlen(text, size));
}

// True for a size of 0 as well, since there is no byte to contradict it.
bool AllZero(const unsigned char* bytes, std::size_t size) {
  return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
}

bool Usable(CKVI_IsamKavi* database) {
  return database && database->IsOpen();
}

}  // namespace

// Only the first character of `kind` is kept, so "DOK" is stored as 'D'; a null or empty text
// becomes a blank. The last argument is ignored.
void tMTJRel::Add(int32_t docHead, int32_t history, int32_t journal, int32_t address,
                  const char* kind, void*) {
  tMTJRelEntry entry;
  entry.docHead = docHead;
  entry.history = history;
  entry.journal = journal;
  entry.address = address;
  entry.kind = kind && *kind ? kind[0] : ' ';
  entries_.push_back(entry);
}

// Hands out entries in the order they were added and advances the shared cursor. The pointer leads
// into the object's own list, so do not hold it across a later Add.
const tMTJRelEntry* tMTJRel::GetNext() {
  return next_ < entries_.size() ? &entries_[next_++] : nullptr;
}

CKVI_AmailOUT::CKVI_AmailOUT(CKVI_IsamKavi* database) : database_(kvi::DatabaseOr(database)) {}

// A mail number of 0 in the record inserts a new mail, any other number overwrites the stored one.
// On success the number is written back into the caller's record, which must therefore be
// writable.
int CKVI_AmailOUT::Write(void* record, int count, const void* attachments) {
  const std::string service = "CKVI_AmailOUT::Write";
  int32_t number = record ? Int32At(record, kMailNumberAt) : 0;
  // `number` is captured by reference: after a successful insert the call is logged with the
  // assigned number, after a failure with the one passed in.
  auto done = [&](int status) {
    kvi::RecordServiceCall(service, {std::to_string(number), std::to_string(count)},
                           std::to_string(status));
    return status;
  };
  // A scripted status other than 0 ends the call before the arguments are checked or anything is
  // written.
  if (int status = kvi::ScriptedStatus(service)) return done(status);
  if (!record || count < 0 || (count > 0 && !attachments)) return done(ISAM_INVALID_OPERATION);
  if (!Usable(database_)) return done(ISAM_FILE_NOT_OPEN);

  int32_t stored = number;
  // Mail and attachments are written within one Atomically call; the first status other than
  // ISAM_OK leaves the lambda and becomes the result.
  int status = database_->Engine().Atomically([&]() -> int {
    CKVI_ClassBase mail(database_, "TAMAILOUT", "TAMAILOUTSA", "");
    // The copies below move exactly kMailRecordSize bytes, so a record of another length in the
    // dictionary must stop here or memcpy would not fit the buffer.
    if (!mail.Record() || mail.RecordLength() != kMailRecordSize) return ISAM_UNKNOWN_NAME;
    std::vector<unsigned char> key = kvi::NumberKey(number);
    if (number == 0) {
      std::memcpy(mail.Record(), record, kMailRecordSize);
      int inserted = mail.DoRecord(key.data(), "I_MO_AUTO", ISAM_INSERT);
      if (inserted != ISAM_OK) return inserted;
      long assigned = 0;
      // The assigned number is fetched right after the insert, because the attachments need it as
      // their owner.
      mail.GetIncr(&assigned);
      stored = static_cast<int32_t>(assigned);
    } else {
      // The read comes before the copy: it fills the same buffer and would overwrite the caller's
      // data if the order were swapped. It also makes an unknown number fail instead of creating a
      // mail.
      int read = mail.DoRecord(key.data(), "I_MO_AUTO", ISAM_GET_EQUAL);
      if (read != ISAM_OK) return read;
      std::memcpy(mail.Record(), record, kMailRecordSize);
      int updated = mail.DoRecord(key.data(), "I_MO_AUTO", ISAM_UPDATE);
      if (updated != ISAM_OK) return updated;
    }
    // A count of 0 leaves the stored attachments alone. To remove them all, a caller passes one
    // block of zeros with count 1: the old ones are deleted and the empty block is skipped.
    if (count == 0) return ISAM_OK;

    // The mail's attachments are replaced by the ones given.
    CKVI_ClassBase attachment(database_, "TAMAILATT", "TAMAILATTACHMENTSA", "");
    if (!attachment.Record() || attachment.RecordLength() != kMailAttachmentSize)
      return ISAM_UNKNOWN_NAME;
    std::vector<unsigned char> mailKey = kvi::NumberKey(stored);
    // Each round seeks the mail's number afresh, since the record found before is gone. With
    // owners 7, 7 and 9 and mail 7, two rounds delete and the third meets 9 and stops.
    while (attachment.DoRecord(mailKey.data(), "I_MA_MO_AUTO", ISAM_GET_GREATER_OR_EQUAL) ==
           ISAM_OK) {
      long owner = 0;
      attachment.GetLongField(&owner, "D_MA_MO_AUTO");
      if (owner != stored) break;
      int deleted = attachment.DoRecord(mailKey.data(), "I_MA_MO_AUTO", ISAM_DELETE);
      if (deleted != ISAM_OK) return deleted;
    }
    const auto* bytes = static_cast<const unsigned char*>(attachments);
    for (int i = 0; i < count; ++i, bytes += kMailAttachmentSize) {
      // An unused slot; the loop header still moves `bytes` on to the next block.
      if (AllZero(bytes, kMailAttachmentSize)) continue;
      std::memcpy(attachment.Record(), bytes, kMailAttachmentSize);
      // Number and owner in the caller's block are overwritten: 0 requests a new number, and the
      // owner of a new mail is known only now.
      attachment.SetLongField(0, "D_MA_AUTO");
      attachment.SetLongField(stored, "D_MA_MO_AUTO");
      std::vector<unsigned char> key = kvi::NumberKey(0);
      int inserted = attachment.DoRecord(key.data(), "I_MA_AUTO", ISAM_INSERT);
      if (inserted != ISAM_OK) return inserted;
    }
    return ISAM_OK;
  });
  if (status == ISAM_OK) {
    number = stored;
    std::memcpy(static_cast<char*>(record) + kMailNumberAt, &stored, sizeof stored);
  }
  return done(status);
}

CKVI_ToDoJournalRel::CKVI_ToDoJournalRel(CKVI_IsamKavi* database)
    : CKVI_ClassBase(database, "JOURREL", "JOURRELSA", "") {}

// Reads into the object's own record buffer, from which WriteRecord later takes the number; the
// second argument is unused.
int CKVI_ToDoJournalRel::ReadRecord(int32_t number, int) {
  std::vector<unsigned char> key = kvi::NumberKey(number);
  return DoRecord(key.data(), "I_JOURREL_AUTO", ISAM_GET_EQUAL);
}

// Updates the record whose number stands in the buffer, so a record must have been loaded first.
// The call is logged even when a scripted status suppresses the update.
int CKVI_ToDoJournalRel::WriteRecord(int) {
  long number = 0, history = 0, docHead = 0;
  GetLongField(&number, "D_JOREL_AUTO");
  GetLongField(&history, "D_JOREL_HI_AUTO");
  GetLongField(&docHead, "D_JOREL_DH_AUTO");
  int status = kvi::ScriptedStatus("CKVI_ToDoJournalRel::WriteRecord");
  std::vector<unsigned char> key = kvi::NumberKey(static_cast<int32_t>(number));
  if (status == ISAM_OK) status = DoRecord(key.data(), "I_JOURREL_AUTO", ISAM_UPDATE);
  kvi::RecordServiceCall("CKVI_ToDoJournalRel::WriteRecord",
                         {std::to_string(number), "Historie " + std::to_string(history),
                          "Dokument " + std::to_string(docHead)},
                         std::to_string(status));
  return status;
}

extern "C" {

// Returns the number of the new journal entry, or 0 when nothing was written. A null mail record
// is accepted and stores mail number 0, but `block` is required.
int32_t PutMailToJournal(CKVI_IsamKavi* database, int kind, const void* mailRecord, void* block,
                         int) {
  database = kvi::DatabaseOr(database);
  int32_t mail = mailRecord ? Int32At(mailRecord, kMailNumberAt) : 0;
  int32_t journal = 0;
  auto done = [&]() {
    kvi::RecordServiceCall("PutMailToJournal", {std::to_string(kind), std::to_string(mail)},
                           std::to_string(journal));
    return journal;
  };
  if (kvi::ScriptedStatus("PutMailToJournal") || !block || !Usable(database)) return done();
  CKVI_ClassBase entry(database, "JOURNAL", "JOURNALSA", "");
  if (!entry.Record()) return done();
  entry.SetLongField(kind, "D_JO_KIND");
  entry.SetLongField(mail, "D_JO_MAIL_AUTO");
  entry.SetLongField(Int32At(block, kJournalFileAt), "D_JO_ST_AUTO");
  entry.SetLongField(Int32At(block, kJournalAddressAt), "D_JO_M2_AUTO");
  // The day is read as four bytes but stored in two, so only values up to 65535 survive unchanged.
  entry.SetUShortField(static_cast<unsigned short>(Int32At(block, kJournalDayAt)), "D_JO_DATE");
  entry.SetLongField(Int32At(block, kJournalTimeAt), "D_JO_TIME");
  entry.SetLongField(kvi::CurrentSession().userNumber, "D_JO_USER");
  entry.SetLongField(Int32At(block, kJournalArtAt), "D_JO_ART");
  entry.SetLongField(Int32At(block, kJournalStateAt), "D_JO_STATE");
  entry.SetStrField(TextAt(block, kJournalFlagAt, 1).c_str(), "D_JO_FLAG");
  entry.SetStrField(TextAt(block, kJournalSubjectAt, 60).c_str(), "D_JO_SUBJECT");
  // The limit is the distance to the state field, so a text without a terminating zero cannot run
  // into it.
  entry.SetStrField(TextAt(block, kJournalTextAt, kJournalStateAt - kJournalTextAt).c_str(),
                    "D_JO_TEXT");
  std::vector<unsigned char> key = kvi::NumberKey(0);
  if (entry.DoRecord(key.data(), "I_JO_AUTO", ISAM_INSERT) == ISAM_OK) {
    long number = 0;
    entry.GetIncr(&number);
    journal = static_cast<int32_t>(number);
  }
  return done();
}

// Keeps one relation per journal entry: if one exists, its number is returned and `relations` is
// not looked at, so repeating the call adds nothing. Returns 0 when no relation was found or
// written.
int32_t InsertOnlyOneJobRel(CKVI_IsamKavi* database, int32_t journal, tMTJRel* relations, int) {
  database = kvi::DatabaseOr(database);
  int32_t number = 0;
  auto done = [&]() {
    kvi::RecordServiceCall("InsertOnlyOneJobRel", {std::to_string(journal)},
                           std::to_string(number));
    return number;
  };
  if (kvi::ScriptedStatus("InsertOnlyOneJobRel") || !Usable(database)) return done();
  CKVI_ClassBase relation(database, "JOURREL", "JOURRELSA", "");
  if (!relation.Record()) return done();
  std::vector<unsigned char> key = kvi::NumberKey(journal);
  if (relation.DoRecord(key.data(), "I_JOREL_JO_AUTO", ISAM_GET_EQUAL) == ISAM_OK) {
    long stored = 0;
    relation.GetLongField(&stored, "D_JOREL_AUTO");
    number = static_cast<int32_t>(stored);
    return done();
  }
  tMTJRelEntry first;
  // Stays blank when no entry matches, the same value Add stores for a missing kind; the relation
  // is then still inserted.
  first.kind = ' ';
  if (relations) {
    // The cursor belongs to the list, so it is rewound before the search to see every entry and
    // again afterwards, so that the caller's next GetNext starts at the front.
    relations->Reset();
    while (const tMTJRelEntry* e = relations->GetNext()) {
      if (e->journal == journal) {
        // The first match wins: for journal 7 among entries for 4, 7 and 7, the second entry is
        // taken.
        first = *e;
        break;
      }
    }
    relations->Reset();
  }
  // The buffer has already served the lookup above, so it is cleared before the new record is
  // built in it.
  std::memset(relation.Record(), 0, static_cast<std::size_t>(relation.RecordLength()));
  relation.SetLongField(journal, "D_JOREL_JO_AUTO");
  relation.SetLongField(first.history, "D_JOREL_HI_AUTO");
  relation.SetLongField(first.docHead, "D_JOREL_DH_AUTO");
  // The field setter takes a text, so the single character gets its own terminating zero.
  const char kind[2] = {first.kind, '\0'};
  relation.SetStrField(kind, "D_JOREL_KIND");
  std::vector<unsigned char> zero = kvi::NumberKey(0);
  if (relation.DoRecord(zero.data(), "I_JOURREL_AUTO", ISAM_INSERT) == ISAM_OK) {
    long stored = 0;
    relation.GetIncr(&stored);
    number = static_cast<int32_t>(stored);
  }
  return done();
}

}  // extern "C"
