// The statement-of-claims library: its class CKVI_FORD computes the statement of claims of a
// file (Forderungsaufstellung) from the records that the caller prepares, writes the statement's
// lines into the report-data table CRWFASI of the user's report folder and fills the output
// record. The stand-in records each call with the three records as it received them (the
// journal shows their non-zero bytes as "offset=hex") and answers from the script of the service
// "CKVI_FORD":
//   bewegung=0|1        whether the statement has movements (Test_BewegVektor; default 1)
//   t<offset>=TEXT      a text into the output record at that offset (NUL-terminated)
//   d<offset>=AMOUNT    a double into the output record ("1.234,56")
//   l<offset>=NUMBER    a 32-bit integer into the output record
//   init52=NUMBER       the 32-bit value that the statement hands back in FA_Init at 52
//   zeile<n>=FIRST|REST the n-th line of CRWFASI (n from 1): the first column (10 characters at
//                       4) and the rest (up to 70 characters at 14; the group key stands at 79)
// The records' layouts are fixed by the library and bind both sides.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CKVI_Window;
class CKVI_IsamKavi;

#pragma pack(push, 1)
// The keys and options of a statement, 93 bytes.
struct FA_Init {
  char frei0[13];
  int32_t konto;            // 13 the claims account
  char kennung[3];          // 17 a code of up to 2 characters and its terminator
  int32_t wert20;           // 20
  int32_t modus;            // 24
  char frei28[4];           // 28
  uint16_t datum;           // 32 a day number
  char frei34[10];          // 34
  int32_t anzahl;           // 44
  int32_t wert48;           // 48
  int32_t wert52;           // 52 handed back after the run
  int32_t wert56;           // 56
  uint16_t datum60;         // 60
  double betrag62;          // 62
  int32_t listenFeld;       // 70 the mask field of the list control
  int32_t dokument;         // 74 the document view (a handle of the carried objects)
  char kdid[4];             // 78 a code of up to 3 characters and its terminator
  uint16_t umstellungstag;  // 82 the day of the conversion to the euro, or 0xFFFF
  char frei84[9];           // 84
};
// The results of a statement, 365 bytes.
struct KVI_FA_Ausgabe {
  double betrag0;      // 0
  char frei8[10];      // 8
  uint16_t wert18;     // 18
  char text20[12];     // 20
  char text32[12];     // 32
  char text44[11];     // 44
  char text55[11];     // 55
  char text66[11];     // 66
  char text77[162];    // 77
  char text239[12];    // 239
  char text251[12];    // 251
  char text263[12];    // 263
  char text275[12];    // 275
  double werte287[5];  // 287, 295, 303, 311, 319
  double betrag327;    // 327
  int32_t wert335;     // 335
  int32_t wert339;     // 339
  char frei343[2];     // 343
  char waehrung[4];    // 345 a currency code of up to 3 characters and its terminator
  double betrag349;    // 349
  double betrag357;    // 357
};
// The texts of the statement in the chosen language, 742 bytes; the language name first.
struct KVI_FA_TEXTBEGRIFFE {
  char sprache[8];
  char texte[734];
};
#pragma pack(pop)
static_assert(sizeof(FA_Init) == 93 && sizeof(KVI_FA_Ausgabe) == 365 &&
              sizeof(KVI_FA_TEXTBEGRIFFE) == 742);

class CKVI_FORD {
 public:
  // Computes the statement: reads the records, writes CRWFASI, fills `*output` (and may change
  // `init->wert52`).
  CKVI_FORD(CKVI_Window* mask, KVI_FA_Ausgabe** output, CKVI_IsamKavi* database, FA_Init* init,
            KVI_FA_TEXTBEGRIFFE** texts);
  ~CKVI_FORD();
  CKVI_FORD(const CKVI_FORD&) = delete;
  CKVI_FORD& operator=(const CKVI_FORD&) = delete;

  // True when the statement has movements.
  bool Test_BewegVektor();

 private:
  bool bewegung_ = true;
};

namespace kvi {
// The three records of the last statement as the stand-in received them (tests).
struct StatementCall {
  std::string init, output, texts;
};
const StatementCall& LastStatementCall();
}  // namespace kvi
