// The word processor's document view and the document history, as the system's functions call
// them. The view keeps every table command it receives so that the printed result can be
// compared byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TDocView {
 public:
  // A view of the letter that history entry `historyEntry` holds (0: a document that is not in
  // the history); the host opens the view for its letter.
  explicit TDocView(int32_t historyEntry = 0) : historyEntry_(historyEntry) {}

  // The history entry of the letter the view shows.
  int32_t HistoryEntry() const { return historyEntry_; }

  struct Table {
    std::string name;
    std::vector<std::string> lines;
  };

  // Opens a table of the document by name; returns its number (from 1). A name already opened
  // gives its number again.
  int CreateTable(const char* name);
  // Appends one command line to table `number`; false for an unknown number.
  bool AddToTable(int number, const char* line);

  const std::vector<Table>& Tables() const { return tables_; }
  // The lines of a table by name (empty when none).
  std::vector<std::string> Lines(const std::string& name) const;

  // Sets the document's mask control mark `name` to `text` (a mark set again takes the new
  // text); `currency` names the currency of its amounts. Recorded in the user-interface journal.
  void KVI_AddMaskenSteuerzeichen(const char* name, const char* text, const char* currency);
  // The marks set, in the order first set.
  const std::vector<std::pair<std::string, std::string>>& Marks() const { return marks_; }

 private:
  int32_t historyEntry_;
  std::vector<Table> tables_;
  std::vector<std::pair<std::string, std::string>> marks_;
};

class CKVI_IsamKavi;
class TWindow;

// The document history of the office (HISTORY), with the document heads (DOCHEAD) and stored
// documents (DOCDB) of its entries.
class CKVI_History {
 public:
  explicit CKVI_History(CKVI_IsamKavi* database = nullptr);

  // Deletes history entry `entry` with its document heads and stored documents, in one step.
  // Recorded in the user-interface journal. Returns 0, 4 when there is no such entry, or the
  // status of a failed deletion (nothing is then deleted).
  int DeleteHistory(int32_t entry);

  // The file (account) number that the next history entries belong to.
  void SetAccountNo(const char* accountNo, bool reserved, int reserved2);
  const std::string& AccountNo() const { return accountNo_; }
  int SetCount() const { return setCount_; }

 private:
  CKVI_IsamKavi* database_;
  std::string accountNo_;
  int setCount_ = 0;
};

extern "C" {
// Stores the file `path` (a Windows path below the root) without asking as a history document of
// kind `kind`: a history entry of file `file` and address `address` titled `title`, its document
// head and the stored document, in one step. The new entry's number is the result and goes into
// `*history` (0 and `*history` unchanged when nothing was stored). Recorded in the
// user-interface journal.
int32_t KVI_WriteHistoDocSilent(TWindow* window, int reserved1, CKVI_IsamKavi* database,
                                const char* path, int kind, int32_t* history, int32_t file,
                                int32_t address, const char* title, int reserved2);
}
