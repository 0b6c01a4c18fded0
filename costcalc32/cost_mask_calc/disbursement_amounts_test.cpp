#include "costcalc32/cost_mask_calc/disbursement_amounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

using namespace kvi;

namespace {

using Zeilen = std::vector<std::string>;

// The cost mask K (11 sheet currency, 12 table version) and an entry mask E it opened, with the
// items of sub-function 0 as field numbers: 2-4 templates, 5-7 output rows, 8 pages, colour flag
// or date, 9 count or numerator, 10 amount or denominator, 11 amount or kilometres, 12 the
// number of "#3", 13 the DM amount or the text of "#4", 14 flag of the sets, 15 sets.
struct AuslagenMasken {
  CKVI_Window K{nullptr, nullptr, "Kostenmaske"};
  CKVI_Window E{nullptr, &K, "Auslagen"};

  // `gnotkg`: the items of KaViKosBerechnungGNOTKG (8 colour, 11 amount); `kopie`: a kind with
  // a count in item 8 (KostO) or item 9 (GNotKG), else a travel kind with its date in item 8.
  // `dmBetrag`: item 13 the amount field of the DM amount, else a text field.
  AuslagenMasken(bool gnotkg, bool kopie, bool dmBetrag = false) {
    K.AddField(11, FieldKind::Text, 3);
    K.AddField(12, FieldKind::Text, 3);
    for (int f = 2; f <= 7; ++f) E.AddField(f, FieldKind::Text, 50);
    E.AddField(8, !kopie ? FieldKind::Date : gnotkg ? FieldKind::Byte : FieldKind::Long);
    E.AddField(9, FieldKind::Long);
    E.AddField(10, kopie && !gnotkg ? FieldKind::Double : FieldKind::Long);
    E.AddField(11, kopie && gnotkg ? FieldKind::Double : FieldKind::Long);
    E.AddField(12, FieldKind::Double);
    E.AddField(13, dmBetrag ? FieldKind::Double : FieldKind::Text, 3);
    E.AddField(14, FieldKind::Text, 1);
    E.AddField(15, FieldKind::Long);
    for (int f = 5; f <= 7; ++f) WriteText(&E, 0, f, "alt");
    if (!dmBetrag) WriteText(&E, 0, 13, "EUR");
    WriteDouble(&E, 0, 12, 0.30);
  }
  void Blatt(const char* waehrung, const char* version) {
    WriteText(&K, 0, 11, waehrung);
    WriteText(&K, 0, 12, version);
  }
  // A trip on 01.02.2026 (or without a date), the share 1/2, `km` kilometres.
  void Reise(bool mitTag, int32_t km) {
    unsigned short tag = KVI_NO_DATE;
    if (mitTag) StringToJulianDate("01.02.2026", &tag);
    WriteDate(&E, 0, 8, tag);
    WriteLong(&E, 0, 9, 1);
    WriteLong(&E, 0, 10, 2);
    WriteLong(&E, 0, 11, km);
  }
  void Vorlagen(const Zeilen& vorlagen) {
    for (std::size_t i = 0; i < vorlagen.size(); ++i)
      WriteText(&E, 0, 2 + static_cast<int>(i), vorlagen[i]);
  }
  Zeilen Ausgabe() {
    return {ReadText(&E, 0, 5, 60), ReadText(&E, 0, 6, 60), ReadText(&E, 0, 7, 60)};
  }
};

std::string Args(const std::string& art, bool saetze = false) {
  return "0," + art + ",2,3,4,5,6,7,8,9,10,11,12,13" + (saetze ? ",14,15" : "");
}

int KostO(AuslagenMasken& m, const std::string& args) {
  return KaViKosBerechnung(&m.E, 0, args.c_str());
}
int GNotKG(AuslagenMasken& m, const std::string& args) {
  return KaViKosBerechnungGNOTKG(&m.E, 0, args.c_str());
}

TEST(KaViKosBerechnung, KostOCopiesByCurrencyTableAndPagesBilledBefore) {
  struct Case {
    const char* name;
    const char* art;
    const char* waehrung;
    const char* version;
    int32_t n, m;
    const char* flagge;  // null: items 14 and 15 absent
    int32_t saetze;
    double betrag;
    double dm;  // the DM amount of item 13; 0 when it is not written
  };
  const std::vector<Case> cases = {
      {"EUR table, over the 50 pages", "COPY", "EUR", "EUR", 40, 30, nullptr, 0, 13.00, 0},
      {"DM table on an EUR sheet", "COPY", "EUR", "NEU", 40, 30, nullptr, 0, 13.29, 26.00},
      {"DM sheet", "COPY1", "DM", "NEU", 51, 0, nullptr, 0, 50.30, 0},
      {"all below the 50 pages", "COPY2", "EUR", "EUR", 50, 0, nullptr, 0, 25.00, 0},
      {"all beyond the 50 pages", "COPY", "EUR", "EUR", 10, 60, nullptr, 0, 1.50, 0},
      {"no currency", "COPY", "", "", 3, 0, nullptr, 0, 1.50, 0},
      {"two sets of 50 pages", "COPY", "EUR", "EUR", 120, 0, "1", 2, 53.00, 0},
      {"the sets without the flag", "COPY", "EUR", "EUR", 120, 0, "0", 2, 35.50, 0},
      {"two sets, pages billed before", "COPY", "EUR", "EUR", 30, 90, "1", 2, 8.00, 0},
      {"stored files in EUR", "COPY3", "EUR", "EUR", 4, 0, nullptr, 0, 10.00, 0},
      {"stored files with a DM table", "COPY3", "EUR", "NEU", 4, 0, nullptr, 0, 10.00, 0},
      {"stored files in DM", "COPY3", "DM", "ALT", 4, 0, nullptr, 0, 10.00, 0},
  };
  for (const Case& c : cases) {
    AuslagenMasken m(false, true, true);
    m.Blatt(c.waehrung, c.version);
    WriteLong(&m.E, 0, 8, c.n);
    WriteLong(&m.E, 0, 9, c.m);
    if (c.flagge) {
      WriteText(&m.E, 0, 14, c.flagge);
      WriteLong(&m.E, 0, 15, c.saetze);
    }
    EXPECT_EQ(KostO(m, Args(c.art, c.flagge != nullptr)), 0) << c.name;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 10), c.betrag) << c.name;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 13), c.dm) << c.name;
  }
}

TEST(KaViKosBerechnung, KostODefaultTextsOfCopiesAndCertifiedCopies) {
  struct Case {
    const char* art;
    int32_t n;
    double betrag;
    const char* zeile;
  };
  const std::vector<Case> cases = {
      {"COPY", 7, 3.50, "§ 136 I 1 KostO (7 Fotokopien)"},
      {"COPYX", 7, 3.50, "§ 136 I 1 KostO (7 Fotokopien)"},
      {"COPY1", 7, 3.50, "§ 136 I 2 KostO (7 Fotokopien)"},
      {"COPY2", 7, 3.50, "§ 152 I 1 KostO (7 Fotokopien)"},
      {"COPY3", 7, 17.50, "§ 136 III KostO (7 gespeicherte Dateien)"},
      // § 55 KostO: 0,50 a page, at least 10,00.
      {"55", 12, 10.00, "§ 55 KostO (12 Beglaubigungen)"},
      {"55", 30, 15.00, "§ 55 KostO (30 Beglaubigungen)"},
      {"55B", 21, 10.50, "§ 55 KostO (21 Beglaubigungen)"},
  };
  for (const Case& c : cases) {
    AuslagenMasken m(false, true);
    m.Blatt("EUR", "EUR");
    WriteLong(&m.E, 0, 8, c.n);
    EXPECT_EQ(KostO(m, Args(c.art)), 0) << c.art;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 10), c.betrag) << c.art;
    EXPECT_EQ(m.Ausgabe(), (Zeilen{c.zeile, "", ""})) << c.art;
  }
}

TEST(KaViKosBerechnungGNOTKG, EveryKindWithAndWithoutColour) {
  struct Case {
    const char* art;
    bool farbe;
    int32_t n, m;
    double betrag;
    const char* zeile;  // null: no default text, the rows stay the clerk's
  };
  const std::vector<Case> cases = {
      // Nr. 32000 KV: 50 pages at 1,00 or 0,50, the further ones at 0,30 or 0,15.
      {"COPYG1", true, 60, 0, 53.00, "60 Farbkopien gem. Nr. 32000 KV"},
      {"COPYG1", false, 60, 0, 26.50, "60 Fotokopien gem. Nr. 32000 KV"},
      {"COPYG1", false, 10, 45, 3.25, "10 Fotokopien gem. Nr. 32000 KV"},
      {"COPYG2", true, 10, 0, 3.00, "10 Farbkopien gem. Nr. 32001 KV"},
      {"COPYG2", false, 10, 0, 1.50, "10 Fotokopien gem. Nr. 32001 KV"},
      {"COPYG3", false, 3, 0, 4.50, "3 gespeicherte Dateien gem. Nr. 32002 KV"},
      {"COPYG3", true, 4, 0, 5.00, "4 gespeicherte Dateien gem. Nr. 32002 KV"},  // 6,00 capped
      {"COPYG4", true, 2, 0, 12.00, "2 Farbkopien gem. Nr. 32003 KV"},
      {"COPYG4", false, 2, 0, 6.00, "2 Fotokopien gem. Nr. 32003 KV"},
      {"COPYG9", false, 2, 0, 0.00, nullptr},
      {"25102", false, 5, 0, 10.00, nullptr},  // 1,00 an item, at least 10,00
      {"25102", true, 12, 0, 12.00, nullptr},
      {"25102A", false, 12, 0, 12.00, nullptr},
      {"25200", false, 2, 0, 30.00, nullptr},
      {"26002", false, 1, 0, 50.00, nullptr},
  };
  for (const Case& c : cases) {
    AuslagenMasken m(true, true);
    WriteByte(&m.E, 0, 8, c.farbe ? 1 : 0);
    WriteLong(&m.E, 0, 9, c.n);
    WriteLong(&m.E, 0, 10, c.m);
    const std::string name = std::string(c.art) + (c.farbe ? " in colour" : "");
    EXPECT_EQ(GNotKG(m, Args(c.art)), 0) << name;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 11), c.betrag) << name;
    // A wording fills the rows whole: the rows of an earlier call do not stay.
    const Zeilen zeilen = c.zeile ? Zeilen{c.zeile, "", ""} : Zeilen{"alt", "alt", "alt"};
    EXPECT_EQ(m.Ausgabe(), zeilen) << name;
  }
  // The GNotKG export knows only sub-function 0.
  AuslagenMasken m(true, true);
  WriteLong(&m.E, 0, 9, 5);
  EXPECT_EQ(GNotKG(m, "1,2,9,10"), 0);
  EXPECT_EQ(ReadLong(&m.E, 0, 10), 0);
}

// The counts of the GNotKG kinds are read as the KostO kinds read theirs: a negative number of
// copies, items, pages billed before or kilometres, or a negative share, is refused and nothing
// is written (a count of -10 copies gave -1,50 EUR, and -10 items of Nr. 25102 KV the minimum
// 10,00).
TEST(KaViKosBerechnungGNOTKG, ANegativeCountIsRefused) {
  struct Case {
    const char* art;
    int32_t n, m;
  };
  for (const Case& c : {Case{"COPYG2", -10, 0}, Case{"25102", -10, 0}, Case{"COPYG1", 10, -5}}) {
    AuslagenMasken m(true, true);
    WriteLong(&m.E, 0, 9, c.n);
    WriteLong(&m.E, 0, 10, c.m);
    WriteDouble(&m.E, 0, 11, -1);
    GNotKG(m, Args(c.art));
    EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 11), -1) << c.art;
    EXPECT_EQ(m.Ausgabe(), (Zeilen{"alt", "alt", "alt"})) << c.art;
  }
  for (int32_t km : {-120, 120}) {
    AuslagenMasken m(true, false);
    m.Reise(true, km);
    if (km > 0) WriteLong(&m.E, 0, 9, -1);  // a negative numerator of the share
    GNotKG(m, Args("FAHRTG"));
    EXPECT_EQ(m.Ausgabe(), (Zeilen{"alt", "alt", "alt"})) << km;
  }
}

TEST(KaViKosBerechnung, DefaultTextsOfTravelKindsWithAndWithoutDate) {
  struct Case {
    const char* art;
    bool gnotkg;
    bool mitTag;
    Zeilen zeilen;
  };
  const std::vector<Case> cases = {
      {"FAHRT",
       false,
       true,
       {"§§ 137, 153 II 1 KostO (Fahrtkosten vom 01.02.2026", "120 KM à 0,30 EUR (1/2 Anteil)",
        ""}},
      {"FAHRT",
       false,
       false,
       {"§§ 137, 153 II 1 KostO (Fahrtkosten", "120 KM à 0,30 EUR (1/2 Anteil)", ""}},
      {"REISE",
       false,
       true,
       {"§ 153 II 2 KostO (Abwesenheitsgeld", "vom 01.02.2026 (1/2 Anteil)", ""}},
      {"REISE", false, false, {"§ 153 II 2 KostO (Abwesenheitsgeld (1/2 Anteil)", "", ""}},
      {"FAHRTS", false, true, {"alt", "alt", "alt"}},
      {"REISEG",
       true,
       true,
       {"Abwesenheitsgeld gem. Nr. 32008 KV vom 01.02.2026", " (1/2 Anteil)", ""}},
      {"REISEG", true, false, {"Abwesenheitsgeld gem. Nr. 32008 KV vom", " (1/2 Anteil)", ""}},
      {"FAHRTG",
       true,
       true,
       {"Fahrtkosten gem. Nr. 32006 KV vom 01.02.2026", "120 KM à 0,30 EUR  (1/2 Anteil)", ""}},
      {"32007", true, true, {"Fahrtkosten gem. Nr. 32007 KV vom 01.02.2026", " (1/2 Anteil)", ""}},
      {"32009",
       true,
       true,
       {"Sonstige Auslagen gem. Nr. 32009 KV vom 01.02.2026", " (1/2 Anteil)", ""}},
  };
  for (const Case& c : cases) {
    AuslagenMasken m(c.gnotkg, false);
    m.Reise(c.mitTag, 120);
    const std::string name = std::string(c.art) + (c.mitTag ? " with a date" : "");
    EXPECT_EQ(c.gnotkg ? GNotKG(m, Args(c.art)) : KostO(m, Args(c.art)), 0) << name;
    EXPECT_EQ(m.Ausgabe(), c.zeilen) << name;
    EXPECT_EQ(ReadLong(&m.E, 0, 11), 120) << name;  // travel writes no amount
  }
}

// Certified copies are priced in the sheet's currency, as the copies beside them: § 55 KostO
// is held in EUR (0,50 a page, at least 10,00), so a sheet priced in DM refuses them with a box
// naming the figures, nothing written (the EUR figures went onto the DM sheet as DM).
TEST(KaViKosBerechnung, CertifiedCopiesOnASheetPricedInDMAreRefused) {
  for (const auto& [waehrung, version] : {std::pair{"DM", "NEU"}, std::pair{"EUR", "ALT"}}) {
    AuslagenMasken m(false, true);
    m.Blatt(waehrung, version);
    WriteLong(&m.E, 0, 8, 30);
    WriteDouble(&m.E, 0, 10, -1);
    Journal::Instance().Clear();
    EXPECT_EQ(KostO(m, Args("55")), 0) << waehrung << version;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 10), -1) << waehrung << version;
    EXPECT_EQ(m.Ausgabe(), (Zeilen{"alt", "alt", "alt"})) << waehrung << version;
    EXPECT_EQ(Journal::Instance().Lines(),
              Zeilen{"Box [Fehler] Die Beträge des § 55 KostO in DM (je Seite und mindestens) "
                     "sind nicht hinterlegt; bitte den Betrag der Beglaubigungen von Hand "
                     "eintragen. Es wurde nichts geändert. -> OK"})
        << waehrung << version;
  }
  Journal::Instance().Clear();
}

TEST(KaViKosBerechnung, TemplatesWithPlaceholdersAndCarriedText) {
  // With 1234567 pages a template of 50 characters holding "#1#1" becomes 60 characters long.
  const std::string x45(45, 'x');
  const std::string zahl = "1234567";
  struct Case {
    const char* name;
    const char* art;
    int32_t n;
    Zeilen vorlagen;
    Zeilen zeilen;
  };
  const std::vector<Case> cases = {
      {"copies: count, rate and text",
       "COPY",
       7,
       {"Kopien: #1 Seiten à #3 #4", "", ""},
       {"Kopien: 7 Seiten à 0,30 EUR", "", ""}},
      {"certified copies: the count twice",
       "55",
       7,
       {"#1 Beglaubigungen, #2 Seiten", "", ""},
       {"7 Beglaubigungen, 7 Seiten", "", ""}},
      {"travel: date and share",
       "REISE",
       0,
       {"Abwesenheit am #1 (#2 Anteil) #5", "", ""},
       {"Abwesenheit am 01.02.2026 (1/2 Anteil) 1/2", "", ""}},
      {"60 characters with a blank at 45",
       "COPY",
       1234567,
       {x45 + " #1#1", "Ende", ""},
       {x45 + " ", zahl + zahl + " Ende", ""}},
      {"60 characters without a blank: cut hard at 50",
       "COPY",
       1234567,
       {std::string(46, 'x') + "#1#1", "Ende", ""},
       {std::string(46, 'x') + "1234", "5671234567 Ende", ""}},
      {"an empty template takes the carried text",
       "COPY",
       1234567,
       {x45 + " #1#1", "", "#1"},
       {x45 + " ", zahl + zahl + " ", ""}},
      {"carried text behind the third row is dropped",
       "COPY",
       1234567,
       {x45 + " #1#1", x45 + " b", x45 + " c"},
       {x45 + " ", zahl + zahl + " ", x45 + " b "}},
  };
  for (const Case& c : cases) {
    AuslagenMasken m(false, true);
    m.Blatt("EUR", "EUR");
    WriteLong(&m.E, 0, 8, c.n);
    m.Vorlagen(c.vorlagen);
    if (std::string(c.art) == "REISE") m.Reise(true, 0);
    EXPECT_EQ(KostO(m, Args(c.art)), 0) << c.name;
    EXPECT_EQ(m.Ausgabe(), c.zeilen) << c.name;
  }
}

}  // namespace
