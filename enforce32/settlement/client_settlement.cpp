#include "enforce32/settlement/client_settlement.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "enforce32/amounts/amount_text.h"
#include "enforce32/amounts/office_currency.h"
#include "enforce32/settlement/invoice_amounts.h"
#include "officecore3/dates.h"
#include "officecore3/texts.h"

namespace kvi::zv {

namespace {

using namespace zeile;

constexpr int kGrundsatz = 16;  // the rate text when no fixed cost had a positive rate

// The VAT contained in a gross amount at `satz` percent.
double EnthalteneUst(double brutto, double satz) {
  return (1 - 1 / (1 + 0.01 * satz)) * brutto;
}

class Mandant : public AbrechnungsEmpfaenger {
 public:
  Mandant(CKVI_Window* mask, const MandantenAbrechnung& a, MandantenErgebnis& r)
      : mask_(mask), a_(a), r_(r), buecherInEuro_(Buchwaehrung() == kBuecherEuro) {}

  bool ZuBreit() const { return !r_.zuBreit.empty(); }

  // A claim entry that makes a fixed cost.
  void Kosten(const AbrechnungsEintrag& e, const Buchungssymbol& symbol, double betrag) override {
    const bool symbolF = e.symbol[0] == 'F';
    const double m = a_.maskenSatz;
    std::string text = e.text;
    if (e.symbol != "ii" ||
        Leer(std::string_view(text).substr(0, std::min<std::size_t>(5, text.size()))))
      text = symbol.text;
    satz_ = e.ustSatz / 100;
    double netto = 0, ust = 0, frei = 0;
    if (satz_ > 0) {
      if (r_.satzText.empty()) r_.satzText = SatzText(satz_);
      netto = e.honorar[0];
      ust = Cent(e.honorar[2], kKostenBreite, "Umsatzsteuer");
      if (symbolF) frei = e.honorar[3];
      const double zweiterTeil = Abrunden(e.honorar[1]);
      netto += zweiterTeil;
      if (ust == 0 && zweiterTeil != 0 && m > 0) {
        ust = Cent(0.01 * satz_ * betrag, kKostenBreite, "Umsatzsteuer");
        betrag += ust;
      }
      if (zweiterTeil < 0.00001) {
        if (symbol.art == 'H' && m > 0) {
          ust = Cent(EnthalteneUst(betrag, satz_), kKostenBreite, "Umsatzsteuer");
          netto = betrag - ust;
        } else if (!symbolF) {
          satz_ = 0;
          netto = betrag;
          ust = 0;
        } else {
          ust = Cent(EnthalteneUst(betrag - frei, satz_), kKostenBreite, "Umsatzsteuer");
          netto = betrag - ust;
          frei = 0;
        }
      }
      if (symbolF && frei > 0) netto += frei;
    } else {
      netto = betrag;
      ust = 0;
    }
    if (buecherInEuro_ && ust + netto != betrag && frei == 0) netto = betrag - ust;

    r_.netto += netto;
    r_.ust += ust;
    r_.brutto += betrag;
    if (ust != 0) {
      r_.nettoMitUst += netto;
      if (satz_ != m) {
        r_.bruttoAndererSatz += betrag;
        r_.letzterAndererSatz = satz_;
      }
    }
    KostenZeile(text, e.tag, m > 0 ? satz_ : m, netto, ust, betrag);
  }

  // "Festgesetzte Kosten": the net stepped up to full tenths.
  void Festgesetzt(const AbrechnungsEintrag& e) override {
    const double m = a_.maskenSatz;
    double betrag = 0;
    if (e.klasse == 'B') {
      betrag = e.betrag[1];
      satz_ = e.ustSatz / 100;
    } else {
      betrag = e.betrag[3];
    }
    if (satz_ == 0) satz_ = m;
    r_.brutto += betrag;
    const double frei = e.honorar[3];
    const bool freiAbgezogen = betrag > frei && frei > 0.0001;
    if (freiAbgezogen) betrag -= frei;
    double netto = Zehntel(betrag / (1 + 0.01 * satz_));
    const double ust = betrag - netto;
    if (ust > 0) {
      r_.nettoMitUst += netto;
      if (satz_ != m) {
        r_.bruttoAndererSatz += betrag;
        r_.letzterAndererSatz = satz_;
      }
    }
    // The court-cost part free of VAT goes back into net and amount where it was taken off.
    if (freiAbgezogen) {
      netto += frei;
      betrag += frei;
    }
    r_.netto += netto;
    r_.ust += ust;
    KostenZeile("Festgesetzte Kosten", e.tag, satz_, netto, ust, betrag);
  }

  // An offset fee invoice: its net as a deduction, what is open of it as an open item.
  void Verrechnung(const AbrechnungsEintrag& e) override {
    const double betrag = e.betrag[1];
    satz_ = e.ustSatz / 100;
    if (satz_ > 0) r_.verrechnetMitUst += betrag;
    const double netto = Abgeschnitten(betrag / (1 + 0.01 * satz_));
    double gebuehr = 0;
    const double offen = RechnungsBetraegeLesen(mask_, e.rechnungsNr, e.ustSatz, &gebuehr);
    if (e.rechnungsNr == letzteRechnung_)
      gebuehr = 0;
    else
      letzteRechnung_ = e.rechnungsNr;
    r_.offen += offen;
    r_.gebuehren += gebuehr;
    if (satz_ > 0) {
      AbrechnungsZeile z;
      z.Text(0, kAbzugText, "abzüglich ");
      z.Text(kAbzugText, kEintragBreite, e.text);
      DreiZellenBetrag(z, netto, "Abzug");
      if (r_.abzuege.empty()) r_.abzuege.emplace_back(kAbzugKopf, AbrechnungsZeile());
      r_.abzuege.emplace_back(kAbzug, z);
    }
    if (offen >= 0.01) {
      AbrechnungsZeile z;
      z.Text(0, kOffenText, "zuzüglich offenstehender ");
      z.Text(kOffenText, kEintragBreite, e.text);
      DreiZellenBetrag(z, offen, "offener Betrag");
      if (r_.offenePosten.empty()) r_.offenePosten.emplace_back(kOffenKopf, AbrechnungsZeile());
      r_.offenePosten.emplace_back(kOffenerPosten, z);
    }
  }

 private:
  static bool Leer(std::string_view text) {
    return text.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos;
  }

  static std::string SatzText(double satz) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", satz);
    return text;
  }

  void Fehlt(const char* was, double wert) {
    if (!r_.zuBreit.empty()) return;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", wert);
    r_.zuBreit = std::string(was) + " " + text;
  }

  // The amount brought to cents through its text of `breite` characters.
  double Cent(double wert, int breite, const char* was) {
    double ergebnis = 0;
    if (!Runden2(wert, breite, ergebnis)) Fehlt(was, wert);
    return ergebnis;
  }

  // Brought to cents through its text of `breite` characters, then the second decimal cut off
  // (no rounding up); `abgeschnitten` tells whether it was other than 0.
  double OhneZweiteStelle(double wert, int breite, const char* was, bool& abgeschnitten) {
    std::vector<char> text(static_cast<std::size_t>(breite) + 1, '\0');
    abgeschnitten = false;
    if (!BetragOhnePunkt(text.data(), breite, wert, 2)) {
      Fehlt(was, wert);
      return 0;
    }
    abgeschnitten = text[breite - 1] != '0';
    text[breite - 1] = '0';
    double ergebnis = 0;
    StringToDouble(&ergebnis, text.data());
    return ergebnis;
  }

  // The net of a cost-fixing decision stepped up to full tenths: a second decimal other than 0
  // is cut off and 0,10 added (a negative net away from zero).
  double Zehntel(double wert) {
    bool gestuft = false;
    const double netto = OhneZweiteStelle(wert, kKostenBreite, "Nettobetrag", gestuft);
    return gestuft ? Cent(netto + std::copysign(0.10, wert), kKostenBreite, "Nettobetrag") : netto;
  }

  // The net of an offset: cents, the second decimal set to 0.
  double Abgeschnitten(double wert) {
    bool abgeschnitten = false;
    return OhneZweiteStelle(wert, kZellenBreite, "Abzug", abgeschnitten);
  }

  void DreiZellenBetrag(AbrechnungsZeile& z, double betrag, const char* was) {
    if (!z.Betrag(kBetragZelle3, kZellenBreite, betrag)) Fehlt(was, betrag);
    z.Text(kBetragZelle3 + kWaehrungAbstand, 2, "DM");
  }

  void KostenZeile(const std::string& text, uint16_t tag, double satz, double netto, double ust,
                   double brutto) {
    char datum[16] = {};
    JulianDateToString(datum, 10, tag);
    r_.letzterTag = datum;
    if (r_.ersterTag.empty()) r_.ersterTag = datum;
    AbrechnungsZeile z;
    z.Text(kText, kTextBreite, text);
    z.Text(kDatum, 6, std::string_view(datum, 6));
    z.Text(kDatum + 6, 2, std::string_view(datum + 8, 2));
    if (!z.Betrag(kSatz, kSatzBreite, satz)) Fehlt("Umsatzsteuersatz", satz);
    if (!z.Betrag(kNetto, kKostenBreite, netto)) Fehlt("Nettobetrag", netto);
    if (!z.Betrag(kUst, kKostenBreite, ust)) Fehlt("Umsatzsteuer", ust);
    if (!z.Betrag(kBrutto, kKostenBreite, brutto)) Fehlt("Bruttobetrag", brutto);
    if (r_.kosten.empty()) r_.kosten.emplace_back(kKostenKopf, AbrechnungsZeile());
    r_.kosten.emplace_back(kKostenZeile, z);
  }

  CKVI_Window* mask_;
  const MandantenAbrechnung& a_;
  MandantenErgebnis& r_;
  bool buecherInEuro_;
  double satz_ = 0;  // the current rate; it carries from one entry to the next
  std::string letzteRechnung_;
};

}  // namespace

int MandantAbrechnen(CKVI_Window* mask, const MandantenAbrechnung& abrechnung,
                     MandantenErgebnis& ergebnis) {
  Mandant mandant(mask, abrechnung, ergebnis);
  const int status = AbrechnungDurchlaufen(mask, abrechnung.auswahl, ergebnis.klassen, mandant);
  if (status == kZuBreit && ergebnis.zuBreit.empty()) ergebnis.zuBreit = "Forderungsbetrag";
  if (status != 0) return status;
  if (mandant.ZuBreit()) return kZuBreit;
  ergebnis.netto = Abrunden(ergebnis.netto);
  ergebnis.brutto = Abrunden(ergebnis.brutto);
  ergebnis.ust = Abrunden(ergebnis.ust);
  ergebnis.verrechnetMitUst = Abrunden(ergebnis.verrechnetMitUst);
  ergebnis.gebuehren = Abrunden(ergebnis.gebuehren);
  ergebnis.offen = Abrunden(ergebnis.offen);
  ergebnis.nettoMitUst = Abrunden(ergebnis.nettoMitUst);
  ergebnis.bruttoAndererSatz = Abrunden(ergebnis.bruttoAndererSatz);
  if (ergebnis.satzText.empty()) ergebnis.satzText = std::to_string(kGrundsatz);
  return 0;
}

}  // namespace kvi::zv
