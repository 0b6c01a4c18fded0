// Iterators over the lines of a claim-entry list: the mask calls them again and again, and an
// integer field holds the index of the next line (0 once the lines are through).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/reporters.h"
#include "common/table_names.h"
#include "enforce32/claim_entry_lists/list_modes.h"
#include "officecore3/officecore3.h"

namespace kvi::zv {

namespace {

// The enforcement-order number of the measure with the 10-character key (VEMASSN): 0 when the
// measure is not there or its number holds four blanks.
int32_t Auftragsnummer(CKVI_Window* mask, const std::string& massnahme) {
  CKVI_ClassBase satz(mask->KVI_ReturnDatabasePointer(), kvi::tabelle::kVEMASSN,
                      kvi::tabelle::kVEMASSNSA);
  char schluessel[spalte::kMassnahme.breite + 1] = {};
  std::memcpy(schluessel, massnahme.data(),
              std::min<std::size_t>(massnahme.size(), spalte::kMassnahme.breite));
  if (satz.DoRecord(schluessel, "I_VEM_MASSN", ISAM_GET_EQUAL) != ISAM_OK) return 0;
  long nummer = 0;
  if (satz.GetLongField(&nummer, "D_VEM_DCZVA_AUTO") != 0) return 0;
  constexpr long kVierLeerzeichen = 0x20202020;
  return nummer == kVierLeerzeichen ? 0 : static_cast<int32_t>(nummer);
}

// The index of the next selected line to hand out (the count in field item 2), or -1 when the
// selected lines are through (field item 2 then receives 0).
int NaechsteGewaehlte(const ListenAufruf& c) {
  const std::vector<int> gewaehlt = SelectedLines(*c.Liste());
  const long i = MaskenKennzahl(c.Mask(), 0, c.Feld(2));
  if (i < 0 || i >= static_cast<long>(gewaehlt.size())) {
    WriteLong(c.Mask(), 0, c.Feld(2), 0);
    return -1;
  }
  return gewaehlt[static_cast<std::size_t>(i)];
}

// The count in field item 2 moved on by one line.
void Weiter(const ListenAufruf& c) {
  // A count at the top of what the field holds is refused, not wrapped round.
  const long zaehler =
      MaskenAnzahl(c.Mask(), 0, c.Feld(2), "Der Zähler", {INT32_MIN, INT32_MAX - 1}).Wert();
  WriteLong(c.Mask(), 0, c.Feld(2), static_cast<int32_t>(zaehler + 1));
}

std::string OhneEndblanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

// Mode 19. Items: 2 to 5 fields, the index i in field item 3. From debtor line i: field 2 the
// debtor's number, 4 its code, 5 its name, 3 i + 1. Past the last line fields 2 and 3 receive 0,
// field 4 "E" and the name is emptied (the last debtor's never stands beside the end).
int SchuldnerDurchgehen(const ListenAufruf& c) {
  TListBox* liste = c.Liste();
  if (!liste) return ListeFehlt(c.Mask(), 1, 0);
  const long i = MaskenKennzahl(c.Mask(), 0, c.Feld(3));
  if (i < 0 || i >= liste->GetCount()) {
    WriteLong(c.Mask(), 0, c.Feld(2), 0);
    WriteLong(c.Mask(), 0, c.Feld(3), 0);
    WriteText(c.Mask(), 0, c.Feld(4), "E");
    WriteText(c.Mask(), 0, c.Feld(5), "");
    return kDone;
  }
  const std::string zeile = c.Zeile(static_cast<int>(i));
  const Geprueft<long> nummer =
      ZeilenAnzahl(zeile, spalte::kSchuldnerNummer,
                   "Die Nummer des Schuldners in Zeile " + std::to_string(i + 1));
  if (!nummer) return AblehnungMelden(c.Mask(), nummer.Fehler());
  WriteLong(c.Mask(), 0, c.Feld(2), static_cast<int32_t>(*nummer));
  WriteText(c.Mask(), 0, c.Feld(4), std::string(1, LineChar(zeile, spalte::kSchuldnerKennung)));
  WriteText(c.Mask(), 0, c.Feld(5), OhneEndblanks(LineFieldPadded(zeile, spalte::kSchuldnerName)));
  WriteLong(c.Mask(), 0, c.Feld(3), static_cast<int32_t>(i + 1));
  return kDone;
}

// Mode 20. Items: 2 to 7 fields, 8 optional; field 2 counts the selected claim lines. From the
// next one: the amount (35-46) into field 4, the date (24-33) into field 6 when it is written
// with points (else no date: not the day 0, which is 01.01.1900), the number 75-79 into field
// 3, the codes at 80 and 117 into fields 5 and 7, with item 8 the number 100-111 into field 8.
// Past the last selected line those fields are emptied: the last claim's figures never stand as
// those of one more.
int ForderungenDurchgehen(const ListenAufruf& c) {
  if (!c.Liste()) return ListeFehlt(c.Mask(), 1, 0);
  const int index = NaechsteGewaehlte(c);
  if (index < 0) {
    WriteLong(c.Mask(), 0, c.Feld(3), 0);
    WriteDouble(c.Mask(), 0, c.Feld(4), 0);
    WriteText(c.Mask(), 0, c.Feld(5), "");
    WriteDate(c.Mask(), 0, c.Feld(6), KVI_NO_DATE);
    WriteText(c.Mask(), 0, c.Feld(7), "");
    if (c.Gegeben(8)) WriteLong(c.Mask(), 0, c.Feld(8), 0);
    return kDone;
  }
  const std::string zeile = c.Zeile(index);
  // Everything the line gives is read before any field changes.
  double betrag = 0;
  if (!ZeilenBetrag(c, zeile, spalte::kBetrag35, index, true, betrag)) return kFailed;
  const std::string zeilenText = " in Zeile " + std::to_string(index + 1);
  const std::string datum = LineFieldPadded(zeile, spalte::kDatum);
  unsigned short tag = KVI_NO_DATE;
  if (datum[2] == '.' && datum[5] == '.') {
    const Geprueft<unsigned short> gelesen = DatumLesen(datum, "Das Datum" + zeilenText);
    if (!gelesen) return AblehnungMelden(c.Mask(), gelesen.Fehler());
    tag = *gelesen;
  }
  const Geprueft<long> nummer = ZeilenAnzahl(zeile, spalte::kNummer75, "Die Nummer" + zeilenText);
  if (!nummer) return AblehnungMelden(c.Mask(), nummer.Fehler());
  const Geprueft<long> nummer100 =
      c.Gegeben(8) ? ZeilenAnzahl(zeile, spalte::kNummer100, "Die Nummer" + zeilenText) : 0L;
  if (!nummer100) return AblehnungMelden(c.Mask(), nummer100.Fehler());
  WriteDouble(c.Mask(), 0, c.Feld(4), betrag);
  WriteDate(c.Mask(), 0, c.Feld(6), tag);
  WriteLong(c.Mask(), 0, c.Feld(3), static_cast<int32_t>(*nummer));
  WriteText(c.Mask(), 0, c.Feld(5), std::string(1, LineChar(zeile, spalte::kKennung80)));
  WriteText(c.Mask(), 0, c.Feld(7), std::string(1, LineChar(zeile, spalte::kKennung117)));
  if (c.Gegeben(8)) WriteLong(c.Mask(), 0, c.Feld(8), static_cast<int32_t>(*nummer100));
  Weiter(c);
  return kDone;
}

// Mode 22: field item 2 holds i: field 3 receives the first 25 characters of line i and field 2
// i + 1; past the last line field 2 receives 0 and field 3 is emptied.
int ZeilenanfaengeDurchgehen(const ListenAufruf& c) {
  TListBox* liste = c.Liste();
  if (!liste) return ListeFehlt(c.Mask(), 1, 0);
  const long i = MaskenKennzahl(c.Mask(), 0, c.Feld(2));
  if (i < 0 || i >= liste->GetCount()) {
    WriteLong(c.Mask(), 0, c.Feld(2), 0);
    WriteText(c.Mask(), 0, c.Feld(3), "");
    return kDone;
  }
  WriteText(c.Mask(), 0, c.Feld(3), std::string(LineField(c.Zeile(static_cast<int>(i)), {0, 25})));
  WriteLong(c.Mask(), 0, c.Feld(2), static_cast<int32_t>(i + 1));
  return kDone;
}

// Mode 25: as mode 20 over the selected lines with field 2 (the index) and 3: the number 75-86
// into field 3; with item 4, field 4 receives the enforcement-order number of the measure whose
// key stands at 13-22. Past the last selected line fields 3 and 4 receive 0.
int MassnahmenDurchgehen(const ListenAufruf& c) {
  if (!c.Liste()) return ListeFehlt(c.Mask(), 1, 0);
  const int index = NaechsteGewaehlte(c);
  if (index < 0) {
    WriteLong(c.Mask(), 0, c.Feld(3), 0);
    if (c.Gegeben(4)) WriteLong(c.Mask(), 0, c.Feld(4), 0);
    return kDone;
  }
  const std::string zeile = c.Zeile(index);
  const Geprueft<long> nummer = ZeilenAnzahl(zeile, spalte::kNummer75lang,
                                             "Die Nummer in Zeile " + std::to_string(index + 1));
  if (!nummer) return AblehnungMelden(c.Mask(), nummer.Fehler());
  WriteLong(c.Mask(), 0, c.Feld(3), static_cast<int32_t>(*nummer));
  if (c.Gegeben(4))
    WriteLong(c.Mask(), 0, c.Feld(4),
              Auftragsnummer(c.Mask(), LineFieldPadded(zeile, spalte::kMassnahme)));
  Weiter(c);
  return kDone;
}

}  // namespace kvi::zv
