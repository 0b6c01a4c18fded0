// The totals a call writes against the sheet they total (agreement_check.h).
#include "host/agreement_check.h"

#include <cmath>
#include <cstdint>

#include "common/gate.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line_class.h"
#include "officecore3/texts.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/line_class.h"

namespace kvi::host {

// The helpers in a namespace of their own: the host's sources are compiled as one unit.
namespace {
namespace summenfelder {

long long Cent(double betrag) {
  return std::llround(betrag * 100);
}

std::string Euro(long long cent) {
  return DoubleText(static_cast<double>(cent) / 100, 0, 2);
}

std::vector<std::string> Posten(const std::string& args) {
  std::vector<std::string> posten(1);
  for (char c : args) {
    if (c == ',')
      posten.emplace_back();
    else
      posten.back() += c;
  }
  return posten;
}

// An item as a whole number; none for an item that is missing or no number.
std::optional<long> Zahl(const std::vector<std::string>& posten, std::size_t i) {
  if (i >= posten.size() || posten[i].empty()) return std::nullopt;
  const Geprueft<long> zahl = AnzahlLesen(posten[i], "Der Posten", kJedeNummer);
  if (!zahl) return std::nullopt;
  return *zahl;
}

// A field that a rule compares: its window level and the item that names it.
struct Summenfeld {
  int ebene;
  std::size_t posten;
  const char* name;  // how the finding names the figure
};

// A rule: the export and mode whose call it checks, where the sheet lies, the fields it reads,
// and what they must say of the sheet.
struct Regel {
  const char* exportName;
  long modus;
  bool notar;
  std::size_t blattPosten;  // the item that names the sheet's list (on the calling mask)
  std::vector<Summenfeld> felder;
  // The findings, given the sheet's lines and what the fields hold after the call (cents, in the
  // order of `felder`); the items of the call for what else it needs.
  std::function<std::vector<std::string>(
      const std::vector<std::string>& blatt, const std::vector<long long>& werte,
      const std::vector<std::string>& posten, const MaskenLeser& masken)>
      pruefen;
};

std::string Befund(const char* regel, const char* feld, long long steht, long long erwartet,
                   const std::string& was) {
  return std::string("Regel \"") + regel + "\": " + feld + " " + Euro(steht) + " statt " +
         Euro(erwartet) + " (" + was + ")";
}

// The level of the fields of KaViKorKostenBlattFunktion 3: item 2 = 1 the mask that opened the
// calling one, else the calling mask.
int EbeneDerRechnung(const std::vector<std::string>& posten) {
  return Zahl(posten, 2).value_or(0) == 1 ? -1 : 0;
}

const std::vector<Regel>& Regeln() {
  static const std::vector<Regel> regeln = {
      // The invoice amount of a finished lawyer's sheet: its total (item 6) is what the sheet
      // comes to, every instance's end sum (payments, court costs and all).
      {"KaViKorKostenBlattFunktion",
       3,
       false,
       1,
       {{0, 6, "Gesamt"}},
       [](const std::vector<std::string>& blatt, const std::vector<long long>& werte,
          const std::vector<std::string>&, const MaskenLeser&) {
         std::vector<std::string> befunde;
         const BlattAussage b = BlattLesen(blatt, false);
         if (b.lesbar && werte[0] != b.blattsumme)
           befunde.push_back(Befund("Rechnungsbetrag", "Gesamt", werte[0], b.blattsumme,
                                    "die Endsummen der Instanzen des Blatts"));
         return befunde;
       }},
      // The totals of a lawyer's sheet by line class: the balance (item 9) and the interest
      // (item 10), which the totals keep apart, are together the sheet's sum.
      {"KaViKorKostenBlattFuellen",
       14,
       false,
       1,
       {{-1, 9, "Saldo"}, {-1, 10, "Zinsen"}},
       [](const std::vector<std::string>& blatt, const std::vector<long long>& werte,
          const std::vector<std::string>&, const MaskenLeser&) {
         std::vector<std::string> befunde;
         const BlattAussage b = BlattLesen(blatt, false);
         if (b.lesbar && werte[0] + werte[1] != b.blattsumme)
           befunde.push_back(Befund("Klassensummen", "Saldo und Zinsen", werte[0] + werte[1],
                                    b.blattsumme, "die Endsummen der Instanzen des Blatts"));
         return befunde;
       }},
      // The totals of a proposed invoice: its total (item 4) is what the sheet bills, every
      // instance's end sum; Abweichung "Zahlungen": a payment received (and any other
      // subtraction that credits no fee) is no part of what a proposal bills, so the total
      // stands before them.
      {"KaViKorTBLauf",
       4,
       false,
       1,
       {{0, 4, "Gesamt"}},
       [](const std::vector<std::string>& blatt, const std::vector<long long>& werte,
          const std::vector<std::string>&, const MaskenLeser&) {
         std::vector<std::string> befunde;
         const BlattAussage b = BlattLesen(blatt, false);
         const long long erwartet = b.blattsumme - b.zahlungen;
         if (b.lesbar && werte[0] != erwartet)
           befunde.push_back(Befund("Vorschlagssumme", "Gesamt", werte[0], erwartet,
                                    "die Endsummen der Instanzen des Blatts, vor den Zahlungen "
                                    "(Abweichung \"Zahlungen\")"));
         return befunde;
       }},
      // A participant's totals from the shares of the lawyer's sheet: on the sheet of the first
      // participant (the one the shares of every instance leave in the list, participant 0),
      // the balance (item 13) is what the participant's sheet comes to; it holds the interest,
      // as the end sums do (item 14 shows it once more by itself).
      {"KaViKorKostenBlattNeu",
       18,
       false,
       1,
       {{-1, 13, "Saldo"}},
       [](const std::vector<std::string>& blatt, const std::vector<long long>& werte,
          const std::vector<std::string>& posten, const MaskenLeser& masken) {
         std::vector<std::string> befunde;
         const BlattAussage b = BlattLesen(blatt, false);
         const std::optional<long> feld = Zahl(posten, 2);
         const std::optional<double> teilnehmer =
             feld ? masken.zahl(0, static_cast<int>(*feld)) : std::nullopt;
         // A sheet without share lines (one without instance headers too) is no participant's.
         if (!b.lesbar || !teilnehmer || *teilnehmer != 0 ||
             b.anteilsZeilen < std::max(b.instanzen, 1))
           return befunde;
         if (werte[0] != b.blattsumme)
           befunde.push_back(Befund("Teilnehmersaldo", "Saldo", werte[0], b.blattsumme,
                                    "die Endsummen des Blatts des ersten Beteiligten, dessen "
                                    "Anteile es zeigt"));
         return befunde;
       }},
      // A participant's totals from the shares of the notary's sheet, "as the participant's own
      // sheet shows them": where the list shows participant j's own sheet (every instance holds
      // a share line, and each states j's fraction), the balance (item 12) is what it comes to;
      // Abweichung "Zahlung vom Aktenkonto": a payment booked on the file account ("sZAHL"
      // marked "MAND3") is no participant's, the balance leaves it out.
      {"KaViKosKostenBlattNeu",
       18,
       true,
       1,
       {{-1, 12, "Saldo"}},
       [](const std::vector<std::string>& blatt, const std::vector<long long>& werte,
          const std::vector<std::string>& posten, const MaskenLeser& masken) {
         std::vector<std::string> befunde;
         const BlattAussage b = BlattLesen(blatt, true);
         const std::optional<long> feld = Zahl(posten, 2);
         const std::optional<long> liste = Zahl(posten, 20);
         const std::optional<double> j =
             feld ? masken.zahl(0, static_cast<int>(*feld)) : std::nullopt;
         if (!b.lesbar || !j || !liste || b.anteilsZeilen < std::max(b.instanzen, 1))
           return befunde;
         const auto teilnehmer = masken.liste(0, static_cast<int>(*liste));
         if (!teilnehmer || *j < 0 || *j >= static_cast<double>(teilnehmer->size())) return befunde;
         // The fraction of participant j as the list states it ("Name  1/4"): the share lines
         // must state it, else the sheet is another participant's.
         const std::string& zeile = (*teilnehmer)[static_cast<std::size_t>(*j)];
         const std::size_t strich = zeile.rfind('/');
         const std::size_t vorn = zeile.find_last_of(' ', strich);
         if (strich == std::string::npos || vorn == std::string::npos) return befunde;
         const Geprueft<long> z =
             AnzahlLesen(zeile.substr(vorn + 1, strich - vorn - 1), "Der Zähler");
         const Geprueft<long> n = AnzahlLesen(zeile.substr(strich + 1), "Der Nenner");
         if (!z || !n) return befunde;
         for (const std::string& text : blatt) {
           const KostenBlattZeile l(text);
           if (NotarklasseDer(l.Kennung()) != Notarklasse::Anteil) continue;
           const Geprueft<long> lz = ZeilenAnzahl(text, kSpalteAnteilZaehler, "Der Zähler");
           const Geprueft<long> ln = ZeilenAnzahl(text, kSpalteAnteilNenner, "Der Nenner");
           if (!lz || !ln || *lz * *n != *z * *ln) return befunde;
         }
         long long konto = 0;
         for (const std::string& text : blatt) {
           const KostenBlattZeile l(text);
           if (l.KennungIst(kennung::kZahlung) && l.Feld(kSpalteMarke) == marke::kMandant3) {
             const Geprueft<double> betrag = ZeilenZahl(text, kSpalteNotarBetrag, "Der Betrag");
             if (betrag) konto += Cent(*betrag);
           }
         }
         const long long erwartet = b.blattsumme - konto;
         if (werte[0] != erwartet)
           befunde.push_back(Befund("Teilnehmersaldo", "Saldo", werte[0], erwartet,
                                    "die Endsummen des eigenen Blatts des Beteiligten, ohne die "
                                    "Zahlungen vom Aktenkonto (Abweichung \"Zahlung vom "
                                    "Aktenkonto\")"));
         return befunde;
       }},
  };
  return regeln;
}

const Regel* RegelDes(const std::string& exportName, const std::vector<std::string>& posten) {
  const std::optional<long> modus = Zahl(posten, 0);
  if (!modus) return nullptr;
  for (const Regel& regel : Regeln())
    if (exportName == regel.exportName && *modus == regel.modus) return &regel;
  return nullptr;
}

int EbeneDes(const Regel& regel, const Summenfeld& feld, const std::vector<std::string>& posten) {
  if (std::string_view(regel.exportName) == "KaViKorKostenBlattFunktion")
    return EbeneDerRechnung(posten);
  return feld.ebene;
}

std::vector<std::optional<double>> Werte(const Regel& regel, const std::vector<std::string>& posten,
                                         const MaskenLeser& masken) {
  std::vector<std::optional<double>> werte;
  for (const Summenfeld& feld : regel.felder) {
    const std::optional<long> nummer = Zahl(posten, feld.posten);
    werte.push_back(nummer && *nummer > 0
                        ? masken.zahl(EbeneDes(regel, feld, posten), static_cast<int>(*nummer))
                        : std::nullopt);
  }
  return werte;
}

}  // namespace summenfelder
}  // namespace

BlattAussage BlattLesen(const std::vector<std::string>& zeilen, bool notar) {
  using namespace summenfelder;
  BlattAussage b;
  const Spalte spalte = notar ? kSpalteNotarBetrag : kSpalteBetrag;
  long long laufend = 0;
  // The notary's KostO sheet: the amounts outside the net sum (court costs, interest, payments)
  // of the instance, and those above its last share line. Below a share the sub-totals start
  // anew from the share, but the end sum still takes them whole ("Endsumme unter dem Anteil",
  // docs/scenarios.md); an instance without end sum yet comes to what its end sum will show.
  long long ausser = 0, ausserVorAnteil = 0;
  bool offen = false;  // an instance whose end sum has not come yet
  bool kopf = false;   // the sheet has an instance header
  auto betrag = [&](const std::string& text) -> long long {
    const Geprueft<double> zahl = ZeilenZahl(text, spalte, "Der Betrag", kJedeEndlicheZahl);
    if (!zahl) {
      b.lesbar = false;
      return 0;
    }
    return Cent(*zahl);
  };
  auto schliessen = [&] {
    if (offen) b.blattsumme += laufend + ausserVorAnteil;
    laufend = ausser = ausserVorAnteil = 0;
    offen = false;
  };
  for (const std::string& text : zeilen) {
    if (text.size() < 80) continue;
    const KostenBlattZeile zeile(text);
    const ZeilenKennung code = zeile.Kennung();
    enum { Nichts, Kopf, Betrag, Setzen, Dazu, Ende } rolle = Nichts;
    bool zahlung = false, zinsen = false, gericht = false, ausserNetto = false;
    if (notar) {
      const Notarklasse k = NotarklasseDer(code);
      switch (k) {
        case Notarklasse::Instanz:
          rolle = Kopf;
          break;
        case Notarklasse::Zwischensumme:
        case Notarklasse::Anteil:
          rolle = Setzen;
          break;
        case Notarklasse::Mwst:
          rolle = Dazu;
          break;
        case Notarklasse::Endsumme:
          rolle = Ende;
          break;
        default:
          rolle = IstBetrag(k) ? Betrag : Nichts;
          zahlung = k == Notarklasse::Zahlung;
          gericht = IstFremdkosten(k);
          ausserNetto = rolle == Betrag && OhneMwst(k);
          break;
      }
      if (k == Notarklasse::Anteil) {
        ++b.anteilsZeilen;
        ausserVorAnteil = ausser;
      }
    } else {
      if (code == kennung::kInstanz) {
        rolle = Kopf;
      } else {
        const Zeilenklasse k = KlasseDerKennung(code);
        switch (k) {
          case Zeilenklasse::Zwischensumme:
          case Zeilenklasse::Anteil:
            rolle = Setzen;
            break;
          case Zeilenklasse::Mwst:
            rolle = Dazu;
            break;
          case Zeilenklasse::Endsumme:
            rolle = Ende;
            break;
          case Zeilenklasse::Gesamt:
          case Zeilenklasse::Ohne:
            break;
          default:
            rolle = Betrag;
            zahlung = k == Zeilenklasse::Zahlung || k == Zeilenklasse::Abgang;
            zinsen = k == Zeilenklasse::Zinsen;
            gericht = k == Zeilenklasse::Gerichtskosten || k == Zeilenklasse::Fremdgeld;
            break;
        }
        if (k == Zeilenklasse::Anteil) ++b.anteilsZeilen;
      }
    }
    switch (rolle) {
      case Nichts:
        break;
      case Kopf:
        schliessen();
        kopf = true;
        offen = true;
        ++b.instanzen;
        break;
      case Betrag: {
        const long long cent = betrag(text);
        if (!offen && !kopf) offen = true;  // rows before the first header form an instance
        if (!offen) break;                  // below an end sum: no sum counts it
        laufend += cent;
        if (ausserNetto) ausser += cent;
        if (zahlung) b.zahlungen += cent;
        if (zinsen) b.zinsen += cent;
        if (gericht) b.gericht += cent;
        break;
      }
      case Setzen:
        if (!offen && !kopf) offen = true;
        if (offen) laufend = betrag(text);
        break;
      case Dazu:
        if (!offen && !kopf) offen = true;
        if (offen) laufend += betrag(text);
        break;
      case Ende:
        if (!offen && !kopf) offen = true;
        if (!offen) break;
        laufend = betrag(text);
        ausserVorAnteil = 0;  // the end sum holds them
        schliessen();
        break;
    }
  }
  schliessen();
  return b;
}

SummenfelderVorher SummenfelderMerken(const std::string& exportName, const std::string& args,
                                      const MaskenLeser& masken) {
  using namespace summenfelder;
  SummenfelderVorher vorher;
  const std::vector<std::string> posten = Posten(args);
  if (const Regel* regel = RegelDes(exportName, posten))
    vorher.werte = Werte(*regel, posten, masken);
  return vorher;
}

std::vector<std::string> SummenfelderPruefen(const std::string& exportName, const std::string& args,
                                             const MaskenLeser& masken,
                                             const SummenfelderVorher& vorher) {
  using namespace summenfelder;
  const std::vector<std::string> posten = Posten(args);
  const Regel* regel = RegelDes(exportName, posten);
  if (!regel) return {};
  const std::vector<std::optional<double>> werte = Werte(*regel, posten, masken);
  // Only a call that wrote a totals field says anything of the sheet: one that left them as they
  // were (nothing to total, a refusal) is not compared.
  if (werte == vorher.werte) return {};
  std::vector<long long> cent;
  for (const std::optional<double>& wert : werte) {
    if (!wert) return {};
    cent.push_back(Cent(*wert));
  }
  const std::optional<long> feld = Zahl(posten, regel->blattPosten);
  const std::optional<std::vector<std::string>> blatt =
      feld ? masken.liste(0, static_cast<int>(*feld)) : std::nullopt;
  if (!blatt) return {};
  return regel->pruefen(*blatt, cent, posten, masken);
}

}  // namespace kvi::host
