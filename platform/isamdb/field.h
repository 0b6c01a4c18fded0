// Typed values inside a record buffer: reading and writing a field by its dictionary type, the
// text form of a value (fixtures and table dumps), and the memcmp-ordered form of a key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "isamdb/dictionary.h"

namespace isam {

constexpr unsigned short kNoDate = 65535;  // day number meaning "no date"

// Integer fields (int, uint, autoinc, day, and the 1-byte text flags read as numbers are not
// integers): signed types sign-extend, unsigned types zero-extend.
int64_t GetInteger(const unsigned char* record, int offset, int length, FieldType type);
// Stores the low `length` bytes, little-endian.
void SetInteger(unsigned char* record, int offset, int length, int64_t value);
double GetDouble(const unsigned char* record, int offset);
void SetDouble(unsigned char* record, int offset, double value);

bool IsIntegerType(FieldType type);

// The value of a hexadecimal digit (either case), -1 for any other character.
int HexDigit(char c);

// Day numbers (0 = 01.01.1900) from and to a calendar date; -1 for a date that does not exist
// or lies outside 01.01.1900 .. 05.06.2079.
int DayNumber(int day, int month, int year);
bool DayToDate(unsigned dayNumber, int& day, int& month, int& year);

// A number text with a decimal comma ("1.234,56", "19,0") or a decimal point ("19.5"): with a
// comma in the text, points are thousands separators. Leading and trailing blanks are allowed.
bool ParseNumber(std::string_view text, double& value);

// Puts the value text into the field (fixture form): texts as given, cut to the field and
// blank-filled; numbers as ParseNumber reads them; day numbers and dates as TT.MM.JJJJ, "-" or
// "" for no date; times as HH:MM[:SS[,hh]]; bytes as hexadecimal digits.
bool ParseFieldValue(const FieldDef& field, std::string_view text, unsigned char* record,
                     std::string* error);
// The value as ParseFieldValue reads it back; texts without trailing blanks and NULs.
std::string FormatFieldValue(const FieldDef& field, const unsigned char* record);
// The value a field holds in an empty record: blanks for texts, "no date" for day numbers,
// zero otherwise.
void ClearField(const FieldDef& field, unsigned char* record);

// A field read as a number whatever its type: integers, day numbers and the bytes of dates and
// times as they are, doubles rounded half away from zero (FieldAsInteger), texts as the number
// begin with (FieldAsInteger: "2030" 2030, "19,5" 19; FieldAsDouble: "19,5" 19.5; 0 when none).
int64_t FieldAsInteger(const FieldDef& field, const unsigned char* record);
double FieldAsDouble(const FieldDef& field, const unsigned char* record);
// Stores a number into a field of any type: integers cut to the field's bytes, doubles rounded
// for integer fields, texts as the number's text (decimal comma) blank-filled.
void SetFieldInteger(const FieldDef& field, unsigned char* record, int64_t value);
void SetFieldDouble(const FieldDef& field, unsigned char* record, double value);

// The memcmp-ordered form of a key: `keyLength` bytes in which each segment compares as its type
// does (integers and doubles as numbers, dates by year, month, day). `fromRecord` takes the
// segments at their offsets in a record, otherwise one after the other from a key buffer.
void EncodeKey(const IndexDef& index, const unsigned char* source, bool fromRecord,
               unsigned char* out);
// Copies the key of a record into a key buffer: the segments' bytes one after the other.
void ExtractKey(const IndexDef& index, const unsigned char* record, unsigned char* key);

}  // namespace isam
