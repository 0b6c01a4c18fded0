// Earlier invoices of a matter (advance and interim invoices), as found among the rows of the
// bookkeeping transfer table, that a new invoice deducts. The host shows them in list controls
// of a selection mask on top of the cost-sheet mask; fields of the cost-sheet mask are reached
// at level -1, all others belong to the calling mask.
//
// The invoice list lines come in two layouts (columns from 0):
//   layout 1 (mode 12): invoice number text 0-7 (the last four digits of the number at 1-4, the
//     year at 6-7), first amount 20-31, number of transfer rows 69, first transfer row 70-81,
//     client number 82-93, second amount 94-105;
//   layout 2 (mode 13): the same number text (1-8 shown behind "Rechnung R"), fees 15-26,
//     disbursements 30-41, third amount 63-74, taken mark 76, number of transfer rows 79, first
//     transfer row 80-91, client number 92-103.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record_access.h"
#include "common/record_numbers.h"
#include "feecalc32/copies/attached_entries.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/fibu_export/fibu_export.h"
#include "feecalc32/sheet/cost_sheet_recalc.h"
#include "feecalc32/sheet_fill/counted_place.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/insertion_point.h"
#include "sheetcore/sheet_line/line_class.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi::fibu {

namespace {

constexpr Spalte kRechnung{0, 8};
constexpr Spalte kRechnungsText{1, 8};  // shown behind "Rechnung R"
constexpr Spalte kNummerZiffern{1, 4};  // the last four digits of the invoice number
constexpr Spalte kJahr{6, 2};

// Where the columns of the two layouts differ.
struct Layout {
  Spalte anzahl;      // number of transfer rows, one digit
  Spalte ersteZeile;  // first transfer row, 12 characters
  Spalte mandant;     // client number, 12 characters
  std::vector<Spalte> betraege;
};
const Layout kLayout1{{69, 1}, {70, 12}, {82, 12}, {{20, 12}, {94, 12}}};
const Layout kLayout2{{79, 1}, {80, 12}, {92, 12}, {{15, 12}, {30, 12}, {63, 12}}};
constexpr Spalte kZweiterBetrag{94, 12};  // layout 1
constexpr Spalte kGebuehren{15, 12};      // layout 2
constexpr Spalte kAuslagen{30, 12};
constexpr Spalte kDrittesBetrag{63, 12};
constexpr Spalte kGenommen{76, 1};

// The transfer rows of one invoice are counted in one digit.
constexpr int kHoechstensZeilen = 9;

constexpr int kBelegLaenge = 6;  // document number: two-digit year, last four digits

// The number of transfer rows of a line: its digit, 0 for any other character.
int Anzahl(std::string_view zeile, const Layout& layout) {
  const std::string ziffer = LineFieldPadded(zeile, layout.anzahl);
  return ziffer[0] >= '0' && ziffer[0] <= '9' ? ziffer[0] - '0' : 0;
}

// A transfer row read by its number: the key holds the number's four bytes, blanks behind.
int ZeileFinden(Record& satz, int32_t nummer) {
  return satz.Find(std::string_view(reinterpret_cast<const char*>(&nummer), sizeof nummer));
}

// A deduction line of an earlier invoice in the cost sheet: "FIBU " at 81, the invoice's first
// transfer row at 97 and their number at 109.
KostenBlattZeile AbzugsZeile(const std::string& text, double betrag, ZeilenKennung kennung,
                             const char* zeile, const std::string& rechnung,
                             const std::string& waehrung) {
  KostenBlattZeile abzug;
  abzug.FeldSetzen(kSpalteText, text + LineFieldPadded(rechnung, kRechnungsText));
  KostenBlattZeileBilden(abzug, -AufCentAbschneiden(betrag), kennung, zeile, "BETRAG",
                         waehrung.c_str(), 0);
  abzug.FeldSetzen(kSpalteMarke, marke::kFibu);
  abzug.FeldSetzen(kSpalteFibuErsteZeile, LineFieldPadded(rechnung, kLayout2.ersteZeile));
  abzug.FeldSetzen(kSpalteFibuAnzahl, LineFieldPadded(rechnung, kLayout2.anzahl));
  return abzug;
}

// A deduction row of the sheet ("sGEBU" or "sAUSL" marked "FIBU " at 81) keeps the first transfer
// row of its invoice at 97-108: the invoice it deducts.
const Herkunft kFibuAbzug = {
    [](const KostenBlattZeile& z) {
      return z.Feld(kSpalteMarke) == marke::kFibu &&
             (z.KennungIst(kennung::kGebuehrAbzug) || z.KennungIst(kennung::kAuslagenAbzug));
    },
    [](const KostenBlattZeile& z) { return SchluesselNormal(z.Feld(kSpalteFibuErsteZeile)); }};

}  // namespace

// Mode 9: the totals of a cost sheet for the bookkeeping fields. Items: 1 cost-sheet list field,
// 2 start index s, 3 step d (integer fields), 4 to 6 three integer arrays, 7 to 12 amount fields
// of the cost-sheet mask. Over the lines: the instances, the court costs and money held ("aGERI",
// "aFREM") U, the VAT P (codes beginning 'p') and the deductions S (codes beginning 's'); other
// 'a' codes count nothing. Of each array the entries s + 1 + j x d, one for each instance j (at
// least one), in cents, give A1, A2, A3 (an entry the array does not hold counts 0). Item 7 gets
// A1 + P + U, 8 A2, 9 A3, 10 P, 11 U, 12 A1 + P + U + S.
int BlattSummen(CKVI_Window* mask, const Args& args) {
  FieldInfo feld(mask, 0, args.Field(1));
  TListBox* blatt = feld.List();
  if (!blatt) return ListeFehlt(mask, 1, 0, kFailedNegative);
  const long start = MaskenKennzahl(mask, 0, args.Field(2));
  const long schritt = MaskenKennzahl(mask, 0, args.Field(3));

  int instanzen = 0;
  double u = 0, p = 0, s = 0;
  KostenBlattZeile zeile;
  for (int i = 0; ZeileLesen(*blatt, i, zeile); ++i) {
    const ZeilenKennung code = zeile.Kennung();
    if (code == kennung::kInstanz)
      ++instanzen;
    else if (const Zeilenklasse klasse = KlasseDerKennung(code);
             klasse == Zeilenklasse::Gerichtskosten || klasse == Zeilenklasse::Fremdgeld)
      u += zeile.Betrag();
    else if (code[0] == 'p')
      p += zeile.Betrag();
    else if (code[0] == 's')
      s += zeile.Betrag();
  }
  double a[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    const auto* feldWerte = FieldObject<CarriedArray<int32_t>>(mask, 0, args.Field(4 + k));
    if (!feldWerte) continue;
    for (long j = 0; j < std::max(instanzen, 1); ++j) {
      const long long index = start + 1 + static_cast<long long>(j) * schritt;
      if (index >= 0 && index < static_cast<long long>(feldWerte->size()))
        a[k] += (*feldWerte)[index] / 100.0;
    }
  }
  const double werte[] = {a[0] + p + u, a[1], a[2], p, u, a[0] + p + u + s};
  for (int i = 0; i < 6; ++i) WriteDouble(mask, -1, args.Field(7 + i), DezimalRunden(werte[i], 2));
  return kDone;
}

// Mode 12: the transfer rows of the selected invoices deleted. Items: 1 invoice list (layout 1),
// 2 table, 3 record definition, 4 key number of the row number, 5 key number of D_FBGRIVRNR. Of
// each selected invoice, the rows from its first row number on (twice its count of them when its
// second amount is not 0) that carry its document number (D_FBGRIRNR) and client number
// (D_FBGRIM2NR) are deleted, and the rows it had deducted (its document number in D_FBGRIVRNR)
// are free again (blanks there). All rows of the call change or none.
int ZeilenEntfernen(CKVI_Window* mask, const Args& args) {
  FieldInfo feld(mask, 0, args.Field(1));
  TListBox* liste = feld.List();
  if (!liste) return kDone;
  const std::vector<int> auswahl = SelectedLines(*liste);
  if (auswahl.empty()) return kDone;
  const std::string tabelle = args.Text(2), satzart = args.Text(3);
  Record zeilen(mask, tabelle, satzart, static_cast<int>(args.Long(4)));
  Record abzuege(mask, tabelle, satzart, static_cast<int>(args.Long(5)));
  if (zeilen.Length() == 0 || zeilen.KeyLength() == 0 || abzuege.KeyLength() == 0)
    return Report(mask, kMsgNoMemory, nullptr, kFailedNegative);
  TRECORDFIELD mandant{}, beleg{}, abzug{};
  for (auto [name, f] : {std::pair{"D_FBGRIM2NR", &mandant}, std::pair{"D_FBGRIRNR", &beleg},
                         std::pair{"D_FBGRIVRNR", &abzug}})
    if (!zeilen.FieldByName(name, *f)) return FeldUnbekannt(mask, zeilen, name, 0, kFailed);

  // The numbers of every selected invoice go through the gate before anything is deleted.
  struct Beleg {
    std::string nummer;
    long erste;
    long kunde;
    int anzahl;
  };
  std::vector<Beleg> belege;
  for (int index : auswahl) {
    const std::string zeile = liste->Items()[index];
    const double zweiter = ZeilenZahl(zeile, kZweiterBetrag, "Der zweite Betrag").Wert();
    belege.push_back(
        {LineFieldPadded(zeile, kJahr) + LineFieldPadded(zeile, kNummerZiffern),
         ZeilenAnzahl(zeile, kLayout1.ersteZeile, "Die erste Zeile", kJedeNummer).Wert(),
         ZeilenAnzahl(zeile, kLayout1.mandant, "Der Mandant", kJedeNummer).Wert(),
         Anzahl(zeile, kLayout1) * (zweiter != 0 ? 2 : 1)});
  }

  MaskenTransaktion transaktion(mask);
  auto fehler = [&] { return Abweisen(mask, kMsgNotDeleted, tabelle.c_str(), kDone); };
  if (transaktion.Fehler()) return fehler();
  for (const Beleg& b : belege) {
    const std::string& belegNummer = b.nummer;
    const long erste = b.erste;
    const long kunde = b.kunde;
    const int anzahl = b.anzahl;
    for (long nummer = erste; nummer < erste + anzahl; ++nummer) {
      if (ZeileFinden(zeilen, static_cast<int32_t>(nummer)) != ISAM_OK) continue;
      if (zeilen.Text(beleg) != belegNummer || SatzKennzahl(zeilen, mandant) != kunde) continue;
      if (zeilen.Delete() != ISAM_OK) return fehler();
    }
    // The rows this invoice had deducted: each found under its document number gets blanks
    // there, until none is left (a row whose field differs ends the search).
    for (;;) {
      if (abzuege.Find(belegNummer) != ISAM_OK || abzuege.Text(abzug) != belegNummer) break;
      abzuege.SetText(abzug, "");
      if (abzuege.Update() != ISAM_OK) return fehler();
    }
  }
  if (transaktion.Abschliessen() != ISAM_OK) return fehler();
  return kDone;
}

// Mode 13: the selected earlier invoices deducted in the cost sheet. Items: 1 cost-sheet list of
// the cost-sheet mask, 2 invoice list (layout 2); of the cost-sheet mask: 3 flat-rate
// percentage, 4 VAT rate, 5 region text (4 characters), 6 flag text (2), 7 flat-rate maximum, 8
// fee-table code (4), 9 flag text (2), 10 region percentage, 11 and 12 the count and the array of
// the transfer rows taken so far, 13 currency (4). Before the position of the selected sheet
// line (before the sub-total above the VAT line where that line stands at or behind it, or none
// is selected) go "Abzüglich" and, for each invoice, its fees and its disbursements as negative
// amounts (cut to cents); the invoice's transfer rows join the array (a second call appends), its
// list line is marked "X", and the sheet is recalculated when lines follow. An invoice the sheet
// deducts already is passed over, and a call with nothing new says so. A call without one of
// its lists, or without a chosen invoice, is refused naming it.
int AbzuegeEinfuegen(CKVI_Window* mask, const Args& args) {
  constexpr int kP = -1;
  FieldInfo blattFeld(mask, kP, args.Field(1));
  FieldInfo listenFeld(mask, 0, args.Field(2));
  TListBox* blatt = blattFeld.List();
  TListBox* liste = listenFeld.List();
  if (!blatt) return ListeFehlt(mask, 1, kP, kFailedNegative);
  if (!liste) return ListeFehlt(mask, 2, 0, kFailedNegative);
  const std::vector<int> markiert = SelectedLines(*liste);
  // Without a chosen invoice there is nothing to deduct: said so, not answered as done.
  if (markiert.empty())
    return Verweigern(mask,
                      "Es ist keine frühere Rechnung gewählt, die abgezogen wird. Es wurde nichts "
                      "geändert.",
                      kFailedNegative, "Fehler");
  const RecordNumbers nummern(mask, kP, args.Field(11), args.Field(12));
  if (!nummern.CountFits("Die Zeilen der Finanzbuchhaltung")) return kFailedNegative;
  // An invoice that the sheet deducts already (a deduction row with its first transfer row) is
  // taken once; a call that finds nothing new says so.
  Uebernommen imBlatt(*blatt, kFibuAbzug);
  std::vector<int> auswahl;
  for (int index : markiert)
    if (imBlatt.Nehmen(LineFieldPadded(liste->Items()[index], kLayout2.ersteZeile)))
      auswahl.push_back(index);
  if (auswahl.empty()) {
    NichtsNeuesMeldenText(mask,
                          "Die gewählten Rechnungen sind bereits abgezogen. Es wurde nichts "
                          "geändert.");
    return kDone;
  }
  const std::string waehrung = ReadText(mask, kP, args.Field(13), 5);
  // The earlier invoices are deducted net, so the VAT must count the rows: before the position
  // that holds the selected line, or, where that lies at or behind the VAT line of its instance
  // or no line is selected, before the sub-total above the VAT line (they once went behind the
  // VAT or the end sum, and without a selected line the call did nothing without a word).
  const Einfuegepunkt p = EinfuegepunktLesen(*blatt);
  const int vor = fuellen::VorDerMwst(*blatt, p.S < 0 ? -1 : p.S - p.R);
  ZeilenEinfuegen zeilen(*blatt, vor);
  auto einfuegen = [&](const KostenBlattZeile& zeile) { zeilen.Einfuegen(zeile); };
  // The amounts and row numbers of every chosen invoice go through the gate, and their rows are
  // built, before the first row goes into the sheet.
  struct Abzug {
    KostenBlattZeile gebuehren, auslagen;
    int32_t erste;
    int32_t schritt;
  };
  std::vector<Abzug> abzuege;
  for (int index : auswahl) {
    const std::string& rechnung = liste->Items()[index];
    const auto betrag = [&](Spalte spalte) {
      return ZeilenZahl(rechnung, spalte, "Der Betrag der Rechnung").Wert();
    };
    abzuege.push_back(
        {AbzugsZeile("der Gebühren aus Rechnung R", betrag(kGebuehren), kennung::kGebuehrAbzug, "0",
                     rechnung, waehrung),
         AbzugsZeile("der Auslagen aus Rechnung R", betrag(kAuslagen), kennung::kAuslagenAbzug, "1",
                     rechnung, waehrung),
         static_cast<int32_t>(
             ZeilenAnzahl(rechnung, kLayout2.ersteZeile, "Die erste Zeile", kJedeNummer).Wert()),
         betrag(kDrittesBetrag) > 0 ? 2 : 1});
  }
  KostenBlattZeile text;
  text.FeldSetzen(kSpalteText, "Abzüglich");
  KostenBlattZeileBilden(text, 0, kennung::kText, "0", "LEER", waehrung.c_str(), 0);
  einfuegen(text);
  std::vector<int32_t> neu;
  for (std::size_t k = 0; k < auswahl.size(); ++k) {
    const int index = auswahl[k];
    std::string rechnung = liste->Items()[index];
    einfuegen(abzuege[k].gebuehren);
    einfuegen(abzuege[k].auslagen);
    const int32_t erste = abzuege[k].erste;
    const int32_t schritt = abzuege[k].schritt;
    for (int i = 0; i < Anzahl(rechnung, kLayout2); ++i) neu.push_back(erste + i * schritt);
    SetLineField(rechnung, kGenommen, "X");
    ReplaceListLine(*liste, index, rechnung);
  }
  nummern.Append(neu);

  const fuellen::NachDenNeuen danach = fuellen::NachDenNeuenZeilen(*blatt, zeilen, p, vor);
  if (danach.rechnen < blatt->GetCount() - 1) {
    KostenBlattEinstellungen e;
    e.mwstSatz =
        MaskenZahl(mask, kP, args.Field(4), "Der Mehrwertsteuersatz", kvi::kMwstSatz).Wert();
    e.pauschaleProzent =
        MaskenZahl(mask, kP, args.Field(3), "Der Prozentsatz", kvi::kProzentsatz).Wert();
    e.pauschaleHoechstbetrag = MaskenZahl(mask, kP, args.Field(7), "Der Betrag").Wert();
    e.anteilsfaktor = RegionFaktor(
        ReadText(mask, kP, args.Field(5), 5),
        MaskenZahl(mask, kP, args.Field(10), "Der Regionalsatz", kvi::kProzentsatz).Wert());
    e.mitFaktor = ReadText(mask, kP, args.Field(6), 3);
    e.art = GebuehrArtAusTabelle(ReadText(mask, kP, args.Field(8), 5));
    e.ohneFaktor = ReadText(mask, kP, args.Field(9), 3);
    e.waehrung = waehrung;
    // Its failures are reported by the recalculation itself; the lines are in the sheet either
    // way.
    TFELDINFO info{};
    info.control = blatt;
    KostenBlattNeuRechnen(mask, &info, danach.rechnen, e);
  }
  blatt->SetSelIndex(danach.auswahl);
  return kDone;
}

// A document number (two-digit year, then the last four digits of the invoice number) as the
// invoice lists show it: "050001" is "R0001/05".
namespace {
std::string BelegAlsRechnung(const std::string& beleg) {
  if (beleg.size() < kBelegLaenge) return beleg;
  return "R" + beleg.substr(2, 4) + "/" + beleg.substr(0, 2);
}
}  // namespace

// Mode 14: the transfer rows taken into the sheet marked with the new invoice's document number.
// Items: 1 table, 2 record definition, 3 key number of the row number, 4 and 5 the count and the
// array of the rows (integer fields), 6 number of the field to mark (6 characters), 7 document-
// number field (6). Each row whose field is blank gets the number; a row marked with this number
// before stays. A row that another invoice deducted already refuses the call, naming that
// invoice: an advance invoice is deducted once. All rows change or none: a missing row (14237),
// a row of another invoice or a failed update (14230) changes nothing and keeps the array, so
// that the marking can be repeated; after the marking the array is freed.
int ZeilenMarkieren(CKVI_Window* mask, const Args& args) {
  const std::string tabelle = args.Text(1), satzart = args.Text(2);
  const int schluessel = static_cast<int>(args.Long(3));
  if (int status = TabellenStatus(mask, tabelle.c_str(), satzart.c_str(), schluessel))
    return TabelleUnbekannt(mask, tabelle.c_str(), satzart.c_str(), schluessel, status, kDone);
  Record satz(mask, tabelle, satzart, schluessel);
  TRECORDFIELD feld{};
  const long nummer = args.Long(6);
  if (!satz.FieldByNumber(static_cast<int>(nummer), feld) || feld.length != kBelegLaenge)
    return FeldUnbekannt(mask, satz, nummer, kBelegLaenge, kDone);
  const RecordNumbers nummern(mask, 0, args.Field(4), args.Field(5));
  if (!nummern.CountFits("Die Zeilen der Finanzbuchhaltung")) return kDone;
  std::string beleg = ReadText(mask, 0, args.Field(7), kBelegLaenge + 1);

  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler()) return Abweisen(mask, kMsgNotUpdated, tabelle.c_str(), kDone);
  for (int32_t zeile : nummern.Entries()) {
    if (ZeileFinden(satz, zeile) != ISAM_OK)
      return Abweisen(mask, kMsgNotFound, tabelle.c_str(), kDone);
    const std::string vorher(satz.Text(feld));
    if (vorher == beleg) continue;
    if (!OnlyBlanks(vorher))
      return Verweigern(mask,
                        "Die Zeile " + std::to_string(zeile) +
                            " der Finanzbuchhaltung ist bereits von der Rechnung " +
                            BelegAlsRechnung(vorher) + " abgezogen. Es wurde nichts geändert.",
                        kDone, "Fehler");
    satz.SetText(feld, beleg);
    if (satz.Update() != ISAM_OK) return Abweisen(mask, kMsgNotUpdated, tabelle.c_str(), kDone);
  }
  if (transaktion.Abschliessen() != ISAM_OK)
    return Abweisen(mask, kMsgNotUpdated, tabelle.c_str(), kDone);
  nummern.Replace({});
  return kDone;
}

// Mode 16: one line per invoice. Items: 1 source list, 2 target list, 3 layout (0: layout 2,
// otherwise layout 1). Lines that follow a line with the same invoice (characters 0-7) and client
// number are merged into it: their amounts are added, the smallest first transfer row is taken,
// and their number goes into the count digit; each merged line is added to the target. An
// invoice of more than nine lines can not be counted in the digit: the call is refused and the
// target stays as it was.
int RechnungenZusammenfassen(CKVI_Window* mask, const Args& args) {
  FieldInfo quellFeld(mask, 0, args.Field(1));
  FieldInfo zielFeld(mask, 0, args.Field(2));
  TListBox* quelle = quellFeld.List();
  TListBox* ziel = zielFeld.List();
  if (!quelle || !ziel || quelle->GetCount() == 0) return kDone;
  const Layout& layout = args.Long(3) == 0 ? kLayout2 : kLayout1;
  const std::vector<std::string>& zeilen = quelle->Items();
  auto gehoertDazu = [&](const std::string& a, const std::string& b) {
    return LineFieldPadded(a, kRechnung) == LineFieldPadded(b, kRechnung) &&
           LineFieldPadded(a, layout.mandant) == LineFieldPadded(b, layout.mandant);
  };

  std::vector<std::string> neu;
  for (std::size_t i = 0; i < zeilen.size();) {
    std::string zeile = zeilen[i];
    std::size_t j = i + 1;
    while (j < zeilen.size() && gehoertDazu(zeilen[j], zeile)) ++j;
    if (j - i > kHoechstensZeilen) {
      const std::string meldung = "Die Rechnung " + LineFieldPadded(zeile, kRechnung) + " hat " +
                                  std::to_string(j - i) +
                                  " Zeilen, höchstens 9 lassen sich zusammenfassen. Es wurde "
                                  "nichts geändert.";
      Verweigern(mask, meldung, kFailed, "Fehler");
      return kFailedNegative;
    }
    for (Spalte betrag : layout.betraege) {
      double summe = 0;
      for (std::size_t k = i; k < j; ++k)
        summe += ZeilenZahl(zeilen[k], betrag, "Der Betrag der Rechnung").Wert();
      SetLineField(zeile, betrag, ZahlFuerSpalte(summe, betrag.breite));
    }
    const auto ersteZeile = [&](const std::string& z) {
      return ZeilenAnzahl(z, layout.ersteZeile, "Die erste Zeile", kJedeNummer).Wert();
    };
    for (std::size_t k = i + 1; k < j; ++k)
      if (ersteZeile(zeilen[k]) < ersteZeile(zeile))
        SetLineField(zeile, layout.ersteZeile, LineFieldPadded(zeilen[k], layout.ersteZeile));
    SetLineField(zeile, layout.anzahl, std::to_string(j - i));
    neu.push_back(std::move(zeile));
    i = j;
  }
  for (const std::string& zeile : neu) ziel->AddString(zeile.c_str());
  return kDone;
}

}  // namespace kvi::fibu
