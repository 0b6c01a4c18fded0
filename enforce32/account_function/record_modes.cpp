#include "enforce32/account_function/record_modes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/record_access.h"
#include "enforce32/amounts/amount_text.h"
#include "enforce32/claims_account/account_entry.h"

namespace kvi::zv {

namespace {

// The settings characters of the file's record: 376 the kind of the file, 377 to 380 how it is
// worked (378 the day count of its interest).
constexpr int kEinst = 376;
constexpr int kEinstLaenge = 5;
// Amounts of the settings record.
constexpr int kKosten1 = 401;
constexpr int kKosten2 = 409;
constexpr int kSumme = 457;
constexpr int kBetrag = 485;
constexpr int kVorgabe = 26;  // two characters, blank until the file has its default
// The amount texts of mode 13: 12 characters, two decimals.
constexpr int kBetragsBreite = 12;
// What those 12 characters hold: "999999999,99" and "-99999999,99".
constexpr double kGroesster = 999'999'999.99;
constexpr double kKleinster = -99'999'999.99;

// The head of the record that the preparation took from the mask's bound fields: the account and
// day number the clerk named, the key of the read.
constexpr int kKopf = 6;

std::vector<char> Kopf(const EinstellAufruf& c) {
  const int n = std::min(kKopf, c.Laenge());
  return std::vector<char>(c.Satz(), c.Satz() + std::max(n, 0));
}

// A file without a settings record: the mask's bound fields are emptied, all but the account and
// day number of the head, which keep what the clerk named, so that no setting of the file loaded
// before stands for this one (a store by mode 7, 9 or 12 took it as this file's).
void OhneSatzLeeren(const EinstellAufruf& c, const std::vector<char>& kopf) {
  std::memset(c.Satz(), 0, static_cast<std::size_t>(c.Laenge()));
  std::copy(kopf.begin(), kopf.end(), c.Satz());
  c.SatzInMaske();
}

// The amounts of a claims-account entry: its four amounts and the net, taxable net, VAT and
// further amount of an entry split into net and VAT.
struct EintragsBetrag {
  int offset;
  const char* was;
};
constexpr EintragsBetrag kEintragsBetraege[] = {
    {eintrag::kBetrag1, "Der erste Betrag des Eintrags"},
    {eintrag::kBetrag2, "Der zweite Betrag des Eintrags"},
    {eintrag::kBetrag3, "Der dritte Betrag des Eintrags"},
    {eintrag::kBetrag4, "Der vierte Betrag des Eintrags"},
    {eintrag::kNetto, "Der Nettobetrag des Eintrags"},
    {eintrag::kNettoOffen, "Der steuerpflichtige Nettobetrag des Eintrags"},
    {eintrag::kUst, "Die Umsatzsteuer des Eintrags"},
    {eintrag::kWeiterer, "Der weitere Betrag des Eintrags"},
};

bool Angekreuzt(const EinstellAufruf& c, int item) {
  const int feld = c.Feld(item);
  return FieldInfo(c.Mask(), 0, feld) && ReadByte(c.Mask(), 0, feld) != 0;
}

void Kreuzen(const EinstellAufruf& c, int item, bool an) {
  const int feld = c.Feld(item);
  if (FieldInfo(c.Mask(), 0, feld)) WriteByte(c.Mask(), 0, feld, an ? 1 : 0);
}

// The first character of a field's text, a blank for an empty field or none.
char ErstesZeichen(const EinstellAufruf& c, int item) {
  const std::string text = ReadText(c.Mask(), 0, c.Feld(item), 2);
  return text.empty() ? ' ' : text[0];
}

// An amount field, checked where it enters: its text a number, its value one that fits the 12
// characters of mode 13.
bool Betrag(const EinstellAufruf& c, int item, double& wert) {
  const int feld = c.Feld(item);
  if (const Geprueft<double> text =
          MaskenTextZahl(c.Mask(), 0, feld, 64, "Der Betrag", kJedeEndlicheZahl);
      !text)
    return AblehnungMelden(c.Mask(), text.Fehler(), 0) != 0;
  const Geprueft<double> betrag =
      MaskenZahl(c.Mask(), 0, feld, "Der Betrag", {kKleinster, kGroesster});
  if (!betrag) return AblehnungMelden(c.Mask(), betrag.Fehler(), 0) != 0;
  wert = *betrag;
  return true;
}

}  // namespace

// Mode 1: the check boxes from the settings characters. Items: 4 to 11 boxes A to H, 12 box I.
// A file without a settings record has no box ticked (the boxes of the file shown before would
// stand for it, and mode 2 would store them as its settings); a box the mask lacks is passed
// over.
int KaestchenSetzen(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  const bool gefunden = c.Lesen() == ISAM_OK;
  const auto zeichen = [&](int offset) { return gefunden ? c.Zeichen(offset) : ' '; };
  const char a = zeichen(kEinst), b = zeichen(kEinst + 1), d = zeichen(kEinst + 2),
             e = zeichen(kEinst + 3), h = zeichen(kEinst + 4);
  const bool kreuze[9] = {a == '1', b == '1', d == '2', d == '1', e == '2',
                          e == '3', e == '1', h == '1', a == '2'};
  for (int i = 0; i < 9; ++i) Kreuzen(c, 4 + i, kreuze[i]);
  return kDone;
}

// Mode 2: the settings characters from the boxes (items as mode 1; 13 and 14 not used), into
// the record, stored. Within a group D wins over C, and of E, F and G the later box wins.
int KaestchenSpeichern(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  char z[kEinstLaenge] = {' ', ' ', ' ', ' ', ' '};
  if (Angekreuzt(c, 4))
    z[0] = '1';
  else if (Angekreuzt(c, 12))
    z[0] = '2';
  if (Angekreuzt(c, 5)) z[1] = '1';
  if (Angekreuzt(c, 6)) z[2] = '2';
  if (Angekreuzt(c, 7)) z[2] = '1';
  if (Angekreuzt(c, 8)) z[3] = '2';
  if (Angekreuzt(c, 9)) z[3] = '3';
  if (Angekreuzt(c, 10)) z[3] = '1';
  if (Angekreuzt(c, 11)) z[4] = '1';
  const int status = c.Lesen();
  for (int i = 0; i < kEinstLaenge; ++i) c.SetzeZeichen(kEinst + i, z[i]);
  return c.Speichern(status);
}

// Modes 3, 6 and 8: the record into the mask's bound fields. When it does not exist the bound
// fields are emptied but for the account and day number of the key, which stay as named.
int SatzLaden(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  const std::vector<char> kopf = Kopf(c);
  if (c.Lesen() == ISAM_OK)
    c.SatzInMaske();
  else
    OhneSatzLeeren(c, kopf);
  return kDone;
}

// Mode 4. Items: 4 to 10 seven amount fields; the mask's bound fields and the sum of the amounts
// (at 457) stored. An amount that is no number or does not fit 12 characters is refused and
// nothing is stored.
int BetragsSummeSpeichern(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  double summe = 0;
  for (int item = 4; item <= 10; ++item) {
    double wert = 0;
    if (!Betrag(c, item, wert)) return kFailed;
    summe += wert;
  }
  if (!ZahlImBereich(c.Mask(), "Die Summe der Beträge", summe, kKleinster, kGroesster))
    return kFailed;
  const int status = c.Lesen();
  c.MaskeInSatz();
  c.SetzeBetrag(kSumme, summe);
  return c.Speichern(status);
}

// Mode 5. Items: 4 an amount field, stored at 485; checked as in mode 4.
int BetragSpeichern(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  double wert = 0;
  if (!Betrag(c, 4, wert)) return kFailed;
  const int status = c.Lesen();
  c.SetzeBetrag(kBetrag, wert);
  return c.Speichern(status);
}

// Modes 7, 9 and 12: the mask's bound fields stored.
int MaskeSpeichern(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  const int status = c.Lesen();
  c.MaskeInSatz();
  return c.Speichern(status);
}

// Mode 10: the settings characters from fields. Items: 4 the character of 379, 5 "1" for the
// kind "1", 7 "1" for the kind "2" (item 6 is not read); 377 and 378 become "1", 380 a blank.
int EinstellungenAusFeldern(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  const int status = c.Lesen();
  const char z[kEinstLaenge + 1] = " 11  ";
  for (int i = 0; i < kEinstLaenge; ++i) c.SetzeZeichen(kEinst + i, z[i]);
  c.SetzeZeichen(kEinst + 3, ErstesZeichen(c, 4));
  c.SetzeZeichen(kEinst, ErstesZeichen(c, 5) == '1' ? '1' : ' ');
  if (c.Zeichen(kEinst) != '1' && ErstesZeichen(c, 7) == '1') c.SetzeZeichen(kEinst, '2');
  return c.Speichern(status);
}

// Mode 11. Items: 4 a field that receives "1" when the record's two characters at 26 are blank,
// and is emptied otherwise; then the record is loaded. When the record does not exist the field
// is emptied (the "1" of the file loaded before stood for this one), and so are the bound fields
// but for the account and day number of the key, as in mode 3.
int LadenMitVorgabe(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  const std::vector<char> kopf = Kopf(c);
  if (c.Lesen() != ISAM_OK) {
    WriteText(c.Mask(), 0, c.Feld(4), "");
    OhneSatzLeeren(c, kopf);
    return kDone;
  }
  const bool ohneVorgabe = c.Zeichen(kVorgabe) == ' ' && c.Zeichen(kVorgabe + 1) == ' ';
  WriteText(c.Mask(), 0, c.Feld(4), ohneVorgabe ? "1" : "");
  c.SatzInMaske();
  return kDone;
}

// Mode 13. Items: 4 to 7 fields that receive the amounts of the record as 12-character texts:
// the two costs (401 and 409) added, 0, the sum (457) and the amount (485). An amount wider than
// the 12 characters is refused before any field is written. A file without a settings record
// empties the four fields, so that no amount of the file shown before stands for it.
int BetraegeZeigen(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  if (c.Lesen() != ISAM_OK) {
    for (int i = 0; i < 4; ++i) WriteText(c.Mask(), 0, c.Feld(4 + i), "");
    return kDone;
  }
  const double werte[4] = {c.Betrag(kKosten1) + c.Betrag(kKosten2), 0, c.Betrag(kSumme),
                           c.Betrag(kBetrag)};
  char texte[4][kBetragsBreite + 1];
  for (int i = 0; i < 4; ++i)
    if (!BetragOhnePunkt(texte[i], kBetragsBreite, werte[i], 2)) {
      char meldung[160];
      std::snprintf(meldung, sizeof meldung,
                    "Der Betrag %.2f ist breiter als %d Stellen. Es wurde nichts angezeigt.",
                    werte[i], kBetragsBreite);
      Verweigern(c.Mask(), meldung, kFailed, "Fehler");
      return kFailed;
    }
  for (int i = 0; i < 4; ++i) WriteText(c.Mask(), 0, c.Feld(4 + i), texte[i]);
  return kDone;
}

// Mode 15. Items: 4 a date field. One claims-account entry (the mask's account and counter)
// stored at the field's date: updated where it stands at that date, else inserted there; an
// entry of the mask that stood at another date (the record's date in the mask) moves, its old
// record deleted in the same step. A counter of 0 is refused.
int EintragSpeichern(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  if (c.Laenge() < eintrag::kKopfLaenge) return kDone;
  char* satz = c.Satz();
  const unsigned short tag = ReadDate(c.Mask(), 0, c.Feld(4));
  const unsigned short alt = WortKennzahl(satz, eintrag::kTag);
  std::memcpy(satz + eintrag::kTag, &tag, 2);
  c.KopfInSchluessel(eintrag::kKopfLaenge);
  const int status = c.Lesen();
  c.MaskeInSatz();
  std::memcpy(satz + eintrag::kTag, &tag, 2);
  c.KopfInSchluessel(eintrag::kKopfLaenge);
  const uint16_t zaehler = WortKennzahl(satz, eintrag::kZaehler);
  if (zaehler == 0) {
    Verweigern(c.Mask(), "Zaehler von Datensatz ist falsch", kFailed, "Fehler", MB_OK);
    return kFailed;
  }
  // Every amount of the entry as it enters from the mask: a finite amount within the highest.
  for (const EintragsBetrag& b : kEintragsBetraege) {
    if (b.offset + static_cast<int>(sizeof(double)) > c.Laenge()) continue;
    if (Geprueft<double> wert = c.BetragAusMaske(b.offset, b.was); !wert)
      return AblehnungMelden(c.Mask(), wert.Fehler());
  }
  if (status != ISAM_KEY_NOT_FOUND || alt == tag || alt == 0) return c.Speichern(status);

  // The entry at its old date, if it is there, goes in the step that writes it anew.
  const std::vector<char> neu(satz, satz + c.Laenge());
  std::memcpy(c.Schluessel() + eintrag::kTag, &alt, 2);
  const int altStatus = c.Lesen();
  auto zurueck = [&] {
    std::memcpy(satz, neu.data(), neu.size());
    c.KopfInSchluessel(eintrag::kKopfLaenge);
  };
  if (altStatus == ISAM_KEY_NOT_FOUND) {
    zurueck();
    return c.Speichern(ISAM_KEY_NOT_FOUND);
  }
  if (altStatus != ISAM_OK) return Report(c.Mask(), kMsgNotFound, c.Tabelle().c_str());
  MaskenTransaktion schritt(c.Mask());
  if (schritt.Fehler()) return Report(c.Mask(), kMsgNotUpdated, c.Tabelle().c_str());
  if (c.Operation(ISAM_DELETE) != ISAM_OK)
    return Report(c.Mask(), kMsgNotDeleted, c.Tabelle().c_str());
  zurueck();
  if (c.Operation(ISAM_INSERT) != ISAM_OK)
    return Report(c.Mask(), kMsgNotInserted, c.Tabelle().c_str());
  if (schritt.Abschliessen() != ISAM_OK)
    return Report(c.Mask(), kMsgNotUpdated, c.Tabelle().c_str());
  return kDone;
}

// Mode 16. Items: 4 a field that receives the next free two-digit number of the account (the
// record's bytes 4 and 5 hold the numbers "01" to "99"): the first gap, else the number after
// the last; with item 5 given one less (the last number in use). When no number is left,
// nothing is written.
int NaechsteNummer(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  char* schluessel = c.Schluessel();
  schluessel[4] = '\0';
  const std::string konto(c.Satz(), 4);
  int ergebnis = 1;
  int n = 0;
  for (int status = c.Operation(ISAM_GET_GREATER_OR_EQUAL);
       status == ISAM_OK && std::string(c.Satz(), 4) == konto;
       status = c.Operation(ISAM_GET_NEXT)) {
    const char ziffern[3] = {c.Zeichen(4), c.Zeichen(5), '\0'};
    const Geprueft<long> nummer = AnzahlLesen(ziffern, "Die Nummer", {0, 99});
    if (!nummer) return AblehnungMelden(c.Mask(), nummer.Fehler());
    const int v = static_cast<int>(*nummer);
    if (v > n + 1) {
      ergebnis = v - 1;
      break;
    }
    ergebnis = v + 1;
    ++n;
  }
  if (c.Gegeben(5)) --ergebnis;
  if (ergebnis > 99) {
    Verweigern(c.Mask(),
               "Alle Nummern von 01 bis 99 sind vergeben. Es wurde keine Nummer vergeben.", kFailed,
               "Fehler");
    return kFailed;
  }
  char text[8];
  std::snprintf(text, sizeof text, "%02d", ergebnis < 0 ? 0 : ergebnis);
  WriteText(c.Mask(), 0, c.Feld(4), text);
  return kDone;
}

// Mode 20: only the preparation.
int NurVorbereitung(const EinstellAufruf& c) {
  return c.Fehler();
}

// Mode 23. Items: 4, 5 and 6 fields. The kind of the file (376): "1" when field 6 begins with
// "1", else blank; then field 4 beginning with "0" and field 5 beginning with "1" each turn a
// "1" into "2" and anything else into "3". Stored.
int ArtAusFeldern(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  const int status = c.Lesen();
  char art = ErstesZeichen(c, 6) == '1' ? '1' : ' ';
  if (ErstesZeichen(c, 4) == '0') art = art == '1' ? '2' : '3';
  if (ErstesZeichen(c, 5) == '1') art = art == '1' ? '2' : '3';
  c.SetzeZeichen(kEinst, art);
  return c.Speichern(status);
}

// Mode 24. Items: 4 an integer field that receives the highest account number of the table (the
// first four bytes of its last record), 0 when the table is empty.
int LetztesKonto(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  int32_t konto = 0;
  if (c.Operation(ISAM_GET_LAST) == ISAM_OK && c.Laenge() >= 4) konto = KontoNummer(c.Satz());
  WriteLong(c.Mask(), 0, c.Feld(4), konto);
  return kDone;
}

}  // namespace kvi::zv
