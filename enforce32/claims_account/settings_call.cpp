/*
 * Moves a mask's bound fields into a table record and its key, then reads, changes and stores that
 * record. The constructor prepares everything in a fixed order and stops at the first failure,
 * leaving the result in fehler_, so callers check Fehler() before they use the buffers. Afterwards
 * the mask transfers, the offset accessors and the table operations all work on the one buffer
 * held by satz_, which even the const methods change.
 */
#include "enforce32/claims_account/settings_call.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "common/gate.h"
#include "enforce32/claims_account/account_header.h"
#include "maskwin3/maskwin3.h"

namespace kvi::zv {

namespace {

// The key buffer: 256 bytes that the record engine may use, and a terminating zero.
constexpr int kSchluesselLaenge = 256;
constexpr int kSchluesselKopf = 6;  // account and day number

}  // namespace

bool Gebunden(CKVI_Window* mask, const std::string& name, std::vector<char>& satz, int mindestens) {
  char tabelle[12] = {}, satzart[33] = {};
  if (!CKVI_Rdm_KalvintaWnd::KVI_GetUebDe(mask, name.c_str(), tabelle, satzart)) return false;
  // A definition shorter than mindestens still yields that many zeroed bytes, so a caller can read
  // fixed offsets below it.
  const int laenge = std::max(mask->KVI_GetRecordLng(tabelle, satzart), mindestens);
  satz.assign(static_cast<std::size_t>(laenge) + 1, '\0');
  return KVI_ueb_ed(mask, name.c_str(), satz.data()) == 0;
}

EinstellAufruf::EinstellAufruf(CKVI_Window* mask, const Args& args, std::string datenpfad)
    : EinstellAufruf(mask, args, 1, 2, std::move(datenpfad)) {}

EinstellAufruf::EinstellAufruf(CKVI_Window* mask, const Args& args, int schluesselItem,
                               int uebertragungItem, std::string datenpfad)
    : mask_(mask),
      args_(args),
      schluesselNummer_(static_cast<int>(args.Long(schluesselItem))),
      datenpfad_(std::move(datenpfad)) {
  uebertragung_ = args.Text(uebertragungItem);
  char tabelle[12] = {};
  char satzart[33] = {};
  if (!CKVI_Rdm_KalvintaWnd::KVI_GetUebDe(mask, uebertragung_.c_str(), tabelle, satzart)) {
    fehler_ = Report(mask, kMsgNoTableMapping, " ");
    return;
  }
  tabelle_ = tabelle;
  try {
    satz_.emplace(mask, tabelle_, satzart, schluesselNummer_, datenpfad_);
  } catch (const std::bad_alloc&) {
    fehler_ = Report(mask, kMsgSecondBuffer, " ");
    return;
  }
  laenge_ = satz_->Length();
  if (laenge_ <= 0) {
    fehler_ = Report(mask, kMsgSecondBuffer, " ");
    return;
  }
  try {
    satz_->Reserve(0, kSchluesselLaenge);
  } catch (const std::bad_alloc&) {
    fehler_ = Report(mask, kMsgNoKeyBuffer, " ", -1);
    return;
  }
  // The key is copied out of the record, so the mask's fields must be in the record first.
  MaskeInSatz();
  KopfInSchluessel(kSchluesselKopf);
}

// laenge_ stays 0 until satz_ exists, so the range check also keeps a null Satz() from being read.
char EinstellAufruf::Zeichen(int offset) const {
  return offset >= 0 && offset < laenge_ ? Satz()[offset] : '\0';
}

void EinstellAufruf::SetzeZeichen(int offset, char c) const {
  if (offset >= 0 && offset < laenge_) Satz()[offset] = c;
}

double EinstellAufruf::Betrag(int offset) const {
  // The whole eight-byte number must fit: in a record of 20 bytes offset 12 is the last one
  // accepted, as 13 + 8 = 21 runs past the end.
  if (offset < 0 || offset + 8 > laenge_) return 0;
  return zv::Betrag(Satz(), offset, Tabelle());
}

Geprueft<double> EinstellAufruf::BetragAusMaske(int offset, std::string_view was) const {
  if (offset < 0 || offset + 8 > laenge_) return 0.0;
  return GespeicherteZahl(std::string_view(Satz() + offset, 8), was, kJederBetrag, "");
}

void EinstellAufruf::SetzeBetrag(int offset, double wert) const {
  if (offset >= 0 && offset + 8 <= laenge_) std::memcpy(Satz() + offset, &wert, 8);
}

int EinstellAufruf::Operation(int operation) const {
  return Operation(operation, Satz(), laenge_);
}

int EinstellAufruf::Operation(int operation, char* satz, int laenge) const {
  // Without a transfer definition there is no table to name.
  return satz_ ? satz_->Operate(operation, satz, laenge) : ISAM_UNKNOWN_NAME;
}

void EinstellAufruf::KopfInSchluessel(int bytes) const {
  // The smallest of the three bounds both source and target: 6 bytes asked of a 4-byte record copy
  // 4, and a length of 0 copies nothing.
  const int anzahl = std::min({bytes, laenge_, kSchluesselLaenge});
  if (anzahl > 0) std::memcpy(Schluessel(), Satz(), static_cast<std::size_t>(anzahl));
}

void EinstellAufruf::MaskeInSatz() const {
  KVI_ueb_ed(mask_, uebertragung_.c_str(), Satz());
}

void EinstellAufruf::SatzInMaske() const {
  KVI_ueb_de(mask_, uebertragung_.c_str(), Satz());
}

// A successful read fills the same buffer that is stored here, so new values go in between Lesen
// and this call.
int EinstellAufruf::Speichern(int leseStatus) const {
  if (leseStatus == ISAM_KEY_NOT_FOUND) {
    if (Operation(ISAM_INSERT) != ISAM_OK) return Report(mask_, kMsgNotInserted, tabelle_.c_str());
    return kDone;
  }
  // Only a clear "not found" leads to an insert; another failed read says nothing about whether
  // the record exists, so nothing is written.
  if (leseStatus != ISAM_OK) return Report(mask_, kMsgNotFound, tabelle_.c_str());
  if (Operation(ISAM_UPDATE) != ISAM_OK) return Report(mask_, kMsgNotUpdated, tabelle_.c_str());
  return kDone;
}

}  // namespace kvi::zv
