#include "costcalc32/cost_mask_lists/code_lists.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "costcalc32/sheet/notary_line.h"
#include "sheetcore/mask_helpers/code_fields.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::kosten_masken {

namespace {

constexpr std::size_t kCodeBreite = 5;

constexpr Spalte kSpalteEintragsCode{101, 5};  // sub-function 1
constexpr Spalte kSpalteSuchCode{42, 5};       // sub-function 23, search "1"

// The special fee entries: a 45-character text and 4 blanks, the 4-character code behind the
// text (code-last layout) or in front of it (code-first layout).
constexpr std::size_t kSonderEintrag = 49;
constexpr Spalte kSpalteSonderCodeHinten{41, 4};
constexpr Spalte kSpalteSonderCodeVorn{1, 4};
constexpr int kSonderTextVorn = 6;  // the text behind the code in the code-first layout
struct SonderGebuehr {
  const char* text;
  const char* code;
};
constexpr SonderGebuehr kSonderGebuehren[] = {
    {"§ 149 KostO (Hebegebühr)", "HEBE"},
    {"Individuelle Gebühr", "INDI"},
};

// The combo box of numbers (sub-function 16): entries of up to 120 characters, the edit text of
// at most 50.
constexpr std::size_t kNummernEintrag = 120;
constexpr std::size_t kNummernText = 50;

// The value-text list (sub-function 30).
constexpr int kSpalteWertArt = 160;  // '0' a value with a second text, '1' a text alone
constexpr int kSpalteVorgabe = 159;  // '1': the default entry (kind '0')
constexpr Spalte kSpalteWertText{65, 31};
constexpr Spalte kSpalteZweiterText{116, 31};
constexpr Spalte kSpalteLangerText{65, 50};
constexpr char kKennungWert = 'G';   // column 0 of a kind '0' entry in layout 0
constexpr char kKennungTitel = 'H';  // column 0 of a kind '1' entry in layout 0

// The number look-up (sub-function 33): the number right-aligned in 13 characters begins the
// entry, the result stands in columns 15-26.
constexpr int kNummernBreite = 13;
constexpr Spalte kSpalteErgebnis{15, 12};

// The ten code fields (items 2 to 11), in the parent mask when item 1 is not 0.
CodeFelder CodesDerMaske(CKVI_Window* mask, const Args& args) {
  return CodeFelder(mask, args.Long(1) != 0 ? -1 : 0, args, 2, kCodeBreite);
}

// Writes `text` into `zeile` from `spalte` on, over as many characters as it has; the characters
// it does not reach keep their places (a shorter line is first filled with blanks).
void Ueberschreiben(std::string& zeile, std::size_t spalte, std::string_view text) {
  if (zeile.size() < spalte + text.size()) zeile.resize(spalte + text.size(), ' ');
  zeile.replace(spalte, text.size(), text);
}

// A special fee entry in one of the two layouts.
std::string SonderEintrag(const SonderGebuehr& gebuehr, bool codeHinten) {
  std::string eintrag(kSonderEintrag, ' ');
  if (codeHinten) {
    Ueberschreiben(eintrag, 0, gebuehr.text);
    SetLineField(eintrag, kSpalteSonderCodeHinten, gebuehr.code);
  } else {
    SetLineField(eintrag, kSpalteSonderCodeVorn, gebuehr.code);
    Ueberschreiben(eintrag, kSonderTextVorn, gebuehr.text);
  }
  return eintrag;
}

// An entry of the number combo box with a '/' before its two-digit suffix: "1234  05 ABC"
// becomes "1234/05 ABC " (a blank at 4: the suffix and the text behind it move one place to the
// left), "20000 05" becomes "20000/05" (the '/' at 5). A shorter entry counts as blank-filled.
// An entry that has its '/' already (at 4 or 5) stays as it is, so that the combo box prepared
// a second time keeps its entries.
std::string MitSchraegstrich(std::string eintrag) {
  if (LineChar(eintrag, 4) == '/' || LineChar(eintrag, 5) == '/') return eintrag;
  if (LineChar(eintrag, 4) == ' ') {
    const std::string alt = BlankFilled(std::move(eintrag), 12);
    eintrag = alt;
    eintrag[4] = '/';
    eintrag.replace(5, 2, alt, 6, 2);
    eintrag[7] = ' ';
    eintrag.replace(8, 3, alt, 9, 3);
    eintrag[11] = ' ';
  } else {
    eintrag = BlankFilled(std::move(eintrag), 6);
    eintrag[5] = '/';
  }
  return eintrag;
}

// A value-text entry as layout 0 (with 'G'/'H' at column 0 and the texts from column 2) or
// layout 1 (the texts from column 0) shows it. `vorgabe` receives the long text of a default
// entry (layout 1).
std::string WertEintrag(std::string eintrag, bool layout1, bool& istVorgabe, std::string& vorgabe) {
  istVorgabe = false;
  const char art = LineChar(eintrag, kSpalteWertArt);
  if (art != '0' && art != '1') return eintrag;
  const bool mitZweitemText = art == '0';
  const std::string text(
      Trim(LineFieldPadded(eintrag, mitZweitemText ? kSpalteWertText : kSpalteLangerText)));
  if (mitZweitemText && layout1 && LineChar(eintrag, kSpalteVorgabe) == '1') {
    istVorgabe = true;
    vorgabe = LineFieldPadded(eintrag, kSpalteLangerText);
  }
  const std::string zweiter = LineFieldPadded(eintrag, kSpalteZweiterText);
  const std::size_t beginn = layout1 ? 0 : 2;
  if (!layout1) eintrag[0] = mitZweitemText ? kKennungWert : kKennungTitel;
  Ueberschreiben(eintrag, beginn, text);
  if (mitZweitemText) Ueberschreiben(eintrag, beginn + text.size() + 1, zweiter);
  return eintrag;
}

}  // namespace

// Sub-function 1: the code of the selected entry (columns 101-105) without its trailing blanks
// into a field; a blank code stays five blanks.
// Items: 1 list, 2 text field.
int CodeDesEintrags(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, 0, kFailed);
  const int index = liste->GetSelIndex();
  if (index < 0 || index >= liste->GetCount()) return kDone;
  const std::string code = LineFieldPadded(ReadListLine(*liste, index), kSpalteEintragsCode);
  const std::string_view ohneBlanks = TrimEnd(code);
  WriteText(mask, 0, args.Field(2), ohneBlanks.empty() ? code : std::string(ohneBlanks));
  return kDone;
}

// Sub-function 2: the codes of ten fields are added to the list, each blank-filled to five
// characters; empty fields add nothing.
// Items: 1 the number 0 (the fields are the calling mask's) or not 0 (the parent's), 2-11 code
// fields, 12 list.
int CodesInListe(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(12));
  if (TListBox* liste = info.List()) CodeFelderInListe(CodesDerMaske(mask, args), *liste);
  return kDone;
}

// Sub-function 3: the ten code fields are cleared and take the first five characters of the
// list's entries. A list of more than ten entries is refused before a field changes: the codes
// beyond the tenth would be lost without a word. Without the list the call is refused naming item
// 12 (the codes of the call before would stand).
// Items: 1 as in sub-function 2, 2-11 code fields, 12 list.
int ListeInCodes(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(12));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 12, 0);
  if (liste->GetCount() > CodeFelder::kAnzahl)
    return GroesseAbgelehnt(mask, "Die Codes der Liste", liste->GetCount(), CodeFelder::kAnzahl);
  ListeInCodeFelder(CodesDerMaske(mask, args), liste);
  return kDone;
}

// Sub-function 7: the first entry is selected.
// Items: 1 list or combo box.
int ErstenEintragWaehlen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (liste && liste->GetCount() > 0) liste->SetSelIndex(0);
  return kDone;
}

// Sub-function 15: the collection fee "HEBE" and the individual fee "INDI" are added, with the
// code behind the text when the first character of a field is "1", else in front of it. An entry
// the list holds already (the same text, trailing blanks aside) is not added again, so that the
// list shows each special fee once however often the mask asks for them.
// Items: 1 list, 2 text field (layout).
int SonderGebuehren(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const bool codeHinten = ReadText(mask, 0, args.Field(2), 2) == "1";
  const auto ohneEndBlanks = [](std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  };
  std::vector<std::string> da;
  for (int i = 0; i < liste->GetCount(); ++i) da.push_back(ohneEndBlanks(ReadListLine(*liste, i)));
  for (const SonderGebuehr& gebuehr : kSonderGebuehren) {
    const std::string eintrag = SonderEintrag(gebuehr, codeHinten);
    if (std::find(da.begin(), da.end(), ohneEndBlanks(eintrag)) == da.end())
      liste->AddString(eintrag.c_str());
  }
  return kDone;
}

// Sub-function 16: the combo box of numbers loses its duplicates, every entry gets its '/'
// before the two-digit suffix, the edit text shows the first entry (at most 50 characters; an
// empty combo box keeps its text) and the number of entries goes into a field.
// Items: 1 combo box, 2 integer field.
int NummernAufbereiten(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TComboBox* kombo = info.Combo();
  if (!kombo) return ListeFehlt(mask, 1, 0, kFailed);
  for (int i = 0; i < kombo->GetCount(); ++i) {
    const std::string eintrag = ReadListLine(*kombo, i);
    for (int j = kombo->GetCount() - 1; j > i; --j)
      if (ReadListLine(*kombo, j) == eintrag) kombo->DeleteString(j);
  }
  JedeZeileUmschreiben(
      *kombo,
      [](std::string& eintrag) {
        eintrag = MitSchraegstrich(eintrag);
        return true;
      },
      kNummernEintrag);
  if (kombo->GetCount() > 0)
    kombo->SetText(ReadListLine(*kombo, 0).substr(0, kNummernText).c_str());
  WriteLong(mask, 0, args.Field(2), kombo->GetCount());
  return kDone;
}

// Sub-function 23: the entry of a code is selected. Search "1": the first entry whose columns
// 42-46 begin with the code (the selection stays when none does); any other search: the first
// entry that begins with the code (none selected when no entry does).
// Items: 1 list, 2 code field (parent mask, 5 characters), 3 text field (search).
int CodeSuchen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const std::string code = ReadText(mask, -1, args.Field(2), kCodeBreite + 1);
  if (ReadText(mask, 0, args.Field(3), 2) != "1") {
    liste->SetSelIndex(liste->FindString(code.c_str(), -1));
    return kDone;
  }
  SelectFirstListLine(*liste, [&](const std::string& eintrag) {
    return LineFieldPadded(eintrag, kSpalteSuchCode).starts_with(code);
  });
  return kDone;
}

// Sub-function 30: the value-text entries shown in layout 0 or 1. In layout 1 with a text field
// given, the field gets the long text of the (last) default entry, or "Geschäftswert gem. § 18 I
// KostO" without one, and that entry (or entry 0) is selected. Without memory the list stays as
// it was and nothing is reported. Without the list, layout 1 with a text field is refused naming
// item 2 (the default text of the call before would stand); otherwise nothing happens.
// Items: 1 the number 0 or 1 (layout), 2 list, 3 text field (may be absent).
int WertTexte(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(2));
  TListBox* liste = info.List();
  const bool layout1 = args.Long(1) != 0;
  if (!liste) return layout1 && args.Has(3) ? ListeFehlt(mask, 2, 0, kFailed) : kDone;
  std::vector<std::string> eintraege;
  std::string vorgabe = kVorgabeWertText;
  int vorgabeEintrag = 0;
  try {
    for (int i = 0; i < liste->GetCount(); ++i) {
      bool istVorgabe = false;
      eintraege.push_back(WertEintrag(ReadListLine(*liste, i), layout1, istVorgabe, vorgabe));
      if (istVorgabe) vorgabeEintrag = i;
    }
  } catch (const std::bad_alloc&) {
    return kDone;
  }
  std::size_t i = 0;
  JedeZeileUmschreiben(*liste, [&](std::string& eintrag) {
    if (i < eintraege.size()) eintrag = eintraege[i++];
    return true;
  });
  if (layout1 && args.Has(3)) {
    WriteText(mask, 0, args.Field(3), vorgabe);
    liste->SetSelIndex(vorgabeEintrag);
  }
  return kDone;
}

// Sub-function 33: the entry that begins with a number (right-aligned in 13 characters) gives
// the integer of its columns 15-26; 0 when no entry does.
// Items: 1 list, 2 integer field (number), 3 integer field (result).
int NummerSuchen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, 0, kFailed);
  const std::string nummer = LongText(MaskenKennzahl(mask, 0, args.Field(2)), kNummernBreite);
  const int index = liste->FindString(nummer.c_str(), -1);
  const Geprueft<long> ergebnis =
      index < 0 ? 0L
                : GanzzahlAmAnfang(LineField(ReadListLine(*liste, index), kSpalteErgebnis),
                                   "Die Zahl des Eintrags");
  if (!ergebnis) return AblehnungMelden(mask, ergebnis.Fehler());
  WriteLong(mask, 0, args.Field(3), static_cast<int32_t>(*ergebnis));
  return kDone;
}

}  // namespace kvi::kosten_masken
