// What the functions need around the records of tables that the caller names in an argument
// string (the record itself is common/record.h): the status and messages of unknown tables and
// fields, number fields, and a transaction of the mask's database for the functions that write
// several records as one unit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/call.h"
#include "common/record.h"
#include "maskwin3/maskwin3.h"

namespace kvi {

// A transaction of the mask's database for work that writes several records as one unit. It
// starts one when no transaction is running and then owns it: Abschliessen commits it, and
// leaving the scope without a commit rolls everything back. Inside a transaction that the
// caller runs, it does nothing: the caller commits or rolls back, guided by the result of the
// function. When the transaction can not be started (another workstation holds the database
// longer than the engine waits, ...), Fehler gives the status and the work must not begin: its
// writes would each stand alone. Until the object goes, every write of the mask's database then
// answers that status, so that a caller that goes on all the same writes nothing.
// Inside a guarded call (common/guard.h) the transaction joins the call's unit of work: its start
// begins the unit (and takes the write lock) when no write did before; Abschliessen hands its
// writes to the unit and Verwerfen undoes the writes since its start, but whether anything of the
// call stays is decided by the guard at the end of the call (a refused call keeps nothing).
class MaskenTransaktion {
 public:
  explicit MaskenTransaktion(CKVI_Window* mask);
  ~MaskenTransaktion();
  MaskenTransaktion(const MaskenTransaktion&) = delete;
  MaskenTransaktion& operator=(const MaskenTransaktion&) = delete;

  // The status of a start that failed; 0 when the transaction runs (its own or the caller's).
  int Fehler() const { return error_; }
  // Commits an own transaction; the status of the commit (0 also when the caller's runs).
  int Abschliessen();
  // Rolls an own transaction back now; the status of the abort (0 also when the caller's runs).
  int Verwerfen();

 private:
  CKVI_Window* mask_;
  bool own_ = false;
  int error_ = 0;
  int refusedBefore_ = 0;  // what the database refused before this start failed
};

// Reads of several records that belong together (the chunks of one stored sheet, the records of
// one form) see one state of the mask's database: a read snapshot while the object lives, unless
// a transaction or snapshot runs already. Another workstation's commit waits for its end, so
// none of the reads sees that commit half. Fehler gives the status of a start that failed; the
// reads must then not begin.
class LeseSchnappschuss {
 public:
  explicit LeseSchnappschuss(CKVI_Window* mask);
  LeseSchnappschuss(const LeseSchnappschuss&) = delete;
  LeseSchnappschuss& operator=(const LeseSchnappschuss&) = delete;

  int Fehler() const { return snapshot_.Status(); }
  // Ends an own snapshot before the object goes.
  void Beenden() { snapshot_.End(); }

 private:
  CKVI_IsamKavi::ReadSnapshot snapshot_;
};

// A walk over several records of one table of the mask's database (get first or greater or
// equal, then get next, ...): its reads run in one read snapshot while the object lives, unless a
// transaction or snapshot runs already (a walk inside a write transaction reads inside it). So
// the walk sees one state of the database and each step continues the open scan instead of
// seeking the record again. Another workstation's commit waits for the end of the snapshot: the
// walk ends it (Beenden, or the object going) as soon as its reads are done, and writes nothing
// before (the database refuses writes while a snapshot runs). A start of the snapshot that
// failed is the status of the first read; no record is read then.
class Durchlauf {
 public:
  // Begins the walk and reads its first record with `erste`.
  Durchlauf(Record& satz, int erste);
  Durchlauf(const Durchlauf&) = delete;
  Durchlauf& operator=(const Durchlauf&) = delete;

  // The status of the last read.
  int Status() const { return status_; }
  bool Gelesen() const { return status_ == 0; }
  // The next read (get next unless given, or any other read such as a new seek); its status.
  int Weiter(int operation);
  int Weiter();
  // Ends the snapshot before the object goes; later reads stand alone.
  void Beenden();

 private:
  Record& satz_;
  std::optional<LeseSchnappschuss> schnappschuss_;
  int status_ = 0;
};

// The detail of a message on a failed operation on `table`: the table name, and for a status that
// has a cause (another workstation at work, a damaged file, a full disk, ...) the status and that
// cause, so that the clerk is not told a record is missing when the table could not be read.
std::string TabelleMitUrsache(const std::string& table, int status);

// The status that the database gives a table, record definition (none: "") and key number that
// an argument string names, taken from the data dictionary before any buffer is made: 0 when it
// knows them, ISAM_UNKNOWN_NAME for an unknown table or record definition, and
// ISAM_INVALID_KEY_NUMBER for a key number the table does not have.
int TabellenStatus(CKVI_Window* mask, const char* table, const char* recordDefinition,
                   int keyNumber);
// The key number of an index of the mask's database named in the dictionary ("I_BETEI"); -1
// when the database knows no such index (every record operation on it then fails).
int IndexSchluessel(CKVI_Window* mask, const char* index);

// Reports such a status, naming what the database does not know ("Die Tabelle GEBUEX ist in der
// Datenbank nicht vorhanden. Fehlerstatus: 90"), so that an administrator knows what to mend;
// refuses the call and returns `result`.
int TabelleUnbekannt(CKVI_Window* mask, const char* table, const char* recordDefinition,
                     int keyNumber, int status, int result);
// A table that the dictionary keeps per user (in the signed-on user's own folder), which a step
// may empty: 0. A table kept elsewhere is refused as shared ("Die Tabelle … ist keine Tabelle des
// Benutzers und wird nicht geleert. Es wurde nichts geändert."), a name the dictionary does not
// know as a table the database does not have ("Die Tabelle … ist in der Datenbank nicht
// vorhanden. Fehlerstatus: 90"); either refuses the call and gives `result`.
int TabelleJeBenutzer(CKVI_Window* mask, const char* table, int result);

// Reports a field number of the argument string that the record definition does not have, or
// that names a field of another length than `laenge` (0: any); refuses the call and returns
// `result`. An unknown table or record definition is reported as such.
int FeldUnbekannt(CKVI_Window* mask, const Record& satz, long number, int laenge, int result);
// The same for a field looked up by name.
int FeldUnbekannt(CKVI_Window* mask, const Record& satz, const char* name, int laenge, int result);

// The record of the table that items `item` to `item` + 2 name (table, record definition and key
// number, literals), with its record and key buffers. A name or key number that the dictionary
// does not know is reported (TabelleUnbekannt), and so is a failed allocation of the buffers
// (14232); both give none, and the caller writes nothing.
std::optional<Record> TabelleDerItems(const Aufruf& a, int item);

// The field that a field number of the argument string names, at most `hoechstens` bytes wide
// (0: any width); false after the message of FeldUnbekannt (the number is moved no further).
bool FeldAusArgument(CKVI_Window* mask, const Record& satz, long nummer, int hoechstens,
                     TRECORDFIELD& feld);

// The low bytes of a number written into a number field of at most 4 bytes (the gate reads such
// a field: SatzKennzahl, SatzAnzahl).
void ZahlSetzen(Record& satz, const TRECORDFIELD& feld, uint32_t wert);

}  // namespace kvi
