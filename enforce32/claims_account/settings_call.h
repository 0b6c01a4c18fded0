// One call of the claims-account functions of an enforcement file's masks: the preparation that
// every mode shares and the record it works on. The mask's transfer definition (item 2) names
// the table and record definition, item 1 the key number; the mask's bound fields are moved into
// a record buffer of the dictionary's length, and the key starts with the record's first six
// bytes (account and day number), the rest zero. The settings function works on the office
// database; the counter function names its data path (item 3).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/mask_function.h"
#include "common/record.h"

namespace kvi::zv {

// Whether an optional item is given: present and not empty ("3,1,KONTO,,4" gives no item 3).
inline bool Gegeben(const Args& args, int item) {
  return args.Has(item) && !args.Text(item).empty();
}

// The mask's bound fields of transfer definition `name` in a zeroed record of its record
// definition's length (at least `mindestens` bytes); false for a definition the mask lacks. The
// walks over a claims account take the account (and the symbols' prefix) from it.
bool Gebunden(CKVI_Window* mask, const std::string& name, std::vector<char>& satz, int mindestens);

class EinstellAufruf {
 public:
  // Runs the preparation; a failure is reported here (14236 for a transfer definition the mask
  // does not carry, 14249 for a record length of 0 or a record buffer that can not be made,
  // 12033 for a key buffer that can not be made) and Fehler gives the call's result.
  EinstellAufruf(CKVI_Window* mask, const Args& args, std::string datenpfad = "");
  // The same where the key number and the transfer definition stand in other items (the
  // posting of a claim entry: items 2 and 3).
  EinstellAufruf(CKVI_Window* mask, const Args& args, int schluesselItem, int uebertragungItem,
                 std::string datenpfad);

  // 0 when the preparation is done, else the result of the call (1000, or -1).
  int Fehler() const { return fehler_; }

  CKVI_Window* Mask() const { return mask_; }
  const Args& Argumente() const { return args_; }
  // The mask field that item `item` names (0 when the item is missing).
  int Feld(int item) const { return args_.Has(item) ? args_.Field(item) : 0; }
  bool Gegeben(int item) const { return zv::Gegeben(args_, item); }
  const std::string& Tabelle() const { return tabelle_; }
  int Laenge() const { return laenge_; }
  int SchluesselNummer() const { return schluesselNummer_; }

  // The record and key buffers; bytes outside the record read as 0 and are not written.
  char* Satz() const { return satz_ ? satz_->Data() : nullptr; }
  char* Schluessel() const { return satz_ ? satz_->Key() : nullptr; }
  char Zeichen(int offset) const;
  void SetzeZeichen(int offset, char c) const;
  // A stored amount of the record that the last read found, checked where it enters: one that is
  // no finite number or lies beyond the largest amount refuses the step (Verweigert) with the
  // table and the record named. 0 outside the record.
  double Betrag(int offset) const;
  // The amount that the mask's fields put into the buffer (MaskeInSatz), read as `was` at the
  // gate: a finite amount within the largest, or the refusal, before it is stored. 0 outside the
  // record.
  Geprueft<double> BetragAusMaske(int offset, std::string_view was) const;
  void SetzeBetrag(int offset, double wert) const;

  // A record operation on the table with the record, the length variable (set to the record
  // definition's length before it) and the key: the status.
  int Operation(int operation) const;
  // The same with another record buffer of `laenge` bytes (the account header).
  int Operation(int operation, char* satz, int laenge) const;
  // The length of the record that the last read handed out.
  int Gelesen() const { return satz_ ? satz_->LastLength() : 0; }
  // The record's first `bytes` bytes into the key.
  void KopfInSchluessel(int bytes) const;
  // The mask's bound fields into the record, and the record's into the mask.
  void MaskeInSatz() const;
  void SatzInMaske() const;

  // Reads the record by the key (get equal): the status.
  int Lesen() const { return Operation(ISAM_GET_EQUAL); }
  // Stores the record after a read that answered `leseStatus`: inserted when the read found
  // none (4), updated when it found it (0). A read that failed otherwise, an insert or an update
  // that fails is reported (14237, 21004, 14230) and the answer is 1000; else 0.
  int Speichern(int leseStatus) const;

 private:
  CKVI_Window* mask_;
  Args args_;
  int fehler_ = 0;
  int schluesselNummer_ = 0;
  std::string uebertragung_;
  std::string datenpfad_;
  std::string tabelle_;
  int laenge_ = 0;
  // The record and its key buffer of 256 bytes (and a NUL), which the record engine may use.
  mutable std::optional<Record> satz_;
};

}  // namespace kvi::zv
