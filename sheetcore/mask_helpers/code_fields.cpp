/*
 * Carries fee codes between ten mask fields and a list, thins out one list by another and clears a
 * selection. CodeFelder resolves the field numbers once; both directions then walk them in item
 * order. A round trip through an empty list closes gaps: codes in fields 1 and 3 come back in
 * fields 1 and 2.
 */
#include "sheetcore/mask_helpers/code_fields.h"

#include <string>

#include "common/list_line.h"
#include "common/reporters.h"

namespace kvi {

CodeFelder::CodeFelder(CKVI_Window* mask, int ebene, const Args& args, int erstesItem,
                       std::size_t breite)
    : mask(mask), ebene(ebene), felder{}, breite(breite) {
  for (int i = 0; i < kAnzahl; ++i)
    felder[static_cast<std::size_t>(i)] = args.Field(erstesItem + i);
}

void CodeFelderInListe(const CodeFelder& codes, TListBox& liste) {
  for (int feld : codes.felder) {
    // The extra character is room for the closing NUL.
    std::string code = ReadText(codes.mask, codes.ebene, feld, static_cast<int>(codes.breite) + 1);
    code.resize(codes.breite, ' ');
    if (code.find_first_not_of(' ') != std::string::npos) liste.AddString(code.c_str());
  }
}

void ListeInCodeFelder(const CodeFelder& codes, const TListBox* liste) {
  // Clearing first leaves the fields past the list's last line empty, and all ten when there is no
  // list.
  for (int feld : codes.felder) ClearInput(codes.mask, feld, feld, codes.ebene);
  if (!liste) return;
  for (int j = 0; j < liste->GetCount() && j < CodeFelder::kAnzahl; ++j)
    WriteText(codes.mask, codes.ebene, codes.felder[static_cast<std::size_t>(j)],
              ReadListLine(*liste, j).substr(0, codes.breite));
}

int GelisteteCodesEntfernen(CKVI_Window* mask, const Args& args, std::size_t breite,
                            int abgelehnt) {
  FieldInfo erstesFeld(mask, 0, args.Field(1));
  FieldInfo zweitesFeld(mask, 0, args.Field(2));
  TListBox* erste = erstesFeld.List();
  const TListBox* zweite = zweitesFeld.List();
  // With both lists missing, item 1 is the one named.
  if (!erste || !zweite) return ListeFehlt(mask, erste ? 2 : 1, 0, abgelehnt);
  // The start index -1 searches the second list from its top for each line.
  const int uebrig = RemoveListLines(*erste, [&](const std::string& zeile) {
    return zweite->FindString(zeile.substr(0, breite).c_str(), -1) >= 0;
  });
  WriteLong(mask, 0, args.Field(3), uebrig);
  return kDone;
}

// KaViKorListenFuellen mode 0, KaViKosListenFuellen sub-function 0: no line of a list with
// several selections stays selected.
// Items: 1 list.
int AuswahlAufheben(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  if (TListBox* liste = info.List()) liste->SetSelIndexes(nullptr, -1, false);
  return kDone;
}

}  // namespace kvi
