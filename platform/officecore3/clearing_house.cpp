/*
 * Turns the clearing-house password into its stored form and back, and plays the clearing-house
 * calls from the service script. Both directions combine each byte with the key byte at its
 * position, starting the key over when it runs out, so they match only under the same key. Key has
 * to succeed before its text is used, and its callers wipe that text before they return.
 */
#include "officecore3/clearing_house.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "isamdb/field.h"
#include "officecore3/database.h"
#include "officecore3/session.h"
#include "winapi/profile.h"
#include "winapi/services.h"

namespace {

constexpr int kLongest = kAnwVSPasswordSize - 1;
constexpr const char* kDefaultKey = "AnwVS-Standard";

// Wipes a text's bytes, then lets it go.
void Wipe(std::string& text) {
  if (!text.empty()) KVI_WipePassword(text.data(), static_cast<int>(text.size()));
  text.clear();
}

// The decoding key of the office configuration into `text`, wiped by the caller; false where the
// system ini can not be read (another workstation writes it): its key may stand there.
bool Key(std::string& text) {
  char key[128] = {};
  const DWORD n = GetPrivateProfileStringA("AnwVS", "Schluessel", kDefaultKey, key, sizeof key,
                                           "\\sys\\sys.ini");
  // A length of 0 may mean an empty entry or a file that could not be read; the last error tells
  // them apart and has to be fetched before another call can change it.
  const bool gelesen = n != 0 || GetLastError() == 0;
  text = key;
  KVI_WipePassword(key, sizeof key);
  if (gelesen && text.empty()) text = kDefaultKey;
  return gelesen;
}

// N is the whole buffer with its closing zero, so N = 12 cuts a longer text to 11 characters. A
// null `out` is skipped.
template <std::size_t N>
void PutText(char* out, const std::string& text) {
  if (out) std::snprintf(out, N, "%s", text.c_str());
}

}  // namespace

extern "C" {

int KVI_GetAnwVSInfo(CKVI_IsamKavi*, char* status, int32_t* number, char* textA, char* textB, int,
                     int, char* textC, int) {
  kvi::ServiceAnswer answer = kvi::ServiceScript::Instance().Next("KVI_GetAnwVSInfo");
  std::string state = kvi::AnswerText(answer, "status", "0");
  PutText<6>(status, state);
  if (number) *number = static_cast<int32_t>(kvi::AnswerNumber(answer, "number", 0));
  PutText<264>(textA, kvi::AnswerText(answer, "a"));
  PutText<264>(textB, kvi::AnswerText(answer, "b"));
  PutText<12>(textC, kvi::AnswerText(answer, "c"));
  kvi::RecordServiceCall("KVI_GetAnwVSInfo", {}, kvi::Quoted(state.c_str()));
  return 0;
}

int KVI_StartAnwVSTransfer(HWND, int32_t number, const char* password, const char* file) {
  // The password is handed to the clearing house, never shown.
  kvi::ServiceAnswer answer = kvi::ServiceScript::Instance().Next("KVI_StartAnwVSTransfer");
  int status = static_cast<int>(kvi::AnswerNumber(answer, "status", 0));
  auto expected = answer.find("password");
  // A null password counts as an empty one, and a mismatch replaces whatever status the script
  // gave.
  if (expected != answer.end() && expected->second != (password ? password : "")) status = 1;
  if (expected != answer.end()) Wipe(expected->second);
  kvi::RecordServiceCall("KVI_StartAnwVSTransfer",
                         {std::to_string(number), "***", kvi::Quoted(file)},
                         std::to_string(status));
  return status;
}

int KVI_DecodeAnwVSPassword(CKVI_IsamKavi* database, const void* officeRecord, char* password,
                            int size) {
  if (!password || size < kAnwVSPasswordSize) return 1;
  std::memset(password, 0, static_cast<std::size_t>(size));
  database = kvi::DatabaseOr(database);
  TRECORDFIELD field{};
  if (!officeRecord || !database ||
      database->KVI_GetRecFieldInfo(0, "OFFICE", "OFFICESA", "D_OF_ANWVS_PASSWORT", 0, field) !=
          ISAM_OK)
    return 1;
  std::string stored(static_cast<const char*>(officeRecord) + field.offset, field.length);
  // The field has a fixed length, so its fill goes before the digits are counted: all from the
  // first zero on, then trailing blanks.
  stored.resize(std::strlen(stored.c_str()));
  while (!stored.empty() && stored.back() == ' ') stored.pop_back();

  int result = 1;
  std::string key;
  // Key stands first because the loop divides by the key's length. At two digits a character, 38
  // digits are the most.
  if (Key(key) && stored.size() % 2 == 0 &&
      stored.size() / 2 <= static_cast<std::size_t>(kLongest)) {
    result = 0;
    for (std::size_t i = 0; i < stored.size() / 2; ++i) {
      // With a key byte of 0x41, the digits 06 give 0x06 ^ 0x41 = 0x47, a 'G'. A non-digit, or a
      // zero that would end the password early, voids the whole result.
      int high = isam::HexDigit(stored[2 * i]);
      int low = isam::HexDigit(stored[2 * i + 1]);
      char c =
          static_cast<char>((high << 4 | low) ^ static_cast<unsigned char>(key[i % key.size()]));
      if (high < 0 || low < 0 || c == '\0') {
        result = 1;
        break;
      }
      password[i] = c;
    }
  }
  // Also removes the characters decoded before a bad digit was met.
  if (result != 0) KVI_WipePassword(password, size);
  Wipe(stored);
  Wipe(key);
  return result;
}

int KVI_EncodeAnwVSPassword(const char* password, char* stored, int size) {
  if (!password || !stored) return 1;
  std::size_t length = std::strlen(password);
  // Nineteen characters need 2 * 19 + 1 = 39 bytes.
  if (length > static_cast<std::size_t>(kLongest) ||
      static_cast<std::size_t>(size) < 2 * length + 1)
    return 1;
  std::string key;
  if (!Key(key)) {
    Wipe(key);
    return 1;
  }
  for (std::size_t i = 0; i < length; ++i) {
    unsigned char c =
        static_cast<unsigned char>(password[i]) ^ static_cast<unsigned char>(key[i % key.size()]);
    // Each call writes two digits and a zero; the next pair overwrites that zero.
    std::snprintf(stored + 2 * i, 3, "%02X", c);
  }
  stored[2 * length] = '\0';
  Wipe(key);
  return 0;
}

void KVI_WipePassword(char* password, int size) {
  if (password && size > 0) explicit_bzero(password, static_cast<std::size_t>(size));
}

}  // extern "C"
