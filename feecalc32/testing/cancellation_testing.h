// Helpers of the tests of the cancellation: the office of testing/cancellation.fixture, the rows
// of the invoice list, the masks of the cancellation and the partial cancellation with their
// argument strings, and the values of a call for the tests of single steps.
#pragma once

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "feecalc32/bookkeeping/revenue_entries.h"
#include "feecalc32/cancellation/cancellation.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/bookkeeping_testing.h"
#include "isamdb/damage_testing.h"
#include "isamdb/engine.h"
#include "sheetcore/sheet_line/line_testing.h"

namespace kvi::testing {

constexpr unsigned short kStornoTag = 40006;  // 14.07.2009
constexpr const char* kJuli = "\\FIBU\\GB0709";

// The office of two posted invoices (testing/cancellation.fixture), and `mehr` on top.
inline std::string StornoBuero(const std::string& mehr = "") {
  std::ifstream file(std::string(KVI_SOURCE_DIR) + "/feecalc32/testing/cancellation.fixture");
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()) + mehr;
}

// The named fields of a record as "NAME=value", separated by blanks: a short expectation of the
// fields a case is about.
inline std::string Auszug(const SatzWerte& satz, std::initializer_list<const char*> felder) {
  std::string text;
  for (const char* feld : felder) {
    auto it = satz.find(feld);
    text +=
        std::string(text.empty() ? "" : " ") + feld + "=" + (it == satz.end() ? "?" : it->second);
  }
  return text;
}
// The records of a table, each as its Auszug.
inline std::vector<std::string> Auszuege(BillingOffice& office, const std::string& tabelle,
                                         std::initializer_list<const char*> felder,
                                         const std::string& pfad = "") {
  std::vector<std::string> zeilen;
  for (const SatzWerte& satz : office.Records(tabelle, pfad))
    zeilen.push_back(Auszug(satz, felder));
  return zeilen;
}

// The counter of the header of an account's postings (MAND3): the last line number used; -1 when
// the account has no header.
inline int Kopfzaehler(BookkeepingOffice& office, int32_t konto = 4711) {
  CKVI_Window mask(office.Db());
  Record satz(&mask, "MAND3", "MAND3INC", 1);
  buchhaltung::BuchungsSchluessel(satz, konto, 0, 0);
  return satz.Read(ISAM_GET_EQUAL) == ISAM_OK ? satz.Word(buchhaltung::mand3::kKopfZaehler) : -1;
}

// Gives the revenue entry of kind 'E' of invoice 0001234/09 for debtor 12 the net amount `netto`
// (a damaged record: NaN, 1e300).
inline void ErloesNettoSetzen(BookkeepingOffice& office, double netto) {
  CKVI_Window mask(office.Db());
  Record satz(&mask, "HONO", "HONO_E", 0);
  if (!buchhaltung::ErloesLesen(satz, 'E', "0001234/09", 12)) return;
  satz.SetDouble(buchhaltung::hono::kNetto, netto);
  satz.Update();
}

// Makes every write of a call fail once: for each table of `tabellen` and each of insert,
// update and delete, the first, second, ... of its kind on the table answers an I/O error, each
// time in a fresh office of `fixture`, until the call has no further such write.
// `aufrufen(office)` makes the call, `pruefen(office, fall)` checks what it left (`fall` names
// the failed write). Returns the number of writes the call has on those tables.
template <class Aufrufen, class Pruefen>
int JedeSchreibstelle(const std::string& fixture, const std::vector<std::string>& tabellen,
                      Aufrufen aufrufen, Pruefen pruefen) {
  int schreibstellen = 0;
  for (const std::string& tabelle : tabellen)
    for (int operation : {ISAM_INSERT, ISAM_UPDATE, ISAM_DELETE})
      for (int at = 1;; ++at) {
        BookkeepingOffice office(fixture);
        isam::Faults& faults = office.Db()->Engine().TestFaults();
        faults.FailRecord(operation, tabelle, ISAM_IO_ERROR, at);
        aufrufen(office);
        if (faults.Armed()) break;  // the call has no further write of this kind on the table
        ++schreibstellen;
        pruefen(office, tabelle + " " + std::to_string(operation) + " #" + std::to_string(at));
      }
  return schreibstellen;
}

// Cuts every record of `table` in the database file of the office's folder `ordner` short.
inline void SatzKuerzen(BillingOffice& office, const char* ordner, const char* table) {
  isam::testing::SatzKuerzen(office.Root() / "office", ordner, table);
}

// A row of the invoice list of the cancellation mask.
struct StornoZeile {
  std::string nummer = "0001234/09";
  std::string brutto = "1.190,00";
  std::string konto = "4711";
  std::string beteiligter = "12";
  std::string datum = "16.03.2009";
  std::string zaehler = "7";
  std::string auslagen;
  std::string satz = "19,00";
  std::string kennung = "RE001";
  std::string text = "Rechnung 1234/09";
  std::string verrechnung;
  std::string verrechnungsKonto;
  std::string modus1;  // posting mode '1': the signed amount
  std::size_t laenge = 180;

  std::string Text() const {
    auto rechts = [](const std::string& t, std::size_t breite) {
      return std::string(breite > t.size() ? breite - t.size() : 0, ' ') + t;
    };
    std::string z = Linie({{1, nummer},
                           {20, rechts(brutto, 12)},
                           {65, rechts(konto, 12)},
                           {77, rechts(beteiligter, 12)},
                           {90, datum},
                           {100, rechts(zaehler, 10)},
                           {110, rechts(auslagen, 10)},
                           {125, rechts(satz, 5)},
                           {131, kennung},
                           {137, text},
                           {157, rechts(verrechnung, 12)},
                           {169, verrechnungsKonto}},
                          180);
    // In posting mode '1' the signed amount stands at 30, over the end of the gross amount's
    // column: the gross amount then stands left in it.
    if (!modus1.empty()) {
      z.replace(20, 12, std::string(12, ' '));
      z.replace(20, brutto.size(), brutto);
      z.replace(30, 12, rechts(modus1, 12));
    }
    z.resize(laenge, ' ');
    return z;
  }
};
// The second invoice of the fixture.
inline StornoZeile ZweiteRechnung() {
  StornoZeile z;
  z.nummer = "0001235/09";
  z.brutto = "595,06";
  z.zaehler = "8";
  z.auslagen = "100,05";
  z.kennung = "RE002";
  z.text = "Rechnung 1235/09";
  z.verrechnung = "50,00";
  z.verrechnungsKonto = "12345";
  return z;
}

// Every table of the fixture in the order the steps need them; the time bill last with its
// thirteen items.
constexpr const char* kAlleTabellen =
    "MAND3,MAND3SA,1,MAND3SON,MAND3SONSA,1,RMAND3,RMAND3SA,1,MAHN,MAHNSA,1,HONO,HONO_E,0,"
    "MAND4,MAND4SA,1,GRUNDB,GRUNDBSA,0,TODOJOUR,TODOJOURSA,1,PKELE,PKEINZEL,1,PGEBUE,PGEINZEL,1,"
    "STPFL,STPFLSA,4,RECHZUR,RECHZURSA,1,MAHNZUR,MAHNZURSA,0,RECHRK,RECHRKSA,1,REISEKO,REISEKOSA,0,"
    "TBTBILL,TBTBILLSA,2,TBTBILSP,TBTBILSPSA,1,TBBILSP2,TBBILSP2SA,1,TBSTASHE,TBSTASHESA,3,"
    "TBSHEET,TBSHEETSA,1,0";

// The argument string of KaViKorStorno: list field 1, the journal prefix, the triples from item
// 3, the file table STAMM by its reference at 64 to 66, fields 67 to 86 numbered as their items,
// the kind at 83 and the share kind at 84.
inline std::string StornoArgumente(const std::string& tabellen = kAlleTabellen,
                                   const char* art = "S", const char* anteilArt = "1",
                                   const char* praefix = "GB") {
  std::vector<std::string> items(87);
  items[0] = "1";
  items[2] = praefix;
  std::size_t start = 0;
  for (int i = 3; start <= tabellen.size() && !tabellen.empty(); ++i) {
    const std::size_t komma = tabellen.find(',', start);
    items[i] = tabellen.substr(start, komma == std::string::npos ? komma : komma - start);
    if (komma == std::string::npos) break;
    start = komma + 1;
  }
  items[64] = "STAMM";
  items[65] = "STAMMSA";
  items[66] = "2";
  for (int i = 67; i <= 86; ++i) items[i] = std::to_string(i);
  items[83] = art;
  items[84] = anteilArt;
  std::string args;
  for (std::size_t i = 0; i < items.size(); ++i) args += (i ? "," : "") + items[i];
  return args;
}

// The cancellation mask: the invoice list (field 1) and the fields 67 to 86, set for a
// cancellation dated 14.07.2009 of file "4711/09" in posting mode '2', without copies.
struct StornoMaske {
  CKVI_Window mask;
  explicit StornoMaske(CKVI_IsamKavi* db) : mask(db) {
    mask.AddField(1, FieldKind::MultiList);
    mask.AddField(67, FieldKind::Date);
    for (int feld : {68, 69, 70, 71, 72, 73, 75, 77, 79, 81, 82, 85, 86})
      mask.AddField(feld, FieldKind::Text, feld == 85 ? 150 : 12);
    for (int feld : {74, 76, 78, 80}) mask.AddField(feld, FieldKind::Double, 0);
    WriteDate(&mask, 0, 67, kStornoTag);
    Setzen(68, "4711/09");
    Setzen(69, "2");
    Setzen(70, "KST1");
  }
  TListBox& Liste() { return *dynamic_cast<TListBox*>(mask.Field(1)->control.get()); }
  void Setzen(int feld, const std::string& text) { WriteText(&mask, 0, feld, text); }
  // The rows of the list, and those of them selected.
  void Zeilen(const std::vector<StornoZeile>& zeilen, const std::vector<int>& auswahl) {
    for (const StornoZeile& z : zeilen) Liste().AddString(z.Text().c_str());
    for (int i : auswahl) Liste().SetSelIndexes(&i, 1, true);
  }
  int Stornieren(const std::string& args = StornoArgumente()) {
    return KaViKorStorno(&mask, 0, args.c_str());
  }
};

// The triples of the partial cancellation.
constexpr const char* kTeilstornoTripel =
    "MAND3,MAND3SA,1,MAHN,MAHNSA,0,HONO,HONO_E,0,MAND4,MAND4SA,1,RMAND3,RMAND3SA,1,"
    "GRUNDB,GRUNDBSA,0,RECHZUR,RECHZURSA,1";

// The argument string of KaViKorTeilStorno: the row in field 100, the prefix, the triples, the file
// table STAMM by its reference, fields 27 to 45 numbered as their items, the kind at 46 and
// field 47.
inline std::string TeilstornoArgumente(const char* art = "S",
                                       const std::string& tabellen = kTeilstornoTripel,
                                       const char* praefix = "GB") {
  std::string args = std::string("100,,") + praefix + "," + tabellen + ",STAMM,STAMMSA,2";
  for (int i = 27; i <= 45; ++i) args += "," + std::to_string(i);
  return args + "," + art + ",47";
}

// The mask of the partial cancellation: cancellation date 14.07.2009, file "4711/09", receivable
// 1, posting mode '2', cost centre KST1, department REF1 and lawyer ABC with 100 %, assignments
// released; the row of the invoice (StornoZeile) with the offset amount `verrechnung`.
struct TeilstornoMaske {
  CKVI_Window mask;
  TeilstornoMaske(CKVI_IsamKavi* db, double storniert, const std::string& verrechnung = "")
      : mask(db) {
    mask.AddField(100, FieldKind::Text, 199);
    mask.AddField(27, FieldKind::Date);
    mask.AddField(30, FieldKind::Long);
    for (int feld : {29, 35, 37, 39, 41}) mask.AddField(feld, FieldKind::Double, 0);
    for (int feld : {28, 31, 32, 33, 34, 36, 38, 40, 42, 43, 44, 45, 47})
      mask.AddField(feld, FieldKind::Text, feld == 47 ? 150 : 12);
    StornoZeile zeile;
    zeile.verrechnung = verrechnung;
    zeile.verrechnungsKonto = verrechnung.empty() ? "" : "12345";
    Setzen(100, zeile.Text());
    WriteDate(&mask, 0, 27, kStornoTag);
    WriteDouble(&mask, 0, 29, storniert);
    WriteLong(&mask, 0, 30, 1);
    Setzen(28, "4711/09");
    Setzen(31, "2");
    Setzen(32, "KST1");
    Setzen(33, "REF1");
    Setzen(34, "ABC");
    WriteDouble(&mask, 0, 35, 100);
    Setzen(45, "1");
    Setzen(47, "Herrn Max Mueller");
  }
  void Setzen(int feld, const std::string& text) { WriteText(&mask, 0, feld, text); }
  int Stornieren(const std::string& args = TeilstornoArgumente()) {
    return KaViKorTeilStorno(&mask, 0, args.c_str());
  }
};

// The values of a call for the tests of single steps: posting mode '2', the date of the
// fixture's cancellation, the file reference and the fixture's argument string.
inline storno::Auftrag StornoAuftrag(CKVI_Window* mask,
                                     const std::string& args = StornoArgumente()) {
  storno::Auftrag a;
  a.mask = mask;
  a.args = Args(args.c_str());
  a.praefix = "GB";
  a.buchhaltung = "\\FIBU\\";
  a.stornoTag = kStornoTag;
  a.aktenzeichen = "4711/09     ";
  a.modus = '2';
  a.adresse = "Herrn Max Mueller";
  return a;
}

// The values that the row of the fixture's first invoice gives.
inline storno::Rechnung ErsteRechnung() {
  storno::Rechnung r;
  r.nummer = "0001234/09";
  r.schluessel = "090001234/09";
  r.betrag = 1190;
  r.konto = 4711;
  r.beteiligter = 12;
  r.buchTag = 39886;  // 16.03.2009
  r.zaehler = 7;
  r.ustSatz = 19;
  r.kennung = "RE001";
  r.text = "Rechnung 1234/09";
  return r;
}

}  // namespace kvi::testing
