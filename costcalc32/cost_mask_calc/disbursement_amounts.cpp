#include "costcalc32/cost_mask_calc/disbursement_amounts.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "feecalc32/exports.h"
#include "sheetcore/mask_helpers/copy_pages.h"
#include "sheetcore/sheet_line/disbursement_text.h"

namespace kvi::kostenmaske {

namespace {

constexpr int kKostenMaske = -1;
constexpr int kErsteVorlage = 2;
constexpr int kItemSatz = 12;  // the number of "#3"
constexpr int kItemText = 13;  // the text of "#4"
constexpr int kItemFarbe = 8;  // the colour flag of the GNotKG copies
constexpr int kKurzText = 3;   // currency, table version, the text of "#4"
constexpr long kSeitenJeSatz = 50;

// A GNotKG kind priced per page, file or item: the price in colour and without, and a lowest
// and a highest amount (0: none).
struct StueckPreis {
  std::string_view art;
  double farbig;
  double schwarz;
  double mindest;
  double hoechst;
};

// Nr. 32001 KV: 0,30 in colour, 0,15; Nr. 32002: 1,50 a file, at most 5,00; Nr. 32003: 6,00 in
// colour, 3,00; Nr. 25102: 1,00 an item, at least 10,00; Nr. 25200: 15,00; Nr. 26002: 50,00.
constexpr StueckPreis kStueckPreise[] = {
    {"COPYG2", 0.30, 0.15, 0, 0},    {"COPYG3", 1.50, 1.50, 0, 5.00}, {"COPYG4", 6.00, 3.00, 0, 0},
    {"25102", 1.00, 1.00, 10.00, 0}, {"25200", 15.00, 15.00, 0, 0},   {"26002", 50.00, 50.00, 0, 0},
};

bool IstKopie(const std::string& art) {
  return art.starts_with("COPY");
}
bool IstGNotKGKopie(const std::string& art) {
  return art.starts_with("COPYG");
}
// A fee per item of the GNotKG, recognised by its first five characters.
bool IstStueckGebuehr(const std::string& art) {
  const std::string_view kopf = std::string_view(art).substr(0, 5);
  return kopf == "25102" || kopf == "25200" || kopf == "26002";
}

// The rows of the default wording of a kind; none for a kind without one.
std::vector<std::string> Standardtext(const std::string& art, const std::string& n,
                                      const std::string& datum, const std::string& anteil,
                                      const std::string& satz, const std::string& text,
                                      bool farbe) {
  const std::string anteilText = " (" + anteil + " Anteil)";
  if (art == "COPY2") return {"§ 152 I 1 KostO (" + n + " Fotokopien)"};
  if (art == "COPY1") return {"§ 136 I 2 KostO (" + n + " Fotokopien)"};
  if (art == "COPY3") return {"§ 136 III KostO (" + n + " gespeicherte Dateien)"};
  if (art == "COPYG1" || art == "COPYG2" || art == "COPYG4") {
    const char* nummer = art == "COPYG1" ? "32000 KV" : art == "COPYG2" ? "32001 KV" : "32003 KV";
    return {n + (farbe ? " Farbkopien gem. Nr. " : " Fotokopien gem. Nr. ") + nummer};
  }
  if (art == "COPYG3") return {n + " gespeicherte Dateien gem. Nr. 32002 KV"};
  if (IstGNotKGKopie(art)) return {};
  if (IstKopie(art)) return {"§ 136 I 1 KostO (" + n + " Fotokopien)"};
  if (art.starts_with("55")) return {"§ 55 KostO (" + n + " Beglaubigungen)"};
  const std::string kilometer = n + " KM à " + satz + " " + text + " ";
  if (art == "FAHRT")
    return {"§§ 137, 153 II 1 KostO (Fahrtkosten" + (datum.empty() ? "" : " vom " + datum),
            kilometer + "(" + anteil + " Anteil)"};
  if (art == "REISE" && !datum.empty())
    return {"§ 153 II 2 KostO (Abwesenheitsgeld", "vom " + datum + anteilText};
  if (art == "REISE") return {"§ 153 II 2 KostO (Abwesenheitsgeld" + anteilText};
  if (art == "REISEG")
    return {"Abwesenheitsgeld gem. Nr. 32008 KV vom" + (datum.empty() ? "" : " " + datum),
            anteilText};
  if (art == "FAHRTG")
    return {"Fahrtkosten gem. Nr. 32006 KV vom " + datum, kilometer + anteilText};
  if (art == "32007") return {"Fahrtkosten gem. Nr. 32007 KV vom " + datum, anteilText};
  if (art == "32009") return {"Sonstige Auslagen gem. Nr. 32009 KV vom " + datum, anteilText};
  return {};
}

}  // namespace

bool IstReiseArt(const std::string& art) {
  return art.starts_with("REISE") || art.starts_with("FAHRT") || art == "32007" || art == "32009";
}

// § 136 KostO: 1,00 DM and 0,30 DM a page, 0,50 EUR and 0,15 EUR.
double KopienKostO(long n, long m, bool dmPreise, long saetze) {
  return dmPreise ? SeitenKosten(m, n, 1.00, 0.30, kSeitenJeSatz * saetze)
                  : SeitenKosten(m, n, 0.50, 0.15, kSeitenJeSatz * saetze);
}

// § 55 KostO: 0,50 EUR a page, at least 10,00 EUR.
double BeglaubigungenKostO(long n) {
  return std::max(n * 0.50, 10.00);
}

double BetragGNotKG(const std::string& art, long n, long m, bool farbe) {
  // Nr. 32000 KV: the first 50 pages at 1,00 in colour or 0,50, the further ones at 0,30 or 0,15.
  if (art == "COPYG1")
    return farbe ? SeitenKosten(m, n, 1.00, 0.30) : SeitenKosten(m, n, 0.50, 0.15);
  const std::string_view kopf =
      IstGNotKGKopie(art) ? std::string_view(art) : std::string_view(art).substr(0, 5);
  for (const StueckPreis& p : kStueckPreise) {
    if (p.art != kopf) continue;
    double betrag = n * (farbe ? p.farbig : p.schwarz);
    if (p.mindest > 0) betrag = std::max(betrag, p.mindest);
    if (p.hoechst > 0) betrag = std::min(betrag, p.hoechst);
    return betrag;
  }
  return 0;
}

int AuslagenTextNotar(CKVI_Window* mask, const Args& args, const std::string& art, int ersteVorlage,
                      unsigned short tag, long anzahl, long zaehler, long nenner) {
  const bool reise = IstReiseArt(art);
  const std::string n = std::to_string(anzahl);
  const std::string datum = tag == KVI_NO_DATE ? "" : DatumsText(tag);
  const std::string anteil = Bruch(zaehler, nenner);
  const std::string satz =
      KommaBetrag(MaskenZahl(mask, 0, args.Field(kItemSatz), "Der Satz").Wert());
  const std::string text = ReadText(mask, 0, args.Field(kItemText), kKurzText + 1);
  const PlatzhalterTexte platzhalter = {reise ? DatumsText(tag) : n, reise ? anteil : n, satz, text,
                                        anteil};
  AuslagenZeilenLeeren(mask, args, ersteVorlage + kAuslagenVorlagen);
  if (VorlagenZeilenSchreiben(mask, args, ersteVorlage, platzhalter)) return kDone;
  const bool farbe = IstGNotKGKopie(art) && ReadByte(mask, 0, args.Field(kItemFarbe)) != 0;
  const std::vector<std::string> zeilen = Standardtext(art, n, datum, anteil, satz, text, farbe);
  for (std::size_t i = 0; i < zeilen.size(); ++i)
    AuslagenZeileSchreiben(mask, args, ersteVorlage + kAuslagenVorlagen + static_cast<int>(i),
                           zeilen[i]);
  return kDone;
}

// Sub-function 0 (KostO): the amount of copies, stored files and certified copies, and the text
// rows of every kind.
// Items: 1 literal kind, 2-4 template fields, 5-7 output fields, then by kind:
//   copies ("COPY..."): 8 pages n, 9 pages billed before m, 10 amount (written), of the cost
//     mask 11 sheet currency and 12 table version, 13 DM amount (written; also the text of "#4"),
//     optional 14 flag text and 15 the number of 50-page sets taken at the first price when the
//     flag reads "1"
//   certified copies ("55..."): 8 pages n, 10 amount (written), of the cost mask 11 sheet
//     currency and 12 table version (a sheet priced in DM is refused), 12 and 13 "#3" and "#4"
//   travel kinds: 8 date, 9 and 10 share numerator and denominator, 11 kilometres ("FAHRT"),
//     12 and 13 "#3" and "#4"
int AuslagenKostO(CKVI_Window* mask, const Args& args) {
  const std::string art = args.Text(1);
  if (IstKopie(art)) {
    const long n = MaskenAnzahl(mask, 0, args.Field(8), "Die Anzahl der Seiten").Wert();
    const long m = MaskenAnzahl(mask, 0, args.Field(9), "Die Anzahl der Abschriften").Wert();
    double betrag = n * 2.50;  // § 136 III KostO: a stored file, in every currency
    if (art != "COPY3") {
      const std::string waehrung = ReadText(mask, kKostenMaske, args.Field(11), kKurzText + 1);
      const std::string version = ReadText(mask, kKostenMaske, args.Field(12), kKurzText + 1);
      const bool dmTabelle = waehrung == "EUR" && version != "EUR";
      long saetze = 1;
      if (args.Has(14) && args.Has(15) && ReadText(mask, 0, args.Field(14), 2) == "1")
        saetze = MaskenAnzahl(mask, 0, args.Field(15), "Die Anzahl der Sätze").Wert();
      betrag = KopienKostO(n, m, waehrung == "DM" || dmTabelle, saetze);
      if (dmTabelle) {
        // A DM table on an EUR sheet: the amount in DM, and converted into EUR.
        WriteDouble(mask, 0, args.Field(13), betrag);
        Betrag_DM(betrag, &betrag, "DE");
      }
    }
    WriteDouble(mask, 0, args.Field(10), betrag);
    return AuslagenTextNotar(mask, args, art, kErsteVorlage, KVI_NO_DATE, n, 0, 0);
  }
  if (art.starts_with("55")) {
    const long n = MaskenAnzahl(mask, 0, args.Field(8), "Die Anzahl der Seiten").Wert();
    // Priced in the sheet's currency, as the copies beside them: the figures of § 55 KostO are
    // held in EUR only, so a sheet priced in DM (a DM sheet, or an EUR sheet with a DM table) is
    // refused naming them; it took the EUR figures as DM.
    const std::string waehrung = ReadText(mask, kKostenMaske, args.Field(11), kKurzText + 1);
    const std::string version = ReadText(mask, kKostenMaske, args.Field(12), kKurzText + 1);
    if (waehrung == "DM" || (waehrung == "EUR" && version != "EUR"))
      return Verweigern(mask,
                        "Die Beträge des § 55 KostO in DM (je Seite und mindestens) sind nicht "
                        "hinterlegt; bitte den Betrag der Beglaubigungen von Hand eintragen. Es "
                        "wurde nichts geändert.",
                        kDone, "Fehler");
    WriteDouble(mask, 0, args.Field(10), BeglaubigungenKostO(n));
    return AuslagenTextNotar(mask, args, art, kErsteVorlage, KVI_NO_DATE, n, 0, 0);
  }
  const long kilometer =
      art == "FAHRT" ? MaskenAnzahl(mask, 0, args.Field(11), "Die Zahl der Kilometer").Wert() : 0;
  const long zaehler = MaskenAnzahl(mask, 0, args.Field(9), "Der Zähler", kAnteilZaehler).Wert();
  const long nenner = MaskenAnzahl(mask, 0, args.Field(10), "Der Nenner", {0, 999'999}).Wert();
  return AuslagenTextNotar(mask, args, art, kErsteVorlage, ReadDate(mask, 0, args.Field(8)),
                           kilometer, zaehler, nenner);
}

// KaViKosBerechnungGNOTKG sub-function 0: the amount of copies, stored files and fees per item,
// and the text rows of every kind.
// Items: 1 literal kind, 2-4 template fields, 5-7 output fields, then by kind:
//   copies ("COPYG..."), fees per item: 8 colour flag (one byte), 9 count n, 10 pages billed
//     before m ("COPYG1"), 11 amount (written), 12 and 13 "#3" and "#4"
//   travel kinds: 8 date, 9 and 10 share numerator and denominator, 11 kilometres ("FAHRTG"),
//     12 and 13 "#3" and "#4"
int AuslagenGNotKG(CKVI_Window* mask, const Args& args) {
  const std::string art = args.Text(1);
  if (IstGNotKGKopie(art) || IstStueckGebuehr(art)) {
    const bool farbe = ReadByte(mask, 0, args.Field(kItemFarbe)) != 0;
    const long n = MaskenAnzahl(mask, 0, args.Field(9), "Die Anzahl").Wert();
    const long m = MaskenAnzahl(mask, 0, args.Field(10), "Die Anzahl der Abschriften").Wert();
    WriteDouble(mask, 0, args.Field(11), BetragGNotKG(art, n, m, farbe));
    return AuslagenTextNotar(mask, args, art, kErsteVorlage, KVI_NO_DATE, n, 0, 0);
  }
  // The counts and the share as the KostO kinds read them: none below 0, each within its bound.
  const long kilometer =
      art == "FAHRTG" ? MaskenAnzahl(mask, 0, args.Field(11), "Die Zahl der Kilometer").Wert() : 0;
  const long zaehler = MaskenAnzahl(mask, 0, args.Field(9), "Der Zähler", kAnteilZaehler).Wert();
  const long nenner = MaskenAnzahl(mask, 0, args.Field(10), "Der Nenner", {0, 999'999}).Wert();
  return AuslagenTextNotar(mask, args, art, kErsteVorlage, ReadDate(mask, 0, args.Field(8)),
                           kilometer, zaehler, nenner);
}

}  // namespace kvi::kostenmaske
