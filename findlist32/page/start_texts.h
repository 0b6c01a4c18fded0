// The small text work of the pages: values read out of the host's start text at fixed
// positions (blanks where the text is shorter, never a read past its end), the shaping of start
// keys (the first character in upper case, blank filling, right alignment), numbers as the four
// bytes of a key, and the century of a two-digit year by the office's pivot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CKVI_IsamKavi;

namespace kvi::findlist {

// `length` characters of `text` from position `from` (counted from 0); blanks for what the text
// does not reach (a null text reads as blanks).
std::string Stelle(const char* text, std::size_t from, std::size_t length);
// The text from position `from` on ("" when it is shorter).
std::string AbStelle(const char* text, std::size_t from);
// Cuts the host's text after `length` characters (nothing when it is shorter).
void AbschneidenNach(char* text, std::size_t length);
// Replaces the host's text by `neu`, never writing more than the text held before (the host's
// buffer is as long as its text).
void Ersetzen(char* text, const std::string& neu);

// Windows-1252 upper case of one character.
char Gross(char c);
// The first character in upper case when the text is not empty and does not begin with a blank;
// the others as typed.
std::string ErstesGross(std::string text);
// Every character in upper case (a code that the office keeps in upper case, typed in lower).
std::string AlleGross(std::string text);
// Blank-filled on the right to `width` characters (a longer text stays as it is).
std::string Aufgefuellt(std::string text, std::size_t width, char fill = ' ');
// Right-aligned in `width` characters with `fill` in front (a longer text stays as it is).
std::string Rechtsbuendig(const std::string& text, std::size_t width, char fill = ' ');
// Without trailing blanks.
std::string OhneEndBlanks(std::string text);
// The text up to its first blank.
std::string BisBlank(const std::string& text);

// The four bytes of a 32-bit number, least significant first.
std::string VierBytes(int32_t value);
// The number of a text as atol reads it, or none when it does not fit 32 bits (a typed number
// that does not fit a 4-byte key is refused, never wrapped).
bool Zahl32(const std::string& text, int32_t& value);

// The century rule of the pages: pivot = office value D_OF_SO_JAHR - 2000, or 50 when that is
// negative; a two-digit year above the pivot gets "19", any other "20". `twoDigits` that are no
// number count as 0.
int Pivot(CKVI_IsamKavi* database);
std::string Jahrhundert(const std::string& twoDigits, int pivot);

// A page's copy of a data path: a new zeroed buffer of 300 bytes holding at most 299 characters
// of `path` (freed with free); null when there is no memory.
char* PfadKopie(const char* path);

// Column `index` (from 0) of a TAB-separated row ("" when the row has fewer).
std::string SpalteVon(const std::string& row, std::size_t index);
// The columns of a TAB-separated row (one empty column for an empty row).
std::vector<std::string> Spalten(const std::string& row);
// The same joined by TAB.
std::string Verbunden(const std::vector<std::string>& spalten);
// A row formatter's new row: `*row` is enlarged with realloc and receives `text`; with no memory
// the row stays as it was.
void ZeileSetzen(char** row, const std::string& text);

// `base` with `entry` written over its end, right-aligned so that it ends the key: an entry of
// four characters replaces four fill characters, a longer one reaches further to the left; an
// entry longer than the key keeps only its last characters, so nothing is written before the key.
std::string EndeUeberschreiben(std::string base, const std::string& entry);

}  // namespace kvi::findlist
