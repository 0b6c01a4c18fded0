// The record of an office's file in its call's unit of work (calljournal/file_journal.h, A): the
// file's new content as the call left it, bytes as bytes, with what it proves itself by. Every
// number in the byte order of the machine:
//   "KVIW"       the record's mark (4 bytes);
//   the origin   the identity of the office whose database holds it, and its running number
//                among the records of its file (8 bytes each): it is written over the state that
//                the record before it left, and only while no later record of the file is
//                committed;
//   the form     0 pieces over the old content, 1 the file beside takes its place, 2 the file
//                is removed (1 byte); the number of the file beside (1 byte, form 1); whether
//                the call cut the old content (1 byte);
//   the lengths  where the old content is cut, the new length (8 bytes each), the new time of
//                last writing in seconds (8 bytes, -1: as it is);
//   the rows     their number (4 bytes), then each row of kvi_stuecke that pieces lie in: its
//                number, its length and the check sum of its bytes (8 bytes each);
//   the pieces   their number (4 bytes), then each: where it goes, how many bytes (8 each), the
//                number of the row that holds its bytes (8 bytes, -1: they follow in the record)
//                and where they begin in that row (8 bytes); then the bytes of the pieces that
//                the record holds itself, in their order;
//   the sum      a check sum of all of it (8 bytes).
// A record of the earlier form ("KVIV") carries neither the origin nor the rows; it is read by
// the rules it was written under. A record that is not whole and in form (pieces in order, none
// beyond the new length, every row a piece names listed, no bytes missing or left over) is
// damage: it is kept and named, never written.
#include <cstring>

#include "calljournal/journal_intern.h"

namespace kvi::dateijournal::intern {

namespace {

constexpr std::string_view kMarke = "KVIW";
constexpr std::string_view kFruehereMarke = "KVIV";
constexpr uint64_t kSaat = 0x4b56495645524d4bULL;
constexpr uint64_t kZeilenSaat = 0x4b5649535455454bULL;

}  // namespace

uint64_t ZeilenSumme(std::string_view bytes, int64_t zeile) {
  return Streusumme(bytes,
                    Saat(kZeilenSaat, static_cast<uint32_t>(zeile)) ^ static_cast<uint64_t>(zeile));
}

std::string RecordBytes(const Inhalt& inhalt, const Herkunft& herkunft) {
  std::string bytes(kMarke);
  Anhaengen(bytes, herkunft.buero);
  Anhaengen(bytes, herkunft.nummer);
  Anhaengen(bytes, static_cast<uint8_t>(inhalt.form));
  Anhaengen(bytes, static_cast<uint8_t>(inhalt.daneben));
  Anhaengen(bytes, static_cast<uint8_t>(inhalt.geschnitten ? 1 : 0));
  Anhaengen(bytes, inhalt.schnitt);
  Anhaengen(bytes, inhalt.laenge);
  Anhaengen(bytes, inhalt.zeit);
  // Only the rows that a piece still lies in.
  std::map<int64_t, Zeilenangabe> zeilen;
  for (const auto& [ab, s] : inhalt.stuecke)
    if (s.zeile >= 0)
      if (const auto it = inhalt.zeilen.find(s.zeile); it != inhalt.zeilen.end())
        zeilen.insert(*it);
  Anhaengen(bytes, static_cast<uint32_t>(zeilen.size()));
  for (const auto& [nummer, z] : zeilen) {
    Anhaengen(bytes, nummer);
    Anhaengen(bytes, z.laenge);
    Anhaengen(bytes, z.summe);
  }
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

bool RecordLesen(std::string_view bytes, Inhalt& inhalt, Herkunft* herkunft) {
  inhalt = Inhalt{};
  Herkunft h;
  const bool frueher = bytes.starts_with(kFruehereMarke);
  if (bytes.size() < kMarke.size() + sizeof(uint64_t) || !(frueher || bytes.starts_with(kMarke)) ||
      !Besiegelt(bytes, kSaat))
    return false;
  std::string_view ein =
      bytes.substr(kMarke.size(), bytes.size() - kMarke.size() - sizeof(uint64_t));
  uint8_t form = 0, daneben = 0, geschnitten = 0;
  uint32_t anzahl = 0;
  if (!frueher && (!Lesen(ein, h.buero) || !Lesen(ein, h.nummer) || h.nummer == 0)) return false;
  if (!Lesen(ein, form) || !Lesen(ein, daneben) || !Lesen(ein, geschnitten) ||
      !Lesen(ein, inhalt.schnitt) || !Lesen(ein, inhalt.laenge) || !Lesen(ein, inhalt.zeit) ||
      form > 2 || geschnitten > 1 || inhalt.schnitt > inhalt.laenge)
    return false;
  if (!frueher) {
    uint32_t zeilen = 0;
    if (!Lesen(ein, zeilen) || ein.size() / (3 * sizeof(uint64_t)) < zeilen) return false;
    for (uint32_t i = 0; i < zeilen; ++i) {
      int64_t nummer = 0;
      Zeilenangabe z;
      if (!Lesen(ein, nummer) || !Lesen(ein, z.laenge) || !Lesen(ein, z.summe) || nummer < 0 ||
          !inhalt.zeilen.emplace(nummer, z).second)
        return false;
    }
  }
  if (!Lesen(ein, anzahl) || ein.size() / (4 * sizeof(uint64_t)) < anzahl) return false;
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
    // A piece lies within a row the record lists (the earlier form lists none).
    if (s.zeile >= 0 && !frueher) {
      const auto z = inhalt.zeilen.find(s.zeile);
      if (z == inhalt.zeilen.end() || s.versatz > z->second.laenge ||
          s.anzahl > z->second.laenge - s.versatz)
        return false;
    }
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
  if (!ein.empty()) return false;
  if (herkunft) *herkunft = h;
  return true;
}

int RecordDaneben(std::string_view bytes) {
  const std::size_t kopf = bytes.starts_with(kMarke) ? kMarke.size() + 2 * sizeof(uint64_t)
                           : bytes.starts_with(kFruehereMarke) ? kFruehereMarke.size()
                                                               : 0;
  if (kopf == 0 || bytes.size() < kopf + 2 ||
      static_cast<uint8_t>(bytes[kopf]) != static_cast<uint8_t>(Inhalt::Form::Daneben))
    return 0;
  return static_cast<uint8_t>(bytes[kopf + 1]);
}

std::string DanebenEndung(int nummer) {
  return nummer <= 1 ? std::string(".~k") : ".~k" + std::to_string(nummer);
}

fs::path Daneben(const fs::path& ziel, int nummer) {
  return MitEndung(ziel, DanebenEndung(nummer));
}

}  // namespace kvi::dateijournal::intern
