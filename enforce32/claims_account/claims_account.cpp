/*
 * Reads claim and interest entries and their supplements into plain structs, without writing to
 * the tables. Each reader builds its own record, gives up with kKeinPuffer if that has no length,
 * sets a binary key and reads. The entry readers filter by kind before AusSatz decodes the bytes,
 * because the same offsets mean different things in a claim and in an interest entry. The
 * supplement readers return their value and hand the read's status back through a reference.
 */
#include "enforce32/claims_account/claims_account.h"

#include <cstring>

#include "common/gate.h"
#include "common/record.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "enforce32/claims_account/account_entry.h"
#include "enforce32/claims_account/account_header.h"
#include "isamdb/status.h"

namespace kvi::zv::konto {

namespace {

constexpr int kHauptSchluessel = 1;
constexpr int kForderungsSchluessel = 2;  // MA3FORD
constexpr int kZusatz2Text = 6;
// Exclusive end of the text: 1200 - 6 leaves 1194 characters.
constexpr int kZusatz2Ende = 1200;

// The key of MAND3 (and MA3FORD): account number, day number, entry number.
void KontoSchluessel(Record& satz, int32_t konto, uint16_t tag, uint16_t lfdNr) {
  // The numbers go in as raw bytes (4 + 2 + 2) that may contain NULs, so the key is passed with
  // its explicit size and not as a C string.
  char key[8];
  std::memcpy(key, &konto, 4);
  std::memcpy(key + 4, &tag, 2);
  std::memcpy(key + 6, &lfdNr, 2);
  satz.SetKey(0, std::string_view(key, sizeof key));
}

// The fields of an entry that its kind has: a claim's invoice number and EUR amount, an interest
// entry's rates, principal, period and claim. A claim keeps its designation in bytes 12 to 46
// (MAND3FOR), where an interest entry has its minimum rate and principal; read as an interest
// entry, a designation would be taken for a damaged amount.
Eintrag AusSatz(const Record& satz) {
  Eintrag e;
  e.konto = SatzKennzahl(satz, eintrag::kKonto);
  e.tag = SatzWortKennzahl(satz, eintrag::kTag);
  e.lfdNr = SatzWortKennzahl(satz, eintrag::kZaehler);
  e.mahnKonto = satz.Char(eintrag::kFordStat);
  e.kontoKz = std::string(satz.Bytes(eintrag::kFordKonto, 2));
  e.art = satz.Char(eintrag::kKlasse);
  if (e.art == kForderung) {
    e.rechnungsNr = satz.Text(eintrag::kText, eintrag::kTextLaenge);
    e.betragEuro = SatzZahl(satz, eintrag::kHonorar, "Der Betrag").Wert();
  } else if (e.art == kZinsen) {
    e.mindestSatz = SatzZahl(satz, eintrag::kBetrag2, "Der Mindestzinssatz").Wert();
    e.kapital = SatzZahl(satz, eintrag::kBetrag4, "Die Hauptforderung").Wert();
    // Stays in hundredths: 500 is 5 %, 10000 is still accepted, 10001 refuses the read.
    e.satz = UstSatzHundertstel(satz.Data(), satz.Table());
    e.ende = SatzWortKennzahl(satz, eintrag::kBuchDatum);
    e.zuordnung = SatzWortKennzahl(satz, eintrag::kPartner);
    e.zinsArt = satz.Char(eintrag::kZinsArt);
    e.periode = satz.Char(eintrag::kZinsPeriode);
    e.markierung = satz.Char(eintrag::kZinsMarke);
  }
  return e;
}

bool VonArt(const Record& satz, std::string_view arten) {
  return arten.find(satz.Char(eintrag::kKlasse)) != std::string_view::npos;
}

Record Konto(CKVI_Window* mask, int keyNumber) {
  return Record(mask, kvi::tabelle::kMAND3, kvi::tabelle::kMAND3SA, keyNumber);
}

}  // namespace

int EintragLesen(CKVI_Window* mask, int32_t konto, uint16_t tag, uint16_t lfdNr, char art,
                 Eintrag& eintrag) {
  Record satz = Konto(mask, kHauptSchluessel);
  if (satz.Length() <= 0) return kKeinPuffer;
  KontoSchluessel(satz, konto, tag, lfdNr);
  const int status = satz.Read(ISAM_GET_EQUAL);
  if (status != ISAM_OK) return status;
  // The key alone does not settle the kind. On a mismatch the caller's entry stays untouched.
  if (!VonArt(satz, std::string_view(&art, 1))) return ISAM_KEY_NOT_FOUND;
  eintrag = AusSatz(satz);
  return status;
}

int EintraegeLesen(CKVI_Window* mask, int32_t konto, std::string_view arten,
                   const std::function<bool(const Eintrag&)>& besuchen) {
  Record satz = Konto(mask, kHauptSchluessel);
  if (satz.Length() <= 0) return kKeinPuffer;
  KontoSchluessel(satz, konto, 0, 0);
  Durchlauf lauf(satz, ISAM_GET_GREATER_OR_EQUAL);
  // Kept as the result, so reaching the end of the table later or a stop by the visitor still
  // returns ISAM_OK. The first record may belong to a higher account: asking for 6 when only 7
  // follows gives ISAM_OK with nothing visited.
  const int erste = lauf.Status();
  if (erste != ISAM_OK) return erste;
  for (; lauf.Gelesen() && SatzKennzahl(satz, eintrag::kKonto) == konto; lauf.Weiter()) {
    if (SatzWortKennzahl(satz, eintrag::kTag) == 0 &&
        SatzWortKennzahl(satz, eintrag::kZaehler) == 0)
      continue;  // the account header
    // Must come before AusSatz, which can refuse a damaged number: a record of a kind not asked
    // for then cannot stop the walk.
    if (!VonArt(satz, arten)) continue;
    if (!besuchen(AusSatz(satz))) break;
  }
  return erste;
}

std::optional<std::string> Bezeichnung(CKVI_Window* mask, int32_t konto, uint16_t tag,
                                       uint16_t lfdNr, int& status, int laenge) {
  Record satz = Konto(mask, kForderungsSchluessel);
  // The comma expression sets the status first and then returns the empty optional.
  if (satz.Length() <= 0) return status = kKeinPuffer, std::nullopt;
  KontoSchluessel(satz, konto, tag, lfdNr);
  status = satz.Read(ISAM_GET_EQUAL);
  if (status != ISAM_OK) return std::nullopt;
  // Exactly that many bytes, trailing blanks included.
  return std::string(satz.Bytes(12, laenge));
}

std::optional<Zusatz> ZusatzLesen(CKVI_Window* mask, int32_t konto, uint16_t lfdNr, int& status) {
  Record satz(mask, kvi::tabelle::kMAND3ZU, kvi::tabelle::kMAND3ZUS, 1);
  if (satz.Length() <= 0) return status = kKeinPuffer, std::nullopt;
  char key[6];
  std::memcpy(key, &konto, 4);
  std::memcpy(key + 4, &lfdNr, 2);
  satz.SetKey(0, std::string_view(key, sizeof key));
  status = satz.Read(ISAM_GET_EQUAL);
  if (status != ISAM_OK) return std::nullopt;
  Zusatz z;
  // These readings overlap: text1 covers bytes 6 to 83, text2 84 to 135, and plz (9 to 13) lies
  // inside text1. All are filled regardless of the catalogue number, so the caller must pick the
  // one that applies.
  z.bezeichnung = satz.Text(6, 300);
  z.text1 = satz.Text(6, 78);
  z.text2 = satz.Text(84, 52);
  z.betrag = SatzZahl(satz, 136, "Der Betrag").Wert();
  z.vertragsart = satz.Text(6, 30);
  z.kennzeichen = satz.Text(6, 3);
  z.plz = satz.Text(9, 5);
  z.ort = satz.Text(14, 28);
  z.altGlaeubiger = satz.Text(144, 40);
  z.altOrt = satz.Text(184, 40);
  z.altPlz = satz.Text(224, 5);
  z.altLand = satz.Text(229, 3);
  z.abtretungTag = SatzWortKennzahl(satz, 232);
  z.verbraucherkredit = satz.Char(234) == '1';
  z.vertragTag = SatzWortKennzahl(satz, 235);
  z.effektivZins = SatzZahl(satz, 237, "Der effektive Jahreszins").Wert();
  // Compares the raw bytes: five blanks mean no assignment, and so does a NUL in either of the
  // first two places.
  z.abgetreten = satz.Bytes(144, 5) != "     " && satz.Char(144) != '\0' && satz.Char(145) != '\0';
  return z;
}

bool KontoZusatzVorhanden(CKVI_Window* mask, int32_t konto, int& status) {
  Record satz(mask, kvi::tabelle::kMAND3ZU1, kvi::tabelle::kMAND3ZS1, 1);
  if (satz.Length() <= 0) return status = kKeinPuffer, false;
  char key[6];
  std::memcpy(key, &konto, 4);
  // This counter is two characters, unlike the binary entry number in the key of ZusatzLesen.
  std::memcpy(key + 4, "01", 2);
  satz.SetKey(0, std::string_view(key, sizeof key));
  status = satz.Read(ISAM_GET_EQUAL);
  return status == ISAM_OK;
}

std::optional<std::string> Fortsetzung(CKVI_Window* mask, int32_t konto, const std::string& kontoKz,
                                       int& status) {
  Record satz(mask, kvi::tabelle::kMAND3ZU2, kvi::tabelle::kMAND3ZS2, 1);
  if (satz.Length() <= 0) return status = kKeinPuffer, std::nullopt;
  char key[6];
  std::memcpy(key, &konto, 4);
  // The padding guarantees two bytes to copy: an empty code becomes two blanks, "1" becomes "1"
  // and a blank.
  std::memcpy(key + 4, (kontoKz + "  ").data(), 2);
  satz.SetKey(0, std::string_view(key, sizeof key));
  status = satz.Read(ISAM_GET_EQUAL);
  if (status != ISAM_OK || satz.Char(kZusatz2Text) == '\0') return std::nullopt;
  // Bounded by the record's real length as well, in case it is shorter than 1200.
  const std::string_view bytes =
      satz.Bytes(kZusatz2Text, std::min(satz.Length(), kZusatz2Ende) - kZusatz2Text);
  // A single NUL belongs to the text: "ab", NUL, "c", NUL, NUL gives four characters. Without a
  // NUL pair, find returns npos and substr keeps everything.
  const std::size_t ende = bytes.find(std::string_view("\0\0", 2));
  return std::string(bytes.substr(0, ende));
}

}  // namespace kvi::zv::konto
