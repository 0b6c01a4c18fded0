/*
 * Answers a statement of claims from a scripted answer instead of computing it. The constructor
 * first copies the three incoming records, then takes one answer from the script and spreads it
 * over the output record, the hand-back value in FA_Init, the movement flag and the table CRWFASI.
 * The copies live in one process-wide object that each new statement replaces, and the journal
 * entry is built from them, so it shows the input and not the results.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "claims32/claims32.h"
#include "isamdb/status.h"
#include "officecore3/officecore3.h"
#include "winapi/services.h"

namespace kvi {

namespace {

// A local static is built on first use, so it does not depend on the order in which other files'
// globals are initialised.
StatementCall& Last() {
  static StatementCall call;
  return call;
}

// The non-zero bytes of a record as the journal shows them: "offset=hex" for each run.
std::string Runs(const std::string& bytes) {
  // For example, the bytes 00 00 0A 01 00 05 give "2=0A01 5=05". A record without a non-zero byte
  // gives "0".
  std::string text;
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] == '\0') {
      ++i;
      continue;
    }
    if (!text.empty()) text += ' ';
    text += std::to_string(i) + "=";
    for (; i < bytes.size() && bytes[i] != '\0'; ++i) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(bytes[i]));
      text += hex;
    }
  }
  return text.empty() ? "0" : text;
}

template <class Record>
std::string Bytes(const Record* record) {
  // A null record becomes an empty string, which Runs shows as "0", just like a record of zeros.
  return record ? std::string(reinterpret_cast<const char*>(record), sizeof(Record)) : "";
}

// Puts the scripted values into the output record: texts, doubles and integers by offset, each
// only where it lies wholly inside the record.
void Fill(KVI_FA_Ausgabe* output, const ServiceAnswer& answer) {
  auto* bytes = reinterpret_cast<char*>(output);
  constexpr std::size_t size = sizeof(KVI_FA_Ausgabe);
  for (const auto& [name, value] : answer) {
    if (name.size() < 2 || (name[0] != 't' && name[0] != 'd' && name[0] != 'l')) continue;
    char* end = nullptr;
    const unsigned long offset = std::strtoul(name.c_str() + 1, &end, 10);
    // The rest of the name must be a number, so a key such as "texte" is passed over.
    if (*end != '\0' || offset >= size) continue;
    if (name[0] == 't') {
      // The count includes the NUL but stops at the record's end: at offset 360 five bytes remain,
      // so "ABCDEF" is stored as "ABCDE" without a NUL.
      const std::size_t n = std::min(value.size() + 1, size - offset);
      std::memcpy(bytes + offset, value.c_str(), n);
    } else if (name[0] == 'd' && offset + sizeof(double) <= size) {
      double number = 0;
      StringToDouble(&number, value.c_str());
      // Copied bytewise because the record is packed and the offset need not be aligned. A double
      // at 357 just fits (357 + 8 = 365); one at 358 is left out.
      std::memcpy(bytes + offset, &number, sizeof number);
    } else if (name[0] == 'l' && offset + sizeof(int32_t) <= size) {
      const int32_t number = static_cast<int32_t>(std::atol(value.c_str()));
      std::memcpy(bytes + offset, &number, sizeof number);
    }
  }
}

// The statement's lines in CRWFASI of the user's report folder (the folder of kind 4 and the
// user's short name), the table made anew.
void WriteLines(CKVI_IsamKavi* database, const ServiceAnswer& answer) {
  if (!database) return;
  char user[16] = "";
  KVI_GetUser(user);
  const std::string folder = std::string(KVI_GetPath(4)) + user + "\\";
  database->MakeFolder(folder.c_str());
  int length = database->KVI_GetRecordLng("CRWFASI", "CRWFASISA");
  // The columns written below end at 4 + 10 + 70 = 84, so a shorter record could not hold them.
  if (length < 84) return;
  if (database->KVI_isamkavi(ISAM_CREATE, folder.c_str(), "CRWFASI", nullptr, &length, nullptr,
                             0) != ISAM_OK)
    return;
  // The first missing number ends the lines: with zeile1 and zeile3 but no zeile2, one line is
  // written.
  for (int n = 1;; ++n) {
    auto line = answer.find("zeile" + std::to_string(n));
    if (line == answer.end()) break;
    std::string record(static_cast<std::size_t>(length), ' ');
    std::memset(record.data(), 0, 4);
    const std::size_t bar = line->second.find('|');
    const std::string first = line->second.substr(0, bar);
    const std::string rest = bar == std::string::npos ? "" : line->second.substr(bar + 1);
    // Both lengths are cut to the same limit, so each replacement overwrites blanks and the record
    // keeps its length.
    record.replace(4, std::min<std::size_t>(first.size(), 10), first.substr(0, 10));
    record.replace(14, std::min<std::size_t>(rest.size(), 70), rest.substr(0, 70));
    char key[256] = {};
    int size = length;
    database->KVI_isamkavi(ISAM_INSERT, folder.c_str(), "CRWFASI", record.data(), &size, key, 1);
  }
  int size = length;
  database->KVI_isamkavi(ISAM_CLOSE, folder.c_str(), "CRWFASI", nullptr, &size, nullptr, 0);
}

}  // namespace

const StatementCall& LastStatementCall() {
  return Last();
}

}  // namespace kvi

CKVI_FORD::CKVI_FORD(CKVI_Window*, KVI_FA_Ausgabe** output, CKVI_IsamKavi* database, FA_Init* init,
                     KVI_FA_TEXTBEGRIFFE** texts) {
  KVI_FA_Ausgabe* out = output ? *output : nullptr;
  KVI_FA_TEXTBEGRIFFE* text = texts ? *texts : nullptr;
  // Must come before Fill and the change to wert52, which overwrite the caller's records.
  kvi::Last() = {kvi::Bytes(init), kvi::Bytes(out), kvi::Bytes(text)};
  const kvi::ServiceAnswer answer = kvi::ServiceScript::Instance().Next("CKVI_FORD");
  bewegung_ = kvi::AnswerNumber(answer, "bewegung", 1) != 0;
  if (out) kvi::Fill(out, answer);
  if (init && answer.count("init52"))
    init->wert52 = static_cast<int32_t>(kvi::AnswerNumber(answer, "init52", 0));
  kvi::WriteLines(database, answer);
  kvi::RecordServiceCall(
      "CKVI_FORD",
      {"FA_Init " + kvi::Runs(kvi::Last().init), "KVI_FA_Ausgabe " + kvi::Runs(kvi::Last().output),
       "KVI_FA_TEXTBEGRIFFE " + kvi::Runs(kvi::Last().texts)},
      "0");
}

bool CKVI_FORD::Test_BewegVektor() {
  kvi::RecordServiceCall("CKVI_FORD::Test_BewegVektor", {}, bewegung_ ? "1" : "0");
  return bewegung_;
}
