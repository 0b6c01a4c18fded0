// The totals of a lawyer's cost-sheet instance: rows of amounts as entered, the flat rate for
// postage and telecommunication (§ 26 BRAGO, Nr. 7002 VV RVG), fee shares, sub-total, VAT,
// end sum, and the passes after the instance (shares behind the last end sum, grand total).
#include "feecalc32/sheet/cost_sheet_totals.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "common/mask_function.h"
#include "feecalc32/fees/fee_position.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/sheet/flat_rate_base.h"
#include "sheetcore/sheet_line/line_class.h"

namespace {

using kvi::InstanzLauf;
using kvi::KostenBlattZeile;
using kvi::LaufendeSummen;
using kvi::Schritt;
namespace kennung = kvi::kennung;

// The labels of an end sum, by sign and language, and where the instance name stands behind it.
struct EndsummenLabel {
  std::string_view label;   // written from column 0
  std::string_view pruefe;  // a row beginning with this already carries the label
  int nameSpalte;           // column of the instance name behind the label
  int nameLaenge;           // characters of the instance name
};
constexpr EndsummenLabel kEndsumme{"Endsumme ", "Endsumme", 9, 41};
constexpr EndsummenLabel kTotal{"Total ", "Total", 6, 41};
constexpr EndsummenLabel kGuthaben{"Ihr Guthaben ", "Ihr Guthaben", 13, 37};
constexpr EndsummenLabel kCredit{"Your Credit ", "Your Credit", 12, 37};

const EndsummenLabel& LabelFuer(bool negativ, bool englisch) {
  if (negativ) return englisch ? kCredit : kGuthaben;
  return englisch ? kTotal : kEndsumme;
}

// ---------------------------------------------------------------------------------------------
// Rows of amounts as entered

// A flat fee that carries its own VAT (a '1' at column 96): kept out of the VAT base, its VAT
// added as given.
void EigeneMwstBuchen(LaufendeSummen& s, const KostenBlattZeile& zeile) {
  if (zeile.Zeichen(kvi::kSpaltePauschaleEigeneMwst.start) != '1') return;
  const double betrag = zeile.Betrag();
  const double mwst = zeile.Zahl(kvi::kSpaltePauschaleMwst);
  if (zeile.Kennung()[0] == 'a') {
    s.EigenMwstNetto += betrag;
    s.EigenMwstBetrag += mwst;
  } else {
    s.EigenMwstNettoAbzug -= betrag;
    s.EigenMwstBetragAbzug += mwst;
  }
}

// The VAT on the running total of `s` at `satz` percent. Court costs, interest, payments received
// and invoice amounts above the VAT row stay out of its base (§ 10 (1) S. 6 UStG: paid in the
// client's name; a payment is deducted after the VAT), and so does the VAT that taxable
// disbursements state: their net is taxed, their stated VAT stands once in their amounts
// (UstBasis). Flat fees that carry their own VAT stay out of the base, on the added and on the
// credited side alike, and bring their own VAT instead.
double MwstDerSummenAb(const LaufendeSummen& s, double satz) {
  const double basis = s.Ust.Basis(s.Laufsumme - s.EigenMwstNetto + s.EigenMwstNettoAbzug, satz);
  const double mwst = Runden(std::fabs(basis) * satz / 100);
  return s.Ust.NeueMwst((basis < 0 ? -mwst : mwst) - s.Ust.Enthalten(satz) + s.EigenMwstBetrag -
                        s.EigenMwstBetragAbzug);
}

// The same from where the base of the VAT rows at the rate of the last one begins.
double MwstDerSummen(const LaufendeSummen& s, double satz) {
  if (!s.mwstAnfang) return MwstDerSummenAb(s, satz);
  const kvi::MwstStand& a = *s.mwstAnfang;
  LaufendeSummen seit = s;
  seit.Laufsumme -= a.Laufsumme;
  seit.EigenMwstNetto -= a.EigenMwstNetto;
  seit.EigenMwstNettoAbzug -= a.EigenMwstNettoAbzug;
  seit.EigenMwstBetrag -= a.EigenMwstBetrag;
  seit.EigenMwstBetragAbzug -= a.EigenMwstBetragAbzug;
  seit.Ust.ohneUst -= a.Ust.ohneUst;
  seit.Ust.enthalten -= a.Ust.enthalten;
  seit.Ust.mwstZeilen -= a.Ust.mwstZeilen;
  return MwstDerSummenAb(seit, satz);
}

bool GleicherSatz(double a, double b) {
  return std::llround(a * 100) == std::llround(b * 100);
}

Schritt BetragsZeile(InstanzLauf& lauf, const KostenBlattZeile& zeile) {
  LaufendeSummen& s = lauf.summen;
  const std::string_view code = zeile.Kennung();
  const double betrag = zeile.Betrag();
  const kvi::Laufrolle rolle = kvi::RolleImLauf(code);
  if (rolle == kvi::Laufrolle::Zeitgebuehr) {
    ++s.GebuehrPositionen;
    s.Gebuehrensumme += betrag;
    s.Laufsumme += betrag;
    s.Nettosumme += betrag;
    if (lauf.DmArtImEuroBuero()) {
      double dm = 0;
      Betrag_DM(betrag, &dm, "ED");
      s.GebuehrensummeDM += dm;
    }
  } else if (rolle == kvi::Laufrolle::Zeitbeleg) {
    s.Gebuehrensumme += betrag;
    s.Laufsumme += betrag;
    s.Nettosumme += betrag;
  } else if (rolle == kvi::Laufrolle::Anrechnung) {
    // A fee credited with the amount entered (Vorbem. 3 Abs. 4 VV): it stands negative and lowers
    // the sub-total, the VAT and the end sum as a credited catalogue fee does.
    kvi::GebuehrSummieren(s, betrag, zeile.Zeichen(kvi::kSpalteZweiteSumme.start) == '1', true);
  } else if (rolle == kvi::Laufrolle::Pauschale) {
    if (zeile.Zeichen(kvi::kSpalteZweiteSumme.start) != '1') s.Pauschalensumme += betrag;
    s.Laufsumme += betrag;
    s.Nettosumme += betrag;
    if (zeile.Zeichen(kvi::kSpaltePauschaleAlsGebuehr.start) == 'S') ++s.GebuehrPositionen;
    EigeneMwstBuchen(s, zeile);
  } else if (rolle == kvi::Laufrolle::Auslage) {
    s.Auslagensumme += betrag;
    s.Laufsumme += betrag;
    // A deducted advance invoice is stated net: a share divides it with the fees, as the shares
    // of an instance do (left out of the net sum, the share took the fees whole and the
    // deduction dropped out of the sums below it).
    s.Nettosumme += betrag;
    // An expense marked "AUSLA" counts as a fee position and joins the base of the flat rate.
    if (code != kennung::kHebegebuehr &&
        zeile.Feld(kvi::kSpalteAuslagenMarke) == kvi::marke::kAuslage) {
      ++s.GebuehrPositionen;
      if (betrag == 1.00) ++s.FestePositionen;
      s.Gebuehrensumme += betrag;
    }
  } else if (rolle == kvi::Laufrolle::Fremdgeld) {
    s.Fremdsumme += betrag;
    s.Laufsumme += betrag;
  } else if (rolle == kvi::Laufrolle::Zahlung) {
    s.Zahlungssumme += betrag;
    s.Laufsumme += betrag;
  } else {
    return Schritt::NichtMeins;
  }
  return Schritt::Erledigt;
}

// ---------------------------------------------------------------------------------------------
// Flat rate "aAUSL" and flat rate of the second kind "aAUSS"

Schritt PauschaleZeile(InstanzLauf& lauf, KostenBlattZeile& zeile, bool zweiteArt) {
  KostenBlattRechnung& r = lauf.rechnung;
  LaufendeSummen& s = lauf.summen;
  const auto gesetzt = [](const char* text) { return text && text[0] == '1'; };

  // 1. The base: the fees of the instance (in DM for a DM kind in an EUR office); for legal
  // aid the fees priced again under the legal-aid tables. An earlier flat rate of the call is
  // never part of it.
  double basis = 0;
  kvi::GebuehrArt art = lauf.Art();
  if (!zweiteArt &&
      (art == kvi::GebuehrArt::P || art == kvi::GebuehrArt::Q || art == kvi::GebuehrArt::W)) {
    lauf.zeilen.Abgleichen(lauf.ende + 1);
    basis = PauschaleGrundlageBerechnen(r.Maske, &lauf.zeilen.Liste(), lauf.start, lauf.ende,
                                        r.Anteilsfaktor, art, &s.GebuehrPositionen,
                                        &s.FestePositionen, r.Waehrung);
    lauf.ArtSetzen(art);
    if (basis == -1) return Schritt::Abbruch;  // reported by the base
  } else {
    const bool inDM = lauf.DmArtImEuroBuero();
    const double gebuehren = inDM ? s.GebuehrensummeDM : s.Gebuehrensumme;
    double pauschalen = s.Pauschalensumme;
    if (inDM) Betrag_DM(pauschalen, &pauschalen, "ED");
    if (zweiteArt)
      basis = gebuehren + pauschalen;
    else if (s.Pauschalensumme != 0 && s.Gebuehrensumme == 0 && s.GebuehrensummeDM == 0)
      basis = pauschalen;  // an instance of flat fees only
    else
      basis = gebuehren;
  }
  const bool inDM = lauf.DmArtImEuroBuero();

  // 2. The base before the share factor of the region.
  const double faktorProzent = kvi::HalbWegVonNull(r.Anteilsfaktor * 100);
  if (gesetzt(r.PauschaleOhneFaktor) && r.Anteilsfaktor < 1 && faktorProzent != 0) {
    if (zweiteArt)
      basis = std::trunc(basis * 100) / faktorProzent;
    else if (s.FestePositionen != s.GebuehrPositionen)
      basis = Runden(basis * 100) / faktorProzent;
  }
  // 3.-5. The percentage, the share factor, the rounding.
  double pauschale = basis * r.PauschaleProzent / 100;
  if (gesetzt(r.PauschaleMitFaktor)) pauschale *= r.Anteilsfaktor;
  pauschale = lauf.Dm() || inDM ? Glatt(pauschale) : kvi::CentRunden(pauschale);
  // 6.-7. Held to the highest flat rate, converted to DM for a fee priced in DM.
  double hoechstbetrag = r.PauschaleHoechstbetrag;
  if (inDM) Betrag_DM(hoechstbetrag, &hoechstbetrag, "ED");
  if (pauschale > hoechstbetrag) pauschale = hoechstbetrag;
  // 8. A DM flat rate in an EUR office: the DM figure in the text "(... DM)", the amount in EUR.
  if (inDM) {
    if (!zweiteArt) {
      const std::size_t dm = zeile.Feld(kvi::kSpalteText).find(" DM)");
      if (dm != std::string_view::npos && dm >= 5)
        zeile.FeldRechtsSetzen({static_cast<int>(dm) - 5, 5}, kvi::ZahlFuerSpalte(pauschale, 5, 2));
    }
    Betrag_DM(pauschale, &pauschale, "DE");
  }
  // 9. Written, and read back from the row as the sums take it.
  zeile.ZahlSetzen(kvi::kSpalteBetrag, pauschale);
  const double geschrieben = zeile.Betrag();
  s.Pauschale += geschrieben;
  s.Laufsumme += geschrieben;
  s.Nettosumme += geschrieben;
  return Schritt::Erledigt;
}

// ---------------------------------------------------------------------------------------------
// Shares, sub-total, VAT, end sum

// "oQUOT": the fraction of the net sum; "oPROZ": the percentage in hundredths of a percent. The
// share stands for the net amounts above it; court costs, money held, interest, payments and
// invoices entered against the sheet above it are no part of the fees it divides and count whole
// beside it, in the running total that the sub-totals and the end sum below take (the shares of
// an instance and the shares behind the end sum keep them so).
Schritt AnteilZeile(InstanzLauf& lauf, KostenBlattZeile& zeile) {
  LaufendeSummen& s = lauf.summen;
  const double zaehler = zeile.Zahl(kvi::kSpalteAnteilZaehler);
  double anteil = 0;
  switch (zeile.Kennung()[1]) {
    case 'Q': {
      const double nenner = zeile.Zahl(kvi::kSpalteAnteilNenner);
      if (nenner == 0) return Schritt::Erledigt;  // no fraction: the row stands as it is
      anteil = kvi::AnteilVon(s.Nettosumme, zaehler, nenner);
      break;
    }
    case 'P':
      anteil = kvi::AnteilVon(s.Nettosumme, zaehler, 10000);
      s.Nettosumme = anteil;
      break;
    default:
      return Schritt::Erledigt;
  }
  s.Laufsumme = anteil + s.Fremdsumme + s.Zahlungssumme;
  zeile.ZahlSetzen(kvi::kSpalteBetrag, anteil);
  // The share makes the running total anew: the VAT rows below it take their base from here.
  s.letzterMwstSatz.reset();
  s.mwstAnfang.reset();
  return Schritt::Erledigt;
}

Schritt ZwischensummeZeile(InstanzLauf& lauf, KostenBlattZeile& zeile, int index) {
  zeile.ZahlSetzen(kvi::kSpalteBetrag, lauf.summen.Laufsumme);
  lauf.StrichZiehen(index - 1, '-');
  return Schritt::Erledigt;
}

// The VAT row: the VAT on the running total (MwstDerSummen) at the rate the row states (the
// first VAT row's rate is the instance's, MwstSatzLesen). A VAT row at another rate than the one
// above it (a rate change) taxes the rows below that one, which took the rows above it.
Schritt MwstZeile(InstanzLauf& lauf, KostenBlattZeile& zeile) {
  LaufendeSummen& s = lauf.summen;
  const double satz = s.letzterMwstSatz ? zeile.Zahl(kvi::kSpalteMwstSatz) : lauf.rechnung.MwstSatz;
  if (s.letzterMwstSatz && !GleicherSatz(*s.letzterMwstSatz, satz))
    s.mwstAnfang = s.nachLetzterMwst;
  s.Mwst = MwstDerSummen(s, satz);
  zeile.ZahlSetzen(kvi::kSpalteBetrag, s.Mwst);
  const double geschrieben = zeile.Betrag();
  s.Laufsumme += s.Mwst;
  s.letzterMwstSatz = satz;
  s.nachLetzterMwst = {s.Laufsumme,       s.EigenMwstNetto,       s.EigenMwstNettoAbzug,
                       s.EigenMwstBetrag, s.EigenMwstBetragAbzug, s.Ust};
  // The pass counts the row into the VAT base behind this step.
  s.nachLetzterMwst.Ust.mwstZeilen += geschrieben;
  return Schritt::Erledigt;
}

// "Endsumme " / "Ihr Guthaben " (English "Total " / "Your Credit ") by the sign of the total; the
// instance name behind the label moves with it.
Schritt EndsummeZeile(InstanzLauf& lauf, KostenBlattZeile& zeile, int index) {
  const bool englisch = zeile.Zeichen(kvi::kSpalteSprache.start) == 'e';
  const bool negativ = lauf.summen.Laufsumme < 0;
  const EndsummenLabel& label = LabelFuer(negativ, englisch);
  if (!zeile.Feld(kvi::kSpalteText).starts_with(label.pruefe)) {
    // The name stood behind the label of the other sign: it moves to behind the new one.
    const EndsummenLabel& alt = LabelFuer(!negativ, englisch);
    char* text = zeile.data();
    const int ende = kvi::kSpalteText.ende();
    const int laenge = ende - std::max(alt.nameSpalte, label.nameSpalte);
    std::memmove(text + label.nameSpalte, text + alt.nameSpalte, laenge);
    for (int i = label.nameSpalte + laenge; i < ende; ++i) text[i] = ' ';
    std::memcpy(text, label.label.data(), label.label.size());
  }
  zeile.ZahlSetzen(kvi::kSpalteBetrag, lauf.summen.Laufsumme);
  lauf.StrichZiehen(index - 1, '-');
  lauf.StrichZiehen(index + 1, '=');
  return Schritt::Erledigt;
}

// ---------------------------------------------------------------------------------------------
// Closing passes

// Share rows behind the last end sum of the sheet: they take the net sum of this instance plus
// the amounts outside the fee base and the payments. Returns the first row behind the last end
// sum or grand total when share rows stand there, else -1.
int AnteileHinterEndsumme(InstanzLauf& lauf) {
  KostenBlattZeile zeile;
  bool anteile = false;
  int summenZeile = 0;
  for (int i = lauf.zeilen.Anzahl() - 1; i >= 1 && lauf.zeilen.Lesen(i, zeile); --i) {
    const std::string_view code = zeile.Kennung();
    if (code == kennung::kEndsumme || code == kennung::kGesamt) {
      summenZeile = i;
      break;
    }
    if (code.starts_with("oP") || code.starts_with("oQ")) anteile = true;
  }
  return anteile ? summenZeile : -1;
}

void AnteileNachrechnen(InstanzLauf& lauf, int summenZeile) {
  LaufendeSummen& s = lauf.summen;
  KostenBlattZeile zeile;
  if (lauf.kopfGefunden) {
    for (int i = 0; i < lauf.start && lauf.zeilen.Lesen(i, zeile); ++i) {
      if (kvi::RolleImLauf(zeile.Kennung()) == kvi::Laufrolle::Fremdgeld)
        s.Fremdsumme += zeile.Betrag();
      if (zeile.KennungIst(kennung::kZahlung)) s.Zahlungssumme += zeile.Betrag();
    }
  }
  // Only the rows behind the last end sum: share rows inside later instances are theirs.
  for (int i = std::max(lauf.ende, summenZeile); lauf.zeilen.Lesen(i, zeile); ++i) {
    const std::string_view code = zeile.Kennung();
    if (code.starts_with("oP")) {
      s.Nettosumme = kvi::AnteilVon(s.Nettosumme, zeile.Zahl(kvi::kSpalteAnteilZaehler), 10000);
    } else if (code.starts_with("oQ")) {
      s.Nettosumme = zeile.Zahl(kvi::kSpalteAnteilBetrag);
    } else {
      continue;
    }
    zeile.ZahlSetzen(kvi::kSpalteBetrag, s.Nettosumme + s.Fremdsumme + s.Zahlungssumme);
    lauf.zeilen.Schreiben(i, zeile);
  }
}

// The running total of the instance above the grand total when it has no end sum and is not
// the instance recalculated (whose running total the pass has): the rows from its header, added
// and subtracted rows and VAT, a sub-total or a share line making it anew. 0 when there is none.
double OffeneInstanzVorDerGesamtsumme(InstanzLauf& lauf) {
  KostenBlattZeile zeile;
  int kopf = -1;
  bool offen = false;
  double laufend = 0;
  kvi::UstBasis draussen;  // the court costs, interest and payments a share stands beside
  for (int i = 0; lauf.zeilen.Lesen(i, zeile); ++i) {
    const std::string_view code = zeile.Kennung();
    if (code == kennung::kInstanz) {
      kopf = i;
      offen = true;
      laufend = 0;
      draussen = {};
    } else if (code == kennung::kEndsumme) {
      offen = false;
    } else if (code == kennung::kGesamt) {
      return offen && kopf != lauf.start ? laufend : 0;
    } else if (!code.empty() && (code[0] == 'a' || code[0] == 's' || code[0] == 'p')) {
      laufend += zeile.Betrag();
    } else if (!code.empty() && code[0] == 'z') {
      laufend = zeile.Betrag();
    } else if (!code.empty() && code[0] == 'o') {
      laufend = zeile.Betrag() + draussen.ohneUst;
    }
    draussen.Zeile(zeile);
  }
  return 0;
}

// The instance name behind the label of this instance's end sum, and the grand total: the sum
// of the end sums of the sheet, plus the running total of an instance without one: this
// instance's, or that of the instance above the grand total.
void GesamtsummeRechnen(InstanzLauf& lauf) {
  kvi::BlattZeilen& zeilen = lauf.zeilen;
  KostenBlattZeile zeile;
  if (lauf.endsummeGefunden && zeilen.Lesen(lauf.ende, zeile)) {
    for (const EndsummenLabel* label : {&kEndsumme, &kTotal, &kGuthaben, &kCredit}) {
      if (!zeile.Feld(kvi::kSpalteText).starts_with(label->pruefe)) continue;
      // The label is written again with its blank: a sheet stored with "Total" directly in
      // front of the name gets the blank here.
      zeile.FeldSetzen({0, label->nameSpalte}, label->label);
      zeile.FeldSetzen({label->nameSpalte, label->nameLaenge},
                       std::string_view(lauf.instanzName).substr(0, label->nameLaenge));
      zeilen.Schreiben(lauf.ende, zeile);
      break;
    }
  }
  double gesamt = lauf.endsummeGefunden ? 0 : lauf.summen.Laufsumme;
  for (int i = 0; zeilen.Lesen(i, zeile); ++i)
    if (zeile.KennungIst(kennung::kEndsumme)) gesamt += zeile.Betrag();
  gesamt += OffeneInstanzVorDerGesamtsumme(lauf);
  for (int i = 0; zeilen.Lesen(i, zeile); ++i) {
    if (!zeile.KennungIst(kennung::kGesamt)) continue;
    zeile.ZahlSetzen(kvi::kSpalteBetrag, gesamt);
    zeilen.Schreiben(i, zeile);
  }
}

}  // namespace

double MwstSatzLesen(CKVI_Window* mask, const TListBox* list, int fromLine, int toLine) {
  try {
    KostenBlattZeile zeile;
    for (int i = std::max(fromLine, 0); list && i < toLine && kvi::ZeileLesen(*list, i, zeile);
         ++i) {
      if (!zeile.KennungIst(kennung::kMwst)) continue;
      return zeile.Zahl(kvi::kSpalteMwstSatz);
    }
    return 0;
  } catch (const std::bad_alloc&) {
    return kvi::Report(mask, kvi::kMsgNoMemory, nullptr, kvi::kFailedNegative);
  }
}

double MwstSatzLesen(CKVI_Window* mask, const TFELDINFO* list, int fromLine, int toLine) {
  const TListBox* liste = list ? dynamic_cast<const TListBox*>(list->control) : nullptr;
  return MwstSatzLesen(mask, liste, fromLine, toLine);
}

namespace kvi {

bool InstanzLauf::Dm() const {
  return IstDM(rechnung.Waehrung);
}

bool InstanzLauf::Eur() const {
  return IstEUR(rechnung.Waehrung);
}

bool InstanzLauf::DmArtImEuroBuero() const {
  return Eur() && IstDmArt(Art());
}

void InstanzLauf::StrichZiehen(int index, char strich) {
  KostenBlattZeile zeile;
  if (!zeilen.Lesen(index, zeile)) return;
  // The line goes into an underline row of a sum only: never over a row's amount (a sum that
  // stands under another sum or an amount row directly), nor into a text row or the header of
  // the next instance (an end sum without its underline rows).
  const std::string_view code = zeile.Kennung();
  if (code != kennung::kZwischensummeStrich && code != kennung::kEndsummeStrich &&
      code != kennung::kGesamtStrich)
    return;
  const int laenge = Dm() ? 15 : 16;
  for (int i = 0; i < laenge; ++i) zeile.ZeichenSetzen(kSpalteBetrag.start + i, strich);
  zeilen.Schreiben(index, zeile);
}

Laufrolle RolleImLauf(ZeilenKennung code) {
  const Zeilenklasse klasse = KlasseDerKennung(code);
  if (klasse != Zeilenklasse::Pauschale && IstAnrechnung(code)) return Laufrolle::Anrechnung;
  switch (klasse) {
    case Zeilenklasse::Zeitgebuehr:
      return Laufrolle::Zeitgebuehr;
    case Zeilenklasse::Zeitbeleg:
      return Laufrolle::Zeitbeleg;
    case Zeilenklasse::Pauschale:
      return Laufrolle::Pauschale;
    case Zeilenklasse::Auslage:
    case Zeilenklasse::Reise:
    case Zeilenklasse::Hebegebuehr:
    case Zeilenklasse::StpfAuslage:
    case Zeilenklasse::AuslagenAbzug:
    case Zeilenklasse::RechnungAbzug:
      return Laufrolle::Auslage;
    case Zeilenklasse::Fremdgeld:
    case Zeilenklasse::Gerichtskosten:
    case Zeilenklasse::Zinsen:
      return Laufrolle::Fremdgeld;
    case Zeilenklasse::Zahlung:
    case Zeilenklasse::RechnungOffen:
    case Zeilenklasse::RechnungMwst:
      return Laufrolle::Zahlung;
    default:
      return Laufrolle::Keine;
  }
}

void UstBasis::Zeile(const KostenBlattZeile& zeile) {
  const std::string_view code = zeile.Kennung();
  const Laufrolle rolle = RolleImLauf(code);
  if (rolle == Laufrolle::Fremdgeld || rolle == Laufrolle::Zahlung) {
    ohneUst += zeile.Betrag();
  } else if (code == kennung::kMwst) {
    mwstZeilen += zeile.Betrag();
  } else if (KlasseDerKennung(code) == Zeilenklasse::StpfAuslage) {
    const double mwst = AngegebeneMwst(zeile);
    if (mwst > 0) {
      enthalten += mwst;
      enthaltenNetto += mwst;
    }
  } else if (code.starts_with("oQ")) {
    // The running total becomes the share of the net sum; the net sum stays.
    const double nenner = zeile.Zahl(kSpalteAnteilNenner);
    if (nenner == 0) return;  // no fraction: the row changes no sum
    // The amounts outside the VAT above it (court costs, interest, payments) stay in the running
    // total beside the share, and out of the base of the VAT below it.
    enthalten = AnteilVon(enthaltenNetto, zeile.Zahl(kSpalteAnteilZaehler), nenner);
    mwstZeilen = 0;
  } else if (code.starts_with("oP")) {
    // Net sum and running total both become the share.
    enthaltenNetto = enthalten = AnteilVon(enthaltenNetto, zeile.Zahl(kSpalteAnteilZaehler), 10000);
    mwstZeilen = 0;
  }
}

double MwstDerZeilen(const TListBox& liste, int von, int zeile, double satz) {
  LaufendeSummen s;
  KostenBlattZeile z;
  for (int i = std::max(von, 0); i < zeile && ZeileLesen(liste, i, z); ++i) {
    const std::string_view code = z.Kennung();
    const char rolle = code.empty() ? ' ' : code[0];
    if (rolle == 'a' || rolle == 's' || rolle == 'p') s.Laufsumme += z.Betrag();
    // A share row: the share, beside the amounts outside the VAT above it.
    if (rolle == 'o') s.Laufsumme = z.Betrag() + s.Ust.ohneUst;
    if (RolleImLauf(code) == Laufrolle::Pauschale) EigeneMwstBuchen(s, z);
    s.Ust.Zeile(z);
  }
  return MwstDerSummen(s, satz);
}

void GebuehrSummieren(LaufendeSummen& s, double betrag, bool zweiteSumme, bool abzug) {
  s.Nettosumme += betrag;
  s.Laufsumme += betrag;
  (zweiteSumme ? s.Gebuehrensumme2 : s.Gebuehrensumme) += betrag;
  if (abzug) s.Abzugssumme += betrag;
}

double AnteilVon(double basis, double zaehler, double nenner) {
  const double anteil = Runden(std::fabs(basis) * zaehler / nenner);
  return basis < 0 ? -anteil : anteil;
}

Schritt SummenZeileRechnen(InstanzLauf& lauf, KostenBlattZeile& zeile, int index) {
  const std::string_view code = zeile.Kennung();
  if (code == kennung::kAuslagenPauschale) return PauschaleZeile(lauf, zeile, false);
  if (code == kennung::kAuslagenPauschale2) return PauschaleZeile(lauf, zeile, true);
  if (code[0] == 'o') return AnteilZeile(lauf, zeile);
  if (code == kennung::kZwischensumme) return ZwischensummeZeile(lauf, zeile, index);
  if (code == kennung::kMwst) return MwstZeile(lauf, zeile);
  if (code == kennung::kEndsumme) return EndsummeZeile(lauf, zeile, index);
  return BetragsZeile(lauf, zeile);
}

int AbschlussRechnen(InstanzLauf& lauf) {
  const int summenZeile = AnteileHinterEndsumme(lauf);
  if (summenZeile >= 0 && lauf.zeilen.Anzahl() - 1 - lauf.ende >= 3)
    AnteileNachrechnen(lauf, summenZeile);
  if (lauf.kopfGefunden) GesamtsummeRechnen(lauf);
  return kDone;
}

}  // namespace kvi
