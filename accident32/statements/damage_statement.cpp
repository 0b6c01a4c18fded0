#include "accident32/statements/damage_statement.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "accident32/amounts/entered_amounts.h"
#include "accident32/exports.h"
#include "accident32/statements/statement_rows.h"
#include "accident32/tables/caller_tables.h"
#include "common/gate.h"
#include "history32/history32.h"
#include "sheetcore/document_tables/statement_in_letter.h"
#include "sheetcore/document_tables/table_commands.h"

namespace kvi::unfall {

namespace {

constexpr const char* kSchadenTabelle = "TABELLE";
constexpr int kSchadenBetragBreite = 12;  // computed amounts and the slot of a position's amount
constexpr int kQuoteBreite = 5;
constexpr std::size_t kArtVergleich = 14;  // characters of the kind compared
constexpr std::string_view kSchmerzensgeld = "Schmerzensgeld";
constexpr std::string_view kAbsatz = "{\\par}";
constexpr std::string_view kZeilenende = "\r\n";

std::string Aufgefuellt(std::string text, std::size_t breite) {
  if (text.size() < breite) text.append(breite - text.size(), ' ');
  return text;
}

std::string Wiederholt(std::string_view text, int mal) {
  std::string s;
  for (int i = 0; i < mal; ++i) s += text;
  return s;
}

// The characters of a text field up to its end or an earlier NUL.
std::string BisNul(std::string_view feld) {
  return std::string(feld.substr(0, feld.find('\0')));
}

}  // namespace

Beschreibungszelle BeschreibungsZelle(std::string_view text) {
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  Beschreibungszelle b;
  while (!text.empty()) {
    const std::size_t ende = text.find(kZeilenende);
    b.zelle += ZellText(text.substr(0, ende));
    b.zelle += kAbsatz;
    ++b.zeilen;
    if (ende == std::string_view::npos) break;
    text.remove_prefix(ende + kZeilenende.size());
  }
  return b;
}

std::vector<std::string> SchadensaufstellungBefehle(const Schadensaufstellung& a) {
  if (a.positionen.empty()) return {};
  std::vector<std::string> befehle = SpaltenBefehle({a.breite[0], a.breite[1]}, {"ql", "qr"});
  const std::string& c = a.waehrung;

  for (std::size_t i = 0; i < a.positionen.size(); ++i) {
    const Schadensposition& p = a.positionen[i];
    const bool letzte = i + 1 == a.positionen.size();
    const Beschreibungszelle text = BeschreibungsZelle(p.beschreibung);
    std::string betrag = Wiederholt(kAbsatz, text.zeilen - 1) +
                         ZellText(Aufgefuellt(p.betrag, kSchadenBetragBreite)) + " " + c;
    if (letzte) betrag = "{\\ul " + betrag + "}";
    befehle.push_back(Zeile(text.zelle, betrag));
  }

  auto leer = [&] {
    if (a.leerzeilen) befehle.push_back(Zeile(" ", " "));
  };
  auto betrag = [&](double wert) { return BetragMitWaehrung(wert, kSchadenBetragBreite, c); };
  const double q = a.quote, p = a.zahlung, t = a.gesamtschaden;
  const double r = t * q * 0.01;  // the share, used unrounded
  const std::string quote = "Haftungsquote " + DoubleText(q, kQuoteBreite, 2) + " %";

  if (q == 100 && p == 0) {
    befehle.push_back(Zeile("Gesamtschaden ", "{\\uldb " + betrag(t) + "}"));
    return befehle;
  }
  leer();
  befehle.push_back(Zeile("Zwischensumme ", "{ " + betrag(t) + "}"));
  if (q < 100) {
    leer();
    befehle.push_back(Zeile(quote, "{\\uldb }"));
    leer();
    befehle.push_back(
        Zeile("somit anteiliger Restbetrag", (p > 0 ? "{\\ul " : "{\\uldb ") + betrag(r) + "}"));
  }
  if (p > 0) {
    leer();
    befehle.push_back(Zeile("abzüglich Zahlung ", "{\\ul " + betrag(p) + "}"));
    leer();
    befehle.push_back(Zeile("Endsumme", "{\\uldb " + betrag((q < 100 ? r : t) - p) + "}"));
  }
  return befehle;
}

namespace {

// Mode "0" lists every position; any other first character of the mode text checks the kind
// and takes "Schmerzensgeld" out of the statement and off the total.
// Items: 0 document view (integer field), 1 file number (integer field), 2-4 position table,
// 5 mode (text field, 2 characters); mode "0": 6, 7 field numbers of the file number and the
// amount text; other modes: 6, 7, 8 file number, kind, amount text; then (from n = 8 or 9)
// n to n + 3 description table and the field number of its text, n + 4 to n + 7 totals table
// and the field number of the total (double), n + 8, n + 9 column widths, n + 10 blank-row
// flag (text field, 2 characters), n + 11 quota and n + 12 payment (double fields).
int SchadensaufstellungDrucken(CKVI_Window* mask, const Args& args) {
  TDocView* view = FieldObject<TDocView>(mask, 0, args.Field(0));
  if (!view) return Report(mask, kMsgNoMemory);
  const int32_t akte = MaskenKennzahl(mask, 0, args.Field(1));
  const bool alle = ReadText(mask, 0, args.Field(5), 3).starts_with('0');
  const int n = alle ? 8 : 9;

  std::optional<Record> positionen = TabelleDerItems(mask, args, 2);
  if (!positionen) return kFailed;
  std::optional<Record> beschreibungen = TabelleDerItems(mask, args, n);
  if (!beschreibungen) return kFailed;
  std::optional<Record> summen = TabelleDerItems(mask, args, n + 4);
  if (!summen) return kFailed;
  TRECORDFIELD aktenFeld, artFeld{}, betragFeld, textFeld, gesamtFeld;
  if (!FeldDesItems(mask, *positionen, args, 6, 4, aktenFeld) ||
      (!alle && !FeldDesItems(mask, *positionen, args, 7, 0, artFeld)) ||
      !FeldDesItems(mask, *positionen, args, alle ? 7 : 8, 0, betragFeld) ||
      !FeldDesItems(mask, *beschreibungen, args, n + 3, 0, textFeld) ||
      !FeldDesItems(mask, *summen, args, n + 7, 8, gesamtFeld))
    return kFailed;

  Schadensaufstellung a;
  a.waehrung = Waehrung();
  if (!FeldBetrag(mask, args.Field(n + 8), "Die Spaltenbreite", 0, kHoechsterBetrag, a.breite[0]) ||
      !FeldBetrag(mask, args.Field(n + 9), "Die Spaltenbreite", 0, kHoechsterBetrag, a.breite[1]) ||
      !FeldBetrag(mask, args.Field(n + 11), "Die Haftungsquote", 0, 100, a.quote) ||
      !FeldBetrag(mask, args.Field(n + 12), "Die Zahlung", 0, kHoechsterBetrag, a.zahlung))
    return kFailed;
  a.leerzeilen = !ReadText(mask, 0, args.Field(n + 10), 3).starts_with('0');

  // The positions of the file, in key order, with their identifiers (the first 4 bytes). Every
  // amount is read, so that the total counts exactly the positions: those listed, and the pain
  // and suffering that the kind-checking mode takes out (all of it, however many records).
  std::vector<int32_t> kennungen;
  double schmerzensgeld = 0;
  double summe = 0;  // every position of the file
  Record& pos = *positionen;
  pos.FillKey(' ');
  pos.SetKey(0, ZahlBytes(akte));
  int status = pos.Read(ISAM_GET_EQUAL);
  for (; status == ISAM_OK && SatzKennzahl(pos, aktenFeld.offset) == akte;
       status = pos.Read(ISAM_GET_NEXT)) {
    const std::string betrag = BisNul(pos.Text(betragFeld));
    double wert = 0;
    if (!TextBetrag(mask, betrag, "Der Betrag der Schadensposition", kKleinsterBetrag,
                    kHoechsterBetrag, wert))
      return kFailed;
    summe += wert;
    if (!alle) {
      const std::string art = Aufgefuellt(std::string(pos.Text(artFeld)), kArtVergleich);
      if (std::string_view(art).substr(0, kArtVergleich) == kSchmerzensgeld) {
        schmerzensgeld += wert;
        continue;
      }
    }
    kennungen.push_back(SatzKennzahl(pos, 0));
    a.positionen.push_back({betrag, ""});
  }
  // A record that can not be read is no missing position, description or total.
  if (LeseFehler(mask, pos, status)) return kFailed;
  if (!ZahlImBereich(mask, "Der Gesamtschaden", summe, kKleinsterBetrag, kHoechsterBetrag))
    return kFailed;
  // No position listed: no table, whatever the totals record says.
  if (a.positionen.empty()) return kDone;

  // The totals record holds the total of the file's positions; one that says another figure
  // is not put in a letter. Without a totals record the positions give the total.
  status = summen->Find(ZahlBytes(akte));
  if (LeseFehler(mask, *summen, status)) return kFailed;
  if (status == ISAM_OK) {
    const Geprueft<double> gesamt =
        SatzZahl(*summen, gesamtFeld.offset, "Der Gesamtschaden",
                 {kKleinsterBetrag, kHoechsterBetrag}, "Akte " + std::to_string(akte));
    if (!gesamt) return AblehnungMelden(mask, gesamt.Fehler());
    if (std::fabs(*gesamt - summe) >= 0.005)
      return Verweigern(mask, "Der Gesamtschaden der Akte " + std::to_string(akte) + " (" +
                                  DoubleText(*gesamt, 0, 2) + " " + a.waehrung +
                                  ") ist nicht die Summe ihrer Schadenspositionen (" +
                                  DoubleText(summe, 0, 2) + " " + a.waehrung +
                                  "). Bitte den Gesamtschaden prüfen. Es wurde nichts geändert.");
  }
  a.gesamtschaden = summe - schmerzensgeld;

  // A position whose description record is missing keeps its row with an empty description.
  for (std::size_t i = 0; i < kennungen.size(); ++i) {
    status = beschreibungen->Find(ZahlBytes(kennungen[i]));
    if (LeseFehler(mask, *beschreibungen, status)) return kFailed;
    if (status == ISAM_OK) a.positionen[i].beschreibung = BisNul(beschreibungen->Text(textFeld));
  }

  // A letter holds one damage statement: one that holds it already gets no second one.
  const std::vector<std::string> befehle = SchadensaufstellungBefehle(a);
  const BriefAufstellung stand = AufstellungInsSchreiben(
      mask, *view, "SCHADEN", akte,
      "Die Schadensaufstellung steht bereits in diesem Schreiben. Für eine neue Aufstellung "
      "öffnen Sie bitte ein neues Schreiben.",
      [&] {
        DokumentTabelle tabelle(*view, kSchadenTabelle);
        for (const std::string& befehl : befehle) tabelle.Befehl(befehl);
      });
  return stand == BriefAufstellung::Fehler ? kFailed : kDone;
}

}  // namespace

}  // namespace kvi::unfall

KVI_EXPORT int KaViUnfInWinWord(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Einmal, "",
                                               "Schadenspositionen -> Brief (Dokumententabelle)"};
  return kvi::Guarded(mask, args, kErklaerung, kvi::kFailed, [&] {
    return kvi::unfall::SchadensaufstellungDrucken(mask, kvi::Args(args));
  });
}
