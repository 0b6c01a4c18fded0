#include "feecalc32/cost_list/fee_code_takeover.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/mask_function.h"
#include "common/record.h"
#include "common/table_names.h"
#include "feecalc32/catalogue/fee_catalogue.h"
#include "feecalc32/catalogue/fee_code_rows.h"
#include "feecalc32/cost_list/cost_list_print.h"
#include "feecalc32/fees/fee_position.h"
#include "feecalc32/fees/part_value_limits.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/messages.h"
#include "feecalc32/sheet/cost_sheet_recalc.h"
#include "feecalc32/sheet/instance_rebuild.h"

namespace kvi {

namespace {

constexpr const char* kStbBereich = "nach StBGebV";
constexpr const char* kErhoehungText = " Erhöhungsgebühr gem. § 6 BRAGO";
constexpr const char* kDifferenzText = " Differenzprozeßgeb. gem. §§ 11, 32 II BRAGO";

namespace cz = code_zeile;  // the columns of a code line of kinds H, P, B and U

// Byte positions of a catalogue record (GEBUE, record GEBUE_N; STBGEB, record STBGEBSA).
constexpr int kKatText = 46;  // three rows of 50 characters
constexpr int kKatSatz = 206;
constexpr int kKatNenner = 214;
constexpr int kKatErhoehungSatz = 266;
constexpr int kKatErhoehungNenner = 274;
constexpr int kKatPauschaleProzent = 278;
constexpr int kKatPauschaleMax = 286;
constexpr int kKatPauschaleMaxEuro = 384;  // kinds E and R
constexpr int kKatDifferenz = 294;
constexpr int kKatDiffBasis = 295;
constexpr int kKatAusschluss = 296;  // up to 10 codes of 5 characters
constexpr int kStbTabelle = 298;

bool IstEuroTabelle(GebuehrArt art) {
  return art == GebuehrArt::E || art == GebuehrArt::R;
}

std::string StellenZeichen(int nummer) {
  return std::string(1, static_cast<char>('0' + nummer));
}

// A rate as the increase texts print it: 10, 6,5 or 6,25.
std::string Rate(double wert) {
  long hundertstel = std::lround(wert * 100);
  char text[64];
  if (hundertstel % 100 == 0)
    std::snprintf(text, sizeof text, "%ld", hundertstel / 100);
  else if (hundertstel % 10 == 0)
    std::snprintf(text, sizeof text, "%.1f", hundertstel / 100.0);
  else
    std::snprintf(text, sizeof text, "%.2f", hundertstel / 100.0);
  std::string t = text;
  std::replace(t.begin(), t.end(), '.', ',');
  return t;
}

std::string Ganz(double wert) {
  return std::to_string(std::lround(wert));
}

// An amount rounded to cents, as the increase rows compare them.
double Text10(double wert) {
  return RoundCents(wert);
}

// A row of the sheet: the text at the start, completed by the line builder.
KostenBlattZeile NeueZeile(KostenBlattZeile& zeile, std::string_view text, double betrag,
                           ZeilenKennung code, int nummer, const char* art, const char* waehrung,
                           double betragDM) {
  zeile.Leeren();
  zeile.FeldSetzen(kSpalteText, text);
  KostenBlattZeileBilden(zeile, betrag, code, StellenZeichen(nummer).c_str(), art, waehrung,
                         betragDM);
  return zeile;
}

// The amount of a row and its DM copy: in an EUR office a DM kind's amount is computed in DM
// and shown in EUR.
struct ZeilenBetrag {
  double betrag;
  double dm;
};
ZeilenBetrag InWaehrung(double betrag, GebuehrArt art, const char* waehrung) {
  if (!IstEUR(waehrung) || !IstDmArt(art)) return {betrag, 0};
  double euro = betrag;
  Betrag_DM(betrag, &euro, "DE");
  return {euro, betrag};
}

// The increase text: "2 * 10/10" at the cap, else "[n * ]3/10", then the citation, then
// " von " and the base rate where the increase stays below the cap, on a row of its own when
// it does not fit.
int ErhoehungsZeilen(TListBox& liste, int position, int nummer, std::string text,
                     const std::string& basis, bool unterGrenze, bool abzug,
                     KostenBlattZeile& zeile, const char* waehrung) {
  int eingefuegt = 0;
  text += kErhoehungText;
  if (unterGrenze) {
    if (text.size() + basis.size() + 5 > kZeilenTextBreite) {
      NeueZeile(zeile, text, 0,
                KennungGross(abzug ? kennung::kErhoehungAbzug : kennung::kErhoehung), nummer,
                "LEER", waehrung, 0);
      liste.InsertString(zeile.c_str(), position);
      ++eingefuegt;
      text = "von " + basis;
    } else {
      text += " von " + basis;
    }
  }
  zeile.Leeren();
  zeile.FeldSetzen(kSpalteText, text);
  return eingefuegt;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Increase and difference rows

int ErhoehungsZeileBilden(CKVI_Window* mask, TListBox& liste, int einfuegen, int textZeile,
                          int versatz, KostenBlattZeile& zeile, GebuehrArt art, GebuehrPosition& p,
                          const char* waehrung) {
  const int position = einfuegen - versatz;
  KostenBlattZeile gebuehrZeile;
  ZeileLesen(liste, position - 1, gebuehrZeile);
  const bool abzug = gebuehrZeile.Kennung()[0] == 's';
  const double vorzeichen = abzug ? -1 : 1;
  const double grenze = Text10(2 * p.Gebuehr * vorzeichen);
  const double erhoehung = Text10(p.Erhoehung * vorzeichen);
  const bool unterGrenze = erhoehung < grenze;
  const int weitere = p.Auftraggeber - 1;

  std::string text;
  if (!unterGrenze) {
    text = "2 * " + Rate(p.Satz) + "/" + Ganz(p.Nenner);
  } else {
    if (weitere > 1) text = std::to_string(weitere) + " * ";
    text += Rate(p.ErhoehungSatz) + "/" + Ganz(p.ErhoehungNenner);
  }
  int n =
      ErhoehungsZeilen(liste, position, textZeile + 1, text, Rate(p.Satz) + "/" + Ganz(p.Nenner),
                       unterGrenze, abzug, zeile, waehrung);
  const std::string zeilenText(zeile.Feld(kSpalteText));
  const ZeilenBetrag b = InWaehrung(p.Erhoehung, art, waehrung);
  NeueZeile(zeile, zeilenText, b.betrag, abzug ? kennung::kErhoehungAbzug : kennung::kErhoehung,
            textZeile + 1 + n, "BETRAG", waehrung, b.dm);
  zeile.FeldSetzen(kSpalteWeitereMandanten, std::to_string(weitere));
  zeile.ZahlSetzen(kSpalteErhoehungSatz, p.ErhoehungFaktor, 2);
  zeile.FeldSetzen(kSpalteErhoehungNenner, Ganz(p.ErhoehungNenner));
  zeile.ArtSetzen(art);
  liste.InsertString(zeile.c_str(), position + n);
  return n + 1;
}

int DifferenzZeileBilden(CKVI_Window* mask, TListBox& liste, int einfuegen, int textZeile,
                         int versatz, int diffSatz, int diffNenner, KostenBlattZeile& zeile,
                         GebuehrArt art, GebuehrPosition& p, const char* waehrung) {
  const int position = einfuegen - versatz;
  KostenBlattZeile gebuehrZeile;
  ZeileLesen(liste, position - 1, gebuehrZeile);
  const bool abzug = gebuehrZeile.Kennung()[0] == 's';
  const double vorzeichen = abzug ? -1 : 1;
  // The RVG kinds and the EUR tables keep their amounts; the DM kinds of an EUR office show EUR.
  const bool umrechnen = IstEUR(waehrung) && IstDmArt(art);
  auto betrag = [&](double wert) {
    return umrechnen ? InWaehrung(wert, art, waehrung) : ZeilenBetrag{wert, 0};
  };
  int n = 0;

  NeueZeile(zeile, std::string(diffSatz == 13 ? "13/20" : "5/10") + kDifferenzText, 0,
            KennungGross(kennung::kDifferenz), textZeile + 1, "LEER", waehrung, 0);
  liste.InsertString(zeile.c_str(), position + n++);

  double wert = p.DifferenzWert;
  if (umrechnen) Betrag_DM(wert, &wert, "DE");
  const std::string wertText = DoubleText(wert, 0, 2);
  const ZeilenBetrag gebuehr = betrag(p.DifferenzGebuehr * vorzeichen);
  NeueZeile(zeile, std::string("(WERT: ") + wertText + (IstDM(waehrung) ? " DM)" : " EUR)"),
            gebuehr.betrag, abzug ? kennung::kDifferenzAbzug : kennung::kDifferenz, textZeile + 2,
            "BETRAG", waehrung, gebuehr.dm);
  zeile.ArtSetzen(art);
  liste.InsertString(zeile.c_str(), position + n++);

  if (p.Auftraggeber > 1) {
    const int weitere = p.Auftraggeber - 1;
    const double grenze = Text10(2 * std::fabs(p.DifferenzGebuehr));
    const double erhoehung = Text10(p.DifferenzErhoehung);
    const bool unterGrenze = erhoehung < grenze;
    // The base of the difference fee is half its rate: 13/10 gives 13/20, 10/10 gives 5/10.
    const double halb = diffSatz * 0.5;
    const std::string basis = halb != std::floor(halb)
                                  ? std::to_string(diffSatz) + "/" + std::to_string(2 * diffNenner)
                                  : Ganz(halb) + "/" + std::to_string(diffNenner);
    const double satzJeMandant = p.DiffErhoehungSatz / weitere;
    std::string text;
    if (!unterGrenze) {
      text = "2 * " + basis;
    } else {
      if (weitere > 1) text = std::to_string(weitere) + " * ";
      text += std::to_string(static_cast<long>(satzJeMandant)) + "/" + std::to_string(diffNenner);
    }
    int k = ErhoehungsZeilen(liste, position + n, textZeile + 3, text, basis, unterGrenze, abzug,
                             zeile, waehrung);
    n += k;
    const std::string zeilenText(zeile.Feld(kSpalteText));
    const ZeilenBetrag e = betrag(p.DifferenzErhoehung * vorzeichen);
    NeueZeile(zeile, zeilenText, e.betrag, abzug ? kennung::kErhoehungAbzug : kennung::kErhoehung,
              textZeile + 3 + k, "BETRAG", waehrung, e.dm);
    zeile.FeldSetzen(kSpalteWeitereMandanten, std::to_string(weitere));
    zeile.ZahlSetzen(kSpalteErhoehungSatz, satzJeMandant, 2);
    zeile.FeldSetzen(kSpalteErhoehungNenner, Ganz(p.Nenner));
    zeile.ArtSetzen(art);
    liste.InsertString(zeile.c_str(), position + n++);
  }
  return n;
}

// ---------------------------------------------------------------------------------------------
// Mode 8

namespace {

// What the phases of taking one code line share.
struct UebernahmeCode {
  const std::string& zeile;                    // the code line
  const std::string& code;                     // the fee code
  Record satz;                                 // its catalogue entry
  bool mitGebuehr = false;                     // a fee by rate (else a flat or hourly amount)
  bool wertZeile = false;                      // the line's value goes in as a value row
  double wert = 0;                             // the line's value or amount (columns 1-15)
  GebuehrArt tabellenArt = GebuehrArt::Keine;  // the kind of the mask's fee table
  GebuehrArt art = GebuehrArt::Keine;          // the kind the fee is priced in
  std::string paare{};    // codes limited together with this one (§ 13 III BRAGO)
  bool zitat = false;     // the part-value limit lowered the fee
  bool spalte21 = false;  // the line marks a fee by rate
  bool spalte22 = false;  // the line marks a flat amount
  std::pair<std::string, std::string> codes{};  // codes of the text rows and of the amount row
  std::string betragsText{};                    // the catalogue text of the amount row
  int nummer = 0;                               // its row number
};

class GebuehrenUebernahme {
 public:
  GebuehrenUebernahme(CKVI_Window* mask, const char* argString) : mask_(mask), args_(argString) {}

  int Ausfuehren();

 private:
  int Feld(int item) const { return args_.Field(item); }
  std::string TextFeld(int item, int groesse, int ebene) const {
    return ReadText(mask_, ebene, Feld(item), groesse);
  }

  int Vorbereiten();
  void InstanzLeeren(char marke);
  std::vector<std::pair<std::string, std::string>> Codes();
  // One code line taken into the sheet, phase by phase (below).
  int CodeUebernehmen(const std::string& codeZeile, const std::string& code);
  std::optional<int> CodePruefen(UebernahmeCode& c);
  void WertZeileEinfuegen(const UebernahmeCode& c);
  std::optional<int> GebuehrBerechnen(UebernahmeCode& c);
  void KatalogTextEinfuegen(UebernahmeCode& c);
  void NummerSetzen(const UebernahmeCode& c, KostenBlattZeile& zeile) const;
  void GebuehrZeilenEinfuegen(UebernahmeCode& c);
  void BetragsZeilenEinfuegen(const UebernahmeCode& c);
  void PauschaleUndNeuberechnung(const UebernahmeCode& c);
  bool KatalogLesen(const std::string& code, Record& satz);
  bool CodeInInstanz(const std::string& code);
  int Einfuegen(const KostenBlattZeile& zeile, int position);
  void FeldSchreiben(const char* text);
  void Neuberechnen();

  CKVI_Window* mask_;
  Args args_;
  char art_ = ' ';    // take-over kind
  char marke_ = ' ';  // marker of kinds H, P, B
  int ebene_ = -1;    // the mask level of the cost-sheet mask's fields
  FieldInfo info_;
  TListBox* liste_ = nullptr;
  std::string waehrung_;
  bool stb_ = false;
  std::string katalog_, katalogSatz_;
  int q_ = 0;     // insert position
  int r_ = 0;     // row number of the selected line
  int kopf_ = 0;  // instance header
  GebuehrPosition position_;
  double anteil_ = 1.0;
  GebuehrArt gebuehrArt_ = GebuehrArt::Keine;
  int diffSatz_ = 0;  // rate of the difference fee: that of its base fee row
  int diffNenner_ = 0;
  double pauschaleProzent_ = 0;
  double pauschaleMax_ = 0;
  int genommen_ = 0;
  int differenzen_ = 0;
};

int GebuehrenUebernahme::Ausfuehren() {
  art_ = args_.Text(1).empty() ? ' ' : args_.Text(1)[0];
  if (art_ == 'P') marke_ = TextFeld(17, 2, 0)[0];
  ebene_ = art_ == 'P' && marke_ != 'V' ? -2 : -1;
  info_ = FieldInfo(mask_, ebene_, Feld(2));
  liste_ = info_.List();
  if (!liste_) return ListeFehlt(mask_, 2, ebene_, kFailedNegative);

  if (int status = Vorbereiten(); status != kDone) return status;
  for (const auto& [zeile, code] : Codes()) {
    int status = CodeUebernehmen(zeile, code);
    if (status != kDone) return status;
  }
  liste_->SetSelIndex(q_);
  WriteLong(mask_, 0, Feld(15), genommen_ + differenzen_);
  return kDone;
}

int GebuehrenUebernahme::Vorbereiten() {
  waehrung_ = TextFeld(3, 4, ebene_);
  stb_ = TextFeld(4, 20, 0) == kStbBereich;
  katalog_ = stb_ ? kvi::tabelle::kSTBGEB : kvi::tabelle::kGEBUE;
  katalogSatz_ = stb_ ? kvi::tabelle::kSTBGEBSA : kvi::tabelle::kGEBUE_N;

  q_ = liste_->GetSelIndex();
  if (q_ < 0) return Report(mask_, kMsgLineEmpty, nullptr, kFailedNegative);
  KostenBlattZeile gewaehlt;
  ZeileLesen(*liste_, q_, gewaehlt);
  const char nummer = gewaehlt.ZeilenNummer();
  r_ = nummer >= '0' && nummer <= '9' ? nummer - '0' : 0;
  kopf_ = InstanzGrenzeSuchen(mask_, liste_, q_, liste_->GetCount(), "A");
  GebuehrPositionLeeren(&position_);

  if (art_ == 'H' || art_ == 'P' || art_ == 'B') {
    marke_ = TextFeld(17, 2, 0)[0];
    if (marke_ == 'V') InstanzLeeren(marke_);
  }
  return kDone;
}

// Marker 'V' replaces what the instance holds: kind B its flat amounts, kinds H and P its fees
// and value rows. An individual fee keeps a value row above it only where kind H removed one
// to serve as its model. The new rows go behind the instance header (kind P: behind its last
// flat amount).
void GebuehrenUebernahme::InstanzLeeren(char) {
  const Neuaufbau neu = InstanzNeuAufbauen(mask_, *liste_, q_, art_, nullptr);
  q_ = neu.einfuegen;
  if (neu.hinterPauschale) kopf_ = q_;
  r_ = 0;
}

std::vector<std::pair<std::string, std::string>> GebuehrenUebernahme::Codes() {
  std::vector<std::pair<std::string, std::string>> codes;
  auto code5 = [](std::string code) {
    code.resize(kSpalteGebuehrCode.breite, ' ');
    return code;
  };
  if (art_ == 'M') {
    std::string code = code5(TextFeld(16, 6, 0));
    codes.emplace_back(code, code);
    return codes;
  }
  FieldInfo quelle(mask_, 0, Feld(16));
  const TListBox* liste = quelle.List();
  if (!liste) return codes;
  std::unique_ptr<FieldInfo> ziel;
  if (art_ == 'S') {
    ziel = std::make_unique<FieldInfo>(mask_, 0, Feld(17));
    if (!ziel->List()) return codes;
    const bool allgemein = TextFeld(4, 20, 0) == "Allgemein";
    if (SammelGebuehrAufloesen(mask_, liste, liste->GetCount(), ziel->List(),
                               allgemein ? kvi::tabelle::kGEBUE : kvi::tabelle::kSTBGEB,
                               allgemein ? kvi::tabelle::kGEBUE_S : kvi::tabelle::kSTBGEB_S_SA) !=
        kDone)
      return codes;
    liste = ziel->List();
  }
  const bool erweitert = art_ == 'H' || art_ == 'P' || art_ == 'B' || art_ == 'U';
  for (int i = 0; i < liste->GetCount(); ++i) {
    std::string zeile(std::max(liste->GetStringLen(i), 0) + 1, '\0');
    liste->GetString(zeile.data(), i);
    zeile.resize(std::min<std::size_t>(std::strlen(zeile.c_str()), kZeilenTextBreite));
    std::string code = erweitert ? std::string(LineField(zeile, cz::kBragoCode)) : zeile;
    codes.emplace_back(zeile, code5(code));
  }
  return codes;
}

bool GebuehrenUebernahme::KatalogLesen(const std::string& code, Record& satz) {
  std::string key = "N" + code;
  key.resize(6, ' ');
  satz.SetKey(0, key);
  return satz.Read(ISAM_GET_EQUAL) == ISAM_OK;
}

// True when a row of the instance carries the code at columns 81-85.
bool GebuehrenUebernahme::CodeInInstanz(const std::string& code) {
  int ende = InstanzGrenzeSuchen(mask_, liste_, q_, liste_->GetCount(), "E");
  KostenBlattZeile zeile;
  for (int i = kopf_; i <= ende && ZeileLesen(*liste_, i, zeile); ++i)
    if (zeile.Feld(kSpalteGebuehrCode) == code) return true;
  return false;
}

int GebuehrenUebernahme::Einfuegen(const KostenBlattZeile& zeile, int position) {
  liste_->InsertString(zeile.c_str(), position);
  ++q_;
  return 1;
}

void GebuehrenUebernahme::FeldSchreiben(const char* text) {
  if (art_ == 'U') WriteText(mask_, 0, Feld(17), text);
}

int GebuehrenUebernahme::CodeUebernehmen(const std::string& codeZeile, const std::string& code) {
  UebernahmeCode c{codeZeile, code, Record(mask_, katalog_, katalogSatz_, 1)};
  if (std::optional<int> ende = CodePruefen(c)) return *ende;
  WertZeileEinfuegen(c);
  if (c.mitGebuehr) {
    if (std::optional<int> ende = GebuehrBerechnen(c)) return *ende;
  }
  gebuehrArt_ = c.art;
  KatalogTextEinfuegen(c);
  if (c.mitGebuehr)
    GebuehrZeilenEinfuegen(c);
  else
    BetragsZeilenEinfuegen(c);
  ++genommen_;
  PauschaleUndNeuberechnung(c);
  return kDone;
}

// Phase 1: what the code line says, its catalogue entry, and the codes it may not stand with,
// before anything is written for it. A result when the code ends here (after its message).
std::optional<int> GebuehrenUebernahme::CodePruefen(UebernahmeCode& c) {
  c.mitGebuehr = art_ != 'B' && (art_ != 'U' || LineChar(c.zeile, cz::kMitGebuehr) == '1');
  const bool mitWert = art_ == 'H' || art_ == 'P' || (art_ == 'U' && c.mitGebuehr);
  c.tabellenArt = GebuehrArtDerBragoTabelle(TextFeld(9, 4, art_ == 'B' ? -1 : ebene_));
  c.art = c.tabellenArt;
  // The lines of the lists with values (kinds H, P, B, U) carry a matter value or a flat amount
  // at 1-15; in the other kinds the line is the code alone. One that is no number or beyond the
  // largest amount, or a negative matter value, ends the code here.
  if (art_ == 'H' || art_ == 'P' || art_ == 'B' || art_ == 'U') {
    const Geprueft<double> wert =
        mitWert ? ZeilenZahl(c.zeile, cz::kWert, "Der Gegenstandswert", kBetragAbNull)
                : ZeilenZahl(c.zeile, cz::kWert, "Der Betrag");
    if (!wert) return AblehnungMelden(mask_, wert.Fehler(), kFailedNegative);
    c.wert = *wert;
  }
  c.wertZeile = mitWert && c.wert != 0;

  if (!KatalogLesen(c.code, c.satz))
    return Report(mask_, kMsgNotFound, stb_ ? "Datensatz STBGEBSA" : "Datensatz GEBUE_N",
                  kFailedNegative);
  if (stb_ || art_ == 'J' || (art_ == 'U' && !c.mitGebuehr)) return std::nullopt;
  if (liste_->GetCount() + (c.wertZeile ? 1 : 0) > 2) {
    int status = GebuehrPaarSuchen(mask_, c.code.c_str(), c.paare, kvi::tabelle::kGEBUE);
    if (status == -1 || status == kFailedNegative) return kFailedNegative;
  }
  if (CodeInInstanz(c.code)) {
    Report(mask_, kMsgCodeInInstance, nullptr, kDone);
    return kDone;
  }
  for (int k = 0; k < 10; ++k) {
    std::string ausschluss = c.satz.Text(kKatAusschluss + 5 * k, 5, true);
    if (ausschluss.find_first_not_of(' ') == std::string::npos) continue;
    if (CodeInInstanz(ausschluss)) {
      Report(mask_, kMsgExcludedCode, nullptr, kDone);
      return kDone;
    }
  }
  return std::nullopt;
}

// Phase 2: the value row of the fee (kinds H, P and U with a fee) when the line gives a value.
void GebuehrenUebernahme::WertZeileEinfuegen(const UebernahmeCode& c) {
  if (!c.wertZeile) return;
  const double dm = IstEUR(waehrung_.c_str()) && IstDmArt(c.tabellenArt)
                        ? DezimalRunden(DMStufenwert(c.tabellenArt, c.wert), 2)
                        : 0;
  KostenBlattZeile zeile;
  NeueZeile(zeile, "Gegenstandswert", c.wert, kennung::kWert, 0, "WERT", waehrung_.c_str(), dm);
  if (art_ == 'H') {
    const std::string text = TextFeld(18, 30, 0);
    zeile.ZeichenSetzen(kSpalteWertTextZeichen.start, text.empty() ? ' ' : text[0]);
  }
  zeile.ArtSetzen(c.tabellenArt);
  Einfuegen(zeile, q_ - r_);
}

// Phase 3: the fee of the code, computed before its rows are written: the position of the
// values above, the rate and limits of the entry, the region share, the difference rate, the
// part-value limit (§ 13 III BRAGO) and the increase for several clients (§ 6 I BRAGO); a
// subtracted fee (kind J) negated. A result when the code ends here.
std::optional<int> GebuehrenUebernahme::GebuehrBerechnen(UebernahmeCode& c) {
  WertZeilenLesen(liste_, q_, &position_, waehrung_.c_str());
  if (position_.Wert[0] < 0) return OhneWertMelden(mask_, position_, kFailedNegative);
  if (position_.WertArt[0] != GebuehrArt::Keine && position_.WertArt[0] != ArtAusZeichen('\0'))
    c.art = position_.WertArt[0];
  GebuehrPosition& p = position_;
  const Record& satz = c.satz;
  p.GebuehrArt = c.art;
  // The catalogue's rate over its denominator and its increase: none below 0, none that is no
  // number, no denominator of 0 or below (the step is refused naming the catalogue's entry).
  const std::string welcher = "Gebührencode " + std::string(TrimEnd(c.code));
  p.Satz = SatzZahl(satz, kKatSatz, "Der Gebührensatz", kBetragAbNull, welcher).Wert();
  p.Nenner = static_cast<double>(
      SatzAnzahl(satz, kKatNenner, "Der Nenner des Gebührensatzes", {1, INT32_MAX}, welcher)
          .Wert());
  // Value and fee limits of the entry for the kind in use: the catalogue's one reading of
  // them, the same as the recalculation's.
  GebuehrGrenzen grenzen;
  GebuehrGrenzenAusSatz(std::string_view(satz.Data(), satz.Length()),
                        stb_ ? kvi::tabelle::kSTBGEB : kvi::tabelle::kGEBUE, c.art, grenzen);
  p.MinWert = grenzen.minWert;
  p.MaxWert = grenzen.maxWert;
  p.MinGebuehr = grenzen.minGebuehr;
  p.MaxGebuehr = grenzen.maxGebuehr;
  if (!stb_) {
    p.ErhoehungSatz =
        SatzZahl(satz, kKatErhoehungSatz, "Der Erhöhungssatz", kBetragAbNull, welcher).Wert();
    // An entry without an increase keeps 0 there.
    p.ErhoehungNenner =
        static_cast<double>(SatzAnzahl(satz, kKatErhoehungNenner, "Der Nenner des Erhöhungssatzes",
                                       kJedeAnzahl, welcher)
                                .Wert());
    p.DifferenzMarke = satz.Char(kKatDifferenz);
  } else {
    p.StBTabelle = satz.Char(kStbTabelle);
  }
  const std::string region = TextFeld(10, 5, ebene_);
  p.RegionMarke = region.empty() ? ' ' : region[0];
  anteil_ = RegionFaktor(
      region, MaskenZahl(mask_, ebene_, Feld(14), "Der Regionalsatz", kvi::kProzentsatz).Wert());

  if (stb_) {
    if (StBGebVPositionBerechnen(&p, anteil_, waehrung_.c_str()) == kFailedNegative)
      return kFailedNegative;
    return std::nullopt;
  }
  p.Auftraggeber = static_cast<int32_t>(
      MaskenAnzahl(mask_, ebene_, Feld(8), "Die Zahl der Auftraggeber", kvi::kJedeNummer).Wert());
  // The rate of the difference fee: the nearest fee row marked as its base.
  diffSatz_ = diffNenner_ = 0;
  KostenBlattZeile zeile;
  for (int i = q_; i >= 0 && ZeileLesen(*liste_, i, zeile); --i)
    if ((zeile.KennungIst(kennung::kGebuehr) || zeile.KennungIst(kennung::kGebuehrListe)) &&
        zeile.Zeichen(kSpalteDiffBasis.start) == '1') {
      // Whole numbers, as the fee of the difference takes them ("7,50" counts as 7).
      diffSatz_ = static_cast<int>(zeile.Zahl(kSpalteSatzZaehler));
      diffNenner_ = static_cast<int>(zeile.Zahl(kSpalteSatzNenner));
      break;
    }
  if (GebuehrPositionBerechnen(mask_, &p, anteil_, diffSatz_, diffNenner_, waehrung_.c_str()) ==
      kFailedNegative)
    return kFailedNegative;
  if (art_ == 'J') {
    p.Gebuehr = -p.Gebuehr;
    p.Erhoehung = -p.Erhoehung;
  }
  // § 13 III BRAGO: a fee on part of the value stays within one fee on the summed value.
  const bool dmKopie = IstEUR(waehrung_.c_str()) && IstDmArt(c.art);
  const double zweiter = dmKopie ? p.WertDM[1] : p.Wert[1];
  if (!c.paare.empty() && zweiter > 0) {
    int n = 0;
    while (n < kGebuehrPositionWerte && p.WertZeile[n] != -1) ++n;
    const double neu = TeilwertBegrenzen(
        liste_, p.WertZeile[n - 1], p.WertZeile[0], dmKopie ? p.WertDM[0] : p.Wert[0], p.Gebuehr,
        c.paare.c_str(), anteil_, c.art, p.Satz, p.Nenner, waehrung_.c_str());
    c.zitat = neu != p.Gebuehr;
    p.Gebuehr = neu;
  }
  // § 6 I BRAGO: the increase of the fee as it now stands, at most twice the fee.
  if (p.Auftraggeber > 1 && p.ErhoehungFaktor != 0) {
    double e = p.Gebuehr * p.ErhoehungSatz;
    if (p.ErhoehungNenner != 0) e /= p.ErhoehungNenner;
    e = IstDM(waehrung_.c_str()) || dmKopie ? Glatt(e) : kvi::CentRunden(e);
    e *= p.Auftraggeber - 1;
    if (std::fabs(e) > 2 * std::fabs(p.Gebuehr)) e = 2 * p.Gebuehr;
    p.Erhoehung = e;
  }
  return std::nullopt;
}

// Phase 4: the catalogue text in rows of 50: every row before the last one that holds text
// goes in as a further row of the position; that last row is left for the amount row.
void GebuehrenUebernahme::KatalogTextEinfuegen(UebernahmeCode& c) {
  const std::string katalogText = c.satz.Text(kKatText, 150, true);
  int betragsZeile = 0;
  for (int k = 0; k < 3; ++k)
    if (katalogText.substr(50 * k, 50).find_first_not_of(' ') != std::string::npos)
      betragsZeile = k;
  // The codes of the text rows (further rows of the position) and of the amount row.
  auto position = [](ZeilenKennung text, ZeilenKennung betrag) {
    return std::pair{KennungGross(text), std::string(betrag)};
  };
  c.spalte21 = LineChar(c.zeile, cz::kMitGebuehr) == '1';
  c.spalte22 = LineChar(c.zeile, cz::kPauschale) == '1';
  if (art_ == 'J')
    c.codes = stb_ ? position(kennung::kStbGebuehr, kennung::kStbGebuehr)
                   : position(kennung::kGebuehrAbzug, kennung::kGebuehrAbzug);
  else if (art_ == 'U' && c.spalte21)
    c.codes = stb_ ? position(kennung::kStbGebuehrListe, kennung::kStbGebuehrListe)
                   : position(kennung::kGebuehrListe, kennung::kGebuehrListe);
  else if (art_ == 'U' && c.spalte22)
    c.codes = stb_ ? position(kennung::kStbGebuehrListe, kennung::kPauschaleListe)
                   : position(kennung::kPauschaleListe, kennung::kPauschaleListe);
  else if (art_ == 'U')  // an hourly amount: its rows follow, this row has none
    c.codes = stb_ ? position(kennung::kStbGebuehrListe, KennungGross(kennung::kZeitListe))
                   : position(kennung::kZeitListe, KennungGross(kennung::kZeitListe));
  else if (art_ == 'B')
    c.codes = stb_ ? position(kennung::kStbGebuehr, kennung::kPauschale)
                   : position(kennung::kPauschale, kennung::kPauschale);
  else
    c.codes = stb_ ? position(kennung::kStbGebuehr, kennung::kStbGebuehr)
                   : position(kennung::kGebuehr, kennung::kGebuehr);
  const char* feldText = c.spalte21 ? "B" : c.spalte22 ? "P" : "Z";

  KostenBlattZeile zeile;
  for (int k = 0; k < betragsZeile; ++k) {
    NeueZeile(zeile, katalogText.substr(50 * k, 50), 0, c.codes.first, k, "LEER", waehrung_.c_str(),
              0);
    Einfuegen(zeile, q_ - r_);
    if (!stb_) FeldSchreiben(feldText);
  }
  c.betragsText = katalogText.substr(50 * betragsZeile, 50);
  c.nummer = betragsZeile;
}

// Kind U: the number of the code list's line goes with every row it gives.
void GebuehrenUebernahme::NummerSetzen(const UebernahmeCode& c, KostenBlattZeile& zeile) const {
  if (art_ == 'U') cz::NummerSetzen(zeile, c.zeile);
}

// Phase 5: the rows of a fee: its amount row (with the citation of the part-value limit where
// the limit lowered it), the difference fee rows and the increase for several clients.
void GebuehrenUebernahme::GebuehrZeilenEinfuegen(UebernahmeCode& c) {
  GebuehrPosition& p = position_;
  KostenBlattZeile zeile;
  std::string betragsText = c.betragsText;
  int nummer = c.nummer;
  bool zitat = c.zitat;
  if (zitat) {
    std::size_t brago = betragsText.find(" BRAGO");
    if (brago != std::string::npos && brago + 13 < kZeilenTextBreite) {
      betragsText.replace(brago, 13, ",13 III BRAGO");
      betragsText.resize(kZeilenTextBreite, ' ');
    } else if (brago != std::string::npos) {
      // The citation does not fit: the row ends with a comma, the fee row cites it.
      NeueZeile(zeile, betragsText.substr(0, brago) + ",", 0, c.codes.first, nummer, "LEER",
                waehrung_.c_str(), 0);
      Einfuegen(zeile, q_ - r_);
      betragsText = "13 III BRAGO";
      ++nummer;
    } else {
      zitat = false;
    }
  }
  const ZeilenBetrag b = InWaehrung(p.Gebuehr, c.art, waehrung_.c_str());
  NeueZeile(zeile, betragsText, b.betrag, c.codes.second, nummer, "BETRAG", waehrung_.c_str(),
            b.dm);
  zeile.FeldSetzen(kSpalteGebuehrCode, c.code);
  zeile.ZahlSetzen(kSpalteSatzZaehler, p.Satz, 2);
  zeile.FeldSetzen(kSpalteSatzNenner, std::to_string(static_cast<long>(p.Nenner)));
  if (zitat) zeile.ZeichenSetzen(kSpalteTeilwertHinweis.start, '1');
  NummerSetzen(c, zeile);
  if (art_ == 'P')
    zeile.ZeichenSetzen(kSpalteTeilwertHinweis.start, LineChar(c.zeile, cz::kTeilwertZeichen));
  if (!stb_) {
    if (c.satz.Char(kKatDiffBasis) == 1) zeile.ZeichenSetzen(kSpalteDiffBasis.start, '1');
    if (p.DifferenzMarke == 1) zeile.ZeichenSetzen(kSpalteDeckelt.start, '1');
  } else {
    zeile.ZeichenSetzen(kSpalteStbTabelle.start, p.StBTabelle);
  }
  zeile.ArtSetzen(c.art);
  Einfuegen(zeile, q_ - r_);

  if (!stb_) {
    int basis = 0;
    for (int s = 0; s < kGebuehrPositionWerte; ++s)
      if (p.GebuehrZeile[s] > 0) {
        basis = s;
        break;
      }
    if (p.DifferenzMarke == 1 && basis > 0 && p.Wert[0] > p.Wert[basis]) {
      int n = DifferenzZeileBilden(mask_, *liste_, q_, nummer, r_, diffSatz_, diffNenner_, zeile,
                                   c.art, p, waehrung_.c_str());
      if (n > 0) {
        q_ += n;
        ++differenzen_;
      }
    }
    if (p.Auftraggeber > 1 && p.ErhoehungSatz != 0) {
      int n =
          ErhoehungsZeileBilden(mask_, *liste_, q_, nummer, r_, zeile, c.art, p, waehrung_.c_str());
      if (n > 0) q_ += n;
    }
  }
  FeldSchreiben("B");
}

// Phase 6: a flat or hourly amount as the code list gives it, with its hours row where the line
// has one.
void GebuehrenUebernahme::BetragsZeilenEinfuegen(const UebernahmeCode& c) {
  KostenBlattZeile zeile;
  double betrag = c.wert;
  if (c.spalte22 || art_ == 'B') {
    double dm = 0;
    if (IstEUR(waehrung_.c_str()) && IstDmArt(c.tabellenArt)) Betrag_DM(betrag, &dm, "ED");
    NeueZeile(zeile, c.betragsText, betrag,
              art_ == 'B' ? kennung::kPauschale : kennung::kPauschaleListe, c.nummer, "BETRAG",
              waehrung_.c_str(), dm);
    if (stb_ && art_ == 'U') zeile.ZeichenSetzen(kSpaltePauschaleAlsGebuehr.start, 'S');
  } else {
    NeueZeile(zeile, c.betragsText, 0, KennungGross(kennung::kZeitListe), c.nummer, "LEER",
              waehrung_.c_str(), 0);
  }
  NummerSetzen(c, zeile);
  zeile.FeldSetzen(kSpalteKatalogCode, c.code);
  Einfuegen(zeile, q_ - r_);
  if (LineChar(c.zeile, cz::kStunden) == '1') {
    zeile = cz::StundenZeile(c.zeile, c.nummer + 1, waehrung_.c_str());
    if (art_ != 'U') zeile.FeldSetzen(kSpalteListenNummer, "");
    zeile.FeldSetzen(kSpalteKatalogCode, c.code);
    Einfuegen(zeile, q_ - r_);
  }
  const char marke = position_.RegionMarke;
  anteil_ =
      RegionFaktor(std::string(1, marke),
                   MaskenZahl(mask_, -1, Feld(14), "Der Regionalsatz", kvi::kProzentsatz).Wert());
  FeldSchreiben(c.spalte22 ? "P" : "Z");
}

// Phases 7 and 8: the flat rate of the instance (the catalogue's, or in the tax-adviser area the
// mask's) and the recalculation of the rows behind the new ones, with the flat rate written back.
void GebuehrenUebernahme::PauschaleUndNeuberechnung(const UebernahmeCode& c) {
  if (!stb_) {
    pauschaleProzent_ =
        SatzZahl(c.satz, kKatPauschaleProzent, "Der Prozentsatz der Pauschale", kProzentsatz)
            .Wert();
    pauschaleMax_ =
        SatzZahl(c.satz, IstEuroTabelle(gebuehrArt_) ? kKatPauschaleMaxEuro : kKatPauschaleMax,
                 "Der Höchstbetrag der Pauschale", kBetragAbNull)
            .Wert();
  } else {
    pauschaleProzent_ =
        MaskenZahl(mask_, ebene_, Feld(5), "Der Prozentsatz", kvi::kProzentsatz).Wert();
    pauschaleMax_ = MaskenZahl(mask_, ebene_, Feld(6), "Der Betrag").Wert();
  }
  Neuberechnen();
  if (!stb_) {
    WriteDouble(mask_, ebene_, Feld(5), pauschaleProzent_);
    WriteDouble(mask_, ebene_, Feld(6), pauschaleMax_);
  }
}

// The rows behind the new ones are recalculated; a sheet that ends with them is not.
void GebuehrenUebernahme::Neuberechnen() {
  if (liste_->GetCount() - 1 <= q_) return;
  KostenBlattEinstellungen e;
  e.mwstSatz = MaskenZahl(mask_, ebene_, Feld(7), "Der Mehrwertsteuersatz", kvi::kMwstSatz).Wert();
  e.pauschaleProzent = pauschaleProzent_;
  e.pauschaleHoechstbetrag = pauschaleMax_;
  e.anteilsfaktor = anteil_;
  e.mitFaktor = TextFeld(11, 2, ebene_);
  e.art = gebuehrArt_;
  e.ohneFaktor = TextFeld(12, 2, ebene_);
  e.waehrung = waehrung_;
  // Its failures are reported by the recalculation itself; the rows are in the sheet either way.
  KostenBlattNeuRechnen(mask_, info_.Info(), q_, e);
  WriteLong(mask_, 0, Feld(13), 1);
}

}  // namespace

// Mode 8 of KaViKorKostenListeFuellen: every picked fee code becomes its catalogue text and a
// fee row (with its increase and difference rows where due, for some kinds a value row, a flat
// or an hourly amount) before the selected position; the instance is recalculated behind them.
// Items at level L are read in the parent, for kind 'P' with a marker other than 'V' in the
// parent's parent.
// Items: 1 take-over kind (its first letter: 'M' one code, 'S' collective codes, 'J' subtracted
// fees, 'H', 'P', 'B', 'U' extended code lines, else plain codes), 2 cost-sheet list (L), 3
// currency (L), 4 area text, 5 flat-rate percentage and 6 flat-rate maximum (L), 7 VAT rate (L),
// 8 number of clients (L), 9 fee-table code (L; kind 'B' the parent), 10 region (L), 11 and 12
// the two flat-rate flags of the recalculation (L), 13 integer field set to 1 after a
// recalculation, 14 region percentage (L), 15 integer field of the number of codes taken, 16 the
// code list (kind 'M' a text field with one code), 17 marker text (kinds 'H', 'P', 'B'), the list
// of component codes (kind 'S') or a text field of the result letter (kind 'U'), 18 text field
// (kind 'H').
// Returns 0, or -1000 after an error message.
int GebuehrenUebernehmen(CKVI_Window* mask, const Args& args) {
  GebuehrenUebernahme uebernahme(mask, args.Raw());
  return uebernahme.Ausfuehren();
}

}  // namespace kvi
