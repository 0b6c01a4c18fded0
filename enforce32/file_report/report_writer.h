// The walk object of the file report (KaViZvStammLesen): the record buffers of the file master
// and of the claims-account supplement, the report line being built and the block of collected
// lines between the calls of the host's report mask. An integer field of the mask carries it as
// a handle (officecore3/carried.h), so a stale or foreign handle is "no walk".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "officecore3/carried.h"

class CKVI_Window;

class CKVI_CRYSTALLSCHREIBEN : public kvi::Carried {
 public:
  // The length of a report record and of a line in the block (its length word in front).
  static constexpr int kSatzLaenge = 460;
  static constexpr int kZeileImBlock = kSatzLaenge + 2;
  // The key buffer of the master table: 256 bytes and a NUL.
  static constexpr int kSchluesselLaenge = 256;
  // The places of the file master that the report reads end with the search text (368, 40
  // characters): a master table with shorter records can not be walked.
  static constexpr int kStammMindestlaenge = 408;

  // Takes the master table and record layout of the mask's transfer definition `transfer` and
  // makes the buffers. A failure is reported (message 14236 for a missing transfer definition,
  // 14249 for a table without record length or with records too short for the places of the file
  // master, "Nicht genug Speicher fuer Variable" for memory);
  // Ok() then answers false.
  CKVI_CRYSTALLSCHREIBEN(CKVI_Window* mask, const char* transfer);
  bool Ok() const { return ok_; }

  // The block of collected lines: a 16-bit count, then per line its 16-bit length and the
  // record. Append adds a line; Block gives the block with its count written in front.
  void Append(const char* satz);
  const std::vector<char>& Block();
  int Count() const { return count_; }
  int UsedLength() const { return static_cast<int>(block_.size()); }
  void ClearBlock();

  std::string transfer;  // the mask's transfer definition of the master table
  std::string table;     // the master table and its record layout
  std::string layout;
  int keyNumber = 0;  // the key number and data path of the walk
  std::string dataPath;
  std::vector<char> record;      // the master record
  std::vector<char> key;         // its key buffer
  std::string dateText;          // the report line's date: "TT.MM.JJJJ", blank when not selected
  std::vector<char> line;        // the report record being built
  bool appended = false;         // the current file's line is in the block (or left out)
  bool tableCreated = false;     // the report table was created in this walk
  std::vector<char> supplement;  // the claims-account supplement (MAND3ZU1) of the file
  bool supplementFound = false;
  // The file references of the files whose lines were left out, named at the end of the walk.
  std::vector<std::string> leftOut;

 private:
  bool ok_ = false;
  int count_ = 0;
  std::vector<char> block_;
};
