// The claims account of an enforcement file as the dunning side reads it (it never writes it):
// the claim and interest entries of MAND3 on key 1 (account number, booking date, entry number),
// the account header (date 0, number 0) passed over; and the supplements of the account's
// claims: MAND3ZU (one per claim position), MAND3ZU1 (the account's own supplement) and
// MAND3ZU2 (the continuation of a long claim designation).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class CKVI_Window;

namespace kvi::zv::konto {

// The end date of an interest entry that is open.
constexpr uint16_t kOffen = 0xFFFF;

// An entry of the claims account; the fields of a claim are read only for a claim and those of an
// interest entry only for an interest entry (the others stay empty).
struct Eintrag {
  int32_t konto = 0;
  uint16_t tag = 0;         // booking date (the start of an interest entry)
  uint16_t lfdNr = 0;       // entry number
  double mindestSatz = 0;   // minimum rate in percent (ZinsArt M, m, G, g)
  double kapital = 0;       // principal of an interest entry
  uint16_t satz = 0;        // rate in hundredths of a percent
  uint16_t ende = 0;        // end of the interest period (kOffen: open)
  char mahnKonto = ' ';     // '1': an entry of a dunning application's claims account
  std::string kontoKz;      // the 2-character claims-account code
  char art = ' ';           // kForderung a claim, kZinsen an interest entry
  uint16_t zuordnung = 0;   // entry number of the claim an interest entry belongs to
  std::string rechnungsNr;  // a claim's invoice number (20 characters of its text)
  char zinsArt = ' ';       // an interest entry's ZinsArt letter
  char periode = ' ';       // an interest entry's ZinsPeriode digit
  char markierung = ' ';    // 'F': left out while its claim stands on the dunning form
  double betragEuro = 0;    // a claim's amount in EUR (used when above 0.001)
};

// Results of the reads besides the statuses of the record engine.
constexpr int kKeinPuffer = -1;  // the dictionary gives the table no record length

// The kinds of entry (byte 61) that the dunning side reads.
constexpr char kForderung = 'F';
constexpr char kZinsen = 'Z';
// The kinds a walk reads.
constexpr std::string_view kNurZinsen = "Z";
constexpr std::string_view kForderungenUndZinsen = "FZ";

// The entry of the full key when it is of the kind `art`; the status of the read (kKeinPuffer, 0,
// 4, ...): an entry of another kind is not found (4).
int EintragLesen(CKVI_Window* mask, int32_t konto, uint16_t tag, uint16_t lfdNr, char art,
                 Eintrag& eintrag);
// Walks the entries of an account after its header in key order and hands each entry of one of
// the kinds `arten` to `besuchen` (which may stop the walk by returning false); records of other
// kinds are passed over unread. The status of the first read: kKeinPuffer, 0 when the account's
// first record was found, else the engine's status (nothing visited).
int EintraegeLesen(CKVI_Window* mask, int32_t konto, std::string_view arten,
                   const std::function<bool(const Eintrag&)>& besuchen);
// The designation of a claim by its date and entry number (index MA3FORD, key 2): `laenge`
// characters from record offset 12 (the dunning form takes 15, the hand-over of the claim
// positions 35); none when there is no such claim. `status` receives kKeinPuffer or the read's
// status.
std::optional<std::string> Bezeichnung(CKVI_Window* mask, int32_t konto, uint16_t tag,
                                       uint16_t lfdNr, int& status, int laenge = 15);

// The supplement of a claim position (MAND3ZU). The area from byte 6 is shared: what it means
// depends on the position's catalogue number.
struct Zusatz {
  std::string bezeichnung;    // claims without a catalogue code: up to 300 characters
  std::string text1;          // other claim: first text line (78)
  std::string text2;          // other claim: second text line (52)
  double betrag = 0;          // other claim: amount
  std::string vertragsart;    // catalogue 28 (30)
  std::string kennzeichen;    // catalogues 17, 19, 20, 90: 3 characters printed with the address
  std::string plz;            // catalogues 17, 19, 20, 90: postal code (5)
  std::string ort;            // catalogues 17, 19, 20, 90: place (28, up to its NUL)
  std::string altGlaeubiger;  // assignment: former creditor (40; blank or NUL: none)
  std::string altOrt;         // former creditor's place (40)
  std::string altPlz;         // former creditor's postal code (5)
  std::string altLand;        // former creditor's country code (3)
  uint16_t abtretungTag = 0;  // day of the assignment
  bool verbraucherkredit = false;  // the claim comes from a consumer-credit contract
  uint16_t vertragTag = 0;         // contract date
  double effektivZins = 0;         // effective annual rate in percent
  // The claim was assigned: the former creditor is not five blanks and its first two
  // characters are not NUL.
  bool abgetreten = false;
};

// The supplement of the claim with entry number `lfdNr`; `status` receives kKeinPuffer or the
// read's status (a missing supplement is no error).
std::optional<Zusatz> ZusatzLesen(CKVI_Window* mask, int32_t konto, uint16_t lfdNr, int& status);
// Whether the account has its own supplement (MAND3ZU1, counter "01"): a file without one has
// no claims account to work with. `status` as above.
bool KontoZusatzVorhanden(CKVI_Window* mask, int32_t konto, int& status);
// The continuation of the claim designation of the claims account `kontoKz` (MAND3ZU2): its
// characters up to the first two consecutive NULs, at most the 1194 of the record; none when
// the record is missing or its first character is NUL. `status` as above.
std::optional<std::string> Fortsetzung(CKVI_Window* mask, int32_t konto, const std::string& kontoKz,
                                       int& status);

}  // namespace kvi::zv::konto
