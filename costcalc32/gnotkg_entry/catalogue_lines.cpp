// KaViKosGNOTKG sub-functions 8, 12 and 13: fee, flat-fee and percentage-fee lines from the
// GNotKG catalogue, each code first checked against the exclusion group of the catalogue.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record.h"
#include "costcalc32/fees/notary_tables.h"
#include "costcalc32/gnotkg_catalogue/gnotkg_catalogue.h"
#include "costcalc32/gnotkg_entry/gnotkg_entry.h"
#include "costcalc32/gnotkg_sheet/gnotkg_columns.h"
#include "costcalc32/gnotkg_sheet/gnotkg_recalc.h"
#include "costcalc32/pricing/fee_record.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "feecalc32/exports.h"
#include "sheetcore/sheet_line/insertion_point.h"

namespace kvi::gnotkg_eingabe {

namespace {

// The recalculation items of sub-function 8.
const Nachrechnung kKatalogRechnung{6, 4, 5, 9, 10};

// A description of the catalogue: pieces of 50 characters, three at most.
constexpr std::size_t kStueck = 50;
constexpr std::string_view kErmaessigtText = "ermässigt nach §91";
constexpr std::string_view kWertText = "Geschäftswert gem. § 18 I KostO";

// The catalogue of the fee lines: "1" the first version, every other number the second.
long GebuehrenKatalog(long nummer) {
  return nummer == 1 ? 1 : 2;
}

// A catalogue record of the fee code `code` of catalogue `katalog`: found, or reported (14237
// with the table's name).
// A fee record of the catalogue with its numbers, each within its bound: the rate within the
// highest GNotKG rate, values and fee bounds not below 0. A record whose number is not is
// reported with the record named and counts as not found.
struct Katalogsatz {
  Record satz;
  bool gefunden = false;
  bool fehlt = false;  // the catalogue lacks the code (else a number of the record was refused)
  double gebuehrensatz = 0;
  double minWert = 0;
  double maxWert = 0;
  double minGebuehr = 0;
  double maxGebuehr = 0;
  double pauschale = 0;
};
Katalogsatz KatalogLesen(CKVI_Window* mask, long katalog, std::string_view code) {
  const GNotKGKatalog& k = GNotKGKatalogDerNummer(katalog);
  Katalogsatz s{Record(mask, k.gebuehren, k.gebuehrenSatz, 1, "", k.version)};
  s.gefunden = s.satz.Find(code) == ISAM_OK;
  if (!s.gefunden) {
    s.fehlt = true;
    Report(mask, kMsgNotFound, k.gebuehren);
    return s;
  }
  const std::string welcher = "Gebühr " + std::string(code);
  Einwand fehler;
  auto zahl = [&](const char* feld, std::string_view was, Zahlgrenzen grenzen) {
    const Geprueft<double> z = SatzZahl(s.satz, feld, was, grenzen, welcher);
    if (!z && !fehler) fehler = z.Fehler();
    return z ? *z : 0.0;
  };
  s.gebuehrensatz = zahl("D_QUOTE_NOT", "Der Gebührensatz", Gebuehrensatz(Gebuehrenrecht::kGnotkg));
  s.minWert = zahl("D_MIWERT_NOT", "Der kleinste Geschäftswert", kBetragAbNull);
  s.maxWert = zahl("D_HOWERT_NOT", "Der größte Geschäftswert", kBetragAbNull);
  s.minGebuehr = zahl("D_MINGEB_NOT", "Die Mindestgebühr", kBetragAbNull);
  s.maxGebuehr = zahl("D_HOEGEB_NOT", "Die Höchstgebühr", kBetragAbNull);
  s.pauschale = zahl("D_PAUSBET_NOT", "Der Pauschalbetrag", kJederBetrag);
  if (fehler) {
    AblehnungMelden(mask, *fehler);
    s.gefunden = false;
  }
  return s;
}

bool Gesetzt(const Record& satz, const char* feld) {
  return satz.Byte(feld) != 0;
}

// The pieces of a description: p / 50 + 1 for the last non-blank character at p.
std::vector<std::string> Beschreibung(std::string text) {
  text.resize(3 * kStueck, ' ');
  const std::size_t p = text.find_last_not_of(' ');
  const std::size_t stuecke = p == std::string::npos ? 1 : p / kStueck + 1;
  std::vector<std::string> teile;
  for (std::size_t i = 0; i < stuecke; ++i) teile.push_back(text.substr(i * kStueck, kStueck));
  return teile;
}

// The lines of the instance that holds line `zeile`, from its header to its end, as the exclusion
// check reads them: the codes at 81-90 of every line up to the first VAT line or end-sum
// underline, without headers, value and text lines.
std::set<std::string> CodesDerInstanz(CKVI_Window* mask, TListBox& liste, int zeile) {
  std::set<std::string> codes;
  const int anzahl = liste.GetCount();
  const int anfang = InstanzGrenzeSuchen(mask, &liste, zeile, anzahl, "A");
  const int ende = InstanzGrenzeSuchen(mask, &liste, zeile, anzahl, "E");
  KostenBlattZeile z;
  for (int i = anfang; i <= ende && ZeileLesen(liste, i, z); ++i) {
    if (z.KennungIst(kennung::kMwst) || z.KennungIst(kennung::kEndsummeStrich)) break;
    if (z.KennungIst(kennung::kInstanz) || z.KennungIst(kennung::kWert) ||
        z.KennungIst(kennung::kText))
      continue;
    codes.insert(std::string(z.Feld(kSpalteGNotKGCode)));
  }
  return codes;
}

// The exclusion check of code `code`: when a code of its exclusion group stands in the instance
// of line `zeile`, 21009 (the group's first code) or 21006 (a later one) is reported and the
// answer is false. Every code of the group takes part.
bool NichtAusgeschlossen(CKVI_Window* mask, TListBox& liste, int zeile, long katalog,
                         const std::string& code) {
  int status = 0;
  const std::vector<std::string> gruppe =
      GruppeLesen(mask, GruppenArt::Ausschluss, katalog, code, &status);
  if (status != ISAM_OK) return true;
  const std::set<std::string> vorhanden = CodesDerInstanz(mask, liste, zeile);
  for (std::size_t j = 0; j < gruppe.size(); ++j) {
    if (OnlyBlanks(gruppe[j]) || !vorhanden.contains(gruppe[j])) continue;
    Report(mask, j == 0 ? kMsgCodeInInstance : kMsgExcludedCode, nullptr, kDone);
    return false;
  }
  return true;
}

// The rows of a position from description pieces: every piece but the last a text row with
// `textCode`, the last the line `letzte` (given its code), rows from 0.
std::vector<KostenBlattZeile> Zeilen(const std::vector<std::string>& teile,
                                     std::string_view textCode, KostenBlattZeile letzte) {
  std::vector<KostenBlattZeile> zeilen;
  for (std::size_t i = 0; i + 1 < teile.size(); ++i)
    zeilen.push_back(NotarZeile(teile[i], textCode, static_cast<int>(i)));
  TextBisSpalte49(letzte, 0, teile.back());
  ZeilenNummerSetzen(letzte, static_cast<int>(teile.size()) - 1);
  zeilen.push_back(letzte);
  return zeilen;
}

// The amount at 52-61 with a blank and the currency text behind it.
void BetragSetzen(KostenBlattZeile& zeile, double betrag, const std::string& waehrung,
                  Einwand& fehler) {
  NotarBetragSetzen(zeile, betrag, fehler);
  zeile.FeldSetzen({62, 4}, " " + waehrung);
}

// Sub-function 8, one chosen line.
struct Auswahl {
  std::string zeile;
  char modus;
  bool einBuchstabe;
};

// How the lines of one chosen code ended: taken (or passed over by the exclusion check: the run
// goes on), at the catalogue's own stop (a code the catalogue lacks, a fee without value line:
// the run ends, the codes before stay), or refused (a number of the line or of the record, a
// figure that does not fit its columns: the run ends, and the whole call is taken back).
enum class Ende { Weiter, BisHier, Abgelehnt };

// KaViKosGNOTKG 8: the declaration of sub-function 8 once it ends at the catalogue's own stop.
// (The row declares no exception: any other refusal takes the whole call back.)
constexpr Erklaerung kBisFehlendemEintrag{
    Nahme::Eingabe, "^L2 G10 L12", "", Ausnahme::BehaeltBisFehler,
    "eine Nummer, die der Katalog nicht kennt, oder eine fehlende Wertzeile beendet den Lauf; die "
    "Nummern davor bleiben übernommen"};

// The lines of one chosen code inserted at the insertion point.
// The catalogue version that a field of the entry mask holds as text ("1", "2"), as the fee
// catalogue numbers it; none after the refusal of a text that is no number.
std::optional<long> KatalogDesFeldes(const Aufruf& a, int item) {
  const Geprueft<long> nummer =
      GanzzahlAmAnfang(a.Text(item, kE, 3), "Die Version des Katalogs", {0, 99});
  if (!nummer) {
    AblehnungMelden(a.Maske(), nummer.Fehler());
    return std::nullopt;
  }
  return GebuehrenKatalog(*nummer);
}

Ende CodeEintragen(const Aufruf& a, const FieldInfo& blatt, TListBox& liste, const Auswahl& w,
                   long katalog) {
  const char m = w.modus;
  const bool wertModus = m == 'U';
  const bool wertGebuehr = wertModus && LineChar(w.zeile, 21) == '1';
  // The count of characters 14-15.
  int anzahl = 0;
  if (!wertModus && w.zeile.size() > 5) {
    const Geprueft<long> gelesen =
        GanzzahlAmAnfang(LineFieldPadded(w.zeile, {14, 2}), "Die Anzahl");
    if (!gelesen) {
      AblehnungMelden(a.Maske(), gelesen.Fehler());
      return Ende::Abgelehnt;
    }
    anzahl = static_cast<int>(*gelesen);
  }

  if (wertGebuehr) {
    const Geprueft<double> gelesen =
        ZeilenZahl(w.zeile, {1, 15}, "Der Geschäftswert", kBetragAbNull);
    if (!gelesen) {
      AblehnungMelden(a.Maske(), gelesen.Fehler());
      return Ende::Abgelehnt;
    }
    const double wert = *gelesen;
    if (wert != 0) {
      KostenBlattZeile wertZeile;
      wertZeile.FeldSetzen({0, 32}, kWertText);
      Einwand fehler;
      ZahlEintragen(wertZeile, kSpalteNotarWert, wert, fehler);
      if (fehler) {
        AblehnungMelden(a.Maske(), *fehler);
        return Ende::Abgelehnt;
      }
      wertZeile.FeldSetzen(kSpalteNotarWertWaehrung, " EUR");
      wertZeile.FeldSetzen(kSpalteKennungMitNummer, "_WERT0");
      const int s = liste.GetSelIndex();
      liste.InsertString(wertZeile.c_str(), s < 0 ? -1 : s);
      if (s >= 0) liste.SetSelIndex(s + 1);
    }
  }
  const std::string code =
      GNotKGCode(wertModus ? " " + LineFieldPadded(w.zeile, {16, 10}) : w.zeile);
  Katalogsatz k = KatalogLesen(a.Maske(), katalog, code);
  if (!k.gefunden) return k.fehlt ? Ende::BisHier : Ende::Abgelehnt;
  Record& satz = k.satz;
  const bool gebuehr =
      m == 'G' || m == 'J' || m == 'M' || wertGebuehr || (m == 'S' && Gesetzt(satz, "D_GEBU_NOT"));
  const int s = liste.GetSelIndex();
  if (!(m == 'J' || (wertModus && !wertGebuehr)) &&
      !NichtAusgeschlossen(a.Maske(), liste, s, katalog, code))
    return Ende::Weiter;
  const bool basisGruppe = GebuehrGruppePruefen(a.Maske(), 0, code.c_str(), katalog, "") != 0;
  const std::string waehrung = a.Text(9, kE, 4);
  const std::string katalogCode(satz.Text(0, kGNotKGCodeLaenge, true));
  std::vector<std::string> teile = Beschreibung(satz.Text("D_BEZEI1_NOT"));

  KostenBlattZeile letzte;
  Einwand fehler;  // the first figure that does not fit its columns
  std::string textCode;
  if (gebuehr) {
    const Einfuegepunkt p = EinfuegepunktLesen(liste);
    GebuehrDaten d;
    const std::string tabelle = a.Text(7, kE, 4);
    GebuehrWerteLesen(blatt.Info(), p.S - p.R, &d, waehrung.c_str(), tabelle.c_str());
    if (d.Wert[0] < 0) {
      Report(a.Maske(), kMsgNoValueLine);
      return Ende::BisHier;
    }
    d.Satz = k.gebuehrensatz;
    d.MinWert = k.minWert;
    d.MaxWert = k.maxWert;
    d.MinGebuehr = k.minGebuehr;
    d.MaxGebuehr = k.maxGebuehr;
    d.Tabelle = gebuehrentabelle::kGNotKG;
    const bool nach91 = a.Text(8, kE, 2).starts_with('1') && Gesetzt(satz, "D_ERM_NOT");
    if (nach91) d.Erm144 = '1';
    d.Region = 'W';
    GebuehrDaten ohne91 = d;
    double betrag = GebuehrBerechnen(&d, 1.0, waehrung.c_str());
    const std::string_view kennung = m == 'J'    ? kennung::kGebuehrAbzug
                                     : wertModus ? kennung::kGebuehrListe
                                                 : kennung::kGebuehr;
    textCode = KennungGross(kennung);
    // The row "ermässigt nach §91" where the reduction lowered the fee (for values above the
    // threshold of § 91 GNotKG, as the calculator applies it).
    ohne91.Erm144 = '\0';
    if (nach91 && w.einBuchstabe && betrag != GebuehrBerechnen(&ohne91, 1.0, waehrung.c_str()))
      teile.push_back(std::string(kErmaessigtText));
    if (m == 'J') betrag = -betrag;
    letzte.FeldSetzen(kSpalteKennung, kennung);
    if (anzahl > 0) {
      betrag *= anzahl;
      letzte.ZeichenSetzen(kSpalteAnzahlMarke.start, '1');
      letzte.FeldSetzen(kSpalteAnzahl, LongText(anzahl, kSpalteAnzahl.breite));
    }
    // Capped by the reference fee above, and marked so, as sub-function 12 marks it: the
    // recalculation caps it again (it priced the fee from its rate alone and so took the cap
    // away).
    if (Gesetzt(satz, "D_PRUEF_URK_NOT")) {
      betrag = GebuehrBegrenzenGNotKG(
          a.Maske(), blatt.Info(), p.S - p.R,
          InstanzGrenzeSuchen(a.Maske(), &liste, s, liste.GetCount(), "A"), betrag, d.MinGebuehr);
      letzte.ZeichenSetzen(kSpalteBegrenzt.start, '1');
    }
    BetragSetzen(letzte, betrag, waehrung, fehler);
    letzte.FeldSetzen(kSpalteGNotKGSatz, ZahlText(d.Satz, kSpalteGNotKGSatz.breite, fehler));
    if (Gesetzt(satz, "D_VOLLZUG_NOT")) letzte.ZeichenSetzen(kSpalteReferenzGebuehr.start, '1');
    if (Gesetzt(satz, "D_DOKPAUS_NOT")) letzte.ZeichenSetzen(kSpaltePauschalBasis.start, '1');
    if (basisGruppe) letzte.ZeichenSetzen(kSpalteBasisGruppe.start, '1');
    if (nach91) letzte.ZeichenSetzen(kSpalteErmaessigung91.start, '1');
    letzte.ZeichenSetzen(kSpalteTabelle.start, gebuehrentabelle::kGNotKG);
    letzte.FeldSetzen(kSpalteMinGebuehr, ZahlText(k.minGebuehr, 10, fehler));
    letzte.FeldSetzen(kSpalteMaxGebuehr, ZahlText(k.maxGebuehr, 10, fehler));
    letzte.FeldSetzen(kSpalteMinWert, ZahlText(d.MinWert, kSpalteMinWert.breite, fehler));
    letzte.FeldSetzen(kSpalteMaxWert, ZahlText(d.MaxWert, kSpalteMaxWert.breite, fehler));
  } else {
    // A flat line: the catalogue's amount, or in mode U characters 1-12 of the line.
    double betrag = k.pauschale;
    if (wertModus) {
      const Geprueft<double> gelesen = ZeilenZahl(w.zeile, {1, 12}, "Der Betrag",
                                                  {kKleinsterZeilenBetrag, kGroessterZeilenBetrag});
      if (!gelesen) {
        AblehnungMelden(a.Maske(), gelesen.Fehler());
        return Ende::Abgelehnt;
      }
      betrag = *gelesen;
    }
    if (!NotarBetragPasst(a.Maske(), "Der Betrag", betrag)) return Ende::Abgelehnt;
    const std::string_view kennung = wertModus ? kennung::kPauschaleListe : kennung::kPauschale;
    textCode = KennungGross(kennung);
    letzte.FeldSetzen(kSpalteKennung, kennung);
    BetragSetzen(letzte, betrag, waehrung, fehler);
  }
  letzte.FeldSetzen(kSpalteGNotKGCode, katalogCode);
  if (Gesetzt(satz, "D_ABGPF_NOT")) letzte.ZeichenSetzen(kSpalteAbgabeMarke.start, '1');
  // A figure that does not fit its columns.
  if (fehler) {
    AblehnungMelden(a.Maske(), *fehler);
    return Ende::Abgelehnt;
  }
  const int aktuell = AmEinfuegepunktEinfuegen(liste, Zeilen(teile, textCode, letzte));
  Nachrechnen(a, blatt, aktuell, kKatalogRechnung, w.einBuchstabe);
  return Ende::Weiter;
}

}  // namespace

// Sub-function 8: fee and flat lines of the catalogue codes chosen, one position each at the
// insertion point, each checked against its exclusion group first (21009 or 21006: that code is
// left out, the others go on). Mode G codes of a list (the first 10 characters of a line, a count
// at 14-15), J the same as subtracted fees "sGEBU" (no exclusion check), U lines with a business
// value (1-15; a value line "_WERT0" goes in first), the key at 16-25 and '1' at 21 for a fee
// (else a flat line "aSPAU" of the amount at 1-12), S collective codes expanded into the list of
// item 12 (fee lines for codes marked as fees, flat lines "aPAUS" of the catalogue amount for the
// others), M the code of a field; any other letter takes the codes of the list as flat lines. A
// fee is priced on the value lines above (none: 21001, -1000) with the catalogue's rate, limits
// and, asked for by item 8, § 91 GNotKG; a mode of more than one letter puts the lines in without
// recalculating and without the row "ermässigt nach §91". A code missing from the catalogue
// (14237) or a fee without value line (21001) ends the sub-function with -1000; the codes before
// it stay (declared there: kBisFehlendemEintrag). Any other refusal (a number of a chosen line,
// a damaged catalogue record, a figure that does not fit its columns) ends it too and takes the
// whole call back, so that its box "Es wurde nichts geändert." is true.
// Items: 1 mode, 2 sheet field (cost mask), 3 catalogue number, 4 flat-rate percentage, 5
// flat-rate maximum, 6 VAT rate, 7 table text of the value look-up, 8 "1" for § 91, 9 currency,
// 10 change flag, 11 the list of chosen lines (mode M: the code field), 12 mode S: the list the
// collective codes are expanded into (all of the calling mask but the sheet).
int KatalogGebuehren(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(2));
  TListBox* liste = blatt.List();
  if (!liste || liste->GetSelIndex() < 0) return kDone;
  const std::string modus = a.Literal(1);
  if (modus.empty()) return kDone;
  const char m = modus[0];
  if (!RechnungsWerteGueltig(a, kKatalogRechnung, modus.size() == 1)) return kDone;
  const std::optional<long> katalog = KatalogDesFeldes(a, 3);
  if (!katalog) return kFailedNegative;
  std::vector<std::string> zeilen;
  if (m == 'M') {
    zeilen.push_back(GNotKGCode(a.Text(11, kE, kGNotKGCodeLaenge + 1)));
  } else {
    FieldInfo auswahl(a.Maske(), kE, a.Feld(11));
    TListBox* quelle = auswahl.List();
    if (!quelle) return kDone;
    FieldInfo ziel(a.Maske(), kE, a.Feld(12));
    TListBox* erweitert = ziel.List();
    if (m == 'S') {
      if (!erweitert) return kDone;
      SammelKuerzelGNotKG(a.Maske(), auswahl.Info(), quelle->GetCount(), ziel.Info(), *katalog);
      quelle = erweitert;
    }
    zeilen = quelle->Items();
  }
  for (const std::string& zeile : zeilen) {
    const Ende ende = CodeEintragen(a, blatt, *liste, {zeile, m, modus.size() == 1}, *katalog);
    if (ende == Ende::Weiter) continue;
    if (ende == Ende::BisHier) UnterModusErklaeren(kBisFehlendemEintrag);
    return kFailedNegative;
  }
  liste->SetSelIndex(liste->GetSelIndex());
  return kDone;
}

// Sub-function 12: one flat-fee line of the amount of item 6 with its description rows, from a
// catalogue code (checked against its exclusion group unless the line code begins with 'S';
// missing: 14237, -1000) or free. With a code: the amount times the number of actions (item 16,
// 0 to 99; any other number is refused) for a code that counts actions, capped by the reference fee
// above for a code so marked, held within the catalogue's minimum and maximum fee, which the line
// carries. A line code beginning with 'S' negates the amount. Recalculated when item 10 is "0".
// Items: 1 sheet field (cost mask), 2 code, 3-5 description rows, 6 amount, 7 line code (literal),
// 8 catalogue number, 9 currency, 10 "0" to recalculate (literal), 11 VAT rate, 13 flat-rate
// percentage, 14 flat-rate maximum, 15 change flag; with a code 16 the number of actions; without
// one 16 the code text shown, 17 and 18 the flags of columns 101 and 103 (bytes).
int PauschalGebuehr(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  TListBox* liste = blatt.List();
  if (const auto abgelehnt = OhneBlattzeile(a, liste, kDone)) return *abgelehnt;
  const std::string kennung = a.Literal(7).substr(0, kSpalteKennung.breite);
  const bool abzug = kennung.starts_with('S');
  const Nachrechnung rechnung{11, 13, 14, 9, 15};
  const bool rechnen = a.Literal(10) == "0";
  if (!RechnungsWerteGueltig(a, rechnung, rechnen)) return kDone;
  const std::optional<long> katalog = KatalogDesFeldes(a, 8);
  if (!katalog) return kFailedNegative;
  const std::string code = a.Text(2, kE, kGNotKGCodeLaenge + 1);
  const std::optional<double> eingabe = BetragDesFeldes(a, 6, "Der Betrag", -kHoechsterBetrag);
  if (!eingabe) return kDone;
  double betrag = *eingabe;
  KostenBlattZeile letzte;
  Einwand fehler;  // the first figure that does not fit its columns
  letzte.FeldSetzen(kSpalteKennung, KennungKlein(kennung));
  if (!OnlyBlanks(code)) {
    const std::string schluessel = GNotKGCode(code);
    Katalogsatz k = KatalogLesen(a.Maske(), *katalog, schluessel);
    if (!k.gefunden) return kFailedNegative;
    const bool basisGruppe =
        GebuehrGruppePruefen(a.Maske(), 0, schluessel.c_str(), *katalog, "") != 0;
    if (!abzug &&
        !NichtAusgeschlossen(a.Maske(), *liste, liste->GetSelIndex(), *katalog, schluessel))
      return kDone;
    Record& satz = k.satz;
    if (Gesetzt(satz, "D_PRO_AKTION_NOT")) {
      // The number stands in the two columns of the count: none below 0, none of three digits.
      const Geprueft<long> aktionen = MaskenAnzahl(a, 16, kE, "Die Anzahl der Aktionen", {0, 99});
      if (!aktionen) {
        AblehnungMelden(a.Maske(), aktionen.Fehler());
        return kDone;
      }
      const int32_t n = static_cast<int32_t>(*aktionen);
      if (n > 0) betrag *= n;
      letzte.FeldSetzen(kSpalteAnzahl, LongText(n, kSpalteAnzahl.breite));
    }
    const double minGebuehr = k.minGebuehr;
    const double maxGebuehr = k.maxGebuehr;
    if (Gesetzt(satz, "D_PRUEF_URK_NOT") && !abzug) {
      const int s = liste->GetSelIndex();
      betrag = GebuehrBegrenzenGNotKG(
          a.Maske(), blatt.Info(), s,
          InstanzGrenzeSuchen(a.Maske(), liste, s, liste->GetCount(), "A"), betrag, minGebuehr);
      letzte.ZeichenSetzen(kSpalteBegrenzt.start, '1');
    }
    if (basisGruppe) letzte.ZeichenSetzen(kSpalteBasisGruppe.start, '1');
    letzte.FeldSetzen(kSpalteMinGebuehr, ZahlText(minGebuehr, 10, fehler));
    letzte.FeldSetzen(kSpalteMaxGebuehr, ZahlText(maxGebuehr, 10, fehler));
    if (minGebuehr > 0 && betrag < minGebuehr) betrag = minGebuehr;
    if (maxGebuehr > 0 && betrag > maxGebuehr) betrag = maxGebuehr;
    letzte.FeldSetzen(kSpalteGNotKGCode, std::string(satz.Text(0, kGNotKGCodeLaenge, true)));
    if (Gesetzt(satz, "D_ABGPF_NOT")) letzte.ZeichenSetzen(kSpalteAbgabeMarke.start, '1');
    if (Gesetzt(satz, "D_DOKPAUS_NOT")) letzte.ZeichenSetzen(kSpaltePauschalBasis.start, '1');
  } else {
    letzte.FeldSetzen({kSpalteGNotKGCode.start, kGNotKGCodeLaenge},
                      a.Text(16, kE, kGNotKGCodeLaenge + 1));
    if (a.Byte(17, kE) != 0) letzte.ZeichenSetzen(kSpaltePauschalBasis.start, '1');
    if (a.Byte(18, kE) != 0) letzte.ZeichenSetzen(kSpalteErmaessigung91.start, '1');
  }
  if (abzug) betrag = -betrag;
  if (!NotarBetragPasst(a.Maske(), "Der Betrag", betrag)) return kDone;
  NotarBetragMitWaehrung(letzte, betrag, "EUR", fehler);
  if (fehler) return AblehnungMelden(a.Maske(), *fehler, kDone);
  const int aktuell =
      AmEinfuegepunktEinfuegen(*liste, Zeilen(PositionsTexte(a, 3), kennung, letzte));
  Nachrechnen(a, blatt, aktuell, rechnung, rechnen);
  return kDone;
}

// Sub-function 13: the percentage fee of a catalogue code (checked against its exclusion group;
// missing: 14237, -1000): item 6 percent of the fees of its base in the instance of the selected
// line (ProzentGebuehrBasis), within the catalogue's minimum fee and the maximum of item 7, with
// its description rows. Recalculated as every line-building sub-function: when lines follow.
// Items: 1 sheet field (cost mask), 2 code, 3-5 description rows, 6 percentage, 7 maximum fee, 8
// line code (literal), 9 catalogue number, 10 currency, 11 VAT rate, 13 flat-rate percentage, 14
// flat-rate maximum, 15 change flag.
int ProzentGebuehr(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  TListBox* liste = blatt.List();
  if (const auto abgelehnt = OhneBlattzeile(a, liste, kDone)) return *abgelehnt;
  const std::string code = a.Text(2, kE, kGNotKGCodeLaenge + 1);
  if (OnlyBlanks(code)) return kDone;
  const Nachrechnung rechnung{11, 13, 14, 10, 15};
  if (!RechnungsWerteGueltig(a, rechnung)) return kDone;
  const std::optional<long> katalog = KatalogDesFeldes(a, 9);
  if (!katalog) return kFailedNegative;
  const std::string schluessel = GNotKGCode(code);
  Katalogsatz k = KatalogLesen(a.Maske(), *katalog, schluessel);
  if (!k.gefunden) return kFailedNegative;
  const int s = liste->GetSelIndex();
  if (!NichtAusgeschlossen(a.Maske(), *liste, s, *katalog, schluessel)) return kDone;
  const std::optional<double> prozent = BetragDesFeldes(a, 6, "Der Prozentsatz", 0);
  const std::optional<double> hoechst = BetragDesFeldes(a, 7, "Die Höchstgebühr", 0);
  // The factor (a hundredth of the percentage) and the maximum fee stand in the line.
  if (!prozent || !hoechst ||
      !ZahlImBereich(a.Maske(), "Der Prozentsatz", *prozent, 0, kHoechsterGNotKGSatz * 100) ||
      !NotarBetragPasst(a.Maske(), "Die Höchstgebühr", *hoechst))
    return kDone;
  const double faktor = *prozent * 0.01;
  const double minGebuehr = k.minGebuehr;
  const int anzahl = liste->GetCount();
  const double betrag = ProzentGebuehrBasis(
      a.Maske(), blatt.Info(), InstanzGrenzeSuchen(a.Maske(), liste, s, anzahl, "A"),
      InstanzGrenzeSuchen(a.Maske(), liste, s, anzahl, "E"), schluessel.c_str(), faktor, *hoechst,
      minGebuehr, *katalog);
  const std::string kennung = a.Literal(8).substr(0, kSpalteKennung.breite);
  KostenBlattZeile letzte;
  Einwand fehler;
  letzte.FeldSetzen(kSpalteKennung, KennungKlein(kennung));
  NotarBetragMitWaehrung(letzte, Runden(betrag), "EUR", fehler);
  letzte.FeldSetzen(kSpalteGNotKGCode, std::string(k.satz.Text(0, kGNotKGCodeLaenge, true)));
  letzte.FeldSetzen(kSpalteGNotKGSatz, ZahlText(faktor, kSpalteGNotKGSatz.breite, fehler));
  letzte.FeldSetzen(kSpalteMinGebuehr, ZahlText(minGebuehr, 10, fehler));
  letzte.FeldSetzen(kSpalteMaxGebuehr, ZahlText(*hoechst, 10, fehler));
  if (fehler) return AblehnungMelden(a.Maske(), *fehler, kDone);
  if (Gesetzt(k.satz, "D_ABGPF_NOT")) letzte.ZeichenSetzen(kSpalteAbgabeMarke.start, '1');
  if (Gesetzt(k.satz, "D_DOKPAUS_NOT")) letzte.ZeichenSetzen(kSpaltePauschalBasis.start, '1');
  const int aktuell =
      AmEinfuegepunktEinfuegen(*liste, Zeilen(PositionsTexte(a, 3), kennung, letzte));
  Nachrechnen(a, blatt, aktuell, rechnung);
  return kDone;
}

}  // namespace kvi::gnotkg_eingabe
