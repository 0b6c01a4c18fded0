// The totals of a lawyer's cost-sheet instance, computed by the same pass that prices its fees
// (cost_sheet_recalc.cpp): the rows whose amounts stand as entered (time, time bill, flat fees,
// expenses, payments) feed the running sums; the flat rate for postage and telecommunication,
// the fee shares, the sub-total, the VAT and the end sum are written from them; after the pass
// the share rows behind the last end sum, the instance name behind the end-sum label and the
// grand total are brought up to date.
#pragma once

#include <optional>
#include <string>

#include "feecalc32/sheet/cost_sheet_recalc.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/sheet_rows.h"

// The VAT rate in percent of an instance: the number at columns 0-4 of the first "pMWST" row
// among rows `fromLine` .. `toLine` - 1; 0 when there is none; -1000 after message 14232 when
// no row buffer can be had.
double MwstSatzLesen(CKVI_Window* mask, const TFELDINFO* list, int fromLine, int toLine);
double MwstSatzLesen(CKVI_Window* mask, const TListBox* list, int fromLine, int toLine);

namespace kvi {

// The VAT base of an instance of the lawyer's sheet, as the recalculation and the VAT line of
// mode 6 both keep it, row by row: the part of the running total that bears no VAT (court costs
// and other amounts paid in the client's name, § 10 (1) S. 6 UStG, interest, payments received
// and invoice amounts; 0 again where a share makes the running total anew), and the VAT that
// taxable disbursements ("aSTPG") state as contained in their amounts (columns 87-96, when above
// 0): their net is taxed at the rate of the sheet and their stated VAT counted once, in their
// gross amount, so the VAT row leaves it out. A share row takes its share of the stated VAT with
// the net sum. VAT is never taxed again (§ 10 (1) UStG: the VAT is no part of the
// consideration): a further VAT row of the instance takes the VAT of the whole base above it less
// what the VAT rows above it hold already, so that together they are the VAT of the base once.
struct UstBasis {
  double ohneUst = 0;         // of the running total
  double enthalten = 0;       // stated VAT in the running total
  double enthaltenNetto = 0;  // stated VAT in the net sum, of which a share row takes its share
  double mwstZeilen = 0;      // the VAT of the VAT rows above, in the running total
  // Takes one row of the instance into account (the rows above the VAT row, in order).
  void Zeile(const KostenBlattZeile& zeile);
  // The stated VAT that the VAT row at `satz` percent leaves out: none at a rate of 0.
  double Enthalten(double satz) const { return satz != 0 ? enthalten : 0; }
  // The base of the VAT at `satz` percent of a running total `laufend`.
  double Basis(double laufend, double satz) const {
    return laufend - ohneUst - Enthalten(satz) - mwstZeilen;
  }
  // What a VAT row adds when the VAT of the whole base above it comes to `gesamt`.
  double NeueMwst(double gesamt) const { return gesamt - mwstZeilen; }
};

// The sums as they stood where the base of a VAT row begins: behind a VAT row at another rate
// than the one below it (a rate change: the VAT row above took the rows above it).
struct MwstStand {
  double Laufsumme = 0;
  double EigenMwstNetto = 0;
  double EigenMwstNettoAbzug = 0;
  double EigenMwstBetrag = 0;
  double EigenMwstBetragAbzug = 0;
  UstBasis Ust;
};

// The running sums of one recalculation; all start at 0 in each call. An amount is the figure
// written to the row, in the office currency; a DM amount is the DM figure of a fee of a DM
// kind priced in an EUR office.
struct LaufendeSummen {
  double Nettosumme = 0;        // fees, flat fees, expenses subject to VAT, flat rates: shares
  double Laufsumme = 0;         // everything, payments and VAT included: sub-total, end sum
  double Gebuehrensumme = 0;    // fees (base of the flat rate)
  double Gebuehrensumme2 = 0;   // increase and credited fees marked for the second sum
  double GebuehrensummeDM = 0;  // DM amounts of the fees (DM kinds in an EUR office)
  double Pauschalensumme = 0;   // flat fees
  double Auslagensumme = 0;     // expenses
  double Abzugssumme = 0;       // credited (subtracted) fees
  double Fremdsumme = 0;        // amounts outside the fee base: "aFREM", "aGERI", "aZINS"
  double Zahlungssumme = 0;     // payments and invoice amounts entered against the sheet
  // What of Laufsumme the VAT does not fall on, and the VAT that taxable disbursements state.
  UstBasis Ust;
  double Pauschale = 0;             // the flat rates written in this call
  double Mwst = 0;                  // the VAT
  int GebuehrPositionen = 0;        // fee positions
  int FestePositionen = 0;          // fee positions that stand at a fixed amount (their minimum)
  double EigenMwstNetto = 0;        // flat fees with their own VAT, code 'a': amounts
  double EigenMwstNettoAbzug = 0;   // ... code 's': amounts negated
  double EigenMwstBetrag = 0;       // ... code 'a': their VAT (columns 97-104)
  double EigenMwstBetragAbzug = 0;  // ... code 's': their VAT
  // The VAT rows since the header (or the last share row): the rate of the last one and the sums
  // behind it, and where the base of the VAT rows at the rate of the last one begins (none: at
  // the header or the share row). Each VAT row is taxed at the rate its text states; further VAT
  // rows at one rate share the base since the last change of rate.
  std::optional<double> letzterMwstSatz;
  MwstStand nachLetzterMwst;
  std::optional<MwstStand> mwstAnfang;
};

// One recalculation of an instance, as the row handlers of the pass share it.
struct InstanzLauf {
  InstanzLauf(KostenBlattRechnung& rechnung, TListBox& liste, char& art)
      : rechnung(rechnung), zeilen(liste), artZeichen(art) {}

  KostenBlattRechnung& rechnung;  // the caller's block (a copy: changes stay within the call)
  BlattZeilen zeilen;             // the rows of the cost sheet
  char& artZeichen;               // first character of `Art`: the fee kind in use
  int start = 0;                  // the instance header (or 0)
  int ende = 0;                   // the end sum of the instance (or the last row)
  bool kopfGefunden = false;      // a "_INST" row heads the instance
  bool endsummeGefunden = false;  // an "eNDSU" row ends the instance
  std::string instanzName;        // the first 41 characters of the header row
  LaufendeSummen summen;

  GebuehrArt Art() const { return ArtAusZeichen(artZeichen); }
  void ArtSetzen(GebuehrArt art) { artZeichen = ArtZeichen(art); }
  bool Dm() const;   // office currency "DM"
  bool Eur() const;  // office currency "EUR"
  // A fee of a DM kind (J, N, A, P, Q) in an EUR office: priced in DM, shown in EUR.
  bool DmArtImEuroBuero() const;
  // Draws the single ('-') or double ('=') underline from column 50 into row `index`.
  void StrichZiehen(int index, char strich);
};

// What a row handler did with a row.
enum class Schritt {
  NichtMeins,  // the row is none of the handler's codes
  Erledigt,    // handled; the pass goes on
  Abbruch,     // the call ends with -1000 (reported where a message belongs)
};

// The rows of amounts as entered, flat rates, shares, sub-total, VAT and end sum.
Schritt SummenZeileRechnen(InstanzLauf& lauf, KostenBlattZeile& zeile, int index);

// The passes after the instance: shares behind the last end sum, the instance name behind the
// end-sum label, the grand total. Returns 0.
int AbschlussRechnen(InstanzLauf& lauf);

// The role of a row whose amount stands as entered in the running sums, by the class of its
// code: a time fee (a fee position), an amount of a time bill, a flat fee (its credits among
// them), a credited fee (a crediting row of any other fee, IstAnrechnung), an expense subject to
// VAT (collection fees, deducted expenses and deducted invoices among them), an amount of the
// running total only (money held, court costs, interest), or a payment or invoice entered
// against the sheet (the VAT increase of an invoice among them). Keine: the row is priced or
// written by another step of the pass, or not summed. The catalogue fees credited ("sGEBU"),
// their increases and difference fees are priced before their role is asked.
enum class Laufrolle {
  Zeitgebuehr,
  Zeitbeleg,
  Pauschale,
  Anrechnung,
  Auslage,
  Fremdgeld,
  Zahlung,
  Keine
};
Laufrolle RolleImLauf(ZeilenKennung code);

// A fee row's amount (priced, or standing as entered) in the running sums: the net sum, the
// running total and the fee sum that bears the flat rate, or with `zweiteSumme` (a '1' at column
// 100) the second fee sum, which the flat rate does not see; a credited fee (`abzug`, negative)
// also in the sum of credited fees.
void GebuehrSummieren(LaufendeSummen& s, double betrag, bool zweiteSumme, bool abzug);

// The VAT of the VAT row `zeile` at `satz` percent as the recalculation computes it from the
// amounts that the rows from `von` (the instance header) up to it hold: their running total
// (added, subtracted and VAT rows; a share row makes it anew) on the base of UstBasis, flat fees
// with their own VAT as the recalculation takes them.
double MwstDerZeilen(const TListBox& liste, int von, int zeile, double satz);

// A share of `basis` at `zaehler` / `nenner`: computed on the absolute value, rounded half up
// to the cent, with the sign of the base.
double AnteilVon(double basis, double zaehler, double nenner);

}  // namespace kvi
