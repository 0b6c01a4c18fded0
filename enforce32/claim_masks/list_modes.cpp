#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "enforce32/claim_masks/field_modes.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/officecore3.h"
#include "owl/owl.h"
#include "winapi/sound.h"

namespace kvi::zv::felder {

namespace {

constexpr std::size_t kZeile = 200;  // characters of a list row taken
// The window message that asks a window to close.
constexpr unsigned kFensterSchliessen = 0x0010;  // WM_CLOSE

// One column of mode 1: target field, start and length in the row, type, and for type 5 the
// second list.
struct Spalte {
  int ziel;
  long start;
  long laenge;
  long typ;
  int zweite;
};

std::string Stueck(const std::string& zeile, const Spalte& s, bool ungekuerzt) {
  if (s.start < 0 || static_cast<std::size_t>(s.start) >= zeile.size()) return "";
  if (ungekuerzt) return zeile.substr(s.start);
  return zeile.substr(s.start, static_cast<std::size_t>(std::max(0L, s.laenge)));
}

// Type 5: the row of list A whose first 12 characters are the piece's (searched from the last)
// gives its 12 characters from position 20 to the piece, which goes into list B; the row leaves A.
void Umhaengen(CKVI_Window* mask, int ebene, const Spalte& s, std::string stueck) {
  FieldInfo a(mask, ebene, s.ziel);
  FieldInfo b(mask, ebene, s.zweite);
  TListBox* von = a ? a.List() : nullptr;
  TListBox* nach = b ? b.List() : nullptr;
  if (!von || !nach) return;
  for (std::size_t i = 0; i < std::min<std::size_t>(20, stueck.size()); ++i)
    if (stueck[i] == '\0') stueck[i] = ' ';
  for (int i = von->GetCount() - 1; i >= 0; --i) {
    const std::string zeile = ReadListLine(*von, i);
    if (LineFieldPadded(zeile, {0, 12}) != LineFieldPadded(stueck, {0, 12})) continue;
    SetLineField(stueck, {20, 12}, LineFieldPadded(zeile, {20, 12}));
    nach->AddString(stueck.c_str());
    von->DeleteString(i);
    return;
  }
}

}  // namespace

// Mode 1: the selected row of a list into fields, column by column. Items: 1 list, 2 column
// count n, then per column target field, start, length and type (1 text, 2 integer, 3 double,
// 4 date, 5 the row of another list moved, with a fifth item: the second list; 6 text, but "F"
// stops with the message), then the level of the field transfers and the delete flag (1 deletes
// the row). Numbers, amounts and dates of the row are checked before any field changes; one
// that does not enter is shown and the call ends with 1000.
int ZeileInFelder(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info ? info.List() : nullptr;
  if (!liste) return ListeFehlt(mask, 1, 0);
  const long anzahl = args.Long(2);
  const long hoechstens = std::max(0, args.Count() - 3) / 4;
  if (anzahl < 0 || anzahl > hoechstens)
    return GroesseAbgelehnt(mask, "Spalten", anzahl, hoechstens);
  std::vector<Spalte> spalten;
  int item = 3;
  for (long k = 0; k < anzahl; ++k) {
    Spalte s{args.Field(item), args.Long(item + 1), args.Long(item + 2), args.Long(item + 3), 0};
    item += 4;
    if (s.typ == 5) s.zweite = args.Field(item++);
    spalten.push_back(s);
  }
  const int ebene = static_cast<int>(args.Long(item));
  const bool loeschen = args.Long(item + 1) == 1;

  const std::vector<int> auswahl = SelectedLines(*liste);
  if (auswahl.empty()) {
    return Verweigern(mask, "Wählen Sie zuerst einen Eintrag aus", kFailed, "MELDUNG", MB_OK);
  }
  const int index = auswahl[0];
  if (index >= liste->GetCount() || liste->GetStringLen(index) > static_cast<int>(kZeile))
    return kDone;
  const std::string zeile = ReadListLine(*liste, index, kZeile);
  // The numbers, amounts and dates of the row are read before any field changes: one that is
  // no number, does not fit or is no date that exists refuses the row.
  struct Wert {
    long zahl = 0;
    double betrag = 0;
    unsigned short tag = KVI_NO_DATE;
  };
  std::vector<Wert> werte(spalten.size());
  for (std::size_t k = 0; k < spalten.size(); ++k) {
    const std::string stueck = Stueck(zeile, spalten[k], false);
    Einwand einwand;
    if (spalten[k].typ == 2) {
      const Geprueft<long> zahl =
          AnzahlLesen(stueck, "Die Zahl der Zeile", Zaehlbereich{INT32_MIN, INT32_MAX});
      if (zahl)
        werte[k].zahl = *zahl;
      else
        einwand = zahl.Fehler();
    } else if (spalten[k].typ == 3) {
      const Geprueft<double> betrag = ZahlLesen(stueck, "Der Betrag der Zeile");
      if (betrag)
        werte[k].betrag = *betrag;
      else
        einwand = betrag.Fehler();
    } else if (spalten[k].typ == 4) {
      const Geprueft<unsigned short> tag = DatumLesen(stueck, "Das Datum der Zeile");
      if (tag)
        werte[k].tag = *tag;
      else
        einwand = tag.Fehler();
    }
    if (einwand) return AblehnungMelden(mask, *einwand, kFailed);
  }
  for (std::size_t k = 0; k < spalten.size(); ++k) {
    const Spalte& s = spalten[k];
    const std::string stueck = Stueck(zeile, s, s.typ == 5);
    switch (s.typ) {
      case 1:
        WriteText(mask, ebene, s.ziel, stueck);
        break;
      case 2:
        WriteLong(mask, ebene, s.ziel, static_cast<int32_t>(werte[k].zahl));
        break;
      case 3:
        WriteDouble(mask, ebene, s.ziel, werte[k].betrag);
        break;
      case 4:
        WriteDate(mask, ebene, s.ziel, werte[k].tag);
        break;
      case 5:
        Umhaengen(mask, ebene, s, stueck);
        break;
      case 6:
        if (!stueck.empty() && stueck[0] == 'F') {
          return Verweigern(mask, "1 Zinssatz ; für Update bitte FORDERUNGSBEARBEITUNG benutzen",
                            kFailed, "ZINSEN", MB_OK);
        }
        WriteText(mask, ebene, s.ziel, stueck);
        break;
    }
  }
  if (loeschen) liste->DeleteString(index);
  return kDone;
}

// Mode 7: the three check boxes from a letter: the first is ticked for "N", the second for "Z",
// the third for "M", every other box cleared. A box is ticked when its byte is 1. Items: 1 text
// (2), 2 to 4 the check boxes.
int Ankreuzen(CKVI_Window* mask, const Args& args) {
  const char zeichen = Zeichen(mask, args.Field(1));
  const char buchstaben[] = {'N', 'Z', 'M'};
  for (int i = 0; i < 3; ++i) {
    const int feld = args.Field(2 + i);
    if (FieldInfo(mask, 0, feld)) WriteByte(mask, 0, feld, zeichen == buchstaben[i] ? 1 : 0);
  }
  return kDone;
}

// Mode 38: the amount of a host record (the double at its byte 20), set only while it is 0 or
// 10000.00: the amount less the deduction, 0 when item 7's character is not "1". The record is
// a carried block of bytes; a missing or short one is left alone. Items: 1 amount, 2 switch,
// 3 first deduction, 4 deduction, 5 character, 6 integer field carrying the record, 7 optional
// character.
int Satzbetrag(CKVI_Window* mask, const Args& args) {
  auto* satz = FieldObject<CarriedArray<char>>(mask, 0, args.Field(6));
  constexpr std::size_t kBetrag = 20;
  if (!satz || satz->size() < kBetrag + sizeof(double)) return kDone;
  // The record's amount and the fields' amounts are checked before anything is written.
  const Geprueft<double> betrag =
      GespeicherteZahl(std::string_view(satz->data() + kBetrag, sizeof(double)),
                       "Der Betrag des Datensatzes", kJederBetrag, "");
  if (!betrag) return AblehnungMelden(mask, betrag.Fehler(), kDone);
  if (*betrag != 0 && *betrag != 10000.0) return kDone;
  const Geprueft<double> x = MaskenZahl(mask, 0, args.Field(1), "Der Betrag");
  if (!x) return AblehnungMelden(mask, x.Fehler(), kDone);
  const Geprueft<double> ersterAbzug = MaskenZahl(mask, 0, args.Field(3), "Der erste Abzug");
  if (!ersterAbzug) return AblehnungMelden(mask, ersterAbzug.Fehler(), kDone);
  double abzug = 0;
  if (*ersterAbzug == 0) {
    const Geprueft<double> gelesen = MaskenZahl(mask, 0, args.Field(4), "Der Abzug");
    if (!gelesen) return AblehnungMelden(mask, gelesen.Fehler(), kDone);
    abzug = *gelesen;
  }
  double neu = *betrag;
  if (*x > 0 || *betrag == 10000.0) {
    if (Zeichen(mask, args.Field(5)) != '1') abzug = 0;
    neu = *x - abzug;
  }
  if (args.Has(7) && Zeichen(mask, args.Field(7)) != '1') neu = 0;
  std::memcpy(satz->data() + kBetrag, &neu, sizeof neu);
  return kDone;
}

// Mode 43: WM_CLOSE posted to the mask's window.
// Items: none beyond the mode.
int Schliessen(CKVI_Window* mask, const Args&) {
  PostMessageA(Owner(mask), kFensterSchliessen, 0, 0);
  return kDone;
}

// Mode 44: the default beep.
// Items: none beyond the mode.
int Piepen(CKVI_Window*, const Args&) {
  MessageBeep(0);
  return kDone;
}

// Mode 57: the sources' texts joined into the target: the k-th source's text, then blanks up to
// k x L - (k - 1) characters (L its field's length), the last character dropped; trailing blanks
// removed; never longer than the target's field. Items: 1 target, 2, 3, ... sources (up to the
// first missing item).
int TexteVerbinden(CKVI_Window* mask, const Args& args) {
  const std::size_t platz = static_cast<std::size_t>(FeldLength(mask, 0, args.Field(1)));
  std::string text;
  for (int item = 2, k = 1; args.Has(item); ++item, ++k) {
    const int quelle = args.Field(item);
    text += ReadText(mask, 0, quelle, FeldLength(mask, 0, quelle) + 1);  // its current text
    const long soll = static_cast<long>(k) * FeldLength(mask, 0, quelle) - (k - 1);
    if (static_cast<long>(text.size()) < soll) text.resize(static_cast<std::size_t>(soll), ' ');
    if (!text.empty()) text.pop_back();
    if (text.size() > platz) text.resize(platz);
  }
  text.erase(text.find_last_not_of(' ') + 1);
  if (!text.empty()) WriteText(mask, 0, args.Field(1), text);
  return kDone;
}

}  // namespace kvi::zv::felder
