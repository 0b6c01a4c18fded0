// Expense lines of the lawyer's cost sheet and the expense settings of the office.
#include "feecalc32/sheet_records/expense_lines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/record_access.h"
#include "feecalc32/sheet_fill/cost_sheet_fill.h"
#include "feecalc32/sheet_fill/counted_place.h"
#include "sheetcore/money/euro_rate.h"
#include "sheetcore/office_records/billing_marks.h"
#include "sheetcore/office_records/expense_account.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi {

namespace auslagen {
namespace {

// The text a field holds now, to be put back when a later field of the call refuses its amount.
std::string AlterText(CKVI_Window* mask, int level, int field) {
  const int laenge = FeldLength(mask, level, field);
  return ReadText(mask, level, field, laenge > 0 ? laenge + 1 : 256);
}

using fuellen::kE;
using fuellen::kP;

// The codes of the postage and expense lines, before which a taxable expense goes: a place in
// the sheet, chosen by these codes, not a class.
bool IstPostOderAuslage(std::string_view code) {
  return IstPositionEinerVon(code, {kennung::kPost, kennung::kPorto, kennung::kAuslagenPauschale2,
                                    kennung::kAuslagenPauschale});
}

// Mode 4 sets no flag field: the flag item names an item the argument string does not have, so
// that no field of the mask is written.
constexpr int kKeinItem = 99;

}  // namespace

// Mode 0 (entry mask of the cost-sheet mask): a taxable expense line of the text of item 2 and
// the amount of item 3, with line code item 11, goes before the first postage or expense line
// of the selected line's instance, else before the selected line; the instance is recomputed
// when lines follow. A VAT line above the selected line with no postage or expense line above
// it is shown the message "... vor der Mehrwertsteuer angegeben werden müssen!!" and nothing is
// inserted (1000); with such a line above it the message is a notice (caption "Hinweis").
// Items: 1 cost-sheet list (parent), 2 text of the line, 3 amount (double), 4 flat-rate
// percentage, 5 flat-rate maximum and 6 VAT rate (doubles, parent), 7 region text (parent), 8
// first flag text (parent), 9 fee-table code (parent), 10 second flag text (parent), 11 line code
// of the new line (literal), 12 integer field set to 1 after a recalculation, 13 region
// percentage (double, parent), 14 currency (parent).
int SteuerpflichtigeAuslage(CKVI_Window* mask, const Args& a) {
  Aufruf aufruf(mask, a);
  fuellen::ListenFeld blatt(mask, kP, a.Field(1));
  if (!blatt) return kDone;
  const int anzahl = blatt.Anzahl();
  // Without a selected line the expense goes to the end of the sheet.
  const int ausgewaehlt = blatt.Liste().GetSelIndex();
  const int vor = ausgewaehlt >= 0 && ausgewaehlt < anzahl ? ausgewaehlt : anzahl;
  const int kopf =
      vor > 0 ? InstanzGrenzeSuchen(mask, blatt.Info(), std::min(vor, anzahl - 1), anzahl, "A") : 0;

  int erste = -1;
  bool mwstDarueber = false;
  for (int i = kopf; i < vor; ++i) {
    KostenBlattZeile zeile = blatt.Zeile(i);
    if (erste < 0 && i != 0 && IstPostOderAuslage(zeile.Kennung())) erste = i;
    if (zeile.KennungIst(kennung::kMwst)) {
      mwstDarueber = true;
      break;
    }
  }
  if (mwstDarueber) {
    static constexpr const char* kVorDerMwst =
        "Es handelt sich hier um steuerpflichtige Auslagen, die vor der Mehrwertsteuer angegeben "
        "werden müssen!!";
    // Below the VAT line the expense would escape the VAT: it is not inserted there. With an
    // expense line above the VAT the new line goes before it, and the box only tells why: a
    // notice, since the call does what it was asked to, not an error.
    if (erste < 0) return Verweigern(mask, kVorDerMwst, kFailed, "Fehler");
    HinweisMelden(mask, kVorDerMwst, "Hinweis", MB_OK);
  }
  // Behind the end sum of an instance without a VAT line no sum counts the expense: it goes
  // before the end sum (sheet_fill/counted_place.h).
  const int position = fuellen::VorDerMwst(blatt, erste >= 0 ? erste : vor);

  KostenBlattZeile zeile = fuellen::ZeileMitText(aufruf.Text(2, kE, 51));
  const std::string code = aufruf.Literal(11);
  const std::string waehrung = aufruf.Text(14, kP, 4);
  KostenBlattZeileBilden(zeile, MaskenZahl(aufruf.Maske(), kE, aufruf.Feld(3), "Der Betrag").Wert(),
                         code.c_str(), "0", "BETRAG", waehrung.c_str(), 0.0);
  blatt.Liste().InsertString(zeile.c_str(), position < anzahl ? position : -1);

  const fuellen::NachrechnenPosten posten{{4, kP}, {5, kP},  {6, kP},  {7, kP},  {8, kP},
                                          {9, kP}, {10, kP}, {13, kP}, {14, kP}, {12, kE}};
  fuellen::Nachrechnen(aufruf, blatt, std::min(position + 1, blatt.Anzahl() - 1), posten);
  return kDone;
}

// Mode 4: "aREIS" lines whose travel record carries a billing mark leave the sheet; each
// instance that lost lines is recomputed.
// Items: 1 cost-sheet list, 2 table, 3 record layout and 4 key number of the travel records
// (literals), 5 number of the billing-mark field within that layout, 6 flat-rate percentage, 7
// flat-rate maximum and 8 VAT rate (doubles), 9 region text, 10 first flag text, 11 fee-table
// code, 12 second flag text, 13 region percentage, 14 currency.
int AbgerechneteReisen(CKVI_Window* mask, const Args& a) {
  Aufruf aufruf(mask, a);
  fuellen::ListenFeld blatt(mask, kE, a.Field(1));
  if (!blatt) return kDone;
  Record reise(mask, a.Text(2), a.Text(3), static_cast<int>(a.Long(4)));
  Abrechnungsmarke marke{{}, std::string(kRechnungsMarke, ' ')};
  const bool hatMarke = reise.FieldByNumber(static_cast<int>(a.Long(5)), marke.feld);
  const fuellen::NachrechnenPosten posten{{6, kE},  {7, kE},  {8, kE},  {9, kE},  {10, kE},
                                          {11, kE}, {12, kE}, {13, kE}, {14, kE}, {kKeinItem, kE}};

  // A line of the instance that lost travel lines, -1 while it lost none.
  int geaendert = -1;
  auto nachrechnen = [&] {
    if (geaendert >= 0) fuellen::Nachrechnen(aufruf, blatt, geaendert, posten);
    geaendert = -1;
  };
  // A travel row whose record number is no number, or a recalculation that refuses a figure,
  // refuses the mode: the sheet is put back as it was.
  for (int i = 0; i < blatt.Anzahl();) {
    KostenBlattZeile zeile = blatt.Zeile(i);
    if (zeile.KennungIst(kennung::kInstanz)) {
      nachrechnen();
    } else if (zeile.KennungIst(kennung::kReise) && zeile.Feld(kSpalteMarke) == marke::kReise &&
               hatMarke) {
      if (SatzLesen(reise, static_cast<int>(zeile.Ganzzahl(kSpalteReiseNummer))) &&
          Markiert(reise, marke)) {
        blatt.Liste().DeleteString(i);
        if (geaendert < 0) geaendert = std::max(i - 1, 0);
        continue;
      }
    }
    ++i;
  }
  nachrechnen();
  blatt.Liste().SetSelIndex(0);
  blatt.Liste().SetSelIndex(blatt.Anzahl() - 1);
  return kDone;
}

// Mode 6: six DM amounts as EUR texts and their EUR total.
// Items: 1 literal: 1 the amounts lie in the parent, else in the calling mask, 2 to 7 the six DM
// amounts (doubles), 8 text field of the EUR value of the first amount less the second, 9 to 13
// text fields of amounts two to six, 14 text field of the EUR total.
// Every EUR amount goes into its text field through the gate's writer: a text too long for its
// field loses its thousands points, and one that does not fit even then refuses the call, the
// fields written before it getting their old texts back.
int EuroTexte(CKVI_Window* mask, const Args& a) {
  const int ebene = a.Long(1) == 1 ? kP : kE;
  double dm[6];
  for (int k = 0; k < 6; ++k) dm[k] = MaskenZahl(mask, ebene, a.Field(2 + k), "Der Betrag").Wert();
  // The EUR value of each field from 8 to 14; none for a field that shows "0".
  std::optional<double> euro[7];
  EuroText erste = EuroTextAusDM(dm[0] - dm[1]);
  euro[0] = erste.wert;
  double summe = erste.wert;
  for (int k = 1; k <= 5; ++k) {
    if (dm[k] != 0) {
      EuroText e = EuroTextAusDM(dm[k]);
      euro[k] = e.wert;
      summe += k == 4 ? -e.wert : e.wert;
    } else if (k == 1) {
      euro[k] = 0.0;
    }
  }
  euro[6] = summe;
  std::string alt[7];
  for (int k = 0; k < 7; ++k) alt[k] = AlterText(mask, kE, a.Field(8 + k));
  for (int k = 0; k < 7; ++k) {
    if (!euro[k]) {
      WriteText(mask, kE, a.Field(8 + k), "0");
    } else if (Einwand e = MaskenZahlSchreiben(mask, kE, a.Field(8 + k), *euro[k],
                                               "Der Euro-Betrag", 2, 15)) {
      for (int j = 0; j < k; ++j) WriteText(mask, kE, a.Field(8 + j), alt[j]);
      return AblehnungMelden(mask, *e);
    }
  }
  return kDone;
}

// Mode 8: all lines of one list appended to another (0 calling mask to calling mask, 1 to the
// parent, 2 from the parent). The target is not cleared, but it takes the copy once: when it
// holds the source's lines already, one after the other as they stand in the source (the
// invoice mask that has taken over the cost sheet), nothing is appended and the call says so.
// A source that has changed since is a new copy.
// Items: 1 source list, 2 literal 0, 1 or 2, 3 target list.
int ListeKopieren(CKVI_Window* mask, const Args& a) {
  int quelle = 0, ziel = 0;
  switch (a.Long(2)) {
    case 0:
      break;
    case 1:
      ziel = kP;
      break;
    case 2:
      quelle = kP;
      break;
    default:
      return kDone;
  }
  FieldInfo von(mask, quelle, a.Field(1));
  FieldInfo nach(mask, ziel, a.Field(3));
  if (!von.List() || !nach.List()) return kDone;
  // Both lists as the copy reads them.
  const auto zeilen = [](const TListBox& liste) {
    std::vector<std::string> z;
    for (int i = 0; i < liste.GetCount(); ++i) z.push_back(ReadListLine(liste, i));
    return z;
  };
  const std::vector<std::string> kopie = zeilen(*von.List());
  const std::vector<std::string> stehend = zeilen(*nach.List());
  if (!kopie.empty() &&
      std::search(stehend.begin(), stehend.end(), kopie.begin(), kopie.end()) != stehend.end()) {
    NichtsNeuesMeldenText(mask,
                          "Die Zeilen stehen bereits in der Liste. Es wurde nichts geändert.");
    return kDone;
  }
  AppendListLines(*von.List(), *nach.List());
  return kDone;
}

// Mode 9: the flat-rate parameters of the record "!PARAKORE!" applied to mask fields.
// Items: 1 table, 2 record layout, 3 key number (literals), 4 sub-mode; sub-mode 0: 5, 6, 7 the
// numbers of the percentage, the maximum and the 8-character field within the layout, 8, 9, 10
// double fields; sub-mode 1: 5 the number of the 8-character field, 6 text field.
int PauschalParameter(CKVI_Window* mask, const Args& a) {
  Record satz(mask, a.Text(1), a.Text(2), static_cast<int>(a.Long(3)));
  satz.FillKey(' ');
  satz.SetKey(0, "!PARAKORE!");
  if (satz.Read(ISAM_GET_EQUAL) != ISAM_OK) return kDone;
  // The 8-character mark: blank means the standard flat rate.
  auto markeLeer = [&](int item) {
    TRECORDFIELD f;
    return satz.FieldByNumber(static_cast<int>(a.Long(item)), f) &&
           OnlyBlanks(satz.Bytes(f.offset, std::min<int>(f.length, 8)));
  };
  // Both stored values are read before a field is written: one that is none refuses the step.
  auto zahl = [&](int item, std::string_view was, Zahlgrenzen grenzen) {
    TRECORDFIELD f;
    return satz.FieldByNumber(static_cast<int>(a.Long(item)), f) && f.length == 8
               ? SatzZahl(satz, f.offset, was, grenzen, "!PARAKORE!").Wert()
               : 0.0;
  };
  if (a.Long(4) == 0) {
    if (!markeLeer(7)) return kDone;
    const double prozent = zahl(5, "Der Prozentsatz der Pauschale", kProzentsatz);
    const double hoechstens = zahl(6, "Der Höchstbetrag der Pauschale", kBetragAbNull);
    if (prozent != 15) WriteDouble(mask, kE, a.Field(8), 0);
    if (hoechstens != 20.45) WriteDouble(mask, kE, a.Field(9), 0);
    WriteDouble(mask, kE, a.Field(10), 0);
  } else if (a.Long(4) == 1) {
    WriteText(mask, kE, a.Field(6), markeLeer(5) ? "1" : "0");
  }
  return kDone;
}

// Mode 10: the text selector (column 141) of every value line becomes blank.
// Items: 1 cost-sheet list.
int WertTexteLoesen(CKVI_Window* mask, const Args& a) {
  fuellen::ListenFeld blatt(mask, kE, a.Field(1));
  if (!blatt) return kDone;
  for (int i = 0; i < blatt.Anzahl(); ++i) {
    KostenBlattZeile zeile = blatt.Zeile(i);
    if (!zeile.KennungIst(kennung::kWert)) continue;
    zeile.ZeichenSetzen(kSpalteWertTextNummer.start, ' ');
    ZeileErsetzen(blatt.Liste(), i, zeile);
  }
  return kDone;
}

// Mode 15: the account for taxable expenses of a VAT rate into a text field.
// Items: 1 VAT rate (double), 2 text field of the account.
int AuslagenKonto(CKVI_Window* mask, const Args& a) {
  return AuslagenKontoInFeld(mask, a.Field(1), a.Field(2));
}

}  // namespace auslagen
}  // namespace kvi
