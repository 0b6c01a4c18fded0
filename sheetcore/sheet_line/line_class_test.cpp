/*
 * Checks how line codes map to classes, with tables of literal codes that each test runs through
 * in a loop. The first two tables call KlasseDerKennung directly, and the second also checks
 * IstAnrechnung, whose answer is built on that same lookup. The third goes through
 * KlasseDerPosition, which lowers the first letter before looking the code up. Because the codes
 * are written out here instead of taken from the named constants, a constant whose text changes
 * shows up as a failure.
 */
#include "sheetcore/sheet_line/line_class.h"

#include <gtest/gtest.h>

namespace {

using kvi::Zeilenklasse;

// Near misses are listed beside the named codes: aAUSL is Zugang although sAUSL has a class of its
// own, aGEB lacks the last letter of aGEBU and falls back to Zugang, and AGEBU gives Ohne because
// this lookup does not lower the first letter.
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
  // EXPECT lets the loop go on after a mismatch, so one run reports each wrong code; the quotes
  // keep the empty and the blank code visible in the message.
  for (const Fall& fall : faelle)
    EXPECT_EQ(kvi::KlasseDerKennung(fall.code), fall.klasse) << '"' << fall.code << '"';
}

// A row written as a deduction that credits a fee has the class of that fee, whatever line code
// its position was entered with; a deduction of anything else stays a subtraction (a payment, an
// expense taken off), and so does a code that names no fee.
TEST(KlasseDerKennung, ACreditHasTheClassOfTheFeeItCredits) {
  // The flag is kept beside the class because the class does not settle it: sINDI and aINDI are
  // both Gebuehr, yet only sINDI is a credit. sGERI and sXXXX reach Abgang by different ways, the
  // first because aGERI is no fee, the second because no entry ends in XXXX.
  const struct {
    const char* code;
    Zeilenklasse klasse;
    bool anrechnung;
  } faelle[] = {
      {"sINDI", Zeilenklasse::Gebuehr, true},
      {"sINDS", Zeilenklasse::Gebuehr, true},
      {"sGEBU", Zeilenklasse::Gebuehr, true},
      {"sSGEB", Zeilenklasse::Gebuehr, true},
      {"sGEBS", Zeilenklasse::Gebuehr, true},
      {"sERHO", Zeilenklasse::Gebuehr, true},
      {"sDIFF", Zeilenklasse::Gebuehr, true},
      {"sZEIT", Zeilenklasse::Zeitgebuehr, true},
      {"sSZEI", Zeilenklasse::Zeitgebuehr, true},
      {"sPAUS", Zeilenklasse::Pauschale, true},
      {"sSPAU", Zeilenklasse::Pauschale, true},
      {"sHEBE", Zeilenklasse::Hebegebuehr, true},
      {"sSEBS", Zeilenklasse::FesteGebuehr, true},
      {"sSGES", Zeilenklasse::StbGebuehrListe, true},
      {"sTIBI", Zeilenklasse::Zeitbeleg, true},
      {"sZAHL", Zeilenklasse::Zahlung, false},
      {"sRECH", Zeilenklasse::RechnungAbzug, false},
      {"sAUSL", Zeilenklasse::AuslagenAbzug, false},
      {"sTELE", Zeilenklasse::Abgang, false},
      {"sABWE", Zeilenklasse::Abgang, false},
      {"sGERI", Zeilenklasse::Abgang, false},
      {"sXXXX", Zeilenklasse::Abgang, false},
      {"aINDI", Zeilenklasse::Gebuehr, false},
      {"SINDI", Zeilenklasse::Ohne, false},
      {"s", Zeilenklasse::Abgang, false},
      {"", Zeilenklasse::Ohne, false},
  };
  for (const auto& fall : faelle) {
    EXPECT_EQ(kvi::KlasseDerKennung(fall.code), fall.klasse) << '"' << fall.code << '"';
    // Checked apart from the class, since a code such as sZAHL begins with s like a credit and
    // must still be refused as one.
    EXPECT_EQ(kvi::IstAnrechnung(fall.code), fall.anrechnung) << '"' << fall.code << '"';
  }
}

// The further rows of a position (upper-case first letter) take the class of its amount row.
TEST(KlasseDerPosition, FurtherRowsTakeTheClassOfTheirAmountRow) {
  // SERHO and SINDI need two steps: they are lowered to sERHO and sINDI, which then take Gebuehr
  // from aERHO and aINDI. AGERI and aGERI must agree, which shows that an amount row passes
  // through unchanged.
  const struct {
    const char* code;
    Zeilenklasse klasse;
  } faelle[] = {
      {"AGERI", Zeilenklasse::Gerichtskosten}, {"aGERI", Zeilenklasse::Gerichtskosten},
      {"ENDSU", Zeilenklasse::Endsumme},       {"SERHO", Zeilenklasse::Gebuehr},
      {"SINDI", Zeilenklasse::Gebuehr},        {"_INST", Zeilenklasse::Ohne},
  };
  for (const auto& fall : faelle)
    EXPECT_EQ(kvi::KlasseDerPosition(fall.code), fall.klasse) << fall.code;
}

}  // namespace
