#include "feecalc32/comparison/frame_lists.h"

#include "feecalc32/comparison/comparison_rows.h"
#include "feecalc32/comparison/library_module.h"
#include "feecalc32/fees/frame_fees.h"
#include "officecore3/officecore3.h"

namespace kvi {

namespace {

// "mit Zuschlag (25 %)": the frame raised by a quarter.
constexpr double kZuschlag = 1.25;

// The EUR frames by the level of the court: the lower, middle and upper frame of criminal
// matters (§§ 83 I, 85 I, 86 I BRAGO), and the social court, higher and federal social court
// (§ 116 I BRAGO).
Rahmen StrafEbene(int ebene) {
  constexpr RahmenSpalte kSpalten[] = {RahmenSpalte::Unten, RahmenSpalte::Mitte,
                                       RahmenSpalte::Oben};
  return StrafGebuehrenRahmen(RahmenFassung::EUR, kSpalten[ebene]).rahmen;
}

Rahmen SozialEbene(int ebene) {
  return SozialRahmen(false, "SLB"[ebene]).value_or(Rahmen{});
}

// The entries of a stage list of the string table.
std::vector<std::string> Eintraege(unsigned id) {
  std::vector<std::string> eintraege;
  const std::string text = StringAusTabelle(id);
  for (int i = 0; const char* eintrag = ARGV(text.c_str(), i, '|'); ++i)
    eintraege.push_back(eintrag);
  return eintraege;
}

std::string StufenZeile(const std::string& stufe, double niedrigste, double hoechste) {
  return "\t" + stufe + "\t\t" + BetragOhneBlanks(niedrigste) + "\t" + BetragOhneBlanks(hoechste) +
         "\t";
}

// Social courts: the frame of the court for the proceeding, half of it for the admission of an
// appeal, and the lowest with one and a half times the highest for a settlement.
std::vector<std::string> SozialZeilen(const std::string& gericht) {
  const int ebene = gericht == "Sozialgericht" ? 0 : gericht == "Landessozialgericht" ? 1 : 2;
  const char* zusatz[] = {" - SG", " - LSG", " - BSG"};
  const Rahmen r = SozialEbene(ebene);
  const std::vector<std::string> stufen = Eintraege(kStufenSozial);
  std::vector<std::string> zeilen;
  for (std::size_t i = 0; i < stufen.size() && i < 3; ++i) {
    const double niedrigste = i == 1 ? r.min * 0.5 : r.min;
    const double hoechste = i == 0 ? r.max : i == 1 ? r.max * 0.5 : r.max * 1.5;
    zeilen.push_back(StufenZeile(stufen[i] + zusatz[ebene], niedrigste, hoechste));
  }
  return zeilen;
}

}  // namespace

std::vector<std::string> StufenAuswahl(const std::string& kuerzel) {
  if (kuerzel == "S") return {"Sozialgericht", "Landessozialgericht", "Bundessozialgericht"};
  std::vector<std::string> stufen = {"1.Rechtszug"};
  if (!kuerzel.empty() && kuerzel[0] == 'S') {
    stufen.push_back("Berufungsverfahren");
    stufen.push_back("Revisionsverfahren");
  } else if (!kuerzel.empty() && kuerzel[0] == 'B') {
    stufen.push_back("Rechtsbeschwerdeverfahren");
  }
  return stufen;
}

std::vector<std::string> RahmenZeilen(const std::string& kuerzel, const std::string& stufe,
                                      bool zuschlag) {
  if (kuerzel == "S") return SozialZeilen(stufe);
  // The courts of the stage, by level and stage list.
  struct Gericht {
    int ebene;
    unsigned liste;
  };
  const bool ersterRechtszug = stufe == "1.Rechtszug";
  const bool revision = stufe == "Revisionsverfahren";
  const bool straf = kuerzel == "SW" || kuerzel == "SP";
  std::vector<Gericht> gerichte;
  if (straf) {
    if (ersterRechtszug) gerichte.push_back({0, kStufenStrafAG});
    gerichte.push_back({1, revision ? kStufenStrafOLG : kStufenStrafLG});
    if (stufe != "Berufungsverfahren")
      gerichte.push_back({2, revision ? kStufenStrafBGH : kStufenStrafOLG});
  } else if (kuerzel == "BW" || kuerzel == "BP") {
    gerichte.push_back(ersterRechtszug ? Gericht{0, kStufenBussgeldAG}
                                       : Gericht{1, kStufenBussgeldOLG});
  }
  std::vector<std::string> zeilen;
  for (const Gericht& gericht : gerichte) {
    Rahmen r = StrafEbene(gericht.ebene);
    if (zuschlag) r = r * kZuschlag;
    const std::vector<std::string> eintraege = Eintraege(gericht.liste);
    for (std::size_t j = 0; j < eintraege.size(); ++j) {
      // The preparatory proceeding belongs to the first instance only.
      if (straf && j == 0 && !ersterRechtszug) continue;
      // Half the frame before the main hearing; half the highest amount for its continuation.
      const double niedrigste = j <= 1 ? r.min * 0.5 : r.min;
      const double hoechste = j <= 1 || j == 4 ? r.max * 0.5 : r.max;
      zeilen.push_back(StufenZeile(eintraege[j], niedrigste, hoechste));
    }
  }
  return zeilen;
}

}  // namespace kvi
