/*
 * Gives access to records whose table, record definition and fields are known only at run time,
 * and reports in German which of these names the database lacks. TabellenSatz holds the buffers,
 * and its bounds check guards the accessors that work by offset. The free functions build on it:
 * FeldAusArgument resolves a field number and, on failure, has FeldUnbekannt look the field up
 * again to word the message. The number helpers then move values through the field that was found.
 * MaskenTransaktion keeps a start that failed apart from a transaction that is already running, so
 * callers should ask for its error before they write.
 */
#include "feecalc32/records/record_access.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "common/frame.h"
#include "isamdb/dictionary.h"

namespace kvi {

// The initializers depend on the order in which the class declares its members: names before
// lengths, lengths before buffers. Reordering the declarations would size the buffers from values
// not yet set.
TabellenSatz::TabellenSatz(CKVI_Window* mask, std::string table, std::string recordDefinition,
                           int keyNumber, std::string path)
    : mask_(mask),
      table_(std::move(table)),
      recordDefinition_(std::move(recordDefinition)),
      keyNumber_(keyNumber),
      path_(std::move(path)),
      recordLength_(std::max(0, mask->KVI_GetRecordLng(table_.c_str(), recordDefinition_.c_str()))),
      keyLength_(std::max(0, mask->KVI_GetIndexLng(table_.c_str(), keyNumber))),
      record_(recordLength_ + 1, '\0'),
      key_(keyLength_ + 1, '\0') {}

void TabellenSatz::Fuellen(char fill) {
  std::fill(record_.begin(), record_.end() - 1, fill);
}

void TabellenSatz::Leeren() {
  // Blanks must come first, as this fill covers the whole record and would overwrite the zeros of
  // the double fields.
  Fuellen(' ');
  DoubleFelderNullen(mask_, table_, recordDefinition_, record_.data(), recordLength_);
}

void TabellenSatz::SchluesselFuellen(char fill) {
  std::fill(key_.begin(), key_.end() - 1, fill);
}

void TabellenSatz::SchluesselSetzen(int at, std::string_view bytes) {
  if (at < 0 || at >= keyLength_) return;
  std::size_t n = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(keyLength_ - at));
  std::memcpy(key_.data() + at, bytes.data(), n);
}

// The leading 1 selects the lookup by name, where FeldNachNummer passes 0 and a number. `field` is
// reset first so that nothing from an earlier lookup remains, but it may be filled even when the
// result is false, namely when the field is empty or reaches outside the record.
bool TabellenSatz::FeldNachName(const char* name, TRECORDFIELD& field) const {
  field = TRECORDFIELD{};
  return mask_->KVI_GetRecFieldInfo(1, table_.c_str(), recordDefinition_.c_str(), name, 0, field) ==
             ISAM_OK &&
         field.length > 0 && Innen(field.offset, field.length);
}

bool TabellenSatz::FeldNachNummer(int number, TRECORDFIELD& field) const {
  field = TRECORDFIELD{};
  return mask_->KVI_GetRecFieldInfo(0, table_.c_str(), recordDefinition_.c_str(), nullptr, number,
                                    field) == ISAM_OK &&
         field.length > 0 && Innen(field.offset, field.length);
}

int TabellenSatz::Lesen(int operation) {
  int length = recordLength_;
  return mask_->KVI_isamkavi(operation, path_.c_str(), table_.c_str(), record_.data(), &length,
                             key_.data(), keyNumber_);
}

int TabellenSatz::Einfuegen() {
  return Lesen(ISAM_INSERT);
}

int TabellenSatz::Aendern() {
  return Lesen(ISAM_UPDATE);
}

int TabellenSatz::Loeschen() {
  return Lesen(ISAM_DELETE);
}

bool TabellenSatz::Innen(int offset, int length) const {
  // The end may equal the record length: in a record of 100 bytes, offset 96 with length 4 fits,
  // and offset 97 doesn't.
  return offset >= 0 && length >= 0 && offset + length <= recordLength_;
}

std::string_view TabellenSatz::Bytes(int offset, int length) const {
  if (!Innen(offset, length)) return {};
  return {record_.data() + offset, static_cast<std::size_t>(length)};
}

void TabellenSatz::BytesSetzen(int offset, std::string_view bytes) {
  // Writes all or nothing, unlike SchluesselSetzen, which shortens what doesn't fit.
  if (!Innen(offset, static_cast<int>(bytes.size()))) return;
  std::memcpy(record_.data() + offset, bytes.data(), bytes.size());
}

int32_t TabellenSatz::Long(int offset) const {
  int32_t value = 0;
  if (Innen(offset, 4)) std::memcpy(&value, record_.data() + offset, 4);
  return value;
}

void TabellenSatz::LongSetzen(int offset, int32_t value) {
  if (Innen(offset, 4)) std::memcpy(record_.data() + offset, &value, 4);
}

double TabellenSatz::Double(int offset) const {
  double value = 0;
  if (Innen(offset, 8)) std::memcpy(&value, record_.data() + offset, 8);
  return value;
}

void TabellenSatz::DoubleSetzen(int offset, double value) {
  if (Innen(offset, 8)) std::memcpy(record_.data() + offset, &value, 8);
}

bool TabellenSatz::TextSetzen(const TRECORDFIELD& field, std::string_view text) {
  if (text.size() > field.length || !Innen(field.offset, field.length)) return false;
  char* at = record_.data() + field.offset;
  // Blanking the whole field first removes the tail of a longer old value: "AB" in a field of 5
  // becomes "AB" and three blanks.
  std::memset(at, ' ', field.length);
  std::memcpy(at, text.data(), text.size());
  return true;
}

MaskenTransaktion::MaskenTransaktion(CKVI_Window* mask) : mask_(mask) {
  int status = mask_->KVI_StartTransaction();
  own_ = status == ISAM_OK;
  // ISAM_TRANSACTION_ERROR is taken to mean that the caller's transaction is running, so it leaves
  // both own_ and error_ unset. Any other failure is kept for Fehler.
  if (status != ISAM_OK && status != ISAM_TRANSACTION_ERROR) error_ = status;
}

MaskenTransaktion::~MaskenTransaktion() {
  Verwerfen();
}

int MaskenTransaktion::Abschliessen() {
  if (!own_) return ISAM_OK;
  own_ = false;
  return mask_->KVI_EndTransaction();
}

void MaskenTransaktion::Verwerfen() {
  if (!own_) return;
  own_ = false;
  mask_->KVI_AbortTransaction();
}

int TabellenStatus(CKVI_Window* mask, const char* table, const char* recordDefinition,
                   int keyNumber) {
  const char* satzart = recordDefinition ? recordDefinition : "";
  // The table is asked for alone first, so that a bad table name is settled before the record
  // definition and the key number are tried.
  if (mask->KVI_GetRecordLng(table ? table : "", "") <= 0) return ISAM_UNKNOWN_NAME;
  if (*satzart && mask->KVI_GetRecordLng(table, satzart) <= 0) return ISAM_UNKNOWN_NAME;
  if (mask->KVI_GetIndexLng(table, keyNumber) <= 0) return ISAM_INVALID_KEY_NUMBER;
  return ISAM_OK;
}

int TabelleUnbekannt(CKVI_Window* mask, const char* table, const char* recordDefinition,
                     int keyNumber, int status, int result) {
  const std::string tabelle = table ? table : "";
  const std::string satzart = recordDefinition ? recordDefinition : "";
  std::string text;
  // Asks for the table again because ISAM_UNKNOWN_NAME stands for an unknown table as well as an
  // unknown record definition, and the status alone can't tell which one to name.
  if (mask->KVI_GetRecordLng(tabelle.c_str(), "") <= 0)
    text = "Die Tabelle " + tabelle + " ist in der Datenbank nicht vorhanden.";
  else if (status == ISAM_INVALID_KEY_NUMBER)
    text = "Die Tabelle " + tabelle + " hat keinen Schlüssel " + std::to_string(keyNumber) + ".";
  else
    text = "Die Tabelle " + tabelle + " hat keine Satzart " + satzart + ".";
  text += " Fehlerstatus: " + std::to_string(status);
  SystemMessage(mask, text.c_str());
  return result;
}

namespace {

// The message of a field that the record definition lacks (`gefunden` false) or that has not
// the length `laenge`; an unknown table or record definition is reported as such.
int FeldMeldung(CKVI_Window* mask, const TabellenSatz& satz, const std::string& feld, bool gefunden,
                const TRECORDFIELD& field, int laenge, int result) {
  // Checked before the field is blamed, since no field can be found in an unknown table. A bad key
  // number doesn't divert the message, as it has no bearing on fields.
  const int status =
      TabellenStatus(mask, satz.Tabelle().c_str(), satz.Satzart().c_str(), satz.Schluesselnummer());
  if (status == ISAM_UNKNOWN_NAME)
    return TabelleUnbekannt(mask, satz.Tabelle().c_str(), satz.Satzart().c_str(),
                            satz.Schluesselnummer(), status, result);
  std::string text = "Die Satzart " + satz.Satzart() + " der Tabelle " + satz.Tabelle();
  // With `laenge` 4 and a field of 8 bytes the text ends in "hat die Länge 8 statt 4."; with
  // `laenge` 0 the "statt" part is dropped.
  if (!gefunden)
    text += " hat kein Feld " + feld + ".";
  else
    text += ": das Feld " + feld + " (" + field.name + ") hat die Länge " +
            std::to_string(field.length) + (laenge > 0 ? " statt " + std::to_string(laenge) : "") +
            ".";
  SystemMessage(mask, text.c_str());
  return result;
}

}  // namespace

int FeldUnbekannt(CKVI_Window* mask, const TabellenSatz& satz, long number, int laenge,
                  int result) {
  TRECORDFIELD field{};
  // Asks the mask directly instead of FeldNachNummer, so a field that exists but lies outside the
  // record still counts as found and is reported with its name and length. The range test comes
  // before the cast to int; 70000, for instance, is reported as missing without a lookup.
  const bool gefunden =
      number >= 1 && number <= 0xFFFF &&
      mask->KVI_GetRecFieldInfo(0, satz.Tabelle().c_str(), satz.Satzart().c_str(), nullptr,
                                static_cast<int>(number), field) == ISAM_OK;
  return FeldMeldung(mask, satz, std::to_string(number), gefunden, field, laenge, result);
}

int FeldUnbekannt(CKVI_Window* mask, const TabellenSatz& satz, const char* name, int laenge,
                  int result) {
  TRECORDFIELD field{};
  const bool gefunden = mask->KVI_GetRecFieldInfo(1, satz.Tabelle().c_str(), satz.Satzart().c_str(),
                                                  name, 0, field) == ISAM_OK;
  return FeldMeldung(mask, satz, name, gefunden, field, laenge, result);
}

bool FeldAusArgument(CKVI_Window* mask, const TabellenSatz& satz, long nummer, int hoechstens,
                     TRECORDFIELD& feld) {
  // `feld` can be filled although the result is false, as when the field is wider than
  // `hoechstens`, so use it only after true.
  if (nummer >= 1 && nummer <= 0xFFFF && satz.FeldNachNummer(static_cast<int>(nummer), feld) &&
      (hoechstens == 0 || feld.length <= hoechstens))
    return true;
  FeldUnbekannt(mask, satz, nummer, hoechstens, kFailed);
  return false;
}

uint32_t ZahlImFeld(const TabellenSatz& satz, const TRECORDFIELD& feld) {
  // Starts at zero because a short field overwrites just the low bytes: the two bytes 34 12 (hex)
  // give 0x1234.
  uint32_t wert = 0;
  std::string_view bytes = satz.Bytes(feld.offset, std::min<int>(feld.length, 4));
  if (!bytes.empty()) std::memcpy(&wert, bytes.data(), bytes.size());
  return wert;
}

void ZahlSetzen(TabellenSatz& satz, const TRECORDFIELD& feld, uint32_t wert) {
  // A number too large for the field loses its high bytes without notice: 70000 in a field of 2
  // bytes is stored as 4464. In a field wider than 4 bytes, those after the fourth keep their
  // content.
  satz.BytesSetzen(feld.offset, std::string_view(reinterpret_cast<const char*>(&wert),
                                                 std::min<std::size_t>(feld.length, 4)));
}

void DoubleFelderNullen(CKVI_Window* mask, const std::string& table,
                        const std::string& recordDefinition, char* record, int length) {
  constexpr double kNull = 0.0;
  // Field numbers of a record definition run from 1 without a gap.
  TRECORDFIELD field{};
  // The first number that can't be looked up ends the loop, so an unknown table or record
  // definition leaves the record unchanged.
  for (int number = 1; mask->KVI_GetRecFieldInfo(0, table.c_str(), recordDefinition.c_str(),
                                                 nullptr, number, field) == ISAM_OK;
       ++number) {
    if (field.type == static_cast<unsigned char>(isam::FieldType::Double) &&
        field.length == sizeof kNull && field.offset + field.length <= length)
      std::memcpy(record + field.offset, &kNull, sizeof kNull);
  }
}

}  // namespace kvi
