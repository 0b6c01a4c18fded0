#include "sheetcore/client_tax/client_nation.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/record.h"
#include "common/table_names.h"

namespace kvi {

namespace {

// One read by exact key on a table of the office database.
struct Lesung {
  const char* table;
  const char* recordDefinition;
  const char* index;
  const char* field;  // the one field the answer comes from
};

constexpr Lesung kNation{kvi::tabelle::kPAMNATIO, kvi::tabelle::kPAMNATIONSA, "I_AMNA_NATIONID",
                         "D_AMNA_EU"};
constexpr Lesung kBeteiligter{kvi::tabelle::kCMCATOAD, kvi::tabelle::kCMCATOADSA, "I_CMCTA_AUTO",
                              "D_CMCTA_M2PA_AUTO"};
constexpr Lesung kMandantNation{kvi::tabelle::kMAND2, kvi::tabelle::kMAND2SA, "I_M2NR", "D_M2AUSK"};
constexpr Lesung kMandantUStId{kvi::tabelle::kMAND2, kvi::tabelle::kMAND2SA, "I_M2NR", "D_M2VATNR"};

// Shows a failure of the database with its status.
void Melden(CKVI_Window* mask, const Lesung& l, int status) {
  const std::string text =
      std::string("Die Tabelle ") + l.table + " kann nicht gelesen werden (" + l.field + ").";
  mask->KVI_IsamError(mask->GetHandle(), status, text.c_str());
}

// The bytes of the field in the record found by `key` (the key's leading bytes, the rest zero
// bytes); nothing when the record is not there or the read failed. Failures other than "not
// found" are shown first, and `gescheitert` (when given) is set.
bool Lesen(CKVI_Window* mask, const Lesung& l, std::string_view key, std::string& wert,
           bool* gescheitert = nullptr) {
  if (!mask) return false;
  auto melden = [&](int status) {
    Melden(mask, l, status);
    if (gescheitert) *gescheitert = true;
    return false;
  };
  const int recordLength = mask->KVI_GetRecordLng(l.table, l.recordDefinition);
  if (recordLength <= 0) return melden(ISAM_UNKNOWN_NAME);
  TINDEXHEADER index{};
  if (int status = mask->KVI_GetIndexFromName(&index, l.index); status != ISAM_OK)
    return melden(status);
  TRECORDFIELD field{};
  if (int status = mask->KVI_GetRecFieldInfo(1, l.table, l.recordDefinition, l.field, 0, field);
      status != ISAM_OK || field.offset + field.length > recordLength)
    return melden(status != ISAM_OK ? status : ISAM_UNKNOWN_NAME);

  Record record(mask, l.table, l.recordDefinition, index.keyNumber);
  // The key buffer reaches over the whole key of the index, whatever the caller's key holds.
  record.Reserve(0, index.keyLength);
  record.SetKey(0, key.substr(0, std::min<std::size_t>(key.size(), index.keyLength)));
  const int status = record.Read(ISAM_GET_EQUAL);
  if (status == ISAM_KEY_NOT_FOUND) return false;
  if (status != ISAM_OK) return melden(status);
  wert.assign(record.Bytes(field.offset, field.length));
  return true;
}

// The key of a 32-bit number: its four bytes in machine order.
std::string NummernSchluessel(long nummer) {
  const int32_t n = static_cast<int32_t>(nummer);
  return std::string(reinterpret_cast<const char*>(&n), sizeof n);
}

// The text of a field into a caller's buffer of `size` bytes (NUL included), cut to fit.
void Kopieren(const std::string& text, char* ziel, std::size_t size) {
  if (!ziel || size == 0) return;
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(ziel, text.data(), n);
  ziel[n] = '\0';
}

bool TextLesen(CKVI_Window* mask, const Lesung& l, long clientNumber, char* ziel,
               std::size_t size) {
  std::string wert;
  bool gescheitert = false;
  if (!Lesen(mask, l, NummernSchluessel(clientNumber), wert, &gescheitert)) wert.clear();
  Kopieren(wert, ziel, size);
  return !gescheitert;
}

}  // namespace

bool NationIstEU(CKVI_Window* mask, const char* nationCode, bool* gescheitert) {
  std::string wert;
  return Lesen(mask, kNation, nationCode ? nationCode : "", wert, gescheitert) && !wert.empty() &&
         wert[0] == '1';
}

long BeteiligterMandantLesen(CKVI_Window* mask, long linkNumber) {
  std::string wert;
  if (!Lesen(mask, kBeteiligter, NummernSchluessel(linkNumber), wert) || wert.size() < 4) return 0;
  uint32_t mandant = 0;
  std::memcpy(&mandant, wert.data(), sizeof mandant);
  return static_cast<long>(mandant);
}

bool MandantNationLesen(CKVI_Window* mask, long clientNumber, char* nationCode, std::size_t size) {
  return TextLesen(mask, kMandantNation, clientNumber, nationCode, size);
}

void MandantUStIdLesen(CKVI_Window* mask, long clientNumber, char* vatId, std::size_t size) {
  TextLesen(mask, kMandantUStId, clientNumber, vatId, size);
}

bool NationIstInland(const char* nationCode) {
  const std::string_view code = nationCode ? nationCode : "";
  return code == "   " || code == "D  ";
}

SteuerStatus SteuerStatusDerNation(CKVI_Window* mask, const char* nationCode, bool* gescheitert) {
  if (NationIstInland(nationCode)) return SteuerStatus::Inland;
  return NationIstEU(mask, nationCode, gescheitert) ? SteuerStatus::EU : SteuerStatus::Drittland;
}

}  // namespace kvi
