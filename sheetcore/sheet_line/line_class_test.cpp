#include "sheetcore/sheet_line/line_class.h"

#include <gtest/gtest.h>

namespace {

using kvi::Zeilenklasse;

TEST(KlasseDerKennung, JedeKennungInIhrerKlasse) {
  struct Fall {
    const char* code;
    Zeilenklasse klasse;
  };
  // The codes as the sheet writes them; the unnamed ones fall to the class of their first letter.
  const Fall faelle[] = {
      {"aGEBU", Zeilenklasse::Gebuehr},        {"aSGEB", Zeilenklasse::Gebuehr},
      {"sGEBU", Zeilenklasse::Gebuehr},        {"aGEBS", Zeilenklasse::Gebuehr},
      {"aERHO", Zeilenklasse::Gebuehr},        {"sERHO", Zeilenklasse::Gebuehr},
      {"aDIFF", Zeilenklasse::Gebuehr},        {"sDIFF", Zeilenklasse::Gebuehr},
      {"aINDI", Zeilenklasse::Gebuehr},        {"aINDS", Zeilenklasse::Gebuehr},
      {"aZEIT", Zeilenklasse::Zeitgebuehr},    {"aSZEI", Zeilenklasse::Zeitgebuehr},
      {"aPAUS", Zeilenklasse::Pauschale},      {"sPAUS", Zeilenklasse::Pauschale},
      {"aSPAU", Zeilenklasse::Pauschale},      {"aHEBE", Zeilenklasse::Hebegebuehr},
      {"aSEBS", Zeilenklasse::FesteGebuehr},   {"aSGES", Zeilenklasse::StbGebuehrListe},
      {"aTIBI", Zeilenklasse::Zeitbeleg},      {"sRECH", Zeilenklasse::RechnungAbzug},
      {"aGERI", Zeilenklasse::Gerichtskosten}, {"aFREM", Zeilenklasse::Fremdgeld},
      {"aREIS", Zeilenklasse::Reise},          {"aSTPG", Zeilenklasse::StpfAuslage},
      {"aZINS", Zeilenklasse::Zinsen},         {"aRECH", Zeilenklasse::RechnungOffen},
      {"aREMW", Zeilenklasse::RechnungMwst},   {"sAUSL", Zeilenklasse::AuslagenAbzug},
      {"aPOST", Zeilenklasse::Auslage},        {"aAUSL", Zeilenklasse::Zugang},
      {"aSTPF", Zeilenklasse::Auslage},        {"aCOPY", Zeilenklasse::Auslage},
      {"sZAHL", Zeilenklasse::Zahlung},        {"sABWE", Zeilenklasse::Abgang},
      {"zWISU", Zeilenklasse::Zwischensumme},  {"pMWST", Zeilenklasse::Mwst},
      {"oQUOT", Zeilenklasse::Anteil},         {"oPROZ", Zeilenklasse::Anteil},
      {"eNDSU", Zeilenklasse::Endsumme},       {"gESAM", Zeilenklasse::Gesamt},
      {"_INST", Zeilenklasse::Ohne},           {"_WERT", Zeilenklasse::Ohne},
      {"AGEBU", Zeilenklasse::Ohne},           {"ZWISU", Zeilenklasse::Ohne},
      {"SERHO", Zeilenklasse::Ohne},           {"", Zeilenklasse::Ohne},
      {"     ", Zeilenklasse::Ohne},           {"aGEB", Zeilenklasse::Zugang},
  };
  for (const Fall& fall : faelle)
    EXPECT_EQ(kvi::KlasseDerKennung(fall.code), fall.klasse) << '"' << fall.code << '"';
}

// The further rows of a position (upper-case first letter) take the class of its amount row.
TEST(KlasseDerPosition, FurtherRowsTakeTheClassOfTheirAmountRow) {
  const struct {
    const char* code;
    Zeilenklasse klasse;
  } faelle[] = {
      {"AGERI", Zeilenklasse::Gerichtskosten}, {"aGERI", Zeilenklasse::Gerichtskosten},
      {"ENDSU", Zeilenklasse::Endsumme},       {"SERHO", Zeilenklasse::Gebuehr},
      {"_INST", Zeilenklasse::Ohne},
  };
  for (const auto& fall : faelle)
    EXPECT_EQ(kvi::KlasseDerPosition(fall.code), fall.klasse) << fall.code;
}

}  // namespace
