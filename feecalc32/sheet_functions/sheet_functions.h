// KaViKorKostenBlattFunktion: what the billing masks do with a finished lawyer's cost sheet.
// Item 0 of the argument string is the mode (a 16-bit word), item 1 as a rule the field number
// of the sheet list; the other items are field numbers or literals as each mode says.
//
// The sheet lives in the calling mask, in the mask that opened it (an entry mask of the sheet
// mask, level -1) or in that mask's parent (level -2), by mode. Every mode shares these steps:
// - a sheet field that the mask does not have makes the mode do nothing (result 0);
// - a line index outside the list reads as an empty line;
// - new rows go before the position of the selected line (its index minus its row digit), one
//   after the other, and the selection moves down with its line;
// - a mode that changes priced rows of an instance ends with the recalculation of that instance
//   (KostenBlattNachberechnung) with the settings of the mode's items: the fee kind of the
//   three-letter table code and the share factor of the region marker and percentage.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/list_line.h"
#include "common/record_access.h"
#include "feecalc32/sheet_fill/cost_sheet_fill.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi::funktion {

using fuellen::Aufruf;
using fuellen::kE;  // the calling mask
using fuellen::kP;  // the mask that opened it
using fuellen::ListenFeld;

// Sum of the amounts (columns 50-61) of the sheet lines from `erste` to `ende` - 1 whose code
// begins with 'a', 'p' or 's'; a share line (code beginning with 'o') replaces the running sum
// by its own amount. An empty range gives 0. The sum is brought to cents.
double ZeilenBetraegeSummieren(CKVI_Window* mask, const TFELDINFO* blatt, int erste, int ende);

// The recalculation of the instance that holds a line, with the settings of a mode's items.
using fuellen::KostenBlattNachberechnung;
using fuellen::NachrechnenPosten;
using fuellen::ZeilenEinfuegen;

// The header of the instance that rows inserted before line `bis` join: the instance of the line
// above them (of the first line when `bis` is 0).
int InstanzVor(const Aufruf& a, const ListenFeld& blatt, int bis);

// The closing recalculation of the modes that select the last line afterwards: when line `L`
// has lines behind it, the instance that holds it is recomputed; then the last line is selected.
// `L` below 0: nothing to recompute.
void NachrechnenLetzteWaehlen(const Aufruf& a, const ListenFeld& blatt, int L,
                              const NachrechnenPosten& posten);

// The recalculation of each instance that a walk over the sheet changes, once: the walk notes
// a line of the instance it changed (Geaendert; after a removal of the instance's last rows the
// line that moves into their place is the next instance's header, the line above them is not)
// and calls Instanz at every instance header it meets and Abschliessen at its end, which
// recompute the instance of the last change noted, if any, from its header.
class InstanzweiseNachrechnen {
 public:
  InstanzweiseNachrechnen(const Aufruf& a, const ListenFeld& blatt, const NachrechnenPosten& posten)
      : a_(a), blatt_(blatt), posten_(posten) {}
  void Geaendert(int zeile) { geaendert_ = zeile; }
  void Instanz() { Abschliessen(); }
  void Abschliessen();

 private:
  const Aufruf& a_;
  const ListenFeld& blatt_;
  const NachrechnenPosten& posten_;
  int geaendert_ = -1;  // the line of the last change; -1 while the instance is unchanged
};

// A row of 150 blanks with `text` at column 0, finished by KostenBlattZeileBilden: the code and
// its row digit, and for the kind "BETRAG" the amount with the currency text (`waehrung`);
// "LEER" writes no amount, "LINE1" the underline.
KostenBlattZeile Reihe(std::string_view text, ZeilenKennung kennung, char ziffer,
                       const char* art = "LEER", double betrag = 0,
                       const std::string& waehrung = "");
// The underline and the row "Zwischensumme" with `betrag`, inserted one after the other.
void ZwischensummeEinfuegen(ZeilenEinfuegen& einfuegen, double betrag, const std::string& waehrung);
// The same two rows, for a mode that makes its rows before it writes any.
std::vector<KostenBlattZeile> ZwischensummeZeilen(double betrag, const std::string& waehrung);
// "Vorschussrechnung R" for an advance invoice (kind 'V'), else "Zwischenabrechnung R".
std::string RechnungsTitel(char art);

// ---------------------------------------------------------------------------------------------
// Lines of the other lists of the billing masks

// A line of a list other than the sheet, as a mode reads it into a buffer of `puffer` bytes: at
// most `puffer` - 1 characters. A column beyond the end of the line reads as blanks; a column
// written beyond its end extends the line with blanks.
class Listenzeile {
 public:
  Listenzeile() = default;
  Listenzeile(const TListBox& liste, int index, std::size_t puffer);

  const std::string& Text() const { return text_; }
  std::string Feld(Spalte spalte) const;
  char Zeichen(int spalte) const;
  // The number in a field (decimal comma; blank is 0) and the whole number in a field (blanks
  // around it allowed; blank is 0), read through the gate: a field that holds none refuses the
  // step (Verweigert).
  double Zahl(Spalte spalte) const;
  long Ganzzahl(Spalte spalte) const;
  // True when the field holds the whole number `nummer`; a field that holds no number holds
  // none (the search for a record number goes on past lines of another kind).
  bool NummerIst(Spalte spalte, long nummer) const;
  // True when the field holds only blanks.
  bool Leer(Spalte spalte) const;

  void FeldSetzen(Spalte spalte, std::string_view wert);  // left-aligned, blank-filled
  void ZahlSetzen(Spalte spalte, double wert);            // 2 decimals, right-aligned
  void ZeichenSetzen(int spalte, char zeichen);

 private:
  std::string text_;
};
// Replaces line `index` of the list by `zeile` (deleted and inserted at the same place).
void ListenzeileErsetzen(TListBox& liste, int index, const Listenzeile& zeile);

// The list of advance and interim invoices (VorschussListeZeile, read into 300-byte buffers).
namespace vorschuss {
constexpr std::size_t kPuffer = 300;
constexpr Spalte kArt{0, 1};                  // 'V' advance invoice, 'Z' interim invoice
constexpr Spalte kNummer{1, 10};              // invoice number
constexpr Spalte kBetrag{20, 12};             // gross as listed; net once completed
constexpr Spalte kOffen{32, 12};              // open amount
constexpr Spalte kUebernommen{76, 1};         // 'X': taken into the sheet
constexpr Spalte kBeteiligter{77, 12};        // the invoice recipient's participant number
constexpr Spalte kDatum{90, 10};              // invoice date
constexpr Spalte kSatzNummer{100, 10};        // record number
constexpr Spalte kZahlungen{110, 1};          // '1': payment data found, '0' none
constexpr Spalte kMarke{111, 5};              // compared with the mark of the mask
constexpr Spalte kMwstSatz{116, 5};           // VAT rate of the invoice ("16,00")
constexpr Spalte kBrutto{121, 12};            // gross amount
constexpr Spalte kGezahlt{133, 12};           // paid amount
constexpr Spalte kZweiterBetrag{145, 12};     // second amount of the receivable
constexpr Spalte kErhoehungMarke{157, 1};     // 'X': the VAT increase has been added
constexpr Spalte kErhoehung{158, 12};         // VAT increase of the invoice
constexpr Spalte kErhoehungZahlung{170, 12};  // VAT increase on its payments
constexpr Spalte kKopierkosten{182, 12};      // stored copy costs of an advance invoice
// Other invoice lists of the billing masks.
constexpr Spalte kEigenerBetrag{110, 12};  // an amount of the invoice record
constexpr Spalte kNummerBei80{80, 12};     // a record number standing at column 80
}  // namespace vorschuss

// The payment list of the deducted invoices (ZahlungsListeZeile, read into 201-byte buffers).
namespace zahlung {
constexpr std::size_t kPuffer = 201;
constexpr Spalte kNummer{1, 10};          // invoice number
constexpr Spalte kBetrag{11, 10};         // first amount
constexpr Spalte kZweiterBetrag{21, 10};  // second amount
constexpr Spalte kDatum{41, 10};          // payment date
constexpr Spalte kMwstSatz{51, 5};        // VAT rate, " 0,00" for a payment without VAT
constexpr std::string_view kOhneMwst = " 0,00";
}  // namespace zahlung

// The travel-record lists (ReiseListeZeile, read into 200-byte buffers).
namespace reise {
constexpr std::size_t kPuffer = 200;
constexpr Spalte kDatum{0, 10};
constexpr Spalte kText{12, 30};
constexpr Spalte kBetrag{43, 12};
constexpr Spalte kGutschrift{56, 12};  // a credit, taken negated when the amount is 0
constexpr Spalte kNummer{80, 12};      // record number
}  // namespace reise
// The amount of a travel-record line: its amount, or its credit negated when the amount is 0.
double ReiseBetrag(const Listenzeile& zeile);

// Queries and texts of the sheet.
int PositionsKennung(const Aufruf& a);                // 0
int KennungVorhanden(const Aufruf& a);                // 1
int InstanzenZaehlen(const Aufruf& a);                // 2
int SummenNachArt(const Aufruf& a);                   // 3
int BuchungsFrage(const Aufruf& a);                   // 4
int PlatzhalterBeteiligteEntfernen(const Aufruf& a);  // 5
int VorschussRechnungenFrage(const Aufruf& a);        // 12

// The list of advance and interim invoices.
int VorschussListeVervollstaendigen(const Aufruf& a);  // 9
int AbgezogeneAusListeEntfernen(const Aufruf& a);      // 23
int MarkeZuruecknehmen(const Aufruf& a);               // 24
int BetragAusRechnungen(const Aufruf& a);              // 28
int VorschussZeilenEntfernen(const Aufruf& a);         // 29

// Advance and interim invoices in the sheet.
int AbgezogeneMwstUndZahlungen(const Aufruf& a);   // 7
int VorschussRechnungenAbziehen(const Aufruf& a);  // 10
int OffeneRechnungenHinzu(const Aufruf& a);        // 11

// Shares and legal aid.
int AnteilZeileEinfuegen(const Aufruf& a);   // 13
int AnteilZeilenEntfernen(const Aufruf& a);  // 17
int PkhInRegelgebuehren(const Aufruf& a);    // 18

// Postings, travel records and record look-ups.
int ReisenUebernehmen(const Aufruf& a);      // 6
int ZeilenAnhaengen(const Aufruf& a);        // 8
int SchluesselSammeln(const Aufruf& a);      // 14
int BuchungenAbrechnen(const Aufruf& a);     // 15
int AbgerechneteEntfernen(const Aufruf& a);  // 16
int SatzFeldLesen(const Aufruf& a);          // 19

// The VAT rate and the removal of lines by kind.
int ZeilenEinerArtEntfernen(const Aufruf& a);  // 20
int MwstErhoehung(const Aufruf& a);            // 26

// The position of the selection and labelled amounts.
int PositionDerAuswahl(const Aufruf& a);      // 21
int AbzugDerAuswahl(const Aufruf& a);         // 22
int AbzugOhneBuchung(const Aufruf& a);        // 25
int BetraegeMitBezeichnung(const Aufruf& a);  // 27

// Taxable disbursements of earlier invoices.
int FruehereAuslagen(const Aufruf& a);  // 30

}  // namespace kvi::funktion
