// KaViZvAbrechnMand: the settlement of an enforcement file's claims account with the client.
// Items (fields of the calling mask unless said otherwise): 0 the transfer definition of the
// account's entry (its first 4 bytes name the account), 1 that of the booking-symbol record (its
// first 8 characters), 2 the claim account, 3 the debtor, 4 to 10 the sums (classes 3, A, B, C;
// classes 4 to 7; state 2; state 3; net, VAT and gross of the fixed costs), 11 the mode (a
// literal: 2 writes the document tables), 12 the rate text, 13 the mask's VAT rate, 14
// optionally a flag that leaves the fixed costs of a cost-fixing decision out; 15 in mode 2 the
// document view, else optionally the gross of the offsets with VAT; 16 in mode 2 the print
// currency (which it keeps), else optionally the fee amounts of the offset invoices; 17
// optionally the open amounts, in mode 2 then the first date of a fixed cost; 18 optionally the
// net of the fixed costs with VAT, in mode 2 then their last date; 19 optionally the gross of
// the fixed costs at another rate than the mask's, with 20 the last such rate.
//
// The result is 0, or 1000 when the account has no entry, a read fails, an input is refused or
// an amount does not fit its column; then no field is changed and no table made.
#include <optional>
#include <string>

#include "common/mask_function.h"
#include "enforce32/claims_account/settings_call.h"
#include "enforce32/client_settlement/settlement_call.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "enforce32/settlement/client_settlement.h"

namespace kvi::zv {

namespace {

int MitMandantAbrechnen(CKVI_Window* mask, const Args& args) {
  auto feld = [&](int item) { return args.Has(item) ? args.Field(item) : 0; };
  AbrechnungsAufruf aufruf;
  const bool tabellen = args.Long(11) == kTabellenModus;
  if (const int fehler = AufrufLesen(mask, args, tabellen, aufruf); fehler != kDone) return fehler;
  if (Gegeben(args, 19) && !Gegeben(args, 20)) {
    Verweigern(mask,
               "Zum Feld der Bruttosumme mit anderem Steuersatz fehlt das Feld des "
               "Steuersatzes. Es wurde nichts geändert.",
               kFailed, "Fehler");
    return kFailed;
  }

  MandantenAbrechnung a{aufruf.auswahl, aufruf.maskenSatz};
  MandantenErgebnis r;
  if (const int ende = WalkEnde(mask, MandantAbrechnen(mask, a, r), r.zuBreit); ende != kDone)
    return ende;
  if (tabellen)
    if (const std::optional<int> ende =
            TabellenSchreiben(mask, aufruf, r.abzuege, r.offenePosten, r.kosten))
      return *ende;

  SummenSchreiben(mask, args, r);
  if (Gegeben(args, 15) && !tabellen) WriteDouble(mask, 0, feld(15), r.verrechnetMitUst);
  // In mode 2 item 16 is the print currency: it keeps it, so that the next print reads it.
  if (Gegeben(args, 16) && !tabellen) WriteDouble(mask, 0, feld(16), r.gebuehren);
  if (Gegeben(args, 17)) WriteDouble(mask, 0, feld(17), r.offen);
  if (Gegeben(args, 18)) WriteDouble(mask, 0, feld(18), r.nettoMitUst);
  if (Gegeben(args, 19)) {
    WriteDouble(mask, 0, feld(19), r.bruttoAndererSatz);
    WriteDouble(mask, 0, feld(20), r.letzterAndererSatz);
  }
  WriteDouble(mask, 0, feld(10), r.brutto);
  if (tabellen) {
    if (Gegeben(args, 17)) WriteText(mask, 0, feld(17), r.ersterTag);
    if (Gegeben(args, 18)) WriteText(mask, 0, feld(18), r.letzterTag);
  }
  WriteText(mask, 0, feld(12), r.satzText);
  return kDone;
}

}  // namespace

}  // namespace kvi::zv

KVI_EXPORT int KaViZvAbrechnMand(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{
      kvi::Nahme::Einmal, "F4+", "Abrechnung des Forderungskontos -> Brief (Dokumententabellen)"};
  return kvi::zv::Geschuetzt(mask, args, kErklaerung, kvi::kDone,
                             [&] { return kvi::zv::MitMandantAbrechnen(mask, kvi::Args(args)); });
}
