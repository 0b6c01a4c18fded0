#include "enforce32/client_reports/file_walk.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "common/gate.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "enforce32/client_reports/client_reports.h"
#include "enforce32/client_reports/report_values.h"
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

int32_t Zahl(const char* bytes) {
  int32_t zahl = 0;
  std::memcpy(&zahl, bytes, sizeof zahl);
  return zahl;
}

// Whether a link of the file names the walk's client.
bool MandantDerAkte(CKVI_BRIINIT& walk, int32_t akte) {
  Record& link = walk.link;
  link.FillKey('\0');
  link.SetKey(0, std::string_view(reinterpret_cast<const char*>(&akte), sizeof akte));
  for (Durchlauf lauf(link, ISAM_GET_GREATER_OR_EQUAL);
       lauf.Gelesen() && Zahl(link.Data() + kLinkAkte) == akte; lauf.Weiter())
    if (Zahl(link.Data() + kLinkMandant) == walk.mandant) return true;
  return false;
}

}  // namespace

CKVI_BRIINIT::CKVI_BRIINIT(CKVI_Window* mask)
    : stamm(mask, kStamm, tabelle::kSTAMMSA, kStammSchluessel),
      link(mask, kLinks, tabelle::kCMCATOADSA, kLinkSchluessel) {
  if (stamm.Length() <= 0 || link.Length() <= 0) Report(mask, kMsgSecondBuffer, " ");
}

// Mode 4: the next file of the walk into the mask. Items: 1 current file number (32-bit; 0
// starts the walk, 0 again when it has ended), 2 name of the mask's transfer definition for
// STAMM, 3 field that carries the walk object, 4 optional client number (only that client's
// files), 5 optional last file number, 6 optional flag field: 0 starts the walk at the current
// file (and becomes 1).
int AktenDurchlauf(CKVI_Window* mask, const Args& args) {
  ModusPruefen(args);
  const int nummerFeld = FeldDesPostens(args, 1);
  const int objektFeld = FeldDesPostens(args, 3);
  const int mandantFeld = FeldDesPostens(args, 4, Posten::Frei);
  const int letzteFeld = FeldDesPostens(args, 5, Posten::Frei);
  const int merkerFeld = FeldDesPostens(args, 6, Posten::Frei);
  const std::string ueb = args.Text(2);
  int32_t aktuell = MaskenKennzahl(mask, 0, nummerFeld);
  const int32_t letzte = letzteFeld != 0 ? MaskenKennzahl(mask, 0, letzteFeld) : 0;
  const int32_t mandant = mandantFeld != 0 ? MaskenKennzahl(mask, 0, mandantFeld) : 0;
  const bool mitMerker = merkerFeld != 0;

  // A walk object that the field does not carry (a stale handle, or no such field).
  auto verloren = [&] {
    Verweigern(mask,
               "Der Durchlauf durch die Akten ist nicht mehr vorhanden. Bitte beginnen "
               "Sie ihn neu.",
               kFailed, "Fehler");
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

  // The files that this call passes over and the links it reads see one state of the database
  // (the walk writes nothing).
  LeseSchnappschuss lesen(mask);
  CKVI_BRIINIT* walk = nullptr;
  int status = ISAM_OK;
  if (aktuell == 0) {
    if (!(walk = neuerDurchlauf())) return kFailed;
    status = walk->stamm.Read(ISAM_GET_FIRST);
  } else if (mitMerker && MaskenKennzahl(mask, 0, merkerFeld) == 0) {
    if (!(walk = neuerDurchlauf())) return kFailed;
    walk->stamm.FillKey('\0');
    walk->stamm.SetKey(0, std::string_view(reinterpret_cast<const char*>(&aktuell), 4));
    status = walk->stamm.Read(ISAM_GET_EQUAL);
    WriteLong(mask, 0, merkerFeld, 1);
  } else {
    walk = FieldObject<CKVI_BRIINIT>(mask, 0, objektFeld);
    if (!walk) return verloren();
    status = walk->stamm.Read(ISAM_GET_NEXT);
  }

  for (;;) {
    if (status == ISAM_OK) aktuell = Zahl(walk->stamm.Data());
    if (status != ISAM_OK || (letzte > 0 && aktuell > letzte)) {
      // The end hands out no file: the fields of the transfer are emptied with the number, so
      // that the last file's reference never stands as that of a file after it.
      std::vector<char> leer(static_cast<std::size_t>(std::max(walk->stamm.Length(), 0)) + 1, '\0');
      KVI_ueb_de(mask, ueb.c_str(), leer.data());
      WriteLong(mask, 0, nummerFeld, 0);
      ReplaceFieldObject(mask, 0, objektFeld, 0);
      return kDone;
    }
    if (walk->mandant == 0 || MandantDerAkte(*walk, aktuell)) break;
    status = walk->stamm.Read(ISAM_GET_NEXT);
  }
  KVI_ueb_de(mask, ueb.c_str(), walk->stamm.Data());
  return kDone;
}

}  // namespace kvi::zv::meldung
