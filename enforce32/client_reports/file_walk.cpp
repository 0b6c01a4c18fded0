#include "enforce32/client_reports/file_walk.h"

#include <cstring>
#include <utility>

#include "common/table_names.h"
#include "enforce32/client_reports/client_reports.h"
#include "isamdb/status.h"
#include "officecore3/carried.h"

namespace kvi::zv::meldung {

namespace {

constexpr const char* kStamm = tabelle::kSTAMM;
constexpr const char* kLinks = tabelle::kCMCATOAD;
// File number at 0 of STAMM (key 1); file number at 4 and client number at 8 of a link (key 2
// begins with the file number).
constexpr int kStammSchluessel = 1;
constexpr int kLinkSchluessel = 2;
constexpr std::size_t kLinkAkte = 4;
constexpr std::size_t kLinkMandant = 8;

int Laenge(CKVI_Window* mask, const char* table, const char* record) {
  const int laenge = mask->KVI_GetRecordLng(table, record);
  if (laenge <= 0) Report(mask, kMsgSecondBuffer, " ");
  return laenge;
}

int32_t Zahl(const char* bytes) {
  int32_t zahl = 0;
  std::memcpy(&zahl, bytes, sizeof zahl);
  return zahl;
}

int Stamm(CKVI_Window* mask, CKVI_BRIINIT& walk, int operation) {
  int laenge = walk.stammLng;
  return mask->KVI_isamkavi(operation, "", kStamm, walk.stammSatz.data(), &laenge,
                            walk.stammSchluessel.data(), kStammSchluessel);
}

// Whether a link of the file names the walk's client.
bool MandantDerAkte(CKVI_Window* mask, CKVI_BRIINIT& walk, int32_t akte) {
  walk.linkSchluessel.Clear();
  std::memcpy(walk.linkSchluessel.data(), &akte, sizeof akte);
  int laenge = walk.linkLng;
  int status = mask->KVI_isamkavi(ISAM_GET_GREATER_OR_EQUAL, "", kLinks, walk.linkSatz.data(),
                                  &laenge, walk.linkSchluessel.data(), kLinkSchluessel);
  while (status == ISAM_OK && Zahl(walk.linkSatz.data() + kLinkAkte) == akte) {
    if (Zahl(walk.linkSatz.data() + kLinkMandant) == walk.mandant) return true;
    laenge = walk.linkLng;
    status = mask->KVI_isamkavi(ISAM_GET_NEXT, "", kLinks, walk.linkSatz.data(), &laenge,
                                walk.linkSchluessel.data(), kLinkSchluessel);
  }
  return false;
}

}  // namespace

CKVI_BRIINIT::CKVI_BRIINIT(CKVI_Window* mask) : stammSatz(0), linkSatz(0) {
  stammLng = Laenge(mask, kStamm, tabelle::kSTAMMSA);
  if (stammLng <= 0) return;
  linkLng = Laenge(mask, kLinks, tabelle::kCMCATOADSA);
  if (linkLng <= 0) return;
  stammSatz = Buffer(static_cast<std::size_t>(stammLng));
  linkSatz = Buffer(static_cast<std::size_t>(linkLng));
}

// Mode 4: the next file of the walk into the mask. Items: 1 current file number (32-bit; 0
// starts the walk, 0 again when it has ended), 2 name of the mask's transfer definition for
// STAMM, 3 field that carries the walk object, 4 optional client number (only that client's
// files), 5 optional last file number, 6 optional flag field: 0 starts the walk at the current
// file (and becomes 1).
int AktenDurchlauf(CKVI_Window* mask, const Args& args) {
  const int nummerFeld = args.Field(1);
  const int objektFeld = args.Field(3);
  const std::string ueb = args.Text(2);
  int32_t aktuell = ReadLong(mask, 0, nummerFeld);
  const int32_t letzte =
      args.Has(5) && !args.Text(5).empty() ? ReadLong(mask, 0, args.Field(5)) : 0;
  const int32_t mandant =
      args.Has(4) && !args.Text(4).empty() ? ReadLong(mask, 0, args.Field(4)) : 0;
  const bool mitMerker = args.Has(6) && !args.Text(6).empty();

  // A walk object that the field does not carry (a stale handle, or no such field).
  auto verloren = [&] {
    MessageWithCaption(mask,
                       "Der Durchlauf durch die Akten ist nicht mehr vorhanden. Bitte beginnen "
                       "Sie ihn neu.",
                       "Fehler");
    return kFailed;
  };

  auto neuerDurchlauf = [&]() -> CKVI_BRIINIT* {
    CKVI_BRIINIT walk(mask);
    if (!walk.Gut()) return nullptr;  // reported
    walk.mandant = mandant;
    ReplaceFieldObject(mask, 0, objektFeld, Carry(std::move(walk)));
    CKVI_BRIINIT* getragen = FieldObject<CKVI_BRIINIT>(mask, 0, objektFeld);
    if (!getragen) verloren();
    return getragen;
  };

  CKVI_BRIINIT* walk = nullptr;
  int status = ISAM_OK;
  if (aktuell == 0) {
    if (!(walk = neuerDurchlauf())) return kFailed;
    status = Stamm(mask, *walk, ISAM_GET_FIRST);
  } else if (mitMerker && ReadLong(mask, 0, args.Field(6)) == 0) {
    if (!(walk = neuerDurchlauf())) return kFailed;
    walk->stammSchluessel.Clear();
    std::memcpy(walk->stammSchluessel.data(), &aktuell, sizeof aktuell);
    status = Stamm(mask, *walk, ISAM_GET_EQUAL);
    WriteLong(mask, 0, args.Field(6), 1);
  } else {
    walk = FieldObject<CKVI_BRIINIT>(mask, 0, objektFeld);
    if (!walk) return verloren();
    status = Stamm(mask, *walk, ISAM_GET_NEXT);
  }

  for (;;) {
    if (status == ISAM_OK) aktuell = Zahl(walk->stammSatz.data());
    if (status != ISAM_OK || (letzte > 0 && aktuell > letzte)) {
      WriteLong(mask, 0, nummerFeld, 0);
      ReplaceFieldObject(mask, 0, objektFeld, 0);
      return kDone;
    }
    if (walk->mandant == 0 || MandantDerAkte(mask, *walk, aktuell)) break;
    status = Stamm(mask, *walk, ISAM_GET_NEXT);
  }
  KVI_ueb_de(mask, ueb.c_str(), walk->stammSatz.data());
  return kDone;
}

}  // namespace kvi::zv::meldung
