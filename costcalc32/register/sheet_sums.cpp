// KaViKosRegister sub-function 2: the instances of a billed cost sheet summed into the register
// sums, one record per value row of an instance with the amounts billed on that value in six
// kinds (BlattSummenJeArt), before sub-function 9 moves them into the register.
#include "costcalc32/register/sheet_sums.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/record.h"
#include "common/record_access.h"
#include "costcalc32/messages.h"
#include "costcalc32/register/register.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/notary_line_class.h"
#include "sheetcore/money/cents.h"
#include "sheetcore/money/vat.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::register_ {

namespace {

// The six columns of an instance's rows, in the order of their offsets in the sum record.
enum Spalte6 { kWert, kAbgabe, kSonstige, kKopien, kReise, kFremd, kSpalten };
constexpr int kSummenOffset[kSpalten] = {12, 20, 28, 36, 44, 60};
constexpr int kSummeUrkunde = 0;
constexpr int kSummeUrkundenText = 4;
constexpr int kSummeMwst = 52;
constexpr int kSummeDatum = 76;
constexpr int kSummeZaehler = 80;

// The column a line's amount goes to, and whether the participant's share applies to it.
struct Einordnung {
  Spalte6 spalte;
  bool anteil;
};
std::optional<Einordnung> Einordnen(const KostenBlattZeile& z) {
  const std::string_view code = z.Kennung();
  auto eines = [&](std::initializer_list<std::string_view> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  };
  switch (NotarklasseDer(code)) {
    // Every fee the sheet bills, a percentage fee and a fee or flat fee taken off (negative) as
    // well: the register held the fee before it was taken off and no percentage fee.
    case Notarklasse::Gebuehr:
    case Notarklasse::GebuehrAbzug:
    case Notarklasse::Pauschale:
    case Notarklasse::PauschaleAbzug:
    case Notarklasse::PauschaleListe:
    case Notarklasse::Individuell:
    case Notarklasse::ProzentGebuehr:
      return Einordnung{z.Zeichen(98) == '1' ? kAbgabe : kSonstige, true};
    // The correction of an escrow block beside the escrow fees it corrects.
    case Notarklasse::HebeKorrektur:
      return Einordnung{kSonstige, true};
    // The flat rate for postage and telecommunication among the postage and telecommunication.
    case Notarklasse::AuslagenPauschale:
      return Einordnung{kReise, true};
    case Notarklasse::Gerichtskosten:  // also turned to its full amount ("àGERI")
    case Notarklasse::Fremdgeld:
      return Einordnung{kFremd, false};
    default:
      break;
  }
  // The register keeps the copies apart from the other disbursements, which one class holds:
  // these codes choose the register's column, not the line's class.
  if (eines({"aFOTO", "aFILE", "aCOPY"})) return Einordnung{kKopien, true};
  if (eines({"aFAHR", "aREIS", "aPOST", "aTELE", "aPORT", "aABWE"}))
    return Einordnung{kReise, true};
  if (code == "aSTPF") {
    const std::string_view c = z.Feld(kSpalteGebuehrCode);
    if (c == "32010" || c == "32015") return Einordnung{kFremd, false};
    if (c == "32011" || c == "32012" || c == "32013") return Einordnung{kReise, false};
  }
  return std::nullopt;
}

// The rows of one instance: six columns of any length with a next free row each.
class Zeilen {
 public:
  void Eintragen(Spalte6 s, double betrag) {
    Platz(s, frei_[s]);
    werte_[s][frei_[s]++] = betrag;
  }
  // A new value row: value, levy fees and other fees start at the row after the fullest column.
  void NeuerWert(double wert) {
    if (werte_gelesen_++ > 0) {
      const std::size_t hoechste = *std::max_element(frei_.begin(), frei_.end());
      for (Spalte6 s : {kWert, kAbgabe, kSonstige}) frei_[s] = hoechste;
    }
    Eintragen(kWert, wert);
  }
  // Adds to the latest entry of a column (a new entry where it has none yet).
  void Dazu(Spalte6 s, double betrag) {
    if (frei_[s] == 0) return Eintragen(s, betrag);
    werte_[s][frei_[s] - 1] += betrag;
  }
  double Wert(Spalte6 s, std::size_t zeile) const {
    return zeile < werte_[s].size() ? werte_[s][zeile] : 0;
  }
  bool Leer(std::size_t zeile, std::initializer_list<Spalte6> spalten) const {
    for (Spalte6 s : spalten)
      if (Wert(s, zeile) != 0) return false;
    return true;
  }
  std::size_t Hoehe() const {
    std::size_t h = 0;
    for (const auto& w : werte_) h = std::max(h, w.size());
    return h;
  }

 private:
  void Platz(Spalte6 s, std::size_t zeile) {
    if (werte_[s].size() <= zeile) werte_[s].resize(zeile + 1, 0.0);
  }
  std::array<std::vector<double>, kSpalten> werte_;
  std::array<std::size_t, kSpalten> frei_{};
  int werte_gelesen_ = 0;
};

// The share of the participant: a percentage (denominator 0) or a fraction of the amount,
// brought to the cent, halves away from zero.
double Anteil(double betrag, const RegisterAnteil& a) {
  if (a.nenner == 0) return CentAusHundertsteln(betrag * a.zaehler);
  return CentAusHundertsteln(betrag * 100 * a.zaehler / a.nenner);
}

}  // namespace

BlattSumme BlattSummenJeArt(CKVI_Window* mask, const TListBox& liste, Record& summe, int start,
                            unsigned short datum, const RegisterAnteil& anteil, double mwstSatz) {
  const int anzahl = liste.GetCount();
  KostenBlattZeile z;
  int kopf = start;
  while (kopf < anzahl && ZeileLesen(liste, kopf, z) && !IstInstanzKopf(z)) ++kopf;
  if (kopf >= anzahl) return {anzahl, false, true};
  if (z.Zeichen(99) != '1') return {kopf + 1, false, false};
  const int32_t urkunde = SpaltenGanzzahl(z.Feld({125, 12}));
  const std::string urkundenText(z.Feld({7, 8}));
  summe.FillKey('\0');
  summe.SetKey(0, std::string_view(reinterpret_cast<const char*>(&urkunde), sizeof urkunde));
  const int gelesen = summe.Read(ISAM_GET_EQUAL);
  if (gelesen == ISAM_OK) {
    Report(mask, kMsgSchonImRegister, summe.Table().c_str(), kDone);
    return {kopf + 1, false, false};
  }
  if (gelesen != ISAM_KEY_NOT_FOUND && gelesen != ISAM_END_OF_FILE) {
    Report(mask, kMsgNotFound, summe.Table().c_str());
    return {kopf + 1, true, false};
  }

  const bool mitAnteil = anteil.mitAnteil && anteil.zaehler != 0;
  Zeilen zeilen;
  double mwst = 0;
  int naechste = anzahl;
  for (int i = kopf; ZeileLesen(liste, i, z); ++i) {
    const std::string_view code = z.Kennung();
    if (code.starts_with('e')) {
      naechste = i + 1;
      break;
    }
    if (code == kennung::kWert) {
      zeilen.NeuerWert(z.Zahl({32, 15}));
    } else if (code == "qWERT") {
      zeilen.NeuerWert(z.Zahl({30, 17}));
    } else if (code == "aHEBE") {
      zeilen.NeuerWert(z.Zahl({81, 15}));
      const double betrag = NotarBetrag(z);
      zeilen.Eintragen(kSonstige, mitAnteil ? Anteil(betrag, anteil) : betrag);
    } else if (code == "sABWE") {
      // The half of the absence money taken off, shared as the absence money is.
      const double betrag = NotarBetrag(z);
      zeilen.Dazu(kReise, mitAnteil ? Anteil(betrag, anteil) : betrag);
    } else if (code.starts_with('p')) {
      if (mitAnteil) {
        // The VAT of the participant's share of every row of the instance so far, once: a row
        // without fees or disbursements (a value with court costs only) does not end the base,
        // and a second VAT line does not count the rows of the first again.
        double mwstBasis = 0;
        for (std::size_t r = 0; r < zeilen.Hoehe(); ++r)
          for (Spalte6 s : {kAbgabe, kSonstige, kKopien, kReise}) mwstBasis += zeilen.Wert(s, r);
        mwst = MwstBetrag(mwstBasis, mwstSatz);
      } else {
        mwst += NotarBetrag(z);
      }
    } else if (const std::optional<Einordnung> e = Einordnen(z)) {
      const double betrag = NotarBetrag(z);
      zeilen.Eintragen(e->spalte, e->anteil && mitAnteil ? Anteil(betrag, anteil) : betrag);
    }
  }

  std::size_t n = 0;
  while (n < zeilen.Hoehe() &&
         !zeilen.Leer(n, {kWert, kAbgabe, kSonstige, kKopien, kReise, kFremd}))
    ++n;
  int32_t zaehler = 0;
  for (std::size_t r = 0; r < n; ++r) {
    summe.Fill(' ');
    summe.SetLong(kSummeUrkunde, urkunde);
    summe.SetBytes(kSummeUrkundenText, urkundenText);
    for (int s = 0; s < kSpalten; ++s)
      summe.SetDouble(kSummenOffset[s], zeilen.Wert(static_cast<Spalte6>(s), r));
    summe.SetDouble(kSummeMwst, mwst);
    summe.SetWord(kSummeDatum, datum);
    if (zeilen.Wert(kWert, r) != 0) ++zaehler;
    summe.SetLong(kSummeZaehler, zaehler);
    if (summe.Insert() != ISAM_OK) {
      Report(mask, kMsgNotInserted, summe.Table().c_str());
      return {naechste, true, false};
    }
  }
  return {naechste, false, false};
}

// Sub-function 2: the number of instances of item 2 summed, from line 0 on, each one step (after
// a failed insert its rows are gone and the call ends with 1000; instances summed before stay).
// The walk ends at the end of the sheet. A count, share or VAT rate out of range is refused
// before anything is written. Items: 1 sheet list, 2 number of instances, 3 sheet date, 4-6 sum
// table, 7 share flag, 8 numerator or percentage, 9 denominator (0: percentage), 10 VAT rate.
int RegisterSummen(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  const TListBox* liste = blatt.List();
  if (!liste) return kDone;
  const Geprueft<long> instanzen = MaskenAnzahl(a, 2, kE, "Die Zahl der Instanzen");
  if (!instanzen) return AblehnungMelden(a.Maske(), instanzen.Fehler());
  const Geprueft<long> zaehler = MaskenAnzahl(a, 8, kE, "Der Zähler des Anteils", kAnteilZaehler);
  if (!zaehler) return AblehnungMelden(a.Maske(), zaehler.Fehler());
  const Geprueft<long> nenner =
      MaskenAnzahl(a, 9, kE, "Der Nenner des Anteils", {0, kAnteilNenner.groesste});
  if (!nenner) return AblehnungMelden(a.Maske(), nenner.Fehler());
  const RegisterAnteil anteil{MaskenKennzahl(a, 7, kE) == 1, static_cast<int32_t>(*zaehler),
                              static_cast<int32_t>(*nenner)};
  const Geprueft<double> mwstSatz = MaskenZahl(a, 10, kE, "Der Umsatzsteuersatz", kMwstSatz);
  if (!mwstSatz) return AblehnungMelden(a.Maske(), mwstSatz.Fehler());
  std::optional<Record> summe = TabelleDerItems(a, 4);
  if (!summe) return kFailed;
  const unsigned short datum = ReadDate(a.Maske(), kE, a.Feld(3));
  int start = 0;
  for (long i = 0; i < *instanzen; ++i) {
    MaskenTransaktion schritt(a.Maske());
    if (schritt.Fehler() != 0) return Report(a.Maske(), kMsgNotInserted, summe->Table().c_str());
    const BlattSumme s =
        BlattSummenJeArt(a.Maske(), *liste, *summe, start, datum, anteil, *mwstSatz);
    if (s.fehler) {
      schritt.Verwerfen();
      return kFailed;
    }
    if (schritt.Abschliessen() != ISAM_OK)
      return Report(a.Maske(), kMsgNotInserted, summe->Table().c_str());
    if (s.ende) break;
    start = s.naechste;
  }
  return kDone;
}

}  // namespace kvi::register_
