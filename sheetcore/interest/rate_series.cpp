#include "sheetcore/interest/rate_series.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/frame.h"
#include "officecore3/officecore3.h"

namespace kvi::zins {

namespace {

constexpr const char* kTabelle = "ZVKONST";
constexpr const char* kSatzart = "DISKONT";
constexpr int kSchluessel = 1;
// The bytes of a rate entry that the engine reads.
constexpr int kMarke = 0;
constexpr int kReihe = 8;
constexpr int kReiheLaenge = 3;
constexpr int kSatz = 11;  // signed 16-bit, hundredths of a percent
constexpr int kAb = 13;    // day number
constexpr int kMindestLaenge = 15;

}  // namespace

std::optional<std::vector<Zinssatz>> ZinsreiheLesen(CKVI_Window* mask, const char* series) {
  const int laenge = mask ? mask->KVI_GetRecordLng(kTabelle, kSatzart) : 0;
  if (laenge <= 0) {
    Report(mask, kMsgSecondBuffer);
    return std::nullopt;
  }
  // The fields read lie inside every record, also one of a shorter definition.
  Buffer satz(std::max(laenge, kMindestLaenge));
  Buffer schluessel(256);
  schluessel.data()[0] = '1';
  char reihe[kReiheLaenge] = {};
  // The series is a fixed field of three characters, not a text with its end.
  if (series) std::memcpy(reihe, series, strnlen(series, kReiheLaenge));

  std::vector<Zinssatz> eintraege;
  int gelesen = laenge;
  int status = mask->KVI_isamkavi(ISAM_GET_GREATER_OR_EQUAL, "", kTabelle, satz.data(), &gelesen,
                                  schluessel.data(), kSchluessel);
  if (status != 0) {
    MessageBoxA(Owner(mask), "DiskontDatei nicht vorhanden", "ZINSBERECHNUNG", MB_OK);
    return std::nullopt;
  }
  for (; status == 0; status = mask->KVI_isamkavi(ISAM_GET_NEXT, "", kTabelle, satz.data(),
                                                  &gelesen, schluessel.data(), kSchluessel)) {
    const char* r = satz.data();
    if (std::memcmp(r + kReihe, reihe, kReiheLaenge) != 0) {
      gelesen = laenge;
      continue;
    }
    if (r[kMarke] != '1' && r[kMarke] != '2') break;
    int16_t hundertstel;
    uint16_t ab;
    std::memcpy(&hundertstel, r + kSatz, sizeof hundertstel);
    std::memcpy(&ab, r + kAb, sizeof ab);
    eintraege.push_back({ab, hundertstel * 0.01});
    gelesen = laenge;
  }
  return eintraege;
}

}  // namespace kvi::zins
