// KaViKosHaftung: the liability list of a deed's participants, one row per participant in a table
// of the host's document (the name and two amounts with the currency mark), the total into a text
// field of the mask. Sub-function 0: the first participant carries the two amounts of the mask;
// sub-function 1: the first M participants owe their shares of the host's share tables (net
// amounts in cents with VAT on them, and further amounts), the others zero.
//
// The tables, record definitions and fields come from the argument string and reach the database
// only through the dictionary. The host's participant array and share tables are sized objects
// carried in integer fields: a count the array does not hold is refused before anything is
// written.
//
// A letter holds the liability list once, of either sub-function: the office database records it
// by the letter's history entry, so that a second call on the same letter writes no table and no
// total and says so. The rows are composed first and sent once the record is set.
#include "costcalc32/liability_list/liability_list.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/call.h"
#include "common/gate.h"
#include "common/record.h"
#include "common/record_access.h"
#include "history32/history32.h"
#include "officecore3/carried.h"
#include "sheetcore/document_tables/statement_in_letter.h"
#include "sheetcore/document_tables/table_commands.h"
#include "sheetcore/money/vat.h"

namespace kvi::haftung {

namespace {

constexpr int kE = 0;
constexpr std::size_t kNameBreite = 50;
// The kind of statement in the record of a letter's statements.
constexpr std::string_view kHaftungArt = "HAFTUNG";
constexpr const char* kHaftungSchonDa =
    "Die Haftungsliste steht bereits in diesem Schreiben. Für eine neue Haftungsliste öffnen Sie "
    "bitte ein neues Schreiben.";
using Tabelle = std::vector<int32_t>;

// The tables and fields of items 1 to 21.
struct Quellen {
  Record layout;
  TRECORDFIELD breite[3]{};
  TRECORDFIELD format[3]{};
  Record beteiligter;
  TRECORDFIELD namensSchluessel{};
  TRECORDFIELD nachname{};  // the second name part, printed last
  TRECORDFIELD vorname{};   // the first name part, printed after the salutation
  Record name;
  TRECORDFIELD anrede{};
};

// The layout, participant and name tables and their fields; none after a report.
std::optional<Quellen> QuellenLesen(const Aufruf& a) {
  std::optional<Record> layout = TabelleDerItems(a, 1);
  if (!layout) return std::nullopt;
  std::optional<Record> beteiligter = TabelleDerItems(a, 10);
  if (!beteiligter) return std::nullopt;
  std::optional<Record> name = TabelleDerItems(a, 16);
  if (!name) return std::nullopt;
  Quellen q{std::move(*layout), {}, {}, std::move(*beteiligter), {}, {}, {}, std::move(*name), {}};
  CKVI_Window* m = a.Maske();
  for (int i = 0; i < 3; ++i)
    if (!FeldAusArgument(m, q.layout, a.Zahl(4 + i), 8, q.breite[i]) ||
        !FeldAusArgument(m, q.layout, a.Zahl(7 + i), 0, q.format[i]))
      return std::nullopt;
  if (!FeldAusArgument(m, q.beteiligter, a.Zahl(13), 0, q.namensSchluessel) ||
      !FeldAusArgument(m, q.name, a.Zahl(14), 0, q.nachname) ||
      !FeldAusArgument(m, q.name, a.Zahl(15), 0, q.vorname) ||
      !FeldAusArgument(m, q.name, a.Zahl(19), 0, q.anrede))
    return std::nullopt;
  return q;
}

std::string OhneEndBlanks(std::string_view text) {
  std::string t(text);
  std::replace(t.begin(), t.end(), '\0', ' ');
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

// A read that found its record, or found none (no such record, or no file of the table yet);
// false for a read that failed.
bool GelesenOderFehlt(int status) {
  return status == ISAM_OK || status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE ||
         status == ISAM_FILE_NOT_FOUND;
}

// The participant's name: salutation ("Herrn" shortened to "Herr"), first and second name part,
// each with a blank between, at most 50 characters; empty when the participant or its name
// record is missing; none after a read that failed (`fehler` then names its table).
std::optional<std::string> BeteiligterName(Quellen& q, int32_t satzNummer, std::string& fehler) {
  q.beteiligter.FillKey('\0');
  q.beteiligter.SetKey(
      0, std::string_view(reinterpret_cast<const char*>(&satzNummer), sizeof satzNummer));
  const int beteiligter = q.beteiligter.Read(ISAM_GET_EQUAL);
  if (!GelesenOderFehlt(beteiligter)) {
    fehler = q.beteiligter.Table();
    return std::nullopt;
  }
  if (beteiligter != ISAM_OK) return "";
  const int namensSatz = q.name.Find(OhneEndBlanks(q.beteiligter.Text(q.namensSchluessel)));
  if (!GelesenOderFehlt(namensSatz)) {
    fehler = q.name.Table();
    return std::nullopt;
  }
  if (namensSatz != ISAM_OK) return "";
  std::string anrede(q.name.Text(q.anrede));
  std::replace(anrede.begin(), anrede.end(), '\0', ' ');
  anrede = anrede.starts_with("Herrn") ? anrede.substr(0, 4) : OhneEndBlanks(anrede);
  std::string name = anrede + " " + OhneEndBlanks(q.name.Text(q.vorname)) + " " +
                     OhneEndBlanks(q.name.Text(q.nachname));
  if (name.size() > kNameBreite) name.resize(kNameBreite);
  return name;
}

// The total as "%.2f" with a decimal comma.
std::string SummenText(double summe) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", summe);
  std::string t = text;
  if (const std::size_t punkt = t.find('.'); punkt != std::string::npos) t[punkt] = ',';
  return t;
}

// The list being written: its table, its rows composed so far, the currency mark and the
// sources of the names.
class Liste {
 public:
  Liste(Quellen& q, TDocView& view, const std::string& tabelle, const std::string& waehrung)
      : q_(q), view_(view), tabelle_(view, tabelle.c_str()) {
    if (waehrung == "DM")
      zeichen_ = " DM";
    else if (KVI_GetWaehrungsKrzl() == 1)
      zeichen_ = " \x80";
    else
      zeichen_ = " EUR";
    // The layout record under the key of its kind; without it the rows follow all the same.
    const int layout = q_.layout.Find(q_.layout.KeyPrefix());
    if (!GelesenOderFehlt(layout)) fehler_ = q_.layout.Table();
    if (layout == ISAM_OK) {
      std::vector<double> breiten;
      std::vector<std::string> formate;
      for (int i = 0; i < 3; ++i) {
        breiten.push_back(
            SatzZahl(q_.layout, q_.breite[i].offset, "Die Spaltenbreite", {0, 1000}).Wert());
        formate.push_back(OhneEndBlanks(q_.layout.Text(q_.format[i])));
      }
      befehle_ = SpaltenBefehle(breiten, formate);
    }
  }

  // The row of a participant; false after a read that failed (no row).
  bool Zeile(int32_t satzNummer, double betrag1, double betrag2) {
    const std::optional<std::string> name = BeteiligterName(q_, satzNummer, fehler_);
    if (!name) return false;
    befehle_.push_back("Daten," + ZellText(*name) + "|" + DoubleText(betrag1, 10, 2) + zeichen_ +
                       "|" + DoubleText(betrag2, 10, 2) + zeichen_);
    return true;
  }
  // A read that failed: reported (14237 with its table), 1000; the rows composed before are
  // written all the same, the letter is not recorded.
  bool Gelesen() const { return fehler_.empty(); }
  int Melden(CKVI_Window* mask) {
    Senden();
    return Report(mask, kMsgNotFound, fehler_.c_str());
  }
  // The whole list recorded for the letter and written; SchonDa when another call recorded it
  // since (a box said so).
  BriefAufstellung Schreiben(CKVI_Window* mask) {
    return AufstellungInsSchreiben(mask, view_, kHaftungArt, 0, kHaftungSchonDa, [&] { Senden(); });
  }

 private:
  void Senden() {
    for (const std::string& befehl : befehle_) tabelle_.Befehl(befehl);
    befehle_.clear();
  }

  Quellen& q_;
  TDocView& view_;
  DokumentTabelle tabelle_;
  std::vector<std::string> befehle_;
  std::string zeichen_;
  std::string fehler_;  // the table of a read that failed
};

// Whether the letter of `view` holds the liability list already: kDone after the box, kFailed
// after a failed read, none when the list is to be written.
std::optional<int> SchonImSchreiben(CKVI_Window* mask, const TDocView& view) {
  const std::optional<BriefAufstellung> steht =
      AufstellungSchonImSchreiben(mask, view, kHaftungArt, kHaftungSchonDa);
  if (!steht) return std::nullopt;
  return *steht == BriefAufstellung::SchonDa ? kDone : kFailed;
}

// The end of a list whose rows were all composed: recorded and written, then the total into its
// text field; nothing more when the letter holds the list already.
int Abschliessen(const Aufruf& a, Liste& liste, int summenItem, double summe) {
  const BriefAufstellung stand = liste.Schreiben(a.Maske());
  if (stand == BriefAufstellung::Fehler) return kFailed;
  if (stand == BriefAufstellung::Geschrieben) a.TextSchreiben(summenItem, kE, SummenText(summe));
  return kDone;
}

// A table the host carries in the integer field of `item`: none when the field carries none.
const Tabelle* TabelleDes(const Aufruf& a, int item) {
  return CarriedAs<Tabelle>(MaskenKennzahl(a, item, kE));
}
// A count of an integer field (0 and more); a negative one refuses the step.
int32_t Anzahl(const Aufruf& a, int item, std::string_view was) {
  return static_cast<int32_t>(MaskenAnzahl(a, item, kE, was).Wert());
}
long Groesse(const Tabelle* t) {
  return t ? static_cast<long>(t->size()) : 0;
}

// A count of a field: refused (false) when negative or beyond what its table holds.
bool AnzahlPruefen(const Aufruf& a, const char* was, long anzahl, long hoechstens) {
  if (anzahl >= 0 && anzahl <= hoechstens) return true;
  GroesseAbgelehnt(a.Maske(), was, anzahl, hoechstens);
  return false;
}

}  // namespace

// Sub-function 0: the first participant with the two amounts of the mask, the others with 0,00;
// the total of the two amounts into the text field of item 25. Items: 1-21 (above), 22 and 23
// the amounts, 24 the document view, 25 the total's text field, 26 table name (literal), 27 the
// currency.
int ErsterBeteiligter(const Aufruf& a) {
  const int32_t n = Anzahl(a, 20, "Die Zahl der Beteiligten");
  const Tabelle* beteiligte = TabelleDes(a, 21);
  const double betrag1 = MaskenZahl(a, 22, kE, "Der erste Betrag", kBetragAbNull).Wert();
  const double betrag2 = MaskenZahl(a, 23, kE, "Der zweite Betrag", kBetragAbNull).Wert();
  if (!AnzahlPruefen(a, "Die Zahl der Beteiligten", std::max(n, 1), Groesse(beteiligte)))
    return kFailed;
  TDocView* view = CarriedAs<TDocView>(MaskenKennzahl(a, 24, kE));
  if (!view) return kDone;
  std::optional<Quellen> q = QuellenLesen(a);
  if (!q) return kFailed;
  if (const std::optional<int> steht = SchonImSchreiben(a.Maske(), *view)) return *steht;
  Liste liste(*q, *view, a.Literal(26), a.Text(27, kE, 5));
  if (!liste.Gelesen() || !liste.Zeile((*beteiligte)[0], betrag1, betrag2))
    return liste.Melden(a.Maske());
  for (int32_t i = 1; i < n; ++i)
    if (!liste.Zeile((*beteiligte)[i], 0, 0)) return liste.Melden(a.Maske());
  return Abschliessen(a, liste, 25, betrag1 + betrag2);
}

// Sub-function 1: the first M participants with their net amounts of the R groups of the net
// table plus the VAT on them (V percent, to the cent, halves away from zero) and their further
// amounts of the P and Q rows of the two further tables; the participants M to N - 1 with 0,00;
// the total into the text field of item 31. Items: 1-21 (above), 22 V, 23 R (0 counts as 1), 24
// net table, 25 M, 26 P, 27 first further table, 28 Q, 29 second further table, 30 the document
// view, 31 the total's text field, 32 table name (literal), 33 the currency.
int Anteile(const Aufruf& a) {
  const int32_t n = Anzahl(a, 20, "Die Zahl der Beteiligten");
  const Tabelle* beteiligte = TabelleDes(a, 21);
  const double satz = MaskenZahl(a, 22, kE, "Der Umsatzsteuersatz", kMwstSatz).Wert();
  const int32_t gruppen = Anzahl(a, 23, "Die Zahl der Gruppen");
  const int32_t r = gruppen == 0 ? 1 : gruppen;
  const Tabelle* netto = TabelleDes(a, 24);
  const int32_t m = Anzahl(a, 25, "Die Zahl der haftenden Beteiligten");
  const int32_t p = Anzahl(a, 26, "Die Zahl der Zeilen");
  const Tabelle* erste = TabelleDes(a, 27);
  const int32_t q = Anzahl(a, 28, "Die Zahl der Zeilen");
  const Tabelle* zweite = TabelleDes(a, 29);
  // The entries each table must hold: the net table is read up to index R x M, the further
  // tables up to P x (M + 1) - 1.
  const long nettoBedarf = m > 0 ? static_cast<long>(r) * m + 1 : 0;
  auto weitereBedarf = [&](long zeilen) { return m > 0 ? zeilen * (m + 1) : 0; };
  if (!AnzahlPruefen(a, "Die Zahl der Beteiligten", n, Groesse(beteiligte)) ||
      !AnzahlPruefen(a, "Die Zahl der haftenden Beteiligten", m, n) ||
      !AnzahlPruefen(a, "Die Nettotabelle", nettoBedarf, Groesse(netto)) ||
      !AnzahlPruefen(a, "Die erste Tabelle", weitereBedarf(p), Groesse(erste)) ||
      !AnzahlPruefen(a, "Die zweite Tabelle", weitereBedarf(q), Groesse(zweite)))
    return kFailed;
  TDocView* view = CarriedAs<TDocView>(MaskenKennzahl(a, 30, kE));
  if (!view) return kDone;
  std::optional<Quellen> quellen = QuellenLesen(a);
  if (!quellen) return kFailed;
  if (const std::optional<int> steht = SchonImSchreiben(a.Maske(), *view)) return *steht;
  Liste liste(*quellen, *view, a.Literal(32), a.Text(33, kE, 5));
  if (!liste.Gelesen()) return liste.Melden(a.Maske());
  double summe = 0;
  for (int32_t k = 0; k < m; ++k) {
    double nettoBetrag = 0;
    auto wert = [](const Tabelle& t, long zeile, long breite, long k) {
      return t[static_cast<std::size_t>(zeile * breite + k + 1)] / 100.0;
    };
    for (long g = 0; g < r; ++g) nettoBetrag += wert(*netto, g, m, k);
    double weitere = 0;
    for (long z = 0; z < p; ++z) weitere += wert(*erste, z, m + 1, k);
    for (long z = 0; z < q; ++z) weitere += wert(*zweite, z, m + 1, k);
    const double betrag1 = nettoBetrag + MwstBetrag(nettoBetrag, satz);
    if (!liste.Zeile((*beteiligte)[k], betrag1, weitere)) return liste.Melden(a.Maske());
    summe += betrag1 + weitere;
  }
  for (int32_t k = m; k < n; ++k)
    if (!liste.Zeile((*beteiligte)[k], 0, 0)) return liste.Melden(a.Maske());
  return Abschliessen(a, liste, 31, summe);
}

}  // namespace kvi::haftung
