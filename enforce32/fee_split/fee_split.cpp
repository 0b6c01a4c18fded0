#include "enforce32/fee_split/fee_split.h"

#include <optional>
#include <string>

#include "enforce32/amounts/amount_text.h"
#include "enforce32/amounts/field_numbers.h"
#include "enforce32/amounts/office_currency.h"
#include "enforce32/costs/fee_eras.h"
#include "enforce32/costs/flat_rate.h"
#include "enforce32/costs/text_rounding.h"
#include "officecore3/dates.h"

namespace kvi::zv::aufteilung {

namespace {

struct Teile {
  double gebuehr;
  double pauschale;
  double steuer;
};

// The items every mode reads: 1 gross amount, 2 VAT rate, 4 amount taken off first (mode 1),
// 10 optional date field: the BRAGO share before 1 July 2004, the RVG share from then (without
// it, the reference date decides: today, raised to 1 January 2002 in an EUR office). None after
// a refusal that has been shown.
struct Eingaben {
  double brutto;
  double satz;
  double abzug;
  unsigned short datum;
  bool rvg;
};

std::optional<Eingaben> Lesen(CKVI_Window* mask, const Args& args) {
  Eingaben e{0, 0, 0, 0, false};
  if (!FeldZahl(mask, args.Field(1), "Der Betrag", kJederBetrag, e.brutto) ||
      !FeldZahl(mask, args.Field(2), "Der Umsatzsteuersatz", kMwstSatz, e.satz) ||
      !FeldZahl(mask, args.Field(4), "Der Betrag", kJederBetrag, e.abzug))
    return std::nullopt;
  const Stichtage tage = StichtageDerMaske(mask);
  unsigned short datum = Bezugsdatum(tage);
  if (args.Has(10)) datum = ReadDate(mask, 0, args.Field(10));
  e.datum = datum;
  e.rvg = datum >= tage.juli2004;
  return e;
}

// The split of gross amount `q` of fees of the day `datum`. The flat rate follows the fee law of
// that day in the currency of the books (Pauschalregel): its share of the net, its cap (20,00 EUR,
// 39,12 DM for fees in EUR; 40,00 DM, 20,45 EUR for DM fees), stepped up to ten pfennig for DM
// fees in DM books, else to the cent, so that fee and flat rate are amounts.
Teile Aufteilen(double q, double satz, unsigned short datum, bool rvg, bool keinePauschale) {
  const bool dm = Buchwaehrung() != kBuecherEuro;
  double netto = q / (satz * 0.01 + 1);
  netto = dm ? ZehnPfennigAuf(netto) : ZweiStellen(netto);
  if (satz == 0) netto = q;
  const double steuer = q - netto;
  const PauschalRegel regel = Pauschalregel(rvg, datum, !dm);
  double pauschale = netto * regel.anteil;
  if (pauschale > regel.hoechstens)
    pauschale = regel.hoechstens;
  else
    pauschale = regel.zehntel ? ZehnPfennigAuf(pauschale) : CentHalb(pauschale);
  if (keinePauschale) pauschale = 0;
  return {netto - pauschale, pauschale, steuer};
}

void Schreiben(CKVI_Window* mask, const Args& args, const Teile& t) {
  WriteDouble(mask, 0, args.Field(3), t.gebuehr);
  WriteDouble(mask, 0, args.Field(5), t.pauschale);
  WriteDouble(mask, 0, args.Field(6), t.steuer);
}

}  // namespace

// Mode 1: the amount of item 4 taken off the gross amount of item 1 and the rest split. Items:
// 1 gross amount, 2 VAT rate, 3 fee out, 4 amount taken off, 5 flat rate out, 6 VAT out, 8 and
// 9 read, not used, 10 optional date.
int AbzugAufteilen(CKVI_Window* mask, const Args& args) {
  const std::optional<Eingaben> e = Lesen(mask, args);
  if (!e) return kFailed;
  const std::optional<bool> verboten = PauschaleVerboten(mask);
  if (!verboten) return kDone;
  Schreiben(mask, args, Aufteilen(e->brutto - e->abzug, e->satz, e->datum, e->rvg, *verboten));
  return kDone;
}

// Mode 2: by the kind letter of item 7: "H" splits the gross amount of item 1 (nothing taken
// off), "G" copies it into item 4's field; "G" and any other letter contain no fee to split, so
// the fee, flat-rate and VAT fields are emptied (the split of an "H" line before never stands as
// this line's).
// Items (as mode 1): 1 gross amount, 2 VAT rate, 3 fee out, 4 amount field, 5 flat rate out, 6
// VAT out, 7 the kind-letter field, 10 optional date.
int NachArt(CKVI_Window* mask, const Args& args) {
  const std::optional<Eingaben> e = Lesen(mask, args);
  if (!e) return kFailed;
  const std::optional<bool> verboten = PauschaleVerboten(mask);
  if (!verboten) return kDone;
  const char art = ReadText(mask, 0, args.Field(7), 2)[0];
  if (art == 'H') {
    Schreiben(mask, args, Aufteilen(e->brutto, e->satz, e->datum, e->rvg, *verboten));
    return kDone;
  }
  Schreiben(mask, args, {0, 0, 0});
  if (art == 'G') WriteDouble(mask, 0, args.Field(4), e->brutto);
  return kDone;
}

}  // namespace kvi::zv::aufteilung
