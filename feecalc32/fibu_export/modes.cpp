// KaViKorU_Fibu: the hand-over to the financial bookkeeping program. Item 0 is the mode, a
// 16-bit word; mode 10 and the modes above 17 do nothing.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/fibu_export/fibu_export.h"

using namespace kvi;
using namespace kvi::fibu;

KVI_EXPORT int KaViKorU_Fibu(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, RechtsBuendig, kFailed},                      // fibu_export/field_formats.cpp
      {1, DatumTTMMJJ, kDone},                          // fibu_export/field_formats.cpp
      {2, MitNullenAuffuellen, kFailed},                // fibu_export/field_formats.cpp
      {3, BetragInCent, kFailed},                       // fibu_export/field_formats.cpp
      {4, BelegNummer, kDone},                          // fibu_export/field_formats.cpp
      {5, RechtsMitNullen, kFailed},                    // fibu_export/field_formats.cpp
      {6, MonatsAuswahl, kDone},                        // fibu_export/field_formats.cpp
      {7, ExportLauf, kFailed},                         // fibu_export/export_run.cpp
      {8, ExportZuruecknehmen, kFailed},                // fibu_export/export_run.cpp
      {9, BlattSummen, kFailedNegative},                // fibu_export/earlier_invoices.cpp
      {11, AnteileEinerSumme, kDone},                   // fibu_export/field_formats.cpp
      {12, ZeilenEntfernen, kFailedNegative},           // fibu_export/earlier_invoices.cpp
      {13, AbzuegeEinfuegen, kFailedNegative},          // fibu_export/earlier_invoices.cpp
      {14, ZeilenMarkieren, kDone},                     // fibu_export/earlier_invoices.cpp
      {15, AnteileVerteilen, kFailed},                  // fibu_export/field_formats.cpp
      {16, RechnungenZusammenfassen, kFailedNegative},  // fibu_export/earlier_invoices.cpp
      {17, ExportVerzeichnis, kDone},                   // fibu_export/export_run.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
