// Taken once, for the reporting files of an insurance client: a state record (the "BR" records
// of modes 1 to 3 and the 'M' record of mode 5 of KaViZvFuBRFILEWRITE) stands in its file once
// as long as it is the file's latest record of its file reference and reference date. The writing
// mode appends a record on every call; what must not happen is the identical record twice (a second
// run of the host's walk), while a changed balance of the same reference date is a new record
// that the insurer must get, and a file the client has fetched (gone, or replaced by a fresh
// one under the same name) takes the record anew.
//
// What decides it is the file itself, read where it is cheap: a mark of the office database,
// table MELDMARK, one for each file, kind, reference and reference date, keeps where in the
// file the latest record of that reference and date begins. The record "stands already" only
// when the file holds exactly its bytes there, among the records the file counts; a changed
// record, a file cut shorter or a fresh file under the name does not. The mark is set (or moved) in
// the unit of work that records the record's append, so it commits with the append or not at all.
// The 'S' and 'B' records of modes 6 and 7 are movements and carry no mark.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CKVI_Window;

namespace kvi::zv::einmal {

struct MeldeSatz {
  std::string datei;        // the reporting file, as the mask names it
  char art = '\0';          // the mode that writes it ('1', '2', '3', '5')
  std::string referenz;     // the file reference, 8 characters as the mask gives them
  unsigned short stichtag;  // the reference date (a day number)
  std::string satz;         // the record as it goes into the file, with its line end
};

// Reads `anzahl` bytes of the file from `ab` (fewer at its end); nothing when the read fails.
using DateiLeser = std::function<std::optional<std::string>(uint64_t ab, std::size_t anzahl)>;

// The bytes of a file from `von` up to `bis` (exclusive) that hold its records: those its header
// counts, behind the header, in a file that counts them; the whole file in one that does not.
struct Saetze {
  uint64_t von = 0;
  uint64_t bis = 0;
};

// The largest place in a file that a mark can keep.
constexpr uint64_t kGroessteStelle = UINT32_MAX;

// The mark of one record's file, kind, reference and date, read and set in the running unit of
// work of the call that writes the record.
class MeldeMarke {
 public:
  MeldeMarke(CKVI_Window* mask, const MeldeSatz& satz) : mask_(mask), satz_(satz) {}

  // Whether the record is the latest of its reference and date in the file that `lesen` reads
  // (`steht`): its mark places it wholly within the file's records `saetze`, and the bytes there
  // are the record's. A mark that places it elsewhere (on the header, behind the counted records)
  // finds nothing, whatever bytes stand there. The status of a read of the marks that failed (0
  // when it could read), or ISAM_IO_ERROR when the file could not be read.
  int Steht(const DateiLeser& lesen, Saetze saetze, bool& steht);
  // Sets the mark to `stelle`, where the record's bytes begin in the file: the mark read by
  // Steht moved there, or a new one. The status of the write.
  int Setzen(uint64_t stelle);

 private:
  CKVI_Window* mask_;
  const MeldeSatz& satz_;
  int32_t nummer_ = 0;  // the mark that Steht found (its number), 0: none
};

}  // namespace kvi::zv::einmal
