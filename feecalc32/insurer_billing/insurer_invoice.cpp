// The insurer link, the invoice header and its count of positions.
#include "feecalc32/insurer_billing/insurer_invoice.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/table_names.h"
#include "feecalc32/records/record_lookups.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {
namespace {

// Stores an insurer invoice as two linked records and finds them again. The link record ties a
// file to its insurer; its number goes into the header record, so the link must be written before
// the header, and the position count is set last, in a header that starts with 0. The database
// functions share no state: each builds its own record object on the mask's database, moves fields
// by name through its buffer and passes DoRecord a key from NummernSchluessel. Failures come back
// as ISAM status values, with ISAM_UNKNOWN_NAME when the record object has no buffer.
constexpr const char* kSparte = "070";  // legal-expenses insurance, the line of business billed
// The clock value counts hundredths of a second since midnight, so 13:45:30 is 4953000, and the
// integer division by 6000 gives minute 825 with the seconds dropped.
constexpr long kHundertstelJeMinute = 6000;

// The creation ("CR") or change ("CH") stamp of a link: user number and workstation of the
// signed-on user, today and now.
void StempelSetzen(CKVI_ClassBase& satz, const std::string& art) {
  const TUSEROFFICEINFO* benutzer = GetUserOfficeInfo();
  // The kind is part of the field name: "CR" leads to D_CMGDV_CR_USER, "CH" to D_CMGDV_CH_USER, so
  // `art` must be one of the two.
  const std::string feld = "D_CMGDV_" + art + "_";
  satz.SetLongField(benutzer->userNumber, (feld + "USER").c_str());
  satz.SetUShortField(KVI_Datum{}.KVI_GetCurrentDateAsJulian(), (feld + "DATE").c_str());
  satz.SetLongField(
      static_cast<long>(KVI_Zeit{}.KVI_GetCurrentTimeAsJulian() / kHundertstelJeMinute),
      (feld + "TIME").c_str());
  satz.SetStrField(benutzer->workstationId, (feld + "WKSID").c_str());
}

// A number field that still holds 0 gets `wert`.
void ZahlErgaenzen(CKVI_ClassBase& satz, const char* feld, long wert) {
  // Stored 0 counts as not filled. A stored 17 stays 17 even when `wert` is 42, so a link is
  // completed but never redirected.
  long alt = 0;
  satz.GetLongField(&alt, feld);
  if (alt == 0) satz.SetLongField(wert, feld);
}

// A text field that holds nothing but blanks gets `wert`.
void TextErgaenzen(CKVI_ClassBase& satz, const char* feld, const std::string& wert) {
  if (Trim(TextFeld(satz, feld), kBlanksAndNuls).empty()) satz.SetStrField(wert.c_str(), feld);
}

}  // namespace

// The number in `v` chooses the path: other than 0 reads and completes that link, 0 inserts a new
// one. A number that is not found returns the read status and does not fall through to an insert.
int VersichererVerknuepfungSchreiben(CKVI_Window* mask, VersichererVerknuepfung& v) {
  CKVI_ClassBase satz(mask->KVI_ReturnDatabasePointer(), kvi::tabelle::kCMTOGDV,
                      kvi::tabelle::kCMTOGDVSA);
  if (!satz.Record()) return ISAM_UNKNOWN_NAME;
  std::vector<char> schluessel = NummernSchluessel({static_cast<uint32_t>(v.nummer)});
  if (v.nummer != 0) {
    // The read must come first, because it fills the buffer with the stored values that the calls
    // below test and that the update writes back.
    int status = satz.DoRecord(schluessel.data(), "I_CMGDV_AUTO", ISAM_GET_EQUAL);
    if (status != ISAM_OK) return status;
    ZahlErgaenzen(satz, "D_CMGDV_AZ_AUTO", v.akte);
    ZahlErgaenzen(satz, "D_CMGDV_M2_AUTO", v.versicherer);
    ZahlErgaenzen(satz, "D_CMGDV_CMAD_AUTO", v.beteiligung);
    ZahlErgaenzen(satz, "D_CMGDV_TYP", 1);
    ZahlErgaenzen(satz, "D_CMGDV_STATUS", 1);
    TextErgaenzen(satz, "D_CMGDV_VUNR", v.versichererNummer);
    TextErgaenzen(satz, "D_CMGDV_SPARTE", kSparte);
    TextErgaenzen(satz, "D_CMGDV_AZBETR", v.betreff);
    TextErgaenzen(satz, "D_CMGDV_VERSNR", v.police);
    TextErgaenzen(satz, "D_CMGDV_SCHADNR", v.schaden);
    StempelSetzen(satz, "CH");
    return satz.DoRecord(schluessel.data(), "I_CMGDV_AUTO", ISAM_UPDATE);
  }
  // The 0 asks the database to assign the next number, which GetIncr fetches after the insert.
  satz.SetLongField(0, "D_CMGDV_AUTO");
  satz.SetLongField(v.akte, "D_CMGDV_AZ_AUTO");
  satz.SetLongField(v.versicherer, "D_CMGDV_M2_AUTO");
  satz.SetLongField(v.beteiligung, "D_CMGDV_CMAD_AUTO");
  satz.SetLongField(1, "D_CMGDV_TYP");
  satz.SetLongField(1, "D_CMGDV_STATUS");
  satz.SetStrField(v.versichererNummer.c_str(), "D_CMGDV_VUNR");
  satz.SetStrField(kSparte, "D_CMGDV_SPARTE");
  satz.SetStrField(v.betreff.c_str(), "D_CMGDV_AZBETR");
  satz.SetStrField(v.police.c_str(), "D_CMGDV_VERSNR");
  satz.SetStrField(v.schaden.c_str(), "D_CMGDV_SCHADNR");
  StempelSetzen(satz, "CR");
  StempelSetzen(satz, "CH");
  int status = satz.DoRecord(schluessel.data(), "I_CMGDV_AUTO", ISAM_INSERT);
  if (status != ISAM_OK) return status;
  // `v` receives the number only after a successful insert. A second call with the same `v` then
  // takes the update path instead of adding another link.
  long nummer = 0;
  satz.GetIncr(&nummer);
  v.nummer = static_cast<int32_t>(nummer);
  return ISAM_OK;
}

double LetztenWertLesen(const TListBox* liste) {
  if (!liste) return 0;
  KostenBlattZeile z;
  // Walking from the end makes the first hit the last value line: with value lines in rows 1 and 3
  // of 5, row 3 is returned. An empty list starts at -1 and skips the loop.
  for (int i = liste->GetCount() - 1; i >= 0; --i)
    if (ZeileLesen(*liste, i, z) && z.KennungIst(kennung::kWert)) return z.Wert();
  return 0;
}

int HonorarKopfSchreiben(CKVI_Window* mask, const HonorarKopf& k, int32_t& nummer) {
  // Cleared before the first read, so that any early return leaves 0 and not a number from an
  // earlier call.
  nummer = 0;
  CKVI_IsamKavi* db = mask->KVI_ReturnDatabasePointer();
  CKVI_ClassBase anschrift(db, kvi::tabelle::kMAND2, kvi::tabelle::kMAND2SA);
  if (!anschrift.Record()) return ISAM_UNKNOWN_NAME;
  std::vector<char> mandant = NummernSchluessel({static_cast<uint32_t>(k.mandant)});
  if (int status = anschrift.DoRecord(mandant.data(), "I_M2NR", ISAM_GET_EQUAL); status != 0)
    return status;
  std::string vorsteuer = "0";
  // A blank mark leaves the earlier one standing. Client "1" with a blank supplement stays "1",
  // and if both are blank the "0" remains. The client must therefore be read before the
  // supplement.
  auto markeLesen = [&](CKVI_ClassBase& satz) {
    std::string marke = TextFeld(satz, "D_M2VORSTABZ");
    if (!Trim(marke, kBlanksAndNuls).empty()) vorsteuer = marke;
  };
  markeLesen(anschrift);
  // The client's supplement of kind "EI": "EI", the client number, a running number of 0.
  CKVI_ClassBase zusatz(db, kvi::tabelle::kMAND2ZU, kvi::tabelle::kMAND2EI);
  // The buffer starts zeroed, so the bytes behind "EI" and the four bytes of the client number
  // already form the running number 0.
  std::vector<char> zusatzSchluessel(kLaengsterSchluessel + 1, '\0');
  std::memcpy(zusatzSchluessel.data(), "EI", 2);
  std::memcpy(zusatzSchluessel.data() + 2, &k.mandant, sizeof k.mandant);
  // The supplement is optional: any failure of this read keeps the client's mark and does not stop
  // the header.
  if (zusatz.Record() &&
      zusatz.DoRecord(zusatzSchluessel.data(), "I_M2ZUNR", ISAM_GET_EQUAL) == ISAM_OK)
    markeLesen(zusatz);

  CKVI_ClassBase kopf(db, kvi::tabelle::kRVGTOGDV, kvi::tabelle::kRVGTOGDVSA);
  if (!kopf.Record()) return ISAM_UNKNOWN_NAME;
  kopf.SetLongField(0, "D_RVGGDV_AUTO");
  kopf.SetLongField(k.verknuepfung, "D_RVGGDV_CMGDV_AUTO");
  // The pairs own their strings, so the pointers handed to SetStrField below stay valid. The kind
  // test is case-sensitive, and an empty invoice kind gives "2".
  const std::pair<const char*, std::string> texte[] = {
      {"D_RVGGDV_BODY", k.mailText},
      {"D_RVGGDV_OF_CONTACT", k.kontakt},
      {"D_RVGGDV_E_NAME", k.inhaber},
      {"D_RVGGDV_E_BANK", k.bank},
      {"D_RVGGDV_E_BLZ", k.bankleitzahl},
      {"D_RVGGDV_E_KTO", k.konto},
      {"D_RVGGDV_E_IBAN", k.iban},
      {"D_RVGGDV_E_BIC", k.bic},
      {"D_RVGGDV_MA_NAME", TextFeld(anschrift, "D_M2NAME")},
      {"D_RVGGDV_MA_VORNAME", TextFeld(anschrift, "D_M2RUNAM")},
      {"D_RVGGDV_MA_STRASSE", TextFeld(anschrift, "D_M2STRA")},
      {"D_RVGGDV_MA_PLZ", TextFeld(anschrift, "D_M2PLZN")},
      {"D_RVGGDV_MA_ORT", TextFeld(anschrift, "D_M2ORT")},
      {"D_RVGGDV_MA_VSTABZ", vorsteuer},
      {"D_RVGGDV_RECHNR", k.rechnungsNummer},
      {"D_RVGGDV_TYPA", k.rechnungsArt.starts_with('V') ? "1" : "2"},
  };
  for (const auto& [feld, text] : texte) kopf.SetStrField(text.c_str(), feld);
  kopf.SetDoubleField(k.wert, "D_RVGGDV_STW");
  kopf.SetDoubleField(k.summe, "D_RVGGDV_SUMME");
  kopf.SetUShortField(k.datum, "D_RVGGDV_RECHDAT");
  kopf.SetUShortField(k.beginn, "D_RVGGDV_VON");
  kopf.SetUShortField(k.datum, "D_RVGGDV_BIS");  // the period always ends on the invoice date
  // The positions need the header's number, so the count is 0 until PositionsAnzahlSetzen stores
  // it.
  kopf.SetLongField(0, "D_RVGGDV_ANZ");
  std::vector<char> schluessel = NummernSchluessel({0});
  if (int status = kopf.DoRecord(schluessel.data(), "I_RVGGDV_AUTO", ISAM_INSERT); status != 0)
    return status;
  long neu = 0;
  kopf.GetIncr(&neu);
  nummer = static_cast<int32_t>(neu);
  return ISAM_OK;
}

namespace {

// A walk over the records of `satz` whose 4-byte key `feld` (of the index `index`) is `nummer`:
// `gelesen` is called for each; the status of a read that failed other than with "not found" or
// "end of file", 0 otherwise.
template <class Gelesen>
int NummerDurchlaufen(CKVI_ClassBase& satz, const char* index, const char* feld, uint32_t nummer,
                      Gelesen gelesen) {
  // `gelesen` finds the current record in the buffer of `satz` and must not move that object to
  // another record, since the next read continues from its position. It has no way to end the walk
  // early.
  if (!satz.Record()) return ISAM_UNKNOWN_NAME;
  std::vector<char> schluessel = NummernSchluessel({nummer});
  int status = satz.DoRecord(schluessel.data(), index, ISAM_GET_EQUAL);
  for (; status == ISAM_OK; status = satz.DoRecord(schluessel.data(), index, ISAM_GET_NEXT)) {
    long wert = 0;
    satz.GetLongField(&wert, feld);
    // ISAM_GET_NEXT runs on into the following key, so the field is compared each time. With keys
    // 12, 12, 15 and `nummer` 12 there are two calls, then the break at 15 with status ISAM_OK.
    if (static_cast<uint32_t>(wert) != nummer) break;
    gelesen();
  }
  return status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE ? ISAM_OK : status;
}

}  // namespace

int HonorarKopfSuchen(CKVI_Window* mask, int32_t verknuepfung, const std::string& rechnungsNummer,
                      int32_t& kopf) {
  kopf = 0;
  CKVI_ClassBase satz(mask->KVI_ReturnDatabasePointer(), kvi::tabelle::kRVGTOGDV,
                      kvi::tabelle::kRVGTOGDVSA);
  const std::string_view gesucht = Trim(rechnungsNummer, kBlanksAndNuls);
  return NummerDurchlaufen(
      satz, "I_RVGGDV_CMGDV_AUTO", "D_RVGGDV_CMGDV_AUTO", static_cast<uint32_t>(verknuepfung), [&] {
        long nummer = 0;
        satz.GetLongField(&nummer, "D_RVGGDV_AUTO");
        // The walk goes on after a hit, so the test for 0 keeps the first match when two headers
        // carry the same invoice number. Blanks around either number do not count.
        if (kopf == 0 && Trim(TextFeld(satz, "D_RVGGDV_RECHNR"), kBlanksAndNuls) == gesucht)
          kopf = static_cast<int32_t>(nummer);
      });
}

int VerknuepfungLesen(CKVI_Window* mask, int32_t nummer, int32_t& akte, int32_t& versicherer) {
  // Both are cleared first, so a failed read cannot leave an earlier link's values with the
  // caller.
  akte = versicherer = 0;
  CKVI_ClassBase satz(mask->KVI_ReturnDatabasePointer(), kvi::tabelle::kCMTOGDV,
                      kvi::tabelle::kCMTOGDVSA);
  if (!satz.Record()) return ISAM_UNKNOWN_NAME;
  std::vector<char> schluessel = NummernSchluessel({static_cast<uint32_t>(nummer)});
  if (int status = satz.DoRecord(schluessel.data(), "I_CMGDV_AUTO", ISAM_GET_EQUAL); status != 0)
    return status;
  long datei = 0, adresse = 0;
  satz.GetLongField(&datei, "D_CMGDV_AZ_AUTO");
  satz.GetLongField(&adresse, "D_CMGDV_M2_AUTO");
  akte = static_cast<int32_t>(datei);
  versicherer = static_cast<int32_t>(adresse);
  return ISAM_OK;
}

int VerknuepfungenDesVersicherers(CKVI_Window* mask, int32_t akte, int32_t versicherer,
                                  std::vector<int32_t>& verknuepfungen) {
  // The list is replaced, not extended. If a later read fails, the links found so far remain in
  // it, so the status has to be checked before it is used.
  verknuepfungen.clear();
  CKVI_ClassBase satz(mask->KVI_ReturnDatabasePointer(), kvi::tabelle::kCMTOGDV,
                      kvi::tabelle::kCMTOGDVSA);
  return NummerDurchlaufen(satz, "I_CMGDV_AZ_AUTO", "D_CMGDV_AZ_AUTO", static_cast<uint32_t>(akte),
                           [&] {
                             long nummer = 0, adresse = 0;
                             satz.GetLongField(&nummer, "D_CMGDV_AUTO");
                             satz.GetLongField(&adresse, "D_CMGDV_M2_AUTO");
                             // The index covers only the file, so links to other insurers of the
                             // same file pass through here and are skipped.
                             if (static_cast<int32_t>(adresse) == versicherer)
                               verknuepfungen.push_back(static_cast<int32_t>(nummer));
                           });
}

int PositionsAnzahlSetzen(CKVI_Window* mask, int32_t kopf, int32_t anzahl) {
  CKVI_ClassBase satz(mask->KVI_ReturnDatabasePointer(), kvi::tabelle::kRVGTOGDV,
                      kvi::tabelle::kRVGTOGDVSA);
  if (!satz.Record()) return ISAM_UNKNOWN_NAME;
  std::vector<char> schluessel = NummernSchluessel({static_cast<uint32_t>(kopf)});
  // The update writes the whole buffer back, so the header is read first to keep its other fields.
  if (int status = satz.DoRecord(schluessel.data(), "I_RVGGDV_AUTO", ISAM_GET_EQUAL); status != 0)
    return status;
  satz.SetLongField(anzahl, "D_RVGGDV_ANZ");
  return satz.DoRecord(schluessel.data(), "I_RVGGDV_AUTO", ISAM_UPDATE);
}

}  // namespace kvi
