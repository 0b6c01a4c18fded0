// The court look-up through the look-up libraries (answering from the service script), and the
// postal codes of claims from their supplements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"
#include "winapi/library.h"
#include "winapi/services.h"

namespace {

using kvi::Journal;
using kvi::ServiceScript;
using Lines = std::vector<std::string>;

constexpr const char* kMahn = "KVI_StartGetSpezialMahnFromPostalCode";
constexpr const char* kNeuort = "KVI_StartGetMahnCourtFromNeuortPostalcode";
constexpr const char* kMgv = "KVI_StartGetMGVFromAg";
constexpr const char* kOrt = "KVI_StartGetCourtFromPostalCode";

// The dunning mask: 1 postal code, 2 court name, 3 nationality mark, 6 catalogue number,
// 7 value, 8 court kind, 9 court-kind name.
struct Gerichtsmaske {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  Gerichtsmaske() {
    mask.AddField(1, FieldKind::Text, 5);
    mask.AddField(2, FieldKind::Text, 128);
    mask.AddField(3, FieldKind::Text, 4);
    mask.AddField(6, FieldKind::Text, 3);
    mask.AddField(7, FieldKind::Double);
    mask.AddField(8, FieldKind::Text, 2);
    mask.AddField(9, FieldKind::Text, 10);
    kvi::WriteText(&mask, 0, 1, "20095");
    Journal::Instance().Clear();
    ServiceScript::Instance().Clear();
  }
  ~Gerichtsmaske() {
    Journal::Instance().Clear();
    ServiceScript::Instance().Clear();
  }
  static void Antwort(const char* dienst, const std::string& ergebnis) {
    ServiceScript::Instance().Answer(dienst, {{"result", ergebnis}});
  }
  int Ruf(const std::string& modus, const std::string& rolle = "a",
          const std::string& fehlertext = "", const char* gerichtFeld = "2") {
    const std::string args =
        modus + ",1," + gerichtFeld + ",3," + rolle + "," + fehlertext + ",6,7,8,9";
    return KaViZvMahnGerichtsOrteLesen(&mask, 0, args.c_str());
  }
  std::string Text(int f) { return kvi::ReadText(&mask, 0, f, 300); }
};

// No library of the look-up stays loaded after a call.
void AlleFreigegeben() {
  for (const char* modul : {"postcodes32", "dunningdir32", "dunningcourts32", "courtsbyplace32"})
    EXPECT_EQ(GetModuleHandleA(modul), nullptr) << modul;
}

TEST(KaViZvMahnGerichtsOrteLesen, DunningCourtByRoleAndCatalogue) {
  struct Case {
    const char* name;
    const char* rolle;
    const char* katalog;
    std::vector<std::pair<const char*, std::string>> antworten;
    Lines journal;
  };
  const std::string gericht = "0;20097;1;Amtsgericht Hamburg";
  const std::vector<Case> cases = {
      {"Antragsteller",
       "a",
       "",
       {{kMahn, gericht}},
       {"Dienst KVI_StartGetSpezialMahnFromPostalCode(20095, \"a\") -> \"" + gericht + "\""}},
      {"Gegner",
       "p",
       "01",
       {{kMahn, gericht}},
       {"Dienst KVI_StartGetSpezialMahnFromPostalCode(20095, \"p\") -> \"" + gericht + "\""}},
      {"offene Rolle",
       " ",
       "",
       {{kMahn, "Fehler: unbekannt"}, {kMahn, gericht}},
       {"Dienst KVI_StartGetSpezialMahnFromPostalCode(20095, \"a\") -> \"Fehler: unbekannt\"",
        "Dienst KVI_StartGetSpezialMahnFromPostalCode(20095, \"p\") -> \"" + gericht + "\""}},
      {"Katalog 90",
       "a",
       "90",
       {{kNeuort, gericht}},
       {"Dienst KVI_StartGetMahnCourtFromNeuortPostalcode(20095) -> \"" + gericht + "\""}},
  };
  for (const Case& c : cases) {
    Gerichtsmaske m;
    kvi::WriteText(&m.mask, 0, 6, c.katalog);
    kvi::WriteText(&m.mask, 0, 3, "D");  // domestic: cleared, and the look-up runs
    for (const auto& [dienst, ergebnis] : c.antworten) m.Antwort(dienst, ergebnis);
    EXPECT_EQ(m.Ruf("1", c.rolle), 0) << c.name;
    EXPECT_EQ(m.Text(2), "Amtsgericht Hamburg") << c.name;
    EXPECT_EQ(m.Text(1), "20097") << c.name;
    EXPECT_EQ(m.Text(3), "") << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), c.journal) << c.name;
    AlleFreigegeben();
  }
}

TEST(KaViZvMahnGerichtsOrteLesen, ForeignOpponentGoesToBerlinWithoutLookUp) {
  struct Case {
    const char* land;
    const char* rolle;
    bool berlin;
  };
  const std::vector<Case> cases = {
      {"CH", "p", true}, {"A", "p", true},  {"D", "p", false},
      {"O", "p", false}, {"W", "p", false}, {"CH", "a", false},
  };
  for (const Case& c : cases) {
    Gerichtsmaske m;
    kvi::WriteText(&m.mask, 0, 3, c.land);
    m.Antwort(kMahn, "0;20097;1;Amtsgericht Hamburg");
    EXPECT_EQ(m.Ruf("1", c.rolle), 0);
    EXPECT_EQ(m.Text(2), c.berlin ? "Berlin-Wedding" : "Amtsgericht Hamburg") << c.land;
    EXPECT_EQ(m.Text(1), c.berlin ? "13357" : "20097") << c.land;
    EXPECT_EQ(Journal::Instance().Entries().empty(), c.berlin) << c.land;
    // A domestic mark is cleared, a foreign one kept.
    EXPECT_EQ(m.Text(3), std::string(c.land).size() == 1 && c.land[0] != 'A' ? "" : c.land);
  }
}

TEST(KaViZvMahnGerichtsOrteLesen, CourtKindsBothWays) {
  struct Case {
    const char* feld;      // court-kind field before the call
    const char* gesendet;  // the kind sent to the look-up
    const char* ziffer;    // the field afterwards
    const char* name;
  };
  const std::vector<Case> cases = {
      {"", "1", "1", "AG"},    {" ", "1", "1", "AG"},    {"1", "1", "1", "AG"},
      {"2", "2", "2", "LG"},   {"3", "2", "3", "LGKFH"}, {"4", "1", "4", "KG"},
      {"6", "1", "6", "AGFG"}, {"8", "7", "8", "SOZG"},  {"5", "1", "5", "5"},
  };
  for (const Case& c : cases) {
    Gerichtsmaske m;
    kvi::WriteText(&m.mask, 0, 8, c.feld);
    m.Antwort(kOrt, "0;20099;2;Landgericht Hamburg");
    EXPECT_EQ(m.Ruf("3"), 0);
    EXPECT_EQ(m.Text(8), c.ziffer) << c.feld;
    EXPECT_EQ(m.Text(9), c.name) << c.feld;
    EXPECT_EQ(m.Text(2), "Landgericht Hamburg");
    EXPECT_EQ(Journal::Instance().Lines(),
              Lines{std::string("Dienst KVI_StartGetCourtFromPostalCode(20095, ") + c.gesendet +
                    ") -> \"0;20099;2;Landgericht Hamburg\""})
        << c.feld;
    AlleFreigegeben();
  }
  // Mode 2 takes the kind from the result: a social court (7) is written as 8.
  for (const auto& [ergebnis, ziffer, name] :
       std::vector<std::tuple<const char*, const char*, const char*>>{
           {"0;20099;7;Sozialgericht Hamburg", "8", "SOZG"},
           {"0;20099;6;Amtsgericht Hamburg-Mitte", "6", "AGFG"}}) {
    Gerichtsmaske m;
    kvi::WriteText(&m.mask, 0, 2, "Amtsgericht Hamburg     ");
    kvi::WriteText(&m.mask, 0, 6, "01");
    kvi::WriteDouble(&m.mask, 0, 7, 1234.99);
    m.Antwort(kMgv, ergebnis);
    EXPECT_EQ(m.Ruf("2"), 0);
    EXPECT_EQ(m.Text(8), ziffer);
    EXPECT_EQ(m.Text(9), name);
    EXPECT_EQ(m.Text(1), "20099");
    EXPECT_EQ(Journal::Instance().Lines(),
              Lines{std::string("Dienst KVI_StartGetMGVFromAg(\"01\", 1234, \"20095\", 0, "
                                "\"Amtsgericht Hamburg\") -> \"") +
                    ergebnis + "\""});
    AlleFreigegeben();
  }
}

TEST(KaViZvMahnGerichtsOrteLesen, FailuresAndTheirMessages) {
  struct Case {
    const char* name;
    std::vector<const char*> einstellungen;  // script settings
    std::string ergebnis;                    // the look-up's answer
    const char* fehlertext;
    const char* gerichtFeld;
    int result;
    Lines journal;
  };
  const std::string lang(300, 'x');  // more than the 256 bytes of the result buffer
  const std::vector<Case> cases = {
      {"postcodes32 fehlt", {"absent postcodes32"}, "", "", "2", 1000, {}},
      {"dunningcourts32 fehlt", {"absent dunningcourts32"}, "", "", "2", 1000, {}},
      {"dunningdir32 fehlt", {"absent dunningdir32"}, "", "", "2", 1000, {}},
      {"Funktion fehlt",
       {"missing dunningcourts32 KVI_StartGetSpezialMahnFromPostalCode"},
       "",
       "",
       "2",
       1000,
       {"Box [] Funktion >KVI_StartGetSpezialMahnFromPostalCode< nicht gefunden -> OK"}},
      {"Fehler mit Text",
       {},
       "Fehler: Postleitzahl unbekannt",
       "Kein Mahngericht gefunden",
       "2",
       0,
       {"Dienst KVI_StartGetSpezialMahnFromPostalCode(20095, \"a\") -> \"Fehler: Postleitzahl "
        "unbekannt\"",
        "Box [Systemmeldung] Kein Mahngericht gefunden -> OK"}},
      {"Fehler ohne Text",
       {},
       "Fehler: Postleitzahl unbekannt",
       "",
       "2",
       0,
       {"Dienst KVI_StartGetSpezialMahnFromPostalCode(20095, \"a\") -> \"Fehler: Postleitzahl "
        "unbekannt\""}},
      // An answer without its end inside the buffer counts as failed.
      {"Antwort zu lang",
       {},
       lang,
       "Kein Mahngericht gefunden",
       "2",
       0,
       {"Dienst KVI_StartGetSpezialMahnFromPostalCode(20095, \"a\") -> \"" + lang + "\"",
        "Box [Systemmeldung] Kein Mahngericht gefunden -> OK"}},
      {"kein Ergebnisfeld",
       {},
       "0;20097;1;Amtsgericht Hamburg",
       "",
       "0",
       0,
       {"Dienst KVI_StartGetSpezialMahnFromPostalCode(20095, \"a\") -> \"0;20097;1;Amtsgericht "
        "Hamburg\""}},
  };
  for (const Case& c : cases) {
    Gerichtsmaske m;
    kvi::WriteText(&m.mask, 0, 2, "vorher");
    for (const char* e : c.einstellungen) ServiceScript::Instance().Set(e, "");
    if (!c.ergebnis.empty()) m.Antwort(kMahn, c.ergebnis);
    EXPECT_EQ(m.Ruf("1", "a", c.fehlertext, c.gerichtFeld), c.result) << c.name;
    // A refusal changes nothing; a look-up that found no court empties the court field, so that
    // the court of a look-up before never stands as this one's.
    const bool leer = c.result == 0 && c.gerichtFeld[0] != '0' && c.ergebnis.rfind("0;", 0) != 0;
    EXPECT_EQ(m.Text(2), leer ? "" : "vorher") << c.name;
    EXPECT_EQ(m.Text(1), "20095") << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), c.journal) << c.name;
    AlleFreigegeben();
  }
}

// A look-up that finds a court and then one that finds none for the next party: the second
// leaves no court, kind or kind name of the first standing; what the clerk gave stays.
TEST(KaViZvMahnGerichtsOrteLesen, AFailedLookUpLeavesNoCourtOfTheOneBefore) {
  struct Case {
    const char* modus;
    const char* dienst;
    const char* gericht;  // field 2 after the failed look-up
    const char* art;      // field 8 after it
  };
  for (const Case& c : std::vector<Case>{
           {"1", kMahn, "", "8"}, {"2", kMgv, "Amtsgericht Hamburg", ""}, {"3", kOrt, "", "8"}}) {
    Gerichtsmaske m;
    kvi::WriteText(&m.mask, 0, 2, "Amtsgericht Hamburg");
    kvi::WriteText(&m.mask, 0, 8, "8");
    m.Antwort(c.dienst, "0;20099;7;Sozialgericht Hamburg");
    m.Antwort(c.dienst, "Fehler: Postleitzahl unbekannt");
    EXPECT_EQ(m.Ruf(c.modus), 0) << c.modus;
    ASSERT_EQ(m.Text(1), "20099") << c.modus;
    if (c.modus[0] != '1') {
      ASSERT_EQ(m.Text(9), "SOZG") << c.modus;
    }
    if (c.modus[0] == '2') kvi::WriteText(&m.mask, 0, 2, "Amtsgericht Hamburg");
    EXPECT_EQ(m.Ruf(c.modus), 0) << c.modus;
    EXPECT_EQ(m.Text(1), "20099") << c.modus;
    EXPECT_EQ(m.Text(2), c.gericht) << c.modus;
    EXPECT_EQ(m.Text(8), c.art) << c.modus;
    EXPECT_EQ(m.Text(9), "") << c.modus;
    AlleFreigegeben();
  }
}

TEST(KaViZvMahnGerichtsOrteLesen, NothingToLookUp) {
  // An empty postal code, and a mode outside the table: nothing changes, nothing is loaded.
  for (const char* modus : {"1", "3", "4", "0"}) {
    Gerichtsmaske m;
    if (modus[0] != '4' && modus[0] != '0') kvi::WriteText(&m.mask, 0, 1, "");
    kvi::WriteText(&m.mask, 0, 8, "");
    EXPECT_EQ(m.Ruf(modus), 0);
    EXPECT_EQ(m.Text(2), "");
    EXPECT_EQ(m.Text(8), "");
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << modus;
  }
  // A value that no court-data look-up can take is refused before anything is loaded.
  Gerichtsmaske m;
  kvi::WriteDouble(&m.mask, 0, 7, 5e12);
  EXPECT_EQ(m.Ruf("2"), 1000);
  EXPECT_EQ(Journal::Instance().Entries().size(), 1u);
  EXPECT_EQ(Journal::Instance().Entries()[0].caption, "Fehler");
}

// KaViPLZ_1920_FUNC: 1 claim list, 2 account number, 3 postal code, 4 catalogue, 5 place.
struct Forderungsmaske {
  kvi::testing::TestOffice office{
      "table MAND3ZU\n"
      "D_ZU_KTONR=7 D_ZU_LFDNR=3 D_ZU_ZUSATZ=D D_ZU_PLZ=20095 D_ZU_ORT=Hamburg\n"
      "D_ZU_KTONR=7 D_ZU_LFDNR=4 D_ZU_ZUSATZ=D D_ZU_PLZ=10115 D_ZU_ORT=Berlin\n"
      "D_ZU_KTONR=8 D_ZU_LFDNR=5 D_ZU_ZUSATZ=D D_ZU_PLZ=80331 D_ZU_ORT=München\n"};
  CKVI_Window mask{office.Db()};
  Forderungsmaske() {
    mask.AddField(1, FieldKind::List);
    mask.AddField(2, FieldKind::Long);
    mask.AddField(3, FieldKind::Text, 5);
    mask.AddField(4, FieldKind::Text, 200);
    mask.AddField(5, FieldKind::Text, 30);
    kvi::WriteLong(&mask, 0, 2, 7);
    Journal::Instance().Clear();
  }
  ~Forderungsmaske() { Journal::Instance().Clear(); }
  void Zeile(const char* katalog, int eintrag) {
    std::string zeile(150, ' ');
    zeile.replace(0, 2, katalog);
    zeile.replace(3, 15, "Miete          ");
    const std::string nummer = std::to_string(eintrag);
    zeile.replace(95 - nummer.size(), nummer.size(), nummer);
    kvi::FieldInfo liste(&mask, 0, 1);
    liste.List()->AddString(zeile.c_str());
  }
  std::string Text(int f) { return kvi::ReadText(&mask, 0, f, 300); }
};

TEST(KaViPLZ_1920_FUNC, PostalCodeAndPlaceOfTheClaimsOfEachCatalogue) {
  struct Case {
    const char* katalog;
    int eintrag;
    const char* args;
    const char* plz;
    bool katalogGeschrieben;  // the catalogue field holds the line (else blanked number)
    const char* ort;
  };
  const std::vector<Case> cases = {
      {"19", 3, "1,2,3,4,5", "20095", true, "Hamburg"},
      {"17", 4, "1,2,3,4,5", "10115", true, "Berlin"},
      {"20", 3, "1,2,3,4,5", "20095", true, "Hamburg"},
      {"90", 4, "1,2,3,4,5", "10115", true, "Berlin"},
      // Without a place field only catalogue 90 counts.
      {"90", 3, "1,2,3,4", "20095", true, "vorher"},
      {"19", 3, "1,2,3,4", "-", false, "vorher"},
      {"19", 3, "1,2,3", "-", false, "vorher"},
      // No supplement: the line without its number, the place emptied.
      {"19", 9, "1,2,3,4,5", "-", false, ""},
      // Another catalogue is passed over.
      {"28", 3, "1,2,3,4,5", "-", false, "vorher"},
  };
  for (const Case& c : cases) {
    Forderungsmaske m;
    m.Zeile(c.katalog, c.eintrag);
    kvi::WriteText(&m.mask, 0, 3, "-");
    kvi::WriteText(&m.mask, 0, 4, "vorher");
    kvi::WriteText(&m.mask, 0, 5, "vorher");
    EXPECT_EQ(KaViPLZ_1920_FUNC(&m.mask, 0, c.args), 0);
    EXPECT_EQ(m.Text(3), c.plz) << c.katalog << " " << c.args;
    kvi::FieldInfo liste(&m.mask, 0, 1);
    char zeile[200] = {};
    liste.List()->GetString(zeile, 0);
    std::string erwartet = zeile;
    const bool katalogFeld = std::string(c.args).size() > 5;
    if (!c.katalogGeschrieben) erwartet.replace(0, 2, "  ");
    const bool unberuehrt = !katalogFeld || std::string(c.katalog) == "28";
    EXPECT_EQ(m.Text(4), unberuehrt ? "vorher" : erwartet) << c.katalog << " " << c.args;
    EXPECT_EQ(m.Text(5), c.ort) << c.katalog << " " << c.args;
    EXPECT_TRUE(Journal::Instance().Entries().empty());
  }
  // Later lines overwrite earlier ones; the key keeps the low 16 bits of the entry number.
  Forderungsmaske m;
  m.Zeile("19", 3);
  m.Zeile("17", 65536 + 4);
  EXPECT_EQ(KaViPLZ_1920_FUNC(&m.mask, 0, "1,2,3,4,5"), 0);
  EXPECT_EQ(m.Text(3), "10115");
  EXPECT_EQ(m.Text(5), "Berlin");
  // No claim list: nothing.
  EXPECT_EQ(KaViPLZ_1920_FUNC(&m.mask, 0, "9,2,3,4,5"), 0);
}

}  // namespace
