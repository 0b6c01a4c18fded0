// The taxable disbursements that earlier advance and interim invoices charged (travel, copies,
// stored files, telephone and fax, postage and telecommunication), shown again as positions of
// the final invoice, one group for each earlier invoice.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/sheet_fill/counted_place.h"
#include "feecalc32/sheet_functions/sheet_functions.h"
#include "sheetcore/mask_helpers/copy_pages.h"

namespace kvi::funktion {

namespace {

// The lists of the calling mask name the invoice of each line at columns 90-99; the copy list
// holds the kind of copy and the number of pages or files, the postage and telephone lists an
// amount.
constexpr std::size_t kAuslagenListenPuffer = 301;
constexpr Spalte kRechnung{90, 10};
constexpr Spalte kKopienArt{1, 3};
constexpr Spalte kKopienZahl{12, 12};
constexpr Spalte kAuslagenBetrag{12, 12};

// The kinds of copy that count pages, and the kind that counts stored files.
constexpr std::array<std::string_view, 5> kSeitenArten = {"  1", "  2", "  4", "  8", " 16"};
constexpr std::string_view kDateiArt = " 32";
// The two kinds of which the first 100 pages of the matter are free (Nr. 7000 1 b and c VV: only
// where more than 100 pages were made for it).
constexpr std::size_t kArt4 = 2;
constexpr std::size_t kArt8 = 3;
constexpr long kFreiSeiten = 100;

// Copy prices, by the law of the sheet: Nr. 7000 VV (and § 27 BRAGO in EUR) 0,50 for each of the
// first 50 pages that are billed, 0,15 for each further one; § 27 BRAGO in DM 1,00 DM and
// 0,30 DM. A stored file 2,50 EUR, from the RVG version of 01.08.2013 on 1,50 EUR (2. KostRMoG).
struct Seitenpreise {
  double erste, weitere;
};
constexpr Seitenpreise kPreiseEuro{0.50, 0.15};
constexpr Seitenpreise kPreiseDM{1.00, 0.30};
constexpr double kPreisDatei = 2.50;
constexpr double kPreisDateiAb2013 = 1.50;

using Seiten = std::array<long, kSeitenArten.size()>;

long Summe(const Seiten& seiten) {
  long summe = 0;
  for (long s : seiten) summe += s;
  return summe;
}

// Adds the pages of a copy line to `seiten` (`vorzeichen` -1 takes them off) and its files to
// `dateien`.
void KopienZaehlen(const Listenzeile& zeile, Seiten& seiten, long* dateien, long vorzeichen = 1) {
  const std::string art = zeile.Feld(kKopienArt);
  const long zahl = zeile.Ganzzahl(kKopienZahl);
  for (std::size_t k = 0; k < kSeitenArten.size(); ++k)
    if (art == kSeitenArten[k]) seiten[k] += vorzeichen * zahl;
  if (dateien && art == kDateiArt) *dateien += zahl;
}

// The price of `t` pages when `e` pages were billed before: the first 50 pages at the first
// price, the further ones at the second.
double Kopierpreis(long e, long t, const Seitenpreise& preise) {
  return Runden(SeitenKosten(e, t, preise.erste, preise.weitere));
}

// The pages of a kind that are billed when `seiten` pages of it were made in the matter: all,
// but of the kinds 4 and 8 (Nr. 7000 1 b and c VV) only those beyond the first 100.
long Abzurechnen(std::size_t art, long seiten) {
  if (art != kArt4 && art != kArt8) return seiten;
  return std::max(seiten - kFreiSeiten, 0L);
}

// The sum of the amounts of the lines of invoice `nummer` in a list.
template <class Betrag>
double SummeDerRechnung(const TListBox& liste, const std::string& nummer, Betrag betrag) {
  double summe = 0;
  for (int i = 0; i < liste.GetCount(); ++i) {
    const Listenzeile zeile(liste, i, kAuslagenListenPuffer);
    if (zeile.Feld(kRechnung) == nummer) summe += betrag(zeile);
  }
  return Runden(summe);
}

}  // namespace

// Mode 30: for each invoice selected in the calling mask, in list order, its taxable
// disbursements as "aSTPF" rows before the selected position of the sheet: travel costs, copy
// costs (the stored amount of the invoice, else its pages priced behind the pages of the
// earlier invoices), stored files, telephone and fax, postage and telecommunication. The rows
// stand between two underlines with sub-totals of the instance (the first only when a list has
// lines). They are taxable: without a selected line, or with one at or behind the VAT line, they
// go before the sub-total above the VAT line (fuellen::VorDerMwst). Then the instance is
// recomputed when lines follow, and the last line is selected.
// Without a selected invoice nothing happens. An invoice whose disbursements the sheet shows
// already is passed over (its pages count among the earlier ones), and a call that finds nothing
// new, or invoices without taxable disbursements, changes nothing and says so.
// Items: 1 sheet list (P); 2 selected invoices (multiple selection), 3 travel costs, 4 copies,
// 5 postage and telecommunication, 6 telephone and fax (lists of E); 10 flat-rate percentage,
// 11 VAT rate, 12 region marker, 13 flat-rate-with-factor flag, 14 flat-rate maximum, 15 table
// code, 16 flat-rate-base flag, 17 region percentage, 18 currency (P).
int FruehereAuslagen(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kP, a.Feld(1));
  ListenFeld rechnungen(a.Maske(), kE, a.Feld(2));
  ListenFeld reisen(a.Maske(), kE, a.Feld(3));
  ListenFeld kopien(a.Maske(), kE, a.Feld(4));
  ListenFeld post(a.Maske(), kE, a.Feld(5));
  ListenFeld telefon(a.Maske(), kE, a.Feld(6));
  if (!blatt || !rechnungen || !reisen || !kopien || !post || !telefon) return kDone;
  const std::string waehrung = a.Text(18, kP, 4);
  const fuellen::Einfuegepunkt p = fuellen::EinfuegepunktLesen(blatt);
  const int vor = fuellen::VorDerMwst(blatt, p.S - p.R);
  const int anfang = InstanzVor(a, blatt, vor < 0 ? blatt.Anzahl() : vor);
  // The prices of the sheet's law: § 27 BRAGO in a DM sheet, the file price of the instance's RVG
  // version (its header's column 95). They were 0,50 a page in DM too, and 2,50 a file in every
  // version.
  const Seitenpreise preise = Trim(waehrung) == "DM" ? kPreiseDM : kPreiseEuro;
  const char version = blatt.Zeile(anfang).Zeichen(kSpalteRechtCode.start);
  const double dateiPreis =
      IstRvgVersion(version) && version >= '3' ? kPreisDateiAb2013 : kPreisDatei;

  // Without a selected invoice there is nothing to take: not even the sub-totals go in.
  const std::vector<int> gewaehlt = SelectedLines(rechnungen.Liste());
  if (gewaehlt.empty()) return kDone;
  std::vector<std::string> nummern;
  std::vector<double> gespeichert;
  Uebernommen imBlatt(blatt.Liste(), herkunft::kAuslagenAusRechnung);
  for (int index : gewaehlt) {
    const Listenzeile zeile(rechnungen.Liste(), index, kAuslagenListenPuffer);
    if (!imBlatt.Nehmen(zeile.Feld(vorschuss::kNummer))) continue;
    nummern.push_back(zeile.Feld(vorschuss::kNummer));
    gespeichert.push_back(zeile.Zahl(vorschuss::kKopierkosten));
  }
  if (nummern.empty()) {
    NichtsNeuesMeldenText(a.Maske(),
                          "Die Auslagen der gewählten Rechnungen stehen bereits im Kostenblatt. Es "
                          "wurde nichts geändert.");
    return kDone;
  }
  // The pages of the earlier invoices: all pages of the list but those of the selected ones.
  Seiten frueher{};
  for (int i = 0; i < kopien.Anzahl(); ++i) {
    const Listenzeile zeile(kopien.Liste(), i, kAuslagenListenPuffer);
    KopienZaehlen(zeile, frueher, nullptr);
    for (const std::string& nummer : nummern)
      if (zeile.Feld(kRechnung) == nummer) {
        KopienZaehlen(zeile, frueher, nullptr, -1);
        break;
      }
  }

  static constexpr NachrechnenPosten kPosten = {{10, kP}, {14, kP},          {11, kP}, {12, kP},
                                                {13, kP}, {15, kP},          {16, kP}, {17, kP},
                                                {18, kP}, fuellen::kOhneFlag};
  // The sub-totals read the rows inserted before them, and the amounts of the lists are read as
  // each invoice's rows go in: one that is no number, or a figure the recalculation refuses,
  // refuses the mode, and the sheet is put back as it was.
  ZeilenEinfuegen einfuegen(blatt, vor);
  auto zwischensumme = [&] {
    const int bis = vor < 0 ? blatt.Anzahl() : vor + einfuegen.Anzahl();
    ZwischensummeEinfuegen(einfuegen, ZeilenBetraegeSummieren(a.Maske(), blatt.Info(), anfang, bis),
                           waehrung);
  };
  int positionen = 0;
  auto position = [&](const std::string& text, const std::string& nummer, double betrag,
                      char ziffer = '0') {
    ++positionen;
    KostenBlattZeile zeile =
        Reihe(text + nummer, kennung::kStpfAusRechnung, ziffer, "BETRAG", betrag, waehrung);
    zeile.FeldSetzen(kSpalteBezug, nummer);
    einfuegen.Einfuegen(zeile);
  };
  if (reisen.Anzahl() > 0 || kopien.Anzahl() > 0 || post.Anzahl() > 0 || telefon.Anzahl() > 0)
    zwischensumme();

  for (std::size_t r = 0; r < nummern.size(); ++r) {
    const std::string& nummer = nummern[r];
    const double reisekosten = SummeDerRechnung(reisen.Liste(), nummer, ReiseBetrag);
    if (reisekosten > 0) position("Reisekosten aus R", nummer, reisekosten);

    Seiten jetzt{};
    long dateien = 0;
    for (int i = 0; i < kopien.Anzahl(); ++i) {
      const Listenzeile zeile(kopien.Liste(), i, kAuslagenListenPuffer);
      if (zeile.Feld(kRechnung) == nummer) KopienZaehlen(zeile, jetzt, &dateien);
    }
    const double kopierkosten = gespeichert[r];
    if (Summe(jetzt) + dateien > 0 || kopierkosten > 0) {
      if (Summe(jetzt) > 0 || kopierkosten > 0) {
        // The pages billed: of the kinds 4 and 8 those beyond the first 100 of the matter, the
        // earlier invoices' pages counted first; the first 50 billed pages of the matter at the
        // first price. (60 pages of kind 4 were once priced at 26,50 though all of them are
        // free, and 60 behind 60 at 9,00 though 20 are billed, at 10,00.)
        long vorher = 0, jetztAbzurechnen = 0;
        for (std::size_t k = 0; k < jetzt.size(); ++k) {
          const long frueherAbzurechnen = Abzurechnen(k, frueher[k]);
          vorher += frueherAbzurechnen;
          jetztAbzurechnen += Abzurechnen(k, frueher[k] + jetzt[k]) - frueherAbzurechnen;
        }
        position("Kopierkosten aus R", nummer,
                 kopierkosten > 0 ? kopierkosten : Kopierpreis(vorher, jetztAbzurechnen, preise));
      }
      if (dateien > 0) position("Gespeicherte Dateien aus R", nummer, Runden(dateien * dateiPreis));
      for (std::size_t k = 0; k < jetzt.size(); ++k) frueher[k] += jetzt[k];
    }

    auto betrag = [](const Listenzeile& zeile) { return zeile.Zahl(kAuslagenBetrag); };
    const double telefonkosten = SummeDerRechnung(telefon.Liste(), nummer, betrag);
    if (telefonkosten > 0) position("Telefon-/Faxkosten aus R", nummer, telefonkosten);
    const double postkosten = SummeDerRechnung(post.Liste(), nummer, betrag);
    if (postkosten > 0) {
      KostenBlattZeile text = Reihe("Entgelt für Post- und Telekommunikations-",
                                    KennungGross(kennung::kStpfAusRechnung), '0');
      text.FeldSetzen(kSpalteBezug, nummer);
      einfuegen.Einfuegen(text);
      position("dienstleistungen aus R", nummer, postkosten, '1');
    }
  }
  // Invoices without taxable disbursements give no rows: then no sub-totals either, and a call
  // after it would not find them taken.
  if (positionen == 0) {
    NichtsNeuesMeldenText(a.Maske(),
                          "Die gewählten Rechnungen haben keine steuerpflichtigen Auslagen. Es "
                          "wurde nichts geändert.");
    return kDone;
  }
  zwischensumme();

  NachrechnenLetzteWaehlen(a, blatt, fuellen::NachDenNeuenZeilen(blatt, einfuegen, p, vor).rechnen,
                           kPosten);
  return kDone;
}

}  // namespace kvi::funktion
