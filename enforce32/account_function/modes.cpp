// KaViEinstellFunc: the claims account of an enforcement file and the file's settings record.
// Items: 0 mode, 1 key number, 2 the mask's transfer definition (table and record definition,
// and the fields bound to them), 3 not read, 4 onwards the mode's fields. Every mode runs the
// same preparation first (EinstellAufruf).
#include "common/modes.h"

#include "enforce32/account_function/account_queries.h"
#include "enforce32/account_function/claim_transfer.h"
#include "enforce32/account_function/counter_check.h"
#include "enforce32/account_function/legal_change.h"
#include "enforce32/account_function/record_modes.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"

KVI_EXPORT int KaViEinstellFunc(CKVI_Window* mask, int, const char* args) {
  using namespace kvi;
  using namespace kvi::zv;
  static constexpr Mode<CallHandler<EinstellAufruf>> kModes[] = {
      {1, KaestchenSetzen, kUnerklaert, kFailed},            // account_function/record_modes.cpp
      {2, KaestchenSpeichern, kUnerklaert, kFailed},         // account_function/record_modes.cpp
      {3, SatzLaden, kUnerklaert, kFailed},                  // account_function/record_modes.cpp
      {4, BetragsSummeSpeichern, kUnerklaert, kFailed},      // account_function/record_modes.cpp
      {5, BetragSpeichern, kUnerklaert, kFailed},            // account_function/record_modes.cpp
      {6, SatzLaden, kUnerklaert, kFailed},                  // account_function/record_modes.cpp
      {7, MaskeSpeichern, kUnerklaert, kFailed},             // account_function/record_modes.cpp
      {8, SatzLaden, kUnerklaert, kFailed},                  // account_function/record_modes.cpp
      {9, MaskeSpeichern, kUnerklaert, kFailed},             // account_function/record_modes.cpp
      {10, EinstellungenAusFeldern, kUnerklaert, kFailed},   // account_function/record_modes.cpp
      {11, LadenMitVorgabe, kUnerklaert, kFailed},           // account_function/record_modes.cpp
      {12, MaskeSpeichern, kUnerklaert, kFailed},            // account_function/record_modes.cpp
      {13, BetraegeZeigen, kUnerklaert, kFailed},            // account_function/record_modes.cpp
      {14, ForderungsUebergang, kUnerklaert, kFailed},       // account_function/claim_transfer.cpp
      {15, EintragSpeichern, kUnerklaert, kFailed},          // account_function/record_modes.cpp
      {16, NaechsteNummer, kUnerklaert, kFailed},            // account_function/record_modes.cpp
      {17, ZinshaelftenReparieren, kUnerklaert, kFailed},    // account_function/counter_check.cpp
      {18, ZaehlerPruefen, kUnerklaert, kFailed},            // account_function/counter_check.cpp
      {19, KostenAusBetrag, kUnerklaert, kFailed},           // account_function/account_queries.cpp
      {20, NurVorbereitung, kUnerklaert, kFailed},           // account_function/record_modes.cpp
      {21, UmdatierenUndNeubewerten, kUnerklaert, kFailed},  // account_function/legal_change.cpp
      {22, MahnPauschale, kUnerklaert, kFailed},             // account_function/legal_change.cpp
      {23, ArtAusFeldern, kUnerklaert, kFailed},             // account_function/record_modes.cpp
      {24, LetztesKonto, kUnerklaert, kFailed},              // account_function/record_modes.cpp
      {25, AlleZaehlerReparieren, kUnerklaert, kFailed},     // account_function/counter_check.cpp
      {26, SpaetereForderung, kUnerklaert, kFailed},         // account_function/account_queries.cpp
      {27, ErsteZinshaelfte, kUnerklaert, kFailed},          // account_function/account_queries.cpp
      {28, AuskunftskostenUndDaten, kUnerklaert, kFailed},   // account_function/account_queries.cpp
      {29, ZahlungenBisDatum, kUnerklaert, kFailed},         // account_function/account_queries.cpp
      {30, NurKostenNachZahlung, kUnerklaert, kFailed},      // account_function/account_queries.cpp
      {31, LetzteDaten, kUnerklaert, kFailed},               // account_function/account_queries.cpp
  };
  return ModusAusfuehren(mask, args, kModes);
}
