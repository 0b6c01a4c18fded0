// KaViKosGNOTKG sub-functions 2, 3, 4, 31 and 32: the exclusion and base groups of the GNotKG
// catalogue kept from a list, codes between ten fields and a list, the catalogue version chosen
// by the law, listed codes removed from a list and catalogue entries copied into the second
// version.
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/list_line.h"
#include "costcalc32/gnotkg_catalogue/gnotkg_catalogue.h"
#include "costcalc32/gnotkg_entry/gnotkg_entry.h"
#include "costcalc32/sheet/notary_line.h"
#include "sheetcore/mask_helpers/code_fields.h"

namespace kvi::gnotkg_eingabe {

namespace {

// The catalogue number that a mask field holds as text ("1", "2"); 1 without the item, none
// after the refusal of a text that is no number.
std::optional<long> KatalogNummer(const Aufruf& a, int item) {
  if (!a.Hat(item)) return 1;
  const Geprueft<long> nummer =
      GanzzahlAmAnfang(a.Text(item, 0, 3), "Die Version des Katalogs", {0, 99});
  if (!nummer) {
    AblehnungMelden(a.Maske(), nummer.Fehler());
    return std::nullopt;
  }
  return *nummer;
}

// Sub-modes 2 to 5: the group of the key of items 2 and 3 loaded into or stored from the list
// of item 4.
int GruppeDerListe(const Aufruf& a, GruppenArt art, bool speichern) {
  FieldInfo feld(a.Maske(), 0, a.Feld(4));
  TListBox* liste = feld.List();
  if (!liste) return kDone;
  const std::string key = GNotKGCode(a.Text(2, 0, 11) + a.Text(3, 0, 3));
  const std::optional<long> katalog = KatalogNummer(a, 5);
  if (!katalog) return kFailed;
  if (speichern) {
    std::vector<std::string> codes;
    for (const std::string& zeile : liste->Items()) codes.push_back(GNotKGCode(zeile));
    return GruppeSpeichern(a.Maske(), art, *katalog, key, codes);
  }
  for (const std::string& code : GruppeLesen(a.Maske(), art, *katalog, key)) {
    if (OnlyBlanks(code)) break;
    liste->AddString(code.c_str());
  }
  return kDone;
}

}  // namespace

// Sub-function 2: fee codes collected into a list, and the groups of a fee code.
// Items: 1 the sub-mode;
//   0, 1: 2-11 the ten code fields (0 of the calling mask, 1 of the mask that opened it), 12 the
//         list, to which every code that is not empty is added;
//   2, 3: the exclusion group (2 loaded into the list, 3 stored from it), 4, 5: the base group;
//         2 the first key field (10 characters), 3 the second (2), 4 the list, 5 the field of
//         the catalogue number (optional; "2" the second version).
int GruppenPflegen(const Aufruf& a) {
  // Storing a group from the list takes the list as it stands: the host does not clear it
  // before, and the same list stored again writes the same group.
  static constexpr Erklaerung kSpeichern{Nahme::Nichts, ""};
  if (a.Zahl(1) == 3 || a.Zahl(1) == 5) UnterModusErklaeren(kSpeichern);
  switch (a.Zahl(1)) {
    case 0:
    case 1: {
      FieldInfo feld(a.Maske(), 0, a.Feld(12));
      if (TListBox* liste = feld.List())
        CodeFelderInListe(
            CodeFelder(a.Maske(), a.Zahl(1) == 0 ? 0 : -1, a.Posten(), 2, kGNotKGCodeLaenge),
            *liste);
      return kDone;
    }
    case 2:
      return GruppeDerListe(a, GruppenArt::Ausschluss, false);
    case 3:
      return GruppeDerListe(a, GruppenArt::Ausschluss, true);
    case 4:
      return GruppeDerListe(a, GruppenArt::Basis, false);
    case 5:
      return GruppeDerListe(a, GruppenArt::Basis, true);
    default:
      return kDone;
  }
}

// Sub-function 3: the ten code fields cleared and filled with the lines of the list (the first
// 10 characters of each). A list of more than ten lines is refused before a field changes: the
// codes beyond the tenth would be lost without a word.
// Items: 1 0 for the fields of the calling mask, any other number for those of the mask that
// opened it; 2-11 the code fields; 12 the list.
int CodeFelderFuellen(const Aufruf& a) {
  FieldInfo feld(a.Maske(), 0, a.Feld(12));
  if (feld.List() && feld.List()->GetCount() > CodeFelder::kAnzahl)
    return GroesseAbgelehnt(a.Maske(), "Die Codes der Liste", feld.List()->GetCount(),
                            CodeFelder::kAnzahl);
  ListeInCodeFelder(
      CodeFelder(a.Maske(), a.Zahl(1) == 0 ? 0 : -1, a.Posten(), 2, kGNotKGCodeLaenge),
      feld.List());
  return kDone;
}

// Sub-function 4: the catalogue number of the law chosen in the cost mask: "1" for
// "GNotKG       NOT" and "GNotKG 1     NOT", "2" for "GNotKG 2     NOT"; any other law (or none)
// leaves the field as it is: the catalogue of the GNotKG version chosen last stays the one its
// tables are read from, and that way declares that it writes nothing.
// Items: 1 the law-choice field (20 characters), 2 the field of the catalogue number.
int KatalogWaehlen(const Aufruf& a) {
  static constexpr Erklaerung kAndereGesetz{Nahme::Nichts, ""};
  const std::string text = a.Text(1, 0, 21);
  const std::string_view gesetz = TrimEnd(text);
  const char* nummer = nullptr;
  if (gesetz == "GNotKG       NOT" || gesetz == "GNotKG 1     NOT")
    nummer = "1";
  else if (gesetz == "GNotKG 2     NOT")
    nummer = "2";
  if (nummer)
    a.TextSchreiben(2, 0, nummer);
  else
    UnterModusErklaeren(kAndereGesetz);
  return kDone;
}

// Sub-function 31: the lines of the list of item 1 whose code (10 characters) begins a line of
// the list of item 2 are removed; the integer field of item 3 gets the number of lines left.
// Items: 1 and 2 the lists, 3 the result (integer).
int CodesEntfernen(const Aufruf& a) {
  return GelisteteCodesEntfernen(a.Maske(), a.Posten(), kGNotKGCodeLaenge, kDone);
}

// Sub-function 32: the catalogue entries of every line of the list of item 1 (its first 10
// characters the code) copied from the first catalogue into the second, as one step; then the
// message that all were taken over.
// Items: 1 the list of codes.
int InZweiteFassung(const Aufruf& a) {
  FieldInfo feld(a.Maske(), 0, a.Feld(1));
  const TListBox* liste = feld.List();
  if (!liste || liste->GetCount() == 0) return kDone;
  std::vector<std::string> codes;
  for (const std::string& zeile : liste->Items()) codes.push_back(GNotKGCode(zeile));
  const int ergebnis = EintraegeInZweiteFassung(a.Maske(), codes);
  if (ergebnis != kDone) return ergebnis;
  SystemMessage(a.Maske(), "Es wurden alle Gebührenkürzel erfolgreich übernommen.");
  return kDone;
}

}  // namespace kvi::gnotkg_eingabe
