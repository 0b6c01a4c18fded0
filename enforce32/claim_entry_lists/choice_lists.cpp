// The fixed choice lists of the claim-entry masks: the list is emptied and filled with the
// lines of its vocabulary in order; a combo box then shows its default text. The texts are the
// masks' own, as they stand (the unusual "UNVERZISLICH" line beside the edit text
// "UNVERZINSLICH" included).
#include <cstdio>
#include <initializer_list>

#include "enforce32/claim_entry_lists/list_modes.h"

namespace kvi::zv {

namespace {

int Fuellen(const ListenAufruf& c, std::initializer_list<const char*> zeilen,
            const char* text = nullptr) {
  TListBox* liste = c.Liste();
  if (!liste) return kDone;
  liste->ClearList();
  for (const char* zeile : zeilen) liste->AddString(zeile);
  if (text)
    if (TComboBox* combo = c.Combo()) combo->SetText(text);
  return kDone;
}

}  // namespace

// Mode 2: the kinds of a claim by its contract.
int ForderungsArten(const ListenAufruf& c) {
  return Fuellen(c, {"KV FORDERUNG aus KAUFVERTRAG", "WV FORDERUNG aus WERKVERTRAG"});
}

// Mode 3: the kinds of costs; "HONORAR" shown.
int KostenArten(const ListenAufruf& c) {
  return Fuellen(c, {"GERI.KOST", "HONORAR", "FEST.KOST", "SONSTIGE"}, "HONORAR");
}

// Mode 4: the rates 0,00 to 29,75 in quarter percents, the whole part in two places; "10,00"
// shown.
int Zinssaetze(const ListenAufruf& c) {
  TListBox* liste = c.Liste();
  if (!liste) return kDone;
  liste->ClearList();
  for (int viertel = 0; viertel < 120; ++viertel) {
    char zeile[8];
    std::snprintf(zeile, sizeof zeile, "%2d,%02d", viertel / 4, viertel % 4 * 25);
    liste->AddString(zeile);
  }
  if (TComboBox* combo = c.Combo()) combo->SetText("10,00");
  return kDone;
}

// Mode 5: the interest kinds, start day by § 187 I (capitals) or § 187 II BGB (small letters).
int ZinsArten(const ListenAufruf& c) {
  return Fuellen(c,
                 {"N=NormalZins § 187I", "Z=Zins ü. Baz § 187I", "M=MindZi ü. Baz § 187I",
                  "D=Zins ü. DÜG § 187I", "G=MindZi ü. DÜG § 187I", "n=NormalZins § 187II",
                  "z=Zins ü. Baz § 187II", "m=MindZi ü. Baz § 187II", "d=Zins ü. DÜG § 187II",
                  "g=MindZi ü. DÜG § 187II"},
                 "N=NormalZins § 187I");
}

// Mode 6: the kinds of document a claim rests on; "RECHNUNG" shown.
int Belegarten(const ListenAufruf& c) {
  return Fuellen(c, {"RECHNUNG", "MAHNUNG", "AUFSTEL.", "VERTRAG", "KONTOAUS."}, "RECHNUNG");
}

// Mode 8: whether a claim bears interest; "UNVERZINSLICH" shown.
int Verzinsung(const ListenAufruf& c) {
  return Fuellen(c, {"VERZINSLICH", "UNVERZISLICH", "FESTGES.KOST"}, "UNVERZINSLICH");
}

}  // namespace kvi::zv
