#include "sheetcore/interest/rate_series.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "common/gate.h"
#include "common/mask_function.h"
#include "common/record.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "isamdb/status.h"
#include "officecore3/dates.h"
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
constexpr int kSchluesselLaenge = 11;  // bytes 0-10; bytes 1-7 are the host's own
constexpr int kSatz = 11;              // signed 16-bit, hundredths of a percent
constexpr int kAb = 13;                // day number
constexpr int kMindestLaenge = 15;
// A base rate in percent: negative from 2013 to 2022 (§ 247 BGB), never beyond 100 either way.
constexpr Zahlgrenzen kBasiszins{-100, 100};

}  // namespace

bool AenderungNach(unsigned short bis, unsigned short ab) {
  VorigerTag(&ab);
  return ab > bis;
}

namespace {

// The series as its field holds it: three characters, not a text with its end.
std::array<char, kReiheLaenge> ReihenName(const char* series) {
  std::array<char, kReiheLaenge> name{};
  if (series) std::memcpy(name.data(), series, strnlen(series, kReiheLaenge));
  return name;
}

// The key of a rate entry as a message names it: its eleven bytes in quotes, a byte that shows
// nothing (a NUL, a control byte) as '?'.
std::string SchluesselGezeigt(const char* r) {
  std::string gezeigt(r, kSchluesselLaenge);
  for (char& c : gezeigt)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return "\"" + gezeigt + "\"";
}

// Which entry a refusal names: its series, its day and its key.
std::string EintragName(const char* r, unsigned short tag) {
  char datum[11] = {};
  JulianDateToString(datum, 10, tag);
  return "Reihe " + std::string(r + kReihe, kReiheLaenge) + " ab " + datum + ", Schlüssel " +
         SchluesselGezeigt(r);
}

// The entry of the record in the buffer. `vorher` is the entry of the series that stands before
// it in key order (none for the first), `vorherSchluessel` that entry's key. The key's bytes 1-7
// are the host's and mean nothing here; what the series needs is that key order is date order:
// an entry whose day does not lie after the day of the entry before it is refused, naming both,
// as is a rate beyond any base rate. The names and the message are made only for a refusal: a
// computation reads every entry of its series.
Geprueft<Zinssatz> EintragLesen(const Record& satz, const Zinssatz* vorher,
                                const char* vorherSchluessel) {
  const char* r = satz.Data();
  const uint16_t tag = SatzWortKennzahl(satz, kAb);
  const auto hundertstel = static_cast<int16_t>(SatzWortKennzahl(satz, kSatz));
  const bool aufsteigend = !vorher || tag > vorher->ab;
  if (aufsteigend && hundertstel >= kBasiszins.kleinste * 100 &&
      hundertstel <= kBasiszins.groesste * 100)
    return Zinssatz{tag, hundertstel * 0.01};
  const std::string welcher = EintragName(r, tag);
  if (!aufsteigend)
    return TagNichtNachDemVorigen(tag, vorher->ab, SchluesselGezeigt(vorherSchluessel), kTabelle,
                                  welcher);
  return GespeicherteHundertstel({r + kSatz, 2}, "Der Basiszinssatz", kBasiszins, kTabelle, welcher,
                                 Vorzeichen::kMit)
      .Fehler();
}

}  // namespace

std::optional<std::vector<Zinssatz>> ZinsreiheLesen(CKVI_Window* mask, const char* series) {
  Record satz(mask, kTabelle, kSatzart, kSchluessel);
  if (satz.Length() <= 0) {
    Report(mask, kMsgSecondBuffer);
    return std::nullopt;
  }
  // The fields read lie inside every record, also one of a shorter definition.
  satz.Reserve(kMindestLaenge);
  satz.SetKey(0, "1");
  const std::array<char, kReiheLaenge> reihe = ReihenName(series);

  std::vector<Zinssatz> eintraege;
  char vorherSchluessel[kSchluesselLaenge] = {};
  Durchlauf lauf(satz, ISAM_GET_GREATER_OR_EQUAL);
  if (lauf.Status() != 0) {
    lauf.Beenden();
    MessageBoxA(Owner(mask), "DiskontDatei nicht vorhanden", "ZINSBERECHNUNG", MB_OK);
    return std::nullopt;
  }
  // The whole series, also beyond the period: an entry whose key puts it behind a later one
  // (a damaged key) is found only where it stands.
  for (; lauf.Gelesen(); lauf.Weiter()) {
    const char* r = satz.Data();
    if (std::memcmp(r + kReihe, reihe.data(), kReiheLaenge) != 0) continue;
    if (r[kMarke] != '1' && r[kMarke] != '2') break;
    const Geprueft<Zinssatz> eintrag =
        EintragLesen(satz, eintraege.empty() ? nullptr : &eintraege.back(), vorherSchluessel);
    if (!eintrag) {
      // A refused entry ends the reads before its message is shown.
      lauf.Beenden();
      AblehnungMelden(mask, eintrag.Fehler());
      return std::nullopt;
    }
    eintraege.push_back(*eintrag);
    std::memcpy(vorherSchluessel, r, kSchluesselLaenge);
  }
  lauf.Beenden();
  // A rate that can not be read is no rate less: the rate before it would stand in its place.
  if (isam::ReadFailed(lauf.Status())) {
    Report(mask, kMsgNotFound, TabelleMitUrsache(kTabelle, lauf.Status()).c_str());
    return std::nullopt;
  }
  return eintraege;
}

const std::vector<Zinssatz>* Zinsreihen::Reihe(CKVI_Window* mask, const char* series) {
  const std::array<char, kReiheLaenge> name = ReihenName(series);
  for (const auto& [gelesenerName, eintraege] : gelesen_)
    if (gelesenerName == name) return &eintraege;
  std::optional<std::vector<Zinssatz>> eintraege = ZinsreiheLesen(mask, series);
  if (!eintraege) return nullptr;
  return &gelesen_.emplace_back(name, std::move(*eintraege)).second;
}

}  // namespace kvi::zins
