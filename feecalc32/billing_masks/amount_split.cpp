#include "feecalc32/billing_masks/amount_split.h"

#include <string>
#include <vector>

#include "feecalc32/shares/share_totals.h"
#include "feecalc32/sheet/share_lines.h"

namespace kvi::abrechnung {

namespace {

constexpr int kWaehrungsText = 3;
constexpr int kVorlage = 50;
constexpr int kTeilText = 11;
constexpr std::size_t kAufteilungsText = 200;  // the share text of the whole amount
constexpr std::size_t kTeilAnteilText = 50;    // the share text of one participant's part

// The share text "(1/3 Anteil von 100,00 EUR)" into the template field when it is empty,
// else into the field behind it.
void AnteilTextSchreiben(CKVI_Window* mask, int ebene, int vorlage, int dahinter,
                         std::string text) {
  const bool leer = ReadText(mask, ebene, vorlage, kVorlage + 1).empty();
  WriteText(mask, ebene, leer ? vorlage : dahinter, text);
}

}  // namespace

// Mode 24: an amount divided among the participants of the list, cent-exact when the shares
// add up to 1; the share text of the first participant and the first participant's part are
// written.
// Items: 1 participant list, 2 amount, 3 template line (its share text goes here when it is
// empty), 4 share text, 5 part of the first participant as text, 6 literal flag: items 3, 4, 5
// and 8 are the parent's, 7 literal kind ('P': the part also as amount into item 8), 8
// currency.
int BetragAufteilen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  const TListBox* liste = info.List();
  if (!liste || liste->GetCount() == 0) return kDone;
  const double betrag = ReadDouble(mask, 0, args.Field(2));
  if (!ZahlImBereich(mask, "Der Betrag", betrag, -kHoechsterBetrag, kHoechsterBetrag))
    return kFailed;
  long zaehler = 0, nenner = 0;
  std::vector<double> anteile;
  for (int i = 0; i < liste->GetCount(); ++i)
    anteile.push_back(AnteilLesen(mask, liste, i, &zaehler, &nenner, "S"));
  const double ersterTeil = CentAufteilen(betrag, anteile)[0] * 0.01;

  const int ebene = args.Long(6) != 0 ? -1 : 0;
  const std::string art = args.Text(7);
  const std::string waehrung = ReadText(mask, ebene, args.Field(8), kWaehrungsText + 1);
  const std::string text = GebuehrenAnteilText(zaehler, nenner, "", betrag, "G0", waehrung.c_str());
  AnteilTextSchreiben(mask, ebene, args.Field(3), args.Field(4), text.substr(0, kAufteilungsText));
  WriteText(mask, ebene, args.Field(5), DoubleText(ersterTeil, kTeilText, 2));
  if (!art.empty() && art[0] == 'P') WriteDouble(mask, ebene, args.Field(8), ersterTeil);
  return kDone;
}

// Mode 25: one participant's part of an amount and its share text.
// Items: 1 literal flag: items 3 to 6 and 9 are the parent's, 2 amount, 3 template line (its
// share text goes here when it is empty), 4 share text, 5 part as text, 6 part as amount, 7
// numerator, 8 denominator (integer fields), 9 currency.
int TeilDesBeteiligten(CKVI_Window* mask, const Args& args) {
  const int ebene = args.Long(1) != 0 ? -1 : 0;
  const double betrag = ReadDouble(mask, 0, args.Field(2));
  const std::string waehrung = ReadText(mask, ebene, args.Field(9), kWaehrungsText + 1);
  const int32_t zaehler = ReadLong(mask, 0, args.Field(7));
  const int32_t nenner = ReadLong(mask, 0, args.Field(8));
  const double teil = TeilBetrag(betrag, zaehler, nenner);
  const std::string text = GebuehrenAnteilText(zaehler, nenner, "", betrag, "G0", waehrung.c_str());
  AnteilTextSchreiben(mask, ebene, args.Field(3), args.Field(4), text.substr(0, kTeilAnteilText));
  WriteText(mask, ebene, args.Field(5), DoubleText(teil, kTeilText, 2));
  WriteDouble(mask, ebene, args.Field(6), teil);
  return kDone;
}

}  // namespace kvi::abrechnung
