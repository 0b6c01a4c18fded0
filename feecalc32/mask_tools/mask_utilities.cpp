// The small mask utilities and message hooks of the fee library: record existence, focus,
// trimming, the office's conversion factor, the document history and the collected texts of the
// text component. The running file number has its mode table in modes.cpp.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/gate.h"
#include "common/guard.h"
#include "common/mask_function.h"
#include "common/record.h"
#include "feecalc32/exports.h"
#include "history32/history32.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "uibase3/uibase3.h"

using namespace kvi;

namespace {

// The selected line of a list of the mask that opened this one. False when that mask has no
// such list; an empty line when nothing is selected.
bool ParentListSelectedLine(CKVI_Window* mask, int listField, std::string& line) {
  FieldInfo info(mask, -1, listField);
  TListBox* list = info.List();
  if (!list) return false;
  std::vector<char> buffer(151, '\0');
  int index = list->GetSelIndex();
  if (index >= 0 && list->GetStringLen(index) < static_cast<int>(buffer.size()))
    list->GetString(buffer.data(), index);
  line.assign(buffer.data());
  return true;
}

// The entries of a text list ("a|b|c"); an empty list has no entries.
std::vector<std::string> SplitEntries(const std::string& list, int count) {
  std::vector<std::string> entries;
  for (int i = 0; i < count; ++i) {
    const char* item = ARGV(list.c_str(), i, '|');
    entries.emplace_back(item ? item : "");
  }
  return entries;
}

std::string JoinEntries(const std::vector<std::string>& entries) {
  std::string joined;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) joined += '|';
    joined += entries[i];
  }
  return joined;
}

}  // namespace

// Writes "1" into the result field when a record with the key text exists, else "0".
// Items: 0 table, 1 record definition, 2 key number, 4 key-text field, 5 result field.
KVI_EXPORT int KaViKorDatensatzVorhanden(CKVI_Window* mask, int, const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, "F5"};
  return Guarded(mask, argString, kErklaerung, kFailed, [&] {
    Args args(argString);
    Record satz(mask, args.Text(0), args.Text(1), static_cast<int>(args.Long(2)));
    // The key text stands at the start of a key of blanks, without its terminator.
    satz.FillKey(' ');
    satz.SetKey(0, ReadText(mask, 0, args.Field(4), 9));
    WriteText(mask, 0, args.Field(5), satz.Read(ISAM_GET_EQUAL) == ISAM_OK ? "1" : "0");
    return kDone;
  });
}

// Puts the user into a field: edits get their whole text selected, other controls the focus.
KVI_EXPORT int KaViKorFocusSetzen(CKVI_Window* mask, int, const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, ""};
  return Guarded(mask, argString, kErklaerung, kFailed, [&] {
    Args args(argString);
    FieldInfo info(mask, 0, args.Field(0));
    if (!info || !info->control) return kDone;
    static constexpr unsigned short kEditTypes[] = {3, 4, 6, 7, 8, 9, 10, 11, 12, 32};
    bool edit =
        std::find(std::begin(kEditTypes), std::end(kEditTypes), info->type) != std::end(kEditTypes);
    if (info->type == 5 && (info->flags & 2)) edit = true;
    if (edit)
      info->control->SetSelection(0, GetWindowTextLengthA(info->control->GetHandle()));
    else
      SetFocus(info->control->GetHandle());
    return kDone;
  });
}

// Removes the trailing blanks of a field's text.
KVI_EXPORT int KaViKorCutRightBlanks(CKVI_Window* mask, int, const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, "F0"};
  return Guarded(mask, argString, kErklaerung, kFailed, [&] {
    Args args(argString);
    int field = args.Field(0);
    int length = FeldLength(mask, 0, field);
    // The whole text of the field: a buffer of the field's length plus its terminator, so a
    // field filled to its last character keeps that character.
    Buffer text(std::max(length, 0));
    CopyFromMask(mask, 0, field, 0, static_cast<int>(text.size()) + 1, text.data());
    Strip(text.data());
    CopyToMask(mask, 0, field, 0, text.data());
    return kDone;
  });
}

// Writes the office's DM/EUR conversion factor into a double field.
KVI_EXPORT int KaViKorGetRateOfExchange(CKVI_Window* mask, int, const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, "F0"};
  return Guarded(mask, argString, kErklaerung, kFailed, [&] {
    Args args(argString);
    double factor =
        KVI_GetOfficeDoubleValue(mask->KVI_ReturnDatabasePointer(), "D_OF_KO_EUFAK", 0, 0);
    WriteDouble(mask, 0, args.Field(0), factor);
    return kDone;
  });
}

// Hands the file number of the mask to the document history of the message.
// Items: 0 file-number field, 1 optional one-character field; acts only when it holds "1".
KVI_EXPORT int KaViKorMrgSetDocHisto(CKVI_Window* mask, unsigned message, unsigned, long lParam,
                                     const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, ""};
  return Guarded(mask, argString, kErklaerung, kDone, [&] {
    if (message != RegisterWindowMessageA("KVI_WM_MRG_SETDOCHISTO")) return kDone;
    Args args(argString);
    if (args.Has(1) && ReadText(mask, 0, args.Field(1), 2) != "1") return kDone;
    auto* history = reinterpret_cast<CKVI_History*>(lParam);
    if (!history) return kDone;
    // The history learns the file when the call is kept: a refused call leaves it as it was.
    std::string fileNumber = ReadText(mask, 0, args.Field(0), 11);
    NachAbschluss([history, fileNumber] { history->SetAccountNo(fileNumber.c_str(), false, 0); });
    return kDone;
  });
}

// Collects the texts the text component hands over into a text list ("a|b|c") carried by an
// integer field, with the number of entries in a second one.
// Items: 0 mode (0 append, else place by the selected cost-sheet line), 1 text field that
// receives "1", 2 entry-count field, 3 list field (carried text), 4 cost-sheet list of the
// parent mask.
KVI_EXPORT int KaViKorMsgQuipel(CKVI_Window* mask, unsigned message, unsigned, long lParam,
                                const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Eingabe, "F1-3"};
  return Guarded(mask, argString, kErklaerung, kFailedNegative, [&] {
    if (message != RegisterWindowMessageA("STR_WM_KVIZAVT_GETTEXT")) return kDone;
    Args args(argString);
    const char* handed = reinterpret_cast<const char*>(lParam);
    std::string entry = handed ? handed : "";
    int count = static_cast<int32_t>(
        MaskenAnzahl(mask, 0, args.Field(2), "Die Anzahl", kvi::kJedeNummer).Wert());
    const std::string* list = FieldObject<std::string>(mask, 0, args.Field(3));
    if (!list || count < 0) count = 0;
    const long held = list ? static_cast<long>(std::count(list->begin(), list->end(), '|')) + 1 : 0;
    if (count > held)
      return GroesseAbgelehnt(mask, "Anzahl der Einträge", count, held, kFailedNegative);
    std::vector<std::string> entries = SplitEntries(list ? *list : std::string(), count);

    bool add = true;
    if (args.Long(0) != 0) {
      std::string line;
      if (!ParentListSelectedLine(mask, args.Field(4), line)) {
        add = false;  // no cost-sheet list: nothing is added, the fields are still written
      } else {
        // Column 141 names the entry that belongs to the line (1 to 9); 0 appends, and so
        // does a number beyond the entries.
        const std::size_t spalte = kvi::kSpalteWertTextNummer.start;
        // A character that is no digit appends as well.
        const std::string_view digit =
            line.size() > spalte ? std::string_view(line).substr(spalte, 1) : std::string_view();
        const kvi::Geprueft<long> k = kvi::AnzahlLesen(digit, "Die Nummer des Eintrags");
        if (k && *k >= 1 && *k <= count) {
          entries[*k - 1] = entry;
          add = false;
        }
      }
    }
    if (add) entries.push_back(entry);

    ReplaceFieldObject(mask, 0, args.Field(3), Carry(JoinEntries(entries)));
    WriteLong(mask, 0, args.Field(2), static_cast<int32_t>(entries.size()));
    WriteText(mask, 0, args.Field(1), "1");
    return kDone;
  });
}
