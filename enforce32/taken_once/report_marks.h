// Taken once, for the reporting files of an insurance client: a state record (the "BR" records
// of modes 1 to 3 and the 'M' record of mode 5 of KaViZvFuBRFILEWRITE, one a file reference and
// reference date) is found by a mark of the office database, table MELDMARK, that the writing
// mode sets in the unit of work that records the record's append (common/peer_file.h): the mark
// commits with the append or not at all, so a second run of the host's walk finds every record
// it wrote and writes nothing again. The 'S' and 'B' records of modes 6 and 7 are movements and
// carry no mark.
#pragma once

#include <string>

class CKVI_Window;

namespace kvi::zv::einmal {

struct MeldeSatz {
  std::string datei;        // the reporting file, as the mask names it
  char art = '\0';          // the mode that writes it ('1', '2', '3', '5')
  std::string referenz;     // the file reference, 8 characters as the mask gives them
  unsigned short stichtag;  // the reference date (a day number)
};

// Whether the record stands in its file already (`geschrieben`); the status of a read that
// failed (0 when it could read).
int MeldeSatzGeschrieben(CKVI_Window* mask, const MeldeSatz& satz, bool& geschrieben);
// Sets the mark in the running unit of work; the status of the insert.
int MeldeSatzMarkieren(CKVI_Window* mask, const MeldeSatz& satz);

}  // namespace kvi::zv::einmal
