// KaViKorU_Fibu: the hand-over to the financial bookkeeping program. Item 0 is the mode, a
// 16-bit word; mode 10 and the modes above 17 do nothing.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/fibu_export/fibu_export.h"

using namespace kvi;
using namespace kvi::fibu;

KVI_EXPORT int KaViKorU_Fibu(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, RechtsBuendig, kUnerklaert, kFailed},                      // fibu_export/field_formats.cpp
      {1, DatumTTMMJJ, kUnerklaert, kDone},                          // fibu_export/field_formats.cpp
      {2, MitNullenAuffuellen, kUnerklaert, kFailed},                // fibu_export/field_formats.cpp
      {3, BetragInCent, kUnerklaert, kFailed},                       // fibu_export/field_formats.cpp
      {4, BelegNummer, kUnerklaert, kDone},                          // fibu_export/field_formats.cpp
      {5, RechtsMitNullen, kUnerklaert, kFailed},                    // fibu_export/field_formats.cpp
      {6, MonatsAuswahl, kUnerklaert, kDone},                        // fibu_export/field_formats.cpp
      {7, ExportLauf, kUnerklaert, kFailed},                         // fibu_export/export_run.cpp
      {8, ExportZuruecknehmen, kUnerklaert, kFailed},                // fibu_export/export_run.cpp
      {9, BlattSummen, kUnerklaert, kFailedNegative},                // fibu_export/earlier_invoices.cpp
      {11, AnteileEinerSumme, kUnerklaert, kDone},                   // fibu_export/field_formats.cpp
      {12, ZeilenEntfernen, kUnerklaert, kFailedNegative},           // fibu_export/earlier_invoices.cpp
      {13, AbzuegeEinfuegen, kUnerklaert, kFailedNegative},          // fibu_export/earlier_invoices.cpp
      {14, ZeilenMarkieren, kUnerklaert, kDone},                     // fibu_export/earlier_invoices.cpp
      {15, AnteileVerteilen, kUnerklaert, kFailed},                  // fibu_export/field_formats.cpp
      {16, RechnungenZusammenfassen, kUnerklaert, kFailedNegative},  // fibu_export/earlier_invoices.cpp
      {17, ExportVerzeichnis, kUnerklaert, kDone},                   // fibu_export/export_run.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
