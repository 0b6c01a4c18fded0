// Moving values between mask fields and memory. Every operation takes the calling mask, a mask
// level (0 the mask, -1 the mask that opened it, -2 that mask's parent) and a field number.
#pragma once

#include "maskwin3/maskwin3.h"

// Type codes of the typed moves.
constexpr int KVI_TYPE_DATE = 4;     // unsigned 16-bit day number
constexpr int KVI_TYPE_LONG = 16;    // signed 32-bit integer, also a carried object handle
constexpr int KVI_TYPE_DOUBLE = 32;  // double
constexpr int KVI_TYPE_BYTE = 64;    // one byte

// The field-information block of GetFeldInfo; the caller frees it with free.
struct TFELDINFO {
  unsigned short number;
  unsigned short type;  // the host's field type code
  unsigned char flags;  // the host's flag byte
  unsigned short length;
  unsigned short id;  // control identifier (the field number)
  TWindow* control;   // the field's control: TListBox or TComboBox for list fields
};

// true when the mask at `level` has the field; `*info` is then a heap block for the caller to
// free with free (null otherwise).
bool GetFeldInfo(CKVI_Window* mask, int level, int field, TFELDINFO** info);

// The field's text, cut to size - 1 characters and NUL-terminated. Returns the length copied,
// -1 (buffer empty) for a missing field.
int CopyFromMask(CKVI_Window* mask, int level, int field, int reserved, int size, char* buffer);
// The field shows the text (a typed field reads its value from it).
int CopyToMask(CKVI_Window* mask, int level, int field, int reserved, const char* text);
// Typed moves by type code; -1 for a missing field or an unknown type code (nothing written).
int CopyMaskToValue(CKVI_Window* mask, int level, int field, int type, void* destination);
int CopyValueToMask(CKVI_Window* mask, int level, int field, int type, const void* source);
// The field's length in characters (0 for a missing field).
int FeldLength(CKVI_Window* mask, int level, int field);
// Enables (1) or disables (0) the fields first to last.
int FeldEnable(CKVI_Window* mask, int first, int last, int level, int state);
// Empties the fields first to last.
int ClearInput(CKVI_Window* mask, int first, int last, int level);
// That button becomes the mask's default button.
int ChangeDefaultButton(CKVI_Window* mask, int field);
// Hands the text to the field as typed input (recorded on the mask and shown in the field).
int KaViMaskEin(CKVI_Window* mask, int field, const char* text);
