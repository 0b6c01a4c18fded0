#include "enforce32/settlement/client_settlement.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "enforce32/amounts/amount_text.h"
#include "enforce32/amounts/office_currency.h"
#include "enforce32/settlement/invoice_amounts.h"
#include "enforce32/settlement/settlement_amounts.h"
#include "officecore3/dates.h"
#include "officecore3/texts.h"

namespace kvi::zv {

namespace {

using namespace zeile;

class Mandant : public AbrechnungsEmpfaenger, private AbrechnungsBetraege {
 public:
  Mandant(CKVI_Window* mask, const MandantenAbrechnung& a, MandantenErgebnis& r)
      : AbrechnungsBetraege(r.zuBreit),
        mask_(mask),
        a_(a),
        r_(r),
        buecherInEuro_(Buchwaehrung() == kBuecherEuro) {}

  using AbrechnungsBetraege::ZuBreit;

  // A claim entry that makes a fixed cost.
  void Kosten(const AbrechnungsEintrag& e, const Buchungssymbol& symbol, double betrag) override {
    const bool symbolF = e.symbol[0] == 'F';
    const double m = a_.maskenSatz;
    const std::string text = KostenText(e, symbol);
    satz_ = UstProzent(e.ustSatz);
    double netto = 0, ust = 0, frei = 0;
    if (satz_ > 0) {
      if (r_.satzText.empty()) r_.satzText = SatzText(satz_);
      netto = e.honorar[0];
      ust = Cent(e.honorar[2], kKostenBreite, "Die Umsatzsteuer");
      if (symbolF) frei = e.honorar[3];
      const double zweiterTeil = Abrunden(e.honorar[1]);
      netto += zweiterTeil;
      if (ust == 0 && zweiterTeil != 0 && m > 0) {
        ust = Cent(0.01 * satz_ * betrag, kKostenBreite, "Die Umsatzsteuer");
        betrag += ust;
      }
      if (zweiterTeil < 0.00001) {
        if ((symbol.art == 'H' && m > 0) || symbolF) {
          // The VAT lies in the amount less its part free of VAT (court costs paid in the
          // client's name, § 10 I 6 UStG), whatever the symbol's kind; net is the rest.
          ust = Cent(EnthalteneUst(betrag - frei, satz_), kKostenBreite, "Die Umsatzsteuer");
          netto = betrag - ust;
          frei = 0;
        } else {
          satz_ = 0;
          netto = betrag;
          ust = 0;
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

  // "Festgesetzte Kosten": the net stepped up to full tenths in DM books, to the cent in EUR.
  void Festgesetzt(const AbrechnungsEintrag& e) override {
    const double m = a_.maskenSatz;
    double betrag = 0;
    if (e.klasse == 'B') {
      betrag = e.betrag[1];
      satz_ = UstProzent(e.ustSatz);
    } else {
      betrag = e.betrag[3];
    }
    if (satz_ == 0) satz_ = m;
    r_.brutto += betrag;
    const double frei = e.honorar[3];
    const bool freiAbgezogen = betrag > frei && frei > 0.0001;
    if (freiAbgezogen) betrag -= frei;
    double netto = Gebuehrenanteil(betrag, satz_, buecherInEuro_, "Der Nettobetrag");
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
    satz_ = UstProzent(e.ustSatz);
    if (satz_ > 0) r_.verrechnetMitUst += betrag;
    const double netto = Abgeschnitten(betrag / (1 + 0.01 * satz_), "Der Abzug");
    // Each invoice's open amount and fee count once, with one open item (the letter asks for
    // them once however many entries offset the invoice).
    const VerrechneteRechnungen::Betraege b = rechnungen_.Lesen(mask_, e.rechnungsNr, e.ustSatz);
    r_.offen += b.offen;
    r_.gebuehren += b.gebuehr;
    if (satz_ > 0) {
      AbzugAnfuegen(r_, e.text, netto, *this);
    }
    if (b.offen >= 0.01) {
      OffenAnfuegen(r_, e.text, b.offen, *this);
    }
  }

 private:
  void KostenZeile(const std::string& text, uint16_t tag, double satz, double netto, double ust,
                   double brutto) {
    const std::string datum = DatumText(tag);
    r_.letzterTag = datum;
    if (r_.ersterTag.empty()) r_.ersterTag = datum;
    AbrechnungsZeile z;
    z.Text(kText, kTextBreite, text);
    z.Text(kDatum, kDatumBreite, KurzDatum(datum));
    Betrag(z, kSatz, kSatzBreite, satz, "Der Umsatzsteuersatz");
    Betrag(z, kNetto, kKostenBreite, netto, "Der Nettobetrag");
    Betrag(z, kUst, kKostenBreite, ust, "Die Umsatzsteuer");
    Betrag(z, kBrutto, kKostenBreite, brutto, "Der Bruttobetrag");
    if (r_.kosten.empty()) r_.kosten.emplace_back(kKostenKopf, AbrechnungsZeile());
    r_.kosten.emplace_back(kKostenZeile, z);
  }

  CKVI_Window* mask_;
  const MandantenAbrechnung& a_;
  MandantenErgebnis& r_;
  bool buecherInEuro_;
  double satz_ = 0;  // the current rate; it carries from one entry to the next
  VerrechneteRechnungen rechnungen_;
};

}  // namespace

int MandantAbrechnen(CKVI_Window* mask, const MandantenAbrechnung& abrechnung,
                     MandantenErgebnis& ergebnis) {
  Mandant mandant(mask, abrechnung, ergebnis);
  const int status = AbrechnungDurchlaufen(mask, abrechnung.auswahl, ergebnis.klassen, mandant);
  if (status == kZuBreit && ergebnis.zuBreit.empty()) ergebnis.zuBreit = "Ein Forderungsbetrag";
  if (status != 0) return status;
  if (mandant.ZuBreit()) return kZuBreit;
  Abschliessen(ergebnis);
  ergebnis.verrechnetMitUst = Abrunden(ergebnis.verrechnetMitUst);
  ergebnis.gebuehren = Abrunden(ergebnis.gebuehren);
  ergebnis.offen = Abrunden(ergebnis.offen);
  ergebnis.nettoMitUst = Abrunden(ergebnis.nettoMitUst);
  ergebnis.bruttoAndererSatz = Abrunden(ergebnis.bruttoAndererSatz);
  return 0;
}

}  // namespace kvi::zv
