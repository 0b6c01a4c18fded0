// What every record of the client reporting files is made of: a blank-filled record of fixed
// length, and the values of one call read from the mask's fields and checked as they enter.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/client_reports/report_fields.h"
#include "enforce32/client_reports/report_file.h"

namespace kvi::zv::meldung {

// Characters of the field that names a file.
constexpr int kNamensBreite = 128;
// The largest count or number that the 8 digits of a record hold.
constexpr long kAchtStellen = 99'999'999;

// A record of fixed length, blank-filled; a text put at a column is cut at the record's end.
class Satz {
 public:
  explicit Satz(std::size_t laenge) : text_(laenge, ' ') {}
  Satz& Setzen(std::size_t spalte, std::string_view text);
  const std::string& Text() const { return text_; }
  std::string MitEnde() const { return text_ + std::string(kSatzende); }

 private:
  std::string text_;
};

// The argument items of a call, read through the gate as its values are. The mode (item 0): a
// whole number, also for a mode that the function does not know (it opens the file); a mask
// field number (1 to 65535) of item `item`, or 0 for an optional item left blank. A mode or item
// that is no such number ("1e308", "1.2.3"), or a field item that is missing or blank where the
// mode needs it, refuses the call (Verweigert, shown by the export's guard): no field is read
// with a number the item does not say, and nothing is written.
void ModusPruefen(const Args& args);
enum class Posten { Pflicht, Frei };
int FeldDesPostens(const Args& args, int item, Posten posten = Posten::Pflicht);

// The values of one call. Each reader that refuses a value reports it (only the first refusal
// of a call is shown) and gives a blank or zero text in its place; Gut() then is false and the
// call writes nothing.
class Werte {
 public:
  // Reads the mode and the field numbers of items 1 to `posten` (ModusPruefen, FeldDesPostens):
  // an item that does not pass refuses the call before any value is read.
  Werte(CKVI_Window* mask, const Args& args, int posten);

  CKVI_Window* Mask() const { return mask_; }
  // The file's name (item 1, or another item that names a file).
  std::string Name(int item = 1) const;
  // A text of at most `breite` characters, blank-padded (Gefuellt).
  std::string Text(int item, std::size_t breite) const;
  // A text of at most `breite` characters as the field holds it, for a line with semicolons.
  std::string Frei(int item, std::size_t breite) const;
  unsigned short Datum(int item) const;
  long Zahl(int item) const;
  // An amount; refused outside ±999.999.999,99.
  double Betrag(int item);
  // The amount in `breite` digits of whole cents, or in `breite` characters with a comma.
  std::string Nullen(double betrag, int breite);
  std::string Komma(double betrag, int breite);
  // The reference of 8 significant characters, in the client's order when `umstellen`.
  std::string Referenz(int item, bool umstellen) const;
  // A number of at most 8 digits, zero-filled.
  std::string AchtStellen(long zahl, const char* was);

  void Ablehnen(const std::string& text);
  bool Gut() const { return gut_; }

 private:
  // The mask field of item `item`.
  int Feld(int item) const;

  CKVI_Window* mask_;
  std::vector<int> felder_;  // the field number of each item, item 0 unused
  bool gut_ = true;
};

// "Datei konnte nicht creiert werden" (caption "* FEHLER *", without owner window): refuses the
// call; 1000.
int DateiFehler();
// Appends `block` to the file `name` (created when missing), after what earlier calls left
// pending for it; 0, or 1000 after a reported failure, with the file as it was.
int Anhaengen(CKVI_Window* mask, const std::string& name, const std::string& block);

}  // namespace kvi::zv::meldung
