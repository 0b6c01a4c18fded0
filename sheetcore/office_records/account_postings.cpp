/*
 * Traces a cost-sheet line back to the account posting it was taken from. The line supplies the
 * date and counter, the caller the account number; together they form the binary key by which the
 * posting is read and its billed state tested.
 */
#include "sheetcore/office_records/account_postings.h"

#include <cstring>
#include <string>
#include <string_view>

#include "common/gate.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/dates.h"

namespace kvi::buchhaltung {

void BuchungsSchluessel(Record& satz, int32_t konto, unsigned short tag, uint16_t zaehler) {
  char schluessel[mand3::kSchluesselLaenge];
  std::memcpy(schluessel + mand3::kKonto, &konto, 4);
  std::memcpy(schluessel + mand3::kBelegDatum, &tag, 2);
  std::memcpy(schluessel + mand3::kZaehler, &zaehler, 2);
  satz.FillKey('\0');
  // The length is passed explicitly because the key is binary: account 5 alone contains zero
  // bytes, at which a C string would end.
  satz.SetKey(0, std::string_view(schluessel, sizeof schluessel));
}

}  // namespace kvi::buchhaltung

namespace kvi {

bool VonKontoBuchung(const KostenBlattZeile& zeile) {
  return zeile.Feld(kSpalteMarke) == marke::kMandant3;
}

bool IstKontoZeile(const KostenBlattZeile& zeile) {
  return (zeile.KennungIst(kennung::kGerichtskosten) || zeile.KennungIst(kennung::kZahlung)) &&
         VonKontoBuchung(zeile);
}

unsigned short BuchungsTag(const KostenBlattZeile& zeile) {
  return DatumLesen(zeile.Feld(kSpalteZahlDatum), "Das Datum der Buchung").Wert();
}

uint16_t BuchungsZaehler(const KostenBlattZeile& zeile) {
  // The range is checked before the cast; unchecked, 65536 would wrap to 0, the account header's
  // counter.
  return static_cast<uint16_t>(
      AnzahlLesen(zeile.Feld(kSpalteZahlSchluessel), "Die Nummer der Buchung", {0, UINT16_MAX})
          .Wert());
}

// Does not test the mark itself, and leaves `buchungen` with a new key. A posting not found gives
// false, just like an unbilled one.
bool BuchungAbgerechnet(Record& buchungen, int32_t konto, const KostenBlattZeile& zeile) {
  buchhaltung::BuchungsSchluessel(buchungen, konto, BuchungsTag(zeile), BuchungsZaehler(zeile));
  // The assignment is looked at only after a successful read, since otherwise the buffer need not
  // hold this posting.
  return buchungen.Read(ISAM_GET_EQUAL) == ISAM_OK &&
         SatzWortKennzahl(buchungen, buchhaltung::mand3::kZuordnung) == 1;
}

}  // namespace kvi
