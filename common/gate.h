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
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "common/list_line.h"
#include "common/mask_function.h"
#include "officecore3/database.h"

struct HKEY__;

namespace kvi {

class Aufruf;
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

// A rate of value added tax in percent.
inline constexpr Zahlgrenzen kMwstSatz{0, 100};

// The fee laws whose rates a row or a mask field carries, each in its own unit: BRAGO and KostO
// rates are tenths of the full fee (10 for 10/10), the StBGebV's tenths as well; RVG, GNotKG and
// the court fees' rates are factors (1,3). The highest rate of each is the highest that its
// catalogues hold, an increase included:
// - BRAGO: 20/10 (the process fee of a lawyer admitted at the Federal Court in a revision,
//   § 11 (1) BRAGO; the increase for several clients, § 6 BRAGO, is capped at two full fees);
// - RVG: 2,5 (the business fee, no. 2300 VV RVG; the increase for several clients, no. 1008 VV
//   RVG, is capped at 2,0);
// - KostO: 20/10 (the double fee of a contract, § 36 (2) KostO);
// - GNotKG: 2,0 (a contract, no. 21100 KV GNotKG);
// - court fees (GKG, FamGKG): 5,0 (a revision, no. 1230 KV GKG);
// - StBGebV: 40/10 (the annual accounts, § 35 (1) StBVV).
enum class Gebuehrenrecht { kBrago, kRvg, kKostO, kGnotkg, kGerichtskosten, kStBGebV };
constexpr double HoechsterGebuehrensatz(Gebuehrenrecht recht) {
  switch (recht) {
    case Gebuehrenrecht::kBrago:
    case Gebuehrenrecht::kKostO:
      return 20;
    case Gebuehrenrecht::kRvg:
      return 2.5;
    case Gebuehrenrecht::kGnotkg:
      return 2;
    case Gebuehrenrecht::kGerichtskosten:
      return 5;
    case Gebuehrenrecht::kStBGebV:
      return 40;
  }
  return 0;
}
// The rate of a fee row: 0 up to the law's highest rate.
constexpr Zahlgrenzen Gebuehrensatz(Gebuehrenrecht recht) {
  return {0, HoechsterGebuehrensatz(recht)};
}
// The rate of a row on which the clerk may credit a fee (a fee taken off, a credit): negative
// down to the negative highest rate as well.
constexpr Zahlgrenzen GutschriftGebuehrensatz(Gebuehrenrecht recht) {
  return {-HoechsterGebuehrensatz(recht), HoechsterGebuehrensatz(recht)};
}

// The bounds of a whole number (both included). The readers take it through a double: a value
// that rounds to one no long holds (2^63) is refused whatever the bound says.
struct Zaehlbereich {
  long kleinste;
  long groesste;
};
// A count (0 and more, within 32 bits), and any 32-bit number (a record or party number).
inline constexpr Zaehlbereich kJedeAnzahl{0, INT32_MAX};
inline constexpr Zaehlbereich kJedeNummer{INT32_MIN, INT32_MAX};
// A share of a party: numerator and denominator of a fraction (1/3), whole numbers of at most six
// digits, so that an amount times the numerator stays far inside what money arithmetic holds.
inline constexpr Zaehlbereich kAnteilZaehler{0, 999'999};
inline constexpr Zaehlbereich kAnteilNenner{1, 999'999};
// The parts of a date: a day of a month, a month, a year of four digits that a day number holds
// (day numbers run from 01.01.1900 to 2079), and a year of two digits.
inline constexpr Zaehlbereich kTagImMonat{1, 31};
inline constexpr Zaehlbereich kMonatImJahr{1, 12};
inline constexpr Zaehlbereich kJahreszahl{1900, 2079};
inline constexpr Zaehlbereich kJahrZweistellig{0, 99};
// A line of a printed list, or a number of its lines (the first page break, the lines of a
// page): what the list control that holds the lines numbers.
inline constexpr Zaehlbereich kZeilenImDruck{0, 32'767};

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

// The digits that open a text (no blank or sign before them), up to the first other character
// and at most `hoechstens` of them (at most 18): their number and how many there were. None
// when the text does not open with a digit. For a number inside a code or a name (the number
// behind a label's letter, the digits of a file name), never for a value that a clerk entered.
struct Ziffern {
  long wert;
  std::size_t stellen;
};
std::optional<Ziffern> ZiffernAmAnfang(std::string_view text, std::size_t hoechstens = 18);
// A field of exactly `stellen` digits and nothing else (a two-digit year, a number of a fixed
// width): "ab", "2 " or a fourth digit in a field of three are refused as no number.
Geprueft<long> ZiffernLesen(std::string_view text, std::size_t stellen, std::string_view was,
                            Zaehlbereich bereich = kJedeAnzahl);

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
// An amount of a column that a foreign file or a row of another program fills: refused (as too
// wide for its column) when the number runs on past either end of the column, a digit, point,
// comma or sign standing right before or behind it ("999.999.999.999,00" whose last twelve
// characters fill the column is not read as 99.999.999,00).
Geprueft<double> ZeilenZahlBegrenzt(std::string_view zeile, Spalte spalte, std::string_view was,
                                    Zahlgrenzen grenzen = kJederBetrag,
                                    WennLeer leer = WennLeer::Null);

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
// A double field that holds a whole number (a count, a numerator): refused when it is not whole.
Geprueft<long> MaskenGanzzahl(CKVI_Window* mask, int level, int field, std::string_view was,
                              Zaehlbereich bereich = kJedeAnzahl);
// An integer field that holds a code, a flag, a handle or a record number: a number that is only
// compared or looked up, never computed with, and so needs no bound. A count, an amount or a
// part of a date is read with a bound above.
int32_t MaskenKennzahl(CKVI_Window* mask, int level, int field);

// The same for the field that an item of a call names, at mask level `ebene`.
Geprueft<double> MaskenZahl(const Aufruf& aufruf, int item, int ebene, std::string_view was,
                            Zahlgrenzen grenzen = kJederBetrag);
Geprueft<long> MaskenAnzahl(const Aufruf& aufruf, int item, int ebene, std::string_view was,
                            Zaehlbereich bereich = kJedeAnzahl);
Geprueft<long> MaskenGanzzahl(const Aufruf& aufruf, int item, int ebene, std::string_view was,
                              Zaehlbereich bereich = kJedeAnzahl);
int32_t MaskenKennzahl(const Aufruf& aufruf, int item, int ebene);

// --- The writer of amounts into mask text fields ---------------------------------------------
// The widest text the writer makes: far more than the widest amount ("-999.999.999,99"); a
// field without a length of its own takes at most this many characters, and no width a caller
// names makes a larger text.
inline constexpr int kHoechsteTextbreite = 64;
// Writes the text of `wert` with `dezimalen` decimals (right-aligned in `breite` characters when
// `breite` is above 0) into a text field, whose length the field's information gives: a text
// longer than the field loses its thousands points first and, when it still does not fit, is
// refused (kZuBreit) and the field stays as it was; a value that is no finite number is refused
// (kNichtEndlich). A width above kHoechsteTextbreite is refused before any text is made; a
// smaller one pads the text at most to the field's length. A field without a length takes the
// text whole (up to kHoechsteTextbreite); a field the mask lacks takes nothing. The field never
// cuts an amount.
[[nodiscard]] Einwand MaskenZahlSchreiben(CKVI_Window* mask, int level, int field, double wert,
                                          std::string_view was, int dezimalen = 2, int breite = 0);
[[nodiscard]] Einwand MaskenZahlSchreiben(const Aufruf& aufruf, int item, int ebene, double wert,
                                          std::string_view was, int dezimalen = 2, int breite = 0);
// Writes the text of an amount that the caller formed in a form of its own (without thousands
// points, as the field's layout asks) into a text field: refused (kFeldZuKurz, naming `wert`) when
// it is longer than the field's length or than kHoechsteTextbreite for a field without one; a field
// the mask lacks takes nothing.
[[nodiscard]] Einwand MaskenZahltextSchreiben(CKVI_Window* mask, int level, int field,
                                              std::string_view text, double wert,
                                              std::string_view was, int dezimalen = 2);

// --- A field of a record, by name or by byte offset ------------------------------------------
// A field the layout lacks, or an offset outside the record, reads as 0 or blank. A refusal names
// the table and the record: `welcher` says which record it is, as the message shows it
// ("Konto 4711, Buchung 7 vom 16.03.2009"; "" for the table alone): "Der Datensatz HONO
// (Rechnung 17) ist beschädigt: Der Nettobetrag ist keine endliche Zahl."
// A double field; a 32-bit field that holds a count; a text field that holds a number.
Geprueft<double> SatzZahl(const Record& satz, std::string_view feld, std::string_view was,
                          Zahlgrenzen grenzen = kJederBetrag, std::string_view welcher = {});
Geprueft<double> SatzZahl(const Record& satz, int offset, std::string_view was,
                          Zahlgrenzen grenzen = kJederBetrag, std::string_view welcher = {});
Geprueft<long> SatzAnzahl(const Record& satz, std::string_view feld, std::string_view was,
                          Zaehlbereich bereich = kJedeAnzahl, std::string_view welcher = {});
Geprueft<long> SatzAnzahl(const Record& satz, int offset, std::string_view was,
                          Zaehlbereich bereich = kJedeAnzahl, std::string_view welcher = {});
Geprueft<double> SatzTextZahl(const Record& satz, std::string_view feld, std::string_view was,
                              Zahlgrenzen grenzen = kJederBetrag, WennLeer leer = WennLeer::Null,
                              std::string_view welcher = {});
// A 32-bit field that holds a code, a flag or a record number, which is only compared or looked
// up (no bound).
int32_t SatzKennzahl(const Record& satz, std::string_view feld);
int32_t SatzKennzahl(const Record& satz, int offset);
// A 16-bit field that holds a day number, a line counter, a partner's number or a code, which is
// only compared, looked up or handed on as it is (no bound); 0 outside the record.
uint16_t SatzWortKennzahl(const Record& satz, int offset);
// A number field that the layout names (an argument's field number), of at most four bytes: one
// or two bytes unsigned, four bytes signed; 0 outside the record. As a code or record number
// only compared (no bound), or as a count within `bereich`.
int32_t SatzKennzahl(const Record& satz, const TRECORDFIELD& feld);
Geprueft<long> SatzAnzahl(const Record& satz, const TRECORDFIELD& feld, std::string_view was,
                          Zaehlbereich bereich = kJedeAnzahl, std::string_view welcher = {});
// A 16-bit field of hundredths (a VAT rate of 19 % kept as 1900, a BRAGO rate of 3/10 as 300):
// the number it stands for (19,00; 3,00), within `grenzen`. Unsigned, or signed where the field
// may hold a negative number (a base rate).
enum class Vorzeichen { kOhne, kMit };
Geprueft<double> SatzHundertstel(const Record& satz, int offset, std::string_view was,
                                 Zahlgrenzen grenzen, std::string_view welcher = {},
                                 Vorzeichen vorzeichen = Vorzeichen::kOhne);
// The double stored in the first eight bytes of `bytes` (a record buffer that is no Record: a
// block of a carried object, an entry of a list of records); fewer than eight bytes read as 0.
// `tabelle` and `welcher` name the record in a refusal as above.
Geprueft<double> GespeicherteZahl(std::string_view bytes, std::string_view was, Zahlgrenzen grenzen,
                                  std::string_view tabelle, std::string_view welcher = {});
// The same for the little-endian whole number that `bytes` holds (one or two bytes unsigned,
// four signed; more bytes than four: the first four): a count within `bereich`, the hundredths
// of a rate (as SatzHundertstel), or a code or record number only compared (no bound).
Geprueft<long> GespeicherteAnzahl(std::string_view bytes, std::string_view was,
                                  Zaehlbereich bereich, std::string_view tabelle,
                                  std::string_view welcher = {});
Geprueft<double> GespeicherteHundertstel(std::string_view bytes, std::string_view was,
                                         Zahlgrenzen grenzen, std::string_view tabelle,
                                         std::string_view welcher = {},
                                         Vorzeichen vorzeichen = Vorzeichen::kOhne);
int32_t GespeicherteKennzahl(std::string_view bytes);

// The refusal of a record of a series whose days must ascend in the key order of its table
// (the valid-from days of a rate series): its day `tag` does not lie after `vorher`, the day of
// the record of the same series that stands before it in that order (`vorigerSatz`, as the
// message names it). Named as kNichtAufsteigend, with the table and the record: a damaged key
// puts a record at another place in its table than its day, and a reader that takes the series
// in key order would let another record's value stand for part of its time.
Ablehnung TagNichtNachDemVorigen(unsigned short tag, unsigned short vorher,
                                 std::string_view vorigerSatz, std::string_view tabelle,
                                 std::string_view welcher = {});

// --- An integer of an ini file or of the registry ---------------------------------------------
// The value of `key` in `section` of the ini file `datei`, read whole as AnzahlLesen reads a text
// ("abc", "12x" are refused), within `bereich`; a missing key or a blank value gives `vorgabe`, a
// file that can not be read (another workstation writes it) a refusal.
Geprueft<long> ProfilAnzahl(const char* section, const char* key, long vorgabe, const char* datei,
                            std::string_view was, Zaehlbereich bereich);
// A value of the registry key `subKey` below `root`: a number value (four bytes) as it is, a text
// value read whole as AnzahlLesen reads it, any other kind refused as no number; within
// `bereich`. A key or value that is missing gives `vorgabe`.
Geprueft<long> RegistryAnzahl(HKEY__* root, const char* subKey, const char* valueName, long vorgabe,
                              std::string_view was, Zaehlbereich bereich);

// --- A stored counter, one further ---------------------------------------------------------
// The number after `hoechste` (a table's highest number or a stored counter, plus 1) within
// `bereich`: refused at the top of the range (kZuGross), so that no counter wraps round. `was`
// names the new number ("Die laufende Nummer").
Geprueft<long> NummerDanach(long hoechste, std::string_view was,
                            Zaehlbereich bereich = kJedeNummer);

// The value brought to `dezimalen` decimals once, half away from zero, on its decimal value (the
// figure DoubleToString shows; an amount rounded through its fixed-point text, as a cost rule
// computes it, rounds so): 1.005 gives 1.01, 0.125 0.13. A value that is no finite number stays as
// it is.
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
// The text of an amount for a field without a fixed width (a field of a file that leaves the
// office, TAB-separated or in quotes): DoubleText with `dezimalen` decimals and no padding,
// without thousands points when `ohnePunkte`. A value that is no finite number, or lies outside
// `grenzen`, is refused: no file is written with "inf", "nan" or an amount beyond the largest.
Geprueft<std::string> AusgabeZahl(double wert, int dezimalen, std::string_view was,
                                  Zahlgrenzen grenzen = kJederBetrag, bool ohnePunkte = false);
// Writes that text into a field of a list row (SetLineField); on a refusal the row stays as it was.
[[nodiscard]] Einwand ZeilenZahlSetzen(std::string& zeile, Spalte spalte, double wert,
                                       std::string_view was, int dezimalen = 2);

}  // namespace kvi
