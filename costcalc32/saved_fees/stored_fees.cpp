#include "costcalc32/saved_fees/stored_fees.h"

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "sheetcore/mask_helpers/sheet_questions.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::kosto_gespeichert {

namespace {

constexpr int kE = 0;   // the calling mask
constexpr int kP = -1;  // its parent, the cost mask

// A stored-fee entry.
constexpr std::size_t kEintragLaenge = 149;
constexpr Spalte kWert{41, 15};
constexpr Spalte kCode{87, 5};
constexpr Spalte kSatzZahl{92, 8};
constexpr Spalte kZahl{108, 7};
constexpr Spalte kZeichen{115, 2};

// A display line: 33 characters, the value text at 1, the fee code at 16, the marks at 21, the
// number at 23 and the characters at 30.
constexpr std::size_t kAnzeigeLaenge = 33;
constexpr Spalte kAnzeigeWert{1, 15};
constexpr Spalte kAnzeigeCode{16, 5};
constexpr Spalte kAnzeigeMarken{21, 2};
constexpr Spalte kAnzeigeZahl{23, 7};
constexpr Spalte kAnzeigeZeichen{30, 2};

std::vector<std::string> Eintraege(const TListBox& liste) {
  std::vector<std::string> eintraege;
  for (int i = 0; i < liste.GetCount(); ++i)
    eintraege.push_back(ReadListLine(liste, i, kEintragLaenge));
  return eintraege;
}

std::string_view Code(const std::string& eintrag) {
  return LineField(eintrag, kCode);
}

// Refuses the choice with a warning over the calling mask.
int Ablehnen(const Aufruf& a, std::string_view text) {
  return Verweigern(a.Maske(), std::string(text));
}

// Appends one display line per stored-fee entry to the display list; `voll` writes every field,
// else only the characters at 30.
int AnzeigeFuellen(const Aufruf& a, bool voll) {
  FieldInfo gespeichert(a.Maske(), kE, a.Feld(1));
  FieldInfo anzeige(a.Maske(), kE, a.Feld(2));
  if (!gespeichert.List() || !anzeige.List()) return kDone;
  double davor = 0;  // the value of the entry before (the first is compared with 0)
  const std::vector<std::string> eintraege = Eintraege(*gespeichert.List());
  // The numbers of every entry before the first display line: one that is none is shown.
  struct Zahlen {
    double wert, satzZahl, zahl;
  };
  std::vector<Zahlen> zahlen;
  if (voll)
    for (const std::string& eintrag : eintraege) {
      Zahlen z{};
      for (auto [spalte, ziel, was] : {std::tuple{kWert, &z.wert, "Der Geschäftswert"},
                                       std::tuple{kSatzZahl, &z.satzZahl, "Der Satz"},
                                       std::tuple{kZahl, &z.zahl, "Die Zahl"}}) {
        const Geprueft<double> wert = ZeilenZahl(eintrag, spalte, was);
        if (!wert) return AblehnungMelden(a.Maske(), wert.Fehler());
        *ziel = *wert;
      }
      zahlen.push_back(z);
    }
  for (std::size_t i = 0; i < eintraege.size(); ++i) {
    const std::string& eintrag = eintraege[i];
    std::string zeile(kAnzeigeLaenge, ' ');
    if (voll) {
      const double wert = zahlen[i].wert;
      if (wert != davor) SetLineField(zeile, kAnzeigeWert, LineFieldPadded(eintrag, kWert));
      davor = wert;
      SetLineField(zeile, kAnzeigeCode, LineFieldPadded(eintrag, kCode));
      SetLineField(zeile, kAnzeigeMarken, zahlen[i].satzZahl != 0 ? "10" : "01");
      if (zahlen[i].zahl != 0) SetLineField(zeile, kAnzeigeZahl, LineFieldPadded(eintrag, kZahl));
    }
    SetLineField(zeile, kAnzeigeZeichen, LineFieldPadded(eintrag, kZeichen));
    anzeige.List()->AddString(zeile.c_str());
  }
  return kDone;
}

}  // namespace

// Sub-function 0: one display line per stored fee: its value text where the value differs from
// the entry before, its code, "10" or "01" by its rate number, its number when not zero and its
// two characters.
// Items (E): 1 list field of the stored fees, 2 list field of the display lines.
int AnzeigeZeilenFuellen(const Aufruf& a) {
  return AnzeigeFuellen(a, true);
}

// Sub-function 4: one line per stored fee with only its two characters at 30-31.
// Items (E): 1 list field of the stored fees, 2 list field.
int KennzeichenZeilenFuellen(const Aufruf& a) {
  return AnzeigeFuellen(a, false);
}

// Sub-function 2: refuses the choice (1000) when the code of a chosen fee is the code of a fee
// line ("aGEBU", "aSGEB") of the instance that holds the selection of the cost mask's sheet;
// every fee line of the instance counts.
// Items: 1 list field of the chosen fees (E), 2 sheet field (P).
int AuswahlGegenInstanzPruefen(const Aufruf& a) {
  FieldInfo auswahl(a.Maske(), kE, a.Feld(1));
  FieldInfo blatt(a.Maske(), kP, a.Feld(2));
  TListBox* liste = blatt.List();
  if (!auswahl.List() || !liste) return kDone;
  const int s = liste->GetSelIndex();
  const int c = liste->GetCount();
  const int bis = InstanzGrenzeSuchen(a.Maske(), blatt.Info(), s, c, "E");
  std::vector<std::string> codes;
  KostenBlattZeile zeile;
  for (int i = InstanzGrenzeSuchen(a.Maske(), blatt.Info(), s, c, "A");
       i <= bis && ZeileLesen(*liste, i, zeile); ++i)
    if (zeile.KennungIst(kennung::kGebuehr) || zeile.KennungIst(kennung::kGebuehrListe))
      codes.emplace_back(zeile.Feld(kSpalteGebuehrCode));
  for (const std::string& eintrag : Eintraege(*auswahl.List()))
    for (const std::string& code : codes)
      if (Code(eintrag) == code) return Ablehnen(a, kGebuehrSchonImBlatt);
  return kDone;
}

// Sub-function 3: refuses the choice (1000) when two chosen fees have the same code.
// Items (E): 1 list field of the chosen fees.
int AuswahlInSichPruefen(const Aufruf& a) {
  FieldInfo auswahl(a.Maske(), kE, a.Feld(1));
  if (!auswahl.List()) return kDone;
  const std::vector<std::string> eintraege = Eintraege(*auswahl.List());
  for (std::size_t k = 0; k < eintraege.size(); ++k)
    for (std::size_t j = k + 1; j < eintraege.size(); ++j)
      if (Code(eintraege[k]) == Code(eintraege[j])) return Ablehnen(a, kGebuehrZweimal);
  return kDone;
}

}  // namespace kvi::kosto_gespeichert
