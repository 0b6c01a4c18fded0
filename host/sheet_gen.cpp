// The generator of cost sheets (sheet_gen.h).
//
// A sheet is drawn as a plan (Blatt): its kind, currency, instances and, in each, the rows in
// the places where the sums of the sheet count them, with its sub-totals, share line, VAT lines,
// end sums and grand total computed as the sums check (sheet_check.h) holds them, so that the
// sheet as drawn agrees with its own rows (the generator checks it before it runs anything). A
// recipe lays the masks a function works on around the sheet and makes its calls; the scenario
// runs in a copy of the process under every check. A finding is shrunk by taking rows,
// instances, sums and participants out of the plan one at a time, keeping each cut that still
// shows the finding.
#include "host/sheet_gen.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "costcalc32/sheet/notary_columns.h"
#include "host/sheet_check.h"
#include "officecore3/texts.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "winapi/guarded_call.h"

namespace kvi::host {

namespace fs = std::filesystem;

namespace {
namespace blattbau {

using Cent = long long;

enum class Sorte { Anwalt, KostO, Gnotkg };

// A kind of row the generator draws: its code and text, where the sums put it, and the range of
// its amount in cents (negative for a subtraction).
struct Zeilenart {
  const char* name;  // the kind, as a selection and a report name it
  const char* code;
  const char* text;
  bool mwst;   // bears VAT: stands above the VAT line
  bool netto;  // in the net amounts a share line divides
  Cent von, bis;
  bool betrag = true;  // an amount row (else a text or value row)
};

// The rows of the lawyer's sheet by their line classes (line_class.h).
const std::vector<Zeilenart>& AnwaltsArten() {
  static const std::vector<Zeilenart> arten = {
      {"Gebühr", "aGEBU", "1,3 Verfahrensgebühr Nr. 3100 VV", true, true, 5000, 250000},
      {"Pauschale", "aPAUS", "Pauschale Nr. 7002 VV", true, true, 1000, 2000},
      {"Auslage", "aPOST", "Porto", true, true, 100, 5000},
      {"Kopien", "aCOPY", "Dokumentenpauschale Nr. 7000 VV", true, true, 50, 3000},
      {"Reise", "aREIS", "Fahrtkosten Nr. 7003 VV", true, true, 1000, 20000},
      {"steuerpflichtige Auslage", "aSTPG", "Grundbuchauszug", true, true, 500, 5000},
      {"Vorschussrechnung", "sRECH", "Vorschussrechnung Nr. 12/26", true, false, -100000, -10000},
      {"Zeitrechnung", "aTIBI", "Zeitaufwand laut Zeitrechnung", true, true, 5000, 200000},
      {"Anrechnung", "sGEBU", "anzurechnende Geschäftsgebühr", true, true, -50000, -1000},
      {"abgezogene Auslage", "sAUSL", "abgezogene Auslagen", true, true, -3000, -100},
      {"Gerichtskosten", "aGERI", "Gerichtskosten", false, false, 2000, 60000},
      {"Fremdgeld", "aFREM", "Fremdgeld", false, false, 1000, 30000},
      {"Zinsen", "aZINS", "Zinsen 5 % über Basiszins", false, false, 100, 20000},
      {"Zahlung", "sZAHL", "Zahlung vom 01.12.2026", false, false, -50000, -1000},
      {"offene Rechnung", "aRECH", "Rechnung Nr. 7/26", false, false, 1000, 50000},
      {"Umsatzsteuererhöhung", "aREMW", "Umsatzsteuererhöhung Rechnung Nr. 7/26", false, false, 100,
       5000},
      {"Text", "_TEXT", "Auslagen", false, false, 0, 0, false},
      {"Wert", "_WERT", "Gegenstandswert", false, false, 100000, 5000000, false},
  };
  return arten;
}

// The rows of the notary's sheets by their line classes (notary_line_class.h).
const std::vector<Zeilenart>& NotarArten(Sorte sorte) {
  static const std::vector<Zeilenart> kosto = {
      {"Gebühr", "aGEBU", "Beurkundung § 36 II KostO", true, true, 1000, 150000},
      {"Auslage", "aPOST", "Post", true, true, 100, 3000},
      {"Reise", "aFAHR", "Fahrtkosten", true, true, 500, 5000},
      {"steuerpflichtige Auslage", "aSTPG", "Grundbuchauszug", true, true, 500, 5000},
      {"Vorschussrechnung", "sRECH", "Vorschussrechnung Nr. 3/06", true, true, -50000, -1000},
      {"Gerichtskosten", "aGERI", "Grundbuchamt", false, false, 2000, 20000},
      {"Zahlung", "sZAHL", "Zahlung vom 10.01.2006", false, false, -20000, -1000},
      {"Text", "_TEXT", "Vollzug", false, false, 0, 0, false},
      {"Wert", "_WERT", "Geschäftswert", false, false, 100000, 5000000, false},
  };
  static const std::vector<Zeilenart> gnotkg = {
      {"Gebühr", "aGEBU", "Beurkundungsverfahren Nr. 21100 KV", true, true, 1000, 150000},
      {"Auslage", "aPOST", "Post Nr. 32005 KV", true, true, 100, 3000},
      {"Reise", "aFAHR", "Fahrtkosten Nr. 32006 KV", true, true, 500, 5000},
      // Regel "durchlaufender Posten" of the sums check: on the GNotKG sheet a taxable
      // disbursement is passed through in the client's name, outside the VAT base.
      {"steuerpflichtige Auslage", "aSTPG", "Grundbuchauszug", false, true, 500, 5000},
      {"Vorschussrechnung", "sRECH", "Vorschussrechnung Nr. 3/26", true, true, -50000, -1000},
      {"Gerichtskosten", "aGERI", "Grundbuchamt", false, false, 2000, 20000},
      {"Zahlung", "sZAHL", "Zahlung vom 10.01.2026", false, false, -20000, -1000},
      {"Text", "_TEXT", "Vollzug", false, false, 0, 0, false},
      {"Wert", "_WERT", "Geschäftswert", false, false, 100000, 5000000, false},
  };
  return sorte == Sorte::Gnotkg ? gnotkg : kosto;
}

struct Posten {
  int art;  // index into the kinds of the sheet
  Cent betrag = 0;
};

struct Anteil {
  long zaehler = 1, nenner = 2;
};

struct Instanz {
  std::vector<Posten> vor;         // above the share line (or the VAT line)
  std::optional<Anteil> anteil;    // a share line (lawyer)
  std::vector<Posten> nachAnteil;  // between the share line and the VAT line
  bool zwischensumme = false;      // a sub-total above the VAT line
  bool mwst = true;                // a VAT line
  int satz = 1900;                 // its rate, hundredths of a percent
  std::vector<Posten> zweite;      // rows under a second VAT line at another rate
  int satz2 = 0;                   // that rate; 0: none
  std::vector<Posten> nach;        // below the VAT lines (no VAT)
  bool endsumme = true;
  std::string auswahl;  // the kind of row the recipe selects in the instance
};

struct Blatt {
  Sorte sorte = Sorte::Anwalt;
  bool dm = false;
  bool koepfe = true;  // instance headers
  std::vector<Instanz> instanzen;
  bool gesamt = false;
  std::vector<Anteil> beteiligte;  // the participants' shares
  int instanzenGegeben = 0;        // the number of instances the host passes
  int aufruf = 0;                  // which call of the recipe (a recipe with several)
};

const std::vector<Zeilenart>& ArtenDer(const Blatt& b) {
  return b.sorte == Sorte::Anwalt ? AnwaltsArten() : NotarArten(b.sorte);
}

// A rendered sheet: its lines (Windows-1252) and, for each, the kind of row and the instance.
struct Gerendert {
  std::vector<std::string> zeilen;
  std::vector<std::string> arten;
  std::vector<int> instanz;
  // The line to select in instance i: the first of the kind drawn for it, else its first row.
  int Auswahl(const Blatt& b, std::size_t i) const {
    int erste = -1;
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
      if (instanz[z] != static_cast<int>(i)) continue;
      if (erste < 0) erste = static_cast<int>(z);
      if (arten[z] == b.instanzen[i].auswahl) return static_cast<int>(z);
    }
    return erste;
  }
};

std::string Rechts(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class Zeichner {
 public:
  explicit Zeichner(const Blatt& b) : b_(b), arten_(ArtenDer(b)) {}

  Gerendert Zeichnen() {
    Cent endsummen = 0;
    for (std::size_t i = 0; i < b_.instanzen.size(); ++i) {
      const Instanz& in = b_.instanzen[i];
      instanz_ = static_cast<int>(i);
      Cent laufend = 0, basis = 0, enthalten = 0, netto = 0, nettoEnthalten = 0;
      if (b_.koepfe) Text(Titel(i), "_INST", "Kopf");
      auto posten = [&](const Posten& p, int satz) {
        const Zeilenart& art = arten_[static_cast<std::size_t>(p.art)];
        if (!art.betrag) {
          if (std::string_view(art.code) == "_WERT")
            Wert(art, p.betrag);
          else
            Text(art.text, art.code, art.name);
          return;
        }
        Cent mwstDarin = 0;
        if (std::string_view(art.code) == "aSTPG" && art.mwst)
          mwstDarin = (std::llabs(p.betrag) * satz + 5000) / 10000;
        const Cent brutto = p.betrag + mwstDarin;
        Betrag(art, brutto, mwstDarin);
        laufend += brutto;
        if (art.mwst) {
          basis += brutto;
          enthalten += mwstDarin;
        }
        if (art.netto) {
          netto += brutto;
          nettoEnthalten += mwstDarin;
        }
      };
      auto mwstZeile = [&](int satz) {
        const Cent grund = basis - (satz != 0 ? enthalten : 0);
        const Cent betrag = (std::llabs(grund) * satz + 5000) / 10000;
        Cent mwst = grund < 0 ? -betrag : betrag;
        if (satz != 0) mwst -= enthalten;
        Summe(SatzText(satz), "pMWST", "Umsatzsteuer", mwst, false);
        laufend += mwst;
        basis = enthalten = 0;
      };
      for (const Posten& p : in.vor) posten(p, in.satz);
      if (in.anteil) {
        const double f = static_cast<double>(in.anteil->zaehler) / in.anteil->nenner;
        auto teil = [f](Cent c) {
          const Cent t = std::llround(std::fabs(static_cast<double>(c)) * f);
          return c < 0 ? -t : t;
        };
        const Cent anteil = teil(netto);
        AnteilZeile(*in.anteil, anteil);
        laufend = anteil;
        enthalten = teil(nettoEnthalten);
        basis = anteil;
      }
      for (const Posten& p : in.nachAnteil) posten(p, in.satz);
      if (in.zwischensumme) Summe("Zwischensumme", "zWISU", "Zwischensumme", laufend, true);
      if (in.mwst) mwstZeile(in.satz);
      if (in.satz2 != 0) {
        for (const Posten& p : in.zweite) posten(p, in.satz2);
        mwstZeile(in.satz2);
      }
      for (const Posten& p : in.nach) posten(p, in.satz);
      if (in.endsumme) {
        Summe(b_.sorte == Sorte::Anwalt ? std::string("Endsumme") : "Endsumme " + Titel(i), "eNDSU",
              "Endsumme", laufend, true);
        endsummen += laufend;
      } else if (i + 1 == b_.instanzen.size()) {
        endsummen += laufend;  // the last instance without end sum counts with its rows
      }
    }
    instanz_ = static_cast<int>(b_.instanzen.size()) - 1;
    if (b_.gesamt) Summe("Gesamtsumme", "gESAM", "Gesamtsumme", endsummen, true);
    return std::move(g_);
  }

 private:
  std::string Titel(std::size_t i) const {
    static const std::vector<std::string> kAnwalt = {"I. Instanz", "II. Instanz", "III. Instanz"};
    static const std::vector<std::string> kNotar = {"Kaufvertrag", "Vollzug", "Grundschuld"};
    const std::vector<std::string>& titel = b_.sorte == Sorte::Anwalt ? kAnwalt : kNotar;
    return titel[i % titel.size()];
  }
  std::string Waehrung() const { return b_.dm ? "DM" : "EUR"; }
  bool Notar() const { return b_.sorte != Sorte::Anwalt; }
  std::string SatzText(int satz) const {
    const std::string prozent = DoubleText(satz / 100.0, 0, 2) + " % Umsatzsteuer";
    if (!Notar()) return prozent + " gem. Nr. 7008 VV";
    return prozent + (b_.sorte == Sorte::KostO ? " gem. § 151a KostO" : " Nr. 32014 KV");
  }

  void Hinzu(const KostenBlattZeile& z, const std::string& art) {
    g_.zeilen.push_back(Rechts(std::string(z.Sicht())));
    g_.arten.push_back(art);
    g_.instanz.push_back(instanz_);
  }
  void Code(KostenBlattZeile& z, std::string_view code, char nummer) {
    z.FeldSetzen(kSpalteKennung, code);
    z.ZeichenSetzen(kSpalteZeilenNummer.start, nummer);
  }
  void BetragSetzen(KostenBlattZeile& z, Cent betrag) {
    const double wert = static_cast<double>(betrag) / 100;
    if (Notar()) {
      z.FeldRechtsSetzen(kSpalteNotarBetrag, ZahlFuerSpalte(wert, kSpalteNotarBetrag.breite));
    } else {
      z.FeldRechtsSetzen(kSpalteBetrag, ZahlFuerSpalte(wert, kSpalteBetrag.breite));
    }
    z.FeldSetzen(kSpalteBetragWaehrung, WaehrungsText(Waehrung()));
  }
  void Text(const std::string& text, std::string_view code, const std::string& art) {
    KostenBlattZeile z;
    z.FeldSetzen(kSpalteText, text);
    Code(z, code, '0');
    Hinzu(z, art);
  }
  void Wert(const Zeilenart& art, Cent wert) {
    KostenBlattZeile z;
    z.FeldSetzen(kSpalteText, art.text);
    const Spalte spalte = Notar() ? kSpalteNotarWert : kSpalteWert;
    z.FeldRechtsSetzen(spalte, ZahlFuerSpalte(static_cast<double>(wert) / 100, spalte.breite));
    z.FeldSetzen(Notar() ? kSpalteNotarWertWaehrung : kSpalteWertWaehrung,
                 WaehrungsText(Waehrung()));
    Code(z, art.code, '0');
    Hinzu(z, art.name);
  }
  void Betrag(const Zeilenart& art, Cent betrag, Cent mwstDarin) {
    KostenBlattZeile z;
    z.FeldSetzen(kSpalteText, art.text);
    BetragSetzen(z, betrag);
    Code(z, art.code, '0');
    if (std::string_view(art.code) == "aSTPG") {
      z.FeldSetzen(kSpalteMarke, "STPFL");
      z.FeldRechtsSetzen(kSpalteStpflMwst, ZahlFuerSpalte(static_cast<double>(mwstDarin) / 100,
                                                          kSpalteStpflMwst.breite));
    }
    Hinzu(z, art.name);
  }
  void Strich(std::string_view code, char zeichen, char nummer, const std::string& art) {
    KostenBlattZeile z;
    const int start = Notar() ? kSpalteNotarBetrag.start : kSpalteStrich.start;
    const int laenge = Notar() ? 14 : (b_.dm ? 15 : 16);
    for (int c = 0; c < laenge; ++c) z.ZeichenSetzen(start + c, zeichen);
    Code(z, code, nummer);
    Hinzu(z, art);
  }
  // A sum row with its underline above (the first row of its position, the sum its second) and,
  // for an end sum or grand total, its double line below, as the recalculations of both sheets
  // write them: a row the sums count goes before the underline.
  void Summe(const std::string& text, std::string_view code, const std::string& art, Cent betrag,
             bool strich) {
    std::string gross(code);
    gross[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(gross[0])));
    if (strich) Strich(gross, '-', '0', art);
    KostenBlattZeile z;
    z.FeldSetzen(kSpalteText, text);
    BetragSetzen(z, betrag);
    Code(z, code, strich ? '1' : '0');
    Hinzu(z, art);
    if (strich && code != "zWISU") Strich(gross, '=', '2', art);
  }
  void AnteilZeile(const Anteil& a, Cent betrag) {
    KostenBlattZeile z;
    z.FeldSetzen(kSpalteText, "Ihr Gebührenanteil (" + std::to_string(a.zaehler) + "/" +
                                  std::to_string(a.nenner) + ") beträgt");
    BetragSetzen(z, betrag);
    Code(z, "oQUOT", '0');
    z.FeldRechtsSetzen(kSpalteAnteilZaehler, std::to_string(a.zaehler));
    z.FeldRechtsSetzen(kSpalteAnteilNenner, std::to_string(a.nenner));
    Hinzu(z, "Anteil");
  }

  const Blatt& b_;
  const std::vector<Zeilenart>& arten_;
  Gerendert g_;
  int instanz_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Drawing a sheet.

class Wuerfel {
 public:
  explicit Wuerfel(std::seed_seq& seed) : r_(seed) {}
  int Zahl(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(r_); }
  Cent Betrag(Cent von, Cent bis) { return std::uniform_int_distribution<Cent>(von, bis)(r_); }
  bool Ja(int prozent) { return Zahl(1, 100) <= prozent; }

 private:
  std::mt19937 r_;
};

std::vector<Anteil> Beteiligte(Wuerfel& w) {
  switch (w.Zahl(0, 3)) {
    case 0:
      return {{1, 2}, {1, 2}};
    case 1:
      return {{1, 4}, {3, 4}};
    case 2:
      return {{1, 2}, {1, 4}, {1, 4}};
    default:
      return {{1, 3}, {1, 3}, {1, 3}};
  }
}

Posten Ziehen(Wuerfel& w, const std::vector<Zeilenart>& arten, const std::vector<int>& aus) {
  const int art = aus[static_cast<std::size_t>(w.Zahl(0, static_cast<int>(aus.size()) - 1))];
  const Zeilenart& a = arten[static_cast<std::size_t>(art)];
  return {art, a.von == a.bis ? a.von : w.Betrag(a.von, a.bis)};
}

// The kinds of `arten` that `passt` admits, by index.
std::vector<int> Auswahl(const std::vector<Zeilenart>& arten,
                         const std::function<bool(const Zeilenart&)>& passt) {
  std::vector<int> aus;
  for (std::size_t i = 0; i < arten.size(); ++i)
    if (passt(arten[i])) aus.push_back(static_cast<int>(i));
  return aus;
}

Blatt BlattZiehen(Wuerfel& w, Sorte sorte, bool anteilsZeilen, int ohneMwstZeile) {
  Blatt b;
  b.sorte = sorte;
  b.dm = sorte == Sorte::Gnotkg ? false : w.Ja(25);
  const int anzahl = w.Zahl(1, 3);
  b.koepfe = anzahl > 1 || w.Ja(80);
  b.beteiligte = Beteiligte(w);
  const std::vector<Zeilenart>& arten = ArtenDer(b);
  const std::vector<int> mitMwst = Auswahl(arten, [](const Zeilenart& a) { return a.mwst; });
  const std::vector<int> ohneMwst =
      Auswahl(arten, [](const Zeilenart& a) { return !a.mwst && a.betrag; });
  const std::vector<int> nettoArten =
      Auswahl(arten, [](const Zeilenart& a) { return a.mwst && a.netto; });
  const std::vector<int> ohneBetrag = Auswahl(arten, [](const Zeilenart& a) { return !a.betrag; });
  // The rates of the era: a DM sheet 16 % (or 7 %), a GNotKG sheet 19 % (or 7 %, or 16 % of the
  // second half of 2020), a KostO or lawyer's sheet in EUR any of them.
  auto satz = [&]() {
    if (b.dm) return w.Ja(80) ? 1600 : 700;
    const int s = w.Zahl(0, 9);
    return s < 6 ? 1900 : s < 8 ? 1600 : 700;
  };
  // One rate for the sheet, as a rule; now and then an instance at another (a rate change
  // between the instances).
  const int blattSatz = satz();
  for (int i = 0; i < anzahl; ++i) {
    Instanz in;
    in.satz = i > 0 && w.Ja(15) ? satz() : blattSatz;
    // The fees first: an instance without a fee is no sheet anyone bills.
    in.vor.push_back({0, w.Betrag(arten[0].von, arten[0].bis)});
    if (w.Ja(40)) in.vor.insert(in.vor.begin(), Ziehen(w, arten, ohneBetrag));
    const bool anteil = anteilsZeilen && sorte == Sorte::Anwalt && w.Ja(35);
    const int vorZahl = w.Zahl(0, 4);
    for (int k = 0; k < vorZahl; ++k)
      in.vor.push_back(Ziehen(w, arten, anteil ? nettoArten : mitMwst));
    // Court costs, interest and payments above the VAT line too: they bear none.
    if (!anteil && w.Ja(20)) in.vor.push_back(Ziehen(w, arten, ohneMwst));
    if (anteil) {
      in.anteil = b.beteiligte[0];
      const int nachZahl = w.Zahl(0, 2);
      for (int k = 0; k < nachZahl; ++k) in.nachAnteil.push_back(Ziehen(w, arten, mitMwst));
    }
    in.zwischensumme = w.Ja(60);
    // An instance without a VAT line (a client abroad, a small business), closed by its end sum
    // all the same: a row the VAT would take goes before that end sum.
    in.mwst = w.Ja(100 - ohneMwstZeile);
    if (in.mwst && w.Ja(10)) {
      do in.satz2 = satz();
      while (in.satz2 == in.satz && !b.dm);
      if (in.satz2 == in.satz) in.satz2 = 0;
      if (in.satz2) in.zweite.push_back(Ziehen(w, arten, mitMwst));
    }
    const int nachZahl = w.Zahl(0, 3);
    for (int k = 0; k < nachZahl; ++k) in.nach.push_back(Ziehen(w, arten, ohneMwst));
    in.endsumme = w.Ja(85);
    b.instanzen.push_back(std::move(in));
  }
  // Only the last instance may go without an end sum where a grand total follows: the grand total
  // counts an instance without end sum with its rows only at the end.
  for (std::size_t i = 0; i + 1 < b.instanzen.size(); ++i) b.instanzen[i].endsumme = true;
  // A grand total under a sheet with neither instance header nor end sum is the mask's running
  // total, not its rows' (docs/feecalc32.md): such a sheet gets none.
  b.gesamt = w.Ja(60) && (b.koepfe || b.instanzen.back().endsumme);
  const int h = static_cast<int>(b.instanzen.size());
  const int gegeben = w.Zahl(0, 9);
  b.instanzenGegeben = gegeben < 6 ? h : gegeben < 8 ? std::max(h - 1, 0) : 0;
  // The selection in each instance: a kind of row it holds, or one of its sums.
  Gerendert g = Zeichner(b).Zeichnen();
  for (std::size_t i = 0; i < b.instanzen.size(); ++i) {
    std::vector<std::string> kinds;
    for (std::size_t z = 0; z < g.zeilen.size(); ++z)
      if (g.instanz[z] == static_cast<int>(i) &&
          std::find(kinds.begin(), kinds.end(), g.arten[z]) == kinds.end())
        kinds.push_back(g.arten[z]);
    b.instanzen[i].auswahl = kinds[static_cast<std::size_t>(w.Zahl(0, int(kinds.size()) - 1))];
  }
  b.aufruf = w.Zahl(0, 11);
  return b;
}

// ---------------------------------------------------------------------------------------------
// The recipes: the masks a function works on, the sheet in its list, the calls.

std::string Liste(const std::string& maske, int feld, const std::vector<std::string>& zeilen) {
  std::string text = "lines " + maske + " " + std::to_string(feld) + "\n";
  for (const std::string& z : zeilen) text += z + "\n";
  return text + "end\n";
}

std::string Kopf(const Blatt& b, bool notar) {
  std::string text = notar ? "load feecalc32\nload costcalc32\n" : "load feecalc32\n";
  const int satz = b.instanzen.empty() ? 1900 : b.instanzen[0].satz;
  std::string tag = b.dm ? "14.12.2001" : satz == 1600 ? "15.12.2006" : "14.12.2026";
  text += "clock " + tag + " 10:00\n";
  text += std::string("office D_OF_KO_WAEHRUNG=") + (b.dm ? "DM" : "EUR") +
          " D_OF_KO_MWST=" + std::to_string(satz / 100) + "\n";
  return text;
}

std::string Teilnehmer(const Blatt& b) {
  static const char* const kNamen[] = {"Müller, Hans", "Müller, Erna", "Schmidt GmbH"};
  std::vector<std::string> zeilen;
  for (std::size_t i = 0; i < b.beteiligte.size(); ++i) {
    std::string z = kNamen[i];
    z.resize(24, ' ');
    zeilen.push_back(z + std::to_string(b.beteiligte[i].zaehler) + "/" +
                     std::to_string(b.beteiligte[i].nenner));
  }
  return zeilen.empty() ? std::string() : [&] {
    std::string text;
    for (const std::string& z : zeilen) text += z + "\n";
    return text;
  }();
}

std::string Satz(const Blatt& b) {
  const int satz = b.instanzen.empty() ? 1900 : b.instanzen[0].satz;
  return std::to_string(satz / 100);
}

struct Rezept {
  const char* name;
  Sorte sorte;
  bool anteilsZeilen;  // the sheet may hold share lines already
  std::function<std::string(const Blatt&, const Gerendert&)> szenario;
  int ohneMwst = 10;  // the chance in percent that an instance has no VAT line
};

// The shares of each instance (KaViKorKostenBlattNeu 30, from the last instance up, so that the
// lines put in do not move the selection of those above) and the first participant's totals (18).
std::string AnwaltsAnteile(const Blatt& b, const Gerendert& g) {
  std::string s = Kopf(b, false);
  s += "mask R caption=\"Rechnung\"\n";
  for (int f : {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 21, 22})
    s += "field R " + std::to_string(f) + " double\n";
  s += "mask K parent=R caption=\"Kostenblatt\"\n"
       "field K 20 list name=Kostenblatt\nfield K 21 list name=Beteiligte\n";
  s += "field K 4 long name=Instanzen = " + std::to_string(b.instanzenGegeben) + "\n";
  s += "field K 5 long\nfield K 6 long\n";
  s += "field K 7 long name=Beteiligtenzahl = " + std::to_string(b.beteiligte.size()) + "\n";
  s += "field K 8 text length=50\n";
  s += std::string("field K 9 text length=3 = ") + (b.dm ? "DM" : "EUR") + "\n";
  s += "field K 10 text length=3\n";
  for (int f : {11, 12, 13, 14, 15}) s += "field K " + std::to_string(f) + " long\n";
  s += "field K 30 long = 0\nfield K 46 long\nfield K 47 long\nfield K 48 long\n";
  s += Liste("K", 20, g.zeilen);
  s += "lines K 21\n" + Teilnehmer(b) + "end\n";
  for (std::size_t i = b.instanzen.size(); i-- > 0;) {
    s += "select K 20 " + std::to_string(g.Auswahl(b, i)) + "\n";
    s += "call KaViKorKostenBlattNeu K \"30,0,20,21,4,5,6,7,8,9,10,11,12,13,14,15\"\n";
  }
  s += "call KaViKorKostenBlattNeu K "
       "\"18,20,30,7,5,6,6,7,8,9,10,11,12,13,14,15,46,47,13,14,48,21,22\"\n";
  return s;
}

// The mask of the lawyer's sheet as the recalculation takes it.
std::string AnwaltsMaske(const Blatt& b) {
  std::string s = "mask K caption=\"Kostenblatt\"\nfield K 10 list name=Kostenblatt\n";
  s += "field K 11 double = 20\nfield K 12 double = 20\n";
  s += "field K 13 double name=MwSt = " + Satz(b) + "\n";
  s += "field K 14 text length=5 = WEST\nfield K 15 text length=1 = 0\n"
       "field K 16 text length=3 = RVG\nfield K 17 text length=1 = 0\n"
       "field K 18 double = 0\n";
  s += std::string("field K 19 text length=3 = ") + (b.dm ? "DM" : "EUR") + "\n";
  s += "field K 20 text length=5\n";
  s += "field K 21 long = " + std::to_string(b.instanzen.size()) + "\n";
  s += "field K 22 text length=1 = 4\nfield K 23 double = 0\nfield K 24 long = 0\n"
       "field K 25 text length=9 = deutsch\nfield K 26 text length=40 = \"I. Instanz\"\n"
       "field K 27 long\nfield K 28 text length=20\n"
       "field K 29 text length=50 = \"#1 % Umsatzsteuer gem. Nr. 7008 VV\"\n"
       "field K 31 double\nfield K 32 double\nfield K 33 double\nfield K 34 double\n";
  return s;
}

// A sum of the lawyer's sheet recomputed at the selection: the sub-total, the VAT line or the
// end sum (KaViKorKostenBlattFuellen 2, 6, 7).
std::string AnwaltsSumme(const Blatt& b, const Gerendert& g) {
  static const char* const kAufrufe[] = {
      "2,10,0,11,12,13,14,15,16,17,ZWISU,27,18,19,25",
      "6,10,13,14,15,11,12,16,17,pMWST,27,18,28,19,29",
      "7,10,ENDSU,19,1,23,24,26,25",
  };
  std::string s = Kopf(b, false) + AnwaltsMaske(b) + Liste("K", 10, g.zeilen);
  s += "select K 10 " + std::to_string(g.Auswahl(b, b.instanzen.size() - 1)) + "\n";
  s += std::string("call KaViKorKostenBlattFuellen K \"") + kAufrufe[b.aufruf % 3] + "\"\n";
  return s;
}

// The invoice amount of a finished sheet (KaViKorKostenBlattFunktion 3).
std::string AnwaltsRechnung(const Blatt& b, const Gerendert& g) {
  std::string s = Kopf(b, false) + AnwaltsMaske(b) + Liste("K", 10, g.zeilen);
  s += "call KaViKorKostenBlattFunktion K \"3,10,0,31,32,33,34\"\n";
  return s;
}

// The totals of a proposed invoice's sheet (KaViKorTBLauf 4).
std::string AnwaltsVorschlag(const Blatt& b, const Gerendert& g) {
  std::string s = Kopf(b, false);
  s += "mask V caption=\"Vorschlagsrechnungen\"\nfield V 23 list name=Kostenblatt\n"
       "field V 33 double\nfield V 34 double\nfield V 35 double\nfield V 36 double\n";
  s += Liste("V", 23, g.zeilen);
  s += "call KaViKorTBLauf V \"4,23,33,34,35,36\"\n";
  return s;
}

// The functions of a finished lawyer's sheet that change it and recompute it: a share line at
// the selection (KaViKorKostenBlattFunktion 13), the rows of a kind taken out (20: deducted
// invoices, payments, court costs, share lines in turn).
std::string AnwaltsFunktion(const Blatt& b, const Gerendert& g) {
  static const char* const kArten[] = {"sRECH", "sZAHL", "aGERI", "oQUOT"};
  std::string s = Kopf(b, false) + AnwaltsMaske(b);
  const Anteil& a = b.beteiligte[0];
  s += "field K 36 long = " + std::to_string(a.zaehler) +
       "\nfield K 37 long = " + std::to_string(a.nenner) +
       "\nfield K 38 text length=50 = \"Anteil Müller: #1\"\n";
  s += Liste("K", 10, g.zeilen);
  s += "select K 10 " + std::to_string(g.Auswahl(b, b.instanzen.size() - 1)) + "\n";
  if (b.aufruf % 2 == 0)
    s += "call KaViKorKostenBlattFunktion K \"13,10,36,37,38,11,12,13,14,15,16,17,18,19\"\n";
  else
    s += std::string("call KaViKorKostenBlattFunktion K \"20,10,") +
         kArten[static_cast<std::size_t>(b.aufruf / 2) % 4] + ",11,12,13,14,15,16,17,18,19\"\n";
  return s;
}

// The totals of the lawyer's sheet by line class into the fields of the mask that opened the
// sheet's (KaViKorKostenBlattFuellen 14).
std::string AnwaltsKlassen(const Blatt& b, const Gerendert& g) {
  std::string s = Kopf(b, false) + "mask KL caption=\"Kostenliste\"\n";
  for (int f :
       {102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 114, 115, 120, 121, 122, 124, 126})
    s += "field KL " + std::to_string(f) + " double\n";
  s += "mask C parent=KL caption=\"Kostenblatt der Liste\"\nfield C 10 list name=Kostenblatt\n"
       "field C 113 double\nfield C 116 long\nfield C 117 long\n"
       "field C 118 text length=1 = E\nfield C 119 long\n";
  s += "field C 123 double = " + Satz(b) + "\nfield C 125 long\n";
  s += Liste("C", 10, g.zeilen);
  s += "call KaViKorKostenBlattFuellen C \"14,10,102,103,104,105,106,107,108,109,110,111,112,113,"
       "114,115,116,117,118,119,120,121,122,123,124,125,126\"\n";
  return s;
}

// The functions of a finished GNotKG sheet: a participant's share at the selection
// (KaViKosKostenBlattFunktionGNOTKG 8), the VAT lines to another rate (19), the taxable
// disbursements taken out (27), each with the recalculation of the instances it changed.
std::string GnotkgFunktion(const Blatt& b, const Gerendert& g) {
  std::string s = Kopf(b, true);
  s += "mask K caption=\"Kostenmaske GNotKG\"\nfield K 10 list name=Kostenblatt\n"
       "field K 11 double = 20\nfield K 12 double = 20\n";
  s += "field K 13 double name=MwSt = " + Satz(b) + "\n";
  s += std::string("field K 14 double name=NeueMwSt = ") + (Satz(b) == "19" ? "16" : "19") + "\n";
  s += "field K 16 text length=4\nfield K 17 text length=3 = EUR\n";
  const Anteil& a = b.beteiligte[0];
  s += "field K 19 long = " + std::to_string(a.zaehler) +
       "\nfield K 20 long = " + std::to_string(a.nenner) +
       "\nfield K 21 text length=50 = \"Anteil des Käufers (#1)\"\n";
  s += Liste("K", 10, g.zeilen);
  s += "select K 10 " + std::to_string(g.Auswahl(b, b.instanzen.size() - 1)) + "\n";
  static const char* const kAufrufe[] = {
      "8,10,19,20,21,11,12,13,16,0,17",
      "19,10,pMWST,11,12,14,16,17,0",
      "27,10,aSTPG,11,12,14,16,17",
  };
  s += std::string("call KaViKosKostenBlattFunktionGNOTKG K \"") + kAufrufe[b.aufruf % 3] + "\"\n";
  return s;
}

// The notary's cost mask as the shares and the recalculation take it.
std::string NotarMaske(const Blatt& b) {
  std::string s = "mask A caption=\"Akte\"\n";
  for (int f = 60; f <= 69; ++f) s += "field A " + std::to_string(f) + " double\n";
  s += "mask K parent=A caption=\"Kostenmaske\"\nfield K 10 list name=Kostenblatt\n";
  s += "field K 11 double name=MwSt = " + Satz(b) + "\n";
  s += "field K 12 text length=5 = WEST\nfield K 13 double = 0\n";
  s += std::string("field K 14 text length=3 = ") + (b.sorte == Sorte::Gnotkg ? "GNO" : "NEU") +
       "\n";
  s += std::string("field K 15 text length=3 = ") + (b.dm ? "DM" : "EUR") + "\n";
  s += "field K 16 long = 0\nfield K 17 double = 0\nfield K 18 long = 0\n"
       "field K 19 text length=41\n";
  s += "field K 30 list name=Beteiligte\n";
  s += "field K 31 long name=Instanzen = " + std::to_string(b.instanzenGegeben) + "\n";
  s += "field K 32 long\n";
  s += "field K 33 long = " + std::to_string(b.beteiligte.size()) + "\n";
  s += "field K 34 text length=50 = \"Ihr Anteil (#1) beträgt\"\n";
  s += "field K 35 long\nfield K 36 long\n";
  for (int f = 42; f <= 46; ++f) s += "field K " + std::to_string(f) + " long\n";
  s += "field K 70 long = 0\nfield K 71 long\nfield K 72 long\nfield K 73 long\n";
  return s;
}

// The shares of each instance of the notary's sheet (KaViKosKostenBlattNeu 30) and the first
// participant's totals (18).
std::string NotarAnteile(const Blatt& b, const Gerendert& g) {
  std::string s = Kopf(b, true) + NotarMaske(b);
  s += "lines K 30\n" + Teilnehmer(b) + "end\n";
  s += Liste("K", 10, g.zeilen);
  for (std::size_t i = b.instanzen.size(); i-- > 0;) {
    s += "select K 10 " + std::to_string(g.Auswahl(b, i)) + "\n";
    s += "call KaViKosKostenBlattNeu K \"30,0,10,30,31,32,33,34,15,35,36\"\n";
  }
  const std::string summen =
      "call KaViKosKostenBlattNeu K "
      "\"18,10,70,33,32,60,61,62,63,64,65,66,67,71,72,35,36,73,68,69,30,11\"\n";
  s += summen;
  // The sheet rewritten as the second participant's own, and her totals on it.
  s += "set K 70 1\n";
  s += "call KaViKosKostenBlattNeu K \"32,3,30,10,70,31,32,33,34,15,11,35,36,46,42,43,44,45\"\n";
  s += summen;
  return s;
}

// A sum of the notary's sheet recomputed at the selection (KaViKosKostenBlattFuellen 2, 6, 7).
std::string NotarSumme(const Blatt& b, const Gerendert& g) {
  static const char* const kAufrufe[] = {
      "2,10,11,12,14,ZWISU,13,15,16",
      "6,10,11,12,14,pMWST0,13,15,16",
      "7,10,ENDSU,15,1,17,18,19",
  };
  std::string s = Kopf(b, true) + NotarMaske(b) + Liste("K", 10, g.zeilen);
  s += "select K 10 " + std::to_string(g.Auswahl(b, b.instanzen.size() - 1)) + "\n";
  s += std::string("call KaViKosKostenBlattFuellen K \"") + kAufrufe[b.aufruf % 3] + "\"\n";
  return s;
}

// A counted row put into a finished lawyer's sheet: the telephone costs up to the day
// (KaViKorTelefon 0), which the VAT takes, first with no line selected (the last instance takes
// it, before its sub-total above the VAT line, or before its end sum where it has no VAT line),
// then with the selection on the kind of row drawn for the last instance.
std::string AnwaltsZeile(const Blatt& b, const Gerendert& g) {
  std::string s = Kopf(b, false) + AnwaltsMaske(b) + "field K 4 text length=1 = 0\n";
  s += Liste("K", 10, g.zeilen);
  const Cent betrag = 100 + (static_cast<Cent>(b.aufruf) * 731) % 4900;
  s += "mask T parent=K caption=\"Telefonkosten\"\nfield T 1 list\n";
  s += "field T 2 double = " + DoubleText(static_cast<double>(betrag) / 100, 0, 2) + "\n";
  const int satz = b.instanzen.empty() ? 1900 : b.instanzen[0].satz;
  s += std::string("field T 3 date = ") +
       (b.dm           ? "30.11.2001"
        : satz == 1600 ? "30.11.2006"
                       : "30.11.2026") +
       "\n";
  s += "field T 12 long = 0\n";
  const std::string aufruf = "call KaViKorTelefon T \"0,10,2,3,4,11,12,13,14,15,16,17,12,18,19\"\n";
  s += "select K 10 none\n" + aufruf;
  s += "select K 10 " + std::to_string(g.Auswahl(b, b.instanzen.size() - 1)) + "\n" + aufruf;
  return s;
}

const std::vector<Rezept>& Rezepte() {
  static const std::vector<Rezept> rezepte = {
      {"anwalt_anteile", Sorte::Anwalt, false, AnwaltsAnteile},
      {"anwalt_summe", Sorte::Anwalt, true, AnwaltsSumme},
      {"anwalt_rechnung", Sorte::Anwalt, true, AnwaltsRechnung},
      {"anwalt_vorschlag", Sorte::Anwalt, true, AnwaltsVorschlag},
      {"kosto_anteile", Sorte::KostO, false, NotarAnteile},
      {"kosto_summe", Sorte::KostO, false, NotarSumme},
      {"anwalt_funktion", Sorte::Anwalt, true, AnwaltsFunktion},
      {"anwalt_klassen", Sorte::Anwalt, true, AnwaltsKlassen},
      {"gnotkg_funktion", Sorte::Gnotkg, false, GnotkgFunktion},
      {"anwalt_zeile", Sorte::Anwalt, true, AnwaltsZeile, 50},
  };
  return rezepte;
}

// ---------------------------------------------------------------------------------------------
// Running a sheet and reading what the checks found.

// One finding of the checks: its kind (the explorer's names), the export and mode of the call,
// the rules it names, and its text.
struct Befund {
  std::string art;
  std::string aufruf;  // "<export>,<mode>"
  std::set<std::string> regeln;
  std::string text;
  std::string Schluessel() const { return art + " " + aufruf; }
};

std::string ArtDes(const std::string& text) {
  static const std::pair<const char*, const char*> kArten[] = {
      {"endete nicht regulär", "crash"},
      {"Wiederholt, ", "twice"},
      {"Am Ende abgelehnt, ", "refused"},
      {"Summen, die nicht zu den Zeilen passen", "sums"},
      {"nicht ganz:", "bytes"},
      {"NUL-Byte teilt", "bytes"},
      {"was die Erklärung nicht nennt", "declared"},
      {"ohne Erklärung", "declared"},
      {"Fehlermeldung ohne abgelehnten Aufruf", "box"},
      {"nach einem Aufruf, der etwas änderte", "box"},
      {"Ausgabe vom Aufruf davor stehen gelassen", "stale"},
  };
  for (const auto& [muster, art] : kArten)
    if (text.find(ToUtf8(muster)) != std::string::npos) return art;
  return "other";
}

Befund BefundLesen(const std::string& text) {
  Befund b;
  b.text = text;
  b.art = ArtDes(text);
  // "Zeile N: call <export> <mask> <args>"
  std::istringstream erste(text.substr(0, text.find('\n')));
  std::string zeile, nummer, verb, exportName, maske, args;
  erste >> zeile >> nummer >> verb >> exportName >> maske >> args;
  b.aufruf = exportName + "," + args.substr(0, args.find(','));
  for (std::size_t at = text.find("Regel \""); at != std::string::npos;
       at = text.find("Regel \"", at + 1)) {
    const std::size_t ende = text.find('"', at + 7);
    if (ende != std::string::npos) b.regeln.insert(text.substr(at + 7, ende - at - 7));
  }
  return b;
}

// Runs a scenario text (UTF-8) in a copy of the process under every check; the findings.
std::vector<Befund> Laufen(const Options& basis, const std::string& text, const std::string& name) {
  Options options = basis;
  options.checkTwice = options.checkRefused = options.checkSums = options.checkBytes = true;
  options.checkStale = true;
  options.explore = false;
  const fs::path ergebnis =
      fs::temp_directory_path() / ("kvihost-gen-" + std::to_string(getpid()) + "-" + name);
  std::cout.flush();
  std::cerr.flush();
  const pid_t kind = fork();
  if (kind < 0) return {BefundLesen("Zeile 0: kein Lauf möglich (fork)")};
  if (kind == 0) {
    options.workDir = fs::path(ergebnis.string() + ".d");
    fs::remove_all(options.workDir);
    fs::create_directories(options.workDir);
    std::ostringstream out;
    std::string gefunden;
    {
      Scenario run(options, out);
      const bool ran = run.Run(text, name);
      for (const std::string& f : run.Findings()) gefunden += f + '\0';
      if (!ran)
        gefunden += ToUtf8("Zeile 0: erzeugtes Szenario nicht ausführbar\n  " + out.str()) + '\0';
      std::ofstream(ergebnis, std::ios::binary) << gefunden;
      fs::remove_all(options.workDir);
      std::cout.flush();
      std::cerr.flush();
      _exit(0);
    }
  }
  int status = 0;
  waitpid(kind, &status, 0);
  std::vector<Befund> befunde;
  std::ifstream in(ergebnis, std::ios::binary);
  std::stringstream gelesen;
  gelesen << in.rdbuf();
  in.close();
  fs::remove(ergebnis);
  fs::remove_all(fs::path(ergebnis.string() + ".d"));
  const std::string alles = gelesen.str();
  for (std::size_t at = 0; at < alles.size();) {
    std::size_t ende = alles.find('\0', at);
    if (ende == std::string::npos) ende = alles.size();
    befunde.push_back(BefundLesen(alles.substr(at, ende - at)));
    at = ende + 1;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    befunde.push_back(
        BefundLesen(ToUtf8("Zeile 0: ? ? ?\n  der Lauf endete nicht regulär (Status " +
                           std::to_string(status) + ")")));
  return befunde;
}

struct Fall {
  int nummer = 0;
  const Rezept* rezept = nullptr;
  Blatt blatt;
};

std::string SzenarioDes(const Fall& f) {
  const Gerendert g = Zeichner(f.blatt).Zeichnen();
  return ToUtf8(f.rezept->szenario(f.blatt, g));
}

// The sums check on the sheet as drawn: the generator's own arithmetic against the rules.
std::vector<std::string> BlattPruefen(const Blatt& b) {
  const Gerendert g = Zeichner(b).Zeichnen();
  const Blattart art = b.sorte == Sorte::Anwalt  ? Blattart::Anwalt
                       : b.sorte == Sorte::KostO ? Blattart::NotarKostO
                                                 : Blattart::NotarGnotkg;
  return SummenPruefen(art, {}, g.zeilen);
}

// The cuts of a plan, each a smaller plan: a row out, an instance out, a sum or share line out,
// a participant fewer.
std::vector<Blatt> Schnitte(const Blatt& b) {
  std::vector<Blatt> schnitte;
  if (b.instanzen.size() > 1)
    for (std::size_t i = 0; i < b.instanzen.size(); ++i) {
      Blatt c = b;
      c.instanzen.erase(c.instanzen.begin() + static_cast<long>(i));
      c.instanzen.back().endsumme = b.instanzen.back().endsumme;
      c.instanzenGegeben = std::min(c.instanzenGegeben, static_cast<int>(c.instanzen.size()));
      schnitte.push_back(c);
    }
  for (std::size_t i = 0; i < b.instanzen.size(); ++i) {
    const Instanz& in = b.instanzen[i];
    auto teile = {&Instanz::vor, &Instanz::nachAnteil, &Instanz::zweite, &Instanz::nach};
    // The fee rows of the instance: its last one stays, so that the sheet shrunk is still one a
    // clerk bills (a sheet of interest rows alone shows faults of its own).
    std::size_t gebuehren = 0;
    for (auto teil : teile)
      for (const Posten& p : in.*teil) gebuehren += p.art == 0;
    for (auto teil : teile)
      for (std::size_t k = 0; k < (in.*teil).size(); ++k) {
        if ((in.*teil)[k].art == 0 && gebuehren <= 1) continue;
        Blatt c = b;
        auto& liste = c.instanzen[i].*teil;
        liste.erase(liste.begin() + static_cast<long>(k));
        schnitte.push_back(c);
      }
    auto aus = [&](auto aendern) {
      Blatt c = b;
      aendern(c.instanzen[i]);
      schnitte.push_back(c);
    };
    if (in.zwischensumme) aus([](Instanz& x) { x.zwischensumme = false; });
    if (in.satz2)
      aus([](Instanz& x) {
        x.satz2 = 0;
        x.zweite.clear();
      });
    if (in.mwst && !in.satz2) aus([](Instanz& x) { x.mwst = false; });
    if (in.anteil)
      aus([](Instanz& x) {
        x.anteil.reset();
        x.vor.insert(x.vor.end(), x.nachAnteil.begin(), x.nachAnteil.end());
        x.nachAnteil.clear();
      });
  }
  if (b.gesamt) {
    Blatt c = b;
    c.gesamt = false;
    schnitte.push_back(c);
  }
  if (b.beteiligte.size() > 2) {
    Blatt c = b;
    c.beteiligte = {{1, 2}, {1, 2}};
    for (Instanz& in : c.instanzen)
      if (in.anteil) in.anteil = c.beteiligte[0];
    schnitte.push_back(c);
  }
  return schnitte;
}

bool Zeigt(const std::vector<Befund>& befunde, const Befund& ziel) {
  for (const Befund& b : befunde)
    if (b.Schluessel() == ziel.Schluessel() &&
        std::includes(b.regeln.begin(), b.regeln.end(), ziel.regeln.begin(), ziel.regeln.end()))
      return true;
  return false;
}

// The fewest rows that still show `ziel`: each cut that keeps it is taken, until none does.
Blatt Schrumpfen(const Options& options, const Fall& fall, const Befund& ziel) {
  Blatt b = fall.blatt;
  for (bool weiter = true; weiter;) {
    weiter = false;
    for (const Blatt& c : Schnitte(b)) {
      if (!BlattPruefen(c).empty()) continue;
      Fall f = fall;
      f.blatt = c;
      if (Zeigt(Laufen(options, SzenarioDes(f), "schrumpfen.scn"), ziel)) {
        b = c;
        weiter = true;
        break;
      }
    }
  }
  return b;
}

std::set<std::string> PendingLesen(const fs::path& datei) {
  std::set<std::string> bekannt;
  if (datei.empty()) return bekannt;
  std::ifstream in(datei);
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find('#'));
    std::istringstream w(line);
    std::string rezept, art, aufruf;
    if (w >> rezept >> art >> aufruf) bekannt.insert(rezept + " " + art + " " + aufruf);
  }
  return bekannt;
}

std::string BlattText(const Blatt& b) {
  std::string text = b.sorte == Sorte::Anwalt  ? "des Anwalts"
                     : b.sorte == Sorte::KostO ? "des Notars (KostO)"
                                               : "des Notars (GNotKG)";
  text += std::string(", ") + (b.dm ? "DM" : "EUR") + ", " + std::to_string(b.instanzen.size()) +
          (b.instanzen.size() == 1 ? " Instanz" : " Instanzen");
  return text;
}

// The sheet in the words of a scenario's comment.
std::string BlattBeschreibung(const Blatt& b) {
  std::string text = b.sorte == Sorte::Anwalt  ? "a lawyer's sheet"
                     : b.sorte == Sorte::KostO ? "a notary's KostO sheet"
                                               : "a notary's GNotKG sheet";
  text += std::string(" in ") + (b.dm ? "DM" : "EUR") + " of " +
          std::to_string(b.instanzen.size()) +
          (b.instanzen.size() == 1 ? " instance" : " instances");
  return text;
}

void Schreiben(const fs::path& ordner, const Fall& fall, const Blatt& klein,
               const std::vector<Befund>& befunde, const Befund& ziel) {
  fs::create_directories(ordner);
  fs::path datei;
  for (int n = 1;; ++n) {
    datei = ordner / (std::string(fall.rezept->name) + "_" + std::to_string(fall.nummer) + "_" +
                      std::to_string(n) + ".scn");
    if (!fs::exists(datei)) break;
  }
  Fall f = fall;
  f.blatt = klein;
  std::ofstream out(datei, std::ios::binary);
  out << "# Found by the sheet generator (kvihost --generate), recipe " << fall.rezept->name
      << ", sheet " << fall.nummer << ":\n# " << BlattBeschreibung(klein)
      << ", shrunk to the fewest rows that still show it.\n# Check: " << ziel.art
      << "\n# kvihost --check-twice --check-refused --check-sums --check-bytes"
      << (ziel.art == "stale" ? " --check-stale " : " ") << datei.filename().string()
      << " finds it again.\n";
  for (const Befund& b : befunde) {
    if (b.Schluessel() != ziel.Schluessel()) continue;
    std::istringstream lines(b.text);
    for (std::string line; std::getline(lines, line);) out << "#   " << line << "\n";
  }
  out << SzenarioDes(f);
}

}  // namespace blattbau
}  // namespace

int RunSheetGenerator(const Options& options, const GeneratorOptions& generator) {
  using namespace blattbau;
  // The libraries are loaded once, before the copies: each copy finds them loaded as they were.
  for (const char* lib : {"feecalc32", "costcalc32"}) {
    const fs::path pfad = options.libraryDir / ("lib" + std::string(lib) + ".so");
    if (!dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      std::cerr << ToUtf8("Bibliothek nicht geladen: ") << dlerror() << "\n";
      return 2;
    }
  }
  std::vector<const Rezept*> rezepte;
  for (const Rezept& r : Rezepte())
    if (generator.recipe.empty() || generator.recipe == r.name) rezepte.push_back(&r);
  if (rezepte.empty()) {
    std::cerr << ToUtf8("Kein Rezept dieses Namens: ") << generator.recipe << "\n";
    return 2;
  }
  const std::set<std::string> bekannt = PendingLesen(generator.pending);

  // The sheets, each drawn from the seed and its number: the same sheets on every run.
  std::vector<Fall> faelle;
  for (int n = 0; n < generator.count; ++n) {
    Fall f;
    f.nummer = n;
    f.rezept = rezepte[static_cast<std::size_t>(n) % rezepte.size()];
    std::seed_seq seed{generator.seed, static_cast<unsigned>(n)};
    Wuerfel w(seed);
    f.blatt = BlattZiehen(w, f.rezept->sorte, f.rezept->anteilsZeilen, f.rezept->ohneMwst);
    faelle.push_back(std::move(f));
  }
  if (generator.list) {
    for (const Fall& f : faelle)
      std::cout << "# " << f.rezept->name << " " << f.nummer << "\n" << SzenarioDes(f) << "\n";
    return 0;
  }

  int neu = 0, offen = 0, fehlerhaft = 0;
  std::map<std::string, int> gesehen;   // "<recipe> <check> <export>,<mode>": sheets that showed it
  std::map<std::string, int> jeArt;     // findings by check
  std::set<std::string> geschrumpft;    // the findings shrunk: call and rules
  std::map<std::string, int> jeAufruf;  // of each recipe, check and call
  std::set<std::string> geschrieben;    // the scenarios written
  // The sheets run `jobs` at a time, each in a copy of a copy that runs one sheet after another.
  std::vector<std::vector<Befund>> ergebnisse(faelle.size());
  {
    const int jobs = std::max(1, generator.jobs);
    std::vector<pid_t> kinder;
    std::vector<fs::path> dateien;
    for (int j = 0; j < jobs; ++j) {
      const fs::path datei =
          fs::temp_directory_path() /
          ("kvihost-gen-" + std::to_string(getpid()) + "-teil" + std::to_string(j));
      dateien.push_back(datei);
      std::cout.flush();
      std::cerr.flush();
      const pid_t kind = fork();
      if (kind == 0) {
        std::ofstream out(datei, std::ios::binary);
        for (std::size_t n = static_cast<std::size_t>(j); n < faelle.size();
             n += static_cast<std::size_t>(jobs)) {
          const Fall& f = faelle[n];
          out << "F" << n << '\0';
          const std::vector<std::string> fehler = BlattPruefen(f.blatt);
          if (!fehler.empty()) {
            std::string text = "Zeile 0: ? ? ?\n  das erzeugte Blatt passt nicht zu seinen Summen:";
            for (const std::string& z : fehler) text += "\n    " + z;
            out << "B" << ToUtf8(text) << '\0';
            continue;
          }
          const std::string name =
              std::string(f.rezept->name) + "_" + std::to_string(f.nummer) + ".scn";
          for (const Befund& b : Laufen(options, SzenarioDes(f), name))
            out << "B" << b.text << '\0';
          out.flush();
        }
        out.close();
        _exit(0);
      }
      kinder.push_back(kind);
    }
    for (pid_t kind : kinder) waitpid(kind, nullptr, 0);
    for (const fs::path& datei : dateien) {
      std::ifstream in(datei, std::ios::binary);
      std::stringstream gelesen;
      gelesen << in.rdbuf();
      in.close();
      fs::remove(datei);
      const std::string alles = gelesen.str();
      std::size_t fall = 0;
      for (std::size_t at = 0; at < alles.size();) {
        std::size_t ende = alles.find('\0', at);
        if (ende == std::string::npos) ende = alles.size();
        const std::string teil = alles.substr(at, ende - at);
        if (teil.starts_with("F"))
          fall = std::stoul(teil.substr(1));
        else if (teil.starts_with("B") && fall < ergebnisse.size())
          ergebnisse[fall].push_back(BefundLesen(teil.substr(1)));
        at = ende + 1;
      }
    }
  }

  for (std::size_t n = 0; n < faelle.size(); ++n) {
    const Fall& f = faelle[n];
    for (const Befund& b : ergebnisse[n]) {
      if (b.text.find(ToUtf8("das erzeugte Blatt passt nicht")) != std::string::npos) {
        ++fehlerhaft;
        std::cerr << ToUtf8("Erzeugung: Blatt ") << n << " (" << f.rezept->name << ")\n"
                  << b.text << "\n";
        continue;
      }
      const std::string schluessel = std::string(f.rezept->name) + " " + b.Schluessel();
      ++jeArt[b.art];
      const bool istBekannt = bekannt.count(schluessel) != 0;
      if (!gesehen[schluessel]++) {  // reported with the first sheet that showed it
        ++(istBekannt ? offen : neu);
        std::cerr << (istBekannt ? "Bekannt, offen: " : "Befund: ") << ToUtf8("erzeugtes Blatt ")
                  << n << " (" << f.rezept->name << ", " << ToUtf8(BlattText(f.blatt)) << ")\n"
                  << ToUtf8("  Prüfung: ") << b.art << "\n  " << b.text << "\n";
      }
      if (generator.findings.empty() || istBekannt) continue;
      // A finding of the same recipe, check and call that names other rules may be another
      // fault: each is shrunk (up to three of a call), and a sheet shrunk to one written before
      // is not written again.
      std::string fein = schluessel;
      for (const std::string& regel : b.regeln) fein += " " + regel;
      if (!geschrumpft.insert(fein).second || ++jeAufruf[schluessel] > 3) continue;
      const Blatt klein = Schrumpfen(options, f, b);
      Fall g = f;
      g.blatt = klein;
      if (!geschrieben.insert(SzenarioDes(g)).second) continue;
      Schreiben(generator.findings, f, klein, Laufen(options, SzenarioDes(g), "klein.scn"), b);
    }
  }
  std::cerr << ToUtf8("Erzeugte Blätter: ") << faelle.size() << ToUtf8(" Blätter, ") << neu
            << " Befunde" << (offen ? ", " + std::to_string(offen) + " bekannt und offen" : "")
            << (fehlerhaft ? ToUtf8(", ") + std::to_string(fehlerhaft) +
                                 ToUtf8(" Blätter, die nicht zu ihren Summen passen")
                           : std::string())
            << "\n";
  for (const auto& [schluessel, zahl] : gesehen)
    std::cerr << "  " << schluessel << ": " << zahl << ToUtf8(" Blätter") << "\n";
  // A finding the list names that no sheet of this run showed: mended, or not drawn this time.
  for (const std::string& schluessel : bekannt)
    if (!gesehen.count(schluessel))
      std::cerr << ToUtf8("  nicht gesehen (behoben oder nicht gezogen): ") << schluessel << "\n";
  return neu > 0 || fehlerhaft > 0 ? 1 : 0;
}

}  // namespace kvi::host
