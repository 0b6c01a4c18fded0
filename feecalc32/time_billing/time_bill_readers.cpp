// Readers of a time bill and a time-sheet entry into the office core's structures.
#include "feecalc32/time_billing/time_bill_readers.h"

#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/table_names.h"
#include "officecore3/keys.h"

namespace kvi {
namespace {

// Reads record `nummer` of `table` by `index` through a record object and hands the found
// record to `fill`. The status of the read, or kZeitSatzOhneObjekt.
template <class Fill>
int ZeitSatzLesen(CKVI_Window* mask, const char* table, const char* recordDefinition,
                  const char* index, int32_t nummer, Fill fill) {
  // The try block spans the record object, the key and the fill, so running out of memory in any
  // of them ends in the same status and no exception of that kind reaches the caller.
  try {
    CKVI_ClassBase satz(mask ? mask->KVI_ReturnDatabasePointer() : nullptr, table, recordDefinition,
                        "");
    if (!satz.Record()) return kZeitSatzOhneObjekt;
    std::vector<unsigned char> key = NumberKey(nummer);
    int status = satz.DoRecord(key.data(), index, ISAM_GET_EQUAL);
    // The fill runs only after a successful read; this is what keeps the caller's output unchanged
    // for every other status.
    if (status == ISAM_OK) fill(satz);
    return status;
  } catch (const std::bad_alloc&) {
    return kZeitSatzOhneObjekt;
  }
}

}  // namespace

int ZeitRechnungLesen(CKVI_Window* mask, int32_t nummer, CKVI_TestBill::_tTB_TBILL* rechnung) {
  // Checked before the read because the lambda writes through the pointer as soon as the record is
  // found.
  if (!rechnung) return ISAM_INVALID_OPERATION;
  return ZeitSatzLesen(mask, kvi::tabelle::kTBTBILL, kvi::tabelle::kTBTBILLSA, "I_TBTB_AUTO",
                       nummer, [&](CKVI_ClassBase& satz) { TimeBillFromRecord(satz, *rechnung); });
}

int ZeitEintragLesen(CKVI_Window* mask, int32_t nummer, CKVI_TimeBill::_tTB_TSHEET* eintrag) {
  if (!eintrag) return ISAM_INVALID_OPERATION;
  return ZeitSatzLesen(mask, kvi::tabelle::kTBSHEET, kvi::tabelle::kTBSHEETSA, "I_TBSH_AUTO",
                       nummer, [&](CKVI_ClassBase& satz) { TimeSheetFromRecord(satz, *eintrag); });
}

int ZeitEintragAbbildLesen(CKVI_Window* mask, int32_t nummer, char* abbild) {
  if (!abbild) return ISAM_INVALID_OPERATION;
  // The copy always has the full image length, so the caller's buffer must hold at least
  // kZeitEintragAbbildLaenge bytes.
  return ZeitSatzLesen(
      mask, kvi::tabelle::kTBSHEET, kvi::tabelle::kTBSHEETSA, "I_TBSH_AUTO", nummer,
      [&](CKVI_ClassBase& satz) { satz.RecordToStruct(abbild, kZeitEintragAbbildLaenge); });
}

bool MitRechnungAbgerechnet(const Record& zeitRechnung) {
  // The comparison is made on the trimmed text, so blanks that fill up the field do not matter; an
  // empty field counts as not billed.
  return Trim(zeitRechnung.Text("D_TBTB_AB_TYP")) == "1";
}

bool ZeitRechnungMitRechnungAbgerechnet(CKVI_Window* mask, int32_t nummer) {
  Record satz(mask, kvi::tabelle::kTBTBILL, kvi::tabelle::kTBTBILLSA,
              IndexSchluessel(mask, "I_TBTB_AUTO"));
  // The key is the number's own four bytes in memory, passed as a view on the parameter, which
  // lives until the call ends. The type is looked at only after the record was found.
  return satz.Find(std::string_view(reinterpret_cast<const char*>(&nummer), sizeof nummer)) ==
             ISAM_OK &&
         MitRechnungAbgerechnet(satz);
}

unsigned short EintragsTag(const Record& eintrag, const char* feld) {
  // Both start zeroed, so a field the layout lacks leaves an empty date for the conversion. The
  // bytes are copied because the field may lie at any offset in the record.
  TRECORDFIELD f{};
  TSQLDATE tag{};
  if (eintrag.FieldByName(feld, f))
    std::memcpy(&tag, eintrag.Bytes(f.offset, sizeof tag).data(), sizeof tag);
  return SQLDateToJulianDate(tag);
}

StatistikEintrag EintragsStatistik(const Record& eintrag, int32_t nummer) {
  const auto datum = [&](const char* feld) { return StatistikDatum(EintragsTag(eintrag, feld)); };
  // Names the entry in the refusal of an unreadable figure, for example "Zeiteintrag 11".
  const std::string welcher = "Zeiteintrag " + std::to_string(nummer);
  const auto betrag = [&](const char* feld, std::string_view was) {
    return SatzZahl(eintrag, feld, was, kJederBetrag, welcher).Wert();
  };
  StatistikEintrag e;
  e.eigner = SatzKennzahl(eintrag, "D_TBSH_OWNER_USER");
  e.umsatzBenutzer = SatzKennzahl(eintrag, "D_TBSH_UMSATZ_USER");
  e.vonDatum = datum("D_TBSH_DATE");
  // An entry without a billing day gets blanks here; today's date is not put in its place.
  e.bisDatum = datum("D_TBSH_BI_DATE");
  // The order must follow StatistikBetraege, A to D. All four are doubles, so a swapped pair would
  // still compile and post wrong figures.
  e.betraege = {betrag("D_TBSH_AMOUNT", "Der Betrag"),
                betrag("D_TBSH_AB_AMOUNT", "Der abgerechnete Betrag"),
                betrag("D_TBSH_UNIT", "Die Einheiten"),
                betrag("D_TBSH_AB_UNIT", "Die abgerechneten Einheiten")};
  return e;
}

}  // namespace kvi
