// Selection and counting over the lines of a claim-entry list.
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/reporters.h"
#include "enforce32/amounts/field_numbers.h"
#include "enforce32/claim_entry_lists/list_modes.h"

namespace kvi::zv {

namespace {

// Selects line `index` (on a list of several selections in addition to those selected).
void Waehlen(TListBox& liste, int index) {
  if (liste.IsMultipleSelection())
    liste.SetSelIndexes(&index, 1, true);
  else
    liste.SetSelIndex(index);
}

// The number of a field of line `index`: 0 for a field that is no whole number (a line that
// holds no number there is passed over: a symbol such as "GK" or "a1", a text, a heading, ".1"),
// so that neither "a1" nor "1x" counts as 1 and none of them refuses a list the layout allows.
Geprueft<long> ZeilenNummer(const ListenAufruf& c, int index, Spalte spalte) {
  const std::string zeile = c.Zeile(index);
  std::string_view feld = LineField(zeile, spalte);
  feld = feld.substr(0, feld.find('\0'));
  const std::size_t anfang = feld.find_first_not_of(' ');
  const std::size_t ende = feld.find_last_not_of(' ');
  if (anfang == std::string_view::npos ||
      feld.substr(anfang, ende - anfang + 1).find_first_not_of("0123456789") !=
          std::string_view::npos)
    return 0L;
  return ZeilenAnzahl(zeile, spalte, "Die Nummer in Zeile " + std::to_string(index + 1));
}

}  // namespace

// Mode 0: with item 2 line 0 selected, without it every line.
int ErsteOderAlleWaehlen(const ListenAufruf& c) {
  TListBox* liste = c.Liste();
  if (!liste || liste->GetCount() == 0) return kDone;
  if (c.Gegeben(2))
    Waehlen(*liste, 0);
  else
    liste->SetSelIndexes(nullptr, -1, true);
  return kDone;
}

// Mode 1: no line selected.
int AuswahlAufheben(const ListenAufruf& c) {
  if (TListBox* liste = c.Liste()) liste->ClearSelection();
  return kDone;
}

// Mode 7. Items: 2 a field. With item 4 (a field with a number n) lines 0 to n - 1 selected;
// without it field 2 receives the number of lines, and with item 3 the last line is selected.
int ZeilenZaehlenOderWaehlen(const ListenAufruf& c) {
  TListBox* liste = c.Liste();
  if (!liste && !c.Gegeben(4)) return ListeFehlt(c.Mask(), 1, 0);
  if (!liste) return kDone;
  if (c.Gegeben(4)) {
    const int n = std::min<long>(
        MaskenAnzahl(c.Mask(), 0, c.Feld(4), "Die Anzahl der Zeilen", kJedeNummer).Wert(),
        liste->GetCount());
    for (int i = 0; i < n; ++i) Waehlen(*liste, i);
    return kDone;
  }
  WriteLong(c.Mask(), 0, c.Feld(2), liste->GetCount());
  if (c.Gegeben(3) && liste->GetCount() > 0) Waehlen(*liste, liste->GetCount() - 1);
  return kDone;
}

// Mode 9: field item 2 receives one more than the highest two-digit number at columns 63-64
// (lines without a number there passed over); the last line is selected.
int NaechsteNummer63(const ListenAufruf& c) {
  TListBox* liste = c.Liste();
  if (!liste) return ListeFehlt(c.Mask(), 1, 0);
  long hoechste = 0;
  for (int i = 0; i < liste->GetCount(); ++i) {
    const Geprueft<long> nummer = ZeilenNummer(c, i, spalte::kNummer63);
    if (!nummer) return AblehnungMelden(c.Mask(), nummer.Fehler());
    hoechste = std::max(hoechste, *nummer);
  }
  WriteLong(c.Mask(), 0, c.Feld(2), static_cast<int32_t>(hoechste + 1));
  if (liste->GetCount() > 0) Waehlen(*liste, liste->GetCount() - 1);
  return kDone;
}

// Mode 10: field item 2 receives the sum of one amount column over all lines (item 4: 1
// columns 50-61, 2 columns 36-47, 3 columns 34-45) plus the amount of field item 3. A line
// whose amount is no amount is reported and nothing is written.
int SpaltenSumme(const ListenAufruf& c) {
  TListBox* liste = c.Liste();
  if (!liste) return ListeFehlt(c.Mask(), 1, 0);
  const long art = c.Argumente().Long(4);
  const Spalte feld = art == 1   ? spalte::kBetrag50
                      : art == 2 ? spalte::kBetrag36
                                 : spalte::kBetrag34;
  double summe = 0;
  if (!FeldZahl(c.Mask(), c.Feld(3), "Die Summe", kJederBetrag, summe)) return kFailed;
  for (int i = 0; i < liste->GetCount(); ++i) {
    double betrag = 0;
    if (!ZeilenBetrag(c, c.Zeile(i), feld, i, true, betrag)) return kFailed;
    summe += betrag;
  }
  WriteDouble(c.Mask(), 0, c.Feld(2), summe);
  return kDone;
}

// Mode 11: field item 2 receives one more than the highest number formed by the first two
// characters of the lines (lines without a number there passed over), as two digits ("01" to
// "09" with a leading zero).
int NaechsteNummerVorn(const ListenAufruf& c) {
  TListBox* liste = c.Liste();
  if (!liste) return ListeFehlt(c.Mask(), 1, 0);
  long hoechste = 0;
  for (int i = 0; i < liste->GetCount(); ++i) {
    const Geprueft<long> nummer = ZeilenNummer(c, i, {0, 2});
    if (!nummer) return AblehnungMelden(c.Mask(), nummer.Fehler());
    hoechste = std::max(hoechste, *nummer);
  }
  char text[24];
  std::snprintf(text, sizeof text, "%02ld", hoechste + 1);
  WriteText(c.Mask(), 0, c.Feld(2), text);
  return kDone;
}

// Mode 24: field item 2 receives the selected line's index plus one, -1 when none is selected.
int GewaehlteZeile(const ListenAufruf& c) {
  TListBox* liste = c.Liste();
  if (!liste) return ListeFehlt(c.Mask(), 1, 0);
  const int index = liste->GetSelIndex();
  WriteLong(c.Mask(), 0, c.Feld(2), index < 0 ? -1 : index + 1);
  return kDone;
}

// Mode 28: field item 2 receives the number of lines.
int Zeilenzahl(const ListenAufruf& c) {
  TListBox* liste = c.Liste();
  if (!liste) return ListeFehlt(c.Mask(), 1, 0);
  WriteLong(c.Mask(), 0, c.Feld(2), liste->GetCount());
  return kDone;
}

}  // namespace kvi::zv
