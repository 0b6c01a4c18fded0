// The office's outgoing mail and its journal: the mail library's outbox (TAMAILOUT with the
// attachments in TAMAILATT), the journal entry of a sent mail (JOURNAL), the list of relations
// of a journal entry to documents and history entries (tMTJRel), and the job relation that
// links the journal entry with its history entry and document head (JOURREL).
//
// The senders hand over byte blocks whose values stand at fixed offsets (the mail record of
// 5,614 bytes, attachment records of 779 bytes, the journal block of 708 bytes). Every call that
// writes is recorded in the user-interface journal; a status answered by the service script
// under the call's name makes it fail with that status and write nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "officecore3/database.h"

// Sizes and offsets of the blocks.
constexpr int kMailRecordSize = 5614;
constexpr int kMailAttachmentSize = 779;
constexpr int kMailJournalBlockSize = 708;
constexpr std::size_t kMailNumberAt = 0;        // mail record: 32-bit mail number
constexpr std::size_t kJournalRelationsAt = 0;  // journal block: handle of a tMTJRel
constexpr std::size_t kJournalSubjectAt = 28;   // first 60 characters of the mail text
constexpr std::size_t kJournalFileAt = 93;      // 32-bit file number
constexpr std::size_t kJournalHistoryAt = 101;  // 32-bit history number
constexpr std::size_t kJournalAddressAt = 105;  // 32-bit address number
constexpr std::size_t kJournalArtAt = 367;      // 32-bit
constexpr std::size_t kJournalTextAt = 397;     // the mail text
constexpr std::size_t kJournalStateAt = 660;    // 32-bit
constexpr std::size_t kJournalFlagAt = 668;     // one character
constexpr std::size_t kJournalDayAt = 689;      // 32-bit day number
constexpr std::size_t kJournalTimeAt = 693;     // 32-bit time of day

// One relation of a journal entry.
struct tMTJRelEntry {
  int32_t docHead = 0;  // document head, 0 when none
  int32_t history = 0;  // history entry, 0 when none
  int32_t journal = 0;  // journal entry
  int32_t address = 0;
  char kind = ' ';  // '9' the mail body itself
};

// A list of relations, walked with Reset and GetNext. A journal block carries it as the handle
// of a carried object (officecore3/carried.h) in its first 32 bits; 0 means none.
class tMTJRel {
 public:
  void Add(int32_t docHead, int32_t history, int32_t journal, int32_t address, const char* kind,
           void* reserved);
  void Reset() { next_ = 0; }
  // The next relation, null after the last.
  const tMTJRelEntry* GetNext();
  std::size_t Count() const { return entries_.size(); }

 private:
  std::vector<tMTJRelEntry> entries_;
  std::size_t next_ = 0;
};

class CKVI_AmailOUT {
 public:
  explicit CKVI_AmailOUT(CKVI_IsamKavi* database);

  // Stores the mail record (kMailRecordSize bytes): a record whose mail number is 0 is added
  // and gets its number at offset 0, any other replaces the stored mail of its number. With
  // `count` attachment records (kMailAttachmentSize bytes each, one after the other) they
  // replace the mail's stored attachments; an all-zero attachment record stands for none. One
  // step: a failure leaves the outbox as it was. Returns 0 or the status.
  int Write(void* record, int count, const void* attachments);

 private:
  CKVI_IsamKavi* database_;
};

// Reads a job relation (JOURREL) by its number and stores it back.
class CKVI_ToDoJournalRel : public CKVI_ClassBase {
 public:
  explicit CKVI_ToDoJournalRel(CKVI_IsamKavi* database);
  // Reads the job relation `number` by I_JOURREL_AUTO (mode 10000); returns the status.
  int ReadRecord(int32_t number, int mode = 10000);
  // Stores the job relation read last (mode 10001); returns the status.
  int WriteRecord(int mode = 10001);
};

extern "C" {
// Enters the mail `mailRecord` of `kind` (2 a sent mail) into the journal with the values of the
// journal block `block`; returns the journal number, 0 when nothing was entered. The block's
// relation list and history number stay as they are.
int32_t PutMailToJournal(CKVI_IsamKavi* database, int kind, const void* mailRecord, void* block,
                         int reserved);
// The one job relation of journal entry `journal`: the one stored already, else a new one that
// takes history entry, document head and kind of the first relation of `relations` for that
// journal entry. Returns its number, 0 when none could be stored.
int32_t InsertOnlyOneJobRel(CKVI_IsamKavi* database, int32_t journal, tMTJRel* relations,
                            int reserved);
}
