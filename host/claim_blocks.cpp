// The claim-balance and interest blocks of a dunning application, built from a scenario and
// carried in an integer field of a mask, as the dunning mask hands them to a run.
#include "enforce32/attachment/claim_blocks.h"

#include <cstdlib>
#include <sstream>

#include "host/scenario.h"
#include "isamdb/words.h"
#include "maskfield32/maskfield32.h"
#include "officecore3/carried.h"
#include "officecore3/officecore3.h"

namespace kvi::host {

namespace {

bool Betrag(const std::string& text, double& value) {
  return StringToDouble(&value, FromUtf8(text).c_str()) == 0;
}

// A day TT.MM.JJJJ that exists, or "-" for none.
bool Tag(const std::string& text, uint16_t& day) {
  unsigned short julian = KVI_NO_DATE;
  std::chrono::year_month_day date;
  if (text != "-" && (ReadDateWord(text, date) != DateWordRead::Ok ||
                      StringToJulianDate(text.c_str(), &julian) != 0))
    return false;
  day = julian;
  return true;
}

// The lines of a block, each split into its words.
std::vector<std::vector<std::string>> BlockLines(const std::string& block) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(block);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> words;
    if (isam::SplitWords(line, words) && !words.empty()) lines.push_back(words);
  }
  return lines;
}

}  // namespace

// fordmb K N [kennung=C] [rueckstand=B rueckstandtag=D] [schaden1=B schaden1tag=D]
//   [schaden2=B schaden2tag=D] / LFD TAG1 TAG2 REST ... / end: the claim-balance block in
// integer field N of mask K.
bool Scenario::ClaimBalances(const Statement& s) {
  if (!Need(s, 3)) return false;
  CKVI_Window* mask = MaskByName(s.words[1]);
  if (!mask) return false;
  CKVI_FORD_MB ford;
  for (std::size_t i = 3; i < s.words.size(); ++i) {
    const std::string& w = s.words[i];
    const auto eq = w.find('=');
    const std::string key = w.substr(0, eq),
                      value = eq == std::string::npos ? "" : w.substr(eq + 1);
    bool ok = true;
    if (key == "kennung")
      ford.kennung[0] = value.empty() ? ' ' : value[0];
    else if (key == "rueckstand")
      ok = Betrag(value, ford.zinsRueckstand);
    else if (key == "rueckstandtag")
      ok = Tag(value, ford.zinsRueckstandTag);
    else if (key == "schaden1")
      ok = Betrag(value, ford.schaden1);
    else if (key == "schaden1tag")
      ok = Tag(value, ford.schaden1Tag);
    else if (key == "schaden2")
      ok = Betrag(value, ford.schaden2);
    else if (key == "schaden2tag")
      ok = Tag(value, ford.schaden2Tag);
    else
      ok = false;
    if (!ok) return Fail("unbekannte oder falsche Angabe ", w);
  }
  for (const auto& words : BlockLines(s.block)) {
    FordMbEintrag e;
    if (words.size() != 4 || !Tag(words[1], e.tag1) || !Tag(words[2], e.tag2) ||
        !Betrag(words[3], e.restBetrag))
      return Fail("Saldozeile: LFD TAG1 TAG2 REST erwartet, nicht ", words[0]);
    long lfd = 0;
    if (!Whole(words[0], lfd, 0, 0xFFFF)) return false;
    e.lfdNr = static_cast<uint16_t>(lfd);
    ford.eintraege.push_back(e);
  }
  int field = 0;
  if (!FieldNumber(s.words[2], field)) return false;
  const int32_t handle = kvi::Carry(std::move(ford));
  CopyValueToMask(mask, 0, field, KVI_TYPE_LONG, &handle);
  RememberHandOver(s);
  return true;
}

// zinsmb K N / LFD KAPITAL BEGINN ENDE FORDERUNG ... / end: the interest block in integer field N
// of mask K.
bool Scenario::InterestEntries(const Statement& s) {
  if (!Need(s, 3)) return false;
  CKVI_Window* mask = MaskByName(s.words[1]);
  if (!mask) return false;
  CKVI_ZINS_MB zins;
  for (const auto& words : BlockLines(s.block)) {
    ZinsMbEintrag e;
    if (words.size() != 5 || !Betrag(words[1], e.kapital) || !Tag(words[2], e.beginn) ||
        !Tag(words[3], e.ende))
      return Fail("Zinszeile: LFD KAPITAL BEGINN ENDE FORDERUNG erwartet, nicht ", words[0]);
    long lfd = 0, forderung = 0;
    if (!Whole(words[0], lfd, 0, 0xFFFF) || !Whole(words[4], forderung, 0, 0xFFFF)) return false;
    e.lfdNr = static_cast<uint16_t>(lfd);
    e.forderung = static_cast<uint16_t>(forderung);
    zins.eintraege.push_back(e);
  }
  int field = 0;
  if (!FieldNumber(s.words[2], field)) return false;
  const int32_t handle = kvi::Carry(std::move(zins));
  CopyValueToMask(mask, 0, field, KVI_TYPE_LONG, &handle);
  RememberHandOver(s);
  return true;
}

}  // namespace kvi::host
