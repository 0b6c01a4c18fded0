// Shared record look-ups of the billing functions.
#include "feecalc32/records/record_lookups.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/record.h"
#include "common/table_names.h"
#include "officecore3/officecore3.h"

namespace kvi {

namespace {

// The key length of an index of the mask's database, 0 when the index is unknown.
int KeyLength(CKVI_Window* mask, const char* index, int* keyNumber) {
  TINDEXHEADER header{};
  if (mask->KVI_GetIndexFromName(&header, index) != 0) return 0;
  if (keyNumber) *keyNumber = header.keyNumber;
  return header.keyLength;
}

// Copies `text` into a caller's buffer of `size` bytes (NUL included), cut to fit.
void CopyCut(char* target, std::size_t size, const std::string& text) {
  if (!target || size == 0) return;
  std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(target, text.data(), n);
  target[n] = '\0';
}

// A file's, client's or party's number of a link record, only compared or handed on.
uint32_t NumberAt(const Record& record, const TRECORDFIELD& field) {
  return static_cast<uint32_t>(SatzKennzahl(record, field.offset));
}

}  // namespace

std::vector<char> NummernSchluessel(std::initializer_list<uint32_t> nummern) {
  std::vector<char> key(kLaengsterSchluessel + 1, '\0');
  std::size_t at = 0;
  for (uint32_t n : nummern) {
    if (at + sizeof n > kLaengsterSchluessel) break;
    std::memcpy(key.data() + at, &n, sizeof n);
    at += sizeof n;
  }
  return key;
}

std::string TextFeld(CKVI_ClassBase& satz, const char* feld) {
  std::vector<char> buffer(static_cast<std::size_t>(std::max(satz.RecordLength(), 0)) + 1, '\0');
  satz.GetStrField(buffer.data(), feld, static_cast<int>(buffer.size()));
  Strip(buffer.data());
  return buffer.data();
}

Einwand JahrhundertBestimmen(char* jahr, CKVI_IsamKavi* database) {
  if (!jahr || std::strlen(jahr) < 4) return {};
  // Both characters are digits, or the year is none: "ab" or "2 " is no year 2000 or 2020.
  const Geprueft<long> zweistellig =
      ZiffernLesen(std::string_view(jahr + 2, 2), 2, "Das Jahr", kJahrZweistellig);
  if (!zweistellig) return zweistellig.Fehler();
  long officeYear = KVI_GetOfficeLongValue(database, "D_OF_SO_JAHR", 0, 0);
  bool neunzehn = ExpandTwoDigitYear(static_cast<int>(*zweistellig), officeYear) < 2000;
  jahr[0] = neunzehn ? '1' : '2';
  jahr[1] = neunzehn ? '9' : '0';
  return {};
}

void RechNr2000Bilden(const char* kurz, char* lang, CKVI_IsamKavi* database) {
  if (!kurz || !lang) return;
  // A short number shorter than its ten characters reads as blanks behind its end.
  char nummer[11];
  std::memset(nummer, ' ', 10);
  std::memcpy(nummer, kurz, strnlen(kurz, 10));
  char jahr[5] = {' ', ' ', nummer[8], nummer[9], '\0'};
  // An invoice number whose year is no two digits keeps them as they are: no invoice has it.
  (void)JahrhundertBestimmen(jahr, database);
  std::memcpy(lang, nummer, 8);
  std::memcpy(lang + 8, jahr, 4);
}

uint32_t AdressVerknuepfungSuchen(CKVI_Window* mask, uint32_t akte, uint32_t mandant,
                                  uint32_t beteiligter, bool* gescheitert) {
  if (!mask) return 0;
  static constexpr const char* kTable = kvi::tabelle::kCMCATOAD;
  static constexpr const char* kRecord = kvi::tabelle::kCMCATOADSA;
  int keyNumber = 0;
  int keyLength = KeyLength(mask, "I_CMCTA_AZ_M2_VIEW", &keyNumber);
  if (keyLength <= 0) return 0;
  Record record(mask, kTable, kRecord, keyNumber);
  if (record.Length() <= 0) return 0;
  // File, client and party number and a zero byte.
  const std::vector<char> key = NummernSchluessel({akte, mandant, beteiligter});
  record.SetKey(0, std::string_view(key.data(), key.size()));

  TRECORDFIELD party{}, client{}, file{};
  if (mask->KVI_GetRecFieldInfo(1, kTable, kRecord, "D_CMCTA_M2PA_AUTO", 0, party) != 0 ||
      mask->KVI_GetRecFieldInfo(1, kTable, kRecord, "D_CMCTA_M2_AUTO", 0, client) != 0 ||
      mask->KVI_GetRecFieldInfo(1, kTable, kRecord, "D_CMCTA_AZ_AUTO", 0, file) != 0)
    return 0;

  const int status = record.Read(ISAM_GET_GREATER_OR_EQUAL);
  if (status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE) return 0;
  if (status != ISAM_OK) {
    const std::string text =
        std::string("Die Tabelle ") + kTable + " kann nicht gelesen werden (D_CMCTA_M2PA_AUTO).";
    mask->KVI_IsamError(mask->GetHandle(), status, text.c_str());
    if (gescheitert) *gescheitert = true;
    return 0;
  }
  bool sameFileAndClient = NumberAt(record, file) == akte && NumberAt(record, client) == mandant;
  if (beteiligter != 0) {
    if (!sameFileAndClient || NumberAt(record, party) != beteiligter) return 0;
    uint32_t own = 0;
    std::memcpy(&own, record.Data(), sizeof own);  // the link's own number leads the record
    return own;
  }
  if (!sameFileAndClient) return 0;
  uint32_t linked = NumberAt(record, party);
  return linked != 0 ? linked : mandant;
}

int VersichererSchadenLesen(CKVI_Window* mask, uint32_t akte, uint32_t verknuepfung,
                            uint32_t versicherer, char* schaden, std::size_t schadenGroesse,
                            uint32_t* verknuepfungAus, char* versichererText,
                            std::size_t versichererGroesse) {
  if (!mask || !schaden || schadenGroesse == 0) return ISAM_INVALID_OPERATION;
  CKVI_IsamKavi* database = mask->KVI_ReturnDatabasePointer();

  // The file's links in key order (the index holds the file number alone): the link of the
  // number asked for when it is the insurer's (or names no insurer), else the insurer's first.
  // A link of another insurer never answers.
  CKVI_ClassBase link(database, kvi::tabelle::kCMTOGDV, kvi::tabelle::kCMTOGDVSA);
  std::vector<char> linkKey = NummernSchluessel({akte});
  std::vector<char> gefunden;
  bool genau = false;
  int status = link.DoRecord(linkKey.data(), "I_CMGDV_AZ_AUTO", ISAM_GET_EQUAL);
  for (; status == ISAM_OK && !genau;
       status = link.DoRecord(linkKey.data(), "I_CMGDV_AZ_AUTO", ISAM_GET_NEXT)) {
    long datei = 0, nummer = 0, adresse = 0;
    link.GetLongField(&datei, "D_CMGDV_AZ_AUTO");
    if (static_cast<uint32_t>(datei) != akte) break;
    link.GetLongField(&nummer, "D_CMGDV_AUTO");
    link.GetLongField(&adresse, "D_CMGDV_M2_AUTO");
    const bool desVersicherers = static_cast<uint32_t>(adresse) == versicherer;
    genau = verknuepfung != 0 && static_cast<uint32_t>(nummer) == verknuepfung &&
            (desVersicherers || adresse == 0);
    if (genau || (desVersicherers && gefunden.empty()))
      gefunden.assign(link.Record(), link.Record() + link.RecordLength());
    if (genau) break;
  }
  if (status == ISAM_OK || status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE)
    status = gefunden.empty() ? ISAM_KEY_NOT_FOUND : ISAM_OK;
  if (!gefunden.empty()) {
    std::copy(gefunden.begin(), gefunden.end(), link.Record());
    if (versichererText)
      CopyCut(versichererText, versichererGroesse, TextFeld(link, "D_CMGDV_VUNR"));
    CopyCut(schaden, schadenGroesse, TextFeld(link, "D_CMGDV_SCHADNR"));
    long number = 0;
    link.GetLongField(&number, "D_CMGDV_AUTO");
    if (verknuepfungAus) *verknuepfungAus = static_cast<uint32_t>(number);
  }

  if (schaden[0] == '\0') {
    CKVI_ClassBase accident(database, kvi::tabelle::kUNFALLS1, kvi::tabelle::kUNFALLS1SA);
    std::vector<char> accidentKey = NummernSchluessel({akte});
    status = accident.DoRecord(accidentKey.data(), "I_UNF1AZ", ISAM_GET_EQUAL);
    long insurer = 0;
    if (status == 0 && accident.GetLongField(&insurer, "D_UN_A_REVE") == 0 &&
        static_cast<uint32_t>(insurer) == versicherer)
      CopyCut(schaden, schadenGroesse, TextFeld(accident, "D_UN_A_RSCHAD"));
  }
  return status;
}

}  // namespace kvi
