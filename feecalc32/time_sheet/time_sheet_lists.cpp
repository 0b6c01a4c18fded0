#include "feecalc32/time_sheet/time_sheet_lists.h"

#include <array>
#include <string>
#include <string_view>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "feecalc32/cost_list/cost_list_timebill.h"
#include "feecalc32/time_sheet/time_sheet_masks.h"
#include "officecore3/officecore3.h"
#include "winapi/guarded_call.h"
#include "winapi/winapi.h"

namespace kvi {

namespace {

using zeitblatt::kE;

// The line buffers of the list modes: a line is read as far as its buffer holds it.
constexpr std::size_t kListenZeilenPuffer = 199;  // 200 bytes
constexpr std::size_t kMarkierPuffer = 500;       // 501 bytes
constexpr int kLeerzeileBreite = 148;             // the blank top line of a copied list
constexpr int kAnfuegeZeileBreite = 100;          // the line that mode 10 appends

// Columns of an entry line in the lists that the masks copy and filter.
constexpr Spalte kMarke{0, 1};           // "X": the line is marked
constexpr Spalte kVergleich{0, 10};      // the start by which two lists match lines
constexpr int kSpalteAbgerechnet = 101;  // "1": the entry is billed
constexpr int kSpalteGesperrt = 126;     // "1": the entry is not to be marked

// Columns of the lines that mode 9 reads and mode 10 writes.
constexpr Spalte kZeileZahl{1, 20};
constexpr Spalte kZeileText{0, 12};
constexpr Spalte kZeileZweiteZahl{70, 12};
constexpr Spalte kZeileLangerText{0, 20};
constexpr Spalte kZeileDritteZahl{50, 12};
constexpr int kSpalteZweiterText = 21;
constexpr int kSpalteZeilenBetrag = 50;

// The codes of the lines that a time bill adds to a list and that mode 7 removes again.
constexpr Spalte kAbrechnungsKennung{61, 4};
constexpr std::array<std::string_view, 4> kAbrechnungsKennungen = {"TUAL", "TULL", "TUQL", "TBAL"};

// The text formats of a time bill's entries: the label, and the code as the 25th character.
constexpr std::array<const char*, 7> kFormatZeilen = {
    "[keine]                 0", "Tätigkeit(lang 150Z)    1", "Tätigkeit(kurz 60Z)     2",
    "Datum (Einheiten)       3", "(Datum / Einheiten)     4", "Datum                   5",
    "(Einheiten)             6",
};

// The list box of the list field of item `item`, or null when the mask has no such list.
struct ListeDesPostens {
  FieldInfo info;
  TListBox* liste;
  ListeDesPostens(CKVI_Window* mask, const Args& args, int item)
      : info(mask, kE, args.Field(item)), liste(info.List()) {}
};

// Inserts `line` at index 0 of `list` and selects it.
void ObenEinfuegenUndWaehlen(TListBox& list, const std::string& line) {
  list.InsertString(line.c_str(), 0);
  list.SetSelIndex(0);
}

}  // namespace

// Mode 0: copies or filters the lines of one list into another. Items: 1 source list field,
// 2 target list field, 3 sub-mode (0 every line, 1 the billed or unbilled lines by the flag,
// 2 keep in the source only the lines the target also has), 4 (sub-mode 1) one-byte flag field.
int ListenZeilenUebernehmen(CKVI_Window* mask, const Args& args) {
  ListeDesPostens quelle(mask, args, 1), ziel(mask, args, 2);
  if (!quelle.liste || !ziel.liste) return kDone;
  const int submodus = args.Field(3);
  // Filtering the source by the target takes nothing into a list (also where an empty target
  // empties the source).
  static constexpr Erklaerung kQuelleAbgleichen{Nahme::Nichts, "L1 L2"};
  if (submodus == 2) UnterModusErklaeren(kQuelleAbgleichen);
  if (submodus == 2 && ziel.liste->GetCount() == 0) quelle.liste->ClearList();
  const int n = quelle.liste->GetCount();
  if (n == 0) return kDone;

  if (submodus == 0 || submodus == 1) {
    const bool abgerechnete = submodus == 1 && ReadByte(mask, kE, args.Field(4)) != 0;
    for (int i = n - 1; i >= 0; --i) {
      std::string line = ReadListLine(*quelle.liste, i, kListenZeilenPuffer);
      if (submodus == 1) {
        const bool abgerechnet = LineChar(line, kSpalteAbgerechnet) == '1';
        if (abgerechnet != abgerechnete) continue;
        if (LineChar(line, kSpalteGesperrt) != '1') SetLineField(line, kMarke, "X");
      }
      ziel.liste->InsertString(line.c_str(), 0);
    }
  } else if (submodus == 2) {
    RemoveListLines(*quelle.liste, [&](const std::string& line) {
      const std::string anfang = LineFieldPadded(line, kVergleich);
      for (int j = 0; j < ziel.liste->GetCount(); ++j)
        if (LineFieldPadded(ReadListLine(*ziel.liste, j, kListenZeilenPuffer), kVergleich) ==
            anfang)
          return false;
      return true;
    });
  }
  // The blank entry on top of the target goes in once: filtering again finds it there.
  const bool leerObenDa =
      submodus == 2 && ziel.liste->GetCount() > 0 &&
      ReadListLine(*ziel.liste, 0, kListenZeilenPuffer).find_first_not_of(' ') == std::string::npos;
  if (leerObenDa)
    ziel.liste->SetSelIndex(0);
  else
    ObenEinfuegenUndWaehlen(*ziel.liste, std::string(kLeerzeileBreite, ' '));
  return kDone;
}

// Mode 1: the text formats of a time bill's entries. Items: 1 format list field, 2 sub-mode
// (0 fill the list, 1 show an example); for 1: 3 field of the chosen code (2 characters), 4 day
// field, 5 example field.
int TextFormate(CKVI_Window* mask, const Args& args) {
  ListeDesPostens formate(mask, args, 1);
  if (!formate.liste) return kDone;
  if (args.Field(2) == 0) {
    // The formats go into a list that the host clears before.
    static constexpr Erklaerung kFormateFuellen{Nahme::GeleerteListe, "L1"};
    UnterModusErklaeren(kFormateFuellen);
    for (int i = static_cast<int>(kFormatZeilen.size()) - 2; i >= 0; --i)
      formate.liste->InsertString(kFormatZeilen[i], 0);
    formate.liste->AddString(kFormatZeilen.back());
    return kDone;
  }
  if (args.Field(2) != 1) return kDone;

  const bool minuten = ZeitInMinuten(mask);
  const std::string code(TrimEnd(ReadText(mask, kE, args.Field(3), 3)));
  formate.liste->SetSelIndex(
      static_cast<int>(AnzahlLesen(code, "Die Nummer des Formats", {0, 99}).Wert()));
  char datum[16] = {};
  JulianDateToString(datum, 10, ReadDate(mask, kE, args.Field(4)));
  const std::string tag = datum;
  const std::string dauer = minuten ? "75 Min." : "1,5 Std.";
  std::string beispiel;
  if (code == "1") beispiel = "Beratungsgespräch mit dem Mandanten....";
  if (code == "2") beispiel = "Beratungsgespräch";
  if (code == "3") beispiel = tag + " (" + dauer + ")";
  if (code == "4") beispiel = "(" + tag + " / " + dauer + ")";
  if (code == "5") beispiel = tag;
  if (code == "6") beispiel = "(" + dauer + ")";
  WriteText(mask, kE, args.Field(5), beispiel);
  return kDone;
}

// Mode 6: whether a file is a sub-file. Items: 1 integer field with the file number, 2 text
// field for "1" (a sub-file) or "0", 3 integer field for the number of its main file.
int UnterakteTesten(CKVI_Window* mask, const Args& args) {
  const int hauptakte = AkteIstUnterakte(mask->KVI_ReturnDatabasePointer(),
                                         MaskenKennzahl(mask, kE, args.Field(1)), 0, 4, 0, 0);
  if (hauptakte == 0) {
    WriteText(mask, kE, args.Field(2), "0");
    return kDone;
  }
  WriteText(mask, kE, args.Field(2), "1");
  WriteLong(mask, kE, args.Field(3), hauptakte);
  return kDone;
}

// Mode 7: removes the lines of a time bill ("TUAL", "TULL", "TUQL", "TBAL") from a list.
// Items: 1 list field.
int AbrechnungsZeilenEntfernen(CKVI_Window* mask, const Args& args) {
  ListeDesPostens liste(mask, args, 1);
  if (!liste.liste) return kDone;
  RemoveListLines(*liste.liste, [](const std::string& line) {
    const std::string gelesen = line.substr(0, kListenZeilenPuffer);
    const std::string_view code = LineField(gelesen, kAbrechnungsKennung);
    for (std::string_view k : kAbrechnungsKennungen)
      if (code == k) return true;
    return false;
  });
  return kDone;
}

// Mode 8: tells the information window that its time bills have changed: the window message
// "WM_KVI_REFRESHTB" goes to the window of class "Auskunft".
// Items: none beyond the mode.
int ZeitListeAuffrischen(CKVI_Window*, const Args&) {
  const unsigned message = RegisterWindowMessageA("WM_KVI_REFRESHTB");
  PostMessageA(FindWindowA("Auskunft", nullptr), message, 0, 0);
  return kDone;
}

// The number that opens a field of the line (a text may follow it there, as at 1-20), through
// the gate; a field that opens with no number refuses the mode.
int32_t Nummer(const std::string& zeile, Spalte spalte) {
  return static_cast<int32_t>(ZeilenAnzahlVorn(zeile, spalte, "Die Zahl", kJedeNummer).Wert());
}

// Mode 9: values of one list line into fields. Items: 1 list field, 2 integer field with the
// line index, 3 sub-mode 0-3, 4 target field, 5 (sub-mode 2, optional) second target field.
int ListenZeileLesen(CKVI_Window* mask, const Args& args) {
  ListeDesPostens liste(mask, args, 1);
  if (!liste.liste) return kDone;
  const int32_t index = MaskenKennzahl(mask, kE, args.Field(2));
  if (index < 0 || index >= liste.liste->GetCount()) return kDone;
  const std::string line = ReadListLine(*liste.liste, index, kListenZeilenPuffer);
  const int ziel = args.Field(4);
  switch (args.Field(3)) {
    case 0:
      WriteLong(mask, kE, ziel, Nummer(line, kZeileZahl));
      break;
    case 1:
      WriteText(mask, kE, ziel, std::string(LineField(line, kZeileText)));
      break;
    case 2:
      WriteLong(mask, kE, ziel, Nummer(line, kZeileZweiteZahl));
      if (args.Has(5))
        WriteText(mask, kE, args.Field(5), std::string(LineField(line, kZeileLangerText)));
      break;
    case 3:
      WriteLong(mask, kE, ziel, Nummer(line, kZeileDritteZahl));
      break;
  }
  return kDone;
}

// Mode 10: appends a line built from three fields. Items: 1 list field, 2 text field (up to
// 20 characters) for column 0, 3 text field (up to 15) for column 21, 4 integer field for the
// number at column 50 (12 wide).
int ListenZeileAnfuegen(CKVI_Window* mask, const Args& args) {
  ListeDesPostens liste(mask, args, 1);
  if (!liste.liste) return kDone;
  std::string line(kAnfuegeZeileBreite, ' ');
  auto setzen = [&line](int spalte, const std::string& text) {
    line.replace(spalte, std::min(text.size(), line.size() - spalte), text);
  };
  setzen(0, ReadText(mask, kE, args.Field(2), 21));
  setzen(kSpalteZweiterText, ReadText(mask, kE, args.Field(3), 16));
  char zahl[32] = {};
  LongToString(zahl, 12, MaskenKennzahl(mask, kE, args.Field(4)));
  setzen(kSpalteZeilenBetrag, zahl);
  liste.liste->AddString(line.c_str());
  return kDone;
}

// Mode 11: the caption of the invoices issued on a proposed invoice. Items: 1 text field (up
// to 11 characters) with the proposed invoice's number, 2 caption field.
int VorschlagsRechnungenTitel(CKVI_Window* mask, const Args& args) {
  WriteText(mask, kE, args.Field(2),
            "Zur Vorschlagsrechnung " + ReadText(mask, kE, args.Field(1), 12) +
                " ausgestellte Rechnungen");
  return kDone;
}

// Mode 12: "1" when the first choice is "1", or it is "2" and the second is not "2"; else "0".
// Items: 1 and 2 text fields (2 characters each), 3 result field.
int EinsOderNull(CKVI_Window* mask, const Args& args) {
  const std::string a = ReadText(mask, kE, args.Field(1), 3);
  const std::string b = ReadText(mask, kE, args.Field(2), 3);
  WriteText(mask, kE, args.Field(3), a == "1" || (a == "2" && b != "2") ? "1" : "0");
  return kDone;
}

// Mode 16: a choice other than "1" and "2" becomes "0". Items: 1 text field (2 characters),
// read and written.
int AuswahlNormalisieren(CKVI_Window* mask, const Args& args) {
  const std::string wahl = ReadText(mask, kE, args.Field(1), 3);
  if (wahl != "1" && wahl != "2") WriteText(mask, kE, args.Field(1), "0");
  return kDone;
}

// Mode 17: marks every line of a list with "X" in column 0. Items: 1 list field.
int ListeMarkieren(CKVI_Window* mask, const Args& args) {
  ListeDesPostens liste(mask, args, 1);
  if (!liste.liste) return kDone;
  JedeZeileUmschreiben(
      *liste.liste,
      [](std::string& line) {
        SetLineField(line, kMarke, "X");
        return true;
      },
      kMarkierPuffer);
  return kDone;
}

// Mode 18: the prompt for the net fee share against which the selected entries are adjusted.
// Items: 1, 2, 3 text fields.
int NettoAnteilTexte(CKVI_Window* mask, const Args& args) {
  WriteText(mask, kE, args.Field(1), "Bitte geben Sie den Netto - Gebührenanteil an,");
  WriteText(mask, kE, args.Field(2), "mit dem die ausgewählten Timesheets");
  WriteText(mask, kE, args.Field(3), "abgeglichen werden sollen.");
  return kDone;
}

}  // namespace kvi
