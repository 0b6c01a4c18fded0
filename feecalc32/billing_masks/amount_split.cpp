#include "feecalc32/billing_masks/amount_split.h"

#include <optional>
#include <string>

#include "common/gate.h"
#include "feecalc32/billing_masks/text_widths.h"
#include "feecalc32/shares/share_totals.h"
#include "feecalc32/sheet/share_lines.h"
#include "sheetcore/mask_helpers/amount_split.h"

namespace kvi::abrechnung {

namespace {

constexpr int kVorlage = 50;
constexpr int kTeilText = 11;
constexpr std::size_t kAufteilungsText = 200;  // the share text of the whole amount
constexpr std::size_t kTeilAnteilText = 50;    // the share text of one participant's part

// The share text "(1/3 Anteil von 100,00 EUR)" into the template field when it is empty (or
// holds this text already), else into the field behind it.
void AnteilTextSchreiben(CKVI_Window* mask, int ebene, int vorlage, int dahinter,
                         std::string text) {
  const bool hierhin = AnteilTextInDieVorlage(ReadText(mask, ebene, vorlage, kVorlage + 1), text);
  WriteText(mask, ebene, hierhin ? vorlage : dahinter, text);
}

}  // namespace

// Mode 24: an amount divided among the participants of the list, cent-exact when the shares
// add up to 1; the share text of the first participant and the first participant's part are
// written.
// Items: 1 participant list, 2 amount, 3 template line (its share text goes here when it is
// empty), 4 share text, 5 part of the first participant as text, 6 literal flag: items 3, 4, 5
// and 8 are the parent's, 7 literal kind ('P': the part also as amount into item 8), 8
// currency. An item 1 that names no list is refused (the part and share text of the call before
// stood as this call's).
int BetragAufteilen(CKVI_Window* mask, const Args& args) {
  const int ebene = args.Long(6) != 0 ? -1 : 0;
  FieldInfo info(mask, 0, args.Field(1));
  if (!info.List()) return ListeFehlt(mask, 1, 0, kFailedNegative);
  const auto leser = [&](int index, double* anteil, long* zaehler, long* nenner) {
    *anteil = AnteilLesen(mask, info.List(), index, zaehler, nenner, "S");
    return true;
  };
  const auto text = [&](long zaehler, long nenner, double betrag) {
    const std::string waehrung = ReadText(mask, ebene, args.Field(8), kWaehrungsText + 1);
    return GebuehrenAnteilText(zaehler, nenner, "", betrag, "G0", waehrung.c_str())
        .substr(0, kAufteilungsText);
  };
  const BetragsAufteilung felder{args.Field(1), args.Field(2), args.Field(3),
                                 args.Field(4), args.Field(5), ebene};
  std::optional<double> ersterTeil;
  const int ergebnis = AufBeteiligteVerteilen(mask, felder, leser, text, &ersterTeil);
  const std::string art = args.Text(7);
  if (ersterTeil && !art.empty() && art[0] == 'P')
    WriteDouble(mask, ebene, args.Field(8), *ersterTeil);
  return ergebnis;
}

// Mode 25: one participant's part of an amount and its share text.
// Items: 1 literal flag: items 3 to 6 and 9 are the parent's, 2 amount, 3 template line (its
// share text goes here when it is empty), 4 share text, 5 part as text, 6 part as amount, 7
// numerator, 8 denominator (integer fields), 9 currency.
int TeilDesBeteiligten(CKVI_Window* mask, const Args& args) {
  const int ebene = args.Long(1) != 0 ? -1 : 0;
  // Amount, numerator and denominator are checked where they enter, the part before any field is
  // written, and its text goes into the field only whole.
  const Geprueft<double> betrag = MaskenZahl(mask, 0, args.Field(2), "Der Betrag");
  if (!betrag) return AblehnungMelden(mask, betrag.Fehler());
  const Geprueft<long> zaehler =
      MaskenAnzahl(mask, 0, args.Field(7), "Der Zähler des Anteils", kAnteilZaehler);
  if (!zaehler) return AblehnungMelden(mask, zaehler.Fehler());
  const Geprueft<long> nenner =
      MaskenAnzahl(mask, 0, args.Field(8), "Der Nenner des Anteils", kAnteilZaehler);
  if (!nenner) return AblehnungMelden(mask, nenner.Fehler());
  const Geprueft<double> teil =
      ZahlPruefen(TeilBetrag(*betrag, *zaehler, *nenner), "Der Teil des Beteiligten");
  if (!teil) return AblehnungMelden(mask, teil.Fehler());
  const std::string waehrung = ReadText(mask, ebene, args.Field(9), kWaehrungsText + 1);
  const std::string text =
      GebuehrenAnteilText(*zaehler, *nenner, "", *betrag, "G0", waehrung.c_str());
  // The part's text first: a field too short for it refuses the call before anything is written.
  if (Einwand e = MaskenZahlSchreiben(mask, ebene, args.Field(5), *teil, "Der Teil des Beteiligten",
                                      2, kTeilText))
    return AblehnungMelden(mask, *e);
  AnteilTextSchreiben(mask, ebene, args.Field(3), args.Field(4), text.substr(0, kTeilAnteilText));
  WriteDouble(mask, ebene, args.Field(6), *teil);
  return kDone;
}

}  // namespace kvi::abrechnung
