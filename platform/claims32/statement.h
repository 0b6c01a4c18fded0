// The records that a statement of claims exchanges with the statement library (CKVI_FORD of
// claims32.h); their layouts are fixed by the library and bind both sides. The stand-in keeps the
// records of the last statement as it received them, for the tests.
#pragma once

#include <cstdint>
#include <string>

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

namespace kvi {
// The three records of the last statement as the stand-in received them (tests).
struct StatementCall {
  std::string init, output, texts;
};
const StatementCall& LastStatementCall();
}  // namespace kvi
