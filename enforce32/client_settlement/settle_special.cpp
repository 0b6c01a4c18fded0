// KaViZvAbrechnMandSond: the special settlement of an enforcement file's claims account with the
// client, every fixed cost shown with its breakdown. Items (fields of the calling mask unless
// said otherwise): 0 to 3 as KaViZvAbrechnMand (the account's and the symbols' transfer
// definitions, the claim account, the debtor), 4 to 10 the sums (classes 3, A, B, C; classes 4
// to 7; state 2; state 3; net with the postal flat rates, VAT and gross of the fixed costs), 11
// the mode (a literal: 2 writes the document tables), 12 the rate text, 13 the mask's VAT rate,
// 14 optionally a flag that leaves the fixed costs of a cost-fixing decision out; in mode 2: 15
// the document view, 16 the print currency, 17 optionally the literal "KFB" (the cost-fixing
// option) with 18 the field of its choice ("1", "2" or "3" leave the VAT out); 19 and 20
// optionally the first and the last date of a fixed cost.
//
// The result is 0, or 1000 when the account has no entry, a read fails, an input is refused or
// an amount does not fit its column; then no field is changed and no table made.
#include <optional>
#include <string>

#include "common/mask_function.h"
#include "common/table_names.h"
#include "enforce32/claims_account/settings_call.h"
#include "enforce32/client_settlement/settlement_call.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "enforce32/settlement/special_settlement.h"

namespace kvi::zv {

namespace {

int SonderAbrechnungRufen(CKVI_Window* mask, const Args& args) {
  auto feld = [&](int item) { return args.Has(item) ? args.Field(item) : 0; };
  AbrechnungsAufruf aufruf;
  const bool tabellen = args.Long(11) == kTabellenModus;
  if (const int fehler =
          AufrufLesen(mask, args, tabellen, aufruf, {{tabelle::kMASSERG, tabelle::kMASERGSA}});
      fehler != kDone)
    return fehler;

  SonderAbrechnung a{aufruf.auswahl, aufruf.maskenSatz};
  // The cost-fixing option: only the main claim's class counts; a choice of "1", "2" or "3"
  // leaves the VAT out.
  if (tabellen && args.Text(17).compare(0, 3, "KFB") == 0) {
    a.auswahl.nurKlasseEins = true;
    const std::string wahl = ReadText(mask, 0, feld(18), 3);
    if (!wahl.empty() && (wahl[0] == '1' || wahl[0] == '2' || wahl[0] == '3')) {
      a.ohneUst = true;
      a.maskenSatz = 0;
    }
  }

  SonderErgebnis r;
  if (const int ende = WalkEnde(mask, SonderAbrechnen(mask, a, r), r.zuBreit); ende != kDone)
    return ende;
  if (tabellen)
    if (const std::optional<int> ende =
            TabellenSchreiben(mask, aufruf, r.abzuege, r.offenePosten, r.kosten))
      return *ende;

  SummenSchreiben(mask, args, r);
  WriteDouble(mask, 0, feld(10), r.brutto);
  WriteText(mask, 0, feld(12), r.satzText);
  if (Gegeben(args, 19)) WriteText(mask, 0, feld(19), r.ersterTag);
  if (Gegeben(args, 20)) WriteText(mask, 0, feld(20), r.letzterTag);
  return kDone;
}

}  // namespace

}  // namespace kvi::zv

KVI_EXPORT int KaViZvAbrechnMandSond(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{
      kvi::Nahme::Einmal, "F4-10 F12 F19-20",
      "Abrechnung des Forderungskontos -> Brief (Dokumententabellen)"};
  return kvi::zv::Geschuetzt(mask, args, kErklaerung, kvi::kDone,
                             [&] { return kvi::zv::SonderAbrechnungRufen(mask, kvi::Args(args)); });
}
