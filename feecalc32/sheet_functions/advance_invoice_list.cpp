// The list of advance and interim invoices of a file that the billing masks show beside a final
// invoice: completed from the revenue entries and receivables, and kept in step with the sheet
// and the other lists (invoices taken, deducted or marked).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "feecalc32/bookkeeping/revenue_entries.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/sheet_functions/sheet_functions.h"
#include "sheetcore/bookkeeping/receivables.h"

namespace kvi::funktion {

namespace {

using namespace vorschuss;

int32_t Beteiligter(const Listenzeile& zeile) {
  return static_cast<int32_t>(zeile.Ganzzahl(kBeteiligter));
}

// The invoices of the list as the invoice table holds them: the kind of the first entry found
// ('E', then 'V', then 'Z'), or '\0' for none.
char ArtDerRechnung(Record& rechnungen, const Listenzeile& zeile) {
  return buchhaltung::ErloesSuchen(rechnungen, zeile.Feld(kNummer), Beteiligter(zeile));
}

}  // namespace

// Mode 9: the list keeps the advance and interim invoices that the invoice table holds (a final
// invoice of the same number, an invoice without entry and a line with the mask's mark leave
// it), each with its kind, its net amount (the listed gross amount moves to column 121) and, for
// an advance invoice, its stored copy costs; the payment columns start at 0 and take the paid,
// second and open amounts of the first receivable of the invoice's recipient. Run again on its
// own lines it gives the same lines. The count of the lines that remain goes into the count
// field.
// Items (E): 1 invoice list, 2 invoice table, 3 record definition, 4 key number (literals),
// 5 receivables table, 6 record definition, 7 key number (literals), 9 count field (integer),
// 10 mark (text, 5 characters).
int VorschussListeVervollstaendigen(const Aufruf& a) {
  ListenFeld liste(a.Maske(), kE, a.Feld(1));
  if (!liste) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  if (liste.Anzahl() == 0) {
    a.LongSchreiben(9, kE, 0);
    return kDone;
  }
  auto rechnungen = TabelleDerItems(a, 2);
  if (!rechnungen) return kFailed;
  auto forderungen = TabelleDerItems(a, 5);
  if (!forderungen) return kFailed;
  TRECORDFIELD kopierkosten{};
  const bool mitKopierkosten =
      rechnungen->FieldByName("D_VCOPYK", kopierkosten) && kopierkosten.length == sizeof(double);
  // An empty mark matches no line.
  std::string marke = a.Text(10, kE, kMarke.breite + 1);
  if (!marke.empty()) marke.resize(kMarke.breite, ' ');

  // Every line is made before the list is touched: a stored amount that is none refuses the
  // step (Verweigert) and leaves the list as it was.
  std::vector<std::optional<Listenzeile>> neu(static_cast<std::size_t>(liste.Anzahl()));
  int bleiben = 0;
  for (int i = 0; i < liste.Anzahl(); ++i) {
    Listenzeile zeile(liste.Liste(), i, kPuffer);
    const char art = zeile.Feld(kMarke) == marke ? '\0' : ArtDerRechnung(*rechnungen, zeile);
    if (art != 'V' && art != 'Z') continue;
    const std::string welcher = "Rechnung " + std::string(Trim(zeile.Feld(kNummer)));
    // A line that this mode completed before (its kind set, the gross amount moved to column
    // 121) holds the net amount at 20 already: the gross amount is taken from 121, so that a
    // second run gives the same line and never nets a net amount again.
    const char vorher = zeile.Zeichen(kArt.start);
    const bool schonVollstaendig = (vorher == 'V' || vorher == 'Z') && !zeile.Leer(kBrutto);
    const std::string bruttoText = zeile.Feld(schonVollstaendig ? kBrutto : kBetrag);
    zeile.FeldSetzen(kArt, std::string(1, art));
    if (art == 'V')
      zeile.ZahlSetzen(kKopierkosten, mitKopierkosten
                                          ? SatzZahl(*rechnungen, kopierkosten.offset,
                                                     "Die Kopierkosten", kBetragAbNull, welcher)
                                                .Wert()
                                          : 0.0);
    zeile.FeldSetzen(kBetrag, bruttoText);
    const double brutto = zeile.Zahl(kBetrag);
    zeile.FeldSetzen(kBrutto, bruttoText);
    if (brutto != 0) zeile.ZahlSetzen(kBetrag, NettoAusBrutto(brutto, zeile.Zahl(kMwstSatz)));
    for (Spalte spalte : {kOffen, kGezahlt, kZweiterBetrag, kErhoehung, kErhoehungZahlung})
      zeile.ZahlSetzen(spalte, 0);
    zeile.ZeichenSetzen(kZahlungen.start, '0');
    zeile.ZeichenSetzen(kErhoehungMarke.start, ' ');

    const int32_t beteiligter = Beteiligter(zeile);
    Record& f = *forderungen;
    buchhaltung::ForderungenDurchgehen(
        f, buchhaltung::RechnungsSchluessel(zeile.Feld(kNummer)), [&] {
          if (SatzKennzahl(f, buchhaltung::mahn::kBeteiligter) != beteiligter) return false;
          zeile.ZeichenSetzen(kZahlungen.start, '1');
          zeile.ZahlSetzen(kGezahlt, SatzZahl(f, buchhaltung::mahn::kGezahlt, "Der gezahlte Betrag",
                                              kJederBetrag, welcher)
                                         .Wert());
          zeile.ZahlSetzen(kZweiterBetrag, SatzZahl(f, buchhaltung::mahn::kGerichtskosten,
                                                    "Die Gerichtskosten", kJederBetrag, welcher)
                                               .Wert());
          zeile.ZahlSetzen(kOffen, SatzZahl(f, buchhaltung::mahn::kOffen, "Der offene Betrag",
                                            kJederBetrag, welcher)
                                       .Wert());
          return true;
        });
    neu[static_cast<std::size_t>(i)] = std::move(zeile);
    ++bleiben;
  }
  for (int i = liste.Anzahl() - 1; i >= 0; --i) {
    if (const auto& zeile = neu[static_cast<std::size_t>(i)])
      ListenzeileErsetzen(liste.Liste(), i, *zeile);
    else
      liste.Liste().DeleteString(i);
  }
  a.LongSchreiben(9, kE, bleiben);
  return kDone;
}

// Mode 28: the lines whose invoice the invoice table holds (kinds 'E', 'V', 'Z', the first found)
// take the amount booked apart from its entry into columns 110-121; the others stay as they are.
// Items (E): 1 invoice list, 2 invoice table, 3 record definition, 4 key number (literals).
int BetragAusRechnungen(const Aufruf& a) {
  ListenFeld liste(a.Maske(), kE, a.Feld(1));
  if (!liste || liste.Anzahl() == 0) return kDone;
  auto rechnungen = TabelleDerItems(a, 2);
  if (!rechnungen) return kFailed;
  // Every line is made before the list is touched, as in mode 9.
  std::vector<std::optional<Listenzeile>> neu(static_cast<std::size_t>(liste.Anzahl()));
  for (int i = 0; i < liste.Anzahl(); ++i) {
    Listenzeile zeile(liste.Liste(), i, kPuffer);
    if (ArtDerRechnung(*rechnungen, zeile) == '\0') continue;
    zeile.ZahlSetzen(kEigenerBetrag, SatzZahl(*rechnungen, buchhaltung::hono::kOhneUst,
                                              "Der Betrag ohne Umsatzsteuer", kJederBetrag,
                                              "Rechnung " + std::string(Trim(zeile.Feld(kNummer))))
                                         .Wert());
    neu[static_cast<std::size_t>(i)] = std::move(zeile);
  }
  for (int i = 0; i < liste.Anzahl(); ++i)
    if (const auto& zeile = neu[static_cast<std::size_t>(i)])
      ListenzeileErsetzen(liste.Liste(), i, *zeile);
  return kDone;
}

// Mode 24: sub-modes 0 and 1 take back the mark of the first taken invoice ('X' at column 76)
// whose record number (columns 100-109, with sub-mode 1 columns 80-91) is the number of the
// field: the marks at 76 and 157 become blank, its VAT increase and the VAT increase on its
// payments 0,00. Sub-mode 2 writes the sum of the VAT increases on payments (columns 170-181)
// into a field of the mask that opened the calling mask, so an invoice taken back no longer
// counts in it (its increase is gone with the take). Other sub-modes change nothing.
// Items: 1 invoice list (E), 2 sub-mode (literal), 3 number field (integer, E) or, with
// sub-mode 2, sum field (double, P).
int MarkeZuruecknehmen(const Aufruf& a) {
  ListenFeld liste(a.Maske(), kE, a.Feld(1));
  const long untermodus = a.Zahl(2);
  if (untermodus < 0 || untermodus > 2) return kDone;
  if (!liste) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  if (untermodus == 2) {
    double summe = 0;
    for (int i = 0; i < liste.Anzahl(); ++i)
      summe += Listenzeile(liste.Liste(), i, kPuffer).Zahl(kErhoehungZahlung);
    a.DoubleSchreiben(3, kP, Runden(summe));
    return kDone;
  }
  const int32_t nummer = MaskenKennzahl(a.Maske(), kE, a.Feld(3));
  const Spalte spalte = untermodus == 0 ? kSatzNummer : kNummerBei80;
  for (int i = 0; i < liste.Anzahl(); ++i) {
    Listenzeile zeile(liste.Liste(), i, kPuffer);
    if (!zeile.NummerIst(spalte, nummer) || zeile.Zeichen(kUebernommen.start) != 'X') continue;
    zeile.ZeichenSetzen(kUebernommen.start, ' ');
    zeile.ZeichenSetzen(kErhoehungMarke.start, ' ');
    zeile.ZahlSetzen(kErhoehung, 0);
    zeile.ZahlSetzen(kErhoehungZahlung, 0);
    ListenzeileErsetzen(liste.Liste(), i, zeile);
    break;
  }
  return kDone;
}

// Mode 23: the invoices that the sheet of the mask that opened the calling mask deducts ("sRECH"
// rows, invoice number at column 107) leave a list of the calling mask: every line whose 20
// characters at column 46 contain the number. A deduction without a number takes nothing away.
// Items: 1 sheet list (P), 2 list (E).
int AbgezogeneAusListeEntfernen(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kP, a.Feld(1));
  ListenFeld liste(a.Maske(), kE, a.Feld(2));
  if (!blatt || !liste) return kDone;
  constexpr Spalte kBezug{46, 20};
  for (int i = 0; i < blatt.Anzahl(); ++i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    const std::string nummer(zeile.Feld(kSpalteBezug));
    if (!zeile.KennungIst(kennung::kRechnungAbzug) || OnlyBlanks(nummer)) continue;
    RemoveListLines(liste.Liste(), [&](const std::string& z) {
      return LineFieldPadded(z, kBezug).find(nummer) != std::string::npos;
    });
  }
  return kDone;
}

// Mode 29: the advance invoices taken in the two invoice lists of the mask that opened the
// calling mask ('X' at column 76, kind 'V') leave a list of the calling mask: every line whose
// 10 characters at column 56 are the invoice number.
// Items: 1 and 3 invoice lists (P), 2 list (E).
int VorschussZeilenEntfernen(const Aufruf& a) {
  ListenFeld erste(a.Maske(), kP, a.Feld(1));
  ListenFeld liste(a.Maske(), kE, a.Feld(2));
  ListenFeld zweite(a.Maske(), kP, a.Feld(3));
  if (!erste || !liste || !zweite) return kDone;
  constexpr Spalte kBezug{56, 10};
  for (const ListenFeld* quelle : {&erste, &zweite}) {
    for (int i = 0; i < quelle->Anzahl(); ++i) {
      const Listenzeile zeile(quelle->Liste(), i, kPuffer);
      const std::string nummer = zeile.Feld(kNummer);
      if (zeile.Zeichen(kUebernommen.start) != 'X' || zeile.Zeichen(kArt.start) != 'V' ||
          OnlyBlanks(nummer))
        continue;
      RemoveListLines(liste.Liste(),
                      [&](const std::string& z) { return LineFieldPadded(z, kBezug) == nummer; });
    }
  }
  return kDone;
}

}  // namespace kvi::funktion
