#include "costcalc32/cost_mask_calc/lists.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/reporters.h"
#include "costcalc32/sheet/notary_line.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::kostenmaske {

namespace {

using Zahlen = std::vector<int32_t>;

constexpr Spalte kInstanzName{7, 8};  // the name of an instance in its header line
constexpr int kKomboText = 30;

// The decimal integer of the `laenge` characters at `start` of a line (0 where the line is
// shorter, or for a column that is no column); refused when the column holds no number.
Geprueft<long> ZahlInSpalte(const std::string& zeile, long start, long laenge) {
  if (start < 0 || laenge <= 0 || start > static_cast<long>(zeile.size())) return 0L;
  return GanzzahlAmAnfang(std::string_view(zeile).substr(start, laenge), "Die Zahl der Liste");
}

}  // namespace

// Sub-function 9: element i of the integer array that a field carries; 0 when the array has no
// element i (or the field carries none).
// Items: 1 integer field i, 2 integer field carrying the array, 3 integer output field.
int ArrayElement(CKVI_Window* mask, const Args& args) {
  const int32_t i = MaskenKennzahl(mask, 0, args.Field(1));
  const Zahlen* zahlen = FieldObject<Zahlen>(mask, 0, args.Field(2));
  const bool da = zahlen && i >= 0 && static_cast<std::size_t>(i) < zahlen->size();
  WriteLong(mask, 0, args.Field(3), da ? (*zahlen)[i] : 0);
  return kDone;
}

// Sub-function 10: the next instance header ("_INST", row '0') from the start line on: its name
// (columns 7-14) and its index + 1. Without one the name is empty and the index the larger of
// the start line and the line count, + 1; an empty sheet gives an empty name and 0.
// Items: 1 cost-sheet field, 2 text output field, 3 integer field: start line (read) and result.
int NaechsteInstanz(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  const TListBox* blatt = info.List();
  if (!blatt) return ListeFehlt(mask, 1, 0);
  const int anzahl = blatt->GetCount();
  if (anzahl == 0) {
    WriteText(mask, 0, args.Field(2), "");
    WriteLong(mask, 0, args.Field(3), 0);
    return kDone;
  }
  const int32_t start = MaskenKennzahl(mask, 0, args.Field(3));
  for (int i = std::max<int32_t>(start, 0); i < anzahl; ++i) {
    const std::string zeile = ReadListLine(*blatt, i);
    if (!IstInstanzKopf(KostenBlattZeile(zeile))) continue;
    WriteText(mask, 0, args.Field(2), std::string(LineField(zeile, kInstanzName)));
    WriteLong(mask, 0, args.Field(3), i + 1);
    return kDone;
  }
  WriteText(mask, 0, args.Field(2), "");
  WriteLong(mask, 0, args.Field(3), std::max<int32_t>(start, anzahl) + 1);
  return kDone;
}

// Sub-function 11: the window text of a control looked up in a list (the first line that
// begins with it); the number at the given column of the line found, 0 when none is found.
// Items: 1 field whose control text is searched, 2 list field, 3 literal column, 4 literal
// width, 5 integer output field.
int ZahlDerListenZeile(CKVI_Window* mask, const Args& args) {
  FieldInfo quelle(mask, 0, args.Field(1));
  FieldInfo listenFeld(mask, 0, args.Field(2));
  const TListBox* liste = listenFeld.List();
  // Without the control of item 1 there is no text to look up: the number of the call before
  // would stand as this one's.
  if ((!quelle || !quelle->control) && !FelderGenannt(mask, args, {1})) return kFailed;
  if (!liste) return ListeFehlt(mask, 2, 0);
  const int index = liste->FindString(quelle->control->GetWindowText().c_str(), -1);
  const Geprueft<long> zahl =
      index < 0 ? 0L : ZahlInSpalte(ReadListLine(*liste, index), args.Long(3), args.Long(4));
  if (!zahl) return AblehnungMelden(mask, zahl.Fehler());
  WriteLong(mask, 0, args.Field(5), static_cast<int32_t>(*zahl));
  return kDone;
}

// Sub-function 14: the text of a combo box.
// Items: 1 text field (30 characters), 2 combo-box field.
int KomboTextSetzen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(2));
  if (TComboBox* kombo = info.Combo())
    kombo->SetText(ReadText(mask, 0, args.Field(1), kKomboText + 1).c_str());
  return kDone;
}

// Sub-function 17: the integers of a column of every line of a list as an array, carried by an
// integer field (none for an empty list). Mode 1: the line count into field 5 and the array
// into field 6 of the parent mask, the line count less field 7 into field 8; any other mode:
// the line count into fields 5 and 6 and the array into field 7.
// Items: 1 literal mode, 2 list field, 3 literal column, 4 literal width, 5-8 integer fields.
int ListenZahlenInArray(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(2));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 2, 0);
  Zahlen zahlen;
  for (int i = 0; i < liste->GetCount(); ++i) {
    const Geprueft<long> zahl = ZahlInSpalte(ReadListLine(*liste, i), args.Long(3), args.Long(4));
    if (!zahl) return AblehnungMelden(mask, zahl.Fehler());
    zahlen.push_back(static_cast<int32_t>(*zahl));
  }
  const int32_t anzahl = static_cast<int32_t>(zahlen.size());
  const int32_t handle = zahlen.empty() ? 0 : Carry(std::move(zahlen));
  if (args.Long(1) == 1) {
    WriteLong(mask, -1, args.Field(5), anzahl);
    ReplaceFieldObject(mask, -1, args.Field(6), handle);
    const int64_t rest = int64_t{anzahl} - MaskenKennzahl(mask, 0, args.Field(7));
    WriteLong(mask, 0, args.Field(8),
              static_cast<int32_t>(std::clamp<int64_t>(rest, INT32_MIN, INT32_MAX)));
  } else {
    WriteLong(mask, 0, args.Field(5), anzahl);
    WriteLong(mask, 0, args.Field(6), anzahl);
    ReplaceFieldObject(mask, 0, args.Field(7), handle);
  }
  return kDone;
}

}  // namespace kvi::kostenmaske
