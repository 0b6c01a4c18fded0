// KaViKosGNOTKG sub-functions 1, 6, 9, 11, 20 and 22 (lines from the entry masks) and
// KaViKosTelefonGNOTKG: the lines each puts in, compared byte for byte as written by hand, and the
// sums after the recalculation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/mask_function.h"
#include "costcalc32/exports.h"
#include "costcalc32/testing/kosto_sheet_testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/dates.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "winapi/journal.h"

namespace {

using namespace kosto_test;

// The cost mask K with its sheet (10); the entry mask E: descriptions 20-22, amount 23, VAT 24,
// flat rate 25, 26, currency 27, change flag 28, rate 29, flags 30, 31, extras 32-35 (text 32,
// integer 33 rows, handle 34, column 35), the share list 36, deed number 37, code field 38,
// counter 39, short-number flag 40, register 41, reference kind 42, reference number 43, second
// line 44 and its text 45, the day 46.
struct EingabeMasken {
  CKVI_Window K{nullptr, nullptr, "Kostenmaske"};
  CKVI_Window E{nullptr, &K, "Eingabe"};
  EingabeMasken() {
    K.AddField(10, FieldKind::List);
    for (int f : {20, 21, 22}) E.AddField(f, FieldKind::Text, 50);
    for (int f : {23, 24, 25, 26, 29}) E.AddField(f, FieldKind::Double);
    E.AddField(27, FieldKind::Text, 3);
    for (int f : {28, 33, 34, 35, 39, 43}) E.AddField(f, FieldKind::Long);
    for (int f : {30, 31}) E.AddField(f, FieldKind::Byte);
    E.AddField(32, FieldKind::Text, 50);
    E.AddField(36, FieldKind::List);
    E.AddField(37, FieldKind::Text, 36);
    E.AddField(38, FieldKind::Text, 6);
    for (int f : {40, 41, 42, 44}) E.AddField(f, FieldKind::Text, 1);
    E.AddField(45, FieldKind::Text, 35);
    E.AddField(46, FieldKind::Date);
    kvi::WriteDouble(&E, 0, 24, 19);
    kvi::WriteText(&E, 0, 27, "EUR");
    kvi::Journal::Instance().Clear();
  }
  ~EingabeMasken() {
    kvi::ReleaseCarried(kvi::ReadLong(&E, 0, 34));
    kvi::Journal::Instance().Clear();
  }
  TListBox& Blatt() { return *static_cast<TListBox*>(K.Field(10)->control.get()); }
  void Setzen(const kosto_test::Blatt& zeilen, int markiert) {
    Blatt().ClearList();
    for (const std::string& z : zeilen) Blatt().AddString(z.c_str());
    Blatt().SetSelIndex(markiert);
  }
  kosto_test::Blatt Zeilen() { return Blatt().Items(); }
  void Texte(std::vector<std::string> texte) {
    texte.resize(3);
    for (int i = 0; i < 3; ++i) kvi::WriteText(&E, 0, 20 + i, texte[static_cast<std::size_t>(i)]);
  }
  int Rufen(CKVI_Window& m, const std::string& args) { return KaViKosGNOTKG(&m, 0, args.c_str()); }
};

// A small instance: value 10000, a fee 2,00 (150,00), an empty line, VAT and the end sum.
kosto_test::Blatt EingabeInstanz() {
  return {Zeile("_INST0", "Kaufvertrag"),
          WertZeile("10.000,00"),
          Zeile("aGEBU0", "Beurkundung").An(81, "21100").Rechts(91, 7, "2,00").Betrag("150,00"),
          Zeile("_LEER0"),
          BetragsZeile("pMWST0", "19,00 % Umsatzsteuer gem. Nr. 32014 KV", "28,50"),
          Strich("ENDSU0", '-'),
          BetragsZeile("eNDSU1", "Endsumme Kaufvertrag", "178,50"),
          Strich("ENDSU2", '=')};
}

// Sub-function 1 for each line code with extras, inserted above the empty line (row 0 of its
// position). The lines as written by hand; the end sums after the recalculation.
TEST(GNotKGEingabe, CostLinesWithExtras) {
  struct Fall {
    const char* name;
    const char* code;
    std::vector<std::string> texte;
    double betrag;
    std::string extra;  // the items 13 to 16
    std::function<void(EingabeMasken&)> vorher;
    kosto_test::Blatt zeilen;
    const char* ende;
  };
  const Fall faelle[] = {
      {"copies carry their number",
       "ACOPY",
       {"Kopien", "12 Seiten"},
       6,
       "33",
       [](EingabeMasken& m) { kvi::WriteLong(&m.E, 0, 33, 12); },
       {Zeile("ACOPY0", "Kopien").Rechts(86, 8, "12"),
        BetragsZeile("aCOPY1", "12 Seiten", "6,00").Rechts(86, 8, "12")},
       // 150 + 6 = 156, 19 % = 29,64
       "185,64"},
      {"escrow total carries its kind",
       "SHEBE",
       {"Summe"},
       0,
       "32",
       [](EingabeMasken& m) { kvi::WriteText(&m.E, 0, 32, "M"); },
       {BetragsZeile("sHEBE0", "Summe", "0,00").Marke(81, 'M')},
       "178,50"},
      {"taxable disbursement of an invoice",
       "ASTPF",
       {"Auslage Rechnung 17"},
       11.90,
       "32",
       [](EingabeMasken& m) { kvi::WriteText(&m.E, 0, 32, "RE017"); },
       {BetragsZeile("aSTPF0", "Auslage Rechnung 17", "11,90").An(81, "RE017")},
       // 161,90 x 19 % = 30,761 -> 30,76
       "192,66"},
      {"court cost without table",
       "AGERI",
       {"Grundbuchamt"},
       55,
       "33,34,35,36",
       [](EingabeMasken&) {},
       {BetragsZeile("aGERI0", "Grundbuchamt", "55,00")},
       // outside the VAT: 150 + 55 + 28,50
       "233,50"},
      {"court cost with the share of the table",
       "AGERI",
       {"Grundbuchamt"},
       55,
       "33,34,35,36",
       [](EingabeMasken& m) {
         m.E.Field(36)->control.get();
         static_cast<TListBox*>(m.E.Field(36)->control.get())->AddString("Käufer 1/2");
         static_cast<TListBox*>(m.E.Field(36)->control.get())->AddString("Bank   1/2");
         kvi::WriteLong(&m.E, 0, 33, 1);
         kvi::WriteLong(&m.E, 0, 34, kvi::Carry(kvi::CarriedArray<int32_t>({5500, 2000, 3500})));
         kvi::WriteLong(&m.E, 0, 35, 1);
       },
       {BetragsZeile("aGERI0", "Grundbuchamt", "35,00").An(86, "P").Rechts(97, 10, "5500")},
       "213,50"},
      {"money of third parties, no row: as entered",
       "AFREM",
       {"Fremdgeld"},
       40,
       "33,34,35,36",
       [](EingabeMasken& m) {
         static_cast<TListBox*>(m.E.Field(36)->control.get())->AddString("Käufer 1/2");
         kvi::WriteLong(&m.E, 0, 33, 1);
         kvi::WriteLong(&m.E, 0, 34, kvi::Carry(kvi::CarriedArray<int32_t>({5500, 2000})));
       },
       {BetragsZeile("aFREM0", "Fremdgeld", "40,00").An(86, "P").Rechts(97, 10, "4000")},
       "218,50"},
      {"absence money with its deduction",
       "aABWE",
       {"Abwesenheitsgeld"},
       30,
       "32,45",
       [](EingabeMasken& m) {
         kvi::WriteText(&m.E, 0, 32, "1");
         kvi::WriteText(&m.E, 0, 45, "abzüglich Hälfte");
       },
       {BetragsZeile("aABWE0", "Abwesenheitsgeld", "30,00"),
        BetragsZeile("sABWE1", "abzüglich Hälfte", "-15,00")},
       // 165 x 19 % = 31,35
       "196,35"},
      {"a code beginning with S is negated",
       "SPAUS",
       {"Erstattung"},
       10,
       "",
       [](EingabeMasken&) {},
       {BetragsZeile("sPAUS0", "Erstattung", "-10,00")},
       // 140 x 19 % = 26,60
       "166,60"},
  };
  for (const Fall& f : faelle) {
    EingabeMasken m;
    m.Setzen(EingabeInstanz(), 3);
    m.Texte(f.texte);
    kvi::WriteDouble(&m.E, 0, 23, f.betrag);
    f.vorher(m);
    std::string args = std::string("1,10,20,21,22,23,25,26,24,0,") + f.code + ",27,28";
    if (!f.extra.empty()) args += "," + f.extra;
    EXPECT_EQ(0, m.Rufen(m.E, args)) << f.name;
    kosto_test::Blatt erwartet = EingabeInstanz();
    erwartet.insert(erwartet.begin() + 3, f.zeilen.begin(), f.zeilen.end());
    kosto_test::Blatt ist = m.Zeilen();
    ASSERT_EQ(erwartet.size(), ist.size()) << f.name;
    for (std::size_t i = 0; i < f.zeilen.size(); ++i)
      EXPECT_EQ(erwartet[3 + i], ist[3 + i]) << f.name << " line " << i;
    EXPECT_EQ(f.ende, kvi::TrimStart(ist[ist.size() - 2].substr(52, 10))) << f.name;
    EXPECT_EQ(1, kvi::ReadLong(&m.E, 0, 28)) << f.name;
  }
}

// Sub-function 6 under a subtotal (positive and negative, with a court cost and a VAT-exempt
// item left out of its base), under a flat fee, nothing under a fee line or at a rate of 0.
TEST(GNotKGEingabe, VatLines) {
  struct Fall {
    const char* name;
    kosto_test::Blatt oben;
    double satz;
    const char* mwst;  // "": no line
  };
  const Fall faelle[] = {
      {"19 % of 100,00", {BetragsZeile("zWISU1", "Zwischensumme", "100,00")}, 19, "19,00"},
      {"7 % of 100,00", {BetragsZeile("zWISU1", "Zwischensumme", "100,00")}, 7, "7,00"},
      {"19 % of -10,05", {BetragsZeile("zWISU1", "Zwischensumme", "-10,05")}, 19, "-1,91"},
      {"16 % without the court cost",
       {BetragsZeile("aGERI0", "Grundbuch", "50,00"),
        BetragsZeile("zWISU1", "Zwischensumme", "150,00")},
       16,
       "16,00"},
      // A VAT-exempt item of sub-function 21 (an item passed through for the client, § 10 (1)
      // S. 6 UStG) stays out of the base as the recalculation keeps it: 19 % of 150,00 = 28,50,
      // not 30,88 of 162,50.
      {"19 % without the VAT-exempt item",
       {BetragsZeile("aGEBU0", "Gebühr", "150,00"),
        BetragsZeile("aSTPG0", "Grundbuchauszug", "12,50").An(81, "STPFL").Rechts(87, 10, "1234"),
        BetragsZeile("zWISU1", "Zwischensumme", "162,50")},
       19,
       "28,50"},
      {"under a flat fee", {BetragsZeile("aPAUS0", "Pauschale", "20,00")}, 19, "3,80"},
      {"under a fee line", {BetragsZeile("aGEBU0", "Gebühr", "20,00")}, 19, ""},
      {"rate 0", {BetragsZeile("zWISU1", "Zwischensumme", "100,00")}, 0, ""},
  };
  for (const Fall& f : faelle) {
    CKVI_Window K(nullptr, nullptr, "Kostenmaske");
    K.AddField(10, FieldKind::List);
    K.AddField(11, FieldKind::Double);
    K.AddField(12, FieldKind::Text, 3);
    auto& liste = *static_cast<TListBox*>(K.Field(10)->control.get());
    liste.AddString(std::string(Zeile("_INST0", "Instanz")).c_str());
    for (const std::string& z : f.oben) liste.AddString(z.c_str());
    liste.AddString(std::string(Zeile("_LEER0")).c_str());
    liste.SetSelIndex(liste.GetCount() - 1);
    kvi::WriteDouble(&K, 0, 11, f.satz);
    EXPECT_EQ(0, KaViKosGNOTKG(&K, 0, "6,10,11,0,0,0,pMWST0,12,0")) << f.name;
    const kosto_test::Blatt ist = liste.Items();
    if (!*f.mwst) {
      EXPECT_EQ(f.oben.size() + 2, ist.size()) << f.name;
      continue;
    }
    ASSERT_EQ(f.oben.size() + 3, ist.size()) << f.name;
    const std::string zeile = ist[ist.size() - 2];
    EXPECT_EQ(f.mwst, kvi::TrimStart(zeile.substr(52, 10))) << f.name;
    const std::string satz = f.satz < 10 ? "7,00" : (f.satz == 16 ? "16,00" : "19,00");
    EXPECT_TRUE(zeile.starts_with(satz + " % Umsatzsteuer gem. Nr. 32014 KV")) << f.name;
    EXPECT_EQ("pMWST0", zeile.substr(75, 6)) << f.name;
  }
}

// Sub-function 20 with its defaults over the lines marked at 101, the maximum both ways, nothing
// without description; sub-function 22 after a share line and with a sum of 0; sub-function 9.
TEST(GNotKGEingabe, FlatRateSubtotalAndTypedFee) {
  auto fee = [](const char* betrag, bool markiert) {
    Zeile z = BetragsZeile("aGEBU0", "Gebühr", betrag);
    if (markiert) z.Marke(101);
    return std::string(z);
  };
  struct Pauschale {
    kosto_test::Blatt oben;
    const char* erwartet;
  };
  for (const Pauschale& f : {Pauschale{{fee("30,00", true), fee("70,00", true)}, "20,00"},
                             Pauschale{{fee("50,00", true), fee("500,00", false)}, "10,00"},
                             Pauschale{{fee("-150,00", true)}, "-20,00"}}) {
    EingabeMasken m;
    kosto_test::Blatt blatt = {Zeile("_INST0", "Instanz")};
    blatt.insert(blatt.end(), f.oben.begin(), f.oben.end());
    blatt.push_back(Zeile("_LEER0"));
    m.Setzen(blatt, static_cast<int>(blatt.size()) - 1);
    m.Texte({"Post und Telekommunikation Nr. 32005 KV"});
    EXPECT_EQ(0, m.Rufen(m.E, "20,10,20,21,22,25,26,24,0,aAUSL,27,28"));
    EXPECT_EQ(f.erwartet, kvi::TrimStart(m.Zeilen()[blatt.size() - 1].substr(52, 10)));
  }
  EingabeMasken m;
  m.Setzen(EingabeInstanz(), 3);
  m.Texte({});
  EXPECT_EQ(0, m.Rufen(m.E, "20,10,20,21,22,25,26,24,0,aAUSL,27,28"));
  EXPECT_EQ(EingabeInstanz(), m.Zeilen());

  // Subtotal on its own sheet: the share line's amount and what follows it.
  CKVI_Window K(nullptr, nullptr, "Kostenmaske");
  K.AddField(10, FieldKind::List);
  auto& liste = *static_cast<TListBox*>(K.Field(10)->control.get());
  for (const std::string& z :
       {std::string(Zeile("_INST0", "Instanz")), fee("100,00", false),
        std::string(BetragsZeile("oQUOT0", "Ihr Anteil", "50,00")),
        std::string(BetragsZeile("aPOST0", "Post", "5,00")), std::string(Zeile("_LEER0"))})
    liste.AddString(z.c_str());
  liste.SetSelIndex(4);
  EXPECT_EQ(0, KaViKosGNOTKG(&K, 0, "22,10,0,0,0,0,ZWISU,0,0"));
  ASSERT_EQ(7, liste.GetCount());
  EXPECT_EQ(std::string(Strich("ZWISU0", '-')), liste.Items()[4]);
  EXPECT_EQ(std::string(BetragsZeile("zWISU1", "Zwischensumme", "55,00")), liste.Items()[5]);
  // A sum of 0 puts nothing in.
  liste.ClearList();
  liste.AddString(std::string(Zeile("_INST0", "Instanz")).c_str());
  liste.AddString(std::string(Zeile("_LEER0")).c_str());
  liste.SetSelIndex(1);
  EXPECT_EQ(0, KaViKosGNOTKG(&K, 0, "22,10,0,0,0,0,ZWISU,0,0"));
  EXPECT_EQ(2, liste.GetCount());

  // A fee typed in: the rate at 91, 'G', the flags at 98 and 101; not recalculated (item 9 "1").
  EingabeMasken g;
  g.Setzen(EingabeInstanz(), 3);
  g.Texte({"Entwurf", "Nr. 24101 KV"});
  kvi::WriteDouble(&g.E, 0, 29, 0.5);
  kvi::WriteDouble(&g.E, 0, 23, 37.5);
  kvi::WriteByte(&g.E, 0, 30, 1);
  EXPECT_EQ(0, g.Rufen(g.E, "9,10,20,21,22,29,23,0,AINDI,1,27,30,31,25,26,24,28"));
  EXPECT_EQ(std::string(Zeile("AINDI0", "Entwurf")), g.Zeilen()[3]);
  EXPECT_EQ(std::string(BetragsZeile("aINDI1", "Nr. 24101 KV", "37,50")
                            .Rechts(91, 7, "0,50")
                            .Marke(98)
                            .Marke(104, 'G')),
            g.Zeilen()[4]);
  EXPECT_EQ("178,50", kvi::TrimStart(g.Zeilen()[g.Zeilen().size() - 2].substr(52, 10)));
}

// The VAT rate and the flat rate that the recalculation after a new line takes from the mask are
// checked before the line goes in: a negative, infinite or missing number, or a VAT rate above
// 100, is refused with a message and the sheet stays as it was. A sub-function told not to
// recalculate does not read them.
TEST(GNotKGEingabe, RatesOfTheRecalculationAreCheckedFirst) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Fall {
    const char* name;
    double mwst, prozent, hoechst;
  };
  const Fall faelle[] = {
      {"negative VAT rate", -19, 20, 20},          {"VAT rate above 100", 119, 20, 20},
      {"VAT rate no number", nan, 20, 20},         {"negative flat-rate percentage", 19, -5, 20},
      {"infinite flat-rate maximum", 19, 20, inf},
  };
  for (const Fall& f : faelle) {
    EingabeMasken m;
    m.Setzen(EingabeInstanz(), 3);
    m.Texte({"Post"});
    kvi::WriteDouble(&m.E, 0, 23, 10);
    kvi::WriteDouble(&m.E, 0, 24, f.mwst);
    kvi::WriteDouble(&m.E, 0, 25, f.prozent);
    kvi::WriteDouble(&m.E, 0, 26, f.hoechst);
    EXPECT_EQ(0, m.Rufen(m.E, "1,10,20,21,22,23,25,26,24,0,APOST,27,28")) << f.name;
    EXPECT_EQ(EingabeInstanz(), m.Zeilen()) << f.name;
    ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size()) << f.name;
    EXPECT_EQ("Fehler", kvi::Journal::Instance().Entries()[0].caption) << f.name;
    EXPECT_EQ(0, kvi::ReadLong(&m.E, 0, 28)) << f.name;
    // The telecommunication charges of the parent's fields alike.
    m.K.AddField(50, FieldKind::Text, 1);
    for (int feld : {51, 52, 53}) m.K.AddField(feld, FieldKind::Double);
    m.K.AddField(54, FieldKind::Text, 4);
    m.K.AddField(55, FieldKind::Text, 3);
    kvi::WriteDouble(&m.K, 0, 51, f.prozent);
    kvi::WriteDouble(&m.K, 0, 52, f.hoechst);
    kvi::WriteDouble(&m.K, 0, 53, f.mwst);
    EXPECT_EQ(-1000, KaViKosTelefonGNOTKG(&m.E, 0, "0,10,23,46,50,51,52,53,54,55,28")) << f.name;
    EXPECT_EQ(EingabeInstanz(), m.Zeilen()) << f.name;
    EXPECT_EQ(2u, kvi::Journal::Instance().Entries().size()) << f.name;
  }
  // A typed fee put in without the recalculation (item 9 "1") does not read the rates.
  EingabeMasken g;
  g.Setzen(EingabeInstanz(), 3);
  g.Texte({"Entwurf"});
  kvi::WriteDouble(&g.E, 0, 23, 37.5);
  kvi::WriteDouble(&g.E, 0, 24, -19);
  EXPECT_EQ(0, g.Rufen(g.E, "9,10,20,21,22,29,23,0,AINDI,1,27,30,31,25,26,24,28"));
  EXPECT_EQ(EingabeInstanz().size() + 1, g.Zeilen().size());
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
}

// An amount stands in the ten columns 52-61 with two decimals and no thousands points, a rate in
// the seven columns 91-97: what does not fit is refused before the line goes in, never written
// as "*". An amount that fits is taken when the sums of the sheet fit as well.
TEST(GNotKGEingabe, AmountsAndRatesMustFitTheirColumns) {
  struct Fall {
    const char* name;
    const char* args;
    double betrag;  // item 23
    double satz;    // item 29
    bool genommen;
  };
  const char* kosten = "1,10,20,21,22,23,25,26,24,0,APOST,27,28";
  const char* abzug = "1,10,20,21,22,23,25,26,24,0,SPAUS,27,28";
  const char* gebuehr = "9,10,20,21,22,29,23,0,AINDI,0,27,30,31,25,26,24,28";
  const Fall faelle[] = {
      {"cost of eight digits", kosten, 10'000'000, 0, false},
      // The largest cost fits its column, but not the sums of the sheet (11.900.178,49): the
      // recalculation refuses it, and the line goes with the refusal.
      {"largest cost", kosten, 9'999'999.99, 0, false},
      {"a cost whose sums fit", kosten, 5'000'000, 0, true},
      {"deduction of seven digits", abzug, 1'000'000, 0, false},
      // So does the largest deduction: the sums below it (-1.189.821,49) do not fit.
      {"largest deduction", abzug, 999'999.99, 0, false},
      {"a deduction whose sums fit", abzug, 500'000, 0, true},
      {"typed fee of eight digits", gebuehr, 10'000'000, 1, false},
      {"rate of five digits", gebuehr, 100, 10'000, false},
      {"largest rate", gebuehr, 100, 9'999.99, true},
  };
  for (const Fall& f : faelle) {
    EingabeMasken m;
    m.Setzen(EingabeInstanz(), 3);
    m.Texte({"Position"});
    kvi::WriteDouble(&m.E, 0, 23, f.betrag);
    kvi::WriteDouble(&m.E, 0, 29, f.satz);
    EXPECT_EQ(0, m.Rufen(m.E, f.args)) << f.name;
    const kosto_test::Blatt ist = m.Zeilen();
    if (!f.genommen) {
      EXPECT_EQ(EingabeInstanz(), ist) << f.name;
      ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size()) << f.name;
      EXPECT_EQ("Fehler", kvi::Journal::Instance().Entries()[0].caption) << f.name;
      continue;
    }
    ASSERT_EQ(EingabeInstanz().size() + 1, ist.size()) << f.name;
    EXPECT_EQ(std::string::npos, ist[3].substr(52, 46).find('*')) << f.name << ": " << ist[3];
  }
  // The telecommunication charges alike, and charges below 0, which would lower the end sum.
  for (double entgelt : {10'000'000.0, -18.40, std::nan("")}) {
    EingabeMasken t;
    t.Setzen(EingabeInstanz(), 3);
    kvi::WriteDouble(&t.E, 0, 23, entgelt);
    EXPECT_EQ(-1000, KaViKosTelefonGNOTKG(&t.E, 0, "0,10,23,46,50,51,52,53,54,55,28")) << entgelt;
    EXPECT_EQ(EingabeInstanz(), t.Zeilen()) << entgelt;
    ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size()) << entgelt;
    EXPECT_NE(kvi::Journal::Instance().Entries()[0].text.find("Das Entgelt"), std::string::npos);
  }
}

// The number of copies stands in eight columns (86-93): a negative number or one of nine digits
// is refused before the copies go in.
TEST(GNotKGEingabe, NumberOfCopiesMustFitItsColumns) {
  for (int32_t kopien : {-1, 100000000}) {
    EingabeMasken m;
    m.Setzen(EingabeInstanz(), 3);
    m.Texte({"Kopien"});
    kvi::WriteDouble(&m.E, 0, 23, 6);
    kvi::WriteLong(&m.E, 0, 33, kopien);
    EXPECT_EQ(0, m.Rufen(m.E, "1,10,20,21,22,23,25,26,24,0,ACOPY,27,28,33")) << kopien;
    EXPECT_EQ(EingabeInstanz(), m.Zeilen()) << kopien;
    ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size()) << kopien;
    EXPECT_EQ("Fehler", kvi::Journal::Instance().Entries()[0].caption) << kopien;
  }
}

// Sub-function 11: both registers, a short and a long number, the reference from the text or the
// number, the second line; the code into its field and the counter up by one.
TEST(GNotKGEingabe, DeedReference) {
  struct Fall {
    const char* name;
    const char* nummer;
    const char* kurz;
    const char* register_;
    const char* art;
    const char* zweite;
    kosto_test::Blatt zeilen;
  };
  const Fall faelle[] = {
      {"deed roll, long number",
       "123/2024 B",
       "0",
       "U",
       "N",
       "0",
       {Zeile("_TEXT0", "UR-Nr. 123/2024").Marke(99).Rechts(125, 12, "77")}},
      {"cost register, short number",
       "45/2024",
       "1",
       "K",
       "N",
       "0",
       {Zeile("_TEXT0", "KR-Nr. 45/2024")}},
      {"reference from the text, second line",
       "123/2024            ABCDEFGHIJKL",
       "0",
       "U",
       "Z",
       "1",
       {Zeile("_TEXT0", "UR-Nr. 123/2024").Marke(99).An(125, "ABCDEFGHIJKL"),
        Zeile("_TEXT1", "- Nachtrag -").Marke(99).An(125, "ABCDEFGHIJKL")}},
  };
  for (const Fall& f : faelle) {
    EingabeMasken m;
    m.Setzen(EingabeInstanz(), 3);
    kvi::WriteText(&m.E, 0, 37, f.nummer);
    kvi::WriteText(&m.E, 0, 40, f.kurz);
    kvi::WriteText(&m.E, 0, 41, f.register_);
    kvi::WriteText(&m.E, 0, 42, f.art);
    kvi::WriteLong(&m.E, 0, 43, 77);
    kvi::WriteText(&m.E, 0, 44, f.zweite);
    kvi::WriteText(&m.E, 0, 45, "Nachtrag");
    kvi::WriteLong(&m.E, 0, 39, 4);
    EXPECT_EQ(0, m.Rufen(m.E, "11,10,37,38,39,_TEXT0,25,26,24,0,40,41,42,43,27,28,44,45"))
        << f.name;
    for (std::size_t i = 0; i < f.zeilen.size(); ++i)
      EXPECT_EQ(f.zeilen[i], m.Zeilen()[3 + i]) << f.name << " line " << i;
    EXPECT_EQ("_TEXT0", kvi::ReadText(&m.E, 0, 38, 7)) << f.name;
    EXPECT_EQ(5, kvi::ReadLong(&m.E, 0, 39)) << f.name;
  }
}

// KaViKosTelefonGNOTKG: the two rows under Nr. 32004 KV; an amount of 0 recalculates only; a
// sub-function other than 0 does nothing.
TEST(KaViKosTelefonGNOTKG, TwoRowsAndTheRecalculation) {
  EingabeMasken m;
  m.K.AddField(50, FieldKind::Text, 1);
  for (int f : {51, 52, 53}) m.K.AddField(f, FieldKind::Double);
  m.K.AddField(54, FieldKind::Text, 4);
  m.K.AddField(55, FieldKind::Text, 3);
  kvi::WriteDouble(&m.K, 0, 53, 19);
  kvi::WriteText(&m.K, 0, 55, "EUR");
  m.Setzen(EingabeInstanz(), 3);
  kvi::WriteDouble(&m.E, 0, 23, 12.5);
  unsigned short tag = 0;
  StringToJulianDate("31.12.2014", &tag);
  kvi::WriteDate(&m.E, 0, 46, tag);
  const char* args = "0,10,23,46,50,51,52,53,54,55,28";
  EXPECT_EQ(0, KaViKosTelefonGNOTKG(&m.E, 0, args));
  EXPECT_EQ(std::string(Zeile("ATELE0", "Entgelt für Telekommunikationsdienstleistungen bis")),
            m.Zeilen()[3]);
  EXPECT_EQ(std::string(BetragsZeile("aTELE1", "zum 31.12.2014 gem. Nr. 32004 KV", "12,50")),
            m.Zeilen()[4]);
  EXPECT_EQ("1", kvi::ReadText(&m.K, 0, 50, 2));
  // 162,50 x 19 % = 30,875 -> 30,88
  EXPECT_EQ("193,38", kvi::TrimStart(m.Zeilen()[m.Zeilen().size() - 2].substr(52, 10)));
  // An amount of 0: nothing put in, the instance recalculated all the same.
  m.Setzen(EingabeInstanz(), 3);
  kvi::WriteDouble(&m.E, 0, 23, 0);
  kvi::WriteLong(&m.E, 0, 28, 0);
  EXPECT_EQ(0, KaViKosTelefonGNOTKG(&m.E, 0, args));
  EXPECT_EQ(EingabeInstanz().size(), m.Zeilen().size());
  EXPECT_EQ(1, kvi::ReadLong(&m.E, 0, 28));
  EXPECT_EQ(0, KaViKosTelefonGNOTKG(&m.E, 0, "1,10,23,46,50,51,52,53,54,55,28"));
  // The item at the last line: nothing follows and nothing is recalculated, but the sheet changed
  // and the flag says so; an amount of 0 there changes nothing and leaves the flag.
  for (const double entgelt : {12.5, 0.0}) {
    kosto_test::Blatt ohneEnde = EingabeInstanz();
    ohneEnde.resize(4);
    m.Setzen(ohneEnde, 3);
    kvi::WriteDouble(&m.E, 0, 23, entgelt);
    kvi::WriteLong(&m.E, 0, 28, 0);
    EXPECT_EQ(0, KaViKosTelefonGNOTKG(&m.E, 0, args)) << entgelt;
    EXPECT_EQ(ohneEnde.size() + (entgelt != 0 ? 2 : 0), m.Zeilen().size()) << entgelt;
    EXPECT_EQ(entgelt != 0 ? 1 : 0, kvi::ReadLong(&m.E, 0, 28)) << entgelt;
  }
}

// A line put into a sheet whose change flag stands at 0, where nothing follows it or the step
// asks for no recalculation: nothing is recalculated, but the sheet changed and the flag says
// so (left at 0 it told the host there was nothing to store).
TEST(GNotKGEingabe, TheChangeFlagLearnsOfEveryLinePutIn) {
  struct Fall {
    const char* name;
    kosto_test::Blatt vorher;
    int markiert;
    const char* args;
  };
  // The instance without its VAT and end sum: the empty line is the last.
  kosto_test::Blatt offen = EingabeInstanz();
  offen.resize(4);
  const Fall faelle[] = {
      {"a cost line at the last line", offen, 3, "1,10,20,21,22,23,25,26,24,0,APOST,27,28"},
      {"a fee at the last line", offen, 3, "9,10,20,21,22,29,23,0,AINDI,0,27,30,31,25,26,24,28"},
      {"a fee without the recalculation", EingabeInstanz(), 3,
       "9,10,20,21,22,29,23,0,AINDI,1,27,30,31,25,26,24,28"},
  };
  for (const Fall& f : faelle) {
    EingabeMasken m;
    m.Setzen(f.vorher, f.markiert);
    m.Texte({"Porto"});
    kvi::WriteDouble(&m.E, 0, 23, 5);
    kvi::WriteLong(&m.E, 0, 28, 0);
    EXPECT_EQ(0, m.Rufen(m.E, f.args)) << f.name;
    EXPECT_EQ(f.vorher.size() + 1, m.Zeilen().size()) << f.name;
    EXPECT_EQ(f.vorher.back(), m.Zeilen().back()) << f.name;  // not recalculated
    EXPECT_EQ(1, kvi::ReadLong(&m.E, 0, 28)) << f.name;
  }
}

}  // namespace
