// The fields of the client reporting files: amounts as whole cents zero-filled or with a decimal
// comma, the file reference with its moved characters, dates with the year first or the day
// first, and texts blank-padded to their width. Every record of the files is made of these.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvi::zv::meldung {

// The amount as whole cents in `width` digits, zero-filled, without separator ("000105" for
// 1.05 in 6). The buffer holds at least width + 1 characters. Null, with the buffer blank, when
// the amount does not fit the width or is negative: the digits have no place for a sign, and
// the file would state another amount.
char* BetragNullgefuellt(double betrag, int width, char* text);
// The amount with two decimals and a decimal comma, right-aligned and blank-filled in `width`
// characters, without thousands points ("  1,05" for 1.05 in 6). Null, with the buffer blank,
// when it does not fit.
char* BetragMitKomma(double betrag, int width, char* text);

// The same as texts; nothing when the amount does not fit the width.
std::optional<std::string> Nullgefuellt(double betrag, int width);
std::optional<std::string> MitKomma(double betrag, int width);

// The eight characters of a file reference with the client's order: characters 1 to 5 stay, 7
// and 8 follow them, character 6 (the slash of "12345/02") comes last.
std::string ReferenzUmgestellt(std::string_view referenz);

// Whether a reference dated `stichtag` takes the moved order: the client changed its reading of
// the "BR" files on 25.03.2002; an earlier or empty date (day 0 or no date) takes it.
bool VorUmstellung(unsigned short stichtag);

// A date as "JJJJMMTT" (year first) or "TTMMJJ" (day first); "no date" as zeros.
std::string DatumJahrVorn(unsigned short tag);
std::string DatumTagVorn(unsigned short tag);

// A text as a file takes it: at most `breite` characters, NUL, CR and LF (and, in a line with
// semicolons, ';') made blanks so that no text can end or split a record or a field.
std::string Bereinigt(std::string_view text, std::size_t breite, bool semikolon = false);
// The same, blank-padded to `breite`.
std::string Gefuellt(std::string_view text, std::size_t breite, bool semikolon = false);

}  // namespace kvi::zv::meldung
