#include "sheetcore/interest/rate_series.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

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
constexpr int kTag = 1;  // the valid-from day number of the key, seven decimal digits
constexpr int kTagLaenge = 7;
constexpr int kReihe = 8;
constexpr int kReiheLaenge = 3;
constexpr int kSatz = 11;  // signed 16-bit, hundredths of a percent
constexpr int kAb = 13;    // day number
constexpr int kMindestLaenge = 15;
// A base rate in percent: negative from 2013 to 2022 (§ 247 BGB), never beyond 100 either way.
constexpr Zahlgrenzen kBasiszins{-100, 100};

}  // namespace

bool AenderungNach(unsigned short bis, unsigned short ab) {
  VorigerTag(&ab);
  return ab > bis;
}

namespace {

// The entry of the record in the buffer, its day as its key repeats it and its rate: a record
// that disagrees with its own key (it stands elsewhere in the date order than its day) or holds
// a rate beyond any base rate is refused, naming it. The name and the message are made only for
// a refusal: a walk reads every entry of the series up to its period.
Geprueft<Zinssatz> EintragLesen(const Record& satz) {
  const char* r = satz.Data();
  const uint16_t tag = SatzWortKennzahl(satz, kAb);
  const auto hundertstel = static_cast<int16_t>(SatzWortKennzahl(satz, kSatz));
  const std::string_view schluessel(r + kTag, kTagLaenge);
  // The key's text as the day writes it, seven digits with leading zeros.
  char tagText[kTagLaenge];
  for (unsigned rest = tag, i = kTagLaenge; i-- > 0; rest /= 10)
    tagText[i] = static_cast<char>('0' + rest % 10);
  if (schluessel == std::string_view(tagText, kTagLaenge) &&
      hundertstel >= kBasiszins.kleinste * 100 && hundertstel <= kBasiszins.groesste * 100)
    return Zinssatz{tag, hundertstel * 0.01};
  char datum[11] = {};
  JulianDateToString(datum, 10, tag);
  const std::string welcher = "Reihe " + std::string(r + kReihe, kReiheLaenge) + " ab " + datum;
  const Geprueft<unsigned short> ab =
      TagWieImSchluessel(tag, schluessel, "Der Tag " + std::string(datum), kTabelle, welcher);
  if (!ab) return ab.Fehler();
  return GespeicherteHundertstel({r + kSatz, 2}, "Der Basiszinssatz", kBasiszins, kTabelle, welcher,
                                 Vorzeichen::kMit)
      .Fehler();
}

// Whether the key's day text is a day number at all: seven digits, at most 65535. A key whose
// text is none (a letter, a NUL or a byte beyond the digits, "9999999") sorts in front of or
// behind every entry of its mark instead of at its date.
bool TagText(const char* r) {
  const std::optional<Ziffern> z = ZiffernAmAnfang({r + kTag, kTagLaenge}, kTagLaenge);
  return z && z->stellen == kTagLaenge && z->wert <= 0xFFFF;
}

}  // namespace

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
  auto vonDerReihe = [&] { return std::memcmp(satz.Data() + kReihe, reihe, kReiheLaenge) == 0; };

  std::vector<Zinssatz> eintraege;
  Durchlauf lauf(satz, ISAM_GET_GREATER_OR_EQUAL);
  // A refused entry ends the reads before its message is shown.
  auto abgelehnt = [&](const Ablehnung& ablehnung) {
    lauf.Beenden();
    AblehnungMelden(mask, ablehnung);
    return std::nullopt;
  };
  if (lauf.Status() != 0) {
    lauf.Beenden();
    MessageBoxA(Owner(mask), "DiskontDatei nicht vorhanden", "ZINSBERECHNUNG", MB_OK);
    return std::nullopt;
  }
  for (; lauf.Gelesen(); lauf.Weiter()) {
    if (!vonDerReihe()) continue;
    const char marke = satz.Data()[kMarke];
    if (marke != '1' && marke != '2') break;
    const Geprueft<Zinssatz> eintrag = EintragLesen(satz);
    if (!eintrag) return abgelehnt(eintrag.Fehler());
    eintraege.push_back(*eintrag);
    // The part before this change already ends after the period: no later entry is needed.
    if (AenderungNach(bis, eintrag->ab)) break;
  }
  // An entry whose key text is no day stands behind every entry of its mark, where the walk,
  // ending at the period, does not come, and would be missing from the series: the last keys of
  // each mark are read backwards up to the first that names a day.
  for (const char marke : {'1', '2'}) {
    if (isam::ReadFailed(lauf.Status())) break;
    satz.FillKey('\xFF');
    satz.SetKey(0, std::string(1, marke));
    for (lauf.Weiter(ISAM_GET_LESS_OR_EQUAL);
         lauf.Gelesen() && satz.Data()[kMarke] == marke && !TagText(satz.Data());
         lauf.Weiter(ISAM_GET_PREVIOUS))
      if (vonDerReihe()) return abgelehnt(EintragLesen(satz).Fehler());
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
