#include "costcalc32/record_lookup/record_lookup.h"

#include <string>
#include <string_view>

#include "common/blanks.h"
#include "common/record.h"

namespace kvi::vorfeld {
namespace {

// The key text of sub-function 0 is read with 12 characters.
constexpr int kSchluesselFeld = 13;

// The record of the table that items `item` to `item` + 2 name.
Record Satz(CKVI_Window* mask, const Args& args, int item) {
  return Record(mask, args.Text(item), args.Text(item + 1), static_cast<int>(args.Long(item + 2)));
}

// The field of the record definition that item `item` numbers; false after the message that
// names what is missing (the record definition has no such field, or the table is unknown).
bool Feld(CKVI_Window* mask, const Record& satz, const Args& args, int item, TRECORDFIELD& feld) {
  const long nummer = args.Long(item);
  if (nummer >= 1 && nummer <= 0xFFFF && satz.FieldByNumber(static_cast<int>(nummer), feld))
    return true;
  const std::string detail = "Feld " + std::to_string(nummer) + " der Satzart " +
                             satz.RecordDefinition() + " der Tabelle " + satz.Table();
  Report(mask, kMsgFieldNotInRecord, detail.c_str());
  return false;
}

// The field's bytes up to the first NUL into the text field, cut to the length of the mask field.
void Schreiben(CKVI_Window* mask, int maskenFeld, const Record& satz, const TRECORDFIELD& feld) {
  std::string_view wert = UpToNul(satz.Text(feld));
  const int laenge = FeldLength(mask, 0, maskenFeld);
  if (laenge > 0 && wert.size() > static_cast<std::size_t>(laenge)) wert = wert.substr(0, laenge);
  WriteText(mask, 0, maskenFeld, std::string(wert));
}

}  // namespace

// Sub-function 0: a field of the record of a key. Items: 1 a number (not used), 2 table, 3
// record definition, 4 key number, 5 text field of the key text (12 characters), 6 field number,
// 7 text field that receives the field's value. The key is the record kind's prefix followed by
// the key text, the rest of it blanks. A record that is not found is reported (14237 with the
// table, result 0) and the field stays as it was.
int FeldDesSchluessels(CKVI_Window* mask, const Args& args) {
  Record satz = Satz(mask, args, 2);
  TRECORDFIELD feld{};
  if (!Feld(mask, satz, args, 6, feld)) return kFailed;
  const std::string praefix = satz.KeyPrefix();
  satz.FillKey(' ');
  satz.SetKey(0, praefix);
  satz.SetKey(static_cast<int>(praefix.size()), ReadText(mask, 0, args.Field(5), kSchluesselFeld));
  if (satz.Read(ISAM_GET_EQUAL) != ISAM_OK)
    return Abweisen(mask, kMsgNotFound, satz.Table().c_str(), kDone);
  Schreiben(mask, args.Field(7), satz, feld);
  return kDone;
}

// Sub-function 1: whether a key is free. Items: 1 table, 2 record definition, 3 key number, 4 the
// key text itself, 5 text field. The key is the key text, the rest of it zero bytes; when no
// record has it (also when the table does not exist yet) the field gets "Y", else it stays as it
// was.
int SchluesselFrei(CKVI_Window* mask, const Args& args) {
  Record satz = Satz(mask, args, 1);
  satz.FillKey('\0');
  satz.SetKey(0, args.Text(4));
  const int status = satz.Read(ISAM_GET_EQUAL);
  if (status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE || status == ISAM_FILE_NOT_FOUND)
    WriteText(mask, 0, args.Field(5), "Y");
  return kDone;
}

// Sub-function 3: a field of the first record of a record kind. Items: 1 table, 2 record
// definition, 3 key number, 4 field number, 5 text field that receives the field's value. The
// key is the record kind's prefix, the rest of it zero bytes; when no record has it nothing is
// written and nothing reported.
int FeldDesErstenSatzes(CKVI_Window* mask, const Args& args) {
  Record satz = Satz(mask, args, 1);
  TRECORDFIELD feld{};
  if (!Feld(mask, satz, args, 4, feld)) return kFailed;
  satz.FillKey('\0');
  satz.SetKey(0, satz.KeyPrefix());
  if (satz.Read(ISAM_GET_EQUAL) == ISAM_OK) Schreiben(mask, args.Field(5), satz, feld);
  return kDone;
}

}  // namespace kvi::vorfeld
