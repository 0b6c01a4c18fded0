/*
 * Reads, updates and inserts the header entry of a claims account and decodes single fields at the
 * fixed offsets of an entry. A KontoKopf keeps one record buffer that its methods share: Lesen
 * fills it, Zaehler takes the counter out of it and Aendern writes it back, so Lesen has to come
 * before Aendern. The free functions work on the raw bytes of the entry they are given.
 */
#include "enforce32/claims_account/account_header.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/gate.h"
#include "common/table_names.h"
#include "isamdb/status.h"
#include "officecore3/dates.h"

namespace kvi::zv {

namespace {

constexpr const char* kKopfSatzart = kvi::tabelle::kMAND3INC;

}  // namespace

KontoKopf::KontoKopf(const EinstellAufruf& c, int32_t konto) : c_(c), konto_(konto) {
  // A record length below 10 bytes, 8 of key and 2 of counter, leaves satz_ empty.
  const int laenge = c.Mask()->KVI_GetRecordLng(c.Tabelle().c_str(), kKopfSatzart);
  // The header holds at least the key and its counter.
  if (laenge >= eintrag::kKopfZaehler + 2) satz_.assign(static_cast<std::size_t>(laenge), '\0');
}

void KontoKopf::Schluessel() const {
  KontoSchluessel(c_, konto_);
}

int KontoKopf::Lesen() {
  Schluessel();
  return c_.Operation(ISAM_GET_EQUAL, satz_.data(), Laenge());
}

uint16_t KontoKopf::Zaehler() const {
  return WortKennzahl(satz_.data(), eintrag::kKopfZaehler);
}

// Only the two counter bytes change; the other bytes go back as the buffer holds them. No key is
// built here.
int KontoKopf::Aendern(uint16_t zaehler) {
  std::memcpy(satz_.data() + eintrag::kKopfZaehler, &zaehler, 2);
  return c_.Operation(ISAM_UPDATE, satz_.data(), Laenge());
}

// Clearing the buffer first drops what an earlier read left and keeps day number and counter at 0,
// the mark by which IstKopf knows a header.
int KontoKopf::Einfuegen(uint16_t zaehler) {
  std::fill(satz_.begin(), satz_.end(), '\0');
  std::memcpy(satz_.data() + eintrag::kKonto, &konto_, 4);
  std::memcpy(satz_.data() + eintrag::kKopfZaehler, &zaehler, 2);
  Schluessel();
  return c_.Operation(ISAM_INSERT, satz_.data(), Laenge());
}

bool IstKopf(const char* satz) {
  return WortKennzahl(satz, eintrag::kTag) == 0 && WortKennzahl(satz, eintrag::kZaehler) == 0;
}

int32_t KontoNummer(const char* satz) {
  return Kennzahl(satz, eintrag::kKonto);
}

bool Lesefehler(int status) {
  return isam::ReadFailed(status);
}

void KontoSchluessel(const EinstellAufruf& c, int32_t konto, uint16_t tag, uint16_t zaehler) {
  char* schluessel = c.Schluessel();
  if (!schluessel) return;  // no record bound: no key to build
  std::memset(schluessel, 0, eintrag::kKopfZaehler);
  std::memcpy(schluessel + eintrag::kKonto, &konto, 4);
  std::memcpy(schluessel + eintrag::kTag, &tag, 2);
  std::memcpy(schluessel + eintrag::kZaehler, &zaehler, 2);
}

// Brings the input to exactly two characters, the width of the claim account in an entry: "7"
// becomes "7 ".
std::string Forderungskonto(const EinstellAufruf& c, int item) {
  std::string konto = ReadText(c.Mask(), 0, c.Feld(item), 3);
  konto.resize(2, ' ');
  return konto;
}

// The cast keeps values from 32768 up positive, even if the number was read as signed.
uint16_t WortKennzahl(const char* satz, int offset) {
  return static_cast<uint16_t>(GespeicherteKennzahl(std::string_view(satz + offset, 2)));
}

int32_t Kennzahl(const char* satz, int offset) {
  return GespeicherteKennzahl(std::string_view(satz + offset, 4));
}

std::string EintragsName(const char* satz) {
  char datum[11] = {};
  JulianDateToString(datum, 10, WortKennzahl(satz, eintrag::kTag));
  return "Konto " + std::to_string(KontoNummer(satz)) + ", Eintrag vom " + datum + ", Zeile " +
         std::to_string(WortKennzahl(satz, eintrag::kZaehler));
}

double Betrag(const char* satz, int offset, std::string_view tabelle) {
  const std::string_view bytes(satz + offset, sizeof(double));
  Geprueft<double> betrag = GespeicherteZahl(bytes, "Der Betrag", kJederBetrag, tabelle);
  // The entry is named only in a refusal: a walk reads every amount of every entry.
  if (!betrag)
    betrag = GespeicherteZahl(bytes, "Der Betrag", kJederBetrag, tabelle, EintragsName(satz));
  // After a refusal this is the second result, the one that names the entry.
  return betrag.Wert();
}

uint16_t UstSatzHundertstel(const char* satz, std::string_view tabelle) {
  const std::string_view bytes(satz + eintrag::kUstSatz, 2);
  Geprueft<double> prozent =
      GespeicherteHundertstel(bytes, "Der Satz des Eintrags", kProzentsatz, tabelle);
  // The entry is named only in a refusal: a walk reads the rate of every entry.
  if (!prozent)
    prozent = GespeicherteHundertstel(bytes, "Der Satz des Eintrags", kProzentsatz, tabelle,
                                      EintragsName(satz));
  // Rounds because the product can fall just short: 0.29 * 100 gives 28.999..., which a plain cast
  // would cut to 28.
  return static_cast<uint16_t>(std::lround(prozent.Wert() * 100));
}

// The divisor is a double, so 1950 gives 19.5 and not 19.
double UstProzent(uint16_t hundertstel) {
  return hundertstel / 100.0;
}

}  // namespace kvi::zv
