#include "feecalc32/time_sheet/billing_states.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record.h"
#include "common/record_access.h"
#include "common/record_numbers.h"
#include "feecalc32/exports.h"
#include "feecalc32/time_billing/net_share.h"
#include "feecalc32/time_billing/sales_statistics.h"
#include "feecalc32/time_billing/time_bill_readers.h"
#include "feecalc32/time_billing/time_bill_split.h"
#include "feecalc32/time_billing/time_sheet_line.h"
#include "feecalc32/time_sheet/time_sheet_masks.h"
#include "winapi/guarded_call.h"

namespace kvi {

namespace {

using zeitblatt::kE;
constexpr std::size_t kEintragsZeilenPuffer = 499;  // the 500-byte line buffer of the entry lists

// Columns of the other lists of the billing masks.
constexpr Spalte kZeitRechnungsNummer{126, 12};  // time-bill list: the time bill's number
// The entry list of a time bill's selection (mode 4 and the work states of sub-mode 5).
namespace auswahl {
constexpr Spalte kNummer{99, 12};
constexpr Spalte kBetrag{53, 15};
constexpr Spalte kEigner{112, 12};
constexpr Spalte kUmsatzBenutzer{124, 12};
constexpr Spalte kDatum{136, 10};
constexpr Spalte kWert{161, 15};
constexpr Spalte kEinheiten{191, 10};
}  // namespace auswahl

// The work states and statuses that sub-mode 5 sets by its kind.
constexpr long kArtArbeitsstand8 = 8;
constexpr long kArtArbeitsstand4 = 4;
constexpr long kArtAbgerechnet = 128;

// A table as three items of the argument string name it: table, record definition, key number.
struct Tabelle {
  std::string name;
  std::string satz;
  short schluessel = 0;
  Tabelle(const Args& args, int item)
      : name(args.Text(item)),
        satz(args.Text(item + 1)),
        schluessel(static_cast<short>(args.Long(item + 2))) {}
  StatistikTabelle Statistik() const { return {name, satz, schluessel}; }
};

// The values of one UpdateFile call beyond its mode and record number: a value not named is 0,
// a text empty and the day today.
struct Aenderung {
  const char* rechnungsNummer = "";
  unsigned short tag = KVI_NO_DATE;
  const char* marke = "";
  int ersteZahl = 0;
  const char* text = "";
  int zweiteZahl = 0;
  double betrag = 0;
  const char* recht = "";
  double abBetrag = 0;
  double abProzent = 0;
  int* zaehler = nullptr;
  int* eigner = nullptr;
  double* betraege = nullptr;
  int* umsatzBenutzer = nullptr;
  double* abBetraege = nullptr;
};

int Aendern(CKVI_Window* mask, const Tabelle& t, int modus, int nummer, const Aenderung& a = {}) {
  return UpdateFile(mask, t.name.c_str(), t.satz.c_str(), t.schluessel, modus, nummer,
                    a.rechnungsNummer, a.tag, a.marke, a.ersteZahl, a.text, a.zweiteZahl, a.betrag,
                    a.recht, a.abBetrag, a.abProzent, a.zaehler, a.eigner, a.betraege,
                    a.umsatzBenutzer, a.abBetraege);
}

// The lines of a list as the 500-byte line buffer holds them; none for a field that is no list.
std::vector<std::string> ListenZeilen(CKVI_Window* mask, int feld) {
  FieldInfo info(mask, kE, feld);
  std::vector<std::string> zeilen;
  if (const TListBox* liste = info.List())
    for (int i = 0; i < liste->GetCount(); ++i)
      zeilen.push_back(ReadListLine(*liste, i, kEintragsZeilenPuffer));
  return zeilen;
}

int32_t EintragsNummer(const std::string& zeile) {
  return static_cast<int32_t>(
      ZeilenAnzahl(zeile, zeiteintrag::kNummer, "Die Nummer des Zeiteintrags", kJedeNummer).Wert());
}

// Sub-mode 0: work state 2 for the time bills of a list (item 6), or for time bill d.
void Arbeitsstand2(CKVI_Window* mask, const Args& args, const Tabelle& t, int32_t d) {
  if (args.Has(6)) {
    // Every number is read before the first time bill changes.
    std::vector<long> nummern;
    for (const std::string& zeile : ListenZeilen(mask, args.Field(6)))
      nummern.push_back(
          ZeilenAnzahl(zeile, kZeitRechnungsNummer, "Die Nummer der Zeitrechnung", kJedeNummer)
              .Wert());
    for (long nummer : nummern)
      if (nummer > 0) Aendern(mask, t, 5, static_cast<int32_t>(nummer));
  } else if (d > 0) {
    Aendern(mask, t, 5, d);
  }
}

// Runs the writes of a sub-mode as one step: in one transaction of the mask's database (joining
// the caller's when one runs). `schritte` returns false after a failure that a service has
// reported; then, and when the transaction can not start or be committed (reported here on the
// table `t`), everything is rolled back and the lines of `liste` (when given) are put back as
// they were. True when the step stands.
template <class Schritte>
bool AlsEinheit(CKVI_Window* mask, const Tabelle& t, TListBox* liste, Schritte schritte) {
  const std::vector<std::string> vorher = liste ? liste->Items() : std::vector<std::string>{};
  MaskenTransaktion transaktion(mask);
  if (int status = transaktion.Fehler()) {
    Report(mask, kMsgNotUpdated, TabelleMitUrsache(t.name, status).c_str());
    return false;
  }
  const auto zuruecksetzen = [&] {
    transaktion.Verwerfen();
    if (liste)
      for (std::size_t i = 0; i < vorher.size() && i < static_cast<std::size_t>(liste->GetCount());
           ++i)
        if (liste->Items()[i] != vorher[i]) ReplaceListLine(*liste, static_cast<int>(i), vorher[i]);
  };
  bool gut = false;
  try {
    gut = schritte();
  } catch (const Verweigert&) {
    zuruecksetzen();  // a value the gate refused: the step goes whole, the guard reports it
    throw;
  }
  if (gut)
    if (int status = transaktion.Abschliessen(); status != ISAM_OK) {
      Report(mask, kMsgNotUpdated, TabelleMitUrsache(t.name, status).c_str());
      gut = false;
    }
  if (gut) return true;
  zuruecksetzen();
  return false;
}

// A list of numbers as a clerk reads it: "21", "21 und 22", "21, 22 und 23".
std::string NummernText(const std::vector<int32_t>& nummern) {
  std::string text;
  for (std::size_t i = 0; i < nummern.size(); ++i) {
    if (i > 0) text += i + 1 == nummern.size() ? " und " : ", ";
    text += std::to_string(nummern[i]);
  }
  return text;
}

// The record of number `nummer` (its 4-byte key) of the table `t`: the read status; a status
// other than 0 and "not found" has been reported (the step must stop).
int NummerLesen(CKVI_Window* mask, Record& satz, const Tabelle& t, int32_t nummer) {
  satz.FillKey('\0');
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&nummer), sizeof nummer));
  const int status = satz.Read(ISAM_GET_EQUAL);
  if (status != ISAM_OK && status != ISAM_KEY_NOT_FOUND)
    Report(mask, kMsgNotFound, TabelleMitUrsache(t.name, status).c_str());
  return status;
}

// Sub-mode 2: time bill d billed with the invoice number, its entries billed on the billing day
// and their statistics moved from the proposed invoice into the fee invoice, all as one step: a
// reported failure leaves bill, entries and statistics as they were. A time bill is billed once:
// one that its state marks as billed ("1" in D_TBTB_AB_TYP; a created bill holds "2" or "4", and
// its invoice number from its creation), read in the unit of work that bills, is left as it is
// with its entries and statistics, and the call says so; so a second workstation billing it at
// the same moment finds the first one's billing.
void Abrechnen(CKVI_Window* mask, const Args& args, const Tabelle& t, int32_t d) {
  const std::string rechnungsNummer = ReadText(mask, kE, args.Field(6), 11);
  const std::string marke = ReadText(mask, kE, args.Field(7), 2);
  const std::vector<std::string> zeilen = ListenZeilen(mask, args.Field(8));
  const unsigned short tag = ReadDate(mask, kE, args.Field(15));
  AlsEinheit(mask, t, nullptr, [&] {
    Record rechnung(mask, t.name, t.satz, t.schluessel);
    const int status = NummerLesen(mask, rechnung, t, d);
    if (status != ISAM_OK && status != ISAM_KEY_NOT_FOUND) return false;
    if (status == ISAM_OK && MitRechnungAbgerechnet(rechnung)) {
      const std::string mit(Trim(rechnung.Text("D_TBTB_AB_RECHNR")));
      NichtsGeaendertMelden(mask, "Die Zeitrechnung " + std::to_string(d) + " ist bereits" +
                                      (mit.empty() ? "" : " mit der Rechnung " + mit) +
                                      " abgerechnet. Es wurde nichts geändert.");
      return false;
    }
    if (Aendern(mask, t, 1, d,
                {.rechnungsNummer = rechnungsNummer.c_str(), .marke = marke.c_str()}) != kDone)
      return false;
    const Tabelle eintraege(args, 9);
    for (const std::string& zeile : zeilen)
      if (Aendern(mask, eintraege, 10, EintragsNummer(zeile), {.tag = tag}) != kDone) return false;
    const StatistikTabelle statistik = Tabelle(args, 12).Statistik();
    const std::string bis = AbrechnungsDatum(tag);
    for (const std::string& zeile : zeilen)
      if (EintragStatistikBuchen(mask, StatistikStufen::Honorar, statistik,
                                 ZeilenStatistikEintrag(zeile, bis), kStatistikBuchen) != kDone)
        return false;
    return true;
  });
}

// Sub-mode 3: billing of time bill d taken back, its entries with it, and their statistics moved
// back from the second date of each line, as one step. Only a billed bill ("1" in D_TBTB_AB_TYP,
// read in the unit of work that takes it back) is taken back: a bill whose billing was taken back
// already, or that was never billed, is left as it is with its entries and statistics, and the
// call says so (a second take-back once moved the statistics out of the fee invoices again).
void AbrechnungZuruecknehmen(CKVI_Window* mask, const Args& args, const Tabelle& t, int32_t d) {
  const std::vector<std::string> zeilen = ListenZeilen(mask, args.Field(6));
  bool nichtAbgerechnet = false;
  const bool zurueck = AlsEinheit(mask, t, nullptr, [&] {
    Record rechnung(mask, t.name, t.satz, t.schluessel);
    const int status = NummerLesen(mask, rechnung, t, d);
    if (status != ISAM_OK && status != ISAM_KEY_NOT_FOUND) return false;
    if (status != ISAM_OK || !MitRechnungAbgerechnet(rechnung)) {
      nichtAbgerechnet = true;  // said once the unit has ended
      return false;
    }
    if (Aendern(mask, t, 2, d) != kDone) return false;
    const Tabelle eintraege(args, 7);
    for (const std::string& zeile : zeilen)
      if (Aendern(mask, eintraege, 11, EintragsNummer(zeile)) != kDone) return false;
    const StatistikTabelle statistik = Tabelle(args, 10).Statistik();
    for (const std::string& zeile : zeilen)
      if (EintragStatistikBuchen(
              mask, StatistikStufen::Honorar, statistik,
              ZeilenStatistikEintrag(zeile, LineFieldPadded(zeile, zeiteintrag::kZweitesDatum)),
              kStatistikStornieren) != kDone)
        return false;
    return true;
  });
  if (nichtAbgerechnet) {
    NichtsGeaendertMelden(mask, "Die Zeitrechnung " + std::to_string(d) +
                                    " ist nicht mit einer Rechnung abgerechnet; es gibt keine "
                                    "Abrechnung zurückzunehmen. Es wurde nichts geändert.");
    return;
  }
  // The failure names the record it met; the clerk also learns that the billing still stands.
  if (!zurueck)
    NichtsGeaendertMelden(mask, "Die Rücknahme der Abrechnung der Zeitrechnung " +
                                    std::to_string(d) +
                                    " ist gescheitert; es wurde nichts zurückgenommen.");
}

// Sub-mode 4: a new time bill from the selected entries, as one step: the bill, the entries
// billed into it, its split and the statistics of its entries are written all or none, and after
// a reported failure the entry list, the count and the array are as they were. An entry already
// in a time bill belongs to it: a selection that holds one makes no bill, and the call says which
// (every entry in a bill: nothing new).
void ZeitRechnungErstellen(CKVI_Window* mask, const Args& args, const Tabelle& t, int32_t d) {
  const RecordNumbers nummern(mask, kE, args.Field(6), args.Field(7));
  const int32_t anzahl = nummern.Count();
  if (anzahl <= 0) return;
  const std::string rechnungsNummer = ReadText(mask, kE, args.Field(8), 11);
  const int32_t akte = MaskenKennzahl(mask, kE, args.Field(9));
  const std::string text = ReadText(mask, kE, args.Field(10), 56);
  const int32_t zweiteAkte = MaskenKennzahl(mask, kE, args.Field(11));
  const double netto = MaskenZahl(mask, kE, args.Field(12), "Der Betrag").Wert();
  const std::string recht = ReadText(mask, kE, args.Field(13), 19);
  const unsigned short tag = ReadDate(mask, kE, args.Field(28));

  FieldInfo info(mask, kE, args.Field(14));
  TListBox* liste = info.List();
  const Tabelle eintragsTabelle(args, 16);
  const bool fertig = AlsEinheit(mask, t, liste, [&] {
    // As many entries as the count names, the list holds and the array has room for.
    const std::size_t n = liste ? std::min({static_cast<std::size_t>(anzahl),
                                            static_cast<std::size_t>(liste->GetCount()),
                                            static_cast<std::size_t>(nummern.Held())})
                                : 0;
    std::vector<int32_t> eintraege;
    for (std::size_t i = 0; i < n; ++i)
      eintraege.push_back(
          EintragsNummer(ReadListLine(*liste, static_cast<int>(i), kEintragsZeilenPuffer)));
    // An entry already in a time bill belongs to it, read in this unit of work (a second
    // workstation creating a bill from the same entries at the same moment finds the first
    // one's): no second bill is made from it, and none from a selection that holds it.
    std::vector<int32_t> schonIn, zeitRechnungen;
    Record eintrag(mask, eintragsTabelle.name, eintragsTabelle.satz, eintragsTabelle.schluessel);
    for (int32_t nummer : eintraege) {
      const int status = NummerLesen(mask, eintrag, eintragsTabelle, nummer);
      if (status != ISAM_OK && status != ISAM_KEY_NOT_FOUND) return false;
      const int32_t in = status == ISAM_OK ? SatzKennzahl(eintrag, "D_TBSH_TBTB_AUTO") : 0;
      if (in == 0) continue;
      schonIn.push_back(nummer);
      if (std::find(zeitRechnungen.begin(), zeitRechnungen.end(), in) == zeitRechnungen.end())
        zeitRechnungen.push_back(in);
    }
    if (!schonIn.empty()) {
      const std::string in =
          (zeitRechnungen.size() == 1 ? " in der Zeitrechnung " : " in den Zeitrechnungen ") +
          NummernText(zeitRechnungen) + " abgerechnet";
      NichtsGeaendertMelden(
          mask,
          (schonIn.size() == eintraege.size()
               ? "Die gewählten Zeiteinträge sind bereits" + in + ". Es wurde nichts geändert."
               : std::string(schonIn.size() == 1 ? "Der Zeiteintrag " : "Die Zeiteinträge ") +
                     NummernText(schonIn) +
                     (schonIn.size() == 1 ? " ist bereits" : " sind bereits") + in +
                     "; eine Zeitrechnung wird nur aus offenen Einträgen "
                     "gebildet. Es wurde nichts geändert."));
      return false;
    }

    const int32_t neu = Aendern(mask, t, 3, d,
                                {.rechnungsNummer = rechnungsNummer.c_str(),
                                 .tag = tag,
                                 .ersteZahl = akte,
                                 .text = text.c_str(),
                                 .zweiteZahl = zweiteAkte,
                                 .betrag = netto,
                                 .recht = recht.c_str()});
    if (neu == 0) return false;
    // Without the entry list the step ends with the new bill.
    if (!liste) return true;

    std::vector<double> abBetraege, prozente;
    if (NettoAnteilListeAbgleichen(mask, info.Info(), netto, abBetraege, prozente) != kDone)
      return false;
    abBetraege.resize(std::max(abBetraege.size(), n));
    prozente.resize(std::max(prozente.size(), n));

    int zaehler = 0;
    std::vector<int> eigner(n), umsatzBenutzer(n);
    std::vector<double> betraege(n), abgerechnet(n);
    for (std::size_t i = 0; i < n; ++i)
      if (Aendern(mask, eintragsTabelle, 6, eintraege[i],
                  {.rechnungsNummer = rechnungsNummer.c_str(),
                   .tag = tag,
                   .ersteZahl = neu,
                   .abBetrag = abBetraege[i],
                   .abProzent = prozente[i],
                   .zaehler = &zaehler,
                   .eigner = eigner.data(),
                   .betraege = betraege.data(),
                   .umsatzBenutzer = umsatzBenutzer.data(),
                   .abBetraege = abgerechnet.data()}) != kDone)
        return false;

    const Tabelle aufteilung(args, 19), aufteilung2(args, 22);
    if (ZeitRechnungAufteilen(mask, aufteilung.name.c_str(), aufteilung.satz.c_str(),
                              aufteilung.schluessel, aufteilung2.name.c_str(),
                              aufteilung2.satz.c_str(), aufteilung2.schluessel, neu, zaehler,
                              eigner, betraege, umsatzBenutzer, netto) != kDone)
      return false;

    // The lines as the adjustment has written them back.
    const StatistikTabelle statistik = Tabelle(args, 25).Statistik();
    const std::string bis = AbrechnungsDatum(tag);
    for (std::size_t i = 0; i < n; ++i)
      if (EintragStatistikBuchen(
              mask, StatistikStufen::Abrechnung, statistik,
              ZeilenStatistikEintrag(
                  ReadListLine(*liste, static_cast<int>(i), kEintragsZeilenPuffer), bis),
              kStatistikBuchen) != kDone)
        return false;
    return true;
  });
  if (!fertig) return;
  // The array has served: it goes, and the count and array fields say so.
  nummern.Replace({});
  WriteLong(mask, kE, args.Field(6), 0);
}

// Sub-mode 5: work states of the entries of a selection list by kind (item 7): 8 work state 8,
// 4 work state 4, 128 billed on the day of item 8 with the movement of its recorded time. An
// entry is billed so once: one whose status is 128 already, read in the unit of work that bills
// (so also when a second workstation bills the same entries at the same moment), keeps its stamp
// and its time is not moved again; of a list whose entries are all billed the call says so. The
// entries of kind 128 are billed as one step: after a reported failure none of them is.
void EintraegeSetzen(CKVI_Window* mask, const Args& args, const Tabelle& t) {
  const std::vector<std::string> zeilen = ListenZeilen(mask, args.Field(6));
  const long art = args.Long(7);
  const unsigned short tag = art == kArtAbgerechnet ? ReadDate(mask, kE, args.Field(8)) : 0;
  // Every line is read through the gate before the first entry changes.
  struct Eintrag {
    int32_t nummer;
    StatistikEintrag statistik;
  };
  std::vector<Eintrag> eintraege;
  for (const std::string& zeile : zeilen) {
    const auto nummer = [&](Spalte spalte, const char* was) {
      return static_cast<int32_t>(ZeilenAnzahl(zeile, spalte, was, kJedeNummer).Wert());
    };
    Eintrag eintrag{nummer(auswahl::kNummer, "Die Nummer des Zeiteintrags"), {}};
    if (eintrag.nummer <= 0) continue;
    if (art == kArtAbgerechnet) {
      StatistikEintrag& e = eintrag.statistik;
      e.eigner = nummer(auswahl::kEigner, "Der Eigner des Zeiteintrags");
      e.umsatzBenutzer = nummer(auswahl::kUmsatzBenutzer, "Der Benutzer des Umsatzes");
      e.vonDatum = LineFieldPadded(zeile, auswahl::kDatum);
      e.bisDatum = AbrechnungsDatum(tag);
      e.betraege.betrag = ZeilenZahl(zeile, auswahl::kWert, "Der Wert des Zeiteintrags").Wert();
      e.betraege.abEinheiten =
          ZeilenZahl(zeile, auswahl::kEinheiten, "Die Einheiten des Zeiteintrags").Wert();
    }
    eintraege.push_back(std::move(eintrag));
  }
  if (art != kArtAbgerechnet) {
    for (const Eintrag& eintrag : eintraege) {
      if (art == kArtArbeitsstand8) Aendern(mask, t, 8, eintrag.nummer);
      if (art == kArtArbeitsstand4) Aendern(mask, t, 9, eintrag.nummer);
    }
    return;
  }
  // Kind 128 of sub-mode 5 of KaViKorTimeSheet 3: each entry is billed once, with the movement of
  // its recorded time.
  static constexpr Erklaerung kAbrechnen{Nahme::Einmal, "",
                                         "Zeiteinträge -> abgerechnet mit ihrer Zeitbewegung"};
  UnterModusErklaeren(kAbrechnen);
  if (eintraege.empty()) return;
  bool nichtsNeu = false;
  AlsEinheit(mask, t, nullptr, [&] {
    Record satz(mask, t.name, t.satz, t.schluessel);
    std::vector<const Eintrag*> offen;
    std::vector<int32_t> gesehen;
    for (const Eintrag& eintrag : eintraege) {
      // The same entry listed twice is billed once.
      if (std::find(gesehen.begin(), gesehen.end(), eintrag.nummer) != gesehen.end()) continue;
      gesehen.push_back(eintrag.nummer);
      const int status = NummerLesen(mask, satz, t, eintrag.nummer);
      if (status != ISAM_OK && status != ISAM_KEY_NOT_FOUND) return false;
      if (status == ISAM_OK && SatzKennzahl(satz, "D_TBSH_STATUS") == kArtAbgerechnet) continue;
      offen.push_back(&eintrag);
    }
    if (offen.empty()) {
      nichtsNeu = true;  // said once the unit has ended: no lock held while the box is open
      return false;
    }
    for (const Eintrag* eintrag : offen) {
      if (Aendern(mask, t, 15, eintrag->nummer, {.tag = tag}) != kDone) return false;
      if (EintragStatistikBuchen(mask, StatistikStufen::Zeit, {}, eintrag->statistik,
                                 kStatistikBuchen) != kDone)
        return false;
    }
    return true;
  });
  if (nichtsNeu)
    SystemMessage(mask,
                  "Die gewählten Zeiteinträge sind bereits abgerechnet. Es wurde nichts "
                  "geändert.");
}

// Sub-mode 6: work states of the entries of the record-number array (items 6 count, 7 array):
// kind 8 (item 8) work state 8, any other work state 4; then the array goes and both fields
// say so.
void ArrayEintraegeSetzen(CKVI_Window* mask, const Args& args, const Tabelle& t) {
  const RecordNumbers nummern(mask, kE, args.Field(6), args.Field(7));
  const int modus = args.Long(8) == kArtArbeitsstand8 ? 8 : 9;
  for (int32_t nummer : nummern.Entries())
    if (nummer > 0) Aendern(mask, t, modus, nummer);
  nummern.Replace({});
}

// The number of the time bill that the key of the table finds for d, or 0 for none.
int32_t GefundeneZeitRechnung(CKVI_Window* mask, const Tabelle& t, int32_t d) {
  Record satz(mask, t.name, t.satz, t.schluessel);
  satz.FillKey('\0');
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&d), sizeof d));
  return satz.Read(ISAM_GET_EQUAL) == ISAM_OK ? SatzKennzahl(satz, 0) : 0;
}

// Sub-mode 7: every time bill that d took over is released, one call each. The calls end when
// one answers other than 0 (4: none left; 1000: a failure, reported) or when the key finds the
// bill it found before (a key that is not over the taking-over number would find it forever).
void UebernommeneFreigeben(CKVI_Window* mask, const Tabelle& t, int32_t d) {
  int32_t vorige = 0;
  for (;;) {
    const int32_t gefunden = GefundeneZeitRechnung(mask, t, d);
    if (gefunden != 0 && gefunden == vorige) return;
    if (Aendern(mask, t, 13, d) != kDone) return;
    vorige = gefunden;
  }
}

}  // namespace

// Mode 3: billing states of time bills and entries. Items: 1 table, 2 record definition, 3 key
// number of the first updates; 4 integer field with the number d of the time bill or entry;
// 5 sub-mode:
//   0 work state 2 (6 optional time-bill list field)      1 work state 4
//   2 billing: 6 invoice number field (up to 10 characters), 7 flag text field (1 character),
//     8 entry list field, 9-11 entry table, 12-14 statistics table, 15 billing day field
//   3 taking billing back: 6 entry list field, 7-9 entry table, 10-12 statistics table
//   4 creating a time bill: 6 count field, 7 array field, 8 invoice number field, 9 first matter
//     reference field, 10 description field (up to 55 characters), 11 second matter reference
//     field, 12 net fee share field (double), 13 fee-law text field (up to 18 characters),
//     14 entry list field, 15 base amount field (not read: the base is the sum of the listed
//     entries), 16-18 entry table, 19-21 first split table, 22-24 second split table, 25-27
//     statistics table, 28 billing day field
//   5 entry states from a list: 6 entry list field, 7 kind 8, 4 or 128, 8 (kind 128) day field
//   6 entry states from the array: 6 count field, 7 array field, 8 kind 8 or other
//   7 releasing the time bills taken over by d            8 status 2
int AbrechnungsStatus(CKVI_Window* mask, const Args& args) {
  static constexpr const char* kGibtNull = "meldet einen Fehler der Tabellen und antwortet 0";
  const Tabelle t(args, 1);
  const int32_t d = MaskenKennzahl(mask, kE, args.Field(4));
  // Billing, taking it back and creating report a failed buffer and answer 0.
  auto ohneFehlerErgebnis = [mask](auto schritt) { return GuardedInside(mask, kDone, schritt); };
  switch (args.Long(5)) {
    case 0:
      Arbeitsstand2(mask, args, t, d);
      break;
    case 1:
      if (d > 0) Aendern(mask, t, 4, d);
      break;
    case 2: {
      // Sub-mode 2 of KaViKorTimeSheet 3: a time bill is billed once; its state tells a billed bill
      // from a created one.
      static constexpr Erklaerung kAbrechnen{Nahme::Einmal, "",
                                             "Zeitrechnung -> Abrechnung mit Rechnungsnummer",
                                             Ausnahme::MeldetUndGibtNull, kGibtNull};
      UnterModusErklaeren(kAbrechnen);
      if (d > 0)
        return ohneFehlerErgebnis([&] {
          Abrechnen(mask, args, t, d);
          return kDone;
        });
      break;
    }
    case 3: {
      // Sub-mode 3 of KaViKorTimeSheet 3: taking a billing back; a bill not billed (its billing
      // taken back already) is left as it is.
      static constexpr Erklaerung kZuruecknehmen{Nahme::Nichts, "", "", Ausnahme::MeldetUndGibtNull,
                                                 kGibtNull};
      UnterModusErklaeren(kZuruecknehmen);
      if (d > 0)
        return ohneFehlerErgebnis([&] {
          AbrechnungZuruecknehmen(mask, args, t, d);
          return kDone;
        });
      break;
    }
    case 4: {
      // Sub-mode 4 of KaViKorTimeSheet 3: the entries go into one time bill once; an entry names
      // the bill it belongs to.
      static constexpr Erklaerung kErstellen{Nahme::Einmal, "L14 F6-7",
                                             "Zeiteinträge -> neue Zeitrechnung",
                                             Ausnahme::MeldetUndGibtNull, kGibtNull};
      UnterModusErklaeren(kErstellen);
      return ohneFehlerErgebnis([&] {
        ZeitRechnungErstellen(mask, args, t, d);
        return kDone;
      });
    }
    case 5:
      EintraegeSetzen(mask, args, t);
      break;
    case 6:
      ArrayEintraegeSetzen(mask, args, t);
      break;
    case 7:
      if (d > 0) UebernommeneFreigeben(mask, t, d);
      break;
    case 8:
      if (d > 0) Aendern(mask, t, 14, d);
      break;
  }
  return kDone;
}

// Mode 4: the record numbers and the amount sum of an entry list into an array carried in an
// integer field. Items: 1 entry list field, 2 count field, 3 array field, 4 sub-mode (0 the
// fields of the mask that opened this one, which frees the old array; 1 this mask's fields),
// 5 sum field (double).
int EintragsNummernSammeln(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, kE, args.Field(1));
  const TListBox* liste = info.List();
  const long submodus = args.Long(4);
  if (submodus != 0 && submodus != 1) return kDone;
  if (!liste) return ListeFehlt(mask, 1, kE, kFailedNegative);
  const int ebene = submodus == 0 ? -1 : 0;
  const RecordNumbers nummern(mask, ebene, args.Field(2), args.Field(3));

  std::vector<int32_t> eintraege;
  double summe = 0;
  for (int i = 0; i < liste->GetCount(); ++i) {
    const std::string zeile = ReadListLine(*liste, i, kEintragsZeilenPuffer);
    eintraege.push_back(static_cast<int32_t>(
        ZeilenAnzahl(zeile, auswahl::kNummer, "Die Nummer des Zeiteintrags", kJedeNummer).Wert()));
    summe += ZeilenZahl(zeile, auswahl::kBetrag, "Der Betrag des Zeiteintrags").Wert();
  }
  if (!eintraege.empty() || (submodus == 0 && nummern.Count() > 0)) {
    nummern.Replace(std::move(eintraege));  // the old array goes
  } else {
    WriteLong(mask, ebene, args.Field(2), 0);
  }
  WriteDouble(mask, ebene, args.Field(5), Runden(summe));
  return kDone;
}

}  // namespace kvi
