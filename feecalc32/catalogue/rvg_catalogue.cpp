#include "feecalc32/catalogue/rvg_catalogue.h"

#include <algorithm>
#include <cstring>

#include "sheetcore/cost_sheet_line.h"

namespace kvi {

std::string RvgFeldname(const char* name, char version) {
  std::string n = name;
  if (version >= '2' && version <= '4') n += version;
  return n;
}

RvgKatalogSatz::RvgKatalogSatz(CKVI_Window* mask, std::string table, std::string recordDefinition,
                               char version)
    : mask_(mask),
      table_(std::move(table)),
      recordDefinition_(std::move(recordDefinition)),
      version_(version) {}

RvgKatalogSatz RvgKatalogSatz::Gebuehren(CKVI_Window* mask, char version) {
  const RvgKatalog katalog = RvgKatalogDerVersion(version);
  return RvgKatalogSatz(mask, katalog.tabelle, katalog.satz, version);
}

RvgKatalogSatz RvgKatalogSatz::Kuerzel(CKVI_Window* mask, char version) {
  if (version < '1' || version > '4') return RvgKatalogSatz(mask, "", "", version);
  std::string table = "AGEBRVG";
  if (version != '1') table += version;
  return RvgKatalogSatz(mask, table, table + "SA", version);
}

int RvgKatalogSatz::Lesen(std::string_view code) {
  if (table_.empty() || !mask_) return kKeinPuffer;
  int laenge = mask_->KVI_GetRecordLng(table_.c_str(), recordDefinition_.c_str());
  const int schluessel = mask_->KVI_GetIndexLng(table_.c_str(), 1);
  if (laenge <= 0 || schluessel <= 0) return kKeinPuffer;
  record_.assign(laenge + 1, '\0');
  key_.assign(schluessel + 1, ' ');
  key_[schluessel] = '\0';
  std::memcpy(key_.data(), code.data(), std::min<std::size_t>(code.size(), schluessel));
  length_ = laenge;
  return mask_->KVI_isamkavi(ISAM_GET_EQUAL, "", table_.c_str(), record_.data(), &laenge,
                             key_.data(), 1);
}

bool RvgKatalogSatz::Feld(const char* name, TRECORDFIELD& f) const {
  return mask_->KVI_GetRecFieldInfo(1, table_.c_str(), recordDefinition_.c_str(),
                                    RvgFeldname(name, version_).c_str(), 0, f) == 0 &&
         f.offset + f.length <= length_;
}

std::string RvgKatalogSatz::Text(const char* name, int laenge) const {
  TRECORDFIELD f{};
  if (!Feld(name, f)) return {};
  const int n = laenge > 0 ? std::min(laenge, length_ - f.offset) : f.length;
  return std::string(record_.data() + f.offset, n);
}

double RvgKatalogSatz::Zahl(const char* name) const {
  TRECORDFIELD f{};
  double wert = 0;
  if (Feld(name, f) && f.length == sizeof wert)
    std::memcpy(&wert, record_.data() + f.offset, sizeof wert);
  return wert;
}

unsigned char RvgKatalogSatz::Byte(const char* name) const {
  TRECORDFIELD f{};
  return Feld(name, f) ? static_cast<unsigned char>(record_[f.offset]) : 0;
}

}  // namespace kvi
