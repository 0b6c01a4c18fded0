// The claims library of the suite (claims32): the class CKVI_FORD, constructed for one piece of
// work on the claims of an enforcement file.
//
// The claims of a claims account: the constructor that takes the account lists the account's
// entries in MAND3 (Forderungen_Schreiben).
//
// The statement of claims (Forderungsaufstellung): the constructor that takes the three records
// of statement.h computes the statement, writes its lines into the report-data table CRWFASI of
// the user's report folder and fills the output record. The stand-in records each such call with
// the three records as it received them (the journal shows their non-zero bytes as
// "offset=hex") and answers from the script of the service "CKVI_FORD":
//   bewegung=0|1        whether the statement has movements (Test_BewegVektor; default 1)
//   t<offset>=TEXT      a text into the output record at that offset (NUL-terminated)
//   d<offset>=AMOUNT    a double into the output record ("1.234,56")
//   l<offset>=NUMBER    a 32-bit integer into the output record
//   init52=NUMBER       the 32-bit value that the statement hands back in FA_Init at 52
//   zeile<n>=FIRST|REST the n-th line of CRWFASI (n from 1): the first column (10 characters at
//                       4) and the rest (up to 70 characters at 14; the group key stands at 79)
#pragma once

#include <cstdint>
#include <string>

#include "claims32/statement.h"

class CKVI_IsamKavi;
class CKVI_Window;

class CKVI_FORD {
 public:
  // The claims of claims account `account` (the account's entries in MAND3).
  CKVI_FORD(CKVI_Window* mask, CKVI_IsamKavi* database, int32_t account);

  // The statement of claims: reads the records, writes CRWFASI, fills `*output` (and may change
  // `init->wert52`).
  CKVI_FORD(CKVI_Window* mask, KVI_FA_Ausgabe** output, CKVI_IsamKavi* database, FA_Init* init,
            KVI_FA_TEXTBEGRIFFE** texts);

  // Appends the invoice numbers of the account's entries (each once, in the order of the
  // entries, each followed by ",") to the text in `text` (`size` bytes with its NUL; what does
  // not fit is left out). Recorded in the user-interface journal; a status answered by the
  // service script under "CKVI_FORD::Forderungen_Schreiben" fails the call. 0, or the status.
  int Forderungen_Schreiben(char* text, int size);

  // True when the statement has movements.
  bool Test_BewegVektor();

 private:
  CKVI_IsamKavi* database_ = nullptr;
  int32_t account_ = 0;
  bool bewegung_ = true;
};
