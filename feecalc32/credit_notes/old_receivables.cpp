// The modes of KaViKorUSTG on the lists of old fee receivables and invoices of a matter.
#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "feecalc32/credit_notes/credit_notes.h"
#include "feecalc32/fees/rounding.h"
#include "sheetcore/bookkeeping/bookkeeping_tables.h"
#include "sheetcore/bookkeeping/invoice_list_row.h"
#include "sheetcore/bookkeeping/receivables.h"
#include "winapi/guarded_call.h"

namespace kvi::gutschrift {

using namespace buchhaltung;

namespace {

constexpr int kNummerFeld = 11;  // an invoice number's field size with the closing NUL
constexpr int kBetragFeld = 13;  // an amount text's

// The kinds of a receivable in the table the caller names, in the order they are tried, and the
// kind looked for in the second table.
constexpr char kForderungsArten[] = {'E', 'V', 'Z'};
constexpr char kZweiteArt = 'N';

// The receivables of MAHN are looked up from this receivable number on.
constexpr int32_t kErsteForderung = 1;

TListBox* Liste(const Aufruf& a, int item, FieldInfo& info) {
  info = FieldInfo(a.Maske(), kE, a.Feld(item));
  return info.List();
}

std::vector<std::string> Zeilen(const TListBox& liste) {
  std::vector<std::string> zeilen;
  for (int i = 0; i < liste.GetCount(); ++i) zeilen.push_back(ReadListLine(liste, i));
  return zeilen;
}

std::string Rechnungsnummer(const Aufruf& a, int item) {
  std::string nummer = a.Text(item, kE, kNummerFeld);
  nummer.resize(kRechnungsNummerLaenge, ' ');
  return nummer;
}

// An amount as the mask shows it: two decimals, without the leading blanks.
std::string BetragText(double betrag) {
  return std::string(TrimStart(DoubleText(betrag, 12, 2)));
}

// A result written as text into a field of the mask: refused with a box when the field can not
// hold its text (a cut text would show another amount).
bool TextPasst(const Aufruf& a, int item, const std::string& text) {
  const int laenge = FeldLength(a.Maske(), kE, a.Feld(item));
  if (laenge <= 0 || static_cast<int>(text.size()) <= laenge) return true;
  const std::string meldung = "Der Betrag " + text + " passt nicht in sein Feld (" +
                              std::to_string(laenge) + " Zeichen). Es wurde nichts geändert.";
  Verweigern(a.Maske(), meldung, kFailed, "Fehler");
  return false;
}

// The first line of `liste` that begins with the same 24 characters as `zeile`; -1 when none.
int GleicheZeile(const TListBox& liste, const std::string& zeile) {
  const std::string kennung = LineFieldPadded(zeile, kKennung);
  for (int i = 0; i < liste.GetCount(); ++i)
    if (LineFieldPadded(ReadListLine(liste, i), kKennung) == kennung) return i;
  return -1;
}

// Looks for a record of the invoice from the key of a kind: the kind, the invoice number and a
// 32-bit 0 (get greater or equal). The record found counts when it has the invoice number; its
// own kind letter is the answer ('\0': none).
char ArtSuchen(Record& satz, char art, const std::string& nummer) {
  const int32_t null = 0;
  satz.FillKey('\0');
  satz.SetKey(0, std::string(1, art) + nummer);
  satz.SetKey(1 + kRechnungsNummerLaenge,
              std::string_view(reinterpret_cast<const char*>(&null), sizeof null));
  if (satz.Read(ISAM_GET_GREATER_OR_EQUAL) != ISAM_OK ||
      satz.Bytes(1, kRechnungsNummerLaenge) != nummer)
    return '\0';
  return satz.Char(0);
}

// The VAT contained in `betrag` at `satz`, plus the deduction.
double MitAbzugMwst(double abzug, double betrag, double satz) {
  return Runden(abzug + (betrag - NettoAusBrutto(betrag, satz)));
}

}  // namespace

// Mode 2: the lines of list 2 whose invoice number stands in list 1 are added to list 3. Items:
// 1, 2, 3 list fields.
int BekannteRechnungen(const Aufruf& a) {
  FieldInfo i1, i2, i3;
  TListBox* bekannt = Liste(a, 1, i1);
  TListBox* quelle = Liste(a, 2, i2);
  TListBox* ziel = Liste(a, 3, i3);
  if (!bekannt || !quelle || !ziel) return kDone;
  std::set<std::string> nummern;
  for (const std::string& zeile : Zeilen(*bekannt))
    nummern.insert(LineFieldPadded(zeile, kRzRechnungsNummer));
  for (const std::string& zeile : Zeilen(*quelle))
    if (nummern.contains(LineFieldPadded(zeile, kRzRechnungsNummer)))
      ziel->AddString(zeile.c_str());
  return kDone;
}

// Mode 3: the differences of two lists, lines compared by their first 24 characters. Items: 1
// sub-mode; 2 list A, 3 list B, 4 list C. Sub-mode 0: the lines that both lists hold leave both.
// 1: the lines of B leave A, the rest of A is added to C. 2: the lines of A marked '2' at 24 get
// the 10 characters at 25 over their first 10.
int ListenAbgleichen(const Aufruf& a) {
  FieldInfo ia, ib, ic;
  TListBox* listeA = Liste(a, 2, ia);
  if (!listeA) return kDone;
  switch (a.Zahl(1)) {
    case 0: {
      TListBox* listeB = Liste(a, 3, ib);
      if (!listeB) return kDone;
      for (int i = 0; i < listeA->GetCount();) {
        const int gleich = GleicheZeile(*listeB, ReadListLine(*listeA, i));
        if (gleich < 0) {
          ++i;
          continue;
        }
        listeA->DeleteString(i);
        listeB->DeleteString(gleich);
      }
      return kDone;
    }
    case 1: {
      // The rest of A goes into a list C that the host clears before.
      static constexpr Erklaerung kRestAnhaengen{Nahme::GeleerteListe, "L2 L4"};
      UnterModusErklaeren(kRestAnhaengen);
      TListBox* listeB = Liste(a, 3, ib);
      TListBox* listeC = Liste(a, 4, ic);
      if (!listeB || !listeC) return kDone;
      for (const std::string& zeile : Zeilen(*listeB))
        if (const int gleich = GleicheZeile(*listeA, zeile); gleich >= 0)
          listeA->DeleteString(gleich);
      AppendListLines(*listeA, *listeC);
      return kDone;
    }
    case 2:
      for (int i = 0; i < listeA->GetCount(); ++i) {
        std::string zeile = ReadListLine(*listeA, i);
        if (LineChar(zeile, kErsatzArt) != '2') continue;
        SetLineField(zeile, kRzNummerVorn, LineFieldPadded(zeile, kErsatz));
        ReplaceListLine(*listeA, i, zeile);
      }
      return kDone;
    default:
      return kDone;
  }
}

// Mode 4: whether an invoice number is known as a receivable. Items: 1 sub-mode s; 2, 3, 4 the
// table, its record definition and key number; with s = 0: 5, 6, 7 a second table, 8 the
// invoice-number field, 9 the result field; with s > 0: 5 the invoice-number field, 6 the result
// field. The kinds 'E', 'V', 'Z' are tried in the table (and with s = 0 then 'N' in the second):
// the first record at or after the kind's key that has the invoice number is a find. The result
// is 0 when there is one, else 1. With s = 2 a find also writes the record's kind letter and the
// invoice number into the invoice-number field.
int ForderungSuchen(const Aufruf& a) {
  const long art = a.Zahl(1);
  Record satz(a.Maske(), a.Literal(2), a.Literal(3), static_cast<int>(a.Zahl(4)));
  const int nummerItem = art == 0 ? 8 : 5;
  const std::string nummer = Rechnungsnummer(a, nummerItem);
  char gefunden = '\0';
  for (char versuch : kForderungsArten)
    if ((gefunden = ArtSuchen(satz, versuch, nummer))) break;
  if (art == 0 && !gefunden) {
    Record zweite(a.Maske(), a.Literal(5), a.Literal(6), static_cast<int>(a.Zahl(7)));
    gefunden = ArtSuchen(zweite, kZweiteArt, nummer);
  }
  const int ergebnis = gefunden ? 0 : 1;
  if (art == 0) {
    a.LongSchreiben(9, kE, ergebnis);
    return kDone;
  }
  a.LongSchreiben(6, kE, ergebnis);
  if (art == 2 && gefunden) a.TextSchreiben(5, kE, std::string(1, gefunden) + nummer);
  return kDone;
}

// Mode 5: the second number of the line whose first number is the field's. Items: 1 list field,
// 2 number, 3 result (0 when no line has the number).
int ZweiteNummer(const Aufruf& a) {
  FieldInfo info;
  const TListBox* liste = Liste(a, 1, info);
  if (!liste) return ListeFehlt(a.Maske(), 1, kE, kDone);
  const long gesucht = MaskenKennzahl(a.Maske(), kE, a.Feld(2));
  long zweite = 0;
  for (const std::string& zeile : Zeilen(*liste))
    if (const Geprueft<long> erste = ZeilenAnzahl(zeile, kErsteNummer, "Die Nummer", kJedeNummer);
        erste && *erste == gesucht) {
      zweite = ZeilenAnzahl(zeile, kZweiteNummer, "Die zweite Nummer", kJedeNummer).Wert();
      break;
    }
  a.LongSchreiben(3, kE, static_cast<int32_t>(zweite));
  return kDone;
}

// Mode 6: the VAT contained in the amount to be credited (an amount, deduction or rate that is no
// number or out of range, and a result that its field can not hold, are refused with a box and
// nothing is written). Items: 1 amount field (its text loses
// its leading blanks), 2 VAT rate, 3 deduction, 4 target of the VAT; optional: 5 invoice-number
// field, 6 participant number, 7 line count K, 8 list field, 9 an amount. The deduction comes off
// the amount; the target gets the deduction plus the VAT in the rest. With items 5 to 8, the
// invoice's receivable of the participant (MAHN) adds its amount (at 88) to the amount field, and
// the VAT is taken of the amount, the amounts of the first K lines of the list and a negative
// amount of item 9. Lines to add (K above 0) from an item 8 that names no list are refused
// naming it: the amount and its VAT were written without them.
int GutschriftMwst(const Aufruf& a) {
  // The rate decides whether the receivable's court costs stand in the amount already (the VAT
  // field then holds the VAT of the amount without them): without the fields of amount, rate,
  // deduction and VAT the step could add them again on each call.
  if (!FelderGenannt(a.Maske(), a.Posten(), {1, 2, 3, 4})) return kFailed;
  std::string text = a.Text(1, kE, kBetragFeld);
  text = std::string(TrimStart(text));
  // Amount, deduction and rate are checked where they enter, and the result where it goes.
  const Geprueft<double> gelesen = ZahlLesen(text, "Der Betrag");
  if (!gelesen) return AblehnungMelden(a.Maske(), gelesen.Fehler());
  double betrag = *gelesen;
  const Geprueft<double> gelesenerSatz =
      MaskenZahl(a.Maske(), kE, a.Feld(2), "Der Mehrwertsteuersatz", kMwstSatz);
  const Geprueft<double> gelesenerAbzug = MaskenZahl(a.Maske(), kE, a.Feld(3), "Der Abzug");
  if (!gelesenerAbzug) return AblehnungMelden(a.Maske(), gelesenerAbzug.Fehler());
  if (!gelesenerSatz) return AblehnungMelden(a.Maske(), gelesenerSatz.Fehler());
  const double satz = *gelesenerSatz;
  const double abzug = *gelesenerAbzug;
  if (abzug > 0) betrag = Runden(betrag - abzug);
  const std::string mwst = BetragText(MitAbzugMwst(abzug, betrag, satz));
  if (!TextPasst(a, 4, mwst)) return kFailed;
  // The amounts of the first K lines of the list are read before anything is written.
  const bool mitForderungen = a.Hat(5) && a.Hat(6) && a.Hat(7) && a.Hat(8);
  double listenSumme = 0;
  bool mitListe = false;
  if (FieldInfo info; mitForderungen) {
    const TListBox* liste = Liste(a, 8, info);
    const int32_t zeilen = static_cast<int32_t>(
        MaskenAnzahl(a.Maske(), kE, a.Feld(7), "Die Anzahl", kvi::kJedeNummer).Wert());
    // Lines to add from a list that is not there: the VAT would leave their amounts out.
    if (!liste && zeilen > 0) return ListeFehlt(a.Maske(), 8, kE, kFailed);
    if (liste) {
      mitListe = true;
      const int k = std::min(zeilen, static_cast<int32_t>(liste->GetCount()));
      for (int i = 0; i < k; ++i)
        listenSumme += ZeilenZahl(ReadListLine(*liste, i), kListenBetrag, "Der Betrag").Wert();
    }
  }
  // The receivable is looked up and every text made and checked before the first field is
  // written: a text that its field can not hold leaves both fields as they were.
  std::string betragText = text;
  std::string mwstText = mwst;
  if (mitForderungen) {
    const std::string nummer = Rechnungsnummer(a, 5);
    const int32_t beteiligter = MaskenKennzahl(a.Maske(), kE, a.Feld(6));
    Record mahn(a.Maske(), kvi::tabelle::kMAHN, kvi::tabelle::kMAHNSA,
                IndexSchluessel(a.Maske(), "I_REJANR"));
    double forderung = 0;
    ForderungenDurchgehen(
        mahn, RechnungsSchluessel(nummer),
        [&] {
          if (SatzKennzahl(mahn, mahn::kBeteiligter) != beteiligter) return false;
          forderung = SatzZahl(mahn, mahn::kGerichtskosten, "Die Gerichtskosten", kJederBetrag,
                               "Rechnung " + nummer)
                          .Wert();
          return true;
        },
        kErsteForderung);
    if (forderung > 0) {
      double weitere = mitListe ? listenSumme : 0;
      if (a.Hat(9))
        if (const double weiterer = MaskenZahl(a.Maske(), kE, a.Feld(9), "Der Betrag").Wert();
            weiterer < 0)
          weitere -= weiterer;
      // Taken already: the amount holds the court costs when the VAT field holds what this step
      // wrote for the amount without them. Added again, they would count twice and carry VAT.
      // Where the VAT can not tell the two apart (a rate of 0 %: the VAT field holds the
      // deduction either way), the VAT field that this step filled is the mark: a first call
      // finds it empty or holding another figure.
      const std::string ohneText =
          BetragText(MitAbzugMwst(abzug, Runden(*gelesen - forderung + weitere), satz));
      const std::string mitText = BetragText(MitAbzugMwst(abzug, Runden(betrag + weitere), satz));
      const std::string stehtText = a.Text(4, kE, kBetragFeld);
      const Geprueft<double> steht = ZahlLesen(stehtText, "Die Umsatzsteuer");
      if (!Trim(stehtText).empty() && steht && BetragText(*steht) == ohneText) {
        NichtsGeaendertMelden(a.Maske(), "Die Gerichtskosten " + BetragText(forderung) +
                                             " der Rechnung " + std::string(TrimEnd(nummer)) +
                                             " stehen schon im Betrag " + text +
                                             "; es wurde nichts geändert.");
        return kDone;
      }
      betragText = BetragText(Runden(betrag + forderung));
      if (!TextPasst(a, 1, betragText)) return kFailed;
      mwstText = mitText;
      if (!TextPasst(a, 4, mwstText)) return kFailed;
    }
  }
  a.TextSchreiben(1, kE, betragText);
  a.TextSchreiben(4, kE, mwstText);
  return kDone;
}

// Mode 7: the check of a selection of invoices, or the data of the selected invoice. Items: 1
// sub-mode, 2 list field. Sub-mode 0: 3 result: 1 when more than two lines are selected, or two
// of different invoice or participant numbers, else 0. Other sub-modes: 3 code field; the sum of
// the amounts at 20 of every selected line into 6; the first selected line whose code (183) is
// not the field's gives 4 invoice number, 5 text, 7 VAT rate, 8 participant, 9 the amount at 110
// and, when item 10 is given, 10 the amount at 30 (none: empty texts and 0).
int AuswahlPruefen(const Aufruf& a) {
  FieldInfo info;
  const TListBox* liste = Liste(a, 2, info);
  if (!liste) return ListeFehlt(a.Maske(), 2, kE, kFailedNegative);
  std::vector<std::string> zeilen;
  for (int i : SelectedLines(*liste)) zeilen.push_back(ReadListLine(*liste, i));

  if (a.Zahl(1) == 0) {
    int ergebnis = zeilen.size() > 2 ? 1 : 0;
    const auto beteiligter = [](const std::string& zeile) {
      return ZeilenAnzahl(zeile, kRzBeteiligter, "Der Beteiligte", kJedeNummer).Wert();
    };
    if (zeilen.size() == 2 && (LineFieldPadded(zeilen[0], kRzRechnungsNummer) !=
                                   LineFieldPadded(zeilen[1], kRzRechnungsNummer) ||
                               beteiligter(zeilen[0]) != beteiligter(zeilen[1])))
      ergebnis = 1;
    a.LongSchreiben(3, kE, ergebnis);
    return kDone;
  }

  const std::string code = a.Text(3, kE, kRzKennung.breite + 1);
  double summe = 0;
  const std::string* erste = nullptr;
  for (const std::string& zeile : zeilen) {
    summe += ZeilenZahl(zeile, kAuswahlBetrag, "Der Betrag").Wert();
    if (!erste && LineFieldPadded(zeile, kRzKennung) != LineFieldPadded(code, {0, 5}))
      erste = &zeile;
  }
  // The values of the first line, all read before the first is written.
  const auto zahl = [&](Spalte spalte, const char* was, Zahlgrenzen grenzen = kJederBetrag) {
    return erste ? ZeilenZahl(*erste, spalte, was, grenzen).Wert() : 0.0;
  };
  const double satz = zahl(kRzUstSatz, "Der Umsatzsteuersatz", kProzentsatz);
  const double dritter = zahl(kDritterBetrag, "Der Betrag");
  const double zweiter = zahl(kZweiterBetrag, "Der Betrag");
  const long beteiligter =
      erste ? ZeilenAnzahl(*erste, kRzBeteiligter, "Der Beteiligte", kJedeNummer).Wert() : 0;
  // The sum goes into its field whole (without thousands points where that makes it fit) or
  // the call is refused before anything is written.
  if (Einwand e = MaskenZahlSchreiben(a, 6, kE, Runden(summe), "Der Betrag", 2, 12))
    return AblehnungMelden(a.Maske(), *e);
  a.TextSchreiben(4, kE, erste ? std::string(LineField(*erste, kRzRechnungsNummer)) : "");
  a.TextSchreiben(5, kE, erste ? std::string(LineField(*erste, kText)) : "");
  a.DoubleSchreiben(7, kE, satz);
  a.LongSchreiben(8, kE, static_cast<int32_t>(beteiligter));
  a.DoubleSchreiben(9, kE, dritter);
  if (a.Hat(10)) a.DoubleSchreiben(10, kE, zweiter);
  return kDone;
}

// Mode 9: the totals of the selected lines. Items: 1 list field, 2 target of the sum of the
// amounts at 20 (as text), 3 target of the VAT rate of the first selected line, 4 target of the
// sum of the amounts at 110.
int AuswahlSummen(const Aufruf& a) {
  FieldInfo info;
  const TListBox* liste = Liste(a, 1, info);
  if (!liste) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  double brutto = 0, dritter = 0, satz = 0;
  bool erste = true;
  for (int i : SelectedLines(*liste)) {
    const std::string zeile = ReadListLine(*liste, i);
    brutto += ZeilenZahl(zeile, kRzBrutto, "Der Betrag").Wert();
    dritter += ZeilenZahl(zeile, kDritterBetrag, "Der Betrag").Wert();
    if (erste) satz = ZeilenZahl(zeile, kRzUstSatz, "Der Umsatzsteuersatz", kProzentsatz).Wert();
    erste = false;
  }
  if (Einwand e = MaskenZahlSchreiben(a, 2, kE, Runden(brutto), "Der Betrag", 2, 12))
    return AblehnungMelden(a.Maske(), *e);
  a.DoubleSchreiben(3, kE, satz);
  a.DoubleSchreiben(4, kE, Runden(dritter));
  return kDone;
}

// Mode 11: whether the table holds the invoice's record 1. Items: 1, 2, 3 table, record
// definition and key number, 4 invoice-number field, 5 result: 0 when a record with the key of
// the invoice's year digits, its number and 1 exists, else 1.
int ForderungVorhanden(const Aufruf& a) {
  Record satz(a.Maske(), a.Literal(1), a.Literal(2), static_cast<int>(a.Zahl(3)));
  const int32_t eins = kErsteForderung;
  satz.FillKey('\0');
  satz.SetKey(0, RechnungsSchluessel(Rechnungsnummer(a, 4)));
  satz.SetKey(mahn::kRechnungsSchluessel,
              std::string_view(reinterpret_cast<const char*>(&eins), sizeof eins));
  a.LongSchreiben(5, kE, satz.Read(ISAM_GET_EQUAL) == ISAM_OK ? 0 : 1);
  return kDone;
}

}  // namespace kvi::gutschrift
