// Helpers of the tests of the notary cancellation: an office with posted notary invoices, the
// lines of the invoice list, the argument strings of the cancellation and the partial
// cancellation and their masks.
#pragma once

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "costcalc32/exports.h"
#include "isamdb/engine.h"
#include "officecore3/testing.h"
#include "sheetcore/sheet_line/line_testing.h"

namespace kvi::testing {

constexpr unsigned short kNotarStornoTag = 40006;  // 14.07.2009

// File 4711 ("4711/09") with two invoices posted on 16.03.2009 for recipient 12 (domestic) at
// 19 %, to be cancelled on 14.07.2009:
//   0000101/09  119.00: posting 7 (first amount 100.00), receivable 1 with two dunning totals,
//               its RENO entry (link 3 with 0000102/09), an activity, a single cost, a single
//               fee and a taxable disbursement billed on it (and one activity not), posting 9
//               assigned to it, an escrow movement billed on it and one not, a travel cost, two
//               register entries, and time bill 1 with a split and two time-sheet entries.
//   0000102/09  238.00 with 50.00 of taxable disbursements: posting 8 (first amount 200.00),
//               receivable 2, its RENO entry of link 3.
inline std::string NotarBuero() {
  return R"(table STAMM
D_LFDNR=4711 D_AZ=4711/09 D_STA_SUMME1=0 D_STA_SUMME2=1000 D_STA_SUMME3=5000
table MAND2
D_M2NR=12 D_M2NAME=MUELLER D_M2AUSK="D  "
D_M2NR=13 D_M2NAME=HUBER D_M2AUSK="A  "
D_M2NR=14 D_M2NAME=MEIER D_M2AUSK="CH "
table PAMNATIO
D_AMNA_NATIONID=A D_AMNA_EU=1
D_AMNA_NATIONID=CH D_AMNA_EU=0
table CMCATOAD
D_CMCTA_AUTO=1 D_CMCTA_AZ_AUTO=4711 D_CMCTA_M2_AUTO=12 D_CMCTA_M2PA_AUTO=0
D_CMCTA_AUTO=2 D_CMCTA_AZ_AUTO=4711 D_CMCTA_M2_AUTO=22 D_CMCTA_M2PA_AUTO=13
D_CMCTA_AUTO=3 D_CMCTA_AZ_AUTO=4711 D_CMCTA_M2_AUTO=24 D_CMCTA_M2PA_AUTO=14
table MAND3 record MAND3INC
D_KTONR=4711 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=41
table MAND3
D_KTONR=4711 D_BELDAT=16.03.2009 D_ZAEHLER=7 D_BUCHSYMB=RGE D_BUCHSTO=N D_GEGKONTO=81000 \
    D_BSTFRA=100 D_BSTFRA2=119 D_BUCDAT=16.03.2009 D_FORDSTAT=1 D_FORDKONR=03 \
    D_TEXT="Kostenrechnung 101"
D_KTONR=4711 D_BELDAT=16.03.2009 D_ZAEHLER=8 D_BUCHSYMB=RGE D_BUCHSTO=N D_BSTFRA=200 \
    D_BSTFRA2=238 D_BUCDAT=16.03.2009 D_TEXT="Kostenrechnung 102"
D_KTONR=4711 D_BELDAT=16.03.2009 D_ZAEHLER=9 D_BUCHSYMB=ZAH D_BSTFRA=50 D_ZUORDNUNG=1
table MAHN
D_MANR=1 D_REJAHR=09 D_RECHNR=0000101/09 D_BETNR=12 D_REBTR=119
D_MANR=2 D_REJAHR=09 D_RECHNR=0000102/09 D_BETNR=12 D_REBTR=238
table MAHNGESA
D_MGS_AUTO=1 D_MGS_MANR=1 D_MGS_GEBUEHR=5
D_MGS_AUTO=2 D_MGS_MANR=2 D_MGS_GEBUEHR=5
D_MGS_AUTO=3 D_MGS_MANR=1 D_MGS_GEBUEHR=7
table RNRLINK
D_RNRL_AUTO=3 D_RNRL_RECHNR=0000101/09 D_RNRL_ANZ=2
table RENO
D_NRART=N D_NRRECHNR=0000101/09 D_NRSTO=0 D_NRBETEI=12 D_NRSTNR=4711 D_NRBETR=119 \
    D_NRDATUM=16.03.2009 D_NRNOTAR=NOT D_NRREF=RF1 D_NR2000=N0000101/2009 D_NRRNRL=3
D_NRART=N D_NRRECHNR=0000102/09 D_NRSTO=0 D_NRBETEI=12 D_NRSTNR=4711 D_NRBETR=238 \
    D_NRDATUM=16.03.2009 D_NRNOTAR=NOT D_NRREF=RF1 D_NR2000=N0000102/2009 D_NRRNRL=3
table TODOJOUR
D_JOUR_AUTO=1 D_JOUR_AZ=4711 D_JOUR_PSABG=1 D_JOUR_PSRECH=0000101/09 D_JOUR_PSRDAT=16.03.2009
D_JOUR_AUTO=2 D_JOUR_AZ=4711 D_JOUR_PSABG=0 D_JOUR_PSRECH=0000101/09
D_JOUR_AUTO=3 D_JOUR_AZ=4711 D_JOUR_PSABG=1 D_JOUR_PSRECH=0000101/09 D_JOUR_PSRDAT=16.03.2009
table PKELE
D_PKLFD=1 D_PKAZ=4711 D_PKABG=1 D_PKRECH=0000101/09 D_PKRDAT=16.03.2009
table PGEBUE
D_PGLFD=1 D_PGAZ=4711 D_PGABG=1 D_PGRECH=0000101/09 D_PGRDAT=16.03.2009
table STPFL
D_STPFLNR=1 D_STPFLAZ=4711 D_STPFLABG=1 D_STPFLRNR=0000101/09 D_STPFLRDAT=16.03.2009 \
    D_STPFLRUST=19 D_STPFLBBETR=119 D_STPFLNBETR=100 D_STPFLUBETR=19 D_STPFLBZAHL=59.5 \
    D_STPFLNZAHL=50 D_STPFLUZAHL=9.5
table RECHZUR
D_RZ_AUTO=1 D_RZ_RECHNR=0000101/09 D_RZ_KTONR=4711 D_RZ_BELDAT=16.03.2009 D_RZ_ZAEHLER=9
table MBBEWEG
D_MB_AUTO=5 D_MB_MASSE=1 D_MB_BETRAG=1000 D_MBBEABG=1
D_MB_AUTO=6 D_MB_MASSE=1 D_MB_BETRAG=500 D_MBBEABG=" "
table RECHMB
D_RM_AUTO=1 D_RM_RECHNR=0000101/09 D_MB_IDX_MASSE=5
D_RM_AUTO=2 D_RM_RECHNR=0000101/09 D_MB_IDX_MASSE=6
table REISEKO
D_REKONR=31 D_REKO_AZ=4711 D_REKO_BETRAG=42.5 D_REKO_RECHNR=0000101/09
table RECHRK
D_RK_AUTO=1 D_RK_RECHNR=0000101/09 D_RK_REKONR=31
table NOJAHRLI
D_NOJALFD=1 D_NOJARNR=0000101/09 D_NOJAURNR=12 D_NOJABETRAG=1200
D_NOJALFD=2 D_NOJARNR=0000101/09 D_NOJAURNR=13 D_NOJABETRAG=1300
D_NOJALFD=3 D_NOJARNR=0000102/09 D_NOJAURNR=14 D_NOJABETRAG=1400
table TBTBILL
D_TBTB_AUTO=1 D_TBTB_CM_AUTO=12 D_TBTB_AB_RECHNR=0000101/09 D_TBTB_AMOUNT=300 D_TBTB_STATUS=1
table TBTBILSP
D_TBTS_AUTO=1 D_TBTS_TBTB_AUTO=1 D_TBTS_US_AUTO=5
table TBBILSP2
D_TBS2_AUTO=1 D_TBS2_TBTS_AUTO=1 D_TBS2_US_AUTO=5
table TBSHEET
D_TBSH_AUTO=1 D_TBSH_DATE=10.03.2009 D_TBSH_OWNER_USER=5 D_TBSH_UMSATZ_USER=5 D_TBSH_UNIT=2 \
    D_TBSH_AMOUNT=200 D_TBSH_STATUS=8 D_TBSH_TBTB_AUTO=1 D_TBSH_AB_AMOUNT=180 \
    D_TBSH_AB_UNIT=1.8 D_TBSH_BI_DATE=16.03.2009
D_TBSH_AUTO=2 D_TBSH_DATE=12.02.2009 D_TBSH_OWNER_USER=5 D_TBSH_UMSATZ_USER=6 D_TBSH_UNIT=1 \
    D_TBSH_AMOUNT=100 D_TBSH_STATUS=8 D_TBSH_TBTB_AUTO=1 D_TBSH_AB_AMOUNT=90 \
    D_TBSH_AB_UNIT=0.9 D_TBSH_BI_DATE=16.03.2009
table TBSTASHE
D_TBSS_JAHR=2009 D_TBSS_MONAT=03 D_TBSS_USER=5 D_TBSS_TIMESH_UOWN=1000 D_TBSS_BRAORG_UOWN=1000
D_TBSS_JAHR=2009 D_TBSS_MONAT=02 D_TBSS_USER=5 D_TBSS_TIMESH_UOWN=1000 D_TBSS_BRAORG_UOWN=1000
D_TBSS_JAHR=2009 D_TBSS_MONAT=00 D_TBSS_USER=5 D_TBSS_TIMESH_UOWN=1000 D_TBSS_BRAORG_UOWN=1000
D_TBSS_JAHR=2009 D_TBSS_MONAT=03 D_TBSS_USER=6 D_TBSS_TIMESH_UKUM=1000 D_TBSS_BRAORG_UKUM=1000
D_TBSS_JAHR=2009 D_TBSS_MONAT=02 D_TBSS_USER=6 D_TBSS_TIMESH_UKUM=1000 D_TBSS_BRAORG_UKUM=1000
D_TBSS_JAHR=2009 D_TBSS_MONAT=00 D_TBSS_USER=6 D_TBSS_TIMESH_UKUM=1000 D_TBSS_BRAORG_UKUM=1000
table MAND4
D_NUMMER=14000 D_KTOBESON="SOLLSTELLUNG"
D_NUMMER=80000 D_KTOBESON="HONORAR      19,0 %"
D_NUMMER=80100 D_KTOBESON="HONORAR EG   19,0 %"
D_NUMMER=80007 D_KTOBESON="HONORAR       7,0 %"
D_NUMMER=17700 D_KTOBESON="NICHT ZAHLBARE UST"
D_NUMMER=17760 D_KTOBESON="UMSATZSTEUER 19,0 %"
D_NUMMER=17707 D_KTOBESON="UMSATZSTEUER  7,0 %"
D_NUMMER=17761 D_KTOBESON="UMSATZST. EG 19,0 %"
table STPFLEK
D_STPFLEKSATZ=19,00 D_STPFLEKKTO=44000
table KOPARA2
D_PARA_KEY=KOPARA2 D_HONEGNKTO=81900
table GRUNDB path \FIBU\GB0709\
D_GRSATZ=0 D_GRREF=20 D_GRGEBUCHT=TRUE D_GRABSCHLU=FALSE
)";
}

// A line of the list of posted invoices, at the columns of the list.
struct NotarZeile {
  std::string nummer = "0000101/09";
  std::string brutto = "119,00";
  std::string zweiter;
  std::string akte = "4711";
  std::string empfaenger = "12";
  std::string datum = "16.03.2009";
  std::string zaehler = "7";
  std::string auslagen;
  std::string satz = "19,00";
  std::string kennung = "NK001";
  std::string text = "Kostenrechnung 101";

  std::string Text() const {
    auto rechts = [](const std::string& t, std::size_t breite) {
      return std::string(breite > t.size() ? breite - t.size() : 0, ' ') + t;
    };
    return Linie({{1, nummer},
                  {20, rechts(brutto, 10)},
                  {30, rechts(zweiter, 10)},
                  {65, rechts(akte, 12)},
                  {77, rechts(empfaenger, 12)},
                  {90, datum},
                  {100, rechts(zaehler, 10)},
                  {110, rechts(auslagen, 10)},
                  {125, rechts(satz, 5)},
                  {131, kennung},
                  {137, text}},
                 160);
  }
};
inline NotarZeile ZweiteNotarRechnung() {
  NotarZeile z;
  z.nummer = "0000102/09";
  z.brutto = "238,00";
  z.zaehler = "8";
  z.auslagen = "50,00";
  z.kennung = "NK002";
  z.text = "Kostenrechnung 102";
  return z;
}

// Every table of the office in the order of the steps; the time bill last with its thirteen
// items.
constexpr const char* kNotarTabellen =
    "MAND3,MAND3SA,1,MAHN,MAHNSA,1,MAHNGESA,MAHNGESASA,0,RENO,RENO_N,0,MAND4,MAND4SA,1,"
    "GRUNDB,GRUNDBSA,0,TODOJOUR,TODOJOURSA,1,PKELE,PKEINZEL,1,PGEBUE,PGEINZEL,1,STPFL,STPFLSA,4,"
    "RECHZUR,RECHZURSA,1,RECHMB,RECHMBSA,1,MBBEWEG,MBBEWEGSA,0,RECHRK,RECHRKSA,1,"
    "REISEKO,REISEKOSA,0,NOJAHRLI,NOJAHRLISA,0,TBTBILL,TBTBILLSA,2,TBTBILSP,TBTBILSPSA,1,"
    "TBBILSP2,TBBILSP2SA,1,TBSTASHE,TBSTASHESA,3,TBSHEET,TBSHEETSA,1,0";

// The argument string of KaViKosStorno: list field 1, the journal folder part, the groups from
// item 3, the file record STAMM by its reference at 67 to 69, fields 70 to 84 numbered as their
// items, the kind at 85.
inline std::string NotarArgumente(const std::string& gruppen = kNotarTabellen,
                                  const char* art = "S", const char* praefix = "GB") {
  std::vector<std::string> items(86);
  items[0] = "1";
  items[2] = praefix;
  std::size_t start = 0;
  for (int i = 3; !gruppen.empty() && i < 67; ++i) {
    const std::size_t komma = gruppen.find(',', start);
    items[i] = gruppen.substr(start, komma == std::string::npos ? komma : komma - start);
    if (komma == std::string::npos) break;
    start = komma + 1;
  }
  items[67] = "STAMM";
  items[68] = "STAMMSA";
  items[69] = "2";
  for (int i = 70; i <= 84; ++i) items[i] = std::to_string(i);
  items[85] = art;
  std::string args;
  for (std::size_t i = 0; i < items.size(); ++i) args += (i ? "," : "") + items[i];
  return args;
}

// The cancellation mask: the invoice list (field 1) and the fields 70 to 84, set for a
// cancellation dated 14.07.2009 of file "4711/09" in mode '2', two shares, register entries
// deleted.
struct NotarMaske {
  CKVI_Window mask;
  explicit NotarMaske(CKVI_IsamKavi* db) : mask(db) {
    mask.AddField(1, FieldKind::MultiList);
    mask.AddField(70, FieldKind::Date);
    for (int feld : {71, 72, 73, 74, 75, 77, 79, 81, 83, 84})
      mask.AddField(feld, FieldKind::Text, feld == 84 ? 150 : 12);
    for (int feld : {76, 78, 80, 82}) mask.AddField(feld, FieldKind::Double, 0);
    WriteDate(&mask, 0, 70, kNotarStornoTag);
    Setzen(71, "4711/09");
    Setzen(72, "2");
    Setzen(73, "KST1");
    Setzen(74, "RF1");
    Setzen(75, "NOT");
    WriteDouble(&mask, 0, 76, 60);
    Setzen(77, "MIT");
    WriteDouble(&mask, 0, 78, 40);
    Setzen(83, "1");
    Setzen(84, "storniert auf Wunsch");
  }
  TListBox& Liste() { return *dynamic_cast<TListBox*>(mask.Field(1)->control.get()); }
  void Setzen(int feld, const std::string& text) { WriteText(&mask, 0, feld, text); }
  void Zeilen(const std::vector<NotarZeile>& zeilen, const std::vector<int>& auswahl) {
    for (const NotarZeile& z : zeilen) Liste().AddString(z.Text().c_str());
    for (int i : auswahl) Liste().SetSelIndexes(&i, 1, true);
  }
  int Stornieren(const std::string& args = NotarArgumente()) {
    return KaViKosStorno(&mask, 0, args.c_str());
  }
};

// The argument string of KaViKosTeilStorno: the invoice line in field 1, the journal folder part,
// the groups, the file record STAMM, fields 21 to 36 numbered as their items.
constexpr const char* kNotarTeilArgumente =
    "1,,GB,MAND3,MAND3SA,1,MAHN,MAHNSA,0,RENO,RENO_N,0,MAND4,MAND4SA,1,GRUNDB,GRUNDBSA,0,"
    "STAMM,STAMMSA,2,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36";

// The partial cancellation mask: the invoice line (field 1) and the fields 21 to 36, dated
// 14.07.2009, mode '2', receivable 1.
struct NotarTeilMaske {
  CKVI_Window mask;
  NotarTeilMaske(CKVI_IsamKavi* db, double teilbetrag, const NotarZeile& zeile = NotarZeile{})
      : mask(db) {
    mask.AddField(1, FieldKind::Text, 200);
    mask.AddField(21, FieldKind::Date);
    mask.AddField(23, FieldKind::Double, 0);
    mask.AddField(24, FieldKind::Long);
    for (int feld : {22, 25, 26, 27, 28, 30, 32, 34, 36})
      mask.AddField(feld, FieldKind::Text, feld == 36 ? 150 : 12);
    for (int feld : {29, 31, 33, 35}) mask.AddField(feld, FieldKind::Double, 0);
    WriteText(&mask, 0, 1, zeile.Text());
    WriteDate(&mask, 0, 21, kNotarStornoTag);
    WriteText(&mask, 0, 22, "4711/09");
    WriteDouble(&mask, 0, 23, teilbetrag);
    WriteLong(&mask, 0, 24, 1);
    WriteText(&mask, 0, 25, "2");
    WriteText(&mask, 0, 26, "KST1");
    WriteText(&mask, 0, 28, "NOT");
    WriteDouble(&mask, 0, 29, 100);
    WriteText(&mask, 0, 36, "Teilstorno");
  }
  int Stornieren(const char* args = kNotarTeilArgumente) {
    return KaViKosTeilStorno(&mask, 0, args);
  }
};

// The lines of a table's dump that contain `teil`.
inline std::vector<std::string> TabellenZeilen(TestOffice& office, const char* tabelle,
                                               const std::string& teil, const char* pfad = "") {
  std::vector<std::string> gefunden;
  const std::string dump = office.Dump(tabelle, pfad);
  std::size_t start = 0;
  while (start < dump.size()) {
    std::size_t ende = dump.find('\n', start);
    if (ende == std::string::npos) ende = dump.size();
    const std::string zeile = dump.substr(start, ende - start);
    if (zeile.find(teil) != std::string::npos) gefunden.push_back(zeile);
    start = ende + 1;
  }
  return gefunden;
}

}  // namespace kvi::testing
