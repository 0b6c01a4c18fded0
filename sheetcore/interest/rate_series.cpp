#include "sheetcore/interest/rate_series.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/mask_function.h"
#include "common/record.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "isamdb/status.h"
#include "officecore3/officecore3.h"
#include "sheetcore/interest/day_count.h"

namespace kvi::zins {

namespace {

constexpr const char* kTabelle = kvi::tabelle::kZVKONST;
constexpr const char* kSatzart = kvi::tabelle::kDISKONT;
constexpr int kSchluessel = 1;
// The bytes of a rate entry that the engine reads.
constexpr int kMarke = 0;
constexpr int kReihe = 8;
constexpr int kReiheLaenge = 3;
constexpr int kSatz = 11;  // signed 16-bit, hundredths of a percent
constexpr int kAb = 13;    // day number
constexpr int kMindestLaenge = 15;

}  // namespace

bool AenderungNach(unsigned short bis, unsigned short ab) {
  VorigerTag(&ab);
  return ab > bis;
}

std::optional<std::vector<Zinssatz>> ZinsreiheLesen(CKVI_Window* mask, const char* series,
                                                    unsigned short bis) {
  Record satz(mask, kTabelle, kSatzart, kSchluessel);
  if (satz.Length() <= 0) {
    Report(mask, kMsgSecondBuffer);
    return std::nullopt;
  }
  // The fields read lie inside every record, also one of a shorter definition.
  satz.Reserve(kMindestLaenge);
  satz.SetKey(0, "1");
  char reihe[kReiheLaenge] = {};
  // The series is a fixed field of three characters, not a text with its end.
  if (series) std::memcpy(reihe, series, strnlen(series, kReiheLaenge));

  std::vector<Zinssatz> eintraege;
  Durchlauf lauf(satz, ISAM_GET_GREATER_OR_EQUAL);
  if (lauf.Status() != 0) {
    lauf.Beenden();
    MessageBoxA(Owner(mask), "DiskontDatei nicht vorhanden", "ZINSBERECHNUNG", MB_OK);
    return std::nullopt;
  }
  for (; lauf.Gelesen(); lauf.Weiter()) {
    const char* r = satz.Data();
    if (std::memcmp(r + kReihe, reihe, kReiheLaenge) != 0) continue;
    if (r[kMarke] != '1' && r[kMarke] != '2') break;
    int16_t hundertstel;
    uint16_t ab;
    std::memcpy(&hundertstel, r + kSatz, sizeof hundertstel);
    std::memcpy(&ab, r + kAb, sizeof ab);
    eintraege.push_back({ab, hundertstel * 0.01});
    // The part before this change already ends after the period: no later entry is needed.
    if (AenderungNach(bis, ab)) break;
  }
  lauf.Beenden();
  // A rate that can not be read is no rate less: the rate before it would stand in its place.
  if (isam::ReadFailed(lauf.Status())) {
    Report(mask, kMsgNotFound, TabelleMitUrsache(kTabelle, lauf.Status()).c_str());
    return std::nullopt;
  }
  return eintraege;
}

}  // namespace kvi::zins
