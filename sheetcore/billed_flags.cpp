// Records marked billed with their invoice.
#include "sheetcore/billed_flags.h"

#include <utility>

#include "common/frame.h"
#include "common/record_access.h"
#include "officecore3/dates.h"

namespace kvi {

namespace {

constexpr int kRechnungsBreite = 10;

// Looks the names up in the order flag, invoice number, day and stops at the first one missing.
// `felder` may then be partly filled and is only of use after true.
bool Felder(const Record& satz, const char* flag, const char* rechnung, const char* tag,
            AbrechnungsFelder& felder, std::string* fehlt) {
  const std::pair<const char*, TRECORDFIELD*> namen[] = {
      {flag, &felder.flag}, {rechnung, &felder.rechnung}, {tag, &felder.tag}};
  for (const auto& [name, feld] : namen) {
    if (satz.FieldByName(name, *feld)) continue;
    if (fehlt) *fehlt = name;
    return false;
  }
  return true;
}

// The billing day in its field: a day number in two bytes, a database date in four.
void TagSetzen(Record& satz, const TRECORDFIELD& feld, uint16_t tag) {
  // The field's length alone decides the form, so the same marking serves tables with either kind
  // of day.
  if (feld.length == sizeof(TSQLDATE)) {
    TSQLDATE datum{};
    KVI_Datum{}.KVI_JulianToSQLDate(tag, &datum);
    satz.SetBytes(feld.offset, std::string_view(reinterpret_cast<const char*>(&datum), sizeof datum));
  } else {
    satz.SetWord(feld.offset, tag);
  }
}

// A blank flag shows the difference: it is open for NichtEins but not for NurNull.
bool IstOffen(char flag, Offen offen) {
  return offen == Offen::NurNull ? flag == '0' : flag != '1';
}

// Answers false so that a caller can report and leave in one statement.
bool Fehler(CKVI_Window* mask, int meldung, const Record& satz) {
  Report(mask, meldung, satz.Table().c_str());
  return false;
}

}  // namespace

bool EinzelkostenFelder(const Record& satz, AbrechnungsFelder& felder, std::string* fehlt) {
  if (satz.Table() == "PKELE")
    return Felder(satz, "D_PKABG", "D_PKRECH", "D_PKRDAT", felder, fehlt);
  return Felder(satz, "D_PGABG", "D_PGRECH", "D_PGRDAT", felder, fehlt);
}

bool JournalOderSteuerFelder(const Record& satz, AbrechnungsFelder& felder, std::string* fehlt) {
  if (satz.Table() == "TODOJOUR")
    return Felder(satz, "D_JOUR_PSABG", "D_JOUR_PSRECH", "D_JOUR_PSRDAT", felder, fehlt);
  return Felder(satz, "D_STPFLABG", "D_STPFLRNR", "D_STPFLRDAT", felder, fehlt);
}

bool IstSteuerpflichtigeTabelle(std::string_view tabelle) {
  return tabelle == "STPFL";
}

// The VAT is written in either case; the three remainders are touched only with `restNullen`.
void SteuerRestSchreiben(Record& satz, double ust, bool restNullen) {
  satz.SetDouble("D_STPFLRUST", ust);
  if (!restNullen) return;
  for (const char* feld : {"D_STPFLBREST", "D_STPFLNREST", "D_STPFLUREST"})
    satz.SetDouble(feld, 0.0);
}

// Every failure returns before Abschliessen, so the transaction is left without being completed
// and the records already updated in the loop do not stay marked.
bool AbgerechnetMarkieren(CKVI_Window* mask, Record& saetze, const AbrechnungsFelder& felder,
                          Offen offen, std::string_view rechnung, uint16_t tag,
                          const std::vector<int32_t>& nummern,
                          const std::function<void(Record&)>& weitere) {
  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler()) return Fehler(mask, kMsgNotUpdated, saetze);
  for (const int32_t nummer : nummern) {
    // The key is the number's four bytes as they lie in memory, not its digits.
    if (saetze.Find(std::string_view(reinterpret_cast<const char*>(&nummer), sizeof nummer)) !=
        ISAM_OK)
      return Fehler(mask, kMsgNotFound, saetze);
    // This also covers a number listed twice: the second time the flag is already '1', so
    // `weitere` does not run again for that record.
    if (!IstOffen(saetze.Char(felder.flag.offset), offen)) continue;
    saetze.SetBytes(felder.flag.offset, "1");
    // The width is the smaller of the field's length and 10: a field of 8 bytes gets 8 characters,
    // one of 12 only 10.
    saetze.SetText(felder.rechnung.offset, std::min<int>(felder.rechnung.length, kRechnungsBreite),
                   rechnung.substr(0, kRechnungsBreite));
    TagSetzen(saetze, felder.tag, tag);
    // Called before Update, so that what it writes is stored together with the flag.
    if (weitere) weitere(saetze);
    if (saetze.Update() != ISAM_OK) return Fehler(mask, kMsgNotUpdated, saetze);
  }
  // Completing can fail as well, and is then reported like a failed update.
  if (transaktion.Abschliessen() != ISAM_OK) return Fehler(mask, kMsgNotUpdated, saetze);
  return true;
}

}  // namespace kvi
