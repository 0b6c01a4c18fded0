/*
 * Builds the name of an attachment text file from mask fields, lays out its fixed-column lines,
 * writes them and reads them back. A Schreiber with a stream_ writes straight to the file; one
 * without collects in puffer_, and Einsetzen then writes behalten_ and puffer_ together as the
 * file's new content. For a rewrite, ForderungsteilAnfang decides how much of the old text stays
 * in front. kopf_ records whether the heading line is already there, so that KopfWennNoetig writes
 * it once.
 */
#include "enforce32/attachment/attachment_file.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "common/mask_function.h"
#include "common/peer_file.h"
#include "enforce32/taken_once/taken_once.h"
#include "officecore3/parameters.h"

namespace kvi::zv::anlage {

namespace {

bool BuchstabeOderZiffer(char c) {
  // The cast keeps a negative char out of isalnum, where it would be undefined; the bound 0x80
  // refuses letters that only a locale knows, such as umlauts.
  return std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80;
}

// The most characters of a file name without its folder.
constexpr std::size_t kNameHoechstens = 255;

// The folder of a Windows file name (up to and with its last separator).
std::string Ordner(const std::string& name) {
  const std::size_t last = name.find_last_of('\\');
  return last == std::string::npos ? std::string() : name.substr(0, last + 1);
}

}  // namespace

bool GehoertZumForderungsteil(std::string_view zeile) {
  constexpr std::array<std::string_view, 4> kAnfaenge = {
      "PLZ    ORT als ZUSATZ bei KATALOG 19,20,90  AUSL.KZ",
      "VERTRAGSART als ZUSATZ bei KATALOG 28", "TAG der ABTRETUNG:", "VERTRAGSDATUM:"};
  // substr throws for a start past the end, so the start is clamped: a line shorter than the
  // column gives an empty view, which matches no heading.
  if (zeile.substr(std::min<std::size_t>(30, zeile.size())).starts_with("BEZEICHNUNG") ||
      zeile.substr(std::min<std::size_t>(5, zeile.size())).starts_with("SONSTIGER ANSPRUCH"))
    return true;
  return std::any_of(kAnfaenge.begin(), kAnfaenge.end(),
                     [&](std::string_view anfang) { return zeile.starts_with(anfang); });
}

// Gives the byte offset at which the claim part starts, including the separator lines in front of
// its heading, so that cutting there leaves no stray separators behind. Without a heading there is
// no offset.
std::optional<std::size_t> ForderungsteilAnfang(std::string_view bytes) {
  const einmal::TextDatei datei = einmal::TextDateiAus(std::string(bytes));
  const std::optional<std::size_t> m = einmal::ZeileFinden(datei, GehoertZumForderungsteil);
  if (!m) return std::nullopt;
  std::size_t erste = *m;
  const std::string& text = datei.zeilen[erste].text;
  auto leer = [&](std::size_t i) { return datei.zeilen[i].leer; };
  auto blank = [&](std::size_t i) {
    // An empty text has no character other than a blank either, so bare line ends must be excluded
    // here.
    return !datei.zeilen[i].leer &&
           datei.zeilen[i].text.find_first_not_of(' ') == std::string::npos;
  };
  const std::string_view ab30 =
      std::string_view(text).substr(std::min<std::size_t>(30, text.size()));
  if (ab30.starts_with("BEZEICHNUNG DER ZINSEN")) {
    // The interest section: a bare line end and a blank line in front of its heading.
    if (erste > 0 && blank(erste - 1)) --erste;
    // Walks backwards, so the blank line comes first: with the heading at index 10, a blank line
    // at 9 and a bare line end at 8, the claim part starts at 8.
    if (erste > 0 && leer(erste - 1)) --erste;
  } else if (text.starts_with("PLZ    ORT")) {
    // The postal-code addition: a blank line in front of its heading.
    if (erste > 0 && blank(erste - 1)) --erste;
  } else if (erste > 0 && leer(erste - 1)) {
    // The claim heading of a claim that stands on the form: a bare line end in front of it.
    --erste;
  }
  return datei.zeilen[erste].ab;
}

// Takes up to four characters before the slash and two after it: "12345/67" gives "234567".
// Without a slash the last six characters are taken, or all of a shorter text.
std::string AktenzeichenImNamen(std::string_view aktenzeichen) {
  const std::size_t schraeg = aktenzeichen.find('/');
  if (schraeg == std::string_view::npos)
    return std::string(
        aktenzeichen.substr(aktenzeichen.size() - std::min<std::size_t>(6, aktenzeichen.size())));
  const std::size_t von = schraeg - std::min<std::size_t>(4, schraeg);
  return std::string(aktenzeichen.substr(von, schraeg - von)) +
         std::string(aktenzeichen.substr(schraeg + 1, 2));
}

std::string NamensZeichen(std::string_view text) {
  std::string name(text);
  // Replaces byte by byte, so the length stays: "12 4" becomes "12_4".
  for (char& c : name)
    if (!BuchstabeOderZiffer(c)) c = '_';
  return name;
}

bool NamensteilGueltig(std::string_view namensteil) {
  return std::all_of(namensteil.begin(), namensteil.end(), BuchstabeOderZiffer);
}

// Only the account and file number are cleaned here; `namensteil` and `endung` go in as they are,
// which is why DateiNameDerMaske checks the name part first.
std::string DateiName(std::string_view namensteil, std::string_view konto,
                      std::string_view aktenzeichen, std::string_view endung) {
  return std::string(KVI_GetPath(2)) + std::string(namensteil) + NamensZeichen(konto.substr(0, 2)) +
         NamensZeichen(AktenzeichenImNamen(aktenzeichen)) + std::string(endung);
}

std::optional<std::string> DateiNameDerMaske(CKVI_Window* mask, std::string_view namensteil,
                                             int kontoFeld, int aktenzeichenFeld,
                                             std::string_view endung) {
  if (!NamensteilGueltig(namensteil)) {
    const std::string text = "Der Namensteil \"" + std::string(namensteil) +
                             "\" der Anlagedatei darf nur Buchstaben und Ziffern enthalten. Es "
                             "wurde nichts geändert.";
    Verweigern(mask, text, kFailed, "Fehler");
    return std::nullopt;
  }
  std::string name = DateiName(namensteil, ReadText(mask, 0, kontoFeld, 3),
                               ReadText(mask, 0, aktenzeichenFeld, 13), endung);
  // A file name longer than a folder entry holds can not be made: refused before anything is
  // written, like a name part of other characters.
  if (const std::size_t laenge = name.size() - Ordner(name).size(); laenge > kNameHoechstens) {
    Verweigern(mask,
               "Der Namensteil \"" + std::string(namensteil) +
                   "\" macht den Namen der Anlagedatei " + std::to_string(laenge) +
                   " Zeichen lang; ein Dateiname fasst höchstens " +
                   std::to_string(kNameHoechstens) + ". Es wurde nichts geändert.",
               kFailed, "Fehler");
    return std::nullopt;
  }
  return name;
}

std::string Feldtext(std::string_view text, std::size_t hoechstens) {
  // Cuts at the first NUL or at the limit, whichever comes first; without a NUL, find gives npos,
  // the largest value, and the limit wins.
  std::string feld(text.substr(0, std::min(text.find('\0'), hoechstens)));
  // A line end inside a field would split the fixed-column line in two, so it becomes a blank.
  std::replace_if(
      feld.begin(), feld.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return feld;
}

// A column past the line is ignored and a long text is clipped at the line's end. The replaced
// range is as long as the new text, so the columns to its right do not shift.
Zeile& Zeile::Setzen(std::size_t spalte, std::string_view text, std::size_t hoechstens) {
  if (spalte >= kZeilenBreite) return *this;
  const std::string feld = Feldtext(text, std::min(hoechstens, kZeilenBreite - spalte));
  text_.replace(spalte, feld.size(), feld);
  return *this;
}

Zeile KopfZeile(std::string_view aktenzeichen, std::string_view konto) {
  std::string nummer(aktenzeichen.substr(0, 12));
  // Setzen cuts at the first NUL, so NULs become blanks beforehand; characters behind one keep
  // their columns.
  std::replace(nummer.begin(), nummer.end(), '\0', ' ');
  Zeile kopf;
  kopf.Setzen(0, "ZU AKTE ").Setzen(8, nummer, 12).Setzen(25, "FORDERUNGSKONTO");
  kopf.Setzen(42, konto, 2);
  return kopf;
}

Schreiber::Schreiber(std::string name, std::unique_ptr<TextStream> stream)
    : name_(std::move(name)), stream_(std::move(stream)) {
  std::string anfang;
  stream_->ReadBlock(anfang, kZeilenBreite);
  kopf_ = anfang.starts_with("ZU AKTE");
}

std::unique_ptr<Schreiber> Schreiber::Oeffnen(const std::string& name) {
  const std::string ordner = Ordner(name);
  if (!ordner.empty()) MakeDir(ordner.c_str());
  auto stream = TextStream::Open(name, TextStream::Mode::AppendRead);
  if (!stream) return nullptr;
  return std::unique_ptr<Schreiber>(new Schreiber(name, std::move(stream)));
}

// Reads the old file and keeps the bytes before its claim part, or all of them if it has none. No
// stream is opened, so the file stays as it is until Einsetzen.
std::unique_ptr<Schreiber> Schreiber::Neuschreiben(const std::string& name) {
  const einmal::TextDatei datei = einmal::TextDateiLesen(name);
  if (datei.fehler) return nullptr;
  std::unique_ptr<Schreiber> s(new Schreiber());
  s->name_ = name;
  s->da_ = datei.da;
  s->alt_ = datei.bytes;
  const std::optional<std::size_t> anfang = ForderungsteilAnfang(datei.bytes);
  s->forderungsteil_ = anfang.has_value();
  s->behalten_ = datei.bytes.substr(0, anfang.value_or(datei.bytes.size()));
  // Judged on the kept text, not on the whole old file, because only that text will stand in front
  // of the new lines.
  s->kopf_ = s->behalten_.starts_with("ZU AKTE");
  return s;
}

// Like Neuschreiben, but the caller supplies the text to keep and the old file is not read.
std::unique_ptr<Schreiber> Schreiber::Fortschreiben(const std::string& name, std::string behalten) {
  std::unique_ptr<Schreiber> s(new Schreiber());
  s->name_ = name;
  s->behalten_ = std::move(behalten);
  s->kopf_ = s->behalten_.starts_with("ZU AKTE");
  return s;
}

// Has neither name nor stream: its text is meant for GesammelteZeilen or for Anhaengen on another
// Schreiber.
std::unique_ptr<Schreiber> Schreiber::Sammeln() {
  return std::unique_ptr<Schreiber>(new Schreiber());
}

std::vector<std::string> Schreiber::GesammelteZeilen() const {
  std::vector<std::string> zeilen;
  // The loop keeps the parsed copy alive, and moving the texts out of it leaves puffer_ intact.
  for (einmal::TextDatei::Zeile& zeile : einmal::TextDateiAus(puffer_).zeilen)
    zeilen.push_back(std::move(zeile.text));
  return zeilen;
}

Schreiber::Einsetzung Schreiber::Einsetzen() {
  if (Unveraendert()) return Einsetzung::Gut;
  const std::string ordner = Ordner(name_);
  if (!ordner.empty()) MakeDir(ordner.c_str());
  PeerFile datei(name_);
  if (!datei.Open()) return Einsetzung::NichtGeoeffnet;
  // The chain stops at the first failure, so Install runs only after a complete write and close,
  // and Keep only after Install.
  if (!datei.Write(behalten_ + puffer_) || !datei.Close() || !datei.Install())
    return Einsetzung::NichtGeschrieben;
  datei.Keep();
  return Einsetzung::Gut;
}

void Schreiber::Anhaengen(const Schreiber& gesammelt) {
  Roh(gesammelt.Gesammelt());
}

// Closes the old stream before the same name is recreated, then forgets heading and write error,
// as both belonged to the old content. After false there is no stream, and Roh would collect in
// puffer_.
bool Schreiber::Neu() {
  stream_.reset();
  stream_ = TextStream::Open(name_, TextStream::Mode::Recreate);
  kopf_ = false;
  schreibfehler_ = false;
  return stream_ != nullptr;
}

// Needs an open stream_ and moves its read position: it reads on from there to the first claim
// heading or to the end.
bool Schreiber::HatForderungsteil() {
  std::string zeile;
  while (stream_->ReadLine(zeile, 99))
    if (GehoertZumForderungsteil(zeile)) return true;
  return false;
}

void Schreiber::KopfWennNoetig(std::string_view aktenzeichen, std::string_view konto) {
  if (kopf_) return;
  Schreiben(KopfZeile(aktenzeichen, konto));
  Leerzeile();
  Leerzeile();
  kopf_ = true;
}

// All text passes through here. A failed write is only remembered in schreibfehler_, and a later
// successful write does not clear it.
void Schreiber::Roh(std::string_view bytes) {
  if (!stream_) {
    puffer_ += bytes;
    return;
  }
  if (!stream_->Write(bytes)) schreibfehler_ = true;
}

void Schreiber::Schreiben(const Zeile& zeile) {
  Roh(zeile.Text());
  Roh(kZeilenende);
}

void Schreiber::Zeilenende() {
  Roh(kZeilenende);
}

std::unique_ptr<Leser> Leser::Oeffnen(const std::string& name) {
  auto stream = TextStream::Open(name, TextStream::Mode::Read);
  if (!stream) return nullptr;
  return std::unique_ptr<Leser>(new Leser(std::move(stream)));
}

// The line end is removed before the line is brought to kZeilenBreite; otherwise it would stand in
// front of the padding. Callers can thus cut fixed columns even from a short line.
bool Leser::Zeile(std::string& zeile) {
  if (!stream_->ReadLine(zeile, kGeleseneZeile)) return false;
  if (!zeile.empty() && zeile.back() == '\n') zeile.pop_back();
  zeile.resize(kZeilenBreite, ' ');
  return true;
}

bool Leser::Block(std::string& block) {
  // True only for a full block; a shorter rest at the end of the file answers false.
  return stream_->ReadBlock(block, kGeleseneZeile) == kGeleseneZeile;
}

}  // namespace kvi::zv::anlage
