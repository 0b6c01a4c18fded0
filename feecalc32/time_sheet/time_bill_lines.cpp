#include "feecalc32/time_sheet/time_bill_lines.h"

#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "feecalc32/cost_list/cost_list_timebill.h"
#include "feecalc32/sheet_fill/cost_sheet_fill.h"
#include "feecalc32/time_sheet/time_sheet_masks.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi {

namespace {

using zeitblatt::kE;

// The text of the time bill selected in the mask (ZeitRechnungZeile), 200 characters.
constexpr int kZeitRechnungZeileLaenge = 200;
constexpr Spalte kZeitRechnungNummer{0, 12};   // the time bill's number
constexpr Spalte kZeitRechnungText{12, 55};    // description
constexpr Spalte kZeitRechnungBetrag{80, 15};  // amount, decimal comma

// The row numbers of a time-bill position: the text row and the amount row of two rows, or the
// one row.
constexpr const char* kTextReihe = "0";
constexpr const char* kBetragsReihe = "1";
constexpr const char* kEinzelReihe = "0";

// The settings with which mode 5 recomputes the instance of the position, all of the calling
// mask; it marks no field.
const fuellen::NachrechnenPosten kNachrechnen = {
    {3, kE}, {4, kE}, {5, kE},  {6, kE},  {7, kE},
    {8, kE}, {9, kE}, {10, kE}, {11, kE}, fuellen::kOhneFlag,
};

// The selected time bill: its number (0 when the text names none), its description and its
// amount.
struct ZeitRechnung {
  long nummer = 0;
  std::string text;  // up to 55 characters, blank-filled
  double betrag = 0;
};

// Number and amount go through the gate: one that is no number, or an amount beyond the largest
// amount, is refused before any row is built.
Geprueft<ZeitRechnung> ZeitRechnungZeileLesen(CKVI_Window* mask, int feld) {
  const std::string zeile = ReadText(mask, kE, feld, kZeitRechnungZeileLaenge + 1);
  const Geprueft<long> nummer =
      ZeilenAnzahl(zeile, kZeitRechnungNummer, "Die Nummer der Zeitrechnung");
  if (!nummer) return nummer.Fehler();
  const Geprueft<double> betrag =
      ZeilenZahl(zeile, kZeitRechnungBetrag, "Der Betrag der Zeitrechnung");
  if (!betrag) return betrag.Fehler();
  return ZeitRechnung{*nummer, LineFieldPadded(zeile, kZeitRechnungText), *betrag};
}

// The rows of a time-bill position: one row with the description and the amount, or, when the
// description does not fit one row, a text row with its first piece and the amount row with the
// second; the amount row carries the time bill's number. An amount that does not fit its column
// refuses the mode (Verweigert) before a row is written.
std::vector<KostenBlattZeile> PositionsZeilen(const ZeitRechnung& rechnung,
                                              const std::string& waehrung) {
  std::string text = rechnung.text;
  const std::vector<std::string> stuecke = TextAufteilen(text);
  std::vector<KostenBlattZeile> zeilen;
  if (stuecke.size() == 2) {
    zeilen.emplace_back(stuecke[0]);
    KostenBlattZeileBilden(zeilen.back(), 0, kennung::kZeitBelegText, kTextReihe, "LEER",
                           waehrung.c_str(), 0);
    zeilen.emplace_back(stuecke[1]);
  } else {
    zeilen.emplace_back(rechnung.text);
  }
  KostenBlattZeileBilden(zeilen.back(), rechnung.betrag, kennung::kZeitBeleg,
                         stuecke.size() == 2 ? kBetragsReihe : kEinzelReihe, "BETRAG",
                         waehrung.c_str(), 0);
  if (rechnung.nummer != 0)
    zeilen.back().FeldSetzen(kSpalteZeitRechnung,
                             LongText(rechnung.nummer, kSpalteZeitRechnung.breite));
  return zeilen;
}

// The text of a sheet row without its trailing blanks.
std::string ReihenText(const KostenBlattZeile& zeile) {
  return std::string(TrimEnd(zeile.Feld(kSpalteText)));
}

// A time-bill position of the sheet ("aTIBI"): the number of the time bill on its amount row.
// A row without a number (a position of a time bill whose text named none) is told by its text
// and amount, as mode 5 compares them; the kind of key stands in front of it, so that no number
// is taken for a text.
std::string ZeitRechnungSchluessel(const KostenBlattZeile& z) {
  const std::string nummer = SchluesselNormal(z.Feld(kSpalteZeitRechnung));
  if (!nummer.empty() && nummer != "0") return "Nr " + nummer;
  return "Text " + ReihenText(z) + "|" + std::string(Trim(z.Feld(kSpalteBetrag)));
}
const Herkunft kZeitRechnung = {
    [](const KostenBlattZeile& z) { return z.KennungIst(kennung::kZeitBeleg); },
    ZeitRechnungSchluessel};

// The amount row of the time bill's position in the sheet: the "aTIBI" row that carries the
// bill's number; for a bill whose text names none, the one position without a number, when the
// sheet holds exactly one. -1 for none: the position of another bill is never taken for it.
int PositionDerZeitRechnung(const TListBox& liste, long nummer) {
  int gefunden = -1, ohneNummer = 0;
  KostenBlattZeile zeile;
  for (int i = 0; i < liste.GetCount(); ++i) {
    ZeileLesen(liste, i, zeile);
    if (!zeile.KennungIst(kennung::kZeitBeleg)) continue;
    const std::string traegt = SchluesselNormal(zeile.Feld(kSpalteZeitRechnung));
    if (nummer != 0 && traegt == std::to_string(nummer)) return i;
    if (nummer == 0 && (traegt.empty() || traegt == "0")) {
      gefunden = i;
      ++ohneNummer;
    }
  }
  return ohneNummer == 1 ? gefunden : -1;
}

}  // namespace

// Mode 2: the selected time bill as a new position at the top of the cost sheet, the line after
// it selected. A time bill whose position the sheet holds already (its number on an "aTIBI" row;
// without a number, its text and amount) is taken once: the call changes nothing and says so.
// Items: 1 cost-sheet list field, 2 field of the time bill's text (ZeitRechnungZeile: the number
// at 0-11, the description at 12-66, the amount at 80-94), 3 currency field (up to 3
// characters, "DM" or "EUR").
int ZeitRechnungEinstellen(CKVI_Window* mask, const Args& args) {
  FieldInfo blatt(mask, kE, args.Field(1));
  TListBox* liste = blatt.List();
  if (!liste) return kDone;
  const std::string waehrung = ReadText(mask, kE, args.Field(3), 4);
  const Geprueft<ZeitRechnung> rechnung = ZeitRechnungZeileLesen(mask, args.Field(2));
  if (!rechnung) return AblehnungMelden(mask, rechnung.Fehler(), kFailedNegative);
  const std::vector<KostenBlattZeile> zeilen = PositionsZeilen(*rechnung, waehrung);
  if (Uebernommen(*liste, kZeitRechnung).Enthaelt(kZeitRechnung.schluessel(zeilen.back()))) {
    NichtsNeuesMeldenText(mask,
                          "Die gewählte Zeitabrechnung steht bereits im Kostenblatt. Es wurde "
                          "nichts geändert.");
    return kDone;
  }
  for (std::size_t i = 0; i < zeilen.size(); ++i)
    liste->InsertString(zeilen[i].c_str(), static_cast<int>(i));
  liste->SetSelIndex(static_cast<int>(zeilen.size()));
  return kDone;
}

// Mode 5: brings the position of the selected time bill in the cost sheet (the one that carries
// its number) in line with the bill and recomputes its instance; a sheet without the bill's
// position changes nothing (the first time-bill position, whichever bill's, was once rewritten);
// the last line is selected in any case. A position is two rows when the row above its amount
// row is its text row ("ATIBI"); a changed description replaces both rows. Items: 1 cost-sheet list
// field, 2 field of the time bill's text, 3 flat-rate percentage (double), 4 flat-rate maximum
// (double), 5 VAT rate (double), 6 region marker (up to 4 characters), 7 first flag text (1
// character), 8 fee-law code (up to 3 characters), 9 second flag text, 10 region percentage
// (double), 11 currency (up to 3 characters).
int ZeitRechnungAbgleichen(CKVI_Window* mask, const Args& args) {
  fuellen::ListenFeld blatt(mask, kE, args.Field(1));
  if (!blatt) return kDone;
  TListBox* liste = &blatt.Liste();
  const Geprueft<ZeitRechnung> gelesen = ZeitRechnungZeileLesen(mask, args.Field(2));
  if (!gelesen) return AblehnungMelden(mask, gelesen.Fehler(), kFailedNegative);
  const ZeitRechnung& rechnung = *gelesen;
  const std::string waehrung = ReadText(mask, kE, args.Field(11), 4);

  // A recalculated figure that does not fit its column refuses the mode: the sheet is put back
  // as it was, the rows of the time bill included.
  const int betragsReihe = PositionDerZeitRechnung(*liste, rechnung.nummer);
  KostenBlattZeile zeile;
  if (betragsReihe >= 0) ZeileLesen(*liste, betragsReihe, zeile);
  int neueBetragsReihe = -1;
  if (betragsReihe >= 0) {
    KostenBlattZeile oben;
    const bool zweiReihen = betragsReihe > 0 && ZeileLesen(*liste, betragsReihe - 1, oben) &&
                            oben.KennungIst(kennung::kZeitBelegText);
    // What the rows show against what the time bill's description gives.
    std::vector<std::string> stehend;
    if (zweiReihen) stehend.push_back(ReihenText(oben));
    stehend.push_back(ReihenText(zeile));
    std::vector<std::string> neu;
    for (const KostenBlattZeile& z : PositionsZeilen(rechnung, waehrung))
      neu.push_back(ReihenText(z));

    if (stehend != neu) {
      const int anfang = zweiReihen ? betragsReihe - 1 : betragsReihe;
      liste->DeleteString(betragsReihe);
      if (zweiReihen) liste->DeleteString(anfang);
      const std::vector<KostenBlattZeile> zeilen = PositionsZeilen(rechnung, waehrung);
      for (std::size_t i = 0; i < zeilen.size(); ++i)
        liste->InsertString(zeilen[i].c_str(), anfang + static_cast<int>(i));
      neueBetragsReihe = anfang + static_cast<int>(zeilen.size()) - 1;
    } else if (zeile.Betrag() != rechnung.betrag) {
      if (Einwand e = zeile.ZahlEintragen(kSpalteBetrag, rechnung.betrag, "Der Betrag"))
        return AblehnungMelden(mask, *e, kFailedNegative);
      ZeileErsetzen(*liste, betragsReihe, zeile);
      neueBetragsReihe = betragsReihe;
    }
  }
  if (neueBetragsReihe >= 0)
    fuellen::KostenBlattNachberechnung(Aufruf(mask, args), blatt, neueBetragsReihe, kNachrechnen);
  liste->SetSelIndex(liste->GetCount() - 1);
  return kDone;
}

}  // namespace kvi
