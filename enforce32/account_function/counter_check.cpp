#include "enforce32/account_function/counter_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/record_access.h"
#include "enforce32/claims_account/account_entry.h"
#include "enforce32/claims_account/account_header.h"

namespace kvi::zv {

namespace {

// An entry is never shorter than this; a shorter record that is no header is damaged.
constexpr int kEintragMindestens = 100;
// A counter more than this above the highest one seen so far is a jump, not the highest.
constexpr int kSprung = 100;

constexpr char kMessage[] = "Message";

enum class Art { Pruefen, Reparieren };

// The result of one account's check.
struct Pruefung {
  int ergebnis = kDone;     // 1000 after a reported failure (the account is as before)
  bool korrigiert = false;  // the header was corrected
  bool weiter = false;      // the walk stands on the first record of another account
};

// Walks the records of `konto` from its first one in key order, deletes second headers and
// damaged records, and corrects the header where the counters need it: the highest counter P
// (jumps of more than 100 not counted) and the number of entries N against the header's counter
// H. The whole account is one step, so that another workstation's posting between the read and
// the write of the header is never lost; a failure is reported and undoes it.
Pruefung KontoPruefen(const EinstellAufruf& c, int32_t konto, Art art) {
  Pruefung p;
  const char* tabelle = c.Tabelle().c_str();
  MaskenTransaktion schritt(c.Mask());
  if (schritt.Fehler()) {
    p.ergebnis = Report(c.Mask(), kMsgNotUpdated, tabelle);
    return p;
  }
  int16_t h = 0, hoechster = 0, anzahl = 0;
  KontoSchluessel(c, konto, 0, 0);
  int status = c.Operation(ISAM_GET_GREATER_OR_EQUAL);
  for (; status == ISAM_OK && KontoNummer(c.Satz()) == konto; status = c.Operation(ISAM_GET_NEXT)) {
    const char* satz = c.Satz();
    if (IstKopf(satz)) {
      if (h <= 0) {
        h = static_cast<int16_t>(WortKennzahl(satz, eintrag::kKopfZaehler));
      } else if (c.Operation(ISAM_DELETE) != ISAM_OK) {
        p.ergebnis = Report(c.Mask(), kMsgNotDeleted, tabelle);
        return p;
      }
      continue;
    }
    if (c.Gelesen() < kEintragMindestens) {
      if (art == Art::Pruefen) MessageWithCaption(c.Mask(), "Zaehler ist falsch", kMessage);
      if (c.Operation(ISAM_DELETE) != ISAM_OK) {
        p.ergebnis = Report(c.Mask(), kMsgNotDeleted, tabelle);
        return p;
      }
      continue;
    }
    ++anzahl;
    const int16_t zaehler = static_cast<int16_t>(WortKennzahl(satz, eintrag::kZaehler));
    if (zaehler == hoechster) {
      if (art == Art::Pruefen)
        MessageWithCaption(c.Mask(), "Zwei Records mit selbem Zaehler", kMessage);
    } else if (zaehler > hoechster && zaehler - hoechster <= kSprung) {
      hoechster = zaehler;
    } else if (zaehler - hoechster > kSprung && art == Art::Reparieren) {
      MessageWithCaption(c.Mask(), "Sprung auf 20", kMessage);
    }
  }
  if (Lesefehler(status)) {
    p.ergebnis = Report(c.Mask(), kMsgNotFound, tabelle);
    return p;
  }
  p.weiter = status == ISAM_OK;
  const int32_t naechstes = p.weiter ? KontoNummer(c.Satz()) : 0;

  const bool korrigieren =
      h < hoechster || h < anzahl || (h > hoechster + kSprung && h > anzahl + kSprung);
  if (art == Art::Pruefen)
    MessageWithCaption(c.Mask(),
                       korrigieren ? "Zaehler muß korrigiert werden" : "Zaehler ist in Ordnung",
                       korrigieren ? kMessage : "Gute Nachrichten");
  if (korrigieren) {
    const uint16_t neu = static_cast<uint16_t>(std::max(hoechster, anzahl));
    KontoKopf kopf(c, konto);
    if (kopf.Laenge() == 0) {
      p.ergebnis = Report(c.Mask(), kMsgSecondBuffer, " ");
      return p;
    }
    const int gelesen = kopf.Lesen();
    if (Lesefehler(gelesen)) {
      p.ergebnis = Report(c.Mask(), kMsgNotFound, tabelle);
      return p;
    }
    if (gelesen == ISAM_OK ? kopf.Aendern(neu) != ISAM_OK : kopf.Einfuegen(neu) != ISAM_OK) {
      p.ergebnis = Report(c.Mask(), gelesen == ISAM_OK ? kMsgNotUpdated : kMsgNotInserted, tabelle);
      return p;
    }
    p.korrigiert = true;
  }
  if (schritt.Abschliessen() != ISAM_OK) {
    p.ergebnis = Report(c.Mask(), kMsgNotUpdated, tabelle);
    p.korrigiert = false;
    return p;
  }
  // The next account's first record, for the walk over the table.
  if (p.weiter) {
    KontoSchluessel(c, naechstes, 0, 0);
    p.weiter = c.Operation(ISAM_GET_GREATER_OR_EQUAL) == ISAM_OK;
  }
  return p;
}

}  // namespace

// Mode 18: the account of the mask's entry checked, the header corrected where needed, with the
// messages of what was found. 0, or 1000 after a reported failure (nothing changed).
int ZaehlerPruefen(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  return KontoPruefen(c, KontoNummer(c.Satz()), Art::Pruefen).ergebnis;
}

// Mode 25: every account of the table corrected without asking, each account one step; the
// number of corrected headers shown with the caption "Korrekturanzahl". A failure is reported,
// its account stays as it was, and the run stops there (1000).
int AlleZaehlerReparieren(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  int korrekturen = 0;
  int ergebnis = kDone;
  std::memset(c.Schluessel(), 0, 8);
  int status = c.Operation(ISAM_GET_FIRST);
  if (Lesefehler(status)) return Report(c.Mask(), kMsgNotFound, c.Tabelle().c_str());
  for (bool weiter = status == ISAM_OK; weiter;) {
    const Pruefung p = KontoPruefen(c, KontoNummer(c.Satz()), Art::Reparieren);
    if (p.ergebnis != kDone) {
      ergebnis = p.ergebnis;
      break;
    }
    korrekturen += p.korrigiert;
    weiter = p.weiter;
  }
  MessageWithCaption(c.Mask(), std::to_string(korrekturen).c_str(), "Korrekturanzahl");
  return ergebnis;
}

// Mode 17: the "F" half of an interest posting moved to the date of its "Z" half (the "Z" entry
// carries the counter of its partner at 64; a partner missing under the "Z" entry's date is
// reported "Nicht Da", and the next "F" entry of the account whose counter is one below the "Z"
// entry's is the one moved). Each move is one step.
int ZinshaelftenReparieren(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  const char* tabelle = c.Tabelle().c_str();
  std::memset(c.Schluessel(), 0, 8);
  int status = c.Operation(ISAM_GET_FIRST);
  if (status != ISAM_OK) {
    if (Lesefehler(status)) return Report(c.Mask(), kMsgNotFound, tabelle);
    MessageWithCaption(c.Mask(), "nicht eingelesen", kMessage);
    return kDone;
  }
  bool offen = false;
  int32_t offenKonto = 0;
  uint16_t offenTag = 0, offenZaehler = 0;
  for (; status == ISAM_OK; status = c.Operation(ISAM_GET_NEXT)) {
    char* satz = c.Satz();
    const int32_t konto = KontoNummer(satz);
    const uint16_t tag = WortKennzahl(satz, eintrag::kTag),
                   zaehler = WortKennzahl(satz, eintrag::kZaehler);
    if (tag == 0 || satz[eintrag::kFordStat] != '1') continue;
    if (satz[eintrag::kKlasse] == 'Z') {
      if (offen) {
        if (konto != offenKonto) offen = false;
        continue;
      }
      offen = true;
      offenKonto = konto;
      offenTag = tag;
      offenZaehler = zaehler;
      KontoSchluessel(c, konto, tag, WortKennzahl(satz, eintrag::kPartner));
      const int partner = c.Operation(ISAM_GET_EQUAL);
      if (Lesefehler(partner)) return Report(c.Mask(), kMsgNotFound, tabelle);
      KontoSchluessel(c, konto, tag, zaehler);
      if (c.Operation(ISAM_GET_EQUAL) != ISAM_OK) return Report(c.Mask(), kMsgNotFound, tabelle);
      if (partner == ISAM_OK)
        offen = false;
      else
        MessageWithCaption(c.Mask(), "Nicht Da", kMessage);
    } else if (satz[eintrag::kKlasse] == 'F' && offen && zaehler + 1 == offenZaehler &&
               konto == offenKonto) {
      MaskenTransaktion schritt(c.Mask());
      if (schritt.Fehler()) return Report(c.Mask(), kMsgNotUpdated, tabelle);
      if (c.Operation(ISAM_DELETE) != ISAM_OK) return Report(c.Mask(), kMsgNotDeleted, tabelle);
      std::memcpy(satz + eintrag::kTag, &offenTag, 2);
      c.KopfInSchluessel(8);
      if (c.Operation(ISAM_INSERT) != ISAM_OK) return Report(c.Mask(), kMsgNotInserted, tabelle);
      if (schritt.Abschliessen() != ISAM_OK) return Report(c.Mask(), kMsgNotUpdated, tabelle);
      offen = false;
    }
  }
  if (Lesefehler(status)) return Report(c.Mask(), kMsgNotFound, tabelle);
  return kDone;
}

}  // namespace kvi::zv
