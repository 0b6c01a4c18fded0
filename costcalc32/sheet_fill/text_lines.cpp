// The small sub-functions of KaViKosKostenBlattFuellen: the empty line, the question for a
// marked fee, the text line.
#include <string>

#include "costcalc32/sheet/line_operations.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet_fill/sheet_fill.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::kosto_fuellen {

// Sub-function 0: a line of blanks with a code appended to the sheet of the calling mask, and
// selected.
// Items: 1 sheet field (calling mask), 2 line code with its row digit (literal, 6 characters).
int LeereZeile(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return kDone;
  KostenBlattZeile zeile;
  zeile.FeldSetzen(kSpalteKennungMitNummer, a.Literal(2));
  liste->AddString(zeile.c_str());
  liste->SetSelIndex(liste->GetCount() - 1);
  return kDone;
}

// Sub-function 4: "1" when a fee marked in the catalogue ('1' at column 74) stands in the
// instance above the selected line of the cost mask's sheet, else "0".
// Items: 1 sheet field (cost mask), 2 text field of the calling mask that receives the answer.
int MarkierteGebuehrOben(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  TListBox* liste = blatt.List();
  // Without the sheet there is no answer: the field would keep the answer of the call before.
  if (!liste) return ListeFehlt(a.Maske(), 1, kK, kDone);
  const bool markiert = MarkierteGebuehrVorhanden(a.Maske(), blatt.Info(), liste->GetSelIndex());
  a.TextSchreiben(2, kE, markiert ? "1" : "0");
  return kDone;
}

// Sub-function 10: a text line (the code "_TEXT" for an empty text) inserted at the insertion
// point of the cost mask's sheet; the selection stays on the selected line. No recalculation.
// Items: 1 sheet field (cost mask), 2 text field of the calling mask (up to 50 characters),
// 3 line code (literal, 5 characters).
int TextZeile(const Aufruf& a) {
  return GuardedInside(KostenMaske(a), kFailedNegative, [&] {
    FieldInfo blatt(a.Maske(), kK, a.Feld(1));
    TListBox* liste = blatt.List();
    if (!liste) return kDone;
    const std::string text = a.Text(2, kE, 51);
    const std::string code =
        text.empty() ? std::string(kennung::kText) : a.Literal(3).substr(0, kSpalteKennung.breite);
    KostenBlattZeile zeile(text);
    KostenBlattZeileBilden(zeile, 0, code.c_str(), "0", "LEER", "", 0);
    liste->SetSelIndex(AmEinfuegepunktEinfuegen(*liste, {zeile}));
    return kDone;
  });
}

}  // namespace kvi::kosto_fuellen
