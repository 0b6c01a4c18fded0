#include "feecalc32/transfers/transfer_lists.h"

#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "feecalc32/fees/rounding.h"
#include "winapi/paths.h"

namespace kvi::anwvs {

namespace {

// Columns of a participant entry of the source list of mode 0.
constexpr Spalte kSpalteName{0, 115};
constexpr Spalte kSpalteZusatz{115, 35};      // A
constexpr Spalte kSpalteZusatzKurz{115, 25};  // A of the short form
constexpr Spalte kSpalteOrt{150, 25};         // B
constexpr Spalte kSpalteOrtKurz{150, 20};     // B of the short form
constexpr Spalte kSpalteKennung{210, 15};     // D
constexpr int kSpalteArt = 240;               // E
constexpr int kSpalteGewaehlt = 241;          // '1': the participant is chosen
constexpr int kSpalteAnzeigeEnde = 200;       // where the display line carries D and E

// Columns of the invoice entries (200 characters) of modes 8, 9, 16, 22.
constexpr int kSpalteMarke = 0;                                      // 'X': marked
constexpr Spalte kSpalteRechnung{1, 10};                             // the invoice number
constexpr Spalte kSpalteSchluessel{0, 11};                           // mark and invoice number
constexpr Spalte kSpalteNummer{77, 12};                              // a record number
constexpr Spalte kSpalteVerfahren{180, 3};                           // "RVS"
constexpr int kSpalteFreigabe = 101;                                 // '1'
constexpr Spalte kSpalteMandantArt{21, 2};                           // "MA"
constexpr int kSpalteErsteMarke = 119;                               // '1' sets flag A of mode 16
constexpr int kSpalteZweiteMarke = 116;                              // '1' sets flag B of mode 16
constexpr Spalte kSpalteBetraege[] = {{1, 15}, {20, 15}, {40, 15}};  // amounts of mode 10
constexpr int kSpalteFilterStandard = 415;  // the flag column of mode 7 without item 4
constexpr Spalte kSpalteVergleich{53, 10};  // the key of mode 18

}  // namespace

// Mode 0: the chosen participants of the source list ('1' at column 241) as display lines of the
// target list: name, then ", " and the place B and the addition A where there are any, at column
// 200 '|', the identifier D, '|' and the kind E. Then an entry of blanks, as long as the last line
// added, goes to the top of the target list (an empty entry when none was added); it carries no
// marker behind column 200.
// Items: 1 literal short-form flag (not 0: A of 25 and B of 20 characters instead of 35 and 25),
// 2 source list, 3 target list.
int AnzeigeZeilen(CKVI_Window* mask, const Args& args) {
  const bool kurz = args.Long(1) != 0;
  const FieldInfo quellInfo(mask, 0, args.Field(2));
  const FieldInfo zielInfo(mask, 0, args.Field(3));
  TListBox* quelle = quellInfo.List();
  TListBox* ziel = zielInfo.List();
  if (!quelle || !ziel) return kDone;
  std::size_t letzte = 0;
  for (int i = 0; i < quelle->GetCount(); ++i) {
    const std::string eintrag = ReadListLine(*quelle, i);
    if (LineChar(eintrag, kSpalteGewaehlt) != '1') continue;
    const std::string_view a = Trim(LineField(eintrag, kurz ? kSpalteZusatzKurz : kSpalteZusatz));
    const std::string_view b = Trim(LineField(eintrag, kurz ? kSpalteOrtKurz : kSpalteOrt));
    std::string zeile(Trim(LineField(eintrag, kSpalteName)));
    if (!a.empty() || !b.empty()) {
      zeile += ", ";
      if (!b.empty()) (zeile += b) += ' ';
      zeile += a;
    }
    zeile = BlankFilled(zeile, kSpalteAnzeigeEnde);
    ((zeile += '|') += Trim(LineField(eintrag, kSpalteKennung))) += '|';
    zeile += LineChar(eintrag, kSpalteArt);
    ziel->AddString(zeile.c_str());
    letzte = zeile.size();
  }
  ziel->InsertString(std::string(letzte, ' ').c_str(), 0);
  return kDone;
}

// Mode 1: selects the first entry that begins with the text, without regard to case (none
// selected when no entry does).
// Items: 1 list, 2 text (50 characters).
int NachAnfangWaehlen(CKVI_Window* mask, const Args& args) {
  const FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const std::string text = ReadText(mask, 0, args.Field(2), 51);
  int gefunden = -1;
  for (int i = 0; i < liste->GetCount() && gefunden < 0; ++i) {
    const std::string eintrag = ReadListLine(*liste, i);
    if (eintrag.size() >= text.size() && SameTextNoCase(eintrag.substr(0, text.size()), text))
      gefunden = i;
  }
  liste->SetSelIndex(gefunden);
  return kDone;
}

// Mode 7: removes entries by a flag column c: with keep kind 0 those with '1' at c, with keep
// kind 1 those without; any other keep kind removes nothing. An entry shorter than c characters
// stays. The integer field gets the number of entries left.
// Items: 1 list, 2 literal keep kind, 3 integer field, 4 literal column c (415 when absent).
int NachMarkeFiltern(CKVI_Window* mask, const Args& args) {
  const FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, 0, kFailed);
  const long behalten = args.Long(2);
  const long spalte = args.Has(4) ? args.Long(4) : kSpalteFilterStandard;
  const int uebrig = RemoveListLines(*liste, [&](const std::string& eintrag) {
    if (spalte < 0 || eintrag.size() < static_cast<std::size_t>(spalte)) return false;
    const bool eins = LineChar(eintrag, static_cast<int>(spalte)) == '1';
    return (behalten == 0 && eins) || (behalten == 1 && !eins);
  });
  WriteLong(mask, 0, args.Field(3), uebrig);
  return kDone;
}

// Mode 8: marks entries with 'X' at column 0: with kind 0 those with "RVS" at columns 180-182,
// with kind 1 those with '1' at column 101.
// Items: 1 list, 2 literal kind.
int EintraegeMarkieren(CKVI_Window* mask, const Args& args) {
  const FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const long art = args.Long(2);
  ListeUmschreiben(*liste, [art](std::string& eintrag) {
    const bool markieren = (art == 0 && LineField(eintrag, kSpalteVerfahren) == "RVS") ||
                           (art == 1 && LineChar(eintrag, kSpalteFreigabe) == '1');
    if (markieren) eintrag[kSpalteMarke] = 'X';
    return true;
  });
  return kDone;
}

// Mode 9: takes over the first selected entry when it is marked ('X' at column 0): the flag
// field gets "1", the integer field the number of columns 77-88, the text field the invoice
// number of columns 1-10. When no entry is selected or it is not marked, none is taken: the flag
// gets "0", the number 0 and the invoice number is emptied (the entry taken before stood as
// taken by this call).
// Items: 1 list, 2 flag field, 3 integer field, 4 text field.
int MarkiertenUebernehmen(CKVI_Window* mask, const Args& args) {
  const FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, 0, kFailed);
  const std::vector<int> auswahl = SelectedLines(*liste);
  const std::string eintrag = auswahl.empty() ? "" : ReadListLine(*liste, auswahl.front());
  if (LineChar(eintrag, kSpalteMarke) != 'X') {
    WriteText(mask, 0, args.Field(2), "0");
    WriteLong(mask, 0, args.Field(3), 0);
    WriteText(mask, 0, args.Field(4), "");
    return kDone;
  }
  const long nummer = ZeilenAnzahl(eintrag, kSpalteNummer, "Die Nummer", kJedeNummer).Wert();
  WriteText(mask, 0, args.Field(2), "1");
  WriteLong(mask, 0, args.Field(3), static_cast<int32_t>(nummer));
  WriteText(mask, 0, args.Field(4), std::string(LineField(eintrag, kSpalteRechnung)));
  return kDone;
}

// Mode 10: the amounts of columns 1-15, 20-34 and 40-54 of every entry subtracted from the
// three amounts, which are written back (to the cent) when the list has entries.
// Items: 1 list, 2, 3, 4 amount fields.
int ListenBetraegeAbziehen(CKVI_Window* mask, const Args& args) {
  const FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, 0, kFailed);
  double betrag[3];
  for (int j = 0; j < 3; ++j)
    betrag[j] = MaskenZahl(mask, 0, args.Field(2 + j), "Der Betrag").Wert();
  for (int i = 0; i < liste->GetCount(); ++i) {
    const std::string eintrag = ReadListLine(*liste, i);
    for (int j = 0; j < 3; ++j)
      betrag[j] -= ZeilenZahl(eintrag, kSpalteBetraege[j], "Der Betrag").Wert();
  }
  if (liste->GetCount() == 0) return kDone;
  for (int j = 0; j < 3; ++j) WriteDouble(mask, 0, args.Field(2 + j), CentRunden(betrag[j]));
  return kDone;
}

// Mode 16: two flags from the entries, both "0" at first: '1' at column 119 sets the first, '1'
// at column 116 the second; with kind 0 only entries with "MA" at columns 21-22 count.
// Items: 1 literal kind, 2 list, 3 flag field A, 4 flag field B.
int ZweiMarkenSetzen(CKVI_Window* mask, const Args& args) {
  const FieldInfo info(mask, 0, args.Field(2));
  TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 2, 0, kFailed);
  const bool nurMandanten = args.Long(1) == 0;
  bool a = false, b = false;
  for (int i = 0; i < liste->GetCount() && !(a && b); ++i) {
    const std::string eintrag = ReadListLine(*liste, i);
    if (nurMandanten && LineField(eintrag, kSpalteMandantArt) != "MA") continue;
    a = a || LineChar(eintrag, kSpalteErsteMarke) == '1';
    b = b || LineChar(eintrag, kSpalteZweiteMarke) == '1';
  }
  WriteText(mask, 0, args.Field(3), a ? "1" : "0");
  WriteText(mask, 0, args.Field(4), b ? "1" : "0");
  return kDone;
}

// Mode 18: removes every entry of list A whose key (columns 53-62) list B holds as an entry,
// without regard to case.
// Items: 1 list A, 2 list B.
int SchluesselEntfernen(CKVI_Window* mask, const Args& args) {
  const FieldInfo infoA(mask, 0, args.Field(1));
  const FieldInfo infoB(mask, 0, args.Field(2));
  TListBox* a = infoA.List();
  TListBox* b = infoB.List();
  if (!a || !b) return kDone;
  RemoveListLines(*a, [&](const std::string& eintrag) {
    const std::string_view schluessel = LineField(eintrag, kSpalteVergleich);
    for (int j = 0; j < b->GetCount(); ++j)
      if (SameTextNoCase(ReadListLine(*b, j), schluessel)) return true;
    return false;
  });
  return kDone;
}

// Mode 22: each entry of list A in turn with its partner in list B, the first entry of B with
// the same columns 0-10 and 77-88: both are removed. An entry of A without partner stays.
// Items: 1 list A, 2 list B.
int PaareEntfernen(CKVI_Window* mask, const Args& args) {
  const FieldInfo infoA(mask, 0, args.Field(1));
  const FieldInfo infoB(mask, 0, args.Field(2));
  TListBox* a = infoA.List();
  TListBox* b = infoB.List();
  if (!a || !b) return kDone;
  auto gleich = [](const std::string& x, const std::string& y, Spalte spalte) {
    return LineFieldPadded(x, spalte) == LineFieldPadded(y, spalte);
  };
  RemoveListLines(*a, [&](const std::string& eintrag) {
    for (int j = 0; j < b->GetCount(); ++j) {
      const std::string anderer = ReadListLine(*b, j);
      if (gleich(eintrag, anderer, kSpalteSchluessel) && gleich(eintrag, anderer, kSpalteNummer)) {
        b->DeleteString(j);
        return true;
      }
    }
    return false;
  });
  return kDone;
}

}  // namespace kvi::anwvs
