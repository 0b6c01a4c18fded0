#include "accident32/statements/cost_statement.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "accident32/amounts/entered_amounts.h"
#include "accident32/exports.h"
#include "accident32/statements/statement_rows.h"
#include "accident32/tables/caller_tables.h"
#include "common/gate.h"
#include "common/record_access.h"
#include "history32/history32.h"
#include "isamdb/status.h"
#include "sheetcore/document_tables/statement_in_letter.h"
#include "sheetcore/document_tables/table_commands.h"
#include "sheetcore/money/vat.h"

namespace kvi::unfall {

namespace {

constexpr const char* kKostenTabelle = "TABELLE1";
// The kind of statement in the record of a letter's statements: both forms are one statement.
constexpr std::string_view kKostenArt = "KOSTEN";
constexpr const char* kKostenSchonDa =
    "Die Kostenaufstellung steht bereits in diesem Schreiben. Für eine neue Aufstellung öffnen "
    "Sie bitte ein neues Schreiben.";
constexpr int kKostenBetragBreite = 13;
constexpr int kSatzBreite = 5;
constexpr int kAnzahlBreite = 5;
constexpr std::size_t kRechnungsText = 17;  // characters of the invoice text shown
const std::string kStrichZeile = "Daten,|{ ----------------}";

// Brought to cents through the amount's text, as the statement shows it.
double AufCent(double betrag) {
  return RoundDecimal(betrag, 2);
}

}  // namespace

Kostenergebnis KostenaufstellungBefehle(const Kostenaufstellung& a,
                                        const std::vector<AbzugsBuchung>& buchungen) {
  Kostenergebnis e;
  std::vector<std::string>& z = e.befehle;
  z = SpaltenBefehle({a.breite[0], a.breite[1]}, {"ql", "qr"});
  auto betrag = [&](double wert) {
    return "{ " + BetragMitWaehrung(wert, kKostenBetragBreite, a.waehrung) + "}";
  };

  z.push_back(
      Zeile(DoubleText(a.satz, kSatzBreite, 2) + " " + ZellText(a.text1), betrag(a.betrag1)));
  z.push_back(Zeile(ZellText(a.text2), betrag(a.betrag2)));
  double s = a.betrag1 + a.betrag2;
  for (const GezaehltePosition& p : a.gezaehlt) {
    if (p.anzahl > 0) {
      char anzahl[32];
      std::snprintf(anzahl, sizeof anzahl, "%*ld", kAnzahlBreite, p.anzahl);
      z.push_back(Zeile(std::string(anzahl) + " " + ZellText(p.text), betrag(p.betrag)));
    }
    // Only a row the statement shows enters its sum: a counted position without a count is
    // neither shown nor claimed, in both forms.
    if (p.anzahl > 0) s += p.betrag;
  }

  if (a.quote != 100 && a.gerichtskosten == 0) {
    z.push_back(kStrichZeile);
    z.push_back(Zeile("Zwischensumme ", betrag(s)));
    s = s * a.quote * 0.01;
    z.push_back(Zeile("Haftungsquote " + DoubleText(a.quote, a.rvg ? 6 : 5, 2) + " %",
                      "{ " + std::string(16, ' ') + "}"));
    z.push_back(Zeile("somit anteiliger Restbetrag", betrag(s)));
  }

  // Deductions at their net amounts.
  double d = 0;
  bool abgezogen = false;
  for (const AbzugsBuchung& b : buchungen) {
    if (!abgezogen && (a.quote == 100 || a.gerichtskosten != 0)) {
      z.push_back(kStrichZeile);
      z.push_back(Zeile("Zwischensumme ", betrag(s)));
    }
    abgezogen = true;
    double netto = std::fabs(b.betrag) / (1 + b.satz * 0.0001);
    if (a.rvg) netto = AufCent(netto);
    d += netto;
    z.push_back(Zeile("abzüglich Rechnung " + ZellText(b.text), betrag(netto)));
  }

  s = AufCent(s);
  d = AufCent(d);
  const double n = s - d;
  // VAT on the net remainder, cents halves away from zero: a remainder below zero (deductions
  // above the positions) gives exactly the negative of the same positive remainder's VAT.
  const double mwst = MwstBetrag(n, a.mwstSatz);
  double t = n + mwst + a.gerichtskosten;
  e.forderung = t;
  e.rest = n != d;

  if (abgezogen || a.quote == 100) {
    z.push_back(kStrichZeile);
    z.push_back(Zeile("Zwischensumme", betrag(n)));
  }
  z.push_back(Zeile(DoubleText(a.mwstSatz, kSatzBreite, 2) + ZellText(a.mwstText), betrag(mwst)));
  if (a.gerichtskosten > 0) z.push_back(Zeile("Gerichtskosten", betrag(a.gerichtskosten)));

  for (const AbzugsBuchung& b : buchungen) {
    if (!b.offen) continue;
    const double offen = a.rvg ? AufCent(*b.offen) : *b.offen;
    z.push_back(Zeile("zuzüglich offenstehender Rechnung " + ZellText(b.text), betrag(offen)));
    t += offen;
  }
  z.push_back(kStrichZeile);
  z.push_back(
      Zeile("Endsumme ", "{\\uldb " + BetragMitWaehrung(t, kKostenBetragBreite, a.waehrung) + "}"));
  return e;
}

namespace {

// The fields of the posting table, by the items 5 to 10 that number them.
struct Buchungsfelder {
  TRECORDFIELD akte, code, art, betrag, satz, text;
};
// The fields of the invoice table, by items 14 and 15.
struct Rechnungsfelder {
  TRECORDFIELD nummer, offen;
};

// The invoice key of key number 6: the year (characters 16 and 17 of the invoice text), the
// invoice number (characters 8 to 17) and four zero bytes.
constexpr int kRechnungsSchluessel = 6;

std::string Aufgefuellt(std::string_view text, std::size_t breite) {
  std::string t(text.substr(0, breite));
  t.resize(breite, ' ');
  return t;
}

std::string OhneEndBlanks(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

// The cancel mark of an account posting: a cancelled posting and its reversal ("STO", "STG") are
// both marked 'S'.
constexpr const char* kStornoFeld = "D_BUCHSTO";
constexpr char kStorniert = 'S';

// The deducted postings of the file with the open amounts of their invoices, in key order: those
// of kind "1" with the deduction code that are not cancelled (a cancelled invoice is no longer
// asked of anyone, so it is not deducted either). None after a refused amount or a read that
// failed (its message is shown).
std::optional<std::vector<AbzugsBuchung>> AbzuegeLesen(CKVI_Window* mask, Record& buchung,
                                                       const Buchungsfelder& f, Record& rechnung,
                                                       const Rechnungsfelder& r, int32_t akte,
                                                       const std::string& code) {
  std::vector<AbzugsBuchung> abzuege;
  // A posting table without a cancel mark holds no cancelled postings.
  TRECORDFIELD storno{};
  const bool mitStorno = buchung.FieldByName(kStornoFeld, storno);
  buchung.FillKey(' ');
  buchung.SetKey(0, ZahlBytes(akte));
  int status = buchung.Read(ISAM_GET_GREATER_OR_EQUAL);
  for (; status == ISAM_OK && SatzKennzahl(buchung, f.akte.offset) == akte;
       status = buchung.Read(ISAM_GET_NEXT)) {
    if (buchung.Char(f.art.offset) != '1' || OhneEndBlanks(buchung.Text(f.code).substr(0, 3)) !=
                                                 OhneEndBlanks(std::string_view(code).substr(0, 3)))
      continue;
    if (mitStorno && buchung.Char(storno.offset) == kStorniert) continue;
    AbzugsBuchung b;
    const std::string text = Aufgefuellt(buchung.Text(f.text), kRechnungsText);
    b.text = OhneEndBlanks(std::string_view(buchung.Text(f.text)).substr(0, kRechnungsText));
    const std::string welcher = "Akte " + std::to_string(akte);
    const Geprueft<double> betrag = SatzZahl(buchung, f.betrag.offset, "Der Betrag der Buchung",
                                             {kKleinsterBetrag, kHoechsterBetrag}, welcher);
    if (!betrag) {
      AblehnungMelden(mask, betrag.Fehler());
      return std::nullopt;
    }
    b.betrag = *betrag;
    const Geprueft<double> satz =
        SatzHundertstel(buchung, f.satz.offset, "Der Umsatzsteuersatz der Buchung", kMwstSatz,
                        welcher, Vorzeichen::kMit);
    if (!satz) {
      AblehnungMelden(mask, satz.Fehler());
      return std::nullopt;
    }
    b.satz = static_cast<int16_t>(std::lround(*satz * 100));

    const std::string jahrUndNummer = text.substr(15, 2) + text.substr(7, 10);
    rechnung.FillKey('\0');
    rechnung.SetKey(0, jahrUndNummer);
    const int gelesen = rechnung.Read(ISAM_GET_GREATER_OR_EQUAL);
    if (LeseFehler(mask, rechnung, gelesen)) return std::nullopt;
    if (gelesen == ISAM_OK && rechnung.Bytes(r.nummer.offset - 2, 12) == jahrUndNummer) {
      const Geprueft<double> offen = SatzZahl(
          rechnung, r.offen.offset, "Der offene Betrag der Rechnung",
          {kKleinsterBetrag, kHoechsterBetrag}, "Rechnung " + OhneEndBlanks(jahrUndNummer));
      if (!offen) {
        AblehnungMelden(mask, offen.Fehler());
        return std::nullopt;
      }
      b.offen = *offen;
    }
    abzuege.push_back(std::move(b));
  }
  // A posting that can not be read is no posting less: the deductions would be short.
  if (LeseFehler(mask, buchung, status)) return std::nullopt;
  return abzuege;
}

// Items 0 document view, 1 file number (integer fields), 2-4 posting table, 5-10 its field
// numbers (file number, posting code, kind, amount, VAT rate, invoice text), 11-13 invoice table
// (its key number only sizes the key; invoices are read on key 6), 14, 15 its field numbers
// (invoice number, open amount), 16 deduction code (text field, 4), 17 rate, 18 text (86) and
// 19 amount of the first position, 20 court costs, 21 text and 22 amount of the second
// position; then k counted positions (k = 1, or 5 in the RVG form) of text, count (integer) and
// amount from item 23; from m = 23 + 3k: m label of the VAT row (86), m + 1 VAT rate, m + 3
// quota, m + 5, m + 6 column widths, m + 8 result text field ("0"/"1"), m + 9 result double
// field (the claimed total). Items m + 2, m + 4 and m + 7 are not evaluated.
int KostenaufstellungDrucken(CKVI_Window* mask, const Args& args, bool rvg) {
  TDocView* view = FieldObject<TDocView>(mask, 0, args.Field(0));
  if (!view) return Report(mask, kMsgNoMemory);
  const int k = rvg ? 5 : 1;
  const int m = 23 + 3 * k;

  Kostenaufstellung a;
  a.rvg = rvg;
  a.waehrung = Waehrung();
  a.text1 = ReadText(mask, 0, args.Field(18), 86);
  a.text2 = ReadText(mask, 0, args.Field(21), 86);
  a.mwstText = ReadText(mask, 0, args.Field(m), 86);
  if (!FeldBetrag(mask, args.Field(17), "Der Satz der ersten Position", kKleinsterBetrag,
                  kHoechsterBetrag, a.satz) ||
      !FeldBetrag(mask, args.Field(19), "Der Betrag der ersten Position", kKleinsterBetrag,
                  kHoechsterBetrag, a.betrag1) ||
      !FeldBetrag(mask, args.Field(20), "Der Betrag der Gerichtskosten", 0, kHoechsterBetrag,
                  a.gerichtskosten) ||
      !FeldBetrag(mask, args.Field(22), "Der Betrag der zweiten Position", kKleinsterBetrag,
                  kHoechsterBetrag, a.betrag2))
    return kFailed;
  for (int i = 0; i < k; ++i) {
    GezaehltePosition p;
    p.text = ReadText(mask, 0, args.Field(23 + 3 * i), 86);
    p.anzahl = MaskenKennzahl(mask, 0, args.Field(24 + 3 * i));
    if (!FeldBetrag(mask, args.Field(25 + 3 * i), "Der Betrag einer gezählten Position",
                    kKleinsterBetrag, kHoechsterBetrag, p.betrag))
      return kFailed;
    a.gezaehlt.push_back(std::move(p));
  }
  if (!FeldBetrag(mask, args.Field(m + 1), "Der Umsatzsteuersatz", 0, 100, a.mwstSatz) ||
      !FeldBetrag(mask, args.Field(m + 3), "Die Haftungsquote", 0, 100, a.quote) ||
      !FeldBetrag(mask, args.Field(m + 5), "Die Spaltenbreite", 0, kHoechsterBetrag, a.breite[0]) ||
      !FeldBetrag(mask, args.Field(m + 6), "Die Spaltenbreite", 0, kHoechsterBetrag, a.breite[1]))
    return kFailed;

  // A letter holds one cost statement, of either form: one that holds it already gets not even
  // the table, and its result fields stay as they are.
  if (const std::optional<BriefAufstellung> steht =
          AufstellungSchonImSchreiben(mask, *view, kKostenArt, kKostenSchonDa))
    return *steht == BriefAufstellung::SchonDa ? kDone : kFailed;

  // The table is there from now on, also when a table or field of the arguments is missing.
  DokumentTabelle tabelle(*view, kKostenTabelle);
  const int32_t akte = MaskenKennzahl(mask, 0, args.Field(1));
  std::optional<Record> buchung = TabelleDerItems(mask, args, 2);
  if (!buchung || !TabelleDerItems(mask, args, 11)) return kFailed;
  Record rechnung(mask, args.Text(11), args.Text(12), kRechnungsSchluessel);
  Buchungsfelder f;
  Rechnungsfelder r;
  if (!FeldDesItems(mask, *buchung, args, 5, 4, f.akte) ||
      !FeldDesItems(mask, *buchung, args, 6, 0, f.code) ||
      !FeldDesItems(mask, *buchung, args, 7, 0, f.art) ||
      !FeldDesItems(mask, *buchung, args, 8, 8, f.betrag) ||
      !FeldDesItems(mask, *buchung, args, 9, 2, f.satz) ||
      !FeldDesItems(mask, *buchung, args, 10, 0, f.text) ||
      !FeldDesItems(mask, rechnung, args, 14, 0, r.nummer) ||
      !FeldDesItems(mask, rechnung, args, 15, 8, r.offen))
    return kFailed;
  // The year stands in the two bytes before the invoice number; invoices are found on key 6.
  if (rechnung.KeyLength() <= 0)
    return TabelleUnbekannt(mask, rechnung.Table().c_str(), rechnung.RecordDefinition().c_str(),
                            kRechnungsSchluessel, ISAM_INVALID_KEY_NUMBER, kFailed);
  if (r.nummer.offset < 2)
    return Verweigern(mask, "Vor dem Feld der Rechnungsnummer der Tabelle " + rechnung.Table() +
                                " stehen keine zwei Bytes für das Jahr. Es wurde nichts geändert.");

  const std::string code = ReadText(mask, 0, args.Field(16), 4);
  std::optional<std::vector<AbzugsBuchung>> abzuege =
      AbzuegeLesen(mask, *buchung, f, rechnung, r, akte, code);
  if (!abzuege) return kFailed;

  const Kostenergebnis e = KostenaufstellungBefehle(a, *abzuege);
  // Recorded for the letter before the rows are sent; decided again under the office's lock, so
  // that a second workstation at the same moment writes no second statement.
  const BriefAufstellung stand =
      AufstellungInsSchreiben(mask, *view, kKostenArt, akte, kKostenSchonDa, [&] {
        for (const std::string& befehl : e.befehle) tabelle.Befehl(befehl);
      });
  if (stand == BriefAufstellung::Fehler) return kFailed;
  if (stand == BriefAufstellung::SchonDa) return kDone;
  WriteText(mask, 0, args.Field(m + 8), e.rest ? "1" : "0");
  WriteDouble(mask, 0, args.Field(m + 9), e.forderung);
  return kDone;
}

}  // namespace

}  // namespace kvi::unfall

KVI_EXPORT int KaViUnfInWinWord2(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{
      kvi::Nahme::Einmal, "F8+", "offene Rechnungen und Gebühren -> Brief (Dokumententabelle)"};
  return kvi::Guarded(mask, args, kErklaerung, kvi::kFailed, [&] {
    return kvi::unfall::KostenaufstellungDrucken(mask, kvi::Args(args), false);
  });
}

KVI_EXPORT int KaViUnfInWinWord2RVG(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{
      kvi::Nahme::Einmal, "F8+", "offene Rechnungen und Gebühren -> Brief (Dokumententabelle)"};
  return kvi::Guarded(mask, args, kErklaerung, kvi::kFailed, [&] {
    return kvi::unfall::KostenaufstellungDrucken(mask, kvi::Args(args), true);
  });
}
