// The citations of frame-fee rows, assembled from pieces chosen from the tables below.
#include "feecalc32/fees/frame_fee_citations.h"

#include <cstddef>
#include <string_view>

namespace kvi {

namespace {

// A piece of a table: '#' stands for the number of the court (the class digit in the first
// instance, "1" or "2" in the appeal and the revision), '@' for the class digit itself.
struct Vorlage {
  const char* text = nullptr;
  const char* textJul = nullptr;  // the form for the fee-table code "JUL", where it differs
};

// The pieces of one fee row and court: the main piece (and a second piece that belongs to it)
// and up to two custody pieces.
struct ZeilenStuecke {
  Vorlage haupt;
  const char* zweites = nullptr;
  const char* haft1 = nullptr;
  const char* haft2 = nullptr;
};

// The columns of the criminal-case table: fine proceedings of class S and of class O (only for the
// kind "Bußgeldsache"), then by class alone: the first instance (1 to 3), the appeal (4, 5), the
// revision (6 to 8).
enum StrafSpalte { kBussgeldS, kBussgeldO, kErsteInstanz, kBerufung, kRevision, kStrafSpalten };

// The provisions of the defender's fee rows: § 83 BRAGO the main hearing of the first instance
// (I the frame by court, II further hearing days, III custody), § 84 the proceedings outside the
// main hearing, § 85 the appeal, § 86 the revision, § 105 the fine proceedings.
constexpr ZeilenStuecke kStrafStuecke[6][kStrafSpalten] = {
    // Row 0 (half the frame).
    {{{"I, 83 I 3"}, nullptr, ", 86 IV", ", 83 III"},
     {{"III, 86 I 2, 86 III"}, nullptr, ", 86 IV", ", 83 III"},
     {{"84 I, 83 I #"}, nullptr, ", 84 II", ", 83 III"},
     {{"84 I, 83 I @"}},
     {{"84 I, 83 I @"}}},
    // Row 1 (half the frame).
    {{{"I, 84 I, 83 I 3"}, nullptr, ", 84 II", ", 83 III"},
     {{"III, 86 I 2, 86 III"}, nullptr, ", 86 IV", ", 83 III"},
     {{"84 I, 83 I #"}, nullptr, ", 84 II", ", 83 III"},
     {{"85 III"}, nullptr, ", 85 IV", ", 83 III"},
     {{"86 III"}, nullptr, ", 86 IV", ", 83 III"}},
    // Row 2 (the full frame).
    {{{"II, 83 I 3"}, nullptr, ", 83 III"},
     {{"III, 86 I 2"}, nullptr, ", 86 IV", ", 83 III"},
     {{"83 I #"}, nullptr, ", 83 III"},
     {{"85 I Nr. #", "85 I"}, nullptr, ", 85 IV", ", 83 III"},
     {{"86 I #"}, nullptr, ", 86 IV", ", 83 III"}},
    // Row 3: a further day of the main hearing (the minimum to half the maximum).
    {{{"II, 83 II Nr. 3"}, nullptr, ", 83 III"},
     {{"III, 86 II Nr. 2"}, nullptr, ", 86 IV", ", 83 III"},
     {{"83 II Nr. #"}, nullptr, ", 83 III"},
     {{"85 II Nr. #", "85 II Satz 1"}, nullptr, ", 85 IV", ", 83 III"},
     {{"86 II Nr. #"}, nullptr, ", 86 IV", ", 83 III"}},
    // Row 4 (the full frame).
    {{{"II, 83 II Satz 2"}, ", 83 II Nr. 3", ", 83 III"},
     {{"III, 86 II Satz 2, 86 I 2"}, nullptr, ", 86 IV", ", 83 III"},
     {{"83 II Satz 2, 83 I #"}, nullptr, ", 83 III"},
     {{"85 II Nr. #, 85 I", "85 II Satz 2, 85 I"}, nullptr, ", 85 IV", ", 83 III"},
     {{"86 II Satz 2, 86 I #"}, nullptr, ", 86 IV", ", 83 III"}},
    // Row 5 (the full frame).
    {{{"I, 84 II, 83 I 3"}, nullptr, ", 83 III"},
     {{"III, 86 I 2, 86 III"}, nullptr, ", 86 IV", ", 83 III"},
     {{"84 II, 83 I #"}, nullptr, ", 83 III"},
     {{"85 IV, 84 II"}, nullptr, ", 83 III"},
     {{"86 III"}, nullptr, ", 86 IV", ", 83 III"}},
};

// The private prosecution (§ 94 BRAGO): its own fees (§ 94 III to V) and the criminal frames of
// §§ 83 to 85 that § 94 I refers to, in the first instance by fee row 0 to 8.
constexpr ZeilenStuecke kPrivatklageErsteInstanz[9] = {
    {{"IV"}, nullptr, ", 94 I", ", 83 III"},
    {{"V Satz 1"}, nullptr, ", 94 I", ", 83 III"},
    {{"V Satz 2"}, nullptr, ", 94 I", ", 83 III"},
    {{"I, 84 I, 83 I #"}, nullptr, ", 84 II, 83 III"},
    {{"I, 84 I, 83 I #"}, nullptr, ", 84 II, 83 III"},
    {{"I, 83 I #"}, nullptr, ", 83 III"},
    {{"I, 83 II Nr. #"}, nullptr, ", 83 III"},
    {{"III"}, nullptr, ", 94 I", ", 83 III"},
    {{"I, 84 II, 83 I #"}, nullptr, ", 83 III"},
};
// In the appeal by citation row 1 to 6 (the fee row plus 1).
constexpr ZeilenStuecke kPrivatklageBerufung[6] = {
    {{"I, 85 III"}, nullptr, ", 85 IV, 83 III"},
    {{"I, 85 I Nr. #", "I, 85 I"}, nullptr, ", 85 IV, 83 III"},
    {{"I, 85 II Nr. #", "I, 85 II Satz 1"}, nullptr, ", 85 IV, 83 III"},
    {{"I, 85 II Nr. #, 85 I", "I, 85 II Satz 2, 85 I"}, nullptr, ", 85 IV, 83 III"},
    {{"III"}, nullptr, ", 94 I, 83 III"},
    {{"I, 85 IV, 84 II"}, nullptr, ", 83 III"},
};

// The closing pieces: several clients (§ 6 I BRAGO) and the determination of the fee (§ 12).
constexpr const char* kMehrereAuftraggeber = ", 6 I";
constexpr const char* kBestimmung = ", 12 BRAGO";

std::string Einsetzen(const char* vorlage, char nummer, char klasse) {
  std::string text = vorlage;
  for (char& c : text) {
    if (c == '#') c = nummer;
    if (c == '@') c = klasse;
  }
  return text;
}

// The main and custody pieces of a table row.
std::vector<ZitatStueck> Stuecke(const ZeilenStuecke& z, char nummer, char klasse, bool jul,
                                 bool haft) {
  std::vector<ZitatStueck> stuecke;
  const char* haupt = jul && z.haupt.textJul ? z.haupt.textJul : z.haupt.text;
  stuecke.push_back(Stueck(Einsetzen(haupt, nummer, klasse)));
  if (z.zweites) stuecke.push_back(Stueck(z.zweites));
  if (haft) {
    if (z.haft1) stuecke.push_back(Stueck(z.haft1));
    if (z.haft2) stuecke.push_back(Stueck(z.haft2));
  }
  return stuecke;
}

std::string Verbunden(std::string anfang, const std::vector<ZitatStueck>& stuecke,
                      std::size_t hoechstens) {
  for (const ZitatStueck& s : stuecke) anfang += s.text;
  return anfang.substr(0, hoechstens);
}

// The column of the criminal table and the number of the court that its pieces name.
struct StrafOrt {
  StrafSpalte spalte;
  char nummer;
};
std::optional<StrafOrt> StrafOrtDerKlasse(char klasse, bool bussgeld) {
  if (bussgeld && klasse == 'S') return StrafOrt{kBussgeldS, '3'};
  if (bussgeld && klasse == 'O') return StrafOrt{kBussgeldO, '2'};
  if (klasse >= '1' && klasse <= '3') return StrafOrt{kErsteInstanz, klasse};
  if (klasse == '4' || klasse == '5') return StrafOrt{kBerufung, klasse == '4' ? '1' : '2'};
  if (klasse >= '6' && klasse <= '8') return StrafOrt{kRevision, klasse == '6' ? '1' : '2'};
  return std::nullopt;
}

// The prefix by the kind of proceeding (the one-line form; the two-line form puts "gem. " before
// it): the court-appointed defender's fee (§ 97 I BRAGO: Satz 3 in custody, else Satz 1), the
// joint plaintiff's counsel (§ 95), any other; then the fine proceedings (§ 105).
std::string StrafPrefix(const StrafZitatFall& f) {
  std::string prefix = f.pflicht      ? (f.haft ? "§§ 97 I Satz 3, " : "§§ 97 I Satz 1, ")
                       : f.nebenklage ? "§§ 95, "
                                      : "§§ ";
  if (f.bussgeld) prefix += "105 ";
  return prefix;
}

std::optional<std::vector<ZitatStueck>> StrafStuecke(const StrafZitatFall& f) {
  if (f.zeile < 0 || f.zeile > 5) return std::nullopt;
  const std::optional<StrafOrt> ort = StrafOrtDerKlasse(f.klasse, f.bussgeld);
  if (!ort) return std::nullopt;
  return Stuecke(kStrafStuecke[f.zeile][ort->spalte], ort->nummer, f.klasse, f.tabelleJul, f.haft);
}

std::optional<std::vector<ZitatStueck>> PrivatklageStuecke(const PrivatklageZitatFall& f) {
  if (f.klasse >= '1' && f.klasse <= '3') {
    if (f.zeile < 0 || f.zeile > 8) return std::nullopt;
    return Stuecke(kPrivatklageErsteInstanz[f.zeile], f.klasse, f.klasse, f.tabelleJul, f.haft);
  }
  if (f.klasse != '4' && f.klasse != '5') return std::nullopt;
  if (f.zeile < 1 || f.zeile > 6) return std::nullopt;
  return Stuecke(kPrivatklageBerufung[f.zeile - 1], f.klasse == '4' ? '1' : '2', f.klasse,
                 f.tabelleJul, f.haft);
}

}  // namespace

ZitatStueck Stueck(std::string text) {
  std::string_view rest = text;
  if (rest.starts_with(", ")) rest.remove_prefix(2);
  std::string anfang = std::string(rest == "12 BRAGO" ? "§ " : "§§ ") + std::string(rest);
  return {std::move(text), std::move(anfang)};
}

ZweiZeilen ZitatUmbrechen(std::string anfang, const std::vector<ZitatStueck>& stuecke) {
  ZweiZeilen z{std::move(anfang), ""};
  bool umbrochen = false;
  for (const ZitatStueck& s : stuecke) {
    if (umbrochen) {
      z.zeile2 += s.text;
    } else if (z.zeile1.size() + s.text.size() <= kZitatZeile) {
      z.zeile1 += s.text;
    } else {
      // The comma that closes line 1 would be its 51st character when the line is full.
      if (z.zeile1.size() < kZitatZeile) z.zeile1 += ',';
      z.zeile2 = s.zeilenAnfang;
      umbrochen = true;
    }
  }
  return z;
}

std::optional<ZweiZeilen> StrafZitat(const StrafZitatFall& fall) {
  std::optional<std::vector<ZitatStueck>> stuecke = StrafStuecke(fall);
  if (!stuecke) return std::nullopt;
  if (fall.auftraggeber > 1) stuecke->push_back(Stueck(kMehrereAuftraggeber));
  stuecke->push_back(Stueck(kBestimmung));
  return ZitatUmbrechen("gem. " + StrafPrefix(fall), *stuecke);
}

std::optional<std::string> StrafZitatEinzeilig(const StrafZitatFall& fall) {
  const std::optional<std::vector<ZitatStueck>> stuecke = StrafStuecke(fall);
  if (!stuecke) return std::nullopt;
  return Verbunden(StrafPrefix(fall), *stuecke, kZitatEinzeilig);
}

namespace {

// Seven further clients take the increases (7 x 3/10) to their cap, the double of the amount.
constexpr long kWeitereBisZurGrenze = 7;
// The phrase "verdoppelt" that five and more clients were once given, though the amount rose by
// 12/10 for five: a text that still ends with it takes the right phrase.
constexpr std::string_view kAlterSatz = " verdoppelt lt. § 6 I BRAGO";

}  // namespace

std::string ErhoehungsSatz(long auftraggeber) {
  const long weitere = auftraggeber - 1;
  if (weitere == 1) return " um 3/10 erhöht lt. § 6 I BRAGO";
  if (weitere >= kWeitereBisZurGrenze) return " um das Doppelte erhöht lt. § 6 I BRAGO";
  return " um " + std::to_string(weitere) + " * 3/10 erhöht lt. § 6 I BRAGO";
}

std::string MitErhoehung(std::string text, long auftraggeber, std::size_t hoechstens) {
  // A phrase that stands at the end already (a call before, perhaps for another number of
  // clients) is replaced: the increase is named once.
  bool ersetzt = false;
  for (long n = 1; n <= kWeitereBisZurGrenze + 1 && !ersetzt; ++n)
    if (const std::string alt = ErhoehungsSatz(n); text.ends_with(alt)) {
      text.resize(text.size() - alt.size());
      ersetzt = true;
    }
  if (!ersetzt && text.ends_with(kAlterSatz)) text.resize(text.size() - kAlterSatz.size());
  const std::string satz = ErhoehungsSatz(auftraggeber);
  if (text.size() + satz.size() > hoechstens)
    text.resize(hoechstens > satz.size() ? hoechstens - satz.size() : 0);
  return text + satz;
}

std::optional<ZweiZeilen> PrivatklageZitat(const PrivatklageZitatFall& fall) {
  std::optional<std::vector<ZitatStueck>> stuecke = PrivatklageStuecke(fall);
  if (!stuecke) return std::nullopt;
  if (fall.auftraggeber < 2)
    stuecke->push_back({kBestimmung, "gem. § 12 BRAGO"});
  else
    stuecke->push_back(Stueck(std::string(kMehrereAuftraggeber) + kBestimmung));
  return ZitatUmbrechen("gem. §§ 94 ", *stuecke);
}

std::optional<std::string> PrivatklageZitatEinzeilig(const PrivatklageZitatFall& fall) {
  const std::optional<std::vector<ZitatStueck>> stuecke = PrivatklageStuecke(fall);
  if (!stuecke) return std::nullopt;
  return Verbunden("§§ 94 ", *stuecke, kZitatEinzeilig);
}

std::optional<std::string> SozialZitat(char gericht, char zeile, long auftraggeber) {
  // § 116 I BRAGO, Nr. 1 to 3 by the court; row Z (half the frame) adds "Satz 2", row E (the
  // maximum raised by half) cites § 116 III.
  const char* instanz = gericht == 'S'   ? "116 I 1"
                        : gericht == 'L' ? "116 I 2"
                        : gericht == 'B' ? "116 I 3"
                                         : nullptr;
  if (!instanz || (zeile != 'V' && zeile != 'Z' && zeile != 'E')) return std::nullopt;
  std::string text = "gem. §§ ";
  if (zeile == 'E') text += "116 III, ";
  text += instanz;
  if (zeile == 'Z') text += " Satz 2";
  text += ", ";
  if (auftraggeber > 1) text += "6 I, ";
  return text + "12 BRAGO";
}

}  // namespace kvi
