// The flat-fee and frame-fee picker: the catalogue's flat and frame fees of each side and kind,
// the BRAGO's frame lists of every stage and court with and without the surcharge, the amounts
// shown for a selected row, and the rows taken into the comparison list.
#include "feecalc32/comparison/flat_fee_picker.h"

#include <gtest/gtest.h>

#include "feecalc32/comparison/frame_lists.h"
#include "feecalc32/comparison/library_module.h"
#include "feecalc32/testing/comparison_testing.h"

namespace {

using kvi::testing::EndZeile;
using kvi::testing::ErsteSpalte;
using kvi::testing::Tun;
using kvi::testing::VergleichsBuero;
using kvi::testing::VergleichsListe;
using kvi::testing::WertZeile;

struct PauschalRahmen {
  std::string stufe;
  const char* von;
  const char* bis;
};
std::vector<std::string> PauschalZeilen(const std::vector<PauschalRahmen>& rahmen) {
  std::vector<std::string> zeilen;
  for (const PauschalRahmen& r : rahmen)
    zeilen.push_back("\t" + r.stufe + "\t\t" + r.von + "\t" + r.bis + "\t");
  return zeilen;
}

// The six stages of a criminal court with the frame of its level (lowest halved for the first
// two, highest for the first two and the continuation); without the preparatory proceeding
// outside the first instance.
std::vector<PauschalRahmen> Gericht(const std::string& gericht, const char* halbVon,
                                    const char* von, const char* halbBis, const char* bis,
                                    bool vorverfahren) {
  std::vector<PauschalRahmen> r;
  if (vorverfahren) r.push_back({"Vorbereitendes Verfahren - " + gericht, halbVon, halbBis});
  r.push_back({"gerichtl. anhängiges Verfahren außerhalb HV - " + gericht, halbVon, halbBis});
  r.push_back({"Einstellung ohne HV-Termin - " + gericht, von, bis});
  r.push_back({"Hauptverhandlung - " + gericht, von, bis});
  r.push_back({"Fortsetzungsverfahren - " + gericht, von, halbBis});
  r.push_back({"Verhandlung nach Aussetzung § 229 StPO - " + gericht, von, bis});
  return r;
}
std::vector<PauschalRahmen> Und(std::vector<PauschalRahmen> a,
                                const std::vector<PauschalRahmen>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(RahmenListe, TheFramesOfEveryStageAndCourt) {
  // Levels in EUR: 50,00 to 660,00, 60,00 to 780,00, 90,00 to 1.300,00; with the surcharge of
  // 25 %: 62,50 to 825,00, 75,00 to 975,00, 112,50 to 1.625,00.
  const auto ag = [](bool v) { return Gericht("AG", "25,00", "50,00", "330,00", "660,00", v); };
  const auto lg = [](bool v) { return Gericht("LG", "30,00", "60,00", "390,00", "780,00", v); };
  const auto olg2 = Gericht("OLG", "45,00", "90,00", "650,00", "1.300,00", true);
  const auto olg1 = Gericht("OLG", "30,00", "60,00", "390,00", "780,00", false);
  const auto bgh = Gericht("BGH", "45,00", "90,00", "650,00", "1.300,00", false);
  std::vector<PauschalRahmen> bussgeldAG =
      Gericht("AG", "25,00", "50,00", "330,00", "660,00", true);
  bussgeldAG[0].stufe = "Verfahren vor Verwaltungsbehörde";
  std::vector<PauschalRahmen> bussgeldOLG =
      Gericht("OLG", "30,00", "60,00", "390,00", "780,00", true);
  bussgeldOLG[0].stufe = "Beschlussverfahren";
  struct Case {
    const char* kuerzel;
    const char* stufe;
    bool zuschlag;
    std::vector<PauschalRahmen> rahmen;
  };
  const Case cases[] = {
      {"SW", "1.Rechtszug", false, Und(Und(ag(true), lg(true)), olg2)},
      {"SP", "1.Rechtszug", true,
       Und(Und(Gericht("AG", "31,25", "62,50", "412,50", "825,00", true),
               Gericht("LG", "37,50", "75,00", "487,50", "975,00", true)),
           Gericht("OLG", "56,25", "112,50", "812,50", "1.625,00", true))},
      {"SW", "Berufungsverfahren", false, lg(false)},
      {"SP", "Revisionsverfahren", false, Und(olg1, bgh)},
      {"SW", "Revisionsverfahren", true,
       Und(Gericht("OLG", "37,50", "75,00", "487,50", "975,00", false),
           Gericht("BGH", "56,25", "112,50", "812,50", "1.625,00", false))},
      {"BW", "1.Rechtszug", false, bussgeldAG},
      {"BP", "Rechtsbeschwerdeverfahren", false, bussgeldOLG},
      // Social courts: no surcharge; half the frame for the admission of an appeal, one and a
      // half times the highest amount for a settlement.
      {"S",
       "Sozialgericht",
       true,
       {{"Verfahren vor den Sozialgerichten - SG", "50,00", "660,00"},
        {"Zulassung eines Rechtsmittels - SG", "25,00", "330,00"},
        {"Vergleich oder Erledigung - SG", "50,00", "990,00"}}},
      {"S",
       "Landessozialgericht",
       false,
       {{"Verfahren vor den Sozialgerichten - LSG", "60,00", "780,00"},
        {"Zulassung eines Rechtsmittels - LSG", "30,00", "390,00"},
        {"Vergleich oder Erledigung - LSG", "60,00", "1.170,00"}}},
      {"S",
       "Bundessozialgericht",
       false,
       {{"Verfahren vor den Sozialgerichten - BSG", "90,00", "1.300,00"},
        {"Zulassung eines Rechtsmittels - BSG", "45,00", "650,00"},
        {"Vergleich oder Erledigung - BSG", "90,00", "1.950,00"}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kvi::RahmenZeilen(c.kuerzel, c.stufe, c.zuschlag), PauschalZeilen(c.rahmen))
        << c.kuerzel << " " << c.stufe << " " << c.zuschlag;
  EXPECT_EQ(kvi::RahmenZeilen("SW", "1.Rechtszug", false).size(), 18u);
}

TEST(TListPausDlg, TheFlatAndFrameFeesOfEachSideAndKind) {
  struct Case {
    const char* seite;
    const char* art;
    std::vector<std::string> codes;
    bool stufe;
    bool zuschlag;
  };
  const Case cases[] = {
      {"BRAGO", "allgemein", {"ABSC1", "PAUS1"}, false, false},
      {"RVG", "allgemein", {"3102", "4100", "4106", "4106P", "5100", "7002"}, false, false},
      {"RVG", "für Sozialgerichtsverfahren", {"3102"}, false, false},
      {"RVG", "für Strafsachen - Wahlverteidiger", {"4100", "4106"}, false, false},
      {"RVG", "für Strafsachen - Pflichtverteidiger", {"4100", "4106", "4106P"}, false, false},
      {"RVG", "für Bußgeldsachen - Wahlverteidiger", {"5100"}, false, false},
      {"RVG", "für Bußgeldsachen - Pflichtverteidiger", {"5100"}, false, false},
      // BRAGO frames: the stage or court and, but for social courts, the surcharge.
      {"BRAGO", "für Strafsachen - Wahlverteidiger", std::vector<std::string>(18, ""), true, true},
      {"BRAGO", "für Bußgeldsachen - Pflichtverteidiger", std::vector<std::string>(6, ""), true,
       true},
      {"BRAGO", "für Sozialgerichtsverfahren", std::vector<std::string>(3, ""), true, false},
  };
  for (const Case& c : cases) {
    VergleichsBuero buero;
    VergleichsListe ziel;
    ziel.Setzen({EndZeile()}, 0);
    TListPausDlg dialog(nullptr, 4, kvi::BibliotheksModul(), buero.Db(), c.seite, c.art,
                        &ziel.liste);
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_EQ(ErsteSpalte(dialog), c.codes) << c.seite << " " << c.art;
    EXPECT_EQ(dialog.GetDlgItem(128)->IsWindowVisible(), c.stufe) << c.art;
    EXPECT_EQ(dialog.GetDlgItem(129)->IsWindowVisible(), c.zuschlag) << c.art;
    EXPECT_EQ(ziel.Zeilen(), (std::vector<std::string>{EndZeile()}));
  }
}

// The amounts a selected row shows and the row taken into the comparison list.
TEST(TListPausDlg, TheFeeDueOfASelectedRowTakenIntoTheComparison) {
  struct Case {
    const char* seite;
    const char* art;
    std::vector<kvi::UserAction> aktionen;
    const char* label;
    const char* niedrigste;
    const char* hoechste;
    const char* zustehend;  // null: hidden
    const char* gebuehrText;
    std::string zeile;
  };
  const Case cases[] = {
      // The middle of the frame 50,00 to 660,00.
      {"BRAGO",
       "für Strafsachen - Wahlverteidiger",
       {kvi::Select(108, {3})},
       "Gebührenrahmen:",
       "50,00",
       "660,00",
       "355,00",
       "Mittelgebühr:",
       "Hauptverhandlung - AG\t355,00\taPAUS"},
      // With the surcharge, the row stays selected: 62,50 to 825,00.
      {"BRAGO",
       "für Strafsachen - Wahlverteidiger",
       {kvi::Select(108, {3}), kvi::Tick(129)},
       "Gebührenrahmen:",
       "62,50",
       "825,00",
       "443,75",
       "Mittelgebühr:",
       "Hauptverhandlung - AG\t443,75\taPAUS"},
      // Court-appointed: four times 50,00, below half of 660,00.
      {"BRAGO",
       "für Strafsachen - Pflichtverteidiger",
       {kvi::Select(108, {3})},
       "Gebührenrahmen:",
       "50,00",
       "660,00",
       "200,00",
       "zustehende Gebühr:",
       "Hauptverhandlung - AG\t200,00\taPAUS"},
      // Four times 50,00 is above half of 330,00: 165,00.
      {"BRAGO",
       "für Strafsachen - Pflichtverteidiger",
       {kvi::Select(108, {4})},
       "Gebührenrahmen:",
       "50,00",
       "330,00",
       "165,00",
       "zustehende Gebühr:",
       "Fortsetzungsverfahren - AG\t165,00\taPAUS"},
      // Social court, the higher court's settlement: 60,00 to 1.170,00, middle 615,00.
      {"BRAGO",
       "für Sozialgerichtsverfahren",
       {kvi::Choose(128, "Landessozialgericht"), kvi::Select(108, {2})},
       "Gebührenrahmen:",
       "60,00",
       "1.170,00",
       "615,00",
       "Mittelgebühr:",
       "Vergleich oder Erledigung - LSG\t615,00\taPAUS"},
      // RVG, court-appointed: four fifths of the middle of 30,00 to 300,00.
      {"RVG",
       "für Strafsachen - Pflichtverteidiger",
       {kvi::Select(108, {0})},
       "Gebührenrahmen:",
       "30,00",
       "300,00",
       "132,00",
       "zustehende Gebühr:",
       "Grundgebühr Nr. 4100 VV\t132,00\taPAUS"},
      // A frame fee of the general list: its middle fee, as the label says (the field kept 0,00
      // and took it into the comparison).
      {"RVG",
       "allgemein",
       {kvi::Select(108, {1})},
       "Gebührenrahmen:",
       "30,00",
       "300,00",
       "165,00",
       "Mittelgebühr:",
       "Grundgebühr Nr. 4100 VV\t165,00\taPAUS"},
      // A flat fee: its amount alone.
      {"RVG",
       "für Strafsachen - Pflichtverteidiger",
       {kvi::Select(108, {2})},
       "Pauschalbetrag:",
       "112,00",
       nullptr,
       nullptr,
       nullptr,
       "Verfahrensgebühr Nr. 4106 VV, Pflichtverteidiger\t112,00\taPAUS"},
  };
  for (const Case& c : cases) {
    VergleichsBuero buero;
    VergleichsListe ziel;
    ziel.Setzen({WertZeile("10.000,00"), EndZeile()}, 1);
    for (const kvi::UserAction& a : c.aktionen) kvi::UserActions::Instance().Queue(a);
    Tun({kvi::Click(126)});
    TListPausDlg dialog(nullptr, 4, kvi::BibliotheksModul(), buero.Db(), c.seite, c.art,
                        &ziel.liste);
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    const std::string fall = std::string(c.art) + " " + c.zeile;
    EXPECT_EQ(dialog.GetDlgItem(123)->GetWindowText(), c.label) << fall;
    EXPECT_EQ(dialog.GetDlgItem(119)->GetWindowText(), c.niedrigste) << fall;
    for (int id : {120, 122, 105, 121})
      EXPECT_EQ(dialog.GetDlgItem(id)->IsWindowVisible(), c.zustehend != nullptr) << fall << id;
    if (c.zustehend) {
      EXPECT_EQ(dialog.GetDlgItem(120)->GetWindowText(), c.hoechste) << fall;
      EXPECT_EQ(dialog.GetDlgItem(122)->GetWindowText(), c.zustehend) << fall;
      EXPECT_EQ(dialog.GetDlgItem(121)->GetWindowText(), c.gebuehrText) << fall;
    }
    // A flat amount may be adjusted, the frame's amounts not.
    const auto& zustaende = static_cast<CKVI_Float*>(dialog.GetDlgItem(119))->States();
    ASSERT_FALSE(zustaende.empty()) << fall;
    EXPECT_EQ(zustaende.back(), c.zustehend ? 0 : 1) << fall;
    EXPECT_EQ(ziel.Zeilen(),
              (std::vector<std::string>{WertZeile("10.000,00"), c.zeile, EndZeile()}))
        << fall;
  }
}

TEST(TListPausDlg, TwoFlatFeesInTheirOrderBeforeTheSelectedRow) {
  VergleichsBuero buero;
  VergleichsListe ziel;
  ziel.Setzen({WertZeile("10.000,00"), EndZeile()}, 1);
  Tun({kvi::Select(108, {1}), kvi::Click(126), kvi::Select(108, {0}), kvi::Type(119, "1,5"),
       kvi::Click(126), kvi::Click(2)});
  TListPausDlg dialog(nullptr, 4, kvi::BibliotheksModul(), buero.Db(), "BRAGO", "allgemein",
                      &ziel.liste);
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(dialog.GetWindowText(), "Gebührenauswahl - BRAGO - allgemein");
  EXPECT_EQ(ziel.Zeilen(), (std::vector<std::string>{
                               WertZeile("10.000,00"),
                               "Pauschale für Post und Telekommunikation § 26 BRAGO\t20,00\taPAUS",
                               "Schreibauslagen § 27 BRAGO\t1,50\taPAUS", EndZeile()}));
  EXPECT_EQ(ziel.liste.KVI_GetSelIndex(), 3);
}

TEST(TListPausDlg, TakingWithoutASelectedRowDoesNothing) {
  VergleichsBuero buero;
  VergleichsListe ziel;
  ziel.Setzen({WertZeile("10.000,00"), EndZeile()}, 1);
  Tun({kvi::Click(126)});
  TListPausDlg dialog(nullptr, 4, kvi::BibliotheksModul(), buero.Db(), "RVG", "allgemein",
                      &ziel.liste);
  dialog.Execute();
  EXPECT_EQ(ziel.Zeilen(), (std::vector<std::string>{WertZeile("10.000,00"), EndZeile()}));
}

}  // namespace
