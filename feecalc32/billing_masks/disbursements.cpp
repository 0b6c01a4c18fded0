#include "feecalc32/billing_masks/disbursements.h"

#include <cstring>

#include "common/blanks.h"
#include "common/gate.h"
#include "feecalc32/billing_masks/text_widths.h"
#include "feecalc32/catalogue/fee_catalogue.h"
#include "feecalc32/sheet/share_lines.h"
#include "feecalc32/sheet_fill/cost_sheet_fill.h"
#include "sheetcore/mask_helpers/copy_pages.h"
#include "sheetcore/sheet_line/disbursement_text.h"

namespace kvi::abrechnung {

namespace {

constexpr int kItemKilometerBetrag = 13;
constexpr int kItemWaehrung = 14;
constexpr int kRahmenText = 70;
constexpr int kRahmenFeld = 10;         // a slot of the frame block
constexpr std::size_t kRahmenVor = 50;  // the frame block's slots begin at 50, as in a fee line

// The texts of one disbursement that placeholders and the fixed wording take.
struct Angaben {
  std::string art;
  bool reise = false;  // "REISE": absence money
  bool fahrt = false;  // "FAHRT": travel costs
  std::string anzahl;
  std::string datum;
  std::string anteil;
  std::string proKilometer;
  std::string waehrung;
};

// "#1" the date of travel costs and absence money, else the count; "#2" the share of absence
// money, else the count; "#3" the amount per kilometre; "#4" the currency; "#5" the share.
PlatzhalterTexte Platzhalter(const Angaben& a) {
  return {a.reise || a.fahrt ? a.datum : a.anzahl, a.reise ? a.anteil : a.anzahl, a.proKilometer,
          a.waehrung, a.anteil};
}

// The law a disbursement's fixed wording cites, and its provisions: copies and stored files,
// travel costs (by car, per kilometre), absence money.
struct AuslagenRecht {
  const char* kopien;
  const char* fahrt;
  const char* abwesenheit;
};
// § 27, § 28 BRAGO; § 17, § 18 StBGebV; Nr. 7000, 7003 and 7005 VV RVG.
constexpr AuslagenRecht kBrago{"§ 27 BRAGO", "§ 28 BRAGO", "§ 28 BRAGO"};
constexpr AuslagenRecht kStBGebV{"§ 17 StBGebV", "§ 18 StBGebV", "§ 18 StBGebV"};
constexpr AuslagenRecht kRvg{"Nr. 7000 VV", "Nr. 7003 VV", "Nr. 7005 VV"};

const AuslagenRecht& RechtDerAuslage(const std::string& gesetz, const std::string& tabellenCode) {
  if (gesetz.find("StBGebV") != std::string::npos) return kStBGebV;
  if (gesetz.starts_with("RVG") || tabellenCode == "RVG" || tabellenCode == "PVG") return kRvg;
  return kBrago;
}

// The disbursement in fixed wording into the emptied rows: copies and stored files in one line,
// travel costs and absence money with their date and share in one or two. Another kind has no
// wording and writes no row.
void FesterText(CKVI_Window* mask, const Args& args, int ersteAusgabe, const Angaben& a,
                const AuslagenRecht& recht, bool mitTag) {
  if (a.art != "COPY" && a.art != "COPYE" && !a.reise && !a.fahrt) return;
  if (a.art == "COPY") {
    AuslagenZeileSchreiben(mask, args, ersteAusgabe, a.anzahl + " Fotokopien gem. " + recht.kopien);
    return;
  }
  if (a.art == "COPYE") {
    AuslagenZeileSchreiben(mask, args, ersteAusgabe,
                           a.anzahl + " gespeicherte Dateien gem. " + recht.kopien);
    return;
  }
  if (!a.reise && !a.fahrt) return;
  std::string zeile = std::string(a.reise ? "Abwesenheitsgeld gem. " : "Fahrtkosten gem. ") +
                      (a.reise ? recht.abwesenheit : recht.fahrt);
  if (mitTag && a.reise) {
    AuslagenZeileSchreiben(mask, args, ersteAusgabe, zeile);
    zeile = "vom " + a.datum;
  } else if (mitTag) {
    zeile += " vom " + a.datum;
  }
  if (a.fahrt) {
    AuslagenZeileSchreiben(mask, args, ersteAusgabe, zeile);
    zeile = a.anzahl + " KM à " + a.proKilometer + " " + a.waehrung + " ";
  }
  zeile += (a.reise ? " (" : "(") + a.anteil + " Anteil)";
  AuslagenZeileSchreiben(mask, args, a.reise && !mitTag ? ersteAusgabe : ersteAusgabe + 1, zeile);
}

// One 10-character slot of the frame block: the text right-aligned, cut to the slot.
std::string RahmenFeld(const std::string& text) {
  return text.size() >= kRahmenFeld ? text.substr(text.size() - kRahmenFeld)
                                    : std::string(kRahmenFeld - text.size(), ' ') + text;
}

}  // namespace

KopienPreis KopienPreisFuer(const std::string& waehrung, const std::string& tabellenCode) {
  // § 27 BRAGO: 1,00 DM and 0,30 DM a page; Nr. 7000 VV: 0,50 EUR and 0,15 EUR.
  if (waehrung == "DM") return {1.00, 0.30, false};
  if (fuellen::IstDMFall(waehrung, tabellenCode)) return {1.00, 0.30, true};
  return {0.50, 0.15, false};
}

double DateiPreis(const std::string& code) {
  return code == "3" ? 1.50 : 2.50;
}

int AuslagenTextBilden(CKVI_Window* mask, const Args& args, const std::string& art,
                       int ersteVorlage, unsigned short reiseTag, long anzahl, long zaehler,
                       long nenner, const std::string& gesetz, const std::string& tabellenCode) {
  Angaben a;
  a.art = art;
  a.reise = art == "REISE";
  a.fahrt = art == "FAHRT";
  a.anzahl = std::to_string(anzahl);
  a.datum = DatumsText(reiseTag);
  a.anteil = Bruch(zaehler, nenner);
  a.proKilometer =
      KommaBetrag(MaskenZahl(mask, 0, args.Field(kItemKilometerBetrag), "Der Betrag").Wert());
  a.waehrung = ReadText(mask, 0, args.Field(kItemWaehrung), kWaehrungsText + 1);
  const int ersteAusgabe = ersteVorlage + kAuslagenVorlagen;

  AuslagenZeilenLeeren(mask, args, ersteAusgabe);
  if (!VorlagenZeilenSchreiben(mask, args, ersteVorlage, Platzhalter(a)))
    FesterText(mask, args, ersteAusgabe, a, RechtDerAuslage(gesetz, tabellenCode),
               reiseTag != KVI_NO_DATE);
  return 0;
}

int VerhandlungstagText(std::string& text, long tage, double satz) {
  text = "(" + std::to_string(tage) + (tage == 1 ? " Verhandlungstag à " : " Verhandlungstage à ") +
         KommaBetrag(satz) + " EUR)";
  return 0;
}

// Mode 0: copies and stored files priced, and the text lines of a disbursement written.
// Items: 1 literal kind ("COPY", "COPYE", "FAHRT", "REISE"), 2 law text ("nach StBGebV" or
// "StBGebV" for the tax advisers' sections, "RVG" for the numbers of the VV RVG; copies of an RVG
// fee table cite those too), 3-5 template lines, 6-8 output lines, then by kind:
//   COPY:  9 pages now, 10 pages billed before, 11 amount, 12 currency, 13 fee-table code,
//          14 the DM amount of a DM table in an EUR office
//   COPYE: 9 files, 11 amount, 12 price code ("3": 1,50 a file, else 2,50; "0" when absent)
//   other: 9 date, 10, 11 share numerator and denominator, 12 kilometres (FAHRT), 13 amount
//          per kilometre, 14 currency
int AuslagenBerechnen(CKVI_Window* mask, const Args& args) {
  const std::string art = args.Text(1);
  std::string gesetz = ReadText(mask, 0, args.Field(2), 21);
  gesetz = Stripped(gesetz);
  unsigned short tag = KVI_NO_DATE;
  long anzahl = 0, zaehler = 0, nenner = 0;
  std::string tabellenCode;
  // Pages, files, kilometres and trial days are counts: one below 0 is refused naming it (it once
  // priced -5 pages at -2,50 and wrote "(-2 Verhandlungstage à 100,00 EUR)").
  if (art == "COPY") {
    anzahl = static_cast<int32_t>(
        MaskenAnzahl(mask, 0, args.Field(9), "Die Anzahl", kvi::kJedeAnzahl).Wert());
    const long vorher = static_cast<int32_t>(
        MaskenAnzahl(mask, 0, args.Field(10), "Die Zahl der früheren Seiten").Wert());
    tabellenCode = ReadText(mask, 0, args.Field(13), 4);
    const KopienPreis preis = KopienPreisFuer(ReadText(mask, 0, args.Field(12), 4), tabellenCode);
    double betrag = SeitenKosten(vorher, anzahl, preis.erste, preis.weitere);
    if (preis.inEuroUmrechnen) {
      WriteDouble(mask, 0, args.Field(14), betrag);
      betrag = fuellen::Umrechnen(betrag, "DE");
    }
    WriteDouble(mask, 0, args.Field(11), betrag);
  } else if (art == "COPYE") {
    anzahl = static_cast<int32_t>(
        MaskenAnzahl(mask, 0, args.Field(9), "Die Anzahl", kvi::kJedeAnzahl).Wert());
    const std::string code = args.Has(12) ? ReadText(mask, 0, args.Field(12), 2) : "0";
    WriteDouble(mask, 0, args.Field(11), anzahl * DateiPreis(code));
  } else {
    tag = ReadDate(mask, 0, args.Field(9));
    zaehler = static_cast<int32_t>(
        MaskenAnzahl(mask, 0, args.Field(10), "Der Zähler des Anteils", kvi::kAnteilZaehler)
            .Wert());
    nenner = static_cast<int32_t>(
        MaskenAnzahl(mask, 0, args.Field(11), "Der Nenner", kvi::kAnteilZaehler).Wert());
    if (art == "FAHRT")
      anzahl = static_cast<int32_t>(
          MaskenAnzahl(mask, 0, args.Field(12), "Die Anzahl", kvi::kJedeAnzahl).Wert());
  }
  return AuslagenTextBilden(mask, args, art, 3, tag, anzahl, zaehler, nenner, gesetz, tabellenCode);
}

// Mode 10: the amount and text of trial days (days × rate) or of hours (hours × twice the
// amount of item 2).
// Items: 1 literal kind (not 0 trial days, 0 hours), 2 rate, 3 days (integer) or hours
// (amount), 4 amount, 5 text, 6 currency (hours).
int StundenOderVerhandlungstage(CKVI_Window* mask, const Args& args) {
  const double satz = MaskenZahl(mask, 0, args.Field(2), "Der Satz", kvi::kBetragAbNull).Wert();
  std::string text;
  if (args.Long(1) != 0) {
    const int32_t tage = static_cast<int32_t>(
        MaskenAnzahl(mask, 0, args.Field(3), "Die Zahl der Tage", kvi::kJedeAnzahl).Wert());
    // No trial days: no amount and no text (they were those of the call before).
    WriteDouble(mask, 0, args.Field(4), tage * satz);
    if (tage != 0) VerhandlungstagText(text, tage, satz);
  } else {
    const double stundenSatz = 2 * satz;
    const double stunden =
        MaskenZahl(mask, 0, args.Field(3), "Die Zahl der Stunden", kvi::kBetragAbNull).Wert();
    WriteDouble(mask, 0, args.Field(4), stundenSatz * stunden);
    StundenTextBilden(text, stunden, stundenSatz,
                      ReadText(mask, 0, args.Field(6), kWaehrungsText + 1).c_str());
  }
  WriteText(mask, 0, args.Field(5), text.substr(0, kAuslagenZeile));
  return kDone;
}

// Mode 11: the two texts of a frame fee ("Gebührenrahmen: ...", "Gegenstandswert: ...").
// Items: 1 lowest rate, 2 its denominator, 3 highest rate, 4 its denominator, 5 matter value,
// 6 table letter; of the parent mask: 7 fee-table code, 8 region, 9 region percentage,
// 10 currency; 11, 12 the two text fields.
int RahmenTexte(CKVI_Window* mask, const Args& args) {
  std::string block(kRahmenVor, ' ');
  block += RahmenFeld(
      DoubleText(MaskenZahl(mask, 0, args.Field(1), "Der Betrag").Wert(), kRahmenFeld, 2));
  block += RahmenFeld(std::to_string(
      static_cast<int32_t>(MaskenAnzahl(mask, 0, args.Field(2), "Die Anzahl").Wert())));
  block += RahmenFeld(
      DoubleText(MaskenZahl(mask, 0, args.Field(3), "Der Betrag").Wert(), kRahmenFeld, 2));
  block += RahmenFeld(std::to_string(
      static_cast<int32_t>(MaskenAnzahl(mask, 0, args.Field(4), "Die Anzahl").Wert())));
  const std::string buchstabe = ReadText(mask, 0, args.Field(6), 2);
  RahmenTexteSchreiben(mask, block, MaskenZahl(mask, 0, args.Field(5), "Der Betrag").Wert(),
                       buchstabe.empty() ? ' ' : buchstabe[0],
                       {args.Field(7), args.Field(8), args.Field(9), args.Field(10)},
                       args.Field(11), args.Field(12), kRahmenText);
  return kDone;
}

}  // namespace kvi::abrechnung
