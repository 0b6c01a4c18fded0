// The sums and the lines of a cost sheet against its rows (sheet_check.h).
#include "host/sheet_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "common/gate.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line_class.h"
#include "officecore3/texts.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/insertion_point.h"
#include "sheetcore/sheet_line/line_class.h"
#include "sheetcore/sheet_line/share_line.h"

namespace kvi::host {

namespace {

// What a row is to the sums.
enum class Rolle {
  Keine,          // a text row, a value row, a further row of a position: no amount of the sums
  Kopf,           // the header of an instance
  Betrag,         // an amount row
  Zwischensumme,  // 'z'
  Mwst,           // 'p'
  Anteil,         // 'o'
  Endsumme,       // 'e'
  Gesamt,         // 'g'
};

struct Zeile {
  std::string_view text;
  std::string code;
  Rolle rolle = Rolle::Keine;
  bool mwstPflichtig = false;  // an amount that bears the VAT
  bool netto = false;          // an amount of the net sum that a share line divides
  bool neu = false;            // the call wrote the row
};

// An amount in cents (half away from zero).
int64_t Cent(double betrag) {
  return std::llround(betrag * 100);
}

std::string Euro(int64_t cent) {
  return DoubleText(static_cast<double>(cent) / 100, 0, 2);
}

// The class of a row of the lawyer's sheet (line_class.h) as the sums take it.
void AnwaltsRolle(Zeile& z) {
  if (z.code == kennung::kInstanz) {
    z.rolle = Rolle::Kopf;
    return;
  }
  switch (KlasseDerKennung(z.code)) {
    case Zeilenklasse::Zwischensumme:
      z.rolle = Rolle::Zwischensumme;
      return;
    case Zeilenklasse::Mwst:
      z.rolle = Rolle::Mwst;
      return;
    case Zeilenklasse::Anteil:
      z.rolle = Rolle::Anteil;
      return;
    case Zeilenklasse::Endsumme:
      z.rolle = Rolle::Endsumme;
      return;
    case Zeilenklasse::Gesamt:
      z.rolle = Rolle::Gesamt;
      return;
    case Zeilenklasse::Ohne:
      return;
    // Paid in the client's name (§ 10 (1) S. 6 UStG), interest (damages, no service), payments
    // received and invoices entered against the sheet: outside the VAT and the net sum.
    case Zeilenklasse::Gerichtskosten:
    case Zeilenklasse::Fremdgeld:
    case Zeilenklasse::Zinsen:
    case Zeilenklasse::Zahlung:
    case Zeilenklasse::RechnungOffen:
    case Zeilenklasse::RechnungMwst:
      z.rolle = Rolle::Betrag;
      return;
    // Regel "abgezogene Rechnung": a deducted advance invoice is stated net, so it lowers the
    // VAT base, and a share line divides it with the fees: each participant's net share is her
    // part of the fees less her part of what was billed in advance (docs/feecalc32.md, the
    // shares of a sheet).
    case Zeilenklasse::RechnungAbzug:
    default:
      z.rolle = Rolle::Betrag;
      z.mwstPflichtig = true;
      z.netto = true;
      return;
  }
}

// The class of a row of the notary's sheets (notary_line_class.h) as the sums take it.
void NotarRolle(Zeile& z, Blattart art) {
  const Notarklasse klasse = NotarklasseDer(z.code);
  switch (klasse) {
    case Notarklasse::Instanz:
      z.rolle = Rolle::Kopf;
      return;
    case Notarklasse::Zwischensumme:
      z.rolle = Rolle::Zwischensumme;
      return;
    case Notarklasse::Mwst:
      z.rolle = Rolle::Mwst;
      return;
    case Notarklasse::Anteil:
      z.rolle = Rolle::Anteil;
      return;
    case Notarklasse::Endsumme:
      z.rolle = Rolle::Endsumme;
      return;
    case Notarklasse::Gesamt:
      z.rolle = Rolle::Gesamt;
      return;
    case Notarklasse::Wert:
    case Notarklasse::WertSumme:
    case Notarklasse::HebeKopf:
    case Notarklasse::HebeSumme:
    case Notarklasse::Ohne:
      return;
    default:
      break;
  }
  z.rolle = Rolle::Betrag;
  if (OhneMwst(klasse)) return;
  z.netto = true;
  // Regel "durchlaufender Posten": a taxable disbursement of the GNotKG sheet is an item passed
  // through in the client's name, outside the VAT base (docs/costcalc32.md).
  z.mwstPflichtig = !(art == Blattart::NotarGnotkg && klasse == Notarklasse::StpfAuslage);
}

Spalte BetragsSpalte(Blattart art) {
  return art == Blattart::Anwalt ? kSpalteBetrag : kSpalteNotarBetrag;
}

// The running sums of one instance, in cents.
struct Lauf {
  int kopf = -1;                  // the header row, -1 for the rows before the first header
  int64_t laufend = 0;            // every amount, VAT and share: the sub-total and the end sum
  int64_t basis = 0;              // the amounts that bear VAT since the last VAT line (gross)
  int64_t enthalten = 0;          // the VAT that taxable disbursements state in `basis`
  bool enthaltenGeteilt = false;  // `enthalten` is a share's part of it, cent-exact
  int64_t eigeneMwst = 0;         // the VAT that flat fees bring themselves (lawyer)
  int64_t netto = 0;              // the net sum that a share divides
  int64_t ausserNetto = 0;        // the amounts outside it: court costs, interest, payments
  unsigned nettoArten = 0;        // the kinds the shares divide apart (lawyer: bit 0 the fees and
                                  // other net amounts, 1 travel, 2 taxable disbursements)
  int64_t nettoJeArt[3] = {};     // the net sum by those kinds (lawyer)
  int64_t nettoEnthalten = 0;     // the stated VAT in the net sum
  int64_t nettoOhneMwst = 0;      // the items of the net sum that bear no VAT (passed through)
  int64_t nettoStpg = 0;          // the taxable disbursements of the net sum (notary, KostO)
  int64_t ausserVorAnteil = 0;    // the amounts outside the net sum above the last share line
                                  // (notary): the end sum takes them, the sub-totals do not
  // Since the header (or the last share): the base, the stated and the own VAT, the VAT lines
  // read, and the rate of the last VAT line; a further VAT line at the same rate takes the VAT of
  // the whole base less what the VAT lines above hold (lawyer).
  int64_t basisAlle = 0;
  int64_t enthaltenAlle = 0;
  int64_t eigeneAlle = 0;
  int64_t mwstZeilen = 0;
  std::optional<int64_t> satz;
  bool mwstGesehen = false;
  bool beruehrt = false;  // the call recomputed the instance: it wrote one of its sum lines
};

bool IstSumme(Rolle rolle) {
  return rolle == Rolle::Zwischensumme || rolle == Rolle::Mwst || rolle == Rolle::Anteil ||
         rolle == Rolle::Endsumme;
}

class Pruefung {
 public:
  Pruefung(Blattart art, std::vector<Zeile> zeilen) : art_(art), zeilen_(std::move(zeilen)) {}

  std::vector<std::string> Befunde() {
    // Which instances hold a row the call wrote: they are checked whole.
    std::vector<bool> beruehrt(zeilen_.size(), false);
    {
      std::size_t anfang = 0;
      bool neu = false;
      auto schliessen = [&](std::size_t ende) {
        for (std::size_t i = anfang; i < ende; ++i) beruehrt[i] = neu;
        anfang = ende;
        neu = false;
      };
      for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        if (zeilen_[i].rolle == Rolle::Kopf) schliessen(i);
        // Regel "Neuberechnung": a call that puts lines into an instance without writing one of
        // its sums leaves the instance to the recalculation that the mask calls next; the sums
        // are checked after the call that writes them.
        neu = neu || (zeilen_[i].neu && IstSumme(zeilen_[i].rolle));
        if (zeilen_[i].rolle == Rolle::Endsumme) schliessen(i + 1);
      }
      schliessen(zeilen_.size());
    }
    Lauf lauf;
    bool offen = true;         // rows before the first header form an instance too
    bool unterGesamt = false;  // behind a grand total, up to the next header
    int64_t endsummen = 0;
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
      const Zeile& z = zeilen_[i];
      lauf.beruehrt = beruehrt[i];
      switch (z.rolle) {
        case Rolle::Keine:
          break;
        case Rolle::Kopf:
          lauf = Lauf{};
          lauf.kopf = static_cast<int>(i);
          offen = true;
          unterGesamt = false;
          break;
        case Rolle::Betrag:
          // Regel "unter der Endsumme": the sheet puts a row that a sum counts (a fee, a flat
          // rate, a disbursement, court costs, interest, a payment: every class with an amount)
          // above the end-sum position of its instance (counted_place.h); what it puts below by
          // design are texts, share lines and the grand total, none of them an amount row.
          if (!offen || unterGesamt) {
            if (z.neu)
              Befund(i, !offen ? "Regel \"unter der Endsumme\": die Betragszeile steht unter der "
                                 "Endsumme ihrer Instanz; keine Summe zählt sie"
                               : "Regel \"unter der Endsumme\": die Betragszeile steht unter der "
                                 "Gesamtsumme; keine Summe zählt sie");
            break;
          }
          Betrag(lauf, i);
          break;
        case Rolle::Zwischensumme:
          if (offen && lauf.beruehrt)
            Vergleichen(i, lauf.laufend,
                        "Regel \"Zwischensumme\": die Betragszeilen der Instanz darüber");
          if (offen) lauf.laufend = Gelesen(i);
          break;
        case Rolle::Mwst:
          if (offen) Mwst(lauf, i);
          break;
        case Rolle::Anteil:
          if (offen) Anteil(lauf, i);
          break;
        case Rolle::Endsumme:
          if (!offen) break;
          InDerEndsummenPosition(lauf, i);
          if (lauf.beruehrt)
            Vergleichen(i, lauf.laufend + lauf.ausserVorAnteil,
                        "Regel \"Endsumme\": jede Betragszeile der Instanz einmal, mit der "
                        "Umsatzsteuer");
          endsummen += Gelesen(i);
          offen = false;
          break;
        case Rolle::Gesamt: {
          unterGesamt = true;
          // Regel "Endsumme unter dem Anteil": an open instance with what its end sum would show.
          const int64_t erwartet =
              endsummen + (offen && lauf.kopf >= 0 ? lauf.laufend + lauf.ausserVorAnteil : 0);
          if (z.neu)
            Vergleichen(i, erwartet,
                        "Regel \"Gesamtsumme\": die Endsummen der Instanzen darüber (eine "
                        "Instanz ohne Endsumme mit ihrer laufenden Summe)");
          break;
        }
      }
    }
    return befunde_;
  }

 private:
  std::optional<int64_t> Zahl(std::size_t i, Spalte spalte, std::string_view was) {
    const Geprueft<double> zahl = ZeilenZahl(zeilen_[i].text, spalte, was, kJedeEndlicheZahl);
    if (!zahl) {
      Befund(i, std::string(was) + " ist keine Zahl: " + zahl.Fehler().Grund());
      return std::nullopt;
    }
    return Cent(*zahl);
  }

  // Whether a VAT line follows row `i` in its instance (before the end sum or the next header).
  bool MwstFolgt(std::size_t i) const {
    for (std::size_t j = i + 1; j < zeilen_.size(); ++j) {
      const Rolle r = zeilen_[j].rolle;
      if (r == Rolle::Mwst) return true;
      if (r == Rolle::Endsumme || r == Rolle::Kopf || r == Rolle::Gesamt) return false;
    }
    return false;
  }

  // Regel "unter der Endsumme": an amount row the call wrote inside the end-sum position at
  // `i` (between its underline and the end sum) splits it; the sheet puts its rows before the
  // position's first row.
  void InDerEndsummenPosition(const Lauf& lauf, std::size_t i) {
    for (std::size_t j = i; j-- > 0 && static_cast<int>(j) > lauf.kopf;) {
      const Zeile& z = zeilen_[j];
      if (IstSumme(z.rolle) || z.rolle == Rolle::Gesamt) return;
      if (z.code != kennung::kEndsummeStrich ||
          ZeilenNummerInPosition(KostenBlattZeile(z.text)) != 0)
        continue;
      for (std::size_t k = j + 1; k < i; ++k)
        if (zeilen_[k].neu && zeilen_[k].rolle == Rolle::Betrag)
          Befund(k,
                 "Regel \"unter der Endsumme\": die Betragszeile steht in der Position der "
                 "Endsumme, zwischen ihrem Strich und ihr");
      return;
    }
  }

  int64_t Gelesen(std::size_t i) { return Zahl(i, BetragsSpalte(art_), "Der Betrag").value_or(0); }

  void Befund(std::size_t i, const std::string& text) {
    befunde_.push_back("Zeile " + std::to_string(i) + " (" + zeilen_[i].code + "): " + text);
  }

  void Vergleichen(std::size_t i, int64_t erwartet, const std::string& regel) {
    const std::optional<int64_t> steht = Zahl(i, BetragsSpalte(art_), "Der Betrag");
    if (!steht || *steht == erwartet) return;
    Befund(i, Euro(*steht) + " statt " + Euro(erwartet) + " (" + regel + ")");
  }

  void Betrag(Lauf& lauf, std::size_t i) {
    const Zeile& z = zeilen_[i];
    const std::optional<int64_t> betrag = Zahl(i, BetragsSpalte(art_), "Der Betrag");
    if (!betrag) return;
    lauf.laufend += *betrag;
    if (z.netto) lauf.netto += *betrag;
    if (!z.netto) lauf.ausserNetto += *betrag;
    if (z.netto && art_ == Blattart::Anwalt) {
      const Zeilenklasse klasse = KlasseDerKennung(z.code);
      const int art = klasse == Zeilenklasse::Reise         ? 1
                      : klasse == Zeilenklasse::StpfAuslage ? 2
                                                            : 0;
      lauf.nettoArten |= 1u << art;
      lauf.nettoJeArt[art] += *betrag;
    }
    if (z.netto && !z.mwstPflichtig) lauf.nettoOhneMwst += *betrag;
    if (z.netto && art_ == Blattart::NotarKostO &&
        NotarklasseDer(z.code) == Notarklasse::StpfAuslage)
      lauf.nettoStpg += *betrag;
    if (!z.mwstPflichtig) return;
    // Regel "weitere Umsatzsteuerzeile": a row between two VAT lines of the instance is in the
    // base of the lower one (a rate change, or a row added above a further VAT line). A row the
    // call wrote below the last VAT line is one the recalculation that follows leaves untaxed
    // there: found whether or not the call recomputed the instance.
    if (lauf.mwstGesehen && (lauf.beruehrt || z.neu) && !MwstFolgt(i))
      Befund(i,
             "Regel \"Umsatzsteuer\": der Betrag trägt Umsatzsteuer, steht aber unter der "
             "Umsatzsteuerzeile der Instanz und ist nicht in ihrer Grundlage");
    KostenBlattZeile zeile(z.text);
    if (art_ == Blattart::Anwalt && zeile.Zeichen(kSpaltePauschaleEigeneMwst.start) == '1' &&
        KlasseDerKennung(z.code) == Zeilenklasse::Pauschale) {
      // Regel "Pauschale mit eigener Umsatzsteuer": a flat fee that states its own VAT (column 96,
      // the VAT at 97-104) stays out of the base and brings that VAT to the VAT line
      // (docs/feecalc32.md).
      const std::optional<int64_t> eigene = Zahl(i, kSpaltePauschaleMwst, "Die eigene Steuer");
      if (eigene) {
        const int64_t mwst = z.code[0] == 's' ? -*eigene : *eigene;
        lauf.eigeneMwst += mwst;
        lauf.eigeneAlle += mwst;
      }
      return;
    }
    lauf.basis += *betrag;
    lauf.basisAlle += *betrag;
    const bool stpg = art_ == Blattart::Anwalt
                          ? KlasseDerKennung(z.code) == Zeilenklasse::StpfAuslage
                          : NotarklasseDer(z.code) == Notarklasse::StpfAuslage;
    if (stpg) {
      // Regel "steuerpflichtige Auslage": the VAT a taxable disbursement states (columns 87-96) is
      // in its amount already; its net is taxed and the VAT line leaves the stated VAT out, so it
      // counts once (docs/feecalc32.md, DECISIONS "Mended faults").
      const Geprueft<double> mwst = ZeilenZahl(z.text, kSpalteStpflMwst, "Die Steuer");
      if (mwst && *mwst > 0) {
        lauf.enthalten += Cent(*mwst);
        lauf.enthaltenAlle += Cent(*mwst);
        if (z.netto) lauf.nettoEnthalten += Cent(*mwst);
      }
    }
  }

  // The rate a VAT line states in its text: the number in front of its "%" ("19,00 % Umsatzsteuer",
  // "zzgl. 16 % USt"), in hundredths of a percent; none when the text states none.
  std::optional<int64_t> Steuersatz(std::size_t i) {
    const std::string_view text = zeilen_[i].text.substr(0, kSpalteText.breite);
    const std::size_t prozent = text.find('%');
    if (prozent == std::string_view::npos) return std::nullopt;
    std::size_t ende = prozent;
    while (ende > 0 && text[ende - 1] == ' ') --ende;
    std::size_t anfang = ende;
    while (anfang > 0 && (std::isdigit(static_cast<unsigned char>(text[anfang - 1])) ||
                          text[anfang - 1] == ',' || text[anfang - 1] == '.'))
      --anfang;
    if (anfang == ende) return std::nullopt;
    const Geprueft<double> satz =
        ZahlLesen(text.substr(anfang, ende - anfang), "Der Steuersatz", kMwstSatz);
    if (!satz) return std::nullopt;
    return Cent(*satz);
  }

  void Mwst(Lauf& lauf, std::size_t i) {
    // A VAT line whose text states no rate is not checked against one.
    const std::optional<int64_t> satz = Steuersatz(i);
    if (satz && lauf.beruehrt) {
      // Regel "weitere Umsatzsteuerzeile": a further VAT line at the rate of the one above takes
      // the VAT of the whole base of the instance less the VAT lines above, so that together
      // they are its VAT rounded once, on the lawyer's sheet and on the notary's alike
      // (docs/feecalc32.md, docs/costcalc32.md "VAT is never taxed again"); at another rate (a
      // rate change) it takes the rows below the last VAT line.
      const bool ganz = lauf.mwstGesehen && lauf.satz == satz;
      const int64_t roh = ganz ? lauf.basisAlle : lauf.basis;
      const int64_t enthalten = ganz ? lauf.enthaltenAlle : lauf.enthalten;
      // The VAT of the base in cents, half away from zero (`satz` in hundredths of a percent).
      auto mwstMit = [&](int64_t enthalten) {
        const int64_t basis = roh - (*satz != 0 ? enthalten : 0);
        const int64_t betrag = (std::llabs(basis) * *satz + 5000) / 10000;
        int64_t erwartet = basis < 0 ? -betrag : betrag;
        if (*satz != 0) erwartet -= enthalten;
        return erwartet + (ganz ? lauf.eigeneAlle - lauf.mwstZeilen : lauf.eigeneMwst);
      };
      const int64_t erwartet = mwstMit(enthalten);
      // Regel "Anteile centgenau": below a share of the lawyer's sheet the stated VAT is the
      // participant's part of it, divided cent-exact as the share is: up to a cent above her
      // fraction, which lowers her VAT by that cent. Regel "Anteile je Tabelle": on the notary's
      // KostO sheet her part of the stated VAT is her entry of its own share table, cut
      // cent-exact: a cent above or below her fraction rounded.
      const int64_t schritt = enthalten < 0 ? -1 : 1;
      const bool centMehr =
          lauf.enthaltenGeteilt &&
          (Gelesen(i) == mwstMit(enthalten + schritt) ||
           (art_ == Blattart::NotarKostO && Gelesen(i) == mwstMit(enthalten - schritt)));
      if (!centMehr)
        Vergleichen(i, erwartet,
                    "Regel \"Umsatzsteuer\": der Satz der Zeile auf die Beträge darüber, die "
                    "Umsatzsteuer tragen (nicht auf Umsatzsteuer, Gerichtskosten, Zinsen, "
                    "Zahlungen)");
    }
    const int64_t gelesen = Gelesen(i);
    lauf.laufend += gelesen;
    if (lauf.mwstGesehen && lauf.satz != satz) {
      // Another rate: this line took the rows below the last VAT line, its own base.
      lauf.basisAlle = lauf.basis;
      lauf.enthaltenAlle = lauf.enthalten;
      lauf.eigeneAlle = lauf.eigeneMwst;
      lauf.mwstZeilen = 0;
    }
    lauf.mwstZeilen += gelesen;
    lauf.satz = satz;
    lauf.mwstGesehen = true;
    // Every amount bears the VAT once: a later VAT line takes only what stands below this one.
    lauf.basis = 0;
    lauf.enthalten = 0;
    lauf.enthaltenGeteilt = false;
    lauf.eigeneMwst = 0;
  }

  void Anteil(Lauf& lauf, std::size_t i) {
    const Zeile& z = zeilen_[i];
    const bool quote = z.code.starts_with("oQ");
    if (!quote && !z.code.starts_with("oP")) return;
    const Geprueft<long> zaehler =
        ZeilenAnzahl(z.text, kSpalteAnteilZaehler, "Der Zähler", kJedeNummer);
    const Geprueft<long> nenner =
        quote ? ZeilenAnzahl(z.text, kSpalteAnteilNenner, "Der Nenner", kJedeNummer)
              : Geprueft<long>(10000);
    if (!zaehler || !nenner || *nenner == 0) return;  // no fraction: the row stands as it is
    // A numerator in hundredths of a percent over 10000 (or 100) is a percentage.
    const double faktor = AnteilIstProzent(*zaehler, *nenner)
                              ? static_cast<double>(*zaehler) / 10000
                              : static_cast<double>(*zaehler) / static_cast<double>(*nenner);
    auto teil = [faktor](int64_t cent) {
      const int64_t betrag = std::llround(std::fabs(static_cast<double>(cent)) * faktor);
      return cent < 0 ? -betrag : betrag;
    };
    const std::optional<int64_t> steht = Zahl(i, BetragsSpalte(art_), "Der Betrag");
    if (!steht) return;
    // Regel "Anteile centgenau": the parts of the participants add up to the whole; the cents
    // the division cuts go one each to the first participants (docs/feecalc32.md, the shares of
    // a sheet, cent-exact), so a share lies between its fraction cut and one cent above; on the
    // lawyer's sheet each kind of amount is divided by itself (the fees with the other net
    // amounts, travel, taxable disbursements), and the share may hold a cent of each.
    // Regel "Anteile je Tabelle": the notary's KostO share line is the participant's part of the
    // fees and disbursements and her part of the taxable disbursements, each cent-exact on its
    // own (the two share tables, docs/costcalc32.md), so it lies between the two fractions cut
    // and a cent above each.
    // Each part lies between its fraction cut towards zero and a cent further from zero, on
    // the side of its own sign: a cent a positive part takes lowers a negative share (fees less
    // an advance invoice, -810,20, and travel, 89,94: the half is -405,10 and 44,98, -360,12).
    const bool jeTabelle = art_ == Blattart::NotarKostO && lauf.nettoStpg != 0;
    std::vector<int64_t> teile;
    if (jeTabelle)
      teile = {lauf.netto - lauf.nettoStpg, lauf.nettoStpg};
    else if (art_ == Blattart::Anwalt && lauf.nettoArten != 0)
      teile.assign(std::begin(lauf.nettoJeArt), std::end(lauf.nettoJeArt));
    else
      teile = {lauf.netto};
    int64_t unten = 0;
    int64_t oben = 0;
    for (const int64_t teil : teile) {
      if (teil == 0) continue;
      const int64_t cut =
          static_cast<int64_t>(std::floor(std::fabs(static_cast<double>(teil) * faktor)));
      if (teil < 0) {
        unten -= cut + 1;
        oben -= cut;
      } else {
        unten += cut;
        oben += cut + 1;
      }
    }
    if (lauf.beruehrt && !(*steht >= unten && *steht <= oben))
      Befund(i, Euro(*steht) + " statt " + Euro(teil(lauf.netto)) +
                    " (Regel \"Anteil\": " + (quote ? "der Bruch" : "der Prozentsatz") +
                    " der Zeile vom Netto der Gebühren und Auslagen darüber)");
    // The share stands for the net amounts above it: on the lawyer's sheet with the amounts
    // outside the net sum (court costs, interest, payments, which count whole, as the shares'
    // end sum takes them) it is the running total now; the notary's sheet functions start the
    // running total anew at the share. Alone it is the base of the VAT below it: of the stated
    // VAT and of the items passed through its share.
    // Regel "Endsumme unter dem Anteil": there the end sum of both notary's sheets still takes
    // the court costs and payments above the share whole, as the shares' end sum does
    // (docs/costcalc32.md).
    lauf.laufend = *steht + (art_ == Blattart::Anwalt ? lauf.ausserNetto : 0);
    if (art_ != Blattart::Anwalt) lauf.ausserVorAnteil = lauf.ausserNetto;
    lauf.enthalten = teil(lauf.nettoEnthalten);
    lauf.enthaltenGeteilt =
        (art_ == Blattart::Anwalt || art_ == Blattart::NotarKostO) && lauf.enthalten != 0;
    lauf.basis = *steht - teil(lauf.nettoOhneMwst);
    lauf.eigeneMwst = 0;
    lauf.basisAlle = lauf.basis;
    lauf.enthaltenAlle = lauf.enthalten;
    lauf.eigeneAlle = lauf.mwstZeilen = 0;
    lauf.satz.reset();
    if (!quote) {
      // The kinds go on at their part of the share; the cents of the division stay with the fees.
      int64_t rest = *steht;
      for (int art = 1; art < 3; ++art) {
        lauf.nettoJeArt[art] = teil(lauf.nettoJeArt[art]);
        rest -= lauf.nettoJeArt[art];
      }
      lauf.nettoJeArt[0] = rest;
      lauf.netto = *steht;
      lauf.nettoEnthalten = lauf.enthalten;
      lauf.nettoOhneMwst = teil(lauf.nettoOhneMwst);
      lauf.nettoStpg = teil(lauf.nettoStpg);
    }
  }

  Blattart art_;
  std::vector<Zeile> zeilen_;
  std::vector<std::string> befunde_;
};

bool HatSummenKennung(std::string_view zeile) {
  if (zeile.size() < 80) return false;
  const std::string_view code = zeile.substr(kSpalteKennung.start, kSpalteKennung.breite);
  return code == kennung::kInstanz || code == kennung::kZwischensumme || code == kennung::kMwst ||
         code == kennung::kEndsumme || code == kennung::kGesamt;
}

}  // namespace

bool IstKostenblatt(const std::vector<std::string>& zeilen) {
  for (const std::string& zeile : zeilen)
    if (HatSummenKennung(zeile)) return true;
  return false;
}

std::vector<std::string> SummenPruefen(Blattart art, const std::vector<std::string>& vorher,
                                       const std::vector<std::string>& nachher) {
  std::multiset<std::string_view> alt(vorher.begin(), vorher.end());
  std::vector<Zeile> zeilen;
  zeilen.reserve(nachher.size());
  for (const std::string& text : nachher) {
    Zeile z;
    z.text = text;
    const KostenBlattZeile zeile(text);
    z.code = std::string(zeile.Kennung());
    if (auto it = alt.find(text); it != alt.end())
      alt.erase(it);
    else
      z.neu = true;
    if (art == Blattart::Anwalt)
      AnwaltsRolle(z);
    else
      NotarRolle(z, art);
    zeilen.push_back(std::move(z));
  }
  return Pruefung(art, std::move(zeilen)).Befunde();
}

std::vector<std::string> ZeilenBytesPruefen(const std::vector<std::string>& vorher,
                                            const std::vector<std::string>& nachher,
                                            const std::set<std::string>& bekannt) {
  std::multiset<std::string_view> alt(vorher.begin(), vorher.end());
  std::vector<std::string> befunde;
  for (std::size_t i = 0; i < nachher.size(); ++i) {
    const std::string& zeile = nachher[i];
    if (auto it = alt.find(zeile); it != alt.end()) {
      alt.erase(it);
      continue;
    }
    if (bekannt.count(zeile)) continue;  // a copy of a line the host or a call made before
    const std::string code =
        zeile.size() >= 80 ? zeile.substr(kSpalteKennung.start, kSpalteKennung.breite) : "?";
    if (zeile.find('\0') != std::string::npos)
      befunde.push_back("Zeile " + std::to_string(i) + " (" + code + "): enthält ein NUL-Byte");
    else if (zeile.size() < static_cast<std::size_t>(kZeilenLaenge))
      befunde.push_back("Zeile " + std::to_string(i) + " (" + code + "): nur " +
                        std::to_string(zeile.size()) +
                        " Zeichen statt 150, von einem NUL-Byte in Spalte " +
                        std::to_string(zeile.size()) + " abgeschnitten");
    else if (zeile.size() > static_cast<std::size_t>(kZeilenLaenge))
      befunde.push_back("Zeile " + std::to_string(i) + " (" + code +
                        "): " + std::to_string(zeile.size()) +
                        " Zeichen, über die 150 Spalten der Zeile hinaus");
  }
  return befunde;
}

}  // namespace kvi::host
