// The record of an office's file in its call's unit of work (calljournal/file_journal.h, A): the
// file's new content as the call left it, bytes as bytes. Every number in the byte order of the
// machine:
//   "KVIV"       the record's mark (4 bytes);
//   the form     0 pieces over the old content, 1 the file beside takes its place, 2 the file
//                is removed (1 byte); the number of the file beside (1 byte, form 1); whether
//                the call cut the old content (1 byte);
//   the lengths  where the old content is cut, the new length (8 bytes each), the new time of
//                last writing in seconds (8 bytes, -1: as it is);
//   the pieces   their number (4 bytes), then each: where it goes, how many bytes (8 each), the
//                number of the row of kvi_stuecke that holds its bytes (8 bytes, -1: they follow
//                in the record) and where they begin in that row (8 bytes); then the bytes of
//                the pieces that the record holds itself, in their order;
//   the sum      a check sum of all of it (8 bytes).
// A record that is not whole and in form (pieces in order, none beyond the new length, no bytes
// missing or left over) is read as none.
#include <cstring>

#include "calljournal/journal_intern.h"

namespace kvi::dateijournal::intern {

namespace {

constexpr std::string_view kMarke = "KVIV";
constexpr uint64_t kSaat = 0x4b56495645524d4bULL;

}  // namespace

std::string RecordBytes(const Inhalt& inhalt) {
  std::string bytes(kMarke);
  Anhaengen(bytes, static_cast<uint8_t>(inhalt.form));
  Anhaengen(bytes, static_cast<uint8_t>(inhalt.daneben));
  Anhaengen(bytes, static_cast<uint8_t>(inhalt.geschnitten ? 1 : 0));
  Anhaengen(bytes, inhalt.schnitt);
  Anhaengen(bytes, inhalt.laenge);
  Anhaengen(bytes, inhalt.zeit);
  Anhaengen(bytes, static_cast<uint32_t>(inhalt.stuecke.size()));
  std::size_t innen = 0;
  for (const auto& [ab, s] : inhalt.stuecke) {
    Anhaengen(bytes, ab);
    Anhaengen(bytes, s.anzahl);
    Anhaengen(bytes, s.zeile);
    Anhaengen(bytes, s.zeile < 0 ? uint64_t{0} : s.versatz);
    if (s.zeile < 0) innen += s.bytes.size();
  }
  bytes.reserve(bytes.size() + innen + sizeof(uint64_t));
  for (const auto& [ab, s] : inhalt.stuecke)
    if (s.zeile < 0) bytes += s.bytes;
  Anhaengen(bytes, Pruefsumme(bytes, kSaat));
  return bytes;
}

bool RecordLesen(std::string_view bytes, Inhalt& inhalt) {
  inhalt = Inhalt{};
  if (bytes.size() < kMarke.size() + sizeof(uint64_t) || !bytes.starts_with(kMarke) ||
      !Besiegelt(bytes, kSaat))
    return false;
  std::string_view ein =
      bytes.substr(kMarke.size(), bytes.size() - kMarke.size() - sizeof(uint64_t));
  uint8_t form = 0, daneben = 0, geschnitten = 0;
  uint32_t anzahl = 0;
  if (!Lesen(ein, form) || !Lesen(ein, daneben) || !Lesen(ein, geschnitten) ||
      !Lesen(ein, inhalt.schnitt) || !Lesen(ein, inhalt.laenge) || !Lesen(ein, inhalt.zeit) ||
      !Lesen(ein, anzahl) || form > 2 || geschnitten > 1 || inhalt.schnitt > inhalt.laenge ||
      ein.size() / (4 * sizeof(uint64_t)) < anzahl)
    return false;
  inhalt.form = static_cast<Inhalt::Form>(form);
  inhalt.daneben = daneben;
  inhalt.geschnitten = geschnitten == 1;
  uint64_t ende = 0;
  std::vector<std::pair<uint64_t, Stueck>> stuecke;
  for (uint32_t i = 0; i < anzahl; ++i) {
    uint64_t ab = 0;
    Stueck s;
    if (!Lesen(ein, ab) || !Lesen(ein, s.anzahl) || !Lesen(ein, s.zeile) ||
        !Lesen(ein, s.versatz) || s.anzahl == 0 || ab < ende || s.anzahl > inhalt.laenge ||
        ab > inhalt.laenge - s.anzahl || s.zeile < -1)
      return false;
    ende = ab + s.anzahl;
    stuecke.emplace_back(ab, std::move(s));
  }
  for (auto& [ab, s] : stuecke) {
    if (s.zeile < 0) {
      if (ein.size() < s.anzahl) return false;
      s.bytes.assign(ein.substr(0, s.anzahl));
      ein.remove_prefix(s.anzahl);
    }
    inhalt.stuecke.emplace_hint(inhalt.stuecke.end(), ab, std::move(s));
  }
  return ein.empty();
}

int RecordDaneben(std::string_view bytes) {
  if (bytes.size() < kMarke.size() + 2 || !bytes.starts_with(kMarke) ||
      static_cast<uint8_t>(bytes[kMarke.size()]) != static_cast<uint8_t>(Inhalt::Form::Daneben))
    return 0;
  return static_cast<uint8_t>(bytes[kMarke.size() + 1]);
}

fs::path Daneben(const fs::path& ziel, int nummer) {
  return MitEndung(ziel, nummer <= 1 ? std::string(".~k") : ".~k" + std::to_string(nummer));
}

}  // namespace kvi::dateijournal::intern
