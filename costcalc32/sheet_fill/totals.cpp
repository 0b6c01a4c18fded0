// The figures of a finished KostO cost sheet into the fields of the mask that calls: the fee sum
// for a quick view, the totals by kind of line that the booking of the invoice needs with the
// payments received as a list of their own, and the count of instances and end sums. The sheet
// is only read.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/gate.h"
#include "common/list_line.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet_fill/sheet_fill.h"
#include "feecalc32/exports.h"
#include "sheetcore/money/vat.h"
#include "sheetcore/sheet_line/share_line.h"

namespace kvi::kosto_fuellen {

namespace {

bool IstAnteil(std::string_view code) {
  return code.starts_with('o');
}

// A record of the payment list: the payment's date, its gross amount, the VAT in it at the rate
// of the posting and that rate's text.
std::string ZahlungsSatz(const KostenBlattZeile& zeile, Einwand& fehler) {
  const double brutto = -NotarBetrag(zeile);
  const double satz = zeile.Zahl(kSpalteZahlMwstSatz);
  std::string satzZeile(kZahlungsZeile, ' ');
  SetLineField(satzZeile, kZahlungDatum, zeile.Feld(kSpalteZahlTag));
  SetLineField(satzZeile, kZahlungBrutto, ZahlText(brutto, kZahlungBrutto.breite, fehler));
  SetLineField(satzZeile, kZahlungMwst,
               ZahlText(brutto - NettoAusBrutto(brutto, satz), kZahlungMwst.breite, fehler));
  SetLineField(satzZeile, kZahlungMwstSatz, zeile.Feld(kSpalteZahlMwstSatz));
  return satzZeile;
}

}  // namespace

// Sub-function 13: the sum of the fee lines of the calling mask's sheet into a field of the cost
// mask; a share line scales the sum above it by its share, to the cent.
// Items: 1 sheet field (E), 2 double field that receives the sum (K).
int GebuehrenSumme(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kE, kDone);
  double summe = 0;
  KostenBlattZeile zeile;
  for (int i = 0; ZeileLesen(*liste, i, zeile); ++i) {
    if (GebuehrDerSchnellansicht(NotarklasseDer(zeile.Kennung()))) summe += NotarBetrag(zeile);
    if (IstAnteil(zeile.Kennung())) Betrag_DM(summe * AnteilsFaktor(zeile), &summe, "");
  }
  a.DoubleSchreiben(2, kK, summe);
  return kDone;
}

// Sub-function 14: the totals of the calling mask's sheet for the booking of the invoice, by kind
// of line: fees F, taxable disbursements T with the VAT given in them VG and the amount of those
// without given VAT TN, court costs and money of third parties C, other disbursements O, VAT V
// (the VAT lines, which leave the given VAT of the taxable disbursements to their gross amounts),
// payments P, shares S;
// the gross G (S + V with a share, else F + O + T + V), the total A = G + C and the balance
// B = A - P, which is what the end sums ask. With a share line F (and T and TN) become the
// share of the last one, and O what the share leaves beside F, T and V. TN becomes the VAT on it at
// the rate of item 18. Counted: the court costs and payments taken from the file account (K1), the
// travel records (K2) and the taxable disbursements booked (K3). Every payment taken from the file
// account is added to the payment list. Without either list field the call is refused and
// nothing happens. Items: 1 sheet
// field (E), 2 payment list (E); receive (K): 3 A, 4 G, 5 F, 6 O, 7 C, 8 V, 9 P, 10 B, 11 S, 12 0;
// receive (E): 13 K1, 14 K2, 15 K3; receive (K): 16 T, 17 VG, 19 TN; 18 the VAT rate for TN (E).
int BuchungsSummen(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  FieldInfo zahlungen(a.Maske(), kE, a.Feld(2));
  TListBox* liste = blatt.List();
  TListBox* zahlListe = zahlungen.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kE, kDone);
  if (!zahlListe) return ListeFehlt(a.Maske(), 2, kE, kDone);

  double F = 0, T = 0, VG = 0, TN = 0, C = 0, O = 0, V = 0, P = 0, S = 0;
  double anteil = 1.0;
  int32_t K1 = 0, K2 = 0, K3 = 0;
  KostenBlattZeile zeile;
  for (int i = 0; ZeileLesen(*liste, i, zeile); ++i) {
    const std::string_view code = zeile.Kennung();
    const std::string_view herkunft = zeile.Feld(kSpalteMarke);
    const double betrag = NotarBetrag(zeile);
    const Notarklasse klasse = NotarklasseDer(code);
    // The counts of lines made from postings, travel records and taxable disbursements: found by
    // the codes and origins those lines carry, not by a class.
    if ((code == kennung::kGerichtskosten || code == kennung::kZahlung) &&
        herkunft == marke::kMandant3)
      ++K1;
    if (code == kennung::kFahrt && herkunft == marke::kReise) ++K2;
    if (code == kennung::kStpfAuslage && herkunft == marke::kSteuerpflichtig) ++K3;
    if (code == kennung::kZahlung && herkunft == marke::kMandant3) {
      Einwand fehler;
      const std::string satz = ZahlungsSatz(zeile, fehler);
      if (fehler) return AblehnungMelden(a.Maske(), *fehler);
      zahlListe->AddString(satz.c_str());
    }

    if (GebuehrDerBuchung(klasse)) {
      F += betrag;
    } else if (klasse == Notarklasse::StpfAuslage) {
      T += betrag;
      const double gegeben = AngegebeneMwst(zeile);
      if (gegeben > 0) {
        VG += gegeben;
      } else {
        TN += betrag;
      }
    } else if (IstFremdkosten(klasse)) {
      C += betrag;  // converted court costs too
    } else if (code == kennung::kAbwesenheitAbzug || code.starts_with('a')) {
      O += betrag;
    } else if (code.starts_with('p')) {
      V += betrag;
    } else if (code.starts_with('s')) {
      P -= betrag;
    } else if (IstAnteil(code)) {
      S += betrag;
      anteil = AnteilsFaktor(zeile);
    }
  }

  if (TN > 0) {
    const double satz = MaskenZahl(a, 18, kE, "Der Umsatzsteuersatz", kMwstSatz).Wert();
    if (satz != 0) TN = MwstBetrag(TN, satz);
  }
  // The gross counts every amount row but the court costs once: the taxable disbursements too,
  // as the end sum and a share line hold them.
  const double G = S != 0 ? S + V : F + O + T + V;
  const double A = G + C;
  const double B = A - P;
  if (S != 0) {
    F = Anteilig(F, anteil);
    if (T != 0) {
      T = Anteilig(T, anteil);
      TN = Anteilig(TN, anteil);
    }
    O = G - (F + T + V);
  }

  a.DoubleSchreiben(3, kK, A);
  a.DoubleSchreiben(4, kK, G);
  a.DoubleSchreiben(5, kK, F);
  a.DoubleSchreiben(6, kK, O);
  a.DoubleSchreiben(7, kK, C);
  a.DoubleSchreiben(8, kK, V);
  a.DoubleSchreiben(9, kK, P);
  a.DoubleSchreiben(10, kK, B);
  a.DoubleSchreiben(11, kK, S);
  a.DoubleSchreiben(12, kK, 0);
  a.LongSchreiben(13, kE, K1);
  a.LongSchreiben(14, kE, K2);
  a.LongSchreiben(15, kE, K3);
  a.DoubleSchreiben(16, kK, T);
  a.DoubleSchreiben(17, kK, VG);
  a.DoubleSchreiben(19, kK, TN);
  return kDone;
}

// Sub-function 30: the number of instances (headers "_INST" row 0) and of end sums of the calling
// mask's sheet, and the total of the end sums.
// Items (E): 1 sheet field, 2 integer field: instances, 3 integer field: end sums, 4 double
// field: their total.
int EndsummenZaehlen(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kE, kDone);
  int32_t instanzen = 0, endsummen = 0;
  double summe = 0;
  KostenBlattZeile zeile;
  for (int i = 0; ZeileLesen(*liste, i, zeile); ++i) {
    if (zeile.KennungIst(kennung::kInstanz) && zeile.ZeilenNummer() == '0') ++instanzen;
    if (zeile.KennungIst(kennung::kEndsumme)) {
      ++endsummen;
      summe += NotarBetrag(zeile);
    }
  }
  a.LongSchreiben(2, kE, instanzen);
  a.LongSchreiben(3, kE, endsummen);
  a.DoubleSchreiben(4, kE, summe);
  return kDone;
}

}  // namespace kvi::kosto_fuellen
