#include "enforce32/settlement/invoice_amounts.h"

#include <cmath>
#include <limits>
#include <string>

#include "common/gate.h"
#include "common/record.h"
#include "common/table_names.h"

namespace kvi::zv {

namespace {

// The receivables of an invoice, key 6: the year (the invoice number's last two characters),
// the invoice number and the 32-bit record number, zero bytes when reading from the first.
constexpr int kForderungSchluessel = 6;
constexpr int kRechnungsSchluessel = 68;  // year and invoice number, 12 characters
constexpr int kOffen = 96;                // the amount still open (double)
// The receivable's VAT rate in hundredths of a percent. The field is taken from the dictionary:
// the bytes from 108 on are the open amount as a text, so the rate is never read there.
constexpr char kForderungSatz[] = "D_MAUSTSA";

// The revenue entries, key 1: the kind 'E', the invoice number and zero bytes.
constexpr int kErloesSchluessel = 1;
constexpr int kErloesNummer = 1;  // invoice number, 10 characters
constexpr int kGebuehr = 39;      // fee amount of the invoice (double)
constexpr int kNummerLaenge = 10;

// The invoice number as the keys hold it: 10 characters, blanks behind a shorter one.
std::string Rechnungsnummer(std::string_view rechnungsNr) {
  std::string nummer(rechnungsNr.substr(0, kNummerLaenge));
  nummer.resize(kNummerLaenge, ' ');
  return nummer;
}

}  // namespace

double RechnungsBetraegeLesen(CKVI_Window* mask, std::string_view rechnungsNr, uint16_t ustSatz,
                              double* gebuehr) {
  const std::string nummer = Rechnungsnummer(rechnungsNr);

  Record forderung(mask, tabelle::kMAHN, tabelle::kMAHNSA, kForderungSchluessel);
  if (forderung.Length() == 0 || forderung.KeyLength() == 0) return 0;
  TRECORDFIELD satzFeld{};
  const bool mitSatz = forderung.FieldByName(kForderungSatz, satzFeld) && satzFeld.length == 2;
  const std::string vergleich = nummer.substr(kNummerLaenge - 2) + nummer;
  forderung.FillKey('\0');
  forderung.SetKey(0, vergleich);

  double offen = 0;
  bool andererSatz = false;
  for (int status = forderung.Read(ISAM_GET_GREATER_OR_EQUAL);
       status == ISAM_OK && forderung.Bytes(kRechnungsSchluessel, 12) == vergleich;
       status = forderung.Read(ISAM_GET_NEXT)) {
    if (mitSatz && SatzWortKennzahl(forderung, satzFeld.offset) == ustSatz) {
      offen = SatzZahl(forderung, kOffen, "Der Betrag", kJedeEndlicheZahl).Wert();
      break;
    }
    andererSatz = true;
  }

  if (andererSatz && ustSatz == 0) return offen;
  Record erloes(mask, tabelle::kHONO, tabelle::kHONO_E, kErloesSchluessel);
  if (erloes.Length() == 0 || erloes.KeyLength() == 0) return offen;
  erloes.FillKey('\0');
  erloes.SetKey(0, "E");
  erloes.SetKey(kErloesNummer, nummer);
  if (erloes.Read(ISAM_GET_GREATER_OR_EQUAL) == ISAM_OK &&
      erloes.Bytes(kErloesNummer, kNummerLaenge) == nummer && gebuehr)
    *gebuehr = SatzZahl(erloes, kGebuehr, "Der Betrag", kJedeEndlicheZahl).Wert();
  return offen;
}

VerrechneteRechnungen::Betraege VerrechneteRechnungen::Lesen(CKVI_Window* mask,
                                                             std::string_view rechnungsNr,
                                                             uint16_t ustSatz) {
  const std::string nummer = Rechnungsnummer(rechnungsNr);
  // The fee counts where it was looked up and found; an entry whose look-up skipped it leaves it
  // to a later entry of the invoice.
  double gebuehr = std::numeric_limits<double>::quiet_NaN();
  Betraege b;
  b.offen = RechnungsBetraegeLesen(mask, nummer, ustSatz, &gebuehr);
  if (!forderungen_.emplace(nummer, ustSatz).second) b.offen = 0;
  if (!std::isnan(gebuehr) && gebuehren_.insert(nummer).second) b.gebuehr = gebuehr;
  return b;
}

}  // namespace kvi::zv
