#include "feecalc32/billing_masks/participant_shares.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "common/gate.h"
#include "feecalc32/billing_masks/list_lines.h"

namespace kvi::abrechnung {

namespace {

// A blank (or no character) at the first share column: no share was entered.
bool OhneAnteil(std::string_view zeile) {
  const std::string erstes = std::string(LineField(zeile, {kSpalteBeteiligtenAnteil.start, 1}));
  return erstes.empty() || erstes == " ";
}

}  // namespace

Anteil AnteilDerZeile(const std::string& zeile) {
  Anteil a;
  if (OhneAnteil(zeile)) return a;
  const std::string text = std::string(LineField(zeile, kSpalteBeteiligtenAnteil));
  const std::size_t strich = text.find('/');
  // A share whose numerator or denominator is no count refuses the step.
  a.zaehler = AnzahlLesen(text.substr(0, strich), "Der Zähler des Anteils", kAnteilZaehler).Wert();
  if (strich != std::string::npos)
    a.nenner =
        AnzahlLesen(text.substr(strich + 1), "Der Nenner des Anteils", kAnteilZaehler).Wert();
  return a;
}

std::string MitAnteil(std::string zeile, long long zaehler, long long nenner) {
  SetLineField(zeile, kSpalteBeteiligtenAnteil,
               std::to_string(zaehler) + "/" + std::to_string(nenner));
  return zeile;
}

// Mode 5: every participant gets the share 1/n, n the number of participants.
// Items: 1 participant list.
int AnteileGleichVerteilen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const int n = liste->GetCount();
  JedeZeileUmschreiben(*liste, [n](std::string& zeile) {
    zeile = MitAnteil(zeile, 1, n);
    return true;
  });
  return kDone;
}

// Mode 6: the share of the selected participant into two integer fields (0 and 0 without one,
// and without a selected participant: the share standing there is that of the one before).
// Items: 1 participant list of the parent mask, 2 numerator field, 3 denominator field.
int AnteilInFelder(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, -1, args.Field(1));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, -1);
  Anteil a;
  if (liste->GetSelIndex() >= 0) a = AnteilDerZeile(ReadListLine(*liste, liste->GetSelIndex()));
  WriteLong(mask, 0, args.Field(2), static_cast<int32_t>(a.zaehler));
  WriteLong(mask, 0, args.Field(3), static_cast<int32_t>(a.nenner));
  return kDone;
}

// Mode 8: the shares may add up to at most 1; a larger sum is refused with a box.
// Items: 1 participant list.
int AnteilSummePruefen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  const TListBox* liste = info.List();
  if (!liste) return kDone;
  std::vector<Anteil> anteile;
  for (const std::string& zeile : liste->Items()) anteile.push_back(AnteilDerZeile(zeile));
  if (AnteileHoechstensEins(anteile)) return kDone;
  return Verweigern(mask, "Die Summe der Anteile ist größer als 1, bitte überprüfen sie diese!",
                    kFailed, "Fehlermeldung", MB_OK | MB_ICONWARNING);
}

// Mode 9: the share of two integer fields into the selected participant line, then the next
// line is selected (after the last line the first).
// Items: 1 participant list of the parent mask, 2 numerator field, 3 denominator field.
int AnteilSchreiben(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, -1, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const int32_t zaehler = static_cast<int32_t>(
      MaskenAnzahl(mask, 0, args.Field(2), "Der Zähler des Anteils", kvi::kAnteilZaehler).Wert());
  // A denominator of 0 (an empty field) is no share: refused with a box naming it, the line as it
  // was (it once wrote "1/0", which the check of every share took for a share).
  const int32_t nenner = static_cast<int32_t>(
      MaskenAnzahl(mask, 0, args.Field(3), "Der Nenner des Anteils", kvi::kAnteilNenner).Wert());
  AusgewaehltenAnteilSchreiben(
      *liste, [&](std::string zeile) { return MitAnteil(std::move(zeile), zaehler, nenner); });
  return kDone;
}

// Mode 10: has every participant a share? With the flag 1 the first line without one is
// reported (21008) and selected and the result field disabled; with the flag 0 the result field
// reads "NOT" when a share is missing, else "OKAY", and the mask's button action is started.
// The reporting way declares no result field of its own. Without the list there is nothing to
// check: refused naming item 1 (it kept the result of the check before as its own).
// Items: 1 participant list of the parent mask, 2 result field, 3 literal flag.
int AnteileVollstaendig(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, -1, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, -1);
  const FehlenderAnteil art =
      args.Long(3) != 0 ? FehlenderAnteil::Melden : FehlenderAnteil::Vermerken;
  // Reporting the participant without share writes no result: "NOT" or "OKAY" of a check that
  // noted it stays in the field, and only the noting check hands it out as its own.
  // The reporting way of KaViKorListenFuellen 10 (flag other than 0).
  static constexpr Erklaerung kMelden{Nahme::Nichts, "^L1 ^F2", "", Ausnahme::SetztBeiFehler,
                                      "wählt den Beteiligten ohne Anteil aus und sperrt das Feld"};
  if (art == FehlenderAnteil::Melden) UnterModusErklaeren(kMelden);
  return AnteileVollstaendigPruefen(mask, *liste, args.Field(2), art, OhneAnteil) ? kFailed : kDone;
}

}  // namespace kvi::abrechnung
