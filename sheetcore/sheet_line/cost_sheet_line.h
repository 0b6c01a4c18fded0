// The line of a cost sheet (KostenBlattZeile): 150 characters and a NUL, blank-filled, held as
// one string of the list control of the cost-sheet field. Both sheets use it, the lawyer's
// (feecalc32) and the notary's KostO and GNotKG sheets (costcalc32): every sheet function reads
// and writes these lines by column, and this header is the one definition of the columns, line
// codes and marks they share. The notary's sheets add their own columns in
// costcalc32/sheet/notary_columns.h and costcalc32/gnotkg_sheet/gnotkg_columns.h. Which total a
// line code's amount belongs to is its class: sheetcore/sheet_line/line_class.h for the lawyer's
// sheet, costcalc32/sheet/notary_line_class.h for the notary's; a new line code gets its class
// there.
//
// Columns (from 0):
//   0-49    text of the row (instance name on a "_INST" row)
//   30-45   value of a "_WERT" row, right-aligned (inside the text area)
//   46-49   currency text of that value: " DM" or " EUR"
//   50-61   amount of the row; underline rows hold 15 ("DM") or 16 '-' / '=' from 50
//   62-65   currency text of the amount
//   75-79   line code (ZeilenKennung); 80 row number within the position ('0', '1', ...)
//   81-149  fields of the line type (the Spalte constants below), among them
//   104     fee kind (GebuehrArt); 105/106-110 region marker 'O' and percentage ("90,00")
//   95      fee-law digit (GebuehrenRechtCode) / RVG catalogue version
//   120-135 "_WERT" rows of a DM fee kind in an EUR office: the value in DM
//   136-147 amount rows of a DM fee kind in an EUR office: the amount in DM
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/rvg_version.h"
#include "maskfield32/maskfield32.h"
#include "officecore3/texts.h"

namespace kvi {

// ---------------------------------------------------------------------------------------------
// The line and its columns

constexpr int kZeilenLaenge = 150;                // characters of a line
constexpr int kZeilenPuffer = kZeilenLaenge + 1;  // a line buffer: the characters and a NUL

// A field of a line: its first column and its width in characters (Spalte, common/list_line.h).

// Columns common to all lines.
constexpr Spalte kSpalteText{0, 50};
constexpr Spalte kSpalteWert{30, 16};             // value of a "_WERT" row
constexpr Spalte kSpalteWertWaehrung{46, 4};      // " DM" / " EUR" behind the value
constexpr Spalte kSpalteBetrag{50, 12};           // amount of the row
constexpr Spalte kSpalteBetragWaehrung{62, 4};    // " DM" / " EUR" behind the amount
constexpr Spalte kSpalteStrich{50, 16};           // underline: 15 characters for "DM", else 16
constexpr Spalte kSpalteKennung{75, 5};           // line code
constexpr Spalte kSpalteZeilenNummer{80, 1};      // row number within the position
constexpr Spalte kSpalteKennungMitNummer{75, 6};  // a six-character code fills 75-80
constexpr Spalte kSpalteWertDM{120, 16};          // "_WERT" rows: value in DM (EUR office, DM kind)
constexpr Spalte kSpalteBetragDM{136, 12};        // amount rows: amount in DM (EUR office, DM kind)

// "_INST" rows.
constexpr Spalte kSpalteInstanzName{0, 41};  // instance name behind the end-sum label
constexpr Spalte kSpalteRvgVersion{95, 1};   // RVG catalogue version digit '1' to '5'

// "_WERT" rows.
constexpr Spalte kSpalteWertLabel{0, 50};        // "Gegenstandswert"
constexpr Spalte kSpalteWertTextZeichen{86, 1};  // first character of a text field of the fee lists
constexpr Spalte kSpalteArt{104, 1};             // GebuehrArt (value rows and priced rows)
constexpr Spalte kSpalteRegionMarke{105, 1};     // 'O': value in the reduced-fee region
constexpr Spalte kSpalteRegionProzent{106, 5};   // percentage behind the marker ("90,00")
constexpr Spalte kSpalteAnteilProzent{105, 5};   // without marker: share factor in percent
constexpr Spalte kSpalteWertInDM{140, 1};        // '1': the value was entered in DM
constexpr Spalte kSpalteWertTextNummer{141, 1};  // '1'-'9': number of the text of this value

// Fee rows "aGEBU" "aSGEB" "sGEBU" (and the other fee rows where noted).
constexpr Spalte kSpalteGebuehrCode{81, 5};        // BRAGO code of GEBUE
constexpr Spalte kSpalteRvgCode{81, 6};            // RVG code (kinds V, W)
constexpr Spalte kSpalteSatzZaehler{86, 8};        // BRAGO rate numerator, 2 decimals
constexpr Spalte kSpalteRvgFaktor{87, 8};          // RVG rate as a factor
constexpr Spalte kSpalteSatzNenner{94, 4};         // BRAGO rate denominator
constexpr Spalte kSpalteRechtCode{95, 1};          // GebuehrenRechtCode digit / RVG version
constexpr Spalte kSpalteDiffBasis{98, 1};          // '1': base of a following difference fee
constexpr Spalte kSpalteTeilwertHinweis{99, 1};    // '1': text carries the part-value note
constexpr Spalte kSpalteZweiteSumme{100, 1};       // '1': amount goes to the second fee sum
constexpr Spalte kSpalteDeckelt{103, 1};           // '1': caps base fee plus difference fee
constexpr Spalte kSpalteFamilienWert{105, 15};     // family matters: value of the instance
constexpr Spalte kSpalteAnrechnungCode{120, 6};    // code of a fee to be credited against this
constexpr Spalte kSpalteEigenerWert{105, 16};      // "sGEBU": own value of the credited fee
constexpr Spalte kSpalteGehoertZuOben{133, 1};     // "sGEBU" "sPAUS": belongs to the fee row above
constexpr Spalte kSpalteStbTabelle{98, 1};         // tax-adviser rows: StBGebV table letter
constexpr Spalte kSpalteIndividuellWert{105, 15};  // "aINDI": amount for a value row
constexpr Spalte kSpalteListenNummer{105, 14};     // "aSPAU" "aSZEI" "aSGEB": number of the list
// RVG fee rows (kinds V, W) besides code, factor and version.
constexpr Spalte kSpalteAnrechenbar{98, 1};      // '1': the fee is credited against a later one
constexpr Spalte kSpalteDifferenzMarke{126, 1};  // '1': a difference fee belongs to the fee
constexpr Spalte kSpalteDifferenzCode{127, 6};   // code of that difference fee
constexpr Spalte kSpalteMitAbzug{133, 1};        // '1': a subtracted row of the position follows

// Private prosecutions: the value-based fee rows "aGEBU" of the instance.
constexpr Spalte kSpalteWertGebuehrIndex{99, 1};  // index digit of the fee in the mask's value list

// Frame-fee rows "APAUS" "aPAUS" of criminal, fine, clemency, social-court and private-prosecution
// proceedings (text rows and amount row of a fee row of the fee mask).
constexpr Spalte kSpalteVerfahren{86, 1};       // proceeding letter; social courts: the row letter
constexpr Spalte kSpalteGerichtsKlasse{87, 1};  // court class; social courts: the court letter
constexpr Spalte kSpalteRahmenZeile{88, 1};     // fee row of the mask, '0' to '8'
constexpr Spalte kSpalteWeitereTage{89, 2};     // further hearing days, two digits
constexpr Spalte kSpalteVerteidiger{91, 1};     // fine proceedings: 'W' chosen, 'P' appointed
constexpr Spalte kSpalteHaft{92, 1};            // '1' the accused is not at liberty, else '0'

// Increase rows "aERHO" "sERHO".
constexpr Spalte kSpalteWeitereMandanten{81, 5};  // clients minus one, left-aligned
constexpr Spalte kSpalteErhoehungSatz{86, 8};     // rate per additional client, right-aligned
constexpr Spalte kSpalteErhoehungNenner{94, 4};   // denominator (BRAGO kinds)

// Flat fees "aPAUS" "sPAUS" "aSPAU", time "aSZEI".
constexpr Spalte kSpalteKatalogCode{81, 5};
constexpr Spalte kSpaltePauschaleAlsGebuehr{87, 1};  // 'S': counts as a fee position
// Also on RVG individual positions entered with VAT ("(netto)"): the VAT the amount contained.
constexpr Spalte kSpaltePauschaleEigeneMwst{96, 1};  // '1': carries its own VAT
constexpr Spalte kSpaltePauschaleMwst{97, 8};        // that VAT amount

// Expense rows.
constexpr Spalte kSpalteAuslagenMarke{81, 5};     // "AUSLA": joins the base of the flat rate
constexpr Spalte kSpalteHebeRegionMarke{105, 1};  // "aHEBE": as on value rows
constexpr Spalte kSpalteHebeRegionProzent{106, 5};
constexpr Spalte kSpalteHebeWert{120, 16};    // "aHEBE": value on which the fee was computed
constexpr Spalte kSpalteReiseNummer{97, 12};  // "aREIS": travel record number ("REISE" at 81)
// "AHEBE" "aHEBE" of the notary's sheets: kTreuhandMarkeAuszahlung for a payout of the escrow
// movement list, and the movement's record number.
constexpr Spalte kSpalteTreuhandMarke{96, 1};
constexpr char kTreuhandMarkeAuszahlung = 'M';
constexpr Spalte kSpalteTreuhandNummer{97, 12};
constexpr Spalte kSpalteStpflMwst{87, 10};          // "aSTPG": VAT contained ("STPFL" at 81)
constexpr Spalte kSpalteStpflNummer{97, 10};        // "aSTPG": record number
constexpr Spalte kSpalteBuchungMarke{81, 6};        // "MAND3" / "MAND3P" / "     P"
constexpr Spalte kSpalteZahlDatum{87, 10};          // "aGERI" "sZAHL": payment date
constexpr Spalte kSpalteZahlSchluessel{97, 10};     // key of the posting or share record
constexpr Spalte kSpalteZahlVollBetrag{107, 10};    // full amount of a shared line
constexpr Spalte kSpalteVerteilt{86, 1};            // "aGERI" "aFREM": 'P' distributed
constexpr Spalte kSpalteSaMarke{112, 2};            // "aGERI": "sa"
constexpr Spalte kSpalteBezug{107, 10};             // "sRECH" "aSTPF" "aRECH" "aREMW": reference
constexpr Spalte kSpalteFotoMarke{81, 2};           // "aFOTO": not blank = copy costs
constexpr Spalte kSpalteFreiePosition{81, 1};       // 'P': a free position of the file's mask
                                                    // ("AFILE" "aFILE": then no copy row)
constexpr Spalte kSpalteKopienGruppe{81, 3};        // "AFOTO" "aFOTO": "1a " .. "1df" (Nr. 7000 VV)
constexpr Spalte kSpalteKopienSeiten{100, 10};      // "AFOTO" "aFOTO": pages, right-aligned
constexpr Spalte kSpalteCopyZahl{86, 8};            // "aCOPY": integer, right-aligned
constexpr Spalte kSpalteFileMarke{81, 1};           // "aFILE": '2' for RVG tables
constexpr Spalte kSpalteDateiNummer{100, 10};       // "AFILE" text rows: the file-fee number
constexpr Spalte kSpalteVerteilSchluessel{97, 10};  // "aGERI" "aFREM" distributed: full cents
constexpr Spalte kSpalteZeitDatum{81, 10};          // "aTIBI": date of the time entry
constexpr Spalte kSpalteZeitRechnung{97, 12};       // "aTIBI" of the sheet: the time bill's number
// "sGEBU" "sAUSL" deducting an earlier invoice ("FIBU " at 81): its transfer rows.
constexpr Spalte kSpalteFibuErsteZeile{97, 12};  // number of its first transfer row
constexpr Spalte kSpalteFibuAnzahl{109, 1};      // number of its transfer rows, one digit

// Share rows "oQUOT" "oPROZ".
constexpr Spalte kSpalteAnteilZaehler{86, 8};   // right-aligned
constexpr Spalte kSpalteAnteilNenner{94, 6};    // right-aligned
constexpr Spalte kSpalteAnteilBetrag{105, 14};  // share amount as built

// Marks of five characters at columns 81-85 (kSpalteMarke) that tell where an amount came from.
constexpr Spalte kSpalteMarke{81, 5};
namespace marke {
constexpr std::string_view kAuslage = "AUSLA";   // an expense that counts as a fee position
constexpr std::string_view kMandant3 = "MAND3";  // posted from the client account
constexpr std::string_view kMandant3Verteilt = "MAND3P";  // the same, distributed ('P' at 86)
constexpr std::string_view kNurVerteilt = "     P";       // distributed, not from that account
constexpr std::string_view kReise = "REISE";              // "aREIS": a travel record
constexpr std::string_view kSteuerpflichtig = "STPFL";    // "aSTPG": a tax record
constexpr std::string_view kFibu = "FIBU ";               // "sGEBU": booked in the bookkeeping
constexpr std::string_view kVorschlag = "VORSL";  // "aTELE" "aCOPY" "aPORT": the proposal run's
}  // namespace marke

// "pMWST", "eNDSU", "gESAM".
constexpr Spalte kSpalteMwstSatz{0, 5};  // VAT rate in percent, 2 decimals
constexpr Spalte kSpalteSprache{86, 1};  // 'd' German, 'e' English

// Fee kind (GebuehrArt): the letter at column 104 that selects the value-to-fee table and the
// currency (the functions on it below).
enum class GebuehrArt : char {
  Keine = ' ',  // no kind noted (a blank column 104)
  J = 'J',      // lawyer fees from July 1994, DM
  N = 'N',      // lawyer fees until June 1994, DM
  A = 'A',      // lawyer fees until December 1986, DM
  E = 'E',      // lawyer fees in EUR (2013 / 2021 table by the fee-law digit)
  V = 'V',      // RVG fees, EUR
  P = 'P',      // legal aid, old DM table
  Q = 'Q',      // legal aid, new DM table
  R = 'R',      // legal aid in EUR
  W = 'W',      // legal aid under RVG
};

// A line in its 151-byte buffer, blank-filled behind its text and never shorter than 150.
struct KostenBlattZeile {
  char text[kZeilenPuffer];

  KostenBlattZeile() { Leeren(); }
  // The first 150 characters of `line`, blank-filled behind it.
  explicit KostenBlattZeile(std::string_view line) { Setzen(line); }

  void Leeren();  // 150 blanks
  void Setzen(std::string_view line);
  char* data() { return text; }
  const char* c_str() const { return text; }
  std::string_view Sicht() const { return {text, kZeilenLaenge}; }

  // The characters of a field, as they stand (blanks included).
  std::string_view Feld(Spalte spalte) const;
  char Zeichen(int spalte) const { return text[spalte]; }
  // Writes `wert` left-aligned into the field: cut to its width, blank-filled behind.
  void FeldSetzen(Spalte spalte, std::string_view wert);
  // Writes `wert` right-aligned into the field: cut to its width from the left.
  void FeldRechtsSetzen(Spalte spalte, std::string_view wert);
  void ZeichenSetzen(int spalte, char zeichen) { text[spalte] = zeichen; }

  // The number in a field (decimal comma, thousands points and blanks allowed; blank and the
  // underline of a sum are 0), read through the gate. A field that holds no number is a damaged
  // line: the step is refused (Verweigert, common/gate_refusal.h) before it takes the line's
  // figures for 0.
  double Zahl(Spalte spalte) const;
  // A whole number of a field (a count, a row or record number; blank is 0), read through the
  // gate; a field that holds no whole number refuses the step as Zahl does.
  long Ganzzahl(Spalte spalte) const;
  // Writes `wert` with `dezimalen` decimals right-aligned into the field (SpaltenZahl of the
  // gate). An amount that does not fit the field, or is no finite number, is refused: the line
  // stays as it was and the answer is the refusal, which the caller reports before it writes
  // anything of its step.
  [[nodiscard]] Einwand ZahlEintragen(Spalte spalte, double wert, std::string_view was,
                                      int dezimalen = 2);
  // The same for a step that is refused whole from inside (ZahlFuerSpalte): an amount that does
  // not fit throws Verweigert, which the guard of the export reports.
  void ZahlSetzen(Spalte spalte, double wert, int dezimalen = 2);

  std::string_view Kennung() const { return Feld(kSpalteKennung); }
  bool KennungIst(std::string_view code) const { return Kennung() == code; }
  char ZeilenNummer() const { return text[kSpalteZeilenNummer.start]; }
  GebuehrArt Art() const { return static_cast<GebuehrArt>(text[kSpalteArt.start]); }
  void ArtSetzen(GebuehrArt art) { text[kSpalteArt.start] = static_cast<char>(art); }
  double Betrag() const { return Zahl(kSpalteBetrag); }
  double Wert() const { return Zahl(kSpalteWert); }
  double BetragDM() const { return Zahl(kSpalteBetragDM); }
  double WertDM() const { return Zahl(kSpalteWertDM); }
};

// The text written into a numeric field of a line: SpaltenZahl of the gate (DoubleText with the
// field's width and `dezimalen` decimals; a figure too long for the field loses its thousands
// points first). A figure that still does not fit, or is no finite number, is never written:
// the step is refused (Verweigert, common/gate_refusal.h), and the guard of the export reports
// it. Code that handles the refusal itself calls SpaltenZahl or ZahlEintragen.
std::string ZahlFuerSpalte(double wert, int breite, int dezimalen = 2);
// The VAT that a taxable disbursement ("aSTPG") states as contained in its amount (columns
// 87-96). The same columns hold the tax reference of a tax payment ("12/345/679") or the
// reference of a posting: a text that is no number states no VAT (0), and the amount is net. A
// number beyond the largest amount refuses the step (Verweigert).
double AngegebeneMwst(const KostenBlattZeile& zeile);
// An integer as LongToString writes it, right-aligned in `breite` characters.
std::string LongText(long wert, int breite);

// Reads line `index` of a list into `zeile`; false (line unchanged) for an index outside the
// list. A list entry longer than 150 characters is cut; a shorter one is blank-filled.
bool ZeileLesen(const TListBox& liste, int index, KostenBlattZeile& zeile);
// Replaces line `index` of the list: the entry is deleted and the new text inserted there.
void ZeileErsetzen(TListBox& liste, int index, const KostenBlattZeile& zeile);

// ---------------------------------------------------------------------------------------------
// Line codes (ZeilenKennung): five characters at column 75. The first character gives the role
// of the amount: 'a' added, 's' subtracted (stored negative), 'z' sub-total, 'p' VAT, 'o' share
// of the fees, 'e' end sum, 'g' grand total; the same letter in upper case marks a further row
// of the position without amount; '_' a special row.

using ZeilenKennung = std::string_view;

namespace kennung {
constexpr ZeilenKennung kInstanz = "_INST";
constexpr ZeilenKennung kWert = "_WERT";
constexpr ZeilenKennung kText = "_TEXT";
constexpr ZeilenKennung kLeer = "_LEER";
constexpr ZeilenKennung kGebuehr = "aGEBU";
constexpr ZeilenKennung kGebuehrListe = "aSGEB";
constexpr ZeilenKennung kGebuehrAbzug = "sGEBU";
constexpr ZeilenKennung kStbGebuehr = "aGEBS";
constexpr ZeilenKennung kStbGebuehrListe = "aSGES";
constexpr ZeilenKennung kErhoehung = "aERHO";
constexpr ZeilenKennung kErhoehungAbzug = "sERHO";
constexpr ZeilenKennung kDifferenz = "aDIFF";
constexpr ZeilenKennung kDifferenzAbzug = "sDIFF";
constexpr ZeilenKennung kIndividuell = "aINDI";
constexpr ZeilenKennung kIndividuellAbzug = "sINDI";  // an individual position credited
constexpr ZeilenKennung kStbIndividuell = "aINDS";
constexpr ZeilenKennung kZeit = "aZEIT";
constexpr ZeilenKennung kZeitListe = "aSZEI";
constexpr ZeilenKennung kZeitBeleg = "aTIBI";
constexpr ZeilenKennung kZeitBelegText = "ATIBI";  // the text row above a two-row time bill
constexpr ZeilenKennung kPauschale = "aPAUS";
constexpr ZeilenKennung kPauschaleAbzug = "sPAUS";
constexpr ZeilenKennung kPauschaleListe = "aSPAU";
constexpr ZeilenKennung kAuslagenPauschale = "aAUSL";
constexpr ZeilenKennung kAuslagenPauschale2 = "aAUSS";
constexpr ZeilenKennung kHebegebuehr = "aHEBE";
constexpr ZeilenKennung kFesteGebuehr = "aSEBS";  // a fee position that is not recomputed
// Expense positions known to the clearing house and the insurers; not recomputed.
constexpr ZeilenKennung kAuslageDcAk = "aDCAK";
constexpr ZeilenKennung kAuslageDcRe = "aDCRE";
constexpr ZeilenKennung kAuslageDcSo = "aDCSO";
constexpr ZeilenKennung kAuslageDcVf = "aDCVF";
// Expenses and other amounts subject to VAT.
constexpr ZeilenKennung kPost = "aPOST";
constexpr ZeilenKennung kPorto = "aPORT";
constexpr ZeilenKennung kTelefon = "aTELE";
constexpr ZeilenKennung kFahrt = "aFAHR";
constexpr ZeilenKennung kReise = "aREIS";
constexpr ZeilenKennung kVorkosten = "aVOKO";
constexpr ZeilenKennung kKopie = "aCOPY";
constexpr ZeilenKennung kFoto = "aFOTO";
constexpr ZeilenKennung kDatei = "aFILE";            // stored files
constexpr ZeilenKennung kStpfAusRechnung = "aSTPF";  // taxable expense of an earlier invoice
constexpr ZeilenKennung kStpfAuslage = "aSTPG";      // taxable expense ("STPFL")
constexpr ZeilenKennung kAuslagenAbzug = "sAUSL";
constexpr ZeilenKennung kRechnungAbzug = "sRECH";  // a deducted advance or interim invoice
// Amounts of the running total only: money held, court costs, interest; payments and invoices.
constexpr ZeilenKennung kFremdgeld = "aFREM";
constexpr ZeilenKennung kGerichtskosten = "aGERI";
constexpr ZeilenKennung kZinsen = "aZINS";
constexpr ZeilenKennung kZahlung = "sZAHL";
constexpr ZeilenKennung kRechnungOffen = "aRECH";  // an open invoice added to the sheet
constexpr ZeilenKennung kRechnungMwst = "aREMW";   // the VAT increase of an invoice
constexpr ZeilenKennung kZwischensumme = "zWISU";
constexpr ZeilenKennung kZwischensummeStrich = "ZWISU";
constexpr ZeilenKennung kMwst = "pMWST";
constexpr ZeilenKennung kQuote = "oQUOT";
constexpr ZeilenKennung kProzent = "oPROZ";
constexpr ZeilenKennung kEndsumme = "eNDSU";
constexpr ZeilenKennung kEndsummeStrich = "ENDSU";
constexpr ZeilenKennung kGesamt = "gESAM";
constexpr ZeilenKennung kGesamtStrich = "GESAM";
// Lines of the notary's sheet.
constexpr ZeilenKennung kWertermittlung = "QWERT";       // a row of a value determination
constexpr ZeilenKennung kWertermittlungSumme = "qWERT";  // its sum, read like a value line
constexpr ZeilenKennung kHebeKopf = "_HEBE";             // header of a collection block
constexpr ZeilenKennung kHebeSumme = "SHEBE";            // collection-fee total of the block
constexpr ZeilenKennung kHebeKorrektur = "sHEBE";        // its correction row
constexpr ZeilenKennung kAbwesenheit = "aABWE";          // absence money
constexpr ZeilenKennung kAbwesenheitAbzug = "sABWE";     // its deduction (half of it)
constexpr ZeilenKennung kProzentGebuehr = "aPROZ";       // a percentage fee (GNotKG sheet)
}  // namespace kennung

// True when the code's first character marks the row that holds the position's amount.
bool KennungHatBetrag(ZeilenKennung code);
// True for the code of a position's amount row `kennung` and for the code of its further rows
// (the same code with its first letter in upper case): "aGEBU" and "AGEBU" for kGebuehr.
bool IstPosition(ZeilenKennung code, ZeilenKennung kennung);
// True when `code` is one of `kennungen` exactly (case-sensitive).
bool KennungEinerVon(ZeilenKennung code, std::initializer_list<ZeilenKennung> kennungen);
// True when `code` is a row of one of the positions `kennungen` (IstPosition).
bool IstPositionEinerVon(ZeilenKennung code, std::initializer_list<ZeilenKennung> kennungen);
// The code with its first letter made lower case (the amount row of a position) or upper case
// (its further rows).
std::string KennungKlein(std::string_view code);
std::string KennungGross(std::string_view code);
// True for the special rows "_INST", "_WERT", "_TEXT", "_LEER".
inline bool KennungIstSonderZeile(ZeilenKennung code) {
  return !code.empty() && code[0] == '_';
}

// ---------------------------------------------------------------------------------------------
// Fee kind (GebuehrArt)

inline char ArtZeichen(GebuehrArt art) {
  return static_cast<char>(art);
}
inline GebuehrArt ArtAusZeichen(char zeichen) {
  return static_cast<GebuehrArt>(zeichen);
}
// The kind of a three-letter fee-table code of a mask's fee-law list: "PKN" Q, "PKR" R, "RVG" V,
// "PVG" W, every other code its first letter.
GebuehrArt GebuehrArtAusTabelle(std::string_view tabellenCode);
// The kind of a fee-table code of the masks that price by the BRAGO tables: "PKN" Q, "PKR" R,
// every other code its first letter (a blank for an empty code).
GebuehrArt GebuehrArtDerBragoTabelle(std::string_view tabellenCode);
// E, V, R, W are priced in EUR; J, N, A, P, Q are the DM kinds. A blank or unknown kind is
// neither.
bool IstEuroArt(GebuehrArt art);
bool IstDmArt(GebuehrArt art);
// V and W use RVG rates (a factor) and six-character fee codes; the others BRAGO rates.
bool IstRvgArt(GebuehrArt art);

// ---------------------------------------------------------------------------------------------
// Fee-law digit (GebuehrenRechtCode): '0' BRAGO in DM, '1' BRAGO in EUR (rates in tenths),
// '2', '3', '4', '5' RVG with the EUR, 2013, 2021 and 2025 value tables (rates as factors). At
// column 95 of a fee row '1' to '5' also name the RVG catalogue version. The host chooses the
// version of a matter by the day the order was given (§ 60 RVG): '4' from 01.01.2021, '5' from
// 01.06.2025; nothing on the sheet derives it from a date.

enum class GebuehrenRechtCode : char {
  BragoDM = '0',
  BragoEUR = '1',
  RvgEUR = '2',
  Rvg2013 = '3',
  Rvg2021 = '4',
  Rvg2025 = '5',
};

// The RVG catalogue versions: '1' (2004) to '5' (from 01.06.2025), kRvgVersionLetzte and
// IstRvgVersion (common/rvg_version.h).

// True when the rates of the code are written in tenths (codes below '2', also an empty code).
bool RatenInZehnteln(char rechtCode);

// The RVG catalogue of a version digit '1' to '5' and its record definition; empty names for
// any other digit.
struct RvgKatalog {
  const char* tabelle;
  const char* satz;
};
RvgKatalog RvgKatalogDerVersion(char version);
// The collective fee numbers of a version digit (SGEBRVG .. SGEBRVG5); empty names for any other.
RvgKatalog RvgSammelKatalogDerVersion(char version);
// The catalogue version of a version digit of a mask or row: '1' to '5' as they stand, any
// other character counts as version '1'.
char RvgVersion(char ziffer);
// A version digit that enters from a mask: '1' to '5'; any other is refused with a box that says
// so (a fee of an unknown version is never priced by another version's table).
bool RvgVersionGueltig(CKVI_Window* mask, char ziffer);
// A matter value for a value row, checked where it enters: never negative (the law knows none)
// and within the amount limit; otherwise the box "Der Gegenstandswert ... liegt nicht zwischen
// ..." and false, and the caller writes no row.
bool WertGueltig(CKVI_Window* mask, double wert);

// ---------------------------------------------------------------------------------------------
// Share factor of the reduced-fee region.

// A mask's region marker beginning with 'O' gives the percentage divided by 100 (90 percent
// when the percentage is 0.001 or less); any other marker gives 1.0.
double RegionFaktor(std::string_view regionMarke, double prozent);
// The region text of the accident masks ("WEST", "OST 90%", "OST 80%" as their region list
// offers them): a text beginning "OST 9" 0.9, any other beginning "OST" 0.8; "WEST" and an empty
// text 1.0, for only a region named east reduces the fee. Any other text (lower case, another
// word) names no region: none, and the caller refuses it.
std::optional<double> UnfallRegionFaktor(std::string_view regionText);
// The region digit of a value row ('9' or '8' behind the marker 'O' at 105), else blank.
char RegionZiffer(const KostenBlattZeile& wertZeile);
// The factor of a region digit: '9' 0.9, '8' 0.8, else 1.0.
double FaktorDerRegionZiffer(char ziffer);
// Marks a value row as lying in the region: 'O' at 105 and the percentage ("90,00") at 106-110.
void RegionMarkeSetzen(KostenBlattZeile& wertZeile, double prozent);

// ---------------------------------------------------------------------------------------------
// The two line operations of every sheet function.

// The currency texts of a line: " DM" when `waehrung` is "DM", otherwise " EUR".
std::string_view WaehrungsText(std::string_view waehrung);

// Writes the number, currency and code columns of a line that the caller has blank-filled and
// given its text. `art`: "LINE1" single underline, "LINE2" double underline (15 characters in
// DM, else 16, from column 50); "WERT" the value at 30 (16 wide) with its currency at 46 and,
// in an EUR line with `betragDM` above 0, the DM value at 120; "LEER" no number; any other text
// (callers pass "BETRAG") the amount at 50 (12 wide) with its currency at 62 and, in an EUR
// line with `betragDM` above 0, the DM amount at 136. Then the code: a six-character code fills
// 75-80, any other gives its first five characters to 75-79 and the first character of `zeile`
// goes to 80. Returns 0.
int KostenBlattZeileBilden(char* line, double betrag, const char* kennung, const char* zeile,
                           const char* art, const char* waehrung, double betragDM);
int KostenBlattZeileBilden(char* line, double betrag, ZeilenKennung kennung, const char* zeile,
                           const char* art, const char* waehrung, double betragDM);
inline int KostenBlattZeileBilden(KostenBlattZeile& line, double betrag, ZeilenKennung kennung,
                                  const char* zeile, const char* art, const char* waehrung,
                                  double betragDM) {
  return KostenBlattZeileBilden(line.text, betrag, kennung, zeile, art, waehrung, betragDM);
}

// Finds a bound of the instance that holds row `line` of the cost-sheet list.
// `richtung` beginning with 'A': rows line, line-1, ... 0; returns the first "_INST" row met,
// or 0 when none lies above. Any other `richtung` ("E"): rows line, line+1, ... last; returns
// the first "eNDSU" row met, or `last` when none follows (callers pass the number of rows as
// `last`; no row outside the list is read). An empty range returns 0; a field that is no list
// returns 0 as well.
int InstanzGrenzeSuchen(CKVI_Window* mask, const TFELDINFO* list, int line, int last,
                        const char* richtung);
int InstanzGrenzeSuchen(CKVI_Window* mask, TListBox* list, int line, int last,
                        const char* richtung);

// The RVG catalogue version of the instance that holds row `line`, as the recalculation reads
// it: column 95 of the first "_INST" row at or above it; a blank when no header stands above.
char InstanzVersionLesen(const TListBox& list, int line);

}  // namespace kvi
