// The attachment files of a dunning application: the ".ANL" file that carries what the paper
// form has no room for (further parties, claims, supplements and interest rows) and the ".ANA"
// file of long supplementary texts. One name rule, one line layout, one writer and one reader
// serve every function that writes, fills a form from, prints or deletes them.
//
// Every line is exactly 78 characters, blank-filled. On disk a written line ends CR CR LF (the
// line with CR LF as a text stream writes it); the reader drops every CR and so reads files with
// CR CR LF, CR LF or LF alike as 78 characters and LF (79 characters a line).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "winapi/text_stream.h"

class CKVI_Window;

namespace kvi::zv::anlage {

constexpr std::size_t kZeilenBreite = 78;
// A line as the reader reads it: the 78 characters and the LF.
constexpr std::size_t kGeleseneZeile = kZeilenBreite + 1;
// The line end the writers write after the 78 characters.
constexpr std::string_view kZeilenende = "\r\r\n";
constexpr std::string_view kAnlage = ".ANL";
constexpr std::string_view kErgaenzung = ".ANA";
// The message after a line could not be written.
constexpr const char* kNichtGeschrieben = "Die Anlagedatei konnte nicht geschrieben werden.";

// ---- Names ------------------------------------------------------------------------------------

// The six characters of the office file number in a name: with a '/', the (up to) four
// characters before the first '/' and the (up to) two after it; without one, the last six.
std::string AktenzeichenImNamen(std::string_view aktenzeichen);
// A character of a name taken from the office's data: letters and digits stay, every other
// character becomes '_', so that no numbering blocks a file and no name leaves the folder.
std::string NamensZeichen(std::string_view text);
// The literal name part of the host: letters and digits only.
bool NamensteilGueltig(std::string_view namensteil);
// The file's Windows name: the attachment folder (KVI_GetPath kind 2), the name part, up to two
// characters of the claims-account code, the six characters of the file number, the extension.
std::string DateiName(std::string_view namensteil, std::string_view konto,
                      std::string_view aktenzeichen, std::string_view endung);
// The same from the mask: the file-number field (12 characters) and the claims-account field
// (2 characters). A name part with other characters than letters and digits, or one that makes
// the file name longer than 255 characters, is refused with a message before any file is
// touched (none).
std::optional<std::string> DateiNameDerMaske(CKVI_Window* mask, std::string_view namensteil,
                                             int kontoFeld, int aktenzeichenFeld,
                                             std::string_view endung);

// ---- Lines ------------------------------------------------------------------------------------

// A text of a mask or record as a file takes it: up to its first NUL and at most `hoechstens`
// characters, with CR and LF made blanks (a line end inside would shift every later line).
std::string Feldtext(std::string_view text, std::size_t hoechstens);

// One line of 78 characters, put together by column.
class Zeile {
 public:
  Zeile() : text_(kZeilenBreite, ' ') {}
  // Puts a text (Feldtext, at most `hoechstens` characters) at `spalte`; what lies beyond the
  // line is cut.
  Zeile& Setzen(std::size_t spalte, std::string_view text, std::size_t hoechstens = kZeilenBreite);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// The header line: "ZU AKTE " and the office file number (12 characters, NULs as blanks),
// "FORDERUNGSKONTO" and the two characters of the claims-account code.
Zeile KopfZeile(std::string_view aktenzeichen, std::string_view konto);

// ---- The claim section of an earlier run -----------------------------------------------------

// Whether a line (as the reader reads it) belongs to a claim section: a heading "BEZEICHNUNG ..."
// at column 30, "SONSTIGER ANSPRUCH" at 5, or a line that begins with the heading of the
// postal-code addition, "VERTRAGSART als ZUSATZ bei KATALOG 28", "TAG der ABTRETUNG:" or
// "VERTRAGSDATUM:".
bool GehoertZumForderungsteil(std::string_view zeile);

// Where the part of an earlier run of the claim writer begins in a file's bytes (the lines it
// wrote in front of its first heading included: the bare line end before a claim or interest
// heading, the blank line before the interest and the postal-code heading); nothing when the
// file holds no claim section.
std::optional<std::size_t> ForderungsteilAnfang(std::string_view bytes);

// ---- Writer -----------------------------------------------------------------------------------

// An attachment file opened for appending: lines go to its end, the header is written first
// where the file does not begin with one. Or the new content of a file collected in memory
// (Neuschreiben, Sammeln), which reaches the disk whole or not at all.
class Schreiber {
 public:
  // Opens (creates) the file; null when it can not be opened. Its folder is made when missing.
  static std::unique_ptr<Schreiber> Oeffnen(const std::string& name);
  // The file as the claim writer writes it anew: what stands in front of the claim section of
  // an earlier run is kept, that section and what follows it go, and the lines written now
  // follow; Einsetzen puts the whole file in place. Null when the file is there and can not be
  // read.
  static std::unique_ptr<Schreiber> Neuschreiben(const std::string& name);
  // The file's new content collected in memory: `behalten` (what stays of the file as it stood,
  // nothing for a fresh start) and the lines written now behind it; Einsetzen puts it in place
  // whole. The header counts as there when `behalten` begins with it.
  static std::unique_ptr<Schreiber> Fortschreiben(const std::string& name, std::string behalten);
  // Lines only collected in memory (a section that is looked for in the file before it goes
  // there).
  static std::unique_ptr<Schreiber> Sammeln();

  // The lines written so far into memory, as bytes and as the reader reads them.
  const std::string& Gesammelt() const { return puffer_; }
  std::vector<std::string> GesammelteZeilen() const;
  // Neuschreiben: the file held the claim section of an earlier run.
  bool HatteForderungsteil() const { return forderungsteil_; }
  // Neuschreiben: whether the new content is the file as it stood.
  bool Unveraendert() const { return da_ && behalten_ + puffer_ == alt_; }
  // Neuschreiben, Fortschreiben: the new content written whole under a name of its own beside
  // the file, which it then replaces. Nothing is written when nothing changed. A failure leaves
  // the file as it was.
  enum class Einsetzung { Gut, NichtGeoeffnet, NichtGeschrieben };
  Einsetzung Einsetzen();
  // Empties the file (a fresh start); false when it can not be created anew.
  bool Neu();

  // True when the file's first 78 characters begin with "ZU AKTE".
  bool HatKopf() const { return kopf_; }
  // True when a line of the file (read from the current place on) belongs to a claim section.
  bool HatForderungsteil();
  // The header and two blank lines, unless the file has its header.
  void KopfWennNoetig(std::string_view aktenzeichen, std::string_view konto);

  void Schreiben(const Zeile& zeile);
  // The lines that another writer collected (Sammeln).
  void Anhaengen(const Schreiber& gesammelt);
  void Leerzeile() { Schreiben(Zeile()); }
  // A bare line end (an empty line).
  void Zeilenende();
  // False once a write has failed (a full disk): the lines after it are missing, so the caller
  // must not report the file as written.
  bool Geschrieben() const { return !schreibfehler_; }

 private:
  Schreiber(std::string name, std::unique_ptr<TextStream> stream);
  Schreiber() = default;
  void Roh(std::string_view bytes);

  std::string name_;
  std::unique_ptr<TextStream> stream_;  // none: the lines go to puffer_
  bool kopf_ = false;
  bool schreibfehler_ = false;
  std::string puffer_;    // the lines written into memory
  std::string behalten_;  // Neuschreiben: what is kept of the file
  std::string alt_;       // Neuschreiben: the file as it stood
  bool da_ = false;       // Neuschreiben: the file existed
  bool forderungsteil_ = false;
};

// ---- Reader -----------------------------------------------------------------------------------

// An attachment file read line by line from its start.
class Leser {
 public:
  // Null when the file can not be opened.
  static std::unique_ptr<Leser> Oeffnen(const std::string& name);
  // The next line as 78 characters (a shorter line blank-filled, the LF dropped); false at the
  // end.
  bool Zeile(std::string& zeile);
  // The next 79 characters as one block (a line and its LF in a file of full lines); false when
  // fewer are left.
  bool Block(std::string& block);

 private:
  explicit Leser(std::unique_ptr<TextStream> stream) : stream_(std::move(stream)) {}
  std::unique_ptr<TextStream> stream_;
};

}  // namespace kvi::zv::anlage
