// The participants' shares of one instance of a KostO sheet with its share line and totals, the
// totals of one participant, and a block removed from a cost-item share table.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "costcalc32/shares/shares.h"
#include "costcalc32/sheet/instance_range.h"
#include "costcalc32/sheet/line_operations.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/whole_step.h"
#include "maskfield32/typed_field.h"
#include "sheetcore/mask_helpers/item_shares.h"
#include "sheetcore/money/cent_split.h"
#include "sheetcore/money/cents.h"
#include "sheetcore/sheet_line/insertion_point.h"
#include "sheetcore/sheet_line/share_line.h"

namespace kvi::kosto_anteile {

namespace {

// The three instance share tables.
constexpr int kTabellen = 3;

// The underline above the sub-total that a new share line brings: 16 dashes from column 52, 15
// on a DM sheet.
std::string ZwischensummenStrich(std::string_view waehrung) {
  return std::string(waehrung == "DM" ? 15 : 16, '-');
}

// The sums of the lines of an instance, from its first line up to its end (excluded), by code.
struct InstanzSummen {
  double gebuehren = 0;        // fees, collection fees, flat rates, individual fees
  double rechnungen = 0;       // deducted invoices "sRECH"
  double steuerpflichtig = 0;  // taxable disbursements "aSTPG"
  double steuerMwst = 0;       // the VAT they state at 87-96
  double gericht = 0;          // court and outside costs "aGERI", "aFREM"
  double auslagen = 0;         // other disbursements, and the deduction of absence money
  double abzuege = 0;          // other subtractions (payments among them)
  int mwstZeile = -1;          // the VAT line
  int anteilZeile = -1;        // the share line
  int letzteGeteilt = -1;      // the last line the share divides (tables 1 and 2)
};

InstanzSummen Summieren(const TListBox& liste, int von, int bis) {
  InstanzSummen s;
  KostenBlattZeile z;
  for (int i = von; i < bis && ZeileLesen(liste, i, z); ++i) {
    const std::string_view code = z.Kennung();
    const Notarklasse klasse = NotarklasseDer(code);
    const double betrag = NotarBetrag(z);
    if (IstGebuehr(klasse)) {
      s.gebuehren += betrag;
      s.letzteGeteilt = i;
    } else if (klasse == Notarklasse::RechnungAbzug) {
      s.rechnungen += betrag;
      s.letzteGeteilt = i;
    } else if (klasse == Notarklasse::StpfAuslage) {
      s.steuerpflichtig += betrag;
      s.steuerMwst += AngegebeneMwst(z);
      s.letzteGeteilt = i;
    } else if (IstFremdkosten(klasse)) {
      s.gericht += betrag;
    } else if (klasse == Notarklasse::Auslage || code.starts_with('a')) {
      // The disbursements (the deduction of absence money among them) and every other added line.
      s.auslagen += betrag;
      s.letzteGeteilt = i;
    } else if (code.starts_with('s')) {
      s.abzuege += betrag;
    } else if (klasse == Notarklasse::Mwst) {
      s.mwstZeile = i;
    } else if (code.starts_with('o')) {
      s.anteilZeile = i;
    }
  }
  return s;
}

// The first end sum "eNDSU" at or below line `ab`; -1 when there is none.
int EndsummeAb(const TListBox& liste, int ab) {
  KostenBlattZeile z;
  for (int i = std::max(ab, 0); ZeileLesen(liste, i, z); ++i)
    if (z.KennungIst(kennung::kEndsumme)) return i;
  return -1;
}

// The refusal of participant `i` of the list, whose line holds no share, by the name the line
// begins with (its line number without one).
std::string OhneAnteilText(const TListBox& beteiligte, long i) {
  const std::string zeile = ReadListLine(beteiligte, static_cast<int>(i));
  const std::string name(Trim(LineFieldPadded(zeile, {0, kSpalteAnteilText.start})));
  return (name.empty() ? "Der Beteiligte in Zeile " + std::to_string(i + 1)
                       : "Der Beteiligte " + name) +
         " hat keinen Anteil; die Instanz wird nicht aufgeteilt. Es wurde nichts geändert.";
}

// The instance headers of the sheet, in order.
std::vector<int> InstanzKoepfe(const TListBox& liste) {
  std::vector<int> koepfe;
  KostenBlattZeile z;
  for (int i = 0; ZeileLesen(liste, i, z); ++i)
    if (IstInstanzKopf(z)) koepfe.push_back(i);
  return koepfe;
}

}  // namespace

long BeteiligteJeBlock(const Aufruf& a, int item, int ebene) {
  return MaskenAnzahl(a, item, ebene, "Die Zahl der Beteiligten je Block",
                      {0, kAnteilNenner.groesste})
      .Wert();
}

namespace {

// The bases of the share tables 1 and 2 of an instance's sums: the shared amounts and the
// taxable disbursements (the latter only when above 0).
double Tabelle1Basis(const InstanzSummen& s) {
  return s.gebuehren + s.rechnungen + s.auslagen;
}
double Tabelle2Basis(const InstanzSummen& s) {
  return s.steuerpflichtig > 0 ? s.steuerpflichtig : 0;
}

}  // namespace

ZeilenLeser Leser(const TListBox& liste) {
  return [&liste](int i, KostenBlattZeile& z) { return ZeileLesen(liste, i, z); };
}

double MwstDesAnteils(double anteil, double enthalten, double satz) {
  const double abzug = satz != 0 && enthalten > 0 ? enthalten : 0;
  return CentAusHundertsteln((anteil - abzug) * satz) - abzug;
}

bool BlockPasst(const TListBox& liste, int von, int anteilZeile, const std::vector<double>& anteile,
                int32_t tabelle1, int32_t tabelle2, long long block, long p) {
  if (static_cast<long>(anteile.size()) < p) return false;
  const int ende = EndsummeAb(liste, anteilZeile);
  const InstanzSummen s = Summieren(liste, von, ende >= 0 ? ende : liste.GetCount());
  const double basis[] = {Tabelle1Basis(s), Tabelle2Basis(s)};
  const int32_t tabelle[] = {tabelle1, tabelle2};
  for (int t = 0; t < 2; ++t) {
    const std::vector<int64_t> cent = CentAufteilen(basis[t], anteile);
    for (long j = 0; j < p; ++j)
      if (TeilnehmerElement(tabelle[t], block, p, j) != cent[static_cast<std::size_t>(j)])
        return false;
  }
  return true;
}

std::optional<std::vector<double>> AnteileLesen(CKVI_Window* maske, const FieldInfo& teilnehmer,
                                                long p) {
  std::vector<double> anteile;
  for (long i = 0; i < p && i < teilnehmer.List()->GetCount(); ++i) {
    int z = 0, n = 0;
    const double anteil =
        GebuehrSatzLesen(maske, teilnehmer.Info(), static_cast<int>(i), &z, &n, "E");
    if (anteil == -1000.0) return std::nullopt;
    anteile.push_back(anteil);
  }
  return anteile;
}

int32_t Element(int32_t handle, long long index) {
  const AnteilTabelle* t = CarriedAs<AnteilTabelle>(handle);
  if (!t || index < 0 || index >= static_cast<long long>(t->size())) return 0;
  return (*t)[static_cast<std::size_t>(index)];
}

int32_t TeilnehmerElement(int32_t handle, long long block, long p, long j) {
  if (j < 0 || j >= p) return 0;
  return Element(handle, block * p + j + 1);
}

// A line whose amount does not fit stays as it was; the refusal is kept in `fehler`.
void BetragSchreiben(TListBox& liste, int i, KostenBlattZeile& z, double betrag, Einwand& fehler) {
  Einwand eigener;
  NotarBetragSetzen(z, CentAusHundertsteln(betrag * 100), eigener);
  if (eigener) {
    if (!fehler) fehler = std::move(eigener);
    return;
  }
  ZeileErsetzen(liste, i, z);
}

bool ZaehltAlsAbzug(std::string_view code) {
  // The subtractions without a class of their own besides the payments: not the corrections of
  // fees, flat fees and collection fees, the deducted invoices or the deduction of absence money.
  if (!code.starts_with('s')) return false;
  const Notarklasse klasse = NotarklasseDer(code);
  return klasse == Notarklasse::Zahlung || klasse == Notarklasse::Ohne;
}

// Sub-function 18: participant j's totals as the participant's own sheet shows them, whichever
// sheet the list shows (the sheet shared with another participant's share lines, or j's own):
// the share sum of the instance share tables 1 and 2 (an element that a table does not hold
// counts as 0), j's part of the VAT of each instance with a VAT line (MwstAnteil, as
// sub-function 30 divides it), net = share sum + VAT, the court and outside costs of the sheet,
// total = net + court and outside costs, the payments (the subtracted lines other than
// collection-fee corrections, deducted invoices, absence-money deductions, flat-rate and fee
// deductions; not the payments booked on the file account, "sZAHL" marked "MAND3", which are no
// participant's and which j's own sheet leaves out), balance = total - payments; the counts of
// account lines ("aGERI" and "sZAHL" marked "MAND3"), travel lines ("aFAHR" marked "REISE") and
// taxable disbursements ("aSTPG" marked "STPFL"), and j's taxable disbursements and the VAT they
// state, summed over the instances. A sheet without instance header counts as one instance.
// j's part of an instance's VAT is divided by the shares of the participant list (item 20): a
// call without it is refused naming the item. Each instance's VAT is at the rate its VAT line
// states (the rate of item 21 only where the line states none), so that the total agrees with
// j's own sheet.
// Items: 1 sheet field, 2 participant j, 3 participants per block P, 4, 15, 16 instance share
// tables 1, 2, 3 (integers); receiving (parent) 5 total, 6 net, 7 share sum, 8 0, 9 court and
// outside costs, 10 VAT, 11 payments, 12 balance, 18 and 19 the participant's entries of tables 2
// and 3 summed over the instances; receiving (integers) 13 account lines, 14 travel lines, 17
// taxable disbursements; 20 participant list, 21 VAT rate (of the calling mask).
int Summen(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  TListBox* liste = blatt.List();
  // Without the sheet there are no totals: those of the participant before would stand as hers.
  if (!liste) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  if (!a.Hat(20))
    return Verweigern(a.Maske(),
                      "Für die Summen eines Beteiligten fehlt die Liste der Beteiligten (Posten 20 "
                      "des Aufrufs): ohne ihre Anteile ist die Umsatzsteuer des Beteiligten nicht "
                      "zu teilen. Es wurde nichts geändert.",
                      kFailedNegative, "Fehler");
  FieldInfo teilnehmer(a.Maske(), kE, a.Feld(20));
  if (!teilnehmer.List())
    return Verweigern(a.Maske(),
                      "Die Liste der Beteiligten (Feld " + std::to_string(a.Feld(20)) +
                          ") gibt es in der Maske nicht. Es wurde nichts geändert.",
                      kFailedNegative, "Fehler");
  const long j = MaskenKennzahl(a, 2, kE);
  const long p = BeteiligteJeBlock(a, 3, kE);
  // A participant outside the blocks has no entries: her totals would be the court costs alone.
  if (j < 0 || j >= p)
    return Verweigern(a.Maske(),
                      "Der Beteiligte Nr. " + std::to_string(j + 1) + " steht nicht unter den " +
                          std::to_string(std::max(p, 0L)) +
                          " Beteiligten der Anteile. Es wurde nichts geändert.",
                      kFailedNegative, "Fehler");
  const int32_t tabelle[kTabellen] = {MaskenKennzahl(a, 4, kE), MaskenKennzahl(a, 15, kE),
                                      MaskenKennzahl(a, 16, kE)};
  // The call's rate, 0 where the call names none.
  const double satzDesAufrufs =
      a.Hat(21) ? MaskenZahl(a.Maske(), kE, a.Feld(21), "Der Umsatzsteuersatz", kProzentsatz).Wert()
                : 0;
  const std::optional<std::vector<double>> anteile = AnteileLesen(a.Maske(), teilnehmer, p);
  if (!anteile) return kFailedNegative;

  int konto = 0, reisen = 0, steuerpflichtig = 0;
  double gericht = 0, zahlungen = 0;
  KostenBlattZeile z;
  for (int i = 0; ZeileLesen(*liste, i, z); ++i) {
    const std::string_view code = z.Kennung();
    const std::string_view herkunft = z.Feld(kSpalteMarke);
    if (SummenRolle(code) == 'a') {
      if (code == kennung::kFahrt && herkunft == marke::kReise) ++reisen;
      if (code == kennung::kStpfAuslage && herkunft == marke::kSteuerpflichtig) ++steuerpflichtig;
      if (code == kennung::kGerichtskosten && herkunft == marke::kMandant3) ++konto;
      // Court costs turned to their full amount stay court costs.
      if (IstFremdkosten(NotarklasseDer(code))) gericht += NotarBetrag(z);
    } else if (ZaehltAlsAbzug(code)) {
      if (code == kennung::kZahlung && herkunft == marke::kMandant3)
        ++konto;
      else
        zahlungen -= NotarBetrag(z);
    }
  }
  // The instances: from each header to the next (the whole sheet without one).
  std::vector<int> koepfe = InstanzKoepfe(*liste);
  if (koepfe.empty()) koepfe.push_back(0);
  int64_t anteilCent = 0, steuerCent = 0, steuerMwstCent = 0;
  double mwst = 0;
  for (std::size_t k = 0; k < koepfe.size(); ++k) {
    const int bis = k + 1 < koepfe.size() ? koepfe[k + 1] : liste->GetCount();
    const InstanzSummen s = Summieren(*liste, koepfe[k], bis);
    const int32_t steuer = TeilnehmerElement(tabelle[1], k, p, j);
    const int64_t instanzAnteil =
        static_cast<int64_t>(TeilnehmerElement(tabelle[0], k, p, j)) + steuer;
    const int32_t steuerMwst = TeilnehmerElement(tabelle[2], k, p, j);
    if (s.mwstZeile >= 0) {
      // The rate the VAT line states is the one her own sheet shows; the call's rate only
      // where the line states none.
      double satz = satzDesAufrufs;
      KostenBlattZeile mwstZeile;
      if (ZeileLesen(*liste, s.mwstZeile, mwstZeile))
        satz = MwstSatzDesTextes(mwstZeile).value_or(satz);
      mwst += MwstDesAnteils(instanzAnteil * 0.01, steuerMwst * 0.01, satz);
    }
    anteilCent += instanzAnteil;
    steuerCent += steuer;
    steuerMwstCent += steuerMwst;
  }
  const auto cent = [](double betrag) { return CentAusHundertsteln(betrag * 100); };
  const double anteil = anteilCent * 0.01;
  const double netto = anteil + mwst;
  const double gesamt = netto + gericht;
  a.DoubleSchreiben(5, kP, cent(gesamt));
  a.DoubleSchreiben(6, kP, cent(netto));
  a.DoubleSchreiben(7, kP, cent(anteil));
  a.DoubleSchreiben(8, kP, 0);
  a.DoubleSchreiben(9, kP, cent(gericht));
  a.DoubleSchreiben(10, kP, cent(mwst));
  a.DoubleSchreiben(11, kP, cent(zahlungen));
  a.DoubleSchreiben(12, kP, cent(gesamt - zahlungen));
  a.LongSchreiben(13, kE, konto);
  a.LongSchreiben(14, kE, reisen);
  a.LongSchreiben(17, kE, steuerpflichtig);
  a.DoubleSchreiben(18, kP, steuerCent * 0.01);
  a.DoubleSchreiben(19, kP, steuerMwstCent * 0.01);
  return kDone;
}

// Sub-function 30: the instance of the selected line shared among the participants. Its lines
// are summed by code up to its end sum; each participant's share of the fees, deducted invoices
// and other disbursements (table 1), of the taxable disbursements (table 2, when above 0) and
// of their stated VAT (table 3, when above 0) goes into the instance's block, in cents: cut where
// the shares come to 100 % and the cents lost handed out one each from the first participant,
// else rounded half away from zero. New tables replace the old ones, which are always
// released; they keep every block of the old tables that both have besides the current one.
// The instance's share line is rebuilt with the first participant's share; without one (and
// L = 0) an empty text line and the share line go in at the VAT line (at the selection without
// VAT line, but behind the header and the last line the share divides), and with a VAT line the
// underline and "Zwischensumme". Then, where the instance ends in an end sum or has a VAT line (or
// L = 2), the sub-total, the VAT (at the rate of item 9; for L = 0 the rate the VAT line states),
// the end sum and the grand total below are rewritten: they start from the first participant's
// share, court and outside costs and subtractions in full. With w = 0 the whole sheet is one
// instance. A selection above the first instance header, behind the end sum of its instance (or
// none) changes nothing; w beyond the instance headers of the sheet or P beyond its participant
// lines is refused before anything changes; so is a total that does not fit its amount columns (the
// sheet and the tables stay as they were). Items: 1 sub-mode L (0, 1 or 2; 1: the fields of the
// parent mask, and items 4-11 at level -1), 2 sheet field, 3 participant list, 4 number of
// instances w, 5 instance share table 1, 6 participants per block P, 7 template of the share line
// (50 characters), 8 sheet currency; L = 0: 9 and 10 tables 2 and 3; L != 0: 9 VAT rate, 10 and 11
// tables 2 and 3.
int InstanzAufteilen(const Aufruf& a) {
  // The sub-mode decides which mask and which items the call reads: one that is missing is not
  // taken for 0 (the items of another layout would then be read, a table written into the field
  // of a VAT rate).
  const Geprueft<long> untermodus =
      PostenAnzahl(a.Posten(), 1, "Der Untermodus", kJedeAnzahl, WennLeer::Fehlt);
  if (!untermodus) return AblehnungMelden(a.Maske(), untermodus.Fehler(), kFailedNegative);
  const long modus = *untermodus;
  const int ebene = modus == 0 || modus == 2 ? kE : kP;
  FieldInfo blatt(a.Maske(), ebene, a.Feld(2));
  FieldInfo teilnehmer(a.Maske(), ebene, a.Feld(3));
  TListBox* liste = blatt.List();
  TListBox* beteiligte = teilnehmer.List();
  if (!liste || !beteiligte) return kDone;
  const long wFeld = MaskenKennzahl(a, 4, ebene);
  const long p = BeteiligteJeBlock(a, 6, ebene);
  const std::string vorlage = a.Text(7, ebene, 51);
  const std::string waehrung = a.Text(8, ebene, 4);
  double satz =
      modus == 0
          ? 0
          : MaskenZahl(a.Maske(), ebene, a.Feld(9), "Der Umsatzsteuersatz", kProzentsatz).Wert();
  const int anzahl = liste->GetCount();
  const int auswahl = liste->GetSelIndex();
  if (auswahl < 0) return kDone;

  // The current instance: its ordinal d (from 1), its first line and its end.
  long w = wFeld;
  long d = 1;
  int start = 0;
  int ende = anzahl;
  bool gefunden = false;
  // The number of instances is that of the sheet's instance headers (0: a sheet of one
  // instance): a smaller one would share the lines of several instances as one, a larger one
  // names instances the sheet does not have.
  const std::vector<int> koepfe = InstanzKoepfe(*liste);
  const long instanzen = static_cast<long>(koepfe.size());
  if (w > instanzen)
    return GroesseAbgelehnt(a.Maske(), "Anzahl der Instanzen", w, instanzen, kFailedNegative);
  if (instanzen > 1 && w < instanzen)
    return Verweigern(a.Maske(),
                      "Die Anzahl der Instanzen " + std::to_string(w) +
                          " passt nicht zum Kostenblatt, das " + std::to_string(instanzen) +
                          " Instanzen hat. Es wurde nichts geändert.",
                      kFailedNegative, "Fehler");
  if (w < 1) {
    w = 1;
    gefunden = modus != 2 && auswahl != anzahl - 1 && EndsummeAb(*liste, auswahl) >= 0;
  } else {
    d = 0;
    for (long k = 0; k < w && koepfe[k] <= auswahl; ++k) {
      d = k + 1;
      start = koepfe[k];
    }
    if (d == 0) return kDone;
    // A selection behind the end sum of its instance (the grand total, the lines under the last
    // end sum) lies in no instance, as one above the first header: nothing changes.
    if (const int geschlossen = EndsummeAb(*liste, start);
        geschlossen >= 0 && geschlossen < auswahl)
      return kDone;
    // Without an end sum yet the instance runs to the end of the sheet, its last line included.
    const int endsumme = EndsummeAb(*liste, auswahl);
    gefunden = endsumme >= 0;
    ende = gefunden ? endsumme : anzahl;
  }
  if (p < 1 || p > beteiligte->GetCount())
    return GroesseAbgelehnt(a.Maske(), "Anzahl der Beteiligten", p, beteiligte->GetCount(),
                            kFailedNegative);

  InstanzSummen s = Summieren(*liste, start, ende);
  // Sub-mode 0 names no rate: the VAT is that of the rate the instance's VAT line states.
  if (modus == 0 && s.mwstZeile >= 0) {
    KostenBlattZeile mwstZeile;
    if (ZeileLesen(*liste, s.mwstZeile, mwstZeile)) satz = MwstSatzDesTextes(mwstZeile).value_or(0);
  }
  std::vector<double> anteile(static_cast<std::size_t>(p));
  int zaehler = 0, nenner = 0;
  for (long i = 0; i < p; ++i) {
    int z = 0, n = 0;
    anteile[i] = GebuehrSatzLesen(a.Maske(), teilnehmer.Info(), static_cast<int>(i), &z, &n, "E");
    if (anteile[i] == -1000.0) return kFailedNegative;
    // A participant whose line holds no share (no fraction, no percentage) is refused: the
    // share line of the first would state none over an amount of 0,00.
    if (n == 0) return Verweigern(a.Maske(), OhneAnteilText(*beteiligte, i), kFailedNegative);
    if (i == 0) {
      zaehler = z;
      nenner = n;
    }
  }
  const double basis[kTabellen] = {Tabelle1Basis(s), Tabelle2Basis(s),
                                   s.steuerMwst > 0 ? s.steuerMwst : 0};
  for (double b : basis)
    if (!ZahlImBereich(a.Maske(), "Betrag der Instanz", b, -kHoechsterAnteil, kHoechsterAnteil))
      return kFailedNegative;

  // The new tables: the blocks of the old tables that both have, then the current block. A
  // table goes only into an integer field (items of another sub-mode's layout would put it into
  // the VAT rate's field).
  const int tabellenFeld[kTabellen] = {a.Feld(5), a.Feld(modus == 0 ? 9 : 10),
                                       a.Feld(modus == 0 ? 10 : 11)};
  for (int feld : tabellenFeld) {
    const unsigned short typ = FeldWertTyp(a.Maske(), ebene, feld);
    if (typ != 0 && typ != KVI_TYPE_LONG)
      return Verweigern(a.Maske(),
                        "Das Feld " + std::to_string(feld) +
                            " ist kein Feld für eine Tabelle der Anteile (es hält keine ganze "
                            "Zahl). Es wurde nichts geändert.",
                        kFailedNegative, "Fehler");
  }
  double teil[kTabellen] = {};  // the first participant's shares
  std::vector<AnteilTabelle> neu(kTabellen);
  for (int t = 0; t < kTabellen; ++t) {
    neu[t] = BlockAufteilen(FieldObject<AnteilTabelle>(a.Maske(), ebene, tabellenFeld[t]), w, p,
                            d - 1, basis[t], anteile);
    teil[t] = neu[t][static_cast<std::size_t>((d - 1) * p + 1)] * 0.01;
  }
  const double anteil = teil[0] + teil[1];
  // The share goes into the amount columns of its line and of the sub-total: one that does not
  // fit them is refused before the sheet changes.
  Einwand fehler;
  ZahlText(anteil, kSpalteNotarBetrag.breite, fehler);
  ZahlText(anteil, kSpalteAnteilBasis.breite, fehler);
  if (fehler) return AblehnungMelden(a.Maske(), *fehler);

  // The share line, rebuilt or inserted with the lines that go with it.
  auto anteilZeile = [&] {
    KostenBlattZeile z;
    AnteilZeileBilden(z.data(), zaehler, nenner, vorlage.c_str(), anteil, "H", waehrung.c_str());
    return z;
  };
  int einfuegePunkt = -1;
  int eingefuegt = 0;
  // The share line goes in first and the totals below it are rewritten where they stand; an
  // amount refused on the way puts every line back, and the tables stay as they were.
  const bool ganz = ZeilenGanzOderNicht(*liste, [&] {
    if (s.anteilZeile >= 0) {
      ZeileErsetzen(*liste, s.anteilZeile, anteilZeile());
    } else if (modus == 0) {
      // Never above the instance's header (the line stood at the end of the instance before,
      // and the next call inserted another), nor above a line it divides, which the sums below
      // it would count again beside the share.
      KostenBlattZeile kopf;
      const int erste = start + (ZeileLesen(*liste, start, kopf) && IstInstanzKopf(kopf));
      einfuegePunkt = s.mwstZeile >= 0 ? std::max(s.mwstZeile, erste)
                                       : std::max({auswahl, erste, s.letzteGeteilt + 1});
      ZeilenEinfuegen einfuegen(*liste, einfuegePunkt);
      einfuegen.Einfuegen(NotarZeile("", kennung::kText, 0));
      einfuegen.Einfuegen(anteilZeile());
      if (s.mwstZeile >= 0) {
        KostenBlattZeile strich = NotarZeile("", kennung::kZwischensummeStrich, 0);
        strich.FeldSetzen({kSpalteNotarBetrag.start, 16}, ZwischensummenStrich(waehrung));
        einfuegen.Einfuegen(strich);
        KostenBlattZeile summe = NotarZeile("Zwischensumme", kennung::kZwischensumme, 1);
        NotarBetragMitWaehrung(summe, anteil, waehrung, fehler);
        einfuegen.Einfuegen(summe);
      }
      eingefuegt = einfuegen.Anzahl();
      s.anteilZeile = einfuegePunkt + 1;
      if (s.mwstZeile >= 0) s.mwstZeile += eingefuegt;
    }

    // The totals below the share line; also in an instance without end sum and VAT line yet,
    // whose sub-total below the share showed the whole instance beside her share.
    if (gefunden || s.mwstZeile >= 0 || modus == 2 || s.anteilZeile >= 0) {
      // Table 1 holds the participant's share of the deducted invoices already; the full
      // deduction counts in no participant's totals. The taxable disbursements are gross: their
      // net bears the VAT of the VAT line and their stated VAT counts once, in their amount (the
      // share of table 3 is not added on top). The VAT is that of the participant's share, as
      // her own invoice states it (§ 14 IV Nr. 8 UStG), not her part of the instance's VAT.
      double laufend = anteil;
      const double mwst = s.mwstZeile >= 0 ? MwstDesAnteils(anteil, teil[2], satz) : 0;
      KostenBlattZeile z;
      for (int i = s.anteilZeile >= 0 ? s.anteilZeile : start; ZeileLesen(*liste, i, z); ++i) {
        const std::string_view code = z.Kennung();
        if (OhneMwst(NotarklasseDer(code))) {
          laufend += NotarBetrag(z);
        } else if (code.starts_with('z')) {
          BetragSchreiben(*liste, i, z, laufend, fehler);
        } else if (code.starts_with('p')) {
          // The VAT line states the rate of its amount.
          MwstSatzAngleichen(z, satz);
          BetragSchreiben(*liste, i, z, mwst, fehler);
          laufend += mwst;
        } else if (code.starts_with('e')) {
          BetragSchreiben(*liste, i, z, anteil + mwst + s.gericht + s.abzuege, fehler);
          break;
        }
        if (fehler) return false;
      }
      // The end sum ends the loop above: one that does not fit is refused as well.
      if (fehler) return false;
    }
    // The grand total: the end sums above it, and an instance without end sum yet (the last)
    // with its running total, as its lines now show it.
    if (wFeld > 0) {
      KostenBlattZeile z;
      for (int i = 0; ZeileLesen(*liste, i, z); ++i) {
        if (!z.Kennung().starts_with('g')) continue;
        BetragSchreiben(*liste, i, z, GesamtsummeWieGezeigt(Leser(*liste), i), fehler);
        if (fehler) return false;
        break;
      }
    }
    return true;
  });
  if (!ganz) return AblehnungMelden(a.Maske(), *fehler);

  // Lines rewritten in place keep the clerk's selection where it was: the same call again
  // leaves the sheet as the first left it.
  if (eingefuegt > 0)
    liste->SetSelIndex(einfuegePunkt + eingefuegt);
  else if (liste->GetSelIndex() != auswahl)
    liste->SetSelIndex(auswahl);
  for (int t = 0; t < kTabellen; ++t)
    ReplaceFieldObject(a.Maske(), ebene, tabellenFeld[t], Carry(std::move(neu[t])));
  return kDone;
}

// Sub-function 34: the blocks of the key leave the cost-item share table, the count falls by
// them and the table without them replaces the old one (none when no block is left). A key that
// no block has changes nothing; a count beyond the table is refused.
// Items (integers): 1 the key, 2 participants per block P, 3 number of blocks, 4 the cost-item
// share table; 3 and 4 are written back.
int BlockEntfernen(const Aufruf& a) {
  const int32_t schluessel = MaskenKennzahl(a, 1, kE);
  const long p = BeteiligteJeBlock(a, 2, kE);
  const long anzahl = MaskenAnzahl(a, 3, kE, "Die Anzahl der Blöcke").Wert();
  const PostenAnteile* alt = FieldObject<PostenAnteile>(a.Maske(), kE, a.Feld(4));
  if (p < 0 || anzahl < 1 || !alt) return kDone;
  const std::size_t bloecke = alt->Bloecke(static_cast<std::size_t>(p));
  if (static_cast<std::size_t>(anzahl) > bloecke)
    return GroesseAbgelehnt(a.Maske(), "Anzahl der Blöcke", anzahl, static_cast<long>(bloecke));
  PostenAnteile neu(*alt);
  const long weg = static_cast<long>(
      neu.Entfernen(schluessel, static_cast<std::size_t>(p), static_cast<std::size_t>(anzahl)));
  if (weg == 0) return kDone;
  const long bleiben = anzahl - weg;
  a.LongSchreiben(3, kE, static_cast<int32_t>(bleiben));
  ReplaceFieldObject(a.Maske(), kE, a.Feld(4), bleiben > 0 ? Carry(std::move(neu)) : 0);
  return kDone;
}

}  // namespace kvi::kosto_anteile
