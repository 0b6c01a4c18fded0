// The word processor's document view and the document history, as the system's functions call
// them. The view keeps every table command it receives so that the printed result can be
// compared byte for byte.
#pragma once

#include <string>
#include <vector>

class TDocView {
 public:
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

 private:
  std::vector<Table> tables_;
};

class CKVI_History {
 public:
  // The file (account) number that the next history entries belong to.
  void SetAccountNo(const char* accountNo, bool reserved, int reserved2);
  const std::string& AccountNo() const { return accountNo_; }
  int SetCount() const { return setCount_; }

 private:
  std::string accountNo_;
  int setCount_ = 0;
};
