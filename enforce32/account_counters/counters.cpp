#include "enforce32/account_counters/counters.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/gate.h"
#include "common/record_access.h"
#include "enforce32/claims_account/account_header.h"

namespace kvi::zv {

namespace {

constexpr char kDauerhaft[] = "UPDATE";

// The header of the call's account, or a report (14249) when the dictionary gives none.
bool KopfLaenge(const EinstellAufruf& c, const KontoKopf& kopf) {
  if (kopf.Laenge() > 0) return true;
  Report(c.Mask(), kMsgSecondBuffer, " ");
  return false;
}

// The walk over the entries of one account that sub-modes 1 and 2 share: each entry is handed
// to `eintrag`, which answers whether it deleted it (or a failure status). The header's counter
// is lowered by one per deleted entry (by two when nothing was deleted and `zweiOhneTreffer`)
// and, with "UPDATE" in item 6, written back, never below the highest counter left in the
// account, so that no counter still in use is handed out again. The whole run is one step.
template <class Eintrag>
int Entfernen(const EinstellAufruf& c, bool zweiOhneTreffer, Eintrag eintrag) {
  const int32_t konto = KontoNummer(c.Satz());
  KontoKopf kopf(c, konto);
  if (!KopfLaenge(c, kopf)) return kFailed;
  const char* tabelle = c.Tabelle().c_str();
  MaskenTransaktion schritt(c.Mask());
  if (schritt.Fehler()) return Report(c.Mask(), kMsgNotUpdated, tabelle);

  KontoSchluessel(c, konto);
  int status = c.Operation(ISAM_GET_GREATER_OR_EQUAL);
  if (status != ISAM_OK) {
    if (Lesefehler(status)) Report(c.Mask(), kMsgNotFound, tabelle);
    return kFailed;
  }
  long zaehler = 0;
  long hoechster = 0;  // of the entries left in the account
  int geloescht = 0;
  bool erster = true;
  for (; status == ISAM_OK && KontoNummer(c.Satz()) == konto; status = c.Operation(ISAM_GET_NEXT)) {
    const char* satz = c.Satz();
    if (erster && IstKopf(satz)) {
      zaehler = WortKennzahl(satz, eintrag::kKopfZaehler);
      erster = false;
      continue;
    }
    erster = false;
    const int antwort = eintrag(satz);
    if (antwort < 0) return kFailed;  // reported
    if (antwort == 1) {
      --zaehler;
      ++geloescht;
    } else {
      hoechster = std::max<long>(hoechster, WortKennzahl(satz, eintrag::kZaehler));
    }
  }
  if (Lesefehler(status)) return Report(c.Mask(), kMsgNotFound, tabelle);
  if (geloescht == 0 && zweiOhneTreffer) zaehler -= 2;

  if (c.Argumente().Text(6) == kDauerhaft) {
    if (kopf.Lesen() != ISAM_OK) return Report(c.Mask(), kMsgNotFound, tabelle);
    const long neu = std::max(zaehler, hoechster);
    if (kopf.Aendern(static_cast<uint16_t>(std::max(neu, 0L))) != ISAM_OK)
      return Report(c.Mask(), kMsgNotUpdated, tabelle);
  }
  if (schritt.Abschliessen() != ISAM_OK) return Report(c.Mask(), kMsgNotUpdated, tabelle);
  return kDone;
}

}  // namespace

// Sub-mode 0: item 5 a long field that receives the first new counter of the account, item 6 1
// for the two halves of an interest posting (two counters), else one. The header's counter h
// becomes h + 1 (h + 2) and the field h + 1; an account without header gets one holding 2 (3),
// and the field 2. A read of the header that fails otherwise than "not found" and a failed
// write are reported and give 1000; a counter that would pass 65535 is refused.
int ZaehlerVergeben(const EinstellAufruf& c) {
  const bool zwei = c.Argumente().Long(6) == 1;
  const int32_t konto = KontoNummer(c.Satz());
  KontoKopf kopf(c, konto);
  if (!KopfLaenge(c, kopf)) return kFailed;
  const char* tabelle = c.Tabelle().c_str();
  // Read and write of the header are one unit, so that two workstations never get one counter.
  MaskenTransaktion schritt(c.Mask());
  if (schritt.Fehler()) return Report(c.Mask(), kMsgNotUpdated, tabelle);
  long erster = 2;
  const int status = kopf.Lesen();
  if (status == ISAM_OK) {
    erster = kopf.Zaehler() + 1L;
    const long neu = kopf.Zaehler() + (zwei ? 2L : 1L);
    if (neu > 0xFFFF) {
      Verweigern(c.Mask(),
                 "Die Zähler des Forderungskontos sind vergeben. Es wurde kein Zähler "
                 "vergeben.",
                 kFailed, "Fehler");
      return kFailed;
    }
    if (kopf.Aendern(static_cast<uint16_t>(neu)) != ISAM_OK)
      return Report(c.Mask(), kMsgNotUpdated, tabelle);
  } else if (status == ISAM_KEY_NOT_FOUND) {
    if (kopf.Einfuegen(zwei ? 3 : 2) != ISAM_OK) return Report(c.Mask(), kMsgNotInserted, tabelle);
  } else {
    return Report(c.Mask(), kMsgNotFound, tabelle);
  }
  if (schritt.Abschliessen() != ISAM_OK) return Report(c.Mask(), kMsgNotUpdated, tabelle);
  WriteLong(c.Mask(), 0, c.Feld(5), static_cast<int32_t>(erster));
  return kDone;
}

// Sub-mode 1: item 5 a field with the claim account (two characters). Its entries that were not
// taken over are deleted; those taken over (D_BUCHSTAT "1") are closed (D_FORDSTAT "0").
int ForderungskontoLeeren(const EinstellAufruf& c) {
  std::string forderungskonto = ReadText(c.Mask(), 0, c.Feld(5), 3);
  forderungskonto.resize(2, ' ');
  return Entfernen(c, false, [&](const char* satz) {
    if (std::memcmp(satz + eintrag::kFordKonto, forderungskonto.data(), 2) != 0) return 0;
    if (satz[eintrag::kBuchStat] != '1') {
      if (c.Operation(ISAM_DELETE) != ISAM_OK)
        return Report(c.Mask(), kMsgNotDeleted, c.Tabelle().c_str(), -1);
      return 1;
    }
    c.SetzeZeichen(eintrag::kFordStat, '0');
    if (c.Operation(ISAM_UPDATE) != ISAM_OK)
      return Report(c.Mask(), kMsgNotUpdated, c.Tabelle().c_str(), -1);
    return 0;
  });
}

// Sub-mode 2: item 5 a long field with a counter. Every entry with that counter, or linked to it
// (the "Z" half of an interest posting), is deleted; when none is, the header is lowered by two
// all the same (capped by the counters left in the account).
// A counter of 0 (or beyond 16 bits) names no entry: it would match every entry that is no "Z"
// half, so it is refused before anything is written.
int ZinsbuchungEntfernen(const EinstellAufruf& c) {
  const int32_t gesucht = MaskenKennzahl(c.Mask(), 0, c.Feld(5));
  if (gesucht <= 0 || gesucht > 0xFFFF) {
    Verweigern(c.Mask(),
               "Der Zähler bezeichnet keinen Eintrag des Forderungskontos. Es wurde "
               "nichts gelöscht.",
               kFailed, "Fehler");
    return kFailed;
  }
  return Entfernen(c, true, [&](const char* satz) {
    if (WortKennzahl(satz, eintrag::kZaehler) != gesucht &&
        WortKennzahl(satz, eintrag::kPartner) != gesucht)
      return 0;
    if (c.Operation(ISAM_DELETE) != ISAM_OK)
      return Report(c.Mask(), kMsgNotDeleted, c.Tabelle().c_str(), -1);
    return 1;
  });
}

}  // namespace kvi::zv
