#include "enforce32/account_function/legal_change.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/gate.h"
#include "common/record_access.h"
#include "enforce32/claims_account/account_header.h"
#include "enforce32/claims_account/cent_rounding.h"
#include "officecore3/officecore3.h"
#include "sheetcore/money/vat.h"

namespace kvi::zv {

namespace {

constexpr int kGegenkontoVierter = 20;  // "@" on entries re-dated from 01.10.2001 on
constexpr uint16_t kOffenesDatum = 0xFFFF;

uint16_t Tag(int tag, int monat, int jahr) {
  return KVI_Datum().KVI_DateToJulian(tag, monat, jahr);
}

}  // namespace

// Mode 21. Items: 4 the new date L, 5 the debtor, 6 the claim account, 7 optional (open interest
// halves are re-dated too), 8 optional court-code field, 9 optional, receives the VAT
// difference. The booked "VB" entries of the debtor move to L ("@" at 20 from 01.10.2001 on
// under a transfer definition "UMA3DTA..."); a booked "mb" entry dated before 01.01.2007 is
// re-valued to the VAT rate of the day L when it carries VAT (its VAT amount is not 0), L is on
// or after 01.01.2007 and the court code begins with "56702" or "56727"; with item 7 and without
// item 8, open-dated interest halves move to L. The run is one step: a failed write or
// repositioning is reported, undoes the run and gives 1000.
int UmdatierenUndNeubewerten(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  const char* tabelle = c.Tabelle().c_str();
  const uint16_t neu = ReadDate(c.Mask(), 0, c.Feld(4));
  const int32_t schuldner = MaskenKennzahl(c.Mask(), 0, c.Feld(5));
  const std::string fk = Forderungskonto(c, 6);
  const std::string gericht = ReadText(c.Mask(), 0, c.Feld(8), 7);
  const bool halbenVerlegen = c.Gegeben(7) && !c.Gegeben(8);
  const bool umstellen =
      neu >= Tag(1, 1, 2007) && neu != KVI_NO_DATE &&
      (gericht.compare(0, 5, "56702") == 0 || gericht.compare(0, 5, "56727") == 0);
  const bool markieren =
      neu >= Tag(1, 10, 2001) && c.Argumente().Text(2).compare(0, 7, "UMA3DTA") == 0;
  if (neu == 0 || neu == KVI_NO_DATE) {
    Verweigern(c.Mask(), "Das neue Datum fehlt. Es wurde nichts geändert.", kFailed, "Fehler");
    return kFailed;
  }

  MaskenTransaktion schritt(c.Mask());
  if (schritt.Fehler()) return Report(c.Mask(), kMsgNotUpdated, tabelle);
  const int32_t konto = KontoNummer(c.Satz());
  KontoSchluessel(c, konto, 0, 0);
  int status = c.Operation(ISAM_GET_GREATER_OR_EQUAL);
  if (status != ISAM_OK || KontoNummer(c.Satz()) != konto) {
    if (Lesefehler(status)) return Report(c.Mask(), kMsgNotFound, tabelle);
    // An account without entries has nothing to re-date or re-value: refused with its reason.
    return Verweigern(
        c.Mask(),
        "Das Konto " + std::to_string(konto) + " hat keine Einträge. Es wurde nichts geändert.",
        kFailed, "Fehler");
  }
  double differenz = 0;
  for (; status == ISAM_OK && KontoNummer(c.Satz()) == konto; status = c.Operation(ISAM_GET_NEXT)) {
    char* satz = c.Satz();
    if (IstKopf(satz) || std::memcmp(satz + eintrag::kFordKonto, fk.data(), 2) != 0) continue;
    const std::string symbol(satz + eintrag::kSymbol, 2);
    const uint16_t tag = WortKennzahl(satz, eintrag::kTag),
                   zaehler = WortKennzahl(satz, eintrag::kZaehler);
    const bool gebucht = satz[eintrag::kKlasse] == 'B' && satz[eintrag::kFordStat] == '1';
    const bool verlegen =
        (gebucht && symbol == "VB" && KontoNummer(satz + eintrag::kSchuldner) == schuldner) ||
        (halbenVerlegen && (satz[eintrag::kKlasse] == 'F' || satz[eintrag::kKlasse] == 'Z') &&
         satz[eintrag::kFordStat] == '1' && tag == kOffenesDatum);
    if (verlegen) {
      if (c.Operation(ISAM_DELETE) != ISAM_OK) return Report(c.Mask(), kMsgNotDeleted, tabelle);
      std::memcpy(satz + eintrag::kTag, &neu, 2);
      if (symbol == "VB" && markieren) satz[kGegenkontoVierter] = '@';
      c.KopfInSchluessel(8);
      if (c.Operation(ISAM_INSERT) != ISAM_OK) return Report(c.Mask(), kMsgNotInserted, tabelle);
      KontoSchluessel(c, konto, tag, zaehler);
      status = c.Operation(ISAM_GET_LESS_OR_EQUAL);
      if (status != ISAM_OK) return Report(c.Mask(), kMsgNotFound, tabelle);
      continue;
    }
    // Only an entry that carries VAT is re-valued, and its VAT amount says so: one booked
    // without (a creditor who deducts input tax) stays as it is, whatever its rate field holds.
    if (gebucht && symbol == "mb" && KontoNummer(satz + eintrag::kSchuldner) == schuldner &&
        umstellen && tag < Tag(1, 1, 2007) && c.Betrag(eintrag::kUst) != 0) {
      // The rate of the new step's day (§ 27 I UStG) of the entry's own kind: a general rate
      // 19 % from 01.01.2007 itself, 16 % from 01.07. to 31.12.2020; a reduced rate stays reduced.
      const double neuerSatz =
          UstSatzGleicherArtAm(UstProzent(UstSatzHundertstel(satz, c.Tabelle())), neu);
      const double alteUst = c.Betrag(eintrag::kUst);
      const double netto = c.Betrag(eintrag::kBetrag2) - alteUst;
      const double ust = CentRunden(netto * neuerSatz * 0.01);
      c.SetzeBetrag(eintrag::kBetrag2, netto + ust);
      c.SetzeBetrag(eintrag::kUst, ust);
      const uint16_t satzHundertstel = static_cast<uint16_t>(neuerSatz * 100);
      std::memcpy(satz + eintrag::kUstSatz, &satzHundertstel, 2);
      if (satz[eintrag::kBuchStat] == '1') differenz += ust - alteUst;
      if (c.Operation(ISAM_UPDATE) != ISAM_OK) return Report(c.Mask(), kMsgNotUpdated, tabelle);
    }
  }
  if (Lesefehler(status)) return Report(c.Mask(), kMsgNotFound, tabelle);
  if (schritt.Abschliessen() != ISAM_OK) return Report(c.Mask(), kMsgNotUpdated, tabelle);
  if (c.Gegeben(9)) WriteDouble(c.Mask(), 0, c.Feld(9), CentRunden(differenz));
  return kDone;
}

// Mode 22. Items: 4 receives the date of the dunning application's court-cost entry ("mb"), 5 the
// claim account, 6 optional, receives its flat rate p (offset 104), 7 optional, receives "BRAGO"
// when p is below 20 and exactly 15 % of the fee at 96 (cent-rounded), else five blanks.
int MahnPauschale(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  const std::string fk = Forderungskonto(c, 5);
  const int32_t konto = KontoNummer(c.Satz());
  KontoSchluessel(c, konto, 0, 0);
  int status = c.Operation(ISAM_GET_GREATER_OR_EQUAL);
  if (status != ISAM_OK || KontoNummer(c.Satz()) != konto) {
    if (Lesefehler(status)) Report(c.Mask(), kMsgNotFound, c.Tabelle().c_str());
    return kFailed;
  }
  std::string text = "     ";
  for (; status == ISAM_OK && KontoNummer(c.Satz()) == konto; status = c.Operation(ISAM_GET_NEXT)) {
    const char* satz = c.Satz();
    if (std::memcmp(satz + eintrag::kFordKonto, fk.data(), 2) != 0 ||
        satz[eintrag::kKlasse] != 'B' || satz[eintrag::kFordStat] != '1' ||
        std::memcmp(satz + eintrag::kSymbol, "mb", 2) != 0)
      continue;
    WriteDate(c.Mask(), 0, c.Feld(4), WortKennzahl(satz, eintrag::kTag));
    const double p = std::fabs(c.Betrag(eintrag::kNettoOffen));
    if (p < 20 && CentRunden(std::fabs(c.Betrag(eintrag::kNetto)) * 0.15) == p) text = "BRAGO";
    if (c.Gegeben(6)) WriteDouble(c.Mask(), 0, c.Feld(6), p);
    break;
  }
  if (Lesefehler(status)) return Report(c.Mask(), kMsgNotFound, c.Tabelle().c_str());
  if (c.Gegeben(7)) WriteText(c.Mask(), 0, c.Feld(7), text);
  return kDone;
}

}  // namespace kvi::zv
