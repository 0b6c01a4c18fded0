// Records of tables that the caller names in an argument string: record and key buffers of the
// lengths the data dictionary reports, fields looked up by name or by number and moved by
// offset, the record operations on one table, and a transaction of the mask's database for the
// functions that write several records as one unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "maskwin3/maskwin3.h"

namespace kvi {

// One record of a table, with its key buffer. Nothing is compiled in: the lengths come from the
// dictionary by name, and an unknown table gives lengths of 0 (every operation on it then
// fails with the status of the record engine).
class TabellenSatz {
 public:
  TabellenSatz(CKVI_Window* mask, std::string table, std::string recordDefinition, int keyNumber,
               std::string path = "");

  CKVI_Window* Maske() const { return mask_; }
  const std::string& Tabelle() const { return table_; }
  const std::string& Satzart() const { return recordDefinition_; }
  int Schluesselnummer() const { return keyNumber_; }
  int Laenge() const { return recordLength_; }
  int SchluesselLaenge() const { return keyLength_; }

  char* Daten() { return record_.data(); }
  const char* Daten() const { return record_.data(); }
  char* Schluessel() { return key_.data(); }
  const char* Schluessel() const { return key_.data(); }
  // Fills the whole record (or key) with `fill`.
  void Fuellen(char fill);
  // A blank record: blanks, and 0.0 in every double field of the record definition.
  void Leeren();
  void SchluesselFuellen(char fill);
  // Copies `bytes` into the key from position `at` on; bytes beyond the key are dropped.
  void SchluesselSetzen(int at, std::string_view bytes);

  // The field of the record definition, by name or by number within the layout; false when the
  // layout has no such field or the field does not lie inside the record.
  bool FeldNachName(const char* name, TRECORDFIELD& field) const;
  bool FeldNachNummer(int number, TRECORDFIELD& field) const;

  // Record operations with this record and key buffer on the table's key number. Gets read
  // into the record buffer; insert, update and delete act as the record engine says.
  int Lesen(int operation);
  int Einfuegen();
  int Aendern();
  int Loeschen();

  // Moves of the bytes at an offset; reads and writes outside the record are ignored (0 read).
  std::string_view Bytes(int offset, int length) const;
  void BytesSetzen(int offset, std::string_view bytes);
  int32_t Long(int offset) const;
  void LongSetzen(int offset, int32_t value);
  double Double(int offset) const;
  void DoubleSetzen(int offset, double value);
  // Writes `text` from the start of the field and fills the rest of the field with blanks;
  // false (nothing written) when the text is longer than the field.
  bool TextSetzen(const TRECORDFIELD& field, std::string_view text);
  // The field's characters as they stand.
  std::string_view Text(const TRECORDFIELD& field) const {
    return Bytes(field.offset, field.length);
  }

 private:
  bool Innen(int offset, int length) const;

  CKVI_Window* mask_;
  std::string table_;
  std::string recordDefinition_;
  int keyNumber_;
  std::string path_;
  int recordLength_;
  int keyLength_;
  std::vector<char> record_;
  std::vector<char> key_;
};

// A transaction of the mask's database for work that writes several records as one unit. It
// starts one when no transaction is running and then owns it: Abschliessen commits it, and
// leaving the scope without a commit rolls everything back. Inside a transaction that the
// caller runs, it does nothing: the caller commits or rolls back, guided by the result of the
// function. When the transaction can not be started (another workstation holds the database
// longer than the engine waits, ...), Fehler gives the status and the work must not begin: its
// writes would each stand alone.
class MaskenTransaktion {
 public:
  explicit MaskenTransaktion(CKVI_Window* mask);
  ~MaskenTransaktion();
  MaskenTransaktion(const MaskenTransaktion&) = delete;
  MaskenTransaktion& operator=(const MaskenTransaktion&) = delete;

  bool Eigen() const { return own_; }
  // The status of a start that failed; 0 when the transaction runs (its own or the caller's).
  int Fehler() const { return error_; }
  // Commits an own transaction; the status of the commit (0 also when the caller's runs).
  int Abschliessen();
  // Rolls an own transaction back now.
  void Verwerfen();

 private:
  CKVI_Window* mask_;
  bool own_ = false;
  int error_ = 0;
};

// The status that the database gives a table, record definition (none: "") and key number that
// an argument string names, taken from the data dictionary before any buffer is made: 0 when it
// knows them, ISAM_UNKNOWN_NAME for an unknown table or record definition, and
// ISAM_INVALID_KEY_NUMBER for a key number the table does not have.
int TabellenStatus(CKVI_Window* mask, const char* table, const char* recordDefinition,
                   int keyNumber);
// Reports such a status, naming what the database does not know ("Die Tabelle GEBUEX ist in der
// Datenbank nicht vorhanden. Fehlerstatus: 90"), so that an administrator knows what to mend;
// returns `result`.
int TabelleUnbekannt(CKVI_Window* mask, const char* table, const char* recordDefinition,
                     int keyNumber, int status, int result);
// Reports a field number of the argument string that the record definition does not have, or
// that names a field of another length than `laenge` (0: any); returns `result`. An unknown
// table or record definition is reported as such.
int FeldUnbekannt(CKVI_Window* mask, const TabellenSatz& satz, long number, int laenge, int result);
// The same for a field looked up by name.
int FeldUnbekannt(CKVI_Window* mask, const TabellenSatz& satz, const char* name, int laenge,
                  int result);

// The field that a field number of the argument string names, at most `hoechstens` bytes wide
// (0: any width); false after the message of FeldUnbekannt (the number is moved no further).
bool FeldAusArgument(CKVI_Window* mask, const TabellenSatz& satz, long nummer, int hoechstens,
                     TRECORDFIELD& feld);

// A number field of at most 4 bytes as an unsigned little-endian number (0 for a field outside
// the record), and the low bytes of a number written into such a field.
uint32_t ZahlImFeld(const TabellenSatz& satz, const TRECORDFIELD& feld);
void ZahlSetzen(TabellenSatz& satz, const TRECORDFIELD& feld, uint32_t wert);

// Writes 0.0 into every double field of the record definition. A record filled with blanks would
// otherwise carry eight blanks there, which read back as a tiny but real amount (about 6e-154)
// that every reader takes for a limit or a sum.
void DoubleFelderNullen(CKVI_Window* mask, const std::string& table,
                        const std::string& recordDefinition, char* record, int length);

}  // namespace kvi
