#include "costcalc32/cost_mask_lists/participant_shares.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "costcalc32/sheet/notary_line.h"
#include "officecore3/officecore3.h"
#include "sheetcore/mask_helpers/share_checks.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::kosten_masken {

namespace {

// The whole in hundredths of a percent.
constexpr long long kGanzesInHundertstel = 10000;

// A share whose text begins with two blanks (or a line that ends before it) is missing.
bool OhneAnteil(std::string_view zeile) {
  return OnlyBlanks(LineFieldPadded(zeile, {kSpalteAnteil.start, 2}));
}

// The line with `text` as its share text and `art` as its kind.
std::string MitAnteil(std::string zeile, const std::string& text, char art) {
  SetLineField(zeile, kSpalteAnteil, text);
  SetLineField(zeile, kSpalteAnteilArt, std::string(1, art));
  return zeile;
}

// The selected line gets the share (AusgewaehltenAnteilSchreiben: the selection moves on).
void AusgewaehlterAnteil(TListBox& liste, const std::string& text, char art) {
  AusgewaehltenAnteilSchreiben(
      liste, [&](std::string zeile) { return MitAnteil(std::move(zeile), text, art); });
}

// The share text of the selected line, blank-filled; none without a selected line.
std::optional<std::string> AusgewaehlterText(const TListBox& liste) {
  const int index = liste.GetSelIndex();
  if (index < 0 || index >= liste.GetCount()) return std::nullopt;
  return LineFieldPadded(ReadListLine(liste, index), kSpalteAnteil);
}

// The share of a line for the sum check: the whole number before the first '/' of the 20
// characters and the whole number behind it, each read whole (blanks around it, nothing else:
// "1.5/3" is no share of 1/3). A blank text is no share (0/0, it counts nothing); a text without
// '/', without a number on either side, with a number beyond six digits or a denominator of 0
// can not be a share.
std::optional<Anteil> BruchDerZeile(std::string_view zeile) {
  const std::string text = LineFieldPadded(zeile, kSpalteAnteilSumme);
  if (OnlyBlanks(text)) return Anteil{};
  const std::size_t strich = text.find('/');
  if (strich == std::string::npos) return std::nullopt;
  const Geprueft<long> zaehler = AnzahlLesen(std::string_view(text).substr(0, strich), "Der Zähler",
                                             kAnteilZaehler, WennLeer::Fehlt);
  const Geprueft<long> nenner = AnzahlLesen(std::string_view(text).substr(strich + 1), "Der Nenner",
                                            kAnteilNenner, WennLeer::Fehlt);
  if (!zaehler || !nenner) return std::nullopt;
  return Anteil{*zaehler, *nenner};
}

// What the sum check found: the shares come to the whole or less, to more, or the share of a
// line can not be read as one (its index).
struct Summenpruefung {
  bool hoechstensGanz = true;
  std::optional<int> unlesbar;
};

// Fractions: at most the whole, computed exactly (sheetcore), whatever the denominators.
Summenpruefung BruecheHoechstensGanz(const TListBox& liste) {
  std::vector<Anteil> anteile;
  for (int i = 0; i < liste.GetCount(); ++i) {
    const std::optional<Anteil> anteil = BruchDerZeile(ReadListLine(liste, i));
    if (!anteil) return {false, i};
    anteile.push_back(*anteil);
  }
  return {AnteileHoechstensEins(anteile), std::nullopt};
}

// Percentages in hundredths of a percent, each cut towards zero, at most 10000. A line without
// '%' in its 20 characters adds nothing; a text before the '%' that is no number, or a negative
// percentage, can not be a share.
Summenpruefung ProzenteHoechstensGanz(const TListBox& liste) {
  long long summe = 0;
  for (int i = 0; i < liste.GetCount(); ++i) {
    const std::string text = LineFieldPadded(ReadListLine(liste, i), kSpalteAnteilSumme);
    const std::size_t zeichen = text.find('%');
    if (zeichen == std::string::npos) continue;
    const Geprueft<double> gelesen = ZahlLesen(text.substr(0, zeichen), "Der Prozentsatz",
                                               Zahlgrenzen{0, std::numeric_limits<double>::max()});
    if (!gelesen) return {false, i};
    const double prozent = *gelesen;
    // The percentage has two decimals: cut after the product is read as the decimal it stands
    // for, so that 0,29 % counts 29 hundredths and not 28.
    const double hundertstel = std::trunc(prozent * 100 + 1e-7);
    if (!(hundertstel <= kGanzesInHundertstel)) return {false, std::nullopt};
    summe += static_cast<long long>(hundertstel);
    if (summe > kGanzesInHundertstel) return {false, std::nullopt};
  }
  return {};
}

// The warning of a share that can not be one: it names the participant (the name before the
// share, or the line without one) and the text that stands there.
std::string UnlesbarerAnteil(const TListBox& liste, int i) {
  const std::string zeile = ReadListLine(liste, i);
  const std::string name(Trim(LineFieldPadded(zeile, {0, kSpalteAnteil.start})));
  const std::string text(Trim(LineFieldPadded(zeile, kSpalteAnteilSumme)));
  return "Der Anteil \"" + text + "\" " +
         (name.empty() ? "in Zeile " + std::to_string(i + 1) : "des Beteiligten " + name) +
         " ist kein Anteil, bitte überprüfen sie ihn!";
}

}  // namespace

// Sub-function 4: every participant gets the share 1/n, n the number of lines.
// Items: 1 participant list (calling mask).
int AnteileGleichVerteilen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const int n = liste->GetCount();
  const std::string text = "1/" + std::to_string(n);
  JedeZeileUmschreiben(*liste, [&text](std::string& zeile) {
    zeile = MitAnteil(zeile, text, kArtBruch);
    return true;
  });
  return kDone;
}

// Sub-function 5: the fraction of the selected participant into two integer fields; 0 and 0
// when its share text begins with a blank or holds no '/', and without a selected participant
// (the fraction standing there is that of the one before).
// Items: 1 participant list (parent mask), 2 numerator field, 3 denominator field.
int BruchInFelder(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, -1, args.Field(1));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, -1);
  const std::optional<std::string> text = AusgewaehlterText(*liste);
  int zaehler = 0;
  int nenner = 0;
  const std::size_t strich = text ? text->find('/') : std::string::npos;
  if (text && (*text)[0] != ' ' && strich != std::string::npos) {
    const Geprueft<long> oben =
        GanzzahlAmAnfang(std::string_view(*text).substr(0, strich), "Der Zähler des Anteils");
    if (!oben) return AblehnungMelden(mask, oben.Fehler());
    const Geprueft<long> unten =
        GanzzahlAmAnfang(std::string_view(*text).substr(strich + 1), "Der Nenner des Anteils");
    if (!unten) return AblehnungMelden(mask, unten.Fehler());
    zaehler = static_cast<int>(*oben);
    nenner = static_cast<int>(*unten);
  }
  WriteLong(mask, 0, args.Field(2), zaehler);
  WriteLong(mask, 0, args.Field(3), nenner);
  return kDone;
}

// Sub-function 8: the selected participant gets the fraction of two integer fields; the next
// participant is selected.
// Items: 1 participant list (parent mask), 2 numerator field, 3 denominator field.
int BruchSchreiben(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, -1, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const long zaehler = MaskenAnzahl(mask, 0, args.Field(2), "Der Zähler", kAnteilZaehler).Wert();
  const long nenner = MaskenAnzahl(mask, 0, args.Field(3), "Der Nenner", kAnteilNenner).Wert();
  AusgewaehlterAnteil(*liste, std::to_string(zaehler) + "/" + std::to_string(nenner), kArtBruch);
  return kDone;
}

// Sub-function 9: has every participant a share? Kind 1 reports the first participant without
// one (21008), selects it and disables the parent's field of item 2; kind 0 writes "NOT" when a
// share is missing, else "OKAY", and starts the mask's button action; any other kind does
// nothing. The result is 0 also after the report. Without the list there is nothing to check:
// refused naming item 1.
// Items: 1 participant list (parent mask), 2 result field, 3 literal kind.
int AnteileVollstaendig(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, -1, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, -1);
  const long kind = args.Long(3);
  const FehlenderAnteil art = kind == 1   ? FehlenderAnteil::Melden
                              : kind == 0 ? FehlenderAnteil::Vermerken
                                          : FehlenderAnteil::Uebergehen;
  AnteileVollstaendigPruefen(mask, *liste, args.Field(2), art, OhneAnteil);
  return kDone;
}

// Sub-function 10: the shares may come to the whole or less. Line 0 decides the kind: 'Q' at
// column 60 sums fractions, anything else percentages. A larger sum is refused with a warning
// box, and so is a share that can not be one, the box naming its participant and text; the
// list stays as it is.
// Items: 1 participant list (calling mask).
int AnteilSummePruefen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  const TListBox* liste = info.List();
  if (!liste || liste->GetCount() == 0) return kDone;
  const bool bruch = LineChar(ReadListLine(*liste, 0), kSpalteAnteilArt.start) == kArtBruch;
  const Summenpruefung p = bruch ? BruecheHoechstensGanz(*liste) : ProzenteHoechstensGanz(*liste);
  if (p.hoechstensGanz) return kDone;
  return Verweigern(mask,
                    p.unlesbar ? UnlesbarerAnteil(*liste, *p.unlesbar)
                    : bruch    ? "Die Summe der Anteile ist größer als 1, bitte überprüfen sie "
                                 "diese!"
                            : "Die Summe der Anteile ist größer als 100%, bitte überprüfen sie "
                              "diese!",
                    kFailed, "Fehlermeldung", MB_OK | MB_ICONWARNING);
}

// Sub-function 11: the selected participant gets the percentage of a field; the next
// participant is selected.
// Items: 1 participant list (parent mask), 2 percentage field.
int ProzentSchreiben(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, -1, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const double prozent =
      MaskenZahl(mask, 0, args.Field(2), "Der Anteil in Prozent", kProzentsatz).Wert();
  AusgewaehlterAnteil(*liste, DoubleText(prozent, 5, 2) + " %", kArtProzent);
  return kDone;
}

// Sub-function 12: the percentage of the selected participant into a field: the number before
// the first '%' of its share text; 0 when the text begins with two blanks or holds no '%', and
// without a selected participant.
// Items: 1 participant list (parent mask), 2 percentage field.
int ProzentInFeld(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, -1, args.Field(1));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, -1);
  const std::optional<std::string> text = AusgewaehlterText(*liste);
  double prozent = 0;
  const std::size_t zeichen = text ? text->find('%') : std::string::npos;
  if (text && !OnlyBlanks(text->substr(0, 2)) && zeichen != std::string::npos) {
    const Geprueft<double> gelesen =
        ZahlLesen(text->substr(0, zeichen), "Der Prozentsatz des Anteils", kProzentsatz);
    if (!gelesen) return AblehnungMelden(mask, gelesen.Fehler());
    prozent = *gelesen;
  }
  WriteDouble(mask, 0, args.Field(2), prozent);
  return kDone;
}

}  // namespace kvi::kosten_masken
