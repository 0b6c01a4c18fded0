#include "feecalc32/billing_masks/code_lists.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "common/gate.h"
#include "common/list_line.h"
#include "feecalc32/billing_masks/list_lines.h"
#include "sheetcore/mask_helpers/code_fields.h"
#include "winapi/clock.h"

namespace kvi::abrechnung {

namespace {

constexpr int kErsteJahresZahl = 2008;
constexpr std::size_t kVergleichsLaenge = 11;  // the code part of a filtered line

constexpr Spalte kSpalteCodeDerZeile{61, 4};  // mode 23: the 4-character code of a line
constexpr Spalte kSpalteZeilenText{1, 10};    // mode 31: the text of a line
constexpr Spalte kSpalteZeilenZahl{12, 12};   // mode 31: the number of a line

// The code fields of items 1 to 10, in the parent mask when item 12 is not 0.
CodeFelder CodesDerMaske(CKVI_Window* mask, const Args& args) {
  return CodeFelder(mask, args.Long(12) != 0 ? -1 : 0, args, 1,
                    static_cast<std::size_t>(CodeBreite(args)));
}

}  // namespace

int CodeBreite(const Args& args) {
  return args.Has(13) && args.Text(13) == "RVG" ? 6 : 5;
}

// Mode 1: the fee codes of ten fields are added to the list, each blank-filled to the code
// width; empty fields add nothing. The list is not cleared and codes may stand twice.
// Items: 1-10 code fields, 11 list, 12 flag: the fields are the parent's, 13 "RVG".
int CodesInListe(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(11));
  if (TListBox* liste = info.List()) CodeFelderInListe(CodesDerMaske(mask, args), *liste);
  return kDone;
}

// Mode 2: the ten code fields are cleared and take the list's first ten lines, each cut to the
// code width. An item 11 that names no list is refused before a field is cleared (the codes
// went, and nothing came in their place).
// Items: 1-10 code fields, 11 list, 12 flag: the fields are the parent's, 13 "RVG".
int ListeInCodes(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(11));
  if (!info.List()) return ListeFehlt(mask, 11, 0, kFailedNegative);
  ListeInCodeFelder(CodesDerMaske(mask, args), info.List());
  return kDone;
}

// Mode 13: the blocks that integer fields carry from one call to the next are released once the
// call has kept its work. The fields keep their handles, which name nothing afterwards: a second
// release does nothing.
// Items: 1 flag: the fields are the parent's, 2 literal count n, 3 to n + 2 integer fields.
int BloeckeFreigeben(CKVI_Window* mask, const Args& args) {
  const int ebene = args.Long(1) != 0 ? -1 : 0;
  const long n = args.Long(2);
  for (long i = 0; i < n && args.Has(static_cast<int>(i) + 3); ++i) {
    const int32_t handle = MaskenKennzahl(mask, ebene, args.Field(static_cast<int>(i) + 3));
    ReleaseWhenKept(handle);
  }
  return kDone;
}

// Mode 17: the first line beginning with the code of a field of the parent mask is selected;
// without such a line none.
// Items: 1 list, 2 code field (parent, 5 characters).
int CodeAuswaehlen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const std::string code = ReadText(mask, -1, args.Field(2), 6);
  liste->SetSelIndex(liste->FindString(code.c_str(), -1));
  return kDone;
}

// Mode 23: the first line whose columns 61-64 hold the 4-character code is selected; without
// such a line the selection stays.
// Items: 1 list, 2 code field.
int CodeInSpalteAuswaehlen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  std::string code = ReadText(mask, 0, args.Field(2), kSpalteCodeDerZeile.breite + 1);
  code.resize(static_cast<std::size_t>(kSpalteCodeDerZeile.breite), ' ');
  SelectFirstListLine(*liste, [&](const std::string& zeile) {
    return LineField(zeile, kSpalteCodeDerZeile) == code;
  });
  return kDone;
}

// Mode 29: the years of invoice numbers from 2008 to this year ("/08", "/09", ...) are added,
// and the last one is selected.
// Items: 1 list.
int JahresListe(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const std::chrono::year_month_day heute{std::chrono::floor<std::chrono::days>(Now())};
  for (int jahr = kErsteJahresZahl; jahr <= static_cast<int>(heute.year()); ++jahr) {
    char eintrag[8];
    std::snprintf(eintrag, sizeof eintrag, "/%02d", jahr % 100);
    liste->AddString(eintrag);
  }
  if (liste->GetCount() > 0) liste->SetSelIndex(liste->GetCount() - 1);
  return kDone;
}

// Mode 30: every line of the first list whose first 11 characters stand as a line in the
// second list stays; the others are deleted.
// Items: 1 list, 2 list of the codes to keep.
int ZeilenAbgleichen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  FieldInfo behalten(mask, 0, args.Field(2));
  TListBox* liste = info.List();
  const TListBox* codes = behalten.List();
  if (!liste || !codes) return kDone;
  RemoveListLines(*liste, [&](const std::string& zeile) {
    for (const std::string& code : codes->Items())
      if (GleicherAnfang(zeile, code, kVergleichsLaenge)) return false;
    return true;
  });
  return kDone;
}

// Mode 31: the line at the index of an integer field is taken apart: columns 1-10 into a text
// field, the number of columns 12-23 into an integer field, and the index moves on by one. At an
// index outside the list there is no line: the text is emptied, the number 0 and the index stays
// (the line of the step before stood as this step's). An item 1 that names no list is refused.
// Items: 1 list, 2 index field, 3 text field, 4 integer field.
int NaechsteZeileZerlegen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, 0, kFailedNegative);
  const int32_t index = MaskenKennzahl(mask, 0, args.Field(2));
  if (index < 0 || index >= liste->GetCount()) {
    WriteText(mask, 0, args.Field(3), "");
    WriteLong(mask, 0, args.Field(4), 0);
    return kDone;
  }
  const std::string zeile = ReadListLine(*liste, index);
  const long zahl = ZeilenAnzahl(zeile, kSpalteZeilenZahl, "Die Zahl", kJedeNummer).Wert();
  WriteText(mask, 0, args.Field(3), std::string(LineField(zeile, kSpalteZeilenText)));
  WriteLong(mask, 0, args.Field(4), static_cast<int32_t>(zahl));
  WriteLong(mask, 0, args.Field(2), index + 1);
  return kDone;
}

// Mode 33: only the lines whose first 11 characters are the text of a field stay.
// Items: 1 list, 2 text field (11 characters).
int CodeZeilenBehalten(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const std::string code = ReadText(mask, 0, args.Field(2), kVergleichsLaenge + 1);
  RemoveListLines(*liste, [&](const std::string& zeile) {
    return !GleicherAnfang(zeile, code, kVergleichsLaenge);
  });
  return kDone;
}

}  // namespace kvi::abrechnung
