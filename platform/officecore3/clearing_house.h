// The clearing house of the lawyers' fee claims as the office core reaches it: the office's
// clearing-house information, the start of a transfer, and the decoding of the clearing-house
// password that the office record (OFFICE) keeps encoded.
//
// Both clearing-house calls are recorded in the user-interface journal and answer from the
// service script (winapi/services.h); the password never reaches the journal ("***").
//
// The password is kept as the hexadecimal digits of its bytes combined (exclusive or) with the
// bytes of a key. The key is the value "Schluessel" of section "AnwVS" of the system ini
// "\sys\sys.ini", "AnwVS-Standard" when it is not set there.
#pragma once

#include <cstdint>

#include "winapi/winapi.h"

class CKVI_IsamKavi;

// The decoded password holds at most this many characters; its buffer one more.
constexpr int kAnwVSPasswordSize = 20;

extern "C" {
// The office's clearing-house information as the script answers it ("status", "number", "a",
// "b", "c"; defaults "0", 0 and empty texts): the status text (`status`, 6 characters), a number
// and the texts A and B (264 characters each) and C (12 characters). Returns 0.
int KVI_GetAnwVSInfo(CKVI_IsamKavi* database, char* status, int32_t* number, char* textA,
                     char* textB, int reserved1, int reserved2, char* textC, int reserved3);
// Starts the transfer of the file `file` to the clearing house with the decoded password. The
// script's "status" is the result (0 by default). An answer that names a "password" plays a
// clearing house that checks it: another password handed over is refused with 1. The journal
// shows the password as "***" either way.
int KVI_StartAnwVSTransfer(HWND owner, int32_t number, const char* password, const char* file);

// Decodes the password kept in the office record `officeRecord` (OFFICESA) into `password`,
// which holds `size` characters (kAnwVSPasswordSize at least): at most 19 characters and a
// closing zero. Returns 0, or 1 when the stored password is no valid code or longer than 19
// characters; `password` is then all zero. Everything decoded on the way is wiped.
int KVI_DecodeAnwVSPassword(CKVI_IsamKavi* database, const void* officeRecord, char* password,
                            int size);
// The stored form of `password` (at most 19 characters) into `stored` of `size` characters.
// Returns 0, or 1 when the password is too long or `stored` too small.
int KVI_EncodeAnwVSPassword(const char* password, char* stored, int size);
// Overwrites `size` bytes of a password with zeros in a way the compiler keeps.
void KVI_WipePassword(char* password, int size);
}
