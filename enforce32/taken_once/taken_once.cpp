/*
 * Decides whether an item already stands in its target, be it a claims account, a text file, a
 * list control or a joined text. For accounts, a walk feeds the entries to Lesen, which collects
 * the counters of booked ones; SchonGebucht then looks up the counter a copy carries, so its
 * answer holds only for what was read or reported before. For files, TextDateiLesen hands the
 * bytes to TextDateiAus, and the search routines work on the resulting lines. Both message
 * routines end in NichtsGeaendertMelden.
 */
#include "enforce32/taken_once/taken_once.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/mask_function.h"
#include "enforce32/claims_account/account_entry.h"
#include "enforce32/claims_account/account_header.h"
#include "owl/owl.h"
#include "winapi/files.h"

namespace kvi::zv::einmal {

void NichtsNeues(CKVI_Window* mask, const std::string& was) {
  // The call took nothing: it ends refused (the guard puts back what it did before it found that)
  // and answers what its handler answers.
  NichtsGeaendertMelden(mask, was + " Es wurde nichts geändert.", "Meldung", MB_OK);
}

void ParteiStehtDa(CKVI_Window* mask, const std::string& wo) {
  NichtsNeues(mask, "Eine Partei mit demselben Namen und derselben Anschrift steht bereits " + wo +
                        ". Ist es eine weitere Partei, unterscheiden Sie die beiden bitte im "
                        "Namen, z. B. durch jun. und sen.");
}

bool TraegtErledigt(const char* satz) {
  return std::string_view(satz + eintrag::kErledigt, eintrag::kErledigtMarke.size()) ==
         eintrag::kErledigtMarke;
}

void Uebernahmen::Lesen(const char* eintrag) {
  if (TraegtErledigt(eintrag)) gebucht_.insert(WortKennzahl(eintrag, eintrag::kZaehler));
}

bool Uebernahmen::SchonGebucht(const char* eintrag) const {
  const std::optional<uint16_t> von = KopieVon(eintrag);
  return von && gebucht_.count(*von) > 0;
}

// Five digits hold every uint16_t, so prefix and number fill the field exactly: counter 4 gives
// "KOPIE00004". The terminating null stays in the local buffer and never reaches the record.
// Overwriting the whole field also removes an "ERLEDIG " mark, so the copy is not itself counted
// as booked.
void Uebernahmen::MitKopieMarke(char* eintrag, uint16_t gebucht) {
  char marke[eintrag::kRechnungsNrLaenge + 1];
  std::snprintf(marke, sizeof marke, "%.*s%05u", static_cast<int>(eintrag::kKopieMarke.size()),
                eintrag::kKopieMarke.data(), static_cast<unsigned>(gebucht));
  std::memcpy(eintrag + eintrag::kRechnungsNr, marke, eintrag::kRechnungsNrLaenge);
}

std::optional<uint16_t> Uebernahmen::KopieVon(const char* eintrag) {
  const std::string_view nummer(eintrag + eintrag::kRechnungsNr, eintrag::kRechnungsNrLaenge);
  if (!nummer.starts_with(eintrag::kKopieMarke)) return std::nullopt;
  const std::string_view ziffern = nummer.substr(eintrag::kKopieMarke.size());
  // All characters behind the prefix must be digits and the value 1 to 65535; "KOPIE0004/" is
  // therefore an ordinary invoice number, not a copy.
  const Geprueft<long> zaehler =
      ZiffernLesen(ziffern, ziffern.size(), "Der Zähler der Kopie", {1, 0xFFFF});
  if (!zaehler) return std::nullopt;
  return static_cast<uint16_t>(zaehler.Wert());
}

TextDatei TextDateiLesen(const std::string& name) {
  TextDatei datei;
  HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD grund = GetLastError();
    // A missing file or folder is a plain answer, with both flags false. Any other reason, such as
    // another program holding the file open for writing, leaves the content unknown and sets
    // `fehler`.
    datei.fehler = grund != static_cast<DWORD>(ERROR_FILE_NOT_FOUND) &&
                   grund != static_cast<DWORD>(ERROR_PATH_NOT_FOUND);
    return datei;
  }
  char block[4096];
  DWORD gelesen = 0;
  bool gut = true;
  // A successful read of zero bytes is the end of the file; `gut` turns false only when a read
  // fails.
  while ((gut = ReadFile(handle, block, sizeof block, &gelesen, nullptr)) && gelesen > 0)
    datei.bytes.append(block, gelesen);
  CloseHandle(handle);
  // Half a file could make an item look absent, so the bytes read so far are dropped.
  if (!gut) {
    datei.bytes.clear();
    datei.fehler = true;
    return datei;
  }
  return TextDateiAus(std::move(datei.bytes));
}

TextDatei TextDateiAus(std::string bytes) {
  TextDatei datei;
  datei.da = true;
  datei.bytes = std::move(bytes);
  std::size_t ab = 0;
  while (ab < datei.bytes.size()) {
    std::size_t ende = datei.bytes.find('\n', ab);
    // A last line without LF still counts, while an LF at the very end opens no further empty
    // line.
    if (ende == std::string::npos) ende = datei.bytes.size();
    TextDatei::Zeile zeile;
    // Counted in raw bytes, dropped CRs included: in "A   \r\r\n\r\r\nB" the lines begin at 0, 7
    // and 10.
    zeile.ab = ab;
    for (std::size_t i = ab; i < ende; ++i)
      if (datei.bytes[i] != '\r') zeile.text += datei.bytes[i];
    zeile.leer = zeile.text.empty();
    datei.zeilen.push_back(std::move(zeile));
    ab = ende + 1;
  }
  return datei;
}

std::optional<std::size_t> ZeileFinden(const TextDatei& datei,
                                       const std::function<bool(std::string_view)>& gesucht,
                                       std::size_t ab) {
  for (std::size_t i = ab; i < datei.zeilen.size(); ++i)
    if (gesucht(datei.zeilen[i].text)) return i;
  return std::nullopt;
}

namespace {

// A line over its first `breite` characters, the blanks at its end dropped.
std::string_view Kern(std::string_view zeile, std::size_t breite) {
  zeile = zeile.substr(0, std::min(breite, zeile.size()));
  // A line of blanks alone yields an empty view and so equals an empty line.
  const std::size_t ende = zeile.find_last_not_of(' ');
  return ende == std::string_view::npos ? std::string_view() : zeile.substr(0, ende + 1);
}

}  // namespace

std::optional<std::size_t> BlockFinden(const TextDatei& datei,
                                       const std::vector<std::string>& block, std::size_t breite) {
  // An empty block would otherwise match at the first line without any comparison.
  if (block.empty() || datei.zeilen.size() < block.size()) return std::nullopt;
  for (std::size_t i = 0; i + block.size() <= datei.zeilen.size(); ++i) {
    bool gleich = true;
    for (std::size_t k = 0; gleich && k < block.size(); ++k)
      gleich = Kern(datei.zeilen[i + k].text, breite) == Kern(block[k], breite);
    if (gleich) return i;
  }
  return std::nullopt;
}

bool AbschnittStehtDa(const TextDatei& datei, const std::vector<std::string>& abschnitt,
                      std::size_t breite, const std::function<bool(std::string_view)>& kopf,
                      const std::function<bool(std::string_view)>& ende) {
  const std::size_t n = datei.zeilen.size();
  for (std::size_t i = 0; i < n;) {
    // A line that is both heading and end counts as an end and opens no section.
    if (!kopf(datei.zeilen[i].text) || ende(datei.zeilen[i].text)) {
      ++i;
      continue;
    }
    std::size_t bis = i + 1;
    while (bis < n && !kopf(datei.zeilen[bis].text) && !ende(datei.zeilen[bis].text)) ++bis;
    // Equal length is required first, which also keeps `i + k` inside the section.
    bool gleich = bis - i == abschnitt.size();
    for (std::size_t k = 0; gleich && k < abschnitt.size(); ++k)
      gleich = Kern(datei.zeilen[i + k].text, breite) == Kern(abschnitt[k], breite);
    if (gleich) return true;
    i = bis;
  }
  return false;
}

bool ZeileInListe(const TListBox& liste, std::string_view zeile) {
  for (int i = 0; i < liste.GetCount(); ++i)
    if (ReadListLine(liste, i) == zeile) return true;
  return false;
}

bool TeilStehtDa(std::string_view text, std::string_view teil,
                 const std::vector<std::string_view>& trenner) {
  // An empty part would otherwise be found in an empty text or between two adjacent separators.
  if (teil.empty()) return false;
  auto trennerDavor = [&](std::size_t p) {
    if (p == 0) return true;
    return std::any_of(trenner.begin(), trenner.end(), [&](std::string_view t) {
      // The size check comes first because the unsigned subtraction would wrap and substr would
      // throw.
      return p >= t.size() && text.substr(p - t.size(), t.size()) == t;
    });
  };
  auto trennerDahinter = [&](std::size_t p) {
    if (p == text.size()) return true;
    return std::any_of(trenner.begin(), trenner.end(),
                       [&](std::string_view t) { return text.substr(p).starts_with(t); });
  };
  // A rejected hit does not end the search: in "Werkvertrag 4711, vertrag 4711" the part "vertrag
  // 4711" fails inside the first word and is accepted after the comma.
  for (std::size_t p = text.find(teil); p != std::string_view::npos; p = text.find(teil, p + 1))
    if (trennerDavor(p) && trennerDahinter(p + teil.size())) return true;
  return false;
}

}  // namespace kvi::zv::einmal
