// The gate through which amounts, counts, rates, percentages, dates and fixed-width texts enter
// the system: from a list row, a record field, an argument item, a mask field, a host text or a
// file. Each reader answers the value or a refusal (Ablehnung) that names what was wrong: no
// number, no finite number, negative where the law knows none, beyond the highest amount or the
// field's own bound, a date that does not exist, a text longer than its field, or nothing where
// a value is needed. The caller shows the refusal with AblehnungMelden and writes nothing.
//
// The refusal itself, and the exception that refuses a step from deep inside it, are in
// common/gate_refusal.h, which the frame includes.
//
// The bounds that differ by kind (a count of copies, a rate of 0 to 100, a number of clients)
// are arguments of the readers. A blank text reads as 0 (a date as "no date") unless the caller
// says that a value is needed (WennLeer::Fehlt).
//
// No code outside this gate parses a number or a date text itself (StringToDouble, atol,
// strtod, StringToJulianDate, ...); `./build.sh test` checks that. The writer of amounts into
// fixed columns is here too (SpaltenZahl): it answers a refusal for an amount that does not fit,
// never a field of stars.
#pragma once

#include <climits>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "common/frame.h"
#include "common/list_line.h"

namespace kvi {

class Record;

// What a blank text means: 0 (a date: "no date"), or a missing value that is refused.
enum class WennLeer { Null, Fehlt };

// The bounds of a decimal number (both included).
struct Zahlgrenzen {
  double kleinste;
  double groesste;
};
// An amount with a sign, one the law knows no negative of, a rate in percent, and any finite
// number (a value of the system's own text read back, whose bound is checked where it is used).
inline constexpr Zahlgrenzen kJederBetrag{-kHoechsterBetrag, kHoechsterBetrag};
inline constexpr Zahlgrenzen kBetragAbNull{0, kHoechsterBetrag};
inline constexpr Zahlgrenzen kProzentsatz{0, 100};
inline constexpr Zahlgrenzen kJedeEndlicheZahl{-std::numeric_limits<double>::max(),
                                               std::numeric_limits<double>::max()};

// The bounds of a whole number (both included). The readers take it through a double: a value
// that rounds to one no long holds (2^63) is refused whatever the bound says.
struct Zaehlbereich {
  long kleinste;
  long groesste;
};
// A count (0 and more, within 32 bits), and any 32-bit number (a record or party number).
inline constexpr Zaehlbereich kJedeAnzahl{0, INT32_MAX};
inline constexpr Zaehlbereich kJedeNummer{INT32_MIN, INT32_MAX};

// --- Texts of any source (a host text, a line of a file, a field's characters) ---------------

// A decimal number with decimal comma, thousands points and blanks around it (the office
// core's StringToDouble reads it), within `grenzen`.
Geprueft<double> ZahlLesen(std::string_view text, std::string_view was,
                           Zahlgrenzen grenzen = kJederBetrag, WennLeer leer = WennLeer::Null);
// A whole number: blanks around it, a sign and digits, nothing else; within `bereich`.
Geprueft<long> AnzahlLesen(std::string_view text, std::string_view was,
                           Zaehlbereich bereich = kJedeAnzahl, WennLeer leer = WennLeer::Null);
// A date "TT.MM.JJJJ" (the forms StringToJulianDate reads) as a day number; a blank text is "no
// date" (KVI_NO_DATE) unless the date is needed. A date that does not exist is refused.
Geprueft<unsigned short> DatumLesen(std::string_view text, std::string_view was,
                                    WennLeer leer = WennLeer::Null);
// A text for a field of `breite` characters, up to its first NUL and without blanks behind it;
// refused when it is longer than the field (or blank when the text is needed).
Geprueft<std::string> TextLesen(std::string_view text, std::string_view was, std::size_t breite,
                                WennLeer leer = WennLeer::Null);

// A number that the system already holds as a double (a record's or mask's double field, a
// value computed from such): refused when it is not finite or lies outside `grenzen`.
Geprueft<double> ZahlPruefen(double wert, std::string_view was, Zahlgrenzen grenzen = kJederBetrag);
Geprueft<long> AnzahlPruefen(double wert, std::string_view was, Zaehlbereich bereich = kJedeAnzahl);

// --- A field of a fixed-column list row (a field beyond the end of a shorter row is blank) ---
Geprueft<double> ZeilenZahl(std::string_view zeile, Spalte spalte, std::string_view was,
                            Zahlgrenzen grenzen = kJederBetrag, WennLeer leer = WennLeer::Null);
Geprueft<long> ZeilenAnzahl(std::string_view zeile, Spalte spalte, std::string_view was,
                            Zaehlbereich bereich = kJedeAnzahl, WennLeer leer = WennLeer::Null);
Geprueft<unsigned short> ZeilenDatum(std::string_view zeile, Spalte spalte, std::string_view was,
                                     WennLeer leer = WennLeer::Null);
// The whole number that opens a field, its digits up to the first other character: for the
// layouts whose number field runs into the next field (a record number with another number or a
// text behind it within its width). A field that opens with anything but a digit (after blanks
// and a sign) is refused as no number; a blank one is 0.
Geprueft<long> ZeilenAnzahlVorn(std::string_view zeile, Spalte spalte, std::string_view was,
                                Zaehlbereich bereich = kJedeAnzahl, WennLeer leer = WennLeer::Null);

// --- An item of the argument string (a missing item is blank) ---------------------------------
Geprueft<double> PostenZahl(const Args& args, int item, std::string_view was,
                            Zahlgrenzen grenzen = kJederBetrag, WennLeer leer = WennLeer::Null);
Geprueft<long> PostenAnzahl(const Args& args, int item, std::string_view was,
                            Zaehlbereich bereich = kJedeAnzahl, WennLeer leer = WennLeer::Null);
Geprueft<unsigned short> PostenDatum(const Args& args, int item, std::string_view was,
                                     WennLeer leer = WennLeer::Null);

// --- A field of a mask at `level` ---------------------------------------------------------------
// A double field; an integer field; a text field of `groesse` bytes (the NUL included) that
// holds a number or a date.
Geprueft<double> MaskenZahl(CKVI_Window* mask, int level, int field, std::string_view was,
                            Zahlgrenzen grenzen = kJederBetrag);
Geprueft<long> MaskenAnzahl(CKVI_Window* mask, int level, int field, std::string_view was,
                            Zaehlbereich bereich = kJedeAnzahl);
Geprueft<double> MaskenTextZahl(CKVI_Window* mask, int level, int field, int groesse,
                                std::string_view was, Zahlgrenzen grenzen = kJederBetrag,
                                WennLeer leer = WennLeer::Null);
Geprueft<unsigned short> MaskenTextDatum(CKVI_Window* mask, int level, int field, int groesse,
                                         std::string_view was, WennLeer leer = WennLeer::Null);

// --- A field of a record by name (a field the layout lacks reads as 0 or blank) --------------
// A double field; a text field that holds a number.
Geprueft<double> SatzZahl(const Record& satz, std::string_view feld, std::string_view was,
                          Zahlgrenzen grenzen = kJederBetrag);
Geprueft<double> SatzTextZahl(const Record& satz, std::string_view feld, std::string_view was,
                              Zahlgrenzen grenzen = kJederBetrag, WennLeer leer = WennLeer::Null);

// The value as "%.<dezimalen>f" prints it, read back (the rounding of an amount through its
// fixed-point text, as a Part computes it); a value that is no finite number stays as it is.
double FestkommaWert(double wert, int dezimalen);

// --- Literal items of the frame ------------------------------------------------------------
// A literal item of the argument string as the frame reads it (a mode, a field number, a flag, a
// key number): leading blanks, a sign and the digits up to the first other character; 0 without
// digits, held within the range of long. Never an amount, count or rate that enters: those go
// through the readers above.
long LiteralZahl(std::string_view text);

// --- The writer of amounts into fixed columns ------------------------------------------------
// The text of `wert` with `dezimalen` decimals right-aligned in exactly `breite` characters
// (DoubleToString); a text too long for the column loses its thousands points first (the readers
// take both forms). A value that is not finite or whose text is still too long is refused
// (kNichtEndlich, kZuBreit): no field is ever written with stars.
Geprueft<std::string> SpaltenZahl(double wert, int breite, int dezimalen, std::string_view was);
// Writes that text into a field of a list row (SetLineField); on a refusal the row stays as it was.
[[nodiscard]] Einwand ZeilenZahlSetzen(std::string& zeile, Spalte spalte, double wert,
                                       std::string_view was, int dezimalen = 2);

}  // namespace kvi
