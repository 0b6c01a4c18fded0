/*
 * Marks postings and numbered records as billed, in three ways that share the small helpers at the
 * top. Postings are found by account, day and counter, and numbered records by a 32-bit key; both
 * of these ways update the record first and then insert a link record. The third way writes flag,
 * invoice number and day into the record itself, at positions looked up by name beforehand. Each
 * way reads a record into its buffer, tests the mark there and changes that same buffer, so
 * nothing may move the record between read and update. The two list functions open a transaction
 * themselves, while the single-record step relies on its caller's.
 */
#include "sheetcore/office_records/billing_marks.h"

#include <algorithm>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/mask_function.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "officecore3/dates.h"
#include "sheetcore/office_records/account_postings.h"

namespace kvi {

namespace {

// A link record of a record found by its number: the invoice number at 4, the record at 14.
constexpr int kVerweisRechnung = 4;
constexpr int kVerweisNummer = 14;

// Reports the failed operation on `satz` and answers false.
bool Fehler(CKVI_Window* mask, int meldung, const Record& satz) {
  Report(mask, meldung, satz.Table().c_str());
  return false;
}

// Cuts before filling, so the result has exactly 10 characters: "R123" gets six blanks, and a
// 12-character number loses its last two.
std::string Rechnung(std::string_view rechnung) {
  return BlankFilled(std::string(rechnung.substr(0, kRechnungsMarke)), kRechnungsMarke);
}

// The number of bytes of the mark within its field.
int MarkenBreite(const Abrechnungsmarke& marke) {
  // A 1-byte field with a 10-character text gives 1, and so does a 10-byte field with the text
  // "1". Testing and writing both use this width, so they look at the same bytes.
  return std::min<int>(marke.feld.length, static_cast<int>(marke.text.size()));
}

// Stops at the first missing name, so after false `felder` may be partly filled and must not be
// used. `fehlt` may be null.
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
  if (feld.length == sizeof(TSQLDATE)) {
    TSQLDATE datum{};
    KVI_Datum{}.KVI_JulianToSQLDate(tag, &datum);
    satz.SetBytes(feld.offset,
                  std::string_view(reinterpret_cast<const char*>(&datum), sizeof datum));
  } else {
    satz.SetWord(feld.offset, tag);
  }
}

bool IstOffen(char flag, Offen offen) {
  // The modes differ for flags that are neither '0' nor '1': a blank flag is closed under NurNull
  // but open under NichtEins.
  return offen == Offen::NurNull ? flag == '0' : flag != '1';
}

}  // namespace

std::vector<BuchungsNummer> BuchungsNummern(const std::vector<int32_t>& tage,
                                            const std::vector<int32_t>& zaehler) {
  std::vector<BuchungsNummer> nummern;
  // Stops at the shorter list: three days and two counters give two keys. The mask keeps the low
  // half, so 65541 becomes 5.
  for (std::size_t i = 0; i < std::min(tage.size(), zaehler.size()); ++i)
    nummern.push_back(
        {static_cast<uint16_t>(tage[i] & 0xFFFF), static_cast<uint16_t>(zaehler[i] & 0xFFFF)});
  return nummern;
}

bool KontoBuchungenAbrechnen(CKVI_Window* mask, Record& buchungen, const TRECORDFIELD& marke,
                             Record& verweise, int32_t konto, std::string_view rechnung,
                             const std::vector<BuchungsNummer>& nummern) {
  namespace rechzur = buchhaltung::rechzur;
  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler()) return Fehler(mask, kMsgNotUpdated, buchungen);
  for (const BuchungsNummer& n : nummern) {
    // Both parts must be 0 to be passed over; a day with counter 0 is still looked up.
    if (n.tag == 0 && n.zaehler == 0) continue;
    buchhaltung::BuchungsSchluessel(buchungen, konto, n.tag, n.zaehler);
    // Returning here, as on each failure below, skips Abschliessen, so the postings already
    // handled in this loop are not committed.
    if (buchungen.Read(ISAM_GET_EQUAL) != ISAM_OK) return Fehler(mask, kMsgNotFound, buchungen);
    const std::string_view bytes = buchungen.Text(marke);
    // The blank test comes first, so a blank field counts as unmarked without being read as a
    // number.
    if (!bytes.empty() && bytes[0] != ' ' && SatzKennzahl(buchungen, marke) != 0) continue;
    ZahlSetzen(buchungen, marke, 1);
    if (buchungen.Update() != ISAM_OK) return Fehler(mask, kMsgNotUpdated, buchungen);
    // The same buffer serves every link, so it is blanked each time and nothing of the previous
    // posting remains.
    verweise.Fill(' ');
    verweise.SetLong(rechzur::kNummer, 0);
    verweise.SetBytes(rechzur::kRechnung, Rechnung(rechnung));
    verweise.SetLong(rechzur::kKonto, konto);
    verweise.SetWord(rechzur::kTag, n.tag);
    verweise.SetWord(rechzur::kZaehler, n.zaehler);
    verweise.SetLong(rechzur::kForderung, 0);
    if (verweise.Insert() != ISAM_OK) return Fehler(mask, kMsgNotInserted, verweise);
  }
  if (transaktion.Abschliessen() != ISAM_OK) return Fehler(mask, kMsgNotUpdated, buchungen);
  return true;
}

bool Markiert(const Record& satz, const Abrechnungsmarke& marke) {
  // Any character other than a blank counts, so a record billed by a different invoice is marked
  // too.
  return !OnlyBlanks(satz.Bytes(marke.feld.offset, MarkenBreite(marke)));
}

bool SatzLesen(Record& satz, int32_t nummer) {
  // Blanks go in first because the number covers only the first four bytes, in memory byte order;
  // the rest of the key has to stay blank to match.
  satz.FillKey(' ');
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&nummer), sizeof nummer));
  return satz.Read(ISAM_GET_EQUAL) == ISAM_OK;
}

bool SatzAbrechnen(CKVI_Window* mask, Record& saetze, const Abrechnungsmarke& marke,
                   Record& verweise, std::string_view rechnung, int32_t nummer) {
  if (!SatzLesen(saetze, nummer)) return Fehler(mask, kMsgNotFound, saetze);
  // An already marked record counts as success, so a caller can't tell it from one marked now.
  if (Markiert(saetze, marke)) return true;
  saetze.SetBytes(marke.feld.offset, std::string_view(marke.text).substr(0, MarkenBreite(marke)));
  // The mark is stored before the link is inserted. If the insert then fails, the mark is already
  // written, and only the caller abandoning its transaction takes it back.
  if (saetze.Update() != ISAM_OK) return Fehler(mask, kMsgNotUpdated, saetze);
  verweise.Clear();
  verweise.SetLong(0, 0);
  verweise.SetBytes(kVerweisRechnung, Rechnung(rechnung));
  verweise.SetLong(kVerweisNummer, nummer);
  if (verweise.Insert() != ISAM_OK) return Fehler(mask, kMsgNotInserted, verweise);
  return true;
}

bool EinzelkostenFelder(const Record& satz, AbrechnungsFelder& felder, std::string* fehlt) {
  if (satz.Table() == kvi::tabelle::kPKELE)
    return Felder(satz, "D_PKABG", "D_PKRECH", "D_PKRDAT", felder, fehlt);
  return Felder(satz, "D_PGABG", "D_PGRECH", "D_PGRDAT", felder, fehlt);
}

bool JournalOderSteuerFelder(const Record& satz, AbrechnungsFelder& felder, std::string* fehlt) {
  if (satz.Table() == kvi::tabelle::kTODOJOUR)
    return Felder(satz, "D_JOUR_PSABG", "D_JOUR_PSRECH", "D_JOUR_PSRDAT", felder, fehlt);
  return Felder(satz, "D_STPFLABG", "D_STPFLRNR", "D_STPFLRDAT", felder, fehlt);
}

bool IstSteuerpflichtigeTabelle(std::string_view tabelle) {
  return tabelle == kvi::tabelle::kSTPFL;
}

void SteuerRestSchreiben(Record& satz, double ust, bool restNullen) {
  satz.SetDouble("D_STPFLRUST", ust);
  // Without `restNullen` the three remaining amounts keep their values and only the VAT taken is
  // written.
  if (!restNullen) return;
  for (const char* feld : {"D_STPFLBREST", "D_STPFLNREST", "D_STPFLUREST"})
    satz.SetDouble(feld, 0.0);
}

bool AbgerechnetMarkieren(CKVI_Window* mask, Record& saetze, const AbrechnungsFelder& felder,
                          Offen offen, std::string_view rechnung, uint16_t tag,
                          const std::vector<int32_t>& nummern,
                          const std::function<void(Record&)>& weitere) {
  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler()) return Fehler(mask, kMsgNotUpdated, saetze);
  for (const int32_t nummer : nummern) {
    if (!SatzLesen(saetze, nummer)) return Fehler(mask, kMsgNotFound, saetze);
    // A number listed twice is marked once, since its second reading finds '1', which is closed in
    // both modes. `weitere` isn't called for skipped records.
    if (!IstOffen(saetze.Char(felder.flag.offset), offen)) continue;
    saetze.SetBytes(felder.flag.offset, "1");
    saetze.SetText(felder.rechnung.offset, std::min<int>(felder.rechnung.length, kRechnungsMarke),
                   rechnung.substr(0, kRechnungsMarke));
    TagSetzen(saetze, felder.tag, tag);
    // Runs after the marking and before the update, so one update stores both, and whatever it
    // writes to the mark fields would win.
    if (weitere) weitere(saetze);
    if (saetze.Update() != ISAM_OK) return Fehler(mask, kMsgNotUpdated, saetze);
  }
  if (transaktion.Abschliessen() != ISAM_OK) return Fehler(mask, kMsgNotUpdated, saetze);
  return true;
}

}  // namespace kvi
