#include "costcalc32/cost_list/list_operations.h"

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "costcalc32/sheet/notary_line.h"
#include "sheetcore/mask_helpers/list_upkeep.h"

namespace kvi::kosten_liste {

namespace {

constexpr int kEl = -1;  // the mask that opened it

// Columns of the host's lines (participants, invoices) read and written here.
constexpr Spalte kSpalteName{0, 20};
constexpr Spalte kSpalteText{63, 7};
constexpr int kSpalteMarke = 70;
constexpr Spalte kSpalteNummer{80, 12};
constexpr Spalte kSpalteZweiteNummer{95, 12};
constexpr Spalte kSpalteCode{37, 3};
constexpr std::size_t kBeteiligtenZeile = 100;
constexpr std::size_t kZeilenLaenge = 199;  // what a host line holds at most

// Adds `eintraege` in order and selects the first entry of the list.
int Fuellen(CKVI_Window* mask, const Args& args, std::initializer_list<const char*> eintraege) {
  FieldInfo info(mask, kE, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  for (const char* e : eintraege) liste->AddString(e);
  liste->SetSelIndex(0);
  return kDone;
}

// Deletes the selected entry of the list of item `item`; nothing without a selection.
int SelektiertesLoeschen(CKVI_Window* mask, const Args& args, int item) {
  FieldInfo info(mask, kE, args.Field(item));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const int index = liste->GetSelIndex();
  if (index >= 0 && index < liste->GetCount()) liste->DeleteString(index);
  return kDone;
}

// Line 0 added to the selection of a multiple-selection list; false when that fails.
bool ErsteZeileDazu(TListBox& liste) {
  const int erste = 0;
  return liste.GetCount() > 0 && liste.SetSelIndexes(&erste, 1, true) > 0;
}

}  // namespace

// Sub-function 1: the fee-table versions (A, N, E by the first letter of the table word).
// Items: 1 list.
int TabellenVersionen(CKVI_Window* mask, const Args& args) {
  return Fuellen(mask, args, {"ab  01/02    EUR", "bis 12/01    NEU", "bis 06/94    ALT"});
}

// Sub-function 2: the table of the GNotKG. Items: 1 list.
int GNotKGTabelle(CKVI_Window* mask, const Args& args) {
  return Fuellen(mask, args, {"GNotKG       NOT"});
}

// Sub-function 3: the fee laws. Items: 1 list.
int Gebuehrenrechte(CKVI_Window* mask, const Args& args) {
  return Fuellen(mask, args, {"GNotKG", "KostO"});
}

// Sub-function 4: the two GNotKG catalogues, the second first. Items: 1 list.
int GNotKGKataloge(CKVI_Window* mask, const Args& args) {
  return Fuellen(mask, args, {"GNotKG 2     NOT", "GNotKG 1     NOT"});
}

// Sub-function 5: deletes the selected entry. Items: 2 list.
int AuswahlLoeschen(CKVI_Window* mask, const Args& args) {
  return SelektiertesLoeschen(mask, args, 2);
}

// Sub-function 7: deletes the selected entry. Items: 1 list.
int EintragLoeschen(CKVI_Window* mask, const Args& args) {
  return SelektiertesLoeschen(mask, args, 1);
}

// Sub-function 13: the office's VAT rate. Items: 1 double field.
int Mehrwertsteuersatz(CKVI_Window* mask, const Args& args) {
  WriteDouble(mask, kE, args.Field(1),
              KVI_GetOfficeDoubleValue(mask->KVI_ReturnDatabasePointer(), "D_OF_KO_MWST", 0, 0));
  return kDone;
}

// Sub-function 15: the leading integer of a text. Items: 1 text field (12 characters), 2
// integer field.
int TextAlsZahl(CKVI_Window* mask, const Args& args) {
  const Geprueft<long> zahl = GanzzahlAmAnfang(ReadText(mask, kE, args.Field(1), 13), "Die Zahl");
  if (!zahl) return AblehnungMelden(mask, zahl.Fehler());
  WriteLong(mask, kE, args.Field(2), static_cast<int32_t>(*zahl));
  return kDone;
}

// Sub-function 16: counts and selections of a list by mode: 0 the line count (1 and 5 of the
// parent's list), 2 line 0 selected (6 in the parent's list), 3 no line selected, 4 line 0
// added to the selection (9 in the parent's list, without a message), 7 the number of selected
// lines, 8 the line of the index in item 3 selected, 10 the selection copied onto the parent's
// list of item 3. Without the list the count of mode 0 is 0, the counts of modes 1, 5 and 7 are
// refused naming item 2, and the selections do nothing.
// Items: 1 mode, 2 list, 3 integer field (mode 10: the parent's list).
int ListenFragen(CKVI_Window* mask, const Args& args) {
  const long modus = args.Long(1);
  const bool eltern = modus == 1 || modus == 5 || modus == 6 || modus == 9;
  const int feld3 = args.Field(3);
  FieldInfo info(mask, eltern ? kEl : kE, args.Field(2));
  TListBox* liste = info.List();
  if (!liste) {
    // The count of mode 0 is 0 without the list; the other counts come from the list alone, and
    // without it the count of the call before would stand. The selections do nothing.
    if (modus == 1 || modus == 5 || modus == 7)
      return ListeFehlt(mask, 2, eltern ? kEl : kE, kDone);
    if (modus == 0) WriteLong(mask, kE, feld3, 0);
    return kDone;
  }
  switch (modus) {
    case 0:
    case 1:
    case 5:
      WriteLong(mask, kE, feld3, liste->GetCount());
      // Mode 1 tells when no participant stands in the list; a count below 0 (which no list
      // gives) is the only case the mask names.
      if (modus == 1 && liste->GetCount() < 0)
        MessageBoxExA(Owner(mask), "Es wurde kein Beteiligter ausgewählt", "Error", MB_OK, 0);
      break;
    case 2:
    case 6:
      liste->SetSelIndex(0);
      break;
    case 3:
      liste->SetSelIndex(-1);
      break;
    case 4:
      if (!ErsteZeileDazu(*liste))
        MessageBoxExA(Owner(mask), "Unter diesem Aktenzeichen gibt es keinen Beteiligten", "Error",
                      MB_OK, 0);
      break;
    case 9:
      ErsteZeileDazu(*liste);
      break;
    case 7:
      WriteLong(mask, kE, feld3, liste->GetSelCount());
      break;
    case 8:
      liste->SetSelIndex(MaskenKennzahl(mask, kE, feld3));
      break;
    case 10: {
      FieldInfo ziel(mask, kEl, feld3);
      if (TListBox* zielListe = ziel.List()) AuswahlUebertragen(*liste, *zielListe);
      break;
    }
    default:
      break;
  }
  return kDone;
}

// Sub-function 18: a line of the parent's list into fields: "RN", the number of columns 80-91,
// the name of columns 0-19 and "RG-NR: " with the invoice number. Mode 1 takes the line of the
// number in item 8 (counted from 1), every other mode line 0; a line outside the list changes
// nothing. Items: 1 mode, 2 list (parent), 3 text field ("RN"), 4 integer field, 5 and 6 text
// fields, 7 text field of the invoice number, 8 integer field of the line number.
int ZeileInFelder(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, kEl, args.Field(2));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 2, kEl, kFailed);
  const long index = args.Long(1) == 1 ? long{MaskenKennzahl(mask, kE, args.Field(8))} - 1 : 0;
  if (index < 0 || index >= liste->GetCount()) return kDone;
  const std::string zeile = ReadListLine(*liste, index, kZeilenLaenge);
  const Geprueft<long> nummer =
      GanzzahlAmAnfang(LineField(zeile, kSpalteNummer), "Die Nummer der Zeile");
  if (!nummer) return AblehnungMelden(mask, nummer.Fehler());
  WriteText(mask, kE, args.Field(3), "RN");
  WriteLong(mask, kE, args.Field(4), static_cast<int32_t>(*nummer));
  WriteText(mask, kE, args.Field(5), std::string(LineField(zeile, kSpalteName)));
  WriteText(mask, kE, args.Field(6),
            "RG-NR: " + ReadText(mask, kE, args.Field(7), 11).substr(0, 10));
  return kDone;
}

// Sub-function 19: the mark at column 70 of a line of the parent's list: modes 0 and 1 write it,
// 2 and 3 nothing; modes 1 and 3 take the line of the number in item 4 (counted from 1), 0 and
// 2 line 0; a line outside the list changes nothing. Items: 1 mode, 2 list (parent), 3 text
// field, 4 integer field of the line number.
int ZeichenDerZeile(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, kEl, args.Field(2));
  const TListBox* liste = info.List();
  const long modus = args.Long(1);
  if (modus > 1) return kDone;
  if (!liste) return ListeFehlt(mask, 2, kEl, kFailedNegative);
  const long index = modus == 1 ? long{MaskenKennzahl(mask, kE, args.Field(4))} - 1 : 0;
  if (index < 0 || index >= liste->GetCount()) return kDone;
  const std::string zeile = ReadListLine(*liste, index, kZeilenLaenge);
  WriteText(mask, kE, args.Field(3), std::string(1, LineChar(zeile, kSpalteMarke)));
  return kDone;
}

// Sub-function 20: a participant line appended to the parent's list and selected (added to the
// selection when item 6 holds "KO_KOST"), only for the kind "A" of item 5 and never for the name
// "GERICHT": the name of item 2 at 0, the text of item 3 at 63, the number of item 4 at 80, 100
// characters. Items: 1 list (parent), 2 and 3 text fields, 4 integer field, 5 and 6 text fields.
int BeteiligtenZeile(CKVI_Window* mask, const Args& args) {
  if (ReadText(mask, kE, args.Field(5), 2) != "A") return kDone;
  FieldInfo info(mask, kEl, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const std::string name = ReadText(mask, kE, args.Field(2), 21);
  if (name == "GERICHT") return kDone;
  std::string zeile(kBeteiligtenZeile, ' ');
  SetLineField(zeile, {0, 20}, name);
  SetLineField(zeile, {63, 7}, ReadText(mask, kE, args.Field(3), 8));
  SetLineField(zeile, {80, 20}, std::to_string(MaskenKennzahl(mask, kE, args.Field(4))));
  liste->AddString(zeile.c_str());
  const int letzte = liste->GetCount() - 1;
  if (ReadText(mask, kE, args.Field(6), 9) == "KO_KOST")
    liste->SetSelIndexes(&letzte, 1, true);
  else
    liste->SetSelIndex(letzte);
  return kDone;
}

// Sub-function 31: the line of the index in item 4: the number of columns 80-91 into item 2, that
// of columns 95-106 into item 5, the text of columns 63-69 into item 3; the index goes up by
// one. At an index outside the list there is no line: items 2 and 5 get 0 and item 3 is
// emptied, the index stays (a step past the last line handed the last line out once more). An
// item 1 that names no list is refused. Items: 1 list, 2 and 5 integer fields, 3 text field, 4
// integer field of the index.
int ZeilenDatenWeiter(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, kE, args.Field(1));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, kE, kDone);
  const int32_t index = MaskenKennzahl(mask, kE, args.Field(4));
  if (index < 0 || index >= liste->GetCount()) {
    WriteLong(mask, kE, args.Field(2), 0);
    WriteLong(mask, kE, args.Field(5), 0);
    WriteText(mask, kE, args.Field(3), "");
    return kDone;
  }
  const std::string zeile = ReadListLine(*liste, index, kZeilenLaenge);
  const Geprueft<long> nummer =
      GanzzahlAmAnfang(LineField(zeile, kSpalteNummer), "Die Nummer der Zeile");
  if (!nummer) return AblehnungMelden(mask, nummer.Fehler());
  const Geprueft<long> zweite =
      GanzzahlAmAnfang(LineField(zeile, kSpalteZweiteNummer), "Die zweite Nummer der Zeile");
  if (!zweite) return AblehnungMelden(mask, zweite.Fehler());
  WriteLong(mask, kE, args.Field(2), static_cast<int32_t>(*nummer));
  WriteLong(mask, kE, args.Field(5), static_cast<int32_t>(*zweite));
  WriteText(mask, kE, args.Field(3), std::string(LineField(zeile, kSpalteText)));
  WriteLong(mask, kE, args.Field(4), index + 1);
  return kDone;
}

// Sub-function 32: every entry of list 2 whose three characters at columns 37-39 equal an entry
// of list 1 (a code of at most 11 characters) leaves list 2. Items: 1 list of codes, 2 list.
int GenannteEintraegeEntfernen(CKVI_Window* mask, const Args& args) {
  FieldInfo codeInfo(mask, kE, args.Field(1));
  FieldInfo info(mask, kE, args.Field(2));
  const TListBox* codes = codeInfo.List();
  TListBox* liste = info.List();
  if (!codes || !liste || codes->GetCount() == 0 || liste->GetCount() == 0) return kDone;
  for (int c = 0; c < codes->GetCount(); ++c) {
    std::string code = ReadListLine(*codes, c, 11);
    code.erase(code.find_last_not_of(' ') + 1);
    // A blank entry names nothing; a code longer than the three columns matches none.
    if (code.empty() || code.size() > static_cast<std::size_t>(kSpalteCode.breite)) continue;
    code.resize(static_cast<std::size_t>(kSpalteCode.breite), ' ');
    RemoveListLines(*liste, [&](const std::string& zeile) {
      return LineFieldPadded(zeile, kSpalteCode) == code;
    });
  }
  return kDone;
}

}  // namespace kvi::kosten_liste
