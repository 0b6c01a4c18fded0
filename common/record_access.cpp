/*
 * Keeps work on the database tables consistent and turns a wrong table, key or field into a
 * message for the user. MaskenTransaktion and Durchlauf tie a transaction and a read snapshot to
 * the life of an object, so leaving the scope ends them. The checks share one path: TabellenStatus
 * finds the status, TabelleUnbekannt words it, and the field checks ask it again so that a missing
 * table is reported before a missing field. TabelleDerItems and FeldAusArgument have already
 * reported their failure when they come back empty or false, so their callers need no message of
 * their own.
 */
#include "common/record_access.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "common/mask_function.h"
#include "isamdb/dictionary.h"
#include "isamdb/engine.h"
#include "isamdb/status.h"

namespace kvi {

// Three outcomes: with ISAM_OK this object owns the transaction. With ISAM_TRANSACTION_ERROR it
// owns none and reports no error, so ending it is left to others. With another status writes are
// refused under that status, and the earlier refusal is kept for the destructor.
MaskenTransaktion::MaskenTransaktion(CKVI_Window* mask) : mask_(mask) {
  int status = mask_->KVI_StartTransaction();
  own_ = status == ISAM_OK;
  if (status != ISAM_OK && status != ISAM_TRANSACTION_ERROR) {
    error_ = status;
    if (CKVI_IsamKavi* db = mask_->KVI_ReturnDatabasePointer())
      refusedBefore_ = db->KVI_RefuseWrites(status);
  }
}

MaskenTransaktion::~MaskenTransaktion() {
  // Rolls back unless Abschliessen or Verwerfen ran before, since both clear `own_`. The refusal
  // of writes is then put back to what it was, so nested objects restore each other's state in
  // turn.
  Verwerfen();
  if (error_)
    if (CKVI_IsamKavi* db = mask_->KVI_ReturnDatabasePointer())
      db->KVI_RefuseWrites(refusedBefore_);
}

LeseSchnappschuss::LeseSchnappschuss(CKVI_Window* mask)
    : snapshot_(mask ? mask->KVI_ReturnDatabasePointer() : nullptr) {}

Durchlauf::Durchlauf(Record& satz, int erste) : satz_(satz) {
  schnappschuss_.emplace(satz.Mask());
  // The snapshot is taken before the first read, so that read already runs under it. If it fails,
  // nothing is read and its error becomes the status; test the status before using the record.
  status_ = schnappschuss_->Fehler() ? schnappschuss_->Fehler() : satz_.Read(erste);
}

int Durchlauf::Weiter(int operation) {
  // The previous status is not looked at, so the caller's loop must stop on a status other than
  // ISAM_OK.
  return status_ = satz_.Read(operation);
}

int Durchlauf::Weiter() {
  return Weiter(ISAM_GET_NEXT);
}

void Durchlauf::Beenden() {
  // Gives up the snapshot before the object's own end; the status stays readable, and a second
  // call does nothing.
  schnappschuss_.reset();
}

int MaskenTransaktion::Abschliessen() {
  if (!own_) return ISAM_OK;
  // Cleared before the call, so the destructor does not abort after a failed commit; the caller
  // must look at the returned status. ISAM_OK also comes back when no transaction was owned.
  own_ = false;
  return mask_->KVI_EndTransaction();
}

int MaskenTransaktion::Verwerfen() {
  if (!own_) return ISAM_OK;
  own_ = false;
  return mask_->KVI_AbortTransaction();
}

std::string TabelleMitUrsache(const std::string& table, int status) {
  // These two statuses are the ordinary ends of a search, so no cause is added to the name.
  if (status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE) return table;
  const char* cause = isam::StatusCause(status);
  if (!*cause) return table;
  return table + ", Fehlerstatus " + std::to_string(status) + ". " + cause;
}

int TabellenStatus(CKVI_Window* mask, const char* table, const char* recordDefinition,
                   int keyNumber) {
  const char* satzart = recordDefinition ? recordDefinition : "";
  // The order matters: table, then record definition, then key. The first two failures share one
  // status, which is why TabelleUnbekannt asks for the table again to tell them apart.
  if (mask->KVI_GetRecordLng(table ? table : "", "") <= 0) return ISAM_UNKNOWN_NAME;
  if (*satzart && mask->KVI_GetRecordLng(table, satzart) <= 0) return ISAM_UNKNOWN_NAME;
  if (mask->KVI_GetIndexLng(table, keyNumber) <= 0) return ISAM_INVALID_KEY_NUMBER;
  return ISAM_OK;
}

int IndexSchluessel(CKVI_Window* mask, const char* index) {
  TINDEXHEADER header{};
  return mask->KVI_GetIndexFromName(&header, index) == ISAM_OK ? header.keyNumber : -1;
}

int TabelleUnbekannt(CKVI_Window* mask, const char* table, const char* recordDefinition,
                     int keyNumber, int status, int result) {
  const std::string tabelle = table ? table : "";
  const std::string satzart = recordDefinition ? recordDefinition : "";
  std::string text;
  if (mask->KVI_GetRecordLng(tabelle.c_str(), "") <= 0)
    text = "Die Tabelle " + tabelle + " ist in der Datenbank nicht vorhanden.";
  else if (status == ISAM_INVALID_KEY_NUMBER)
    text = "Die Tabelle " + tabelle + " hat keinen Schlüssel " + std::to_string(keyNumber) + ".";
  else
    text = "Die Tabelle " + tabelle + " hat keine Satzart " + satzart + ".";
  text += " Fehlerstatus: " + std::to_string(status);
  return Verweigern(mask, text, result);
}

int TabelleJeBenutzer(CKVI_Window* mask, const char* table, int result) {
  CKVI_IsamKavi* db = mask ? mask->KVI_ReturnDatabasePointer() : nullptr;
  const isam::TableDef* def =
      db && db->IsOpen() && table ? db->Engine().Dict().Table(table) : nullptr;
  // Just a table whose home is the user passes. A closed database or an unknown name leaves `def`
  // null and is reported as a missing table.
  if (def && def->home == isam::Home::User) return ISAM_OK;
  // A table that exists is refused for what it is: a table of the office, shared by every clerk.
  const std::string name = table ? table : "";
  const std::string text =
      def ? "Die Tabelle " + name +
                " ist keine Tabelle des Benutzers und wird nicht geleert. Es wurde nichts geändert."
          : "Die Tabelle " + name + " ist in der Datenbank nicht vorhanden. Fehlerstatus: " +
                std::to_string(ISAM_UNKNOWN_NAME);
  return Verweigern(mask, text, result);
}

namespace {

// The message of a field that the record definition lacks (`gefunden` false) or that has not
// the length `laenge`; an unknown table or record definition is reported as such.
int FeldMeldung(CKVI_Window* mask, const Record& satz, const std::string& feld, bool gefunden,
                const TRECORDFIELD& field, int laenge, int result) {
  const int status =
      TabellenStatus(mask, satz.Table().c_str(), satz.RecordDefinition().c_str(), satz.KeyNumber());
  // A wrong key number is passed over here, because it has no bearing on whether the field exists.
  if (status == ISAM_UNKNOWN_NAME)
    return TabelleUnbekannt(mask, satz.Table().c_str(), satz.RecordDefinition().c_str(),
                            satz.KeyNumber(), status, result);
  // With `laenge` 8 and a field of 4 bytes the message says "4 statt 8"; with `laenge` 0 it names
  // just the length found.
  std::string text = "Die Satzart " + satz.RecordDefinition() + " der Tabelle " + satz.Table();
  if (!gefunden)
    text += " hat kein Feld " + feld + ".";
  else
    text += ": das Feld " + feld + " (" + field.name + ") hat die Länge " +
            std::to_string(field.length) + (laenge > 0 ? " statt " + std::to_string(laenge) : "") +
            ".";
  return Verweigern(mask, text, result);
}

}  // namespace

int FeldUnbekannt(CKVI_Window* mask, const Record& satz, long number, int laenge, int result) {
  TRECORDFIELD field{};
  const bool gefunden =
      number >= 1 && number <= 0xFFFF &&
      mask->KVI_GetRecFieldInfo(0, satz.Table().c_str(), satz.RecordDefinition().c_str(), nullptr,
                                static_cast<int>(number), field) == ISAM_OK;
  return FeldMeldung(mask, satz, std::to_string(number), gefunden, field, laenge, result);
}

int FeldUnbekannt(CKVI_Window* mask, const Record& satz, const char* name, int laenge, int result) {
  TRECORDFIELD field{};
  const bool gefunden =
      mask->KVI_GetRecFieldInfo(1, satz.Table().c_str(), satz.RecordDefinition().c_str(), name, 0,
                                field) == ISAM_OK;
  return FeldMeldung(mask, satz, name, gefunden, field, laenge, result);
}

std::optional<Record> TabelleDerItems(const Aufruf& a, int item) {
  const std::string tabelle = a.Literal(item);
  const std::string satzart = a.Literal(item + 1);
  const int schluessel = static_cast<int>(a.Zahl(item + 2));
  const int status = TabellenStatus(a.Maske(), tabelle.c_str(), satzart.c_str(), schluessel);
  if (status != ISAM_OK) {
    TabelleUnbekannt(a.Maske(), tabelle.c_str(), satzart.c_str(), schluessel, status, kDone);
    return std::nullopt;
  }
  // Building the record allocates its two buffers. It is built in place inside the optional, and
  // running out of memory becomes a message instead of an exception.
  try {
    return std::optional<Record>(std::in_place, a.Maske(), tabelle, satzart, schluessel);
  } catch (const std::bad_alloc&) {
    Abweisen(a.Maske(), kMsgNoMemory, nullptr, kDone);
    return std::nullopt;
  }
}

bool FeldAusArgument(CKVI_Window* mask, const Record& satz, long nummer, int hoechstens,
                     TRECORDFIELD& feld) {
  // `hoechstens` is an upper limit and 0 means none: with 4, a field of 2 bytes passes and one of
  // 8 is refused.
  if (nummer >= 1 && nummer <= 0xFFFF && satz.FieldByNumber(static_cast<int>(nummer), feld) &&
      (hoechstens == 0 || feld.length <= hoechstens))
    return true;
  FeldUnbekannt(mask, satz, nummer, hoechstens, kFailed);
  return false;
}

void ZahlSetzen(Record& satz, const TRECORDFIELD& feld, uint32_t wert) {
  // Copies the first bytes of `wert` in memory order, which on a little-endian machine are the low
  // ones: 300 in a one-byte field leaves 44. In a field wider than 4 bytes the rest stays as it
  // was.
  satz.SetBytes(feld.offset, std::string_view(reinterpret_cast<const char*>(&wert),
                                              std::min<std::size_t>(feld.length, 4)));
}

}  // namespace kvi
