#include "feecalc32/saved_fees/saved_fee_lists.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "feecalc32/catalogue/fee_code_rows.h"
#include "sheetcore/mask_helpers/sheet_questions.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

namespace {

namespace cz = code_zeile;

// Fields of a saved line.
constexpr Spalte kWert{41, 15};
constexpr Spalte kText{74, 15};
constexpr Spalte kBragoCode{89, 5};
constexpr Spalte kSatz{94, 8};
constexpr Spalte kPauschale{102, 10};
constexpr Spalte kPauschaleImBlatt{102, 8};  // as a choice is tested against the cost sheet
constexpr Spalte kStbWert{120, 8};
constexpr Spalte kRvgCode{130, 6};
constexpr int kZeichenNachRvgCode = 136;

constexpr std::string_view kZivilprozess = "Zivilprozeß";
constexpr std::string_view kStbGebV = "nach StBGebV";

// The fee code of a saved line on a side: 6 characters of the RVG code for "RVG", else the 5 of
// the BRAGO code; blank-filled where the line is shorter.
std::string CodeDerSeite(const std::string& zeile, bool rvg) {
  return LineFieldPadded(zeile, rvg ? kRvgCode : kBragoCode);
}

// The saved lines are read through the gate: a rate, value or flat amount that is no number
// refuses the mode.
double Zahl(const std::string& zeile, Spalte spalte) {
  return ZeilenZahl(zeile, spalte, "Der Wert der gespeicherten Gebühr", kJedeEndlicheZahl).Wert();
}

bool IstSatzGebuehr(const std::string& zeile) {
  return Zahl(zeile, kSatz) != 0;
}

// Writes the characters of a field of the saved line into the compact row at `spalte`.
void Setzen(std::string& row, int spalte, const std::string& text) {
  row.replace(spalte, std::min(text.size(), row.size() - spalte), text, 0,
              std::min(text.size(), row.size() - spalte));
}

std::vector<std::string> Zeilen(const FieldInfo& feld) {
  return feld.List() ? feld.List()->Items() : std::vector<std::string>{};
}

int Ablehnen(CKVI_Window* mask, std::string_view text) {
  return Verweigern(mask, std::string(text));
}

}  // namespace

// Mode 0: copies the saved list into the selection list as compact rows. Consecutive rate fees
// on the same value show the value once, on the first of them; after a flat fee, which shows its
// amount there, the next rate fee shows its value again. Items: 1 the saved list, 2 the
// selection list, 3 the kind of proceeding (text).
int KompakteZeilenFuellen(CKVI_Window* mask, const Args& args) {
  FieldInfo gespeichert(mask, 0, args.Field(1));
  FieldInfo auswahl(mask, 0, args.Field(2));
  if (!gespeichert.List() || !auswahl.List()) return kDone;
  std::string art = ReadText(mask, 0, args.Field(3), 21);
  art.erase(art.find_last_not_of(' ') + 1);
  const bool zivil = art == kZivilprozess;
  const bool stb = art == kStbGebV;

  double zuletzt = 0;  // the value shown last
  for (const std::string& zeile : Zeilen(gespeichert)) {
    std::string row(cz::kBreite, ' ');
    if (zivil) {
      Setzen(row, cz::kRvgCode.start, std::string(LineField(zeile, kRvgCode)));
      if (zeile.size() > kZeichenNachRvgCode)
        row[cz::kZeichenNachCode] = zeile[kZeichenNachRvgCode];
    } else {
      Setzen(row, cz::kBragoCode.start, std::string(LineField(zeile, kBragoCode)));
    }
    Setzen(row, cz::kNummer.start, std::string(LineField(zeile, kText)));
    const double wert = Zahl(zeile, kWert);
    if (IstSatzGebuehr(zeile)) {
      row[cz::kMitGebuehr] = '1';
      row[cz::kPauschale] = '0';
      if (stb) row[cz::kStunden] = '0';
      if (wert != zuletzt) Setzen(row, cz::kWert.start, std::string(LineField(zeile, kWert)));
      zuletzt = wert;
    } else {
      // A flat fee shows its amount in the value column, so the rate fee after it shows its
      // value again: it never stands under the flat amount as if that were its value.
      Setzen(row, cz::kWert.start, std::string(LineField(zeile, kWert)));
      row[cz::kMitGebuehr] = '0';
      zuletzt = 0;
      if (!stb) {
        row[cz::kPauschale] = '1';
      } else {
        const bool mitBetrag = Zahl(zeile, kPauschale) != 0;
        row[cz::kPauschale] = mitBetrag ? '1' : '0';
        row[cz::kStunden] = mitBetrag ? '0' : '1';
        if (!mitBetrag)
          Setzen(row, cz::kStundenzahl.start, std::string(LineField(zeile, kStbWert)));
      }
    }
    auswahl.List()->AddString(row.c_str());
  }
  return kDone;
}

// Mode 2: refuses a choice that mixes rate fees and flat fees with the fee rows of the instance
// that holds the selected line, or that holds a fee of the instance. Items: 1 the chosen list
// (saved lines), 2 the cost sheet (parent window), 3 the side (literal: "RVG" or other).
int AuswahlGegenInstanzPruefen(CKVI_Window* mask, const Args& args) {
  FieldInfo auswahl(mask, 0, args.Field(1));
  FieldInfo blatt(mask, -1, args.Field(2));
  TListBox* liste = blatt.List();
  if (!auswahl.List() || !liste) return kDone;
  const bool rvg = args.Text(3) == "RVG";
  const Spalte codeSpalte{kSpalteRvgCode.start,
                          rvg ? kSpalteRvgCode.breite : kSpalteGebuehrCode.breite};

  const int gewaehlt = liste->GetSelIndex();
  const int erste = InstanzGrenzeSuchen(mask, liste, gewaehlt, liste->GetCount(), "A");
  const int letzte = InstanzGrenzeSuchen(mask, liste, gewaehlt, liste->GetCount(), "E");
  std::vector<std::string> codes;
  char art = ' ';  // 'G' rate fees, 'P' flat fees: the last fee row of the instance decides
  KostenBlattZeile z;
  for (int i = erste; i <= letzte && ZeileLesen(*liste, i, z); ++i) {
    if (z.KennungIst(kennung::kGebuehr) || z.KennungIst(kennung::kGebuehrListe) ||
        z.KennungIst(kennung::kStbGebuehrListe))
      art = 'G';
    else if (z.KennungIst(kennung::kPauschale) || z.KennungIst(kennung::kPauschaleListe))
      art = 'P';
    else
      continue;
    codes.emplace_back(z.Feld(codeSpalte));
  }

  for (const std::string& zeile : Zeilen(auswahl)) {
    if (art == 'G' && Zahl(zeile, kPauschaleImBlatt) != 0)
      return Ablehnen(mask,
                      "Es wurde eine Pauschalgebühr ausgewählt, im Kostenblatt wurden jedoch "
                      "schon BRAGO-Gebühren eingegeben!!");
    if (art == 'P' && IstSatzGebuehr(zeile))
      return Ablehnen(mask,
                      "Es wurde eine BRAGO-Gebühr ausgewählt, im Kostenblatt wurden jedoch schon "
                      "Pauschalgebühren eingegeben!!");
    const std::string code = CodeDerSeite(zeile, rvg);
    for (const std::string& imBlatt : codes)
      if (imBlatt == code) return Ablehnen(mask, kGebuehrSchonImBlatt);
  }
  return kDone;
}

// Mode 3: refuses a choice that holds a rate fee twice (a flat fee may appear twice), or a rate
// fee beside a flat fee. Items: 1 the chosen list (saved lines), 2 the side (literal: "RVG" or
// other).
int AuswahlInSichPruefen(CKVI_Window* mask, const Args& args) {
  FieldInfo auswahl(mask, 0, args.Field(1));
  if (!auswahl.List()) return kDone;
  const bool rvg = args.Text(2) == "RVG";
  const std::vector<std::string> zeilen = Zeilen(auswahl);
  for (std::size_t i = 0; i < zeilen.size(); ++i)
    for (std::size_t j = i + 1; j < zeilen.size(); ++j)
      if (CodeDerSeite(zeilen[i], rvg) == CodeDerSeite(zeilen[j], rvg) && IstSatzGebuehr(zeilen[j]))
        return Ablehnen(mask, kGebuehrZweimal);
  bool satz = false;
  bool pauschal = false;
  for (const std::string& zeile : zeilen) (IstSatzGebuehr(zeile) ? satz : pauschal) = true;
  if (zeilen.size() > 1 && satz && pauschal)
    return Ablehnen(mask,
                    "Es wurde gleichzeitig eine Pauschalgebühr und eine Gebühr nach BRAGO "
                    "ausgewählt!!");
  return kDone;
}

}  // namespace kvi
