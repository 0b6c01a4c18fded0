#include "enforce32/settlement/special_settlement.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/gate.h"
#include "common/record.h"
#include "common/table_names.h"
#include "enforce32/amounts/amount_text.h"
#include "enforce32/amounts/office_currency.h"
#include "enforce32/costs/flat_rate.h"
#include "enforce32/settlement/invoice_amounts.h"
#include "enforce32/settlement/settlement_amounts.h"
#include "officecore3/dates.h"
#include "sheetcore/money/euro_rate.h"

namespace kvi::zv {

namespace {

using namespace zeile;

constexpr char kStrich[] = "----------------";  // a rule over a whole amount cell
constexpr int kGebuehrenText = 40;  // the texts of the fees and of the fee-calculation result

// The fees of a booking symbol: rates and texts under BRAGO (rates in hundredths of tenths) and
// under RVG (factors), and the texts of an increase (the symbol "er").
struct GebuehrenSymbol {
  double bragoSatz[3] = {};
  std::string bragoText[3];
  double rvgSatz[3] = {};
  std::string rvgText[3];
};
constexpr int kBragoSatz[3] = {52, 94, 136};
constexpr int kRvgSatz[3] = {281, 329, 377};
constexpr int kTextAbstand = 2;     // a BRAGO text follows its 16-bit rate
constexpr int kRvgTextAbstand = 8;  // an RVG text follows its double factor

class GebuehrenSymbole {
 public:
  GebuehrenSymbole(CKVI_Window* mask, std::string praefix)
      : satz_(mask, tabelle::kZVSYM, tabelle::kZVSYMS, 1), praefix_(std::move(praefix)) {}

  const GebuehrenSymbol& Lesen(const std::string& symbol) {
    auto it = gelesen_.find(symbol);
    if (it != gelesen_.end()) return it->second;
    GebuehrenSymbol g;
    satz_.FillKey('\0');
    satz_.SetKey(0, praefix_);
    satz_.SetKey(8, symbol);
    if (satz_.Read(ISAM_GET_EQUAL) == ISAM_OK) {
      const std::string welcher = "Buchungssymbol " + symbol;
      for (int i = 0; i < 3; ++i) {
        g.bragoSatz[i] = SatzHundertstel(satz_, kBragoSatz[i], "Der Gebührensatz nach BRAGO",
                                         Gebuehrensatz(Gebuehrenrecht::kBrago), welcher)
                             .Wert();
        g.bragoText[i] = satz_.Text(kBragoSatz[i] + kTextAbstand, kGebuehrenText);
        g.rvgSatz[i] = SatzZahl(satz_, kRvgSatz[i], "Der Gebührensatz nach RVG",
                                Gebuehrensatz(Gebuehrenrecht::kRvg), welcher)
                           .Wert();
        g.rvgText[i] = satz_.Text(kRvgSatz[i] + kRvgTextAbstand, kGebuehrenText);
      }
    }
    return gelesen_[symbol] = g;
  }

 private:
  Record satz_;
  std::string praefix_;
  std::map<std::string, GebuehrenSymbol> gelesen_;
};

// A fee-calculation result of an enforcement measure (MASSERG).
struct Berechnung {
  std::string symbol;
  double gebuehr[3] = {};
  double satz[3] = {};
  double ust = 0, pauschale = 0, wert = 0;
  std::string text;
  bool rvg = false;  // the text marks a result computed under RVG
};

class Berechnungen {
 public:
  explicit Berechnungen(CKVI_Window* mask)
      : satz_(mask, tabelle::kMASSERG, tabelle::kMASERGSA, 2) {}
  int Laenge() const { return satz_.Length(); }

  // The result of the entry itself (get equal on its account, date and counter).
  bool Eigene(const AbrechnungsEintrag& e, Berechnung& b, bool& rvg) {
    Schluessel(e.konto, e.tag, e.zaehler);
    if (satz_.Read(ISAM_GET_EQUAL) != ISAM_OK) return false;
    Lesen(b);
    rvg = rvg || b.rvg;
    return true;
  }

  // The newest result of a dunning letter ("el") of the account, read backwards from its end;
  // every result read on the way may mark RVG.
  bool Mahnschreiben(const AbrechnungsEintrag& e, Berechnung& b, bool& rvg) {
    Schluessel(e.konto + 1, 0, 0);
    for (int status = satz_.Read(ISAM_GET_LESS_OR_EQUAL);
         status == ISAM_OK && SatzKennzahl(satz_, kKonto) == e.konto;
         status = satz_.Read(ISAM_GET_PREVIOUS)) {
      Lesen(b);
      rvg = rvg || b.rvg;
      if (b.symbol == "el") return true;
    }
    return false;
  }

 private:
  static constexpr int kKonto = 4, kSymbol = 12, kUst = 22, kPauschale = 30, kWert = 126;
  static constexpr int kText = 134;
  static constexpr int kGebuehr[3] = {14, 46, 78};
  static constexpr int kSatz[3] = {38, 70, 102};

  void Schluessel(int32_t konto, uint16_t tag, uint16_t zaehler) {
    satz_.FillKey('\0');
    satz_.SetKey(0, std::string_view(reinterpret_cast<const char*>(&konto), 4));
    satz_.SetKey(4, std::string_view(reinterpret_cast<const char*>(&tag), 2));
    satz_.SetKey(6, std::string_view(reinterpret_cast<const char*>(&zaehler), 2));
  }

  // The figures of the result, each within its bound: fees, VAT and flat rate amounts, the
  // rates within the highest rate of the law the result was computed under, the value not
  // negative. A figure beyond its bound refuses the step, naming the result.
  void Lesen(Berechnung& b) const {
    b.symbol = std::string(satz_.Bytes(kSymbol, 2));
    b.text = satz_.Text(kText, kGebuehrenText);
    b.rvg = !TextLeer(satz_.Bytes(kText, 1));
    const std::string welcher =
        "Konto " + std::to_string(SatzKennzahl(satz_, kKonto)) + ", Maßnahme " + b.symbol;
    const Zahlgrenzen satzGrenzen =
        Gebuehrensatz(b.rvg ? Gebuehrenrecht::kRvg : Gebuehrenrecht::kBrago);
    for (int i = 0; i < 3; ++i) {
      b.gebuehr[i] = SatzZahl(satz_, kGebuehr[i], "Die Gebühr", kJederBetrag, welcher).Wert();
      b.satz[i] = SatzZahl(satz_, kSatz[i], "Der Gebührensatz", satzGrenzen, welcher).Wert();
    }
    b.ust = SatzZahl(satz_, kUst, "Die Umsatzsteuer", kJederBetrag, welcher).Wert();
    b.pauschale =
        SatzZahl(satz_, kPauschale, "Die Auslagenpauschale", kJederBetrag, welcher).Wert();
    b.wert = SatzZahl(satz_, kWert, "Der Gegenstandswert", kBetragAbNull, welcher).Wert();
  }

  Record satz_;
};

class Sonder : public AbrechnungsEmpfaenger, private AbrechnungsBetraege {
 public:
  Sonder(CKVI_Window* mask, const SonderAbrechnung& a, SonderErgebnis& r)
      : AbrechnungsBetraege(r.zuBreit),
        mask_(mask),
        a_(a),
        r_(r),
        symbole_(mask, a.auswahl.praefix),
        berechnungen_(mask),
        buecherInEuro_(Buchwaehrung() == kBuecherEuro) {
    rvgAb_ = KVI_Datum().KVI_DateToJulian(1, 7, 2004);
    const GebuehrenSymbol& er = symbole_.Lesen("er");
    erhoehungBrago_ = er.bragoText[0];
    erhoehungRvg_ = er.rvgText[0];
  }

  using AbrechnungsBetraege::ZuBreit;

  // The closing rule under the statement of fixed costs.
  void Schlussstrich() {
    if (r_.kosten.empty()) return;
    AbrechnungsZeile z;
    z.Text(kZelle3, 16, kStrich);
    Zeile(z);
  }

  // A fixed cost: its first line, the breakdown of a fee entry, an empty line.
  void Kosten(const AbrechnungsEintrag& e, const Buchungssymbol& symbol, double betrag) override {
    const bool symbolF = e.symbol[0] == 'F';
    const double m = a_.maskenSatz;
    const std::string text = KostenText(e, symbol);
    // The fee law of the entry, which its flat rate follows: that of its fee-calculation result,
    // else that of its date.
    Gefunden g;
    if (symbol.art == 'H') g = Suchen(e, betrag);
    if (!g.passt && e.symbol != "ap" && e.tag >= rvgAb_) g.rvg = true;
    const PauschalRegel regel = Pauschalregel(g.rvg, e.tag, buecherInEuro_);
    // Under the cost-fixing option the mask's rate is 0 only to leave the VAT out: a fee entry's
    // VAT is still taken from its own rate, so that it is not shown as a fee, and then left out.
    const bool ustHerausrechnen = m > 0 || a_.ohneUst;
    satz_ = UstProzent(e.ustSatz);
    double netto = 0, ust = 0, pauschale = 0, frei = 0;
    if (satz_ > 0) {
      if (r_.satzText.empty()) r_.satzText = SatzText(satz_);
      netto = e.honorar[0];
      ust = Cent(e.honorar[2], kKostenBreite, "Die Umsatzsteuer");
      pauschale = Abrunden(e.honorar[1]);
      if (symbolF) frei = e.honorar[3];
      if (ust == 0 && pauschale != 0 && m > 0) {
        ust = Cent(0.01 * satz_ * betrag, kKostenBreite, "Die Umsatzsteuer");
        betrag += ust;
      }
      if (pauschale < 0.00001 && e.symbol != "ap" && e.symbol != "vb") {
        if ((symbol.art == 'H' && ustHerausrechnen) || symbolF) {
          // The VAT and the flat rate lie in the amount less its part free of VAT (court costs
          // paid in the client's name, § 10 I 6 UStG, on which no flat rate falls either),
          // whatever the symbol's kind; that part is added to the net below.
          ust = Cent(EnthalteneUst(betrag - frei, satz_), kKostenBreite, "Die Umsatzsteuer");
          netto = betrag - frei - ust;
          pauschale = Pauschale(netto, regel);
          netto -= pauschale;
        } else {
          satz_ = 0;
          netto = betrag;
          ust = 0;
        }
      }
      if (symbolF && frei > 0) netto += frei;
    } else {
      satz_ = 0;
      netto = betrag;
    }
    if (a_.ohneUst) {
      betrag -= ust;
      ust = 0;
    }
    if (buecherInEuro_ && ust + netto + pauschale != betrag && frei == 0)
      netto = betrag - ust - pauschale;

    r_.netto += netto + pauschale;
    r_.ust += ust;
    r_.brutto += betrag;
    const std::string datum = Datum(e.tag);

    // The text up to its last non-blank character within the first 31, " vom ", the date, ":".
    AbrechnungsZeile erste;
    std::string kopf = text.substr(0, std::min<std::size_t>(31, text.size()));
    while (!kopf.empty() && (kopf.back() == ' ' || kopf.back() == '\0')) kopf.pop_back();
    kopf += " vom " + KurzDatum(datum) + ":";
    erste.Text(0, kZelle2, kopf);
    if (symbol.art != 'H') ZellenBetrag(erste, kBetragZelle3, betrag, "Der Betrag", *this);
    Zeile(erste);
    if (symbol.art == 'H') Aufschluesseln(e, g, netto, ust, pauschale, betrag);
    Zeile(AbrechnungsZeile());
  }

  // "Festgesetzte Kosten vom": fee share, its VAT and the court-cost share.
  void Festgesetzt(const AbrechnungsEintrag& e) override {
    double betrag = 0;
    if (e.klasse == 'B') {
      betrag = e.betrag[1];
      satz_ = UstProzent(e.ustSatz);
    } else {
      betrag = e.betrag[3];
    }
    if (satz_ == 0) satz_ = a_.maskenSatz;
    const std::string datum = Datum(e.tag);
    AbrechnungsZeile kopf;
    kopf.Text(0, 24, "Festgesetzte Kosten vom ");
    kopf.Text(24, 6, datum.substr(0, 6));
    kopf.Text(30, 2, datum.substr(8, 2));
    kopf.Text(32, 1, ":");
    Zeile(kopf);

    // The court-cost part free of VAT counts where it is taken off the amount.
    double frei = e.honorar[3];
    if (betrag > frei && frei > 0.0001)
      betrag -= frei;
    else
      frei = 0;
    const double netto = Gebuehrenanteil(betrag, satz_, buecherInEuro_, "Der Gebührenanteil");
    double ust = betrag - netto;
    if (a_.ohneUst) {
      betrag -= ust;
      ust = 0;
    }
    r_.brutto += betrag + frei;
    r_.netto += netto + frei;
    r_.ust += ust;
    Zelle2("Gebührenanteil", netto);
    Zelle2("MwSt. auf Gebührenanteil", ust);
    Zelle2("Gerichtskostenanteil", frei);
    Strich();
    Zelle3(betrag + frei);
  }

  // An offset fee invoice: its net as a deduction, what is open of it as an open item.
  void Verrechnung(const AbrechnungsEintrag& e) override {
    satz_ = UstProzent(e.ustSatz);
    const double netto = Abgeschnitten(e.betrag[1] / (1 + 0.01 * satz_), "Der Abzug");
    // One open item per invoice, however many entries offset it.
    const double offen = rechnungen_.Lesen(mask_, e.rechnungsNr, e.ustSatz).offen;
    if (satz_ > 0) {
      AbzugAnfuegen(r_, e.text, netto, *this);
    }
    if (offen > 0) {
      OffenAnfuegen(r_, e.text, offen, *this);
    }
  }

 private:
  // The postal flat rate in a net by the law of `regel`: its share, at most its cap, else brought
  // to cents or stepped up to tenths. A credited fee's flat rate is held at the negative cap
  // alike, so that it is the negative of the fee's.
  double Pauschale(double netto, const PauschalRegel& regel) {
    const double pauschale = netto * regel.anteil;
    if (std::fabs(pauschale) > regel.hoechstens) return std::copysign(regel.hoechstens, pauschale);
    return regel.zehntel ? Zehntel(pauschale, "Die Postentgeltpauschale")
                         : Cent(pauschale, kKostenBreite, "Die Postentgeltpauschale");
  }

  // The fee-calculation result of a fee entry: whether one matches, and whether the entry's fees
  // are RVG fees by what was read.
  struct Gefunden {
    Berechnung b;
    bool passt = false;
    bool rvg = false;
  };
  Gefunden Suchen(const AbrechnungsEintrag& e, double betrag) {
    Gefunden g;
    if (e.symbol != "el") {
      g.passt = berechnungen_.Eigene(e, g.b, g.rvg) && betrag > 0 && e.symbol != "ap";
    } else {
      g.passt = berechnungen_.Mahnschreiben(e, g.b, g.rvg);
    }
    return g;
  }

  std::string Datum(uint16_t tag) {
    const std::string datum = DatumText(tag);
    r_.letzterTag = datum;
    if (r_.ersterTag.empty()) r_.ersterTag = datum;
    return datum;
  }

  // A line of the statement of fixed costs, after its header.
  void Zeile(const AbrechnungsZeile& z) {
    if (r_.kosten.empty()) r_.kosten.emplace_back(kDreiKopf, AbrechnungsZeile());
    r_.kosten.emplace_back(kDreiZellen, z);
  }
  void Zelle2(const std::string& text, double betrag) {
    AbrechnungsZeile z;
    z.Text(0, kZelle2, text);
    ZellenBetrag(z, kBetragZelle2, betrag, "Der Betrag", *this);
    Zeile(z);
  }
  void Zelle3(double betrag) {
    AbrechnungsZeile z;
    ZellenBetrag(z, kBetragZelle3, betrag, "Der Betrag", *this);
    Zeile(z);
  }
  void Strich() {
    AbrechnungsZeile z;
    z.Text(kZelle2, 16, kStrich);
    Zeile(z);
  }

  // The fees of a fee-calculation result that make up the entry's amount together with the
  // result's flat rate and the entry's VAT (the VAT the sums count): for the symbol "tv" the
  // result's fees, for another the amount less flat rate and VAT. None when they do not make it
  // up (fees of "tv" that do not add up to the amount, a flat rate above the entry's net): the
  // result then describes another amount than the entry's, and the entry is broken down from
  // its own parts.
  std::optional<std::array<double, 3>> GebuehrenDesErgebnisses(const AbrechnungsEintrag& e,
                                                               const Berechnung& b, double ust,
                                                               double betrag) const {
    std::array<double, 3> gebuehr = {};
    const double rest = betrag - ust - b.pauschale;
    if (e.symbol != "tv") {
      gebuehr[0] = rest;
      if (rest < 0) return std::nullopt;
      return gebuehr;
    }
    double summe = 0;
    for (int i = 0; i < 3; ++i) {
      if (i > 0 && b.satz[i] <= 0) continue;
      gebuehr[i] = b.gebuehr[i];
      summe += b.gebuehr[i];
    }
    if (std::fabs(summe - rest) >= 0.005) return std::nullopt;
    return gebuehr;
  }

  // The breakdown of a fee entry (kind "H"): detailed from its fee-calculation result, else
  // simple from the entry's own parts. Its lines add up to the amount in the third cell.
  void Aufschluesseln(const AbrechnungsEintrag& e, const Gefunden& g, double netto, double ust,
                      double pauschale, double betrag) {
    const Berechnung& b = g.b;
    const bool rvg = g.rvg;
    const bool passt = g.passt;
    const char* postText =
        rvg ? "Postentgeltpauschale gemäß NR.7002 VV" : "Postentgeltpauschale gemäß § 26 BRAGO";
    const bool mahnschreiben = passt && e.symbol == "el";
    const std::optional<std::array<double, 3>> gebuehren =
        passt && !mahnschreiben ? GebuehrenDesErgebnisses(e, b, ust, betrag) : std::nullopt;

    if (gebuehren) {
      Streitwert(b.wert);
      const GebuehrenSymbol& g = symbole_.Lesen(e.symbol);
      const bool tv = e.symbol == "tv";
      Gebuehr(rvg, b.satz[0], rvg ? g.rvgSatz[0] : g.bragoSatz[0],
              rvg && e.symbol == "a1" ? b.text : (rvg ? g.rvgText[0] : g.bragoText[0]),
              (*gebuehren)[0]);
      if (tv)
        for (int i = 1; i < 3; ++i)
          if (b.satz[i] > 0)
            Gebuehr(rvg, b.satz[i], rvg ? g.rvgSatz[i] : g.bragoSatz[i],
                    rvg ? g.rvgText[i] : g.bragoText[i], (*gebuehren)[i]);
      Zelle2(postText, b.pauschale);
      UstZeile(rvg, ust);
    } else {
      if (mahnschreiben) {
        Streitwert(b.wert);
        Zelle2(b.text, netto);
        betrag -= netto;
        Strich();
        Zelle3(netto);
      } else {
        Zelle2("", netto);
      }
      Zelle2(mahnschreiben ? "Auslagenpauschale aus Mahnschreiben" : postText, pauschale);
      UstZeile(rvg, ust);
    }
    Strich();
    Zelle3(betrag);
  }

  void Streitwert(double wert) {
    AbrechnungsZeile z;
    z.Text(0, 11, "Streitwert:");
    ZellenBetrag(z, kBetragZelle1, wert, "Der Streitwert", *this);
    Zeile(z);
  }

  // A fee line; when the rate applied is above the symbol's, the line ends with "zzgl." and a
  // line of the increase follows, which then carries the amount.
  void Gebuehr(bool rvg, double angewandt, double symbolSatz, const std::string& text,
               double betrag) {
    angewandt = Abrunden(angewandt);
    AbrechnungsZeile z;
    z.Text(0, kGebuehrenText, text);
    if (angewandt > symbolSatz) {
      z.Text(41, 5, "zzgl.");
      Zeile(z);
      z = AbrechnungsZeile();
      Betrag(z, 0, 5, angewandt - symbolSatz, "Die Erhöhung");
      if (!rvg) z.Text(5, 3, "/10");
      z.Text(9, kGebuehrenText, rvg ? erhoehungRvg_ : erhoehungBrago_);
    }
    ZellenBetrag(z, kBetragZelle2, betrag, "Die Gebühr", *this);
    Zeile(z);
  }

  void UstZeile(bool rvg, double ust) {
    AbrechnungsZeile z;
    const double satz = satz_ > 0 ? satz_ : a_.maskenSatz;
    Betrag(z, 0, kSatzBreite, satz, "Der Umsatzsteuersatz");
    z.Text(6, 30, rvg ? "% MwSt. gemäß NR.7008 VV" : "% MwSt. gemäß § 25 BRAGO");
    ZellenBetrag(z, kBetragZelle2, ust, "Die Umsatzsteuer", *this);
    Zeile(z);
  }

  CKVI_Window* mask_;
  const SonderAbrechnung& a_;
  SonderErgebnis& r_;
  GebuehrenSymbole symbole_;
  Berechnungen berechnungen_;
  bool buecherInEuro_;
  unsigned short rvgAb_ = 0;  // 01.07.2004: fees from then on are RVG fees
  std::string erhoehungBrago_, erhoehungRvg_;
  double satz_ = 0;  // the current rate; it carries from one entry to the next
  VerrechneteRechnungen rechnungen_;
};

}  // namespace

int SonderAbrechnen(CKVI_Window* mask, const SonderAbrechnung& abrechnung,
                    SonderErgebnis& ergebnis) {
  Sonder sonder(mask, abrechnung, ergebnis);
  const int status = AbrechnungDurchlaufen(mask, abrechnung.auswahl, ergebnis.klassen, sonder);
  if (status == kZuBreit && ergebnis.zuBreit.empty()) ergebnis.zuBreit = "Ein Forderungsbetrag";
  if (status != 0) return status;
  sonder.Schlussstrich();
  if (sonder.ZuBreit()) return kZuBreit;
  Abschliessen(ergebnis);
  return 0;
}

}  // namespace kvi::zv
