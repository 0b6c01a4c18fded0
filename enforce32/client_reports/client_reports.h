// KaViZvFuBRFILEWRITE: the reporting files of an insurance client (MandantenMeldeDatei), one
// fixed-length record and CR LF a call, every value from a field of the calling mask. Item 0 is
// the mode; item 1 names the file in every mode but 4 (a Windows path below the root, up to 128
// characters). Modes 1 to 3 write the three "BR" files with their counted header ("NEGATI",
// "SACHST", "FREMDG"); 5 to 7 the 'M', 'S' and 'B' records, 5 also bringing the client's cover
// sheet up to date; 8 and 12 semicolon lines; 9 to 11 the 'A', 'B' and 'C' records of 250
// characters; 13 the list of balances that differ. Mode 4 writes no file: it steps the mask
// from one file master record to the next (file_walk.h). Any other mode opens or creates the
// file and writes nothing.
//
// Every value is read and checked before the file is touched: an amount that does not fit its
// digits, a count or number of more than 8 digits is refused with a message and nothing is
// written. A file that can not be created or written is reported ("Datei konnte nicht creiert
// werden") and left as it was; the call then returns 1000. A state record of modes 1 to 3 and 5
// is appended on every call but when it stands unchanged as the file's latest record of its file
// reference and reference date (state_record.h); the 'M' record and the cover sheet change
// together. The other records are movements, written on every call.
#pragma once

#include "common/mask_function.h"

namespace kvi::zv::meldung {

int NegativSatz(CKVI_Window* mask, const Args& args);     // mode 1
int SachstandSatz(CKVI_Window* mask, const Args& args);   // mode 2
int FremdgeldSatz(CKVI_Window* mask, const Args& args);   // mode 3
int AktenDurchlauf(CKVI_Window* mask, const Args& args);  // mode 4 (file_walk.cpp)
int MeldeSatzM(CKVI_Window* mask, const Args& args);      // mode 5 (with the cover sheet)
int MeldeSatzS(CKVI_Window* mask, const Args& args);      // mode 6
int MeldeSatzB(CKVI_Window* mask, const Args& args);      // mode 7
int SemikolonZeile(CKVI_Window* mask, const Args& args);  // mode 8
int SatzA(CKVI_Window* mask, const Args& args);           // mode 9
int SatzB(CKVI_Window* mask, const Args& args);           // mode 10
int SatzC(CKVI_Window* mask, const Args& args);           // mode 11
int AdressZeile(CKVI_Window* mask, const Args& args);     // mode 12
int SaldenZeile(CKVI_Window* mask, const Args& args);     // mode 13
int NurOeffnen(CKVI_Window* mask, const Args& args);      // any other mode

}  // namespace kvi::zv::meldung
