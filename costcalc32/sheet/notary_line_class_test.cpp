// The class of a notary sheet's line by its code, where a code could be taken for another: the
// converted court costs, the share lines by their first two letters, the further rows of a
// position (their code in upper case), and the fee sets of the totals.
#include "costcalc32/sheet/notary_line_class.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvi::Notarklasse;

TEST(NotarklasseDer, CodesThatLookAlike) {
  const struct {
    std::string code;
    Notarklasse klasse;
  } faelle[] = {
      {"aGERI", Notarklasse::Gerichtskosten},
      {"\xE0GERI", Notarklasse::Gerichtskosten},
      {"AGERI", Notarklasse::Ohne},
      {"aFREM", Notarklasse::Fremdgeld},
      {"oQUOT", Notarklasse::Anteil},
      {"oPROZ", Notarklasse::Anteil},
      {"oQ123", Notarklasse::Anteil},
      {"oXYZW", Notarklasse::Ohne},
      {"aGEBU", Notarklasse::Gebuehr},
      {"AGEBU", Notarklasse::Ohne},
      {"sGEBU", Notarklasse::GebuehrAbzug},
      {"aSTPF", Notarklasse::StpfAusRechnung},
      {"sABWE", Notarklasse::Auslage},
      {"_INST", Notarklasse::Instanz},
      {"", Notarklasse::Ohne},
      {"     ", Notarklasse::Ohne},
  };
  for (const auto& f : faelle) EXPECT_EQ(kvi::NotarklasseDer(f.code), f.klasse) << f.code;
}

// The further rows of a position belong to the class of its amount row; a code of its own
// keeps its class.
TEST(NotarklasseDerPosition, FurtherRowsTakeTheClassOfTheirAmountRow) {
  const struct {
    std::string code;
    Notarklasse klasse;
  } faelle[] = {
      {"AGERI", Notarklasse::Gerichtskosten}, {"\xE0GERI", Notarklasse::Gerichtskosten},
      {"AGEBU", Notarklasse::Gebuehr},        {"ATIBI", Notarklasse::Zeitbeleg},
      {"ENDSU", Notarklasse::Endsumme},       {"SHEBE", Notarklasse::HebeSumme},
      {"sHEBE", Notarklasse::HebeKorrektur},  {"_WERT", Notarklasse::Wert},
      {"_TEXT", Notarklasse::Ohne},
  };
  for (const auto& f : faelle) EXPECT_EQ(kvi::NotarklasseDerPosition(f.code), f.klasse) << f.code;
}

// The subtracted fees belong to the booking and the flat-rate base, not to the quick view; a
// deducted invoice to the booking alone, a percentage fee to the flat-rate base alone; court
// costs and payments to none, and out of the VAT base.
TEST(NotarklasseDer, FeeSetsOfTheTotals) {
  const struct {
    Notarklasse klasse;
    bool schnell, buchung, pauschal, ohneMwst;
  } faelle[] = {
      {Notarklasse::Gebuehr, true, true, true, false},
      {Notarklasse::HebeKorrektur, true, true, true, false},
      {Notarklasse::GebuehrAbzug, false, true, true, false},
      {Notarklasse::PauschaleAbzug, false, true, true, false},
      {Notarklasse::RechnungAbzug, false, true, false, false},
      {Notarklasse::ProzentGebuehr, false, false, true, false},
      {Notarklasse::Gerichtskosten, false, false, false, true},
      {Notarklasse::Zahlung, false, false, false, true},
      {Notarklasse::StpfAuslage, false, false, false, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(static_cast<int>(f.klasse));
    EXPECT_EQ(kvi::GebuehrDerSchnellansicht(f.klasse), f.schnell);
    EXPECT_EQ(kvi::GebuehrDerBuchung(f.klasse), f.buchung);
    EXPECT_EQ(kvi::IstGebuehr(f.klasse), f.pauschal);
    EXPECT_EQ(kvi::OhneMwst(f.klasse), f.ohneMwst);
  }
}

}  // namespace
