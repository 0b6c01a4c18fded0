// The modes of KaViKorUSTG on the lawyer's cost sheet and on simple mask values.
#include <algorithm>
#include <string>
#include <string_view>

#include "common/gate.h"
#include "common/list_line.h"
#include "feecalc32/credit_notes/credit_notes.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/sheet_functions/sheet_functions.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/line_class.h"

namespace kvi::gutschrift {

namespace {

using fuellen::kP;
using fuellen::ListenFeld;
using fuellen::NachrechnenPosten;

// The billing counter: one character at column 1 of the last line of a list.
constexpr int kZaehlerSpalte = 1;
constexpr int kHoechsterZaehler = 9;
constexpr char kKeinZaehlerMehr = 'X';  // after the ninth billing
constexpr const char* kKeineAbrechnungMehr =
    "Es kann keine weitere Abrechnung erstellt werden. Bitte setzen Sie sich mit der Hotline "
    "in Verbindung.";

constexpr const char* kSelbstErfasst =
    "Diese Rechnung wurde über dieses System erfasst.\r\n"
    "Sie kann nur über den Menüpunkt\r\n"
    "- Gutschrift für alte Honorarsollstellungen\r\n"
    "gutgeschrieben werden!!";

// The sub-modes of the sheet's reduction.
constexpr long kOhneGebuehren = 0;  // fee and value lines go
constexpr long kNurGutschrift = 1;  // only what a credit note keeps stays

// The fee and value lines (each with its further rows): the values, the fees of every kind,
// time entries, court costs, money of third parties and interest, and the flat rates of the
// disbursements, which have no class of their own (they count as other additions).
bool GebuehrOderWert(ZeilenKennung code) {
  switch (KlasseDerPosition(code)) {
    case Zeilenklasse::Gebuehr:
    case Zeilenklasse::Zeitgebuehr:
    case Zeilenklasse::Pauschale:
    case Zeilenklasse::Hebegebuehr:
    case Zeilenklasse::StbGebuehrListe:
    case Zeilenklasse::Zeitbeleg:
    case Zeilenklasse::Gerichtskosten:
    case Zeilenklasse::Fremdgeld:
    case Zeilenklasse::Zinsen:
      return true;
    default:
      return code == kennung::kWert ||
             IstPositionEinerVon(code, {kennung::kAuslagenPauschale, kennung::kAuslagenPauschale2});
  }
}

// What a credit note keeps: court costs, money of third parties, interest, end sum and grand
// total.
bool GutschriftBehaelt(ZeilenKennung code) {
  switch (KlasseDerPosition(code)) {
    case Zeilenklasse::Gerichtskosten:
    case Zeilenklasse::Fremdgeld:
    case Zeilenklasse::Zinsen:
    case Zeilenklasse::Endsumme:
    case Zeilenklasse::Gesamt:
      return true;
    default:
      return false;
  }
}

// Items 3 to 11 of the sheet's reduction: the settings of the recalculation.
constexpr NachrechnenPosten kNachrechnen = {{3, kE},  {4, kE},           {5, kE}, {6, kE},
                                            {7, kE},  {8, kE},           {9, kE}, {10, kE},
                                            {11, kE}, fuellen::kOhneFlag};

}  // namespace

// Mode 0: the next billing counter. Items: 1 list field, 2 counter field.
int AbrechnungsZaehler(const Aufruf& a) {
  FieldInfo info(a.Maske(), kE, a.Feld(1));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kE, kDone);
  std::string zaehler = "0";
  if (liste->GetCount() > 0) {
    const char letzter = LineChar(ReadListLine(*liste, liste->GetCount() - 1), kZaehlerSpalte);
    // After the ninth billing the counter stays at its end mark: another billing would take a
    // counter again that an earlier one has.
    const int naechster = letzter == kKeinZaehlerMehr        ? kHoechsterZaehler + 1
                          : letzter >= '0' && letzter <= '9' ? letzter - '0' + 1
                                                             : 1;
    if (naechster > kHoechsterZaehler) {
      SystemMessage(a.Maske(), kKeineAbrechnungMehr);
      zaehler = std::string(1, kKeinZaehlerMehr);
    } else {
      zaehler = std::to_string(naechster);
    }
  }
  a.TextSchreiben(2, kE, zaehler);
  return kDone;
}

// Mode 1: the sheet reduced for a credit note. Items: 1 sheet list field, 2 sub-mode (0: fee and
// value lines go; 1: only court costs, money of third parties, interest, end sum and grand total
// stay; other: nothing goes), 3 flat-rate percentage, 4 flat-rate maximum, 5 VAT rate, 6 region
// text, 7 flag text, 8 fee-table code, 9 flag text, 10 region percentage, 11 currency, 12 result
// field: "1" when the amounts of the kept lines of the last instance add up to 0, else "0".
// Each instance that lost a line is recalculated once.
int GutschriftBlatt(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  const long art = a.Zahl(2);
  funktion::InstanzweiseNachrechnen nachrechnen(a, blatt, kNachrechnen);
  double summe = 0;
  for (int i = 0; i < blatt.Anzahl();) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    const ZeilenKennung code = zeile.Kennung();
    if (code == kennung::kLeer) break;
    if (code == kennung::kInstanz) {
      nachrechnen.Instanz();
      summe = 0;
      ++i;
      continue;
    }
    if ((art == kOhneGebuehren && GebuehrOderWert(code)) ||
        (art == kNurGutschrift && !GutschriftBehaelt(code))) {
      // The line that moves into its place is the next one; the line above still belongs to
      // the instance (the removed line may have been its last, before the next header).
      blatt.Liste().DeleteString(i);
      nachrechnen.Geaendert(std::max(i - 1, 0));
      continue;
    }
    if (code.starts_with('a') || code.starts_with('s')) summe += zeile.Betrag();
    ++i;
  }
  nachrechnen.Abschliessen();
  a.TextSchreiben(12, kE, Runden(summe) == 0 ? "1" : "0");
  blatt.Liste().SetSelIndex(0);
  blatt.Liste().SetSelIndex(blatt.Anzahl() - 1);
  return kDone;
}

// Mode 8: invoices recorded by this system are credited through their own menu item only.
// Items: 1 result field (integer): the answer of the box.
int SelbstErfasst(const Aufruf& a) {
  a.LongSchreiben(1, kE, SystemMessage(a.Maske(), kSelbstErfasst));
  return kDone;
}

// Mode 10: whether the sheet has a VAT line before its end. Items: 1 sheet list field, 2 result
// field ("1" or "0").
int MwstZeileVorhanden(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kE, kDone);
  bool mwst = false;
  for (int i = 0; i < blatt.Anzahl() && !mwst; ++i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (zeile.KennungIst(kennung::kLeer)) break;
    mwst = zeile.KennungIst(kennung::kMwst);
  }
  a.TextSchreiben(2, kE, mwst ? "1" : "0");
  return kDone;
}

// Mode 12: the lines of other VAT rates leave the list of rates. Items: 1 list field, 2 VAT rate.
int AndereSaetzeEntfernen(const Aufruf& a) {
  FieldInfo info(a.Maske(), kE, a.Feld(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const double satz = DezimalRunden(
      MaskenZahl(a.Maske(), kE, a.Feld(2), "Der Mehrwertsteuersatz", kvi::kMwstSatz).Wert(), 2);
  // A rate line whose rate is no number refuses the mode (the guard puts the list back).
  RemoveListLines(*liste, [&](const std::string& zeile) {
    return zeile.starts_with(kSatzZeile) &&
           DezimalRunden(
               ZeilenZahl(zeile, kSatzDerZeile, "Der Umsatzsteuersatz", kProzentsatz).Wert(), 2) !=
               satz;
  });
  return kDone;
}

// Mode 13: an amount with two decimals and its currency. Items: 1 currency field of the mask that
// opened the calling one, 2 amount, 3 target field. " DM" in a DM mask, else the euro sign when
// the office shows it, or " EUR".
int BetragMitWaehrung(const Aufruf& a) {
  const std::string waehrung = a.Text(1, kP, 4);
  std::string text = DoubleText(MaskenZahl(a.Maske(), kE, a.Feld(2), "Der Betrag").Wert(), 12, 2);
  if (waehrung == "DM")
    text += " DM";
  else if (KVI_GetWaehrungsKrzl() == 1)
    text += " €";
  else
    text += " EUR";
  a.TextSchreiben(3, kE, text);
  return kDone;
}

}  // namespace kvi::gutschrift
