// The amount rules that both settlements with the client share: amounts brought to cents
// through their texts, the nets cut or stepped to tenths, and the check that every amount fits
// the text or column it goes into. The first amount that does not fit is remembered; the
// settlement then writes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "enforce32/claims_account/account_header.h"
#include "enforce32/settlement/settlement_line.h"
#include "enforce32/settlement/settlement_walk.h"

namespace kvi::zv {

// A row of a document table: its row type and its line.
using AbrechnungsReihe = std::pair<int, AbrechnungsZeile>;

// What both settlements give back.
struct AbrechnungsErgebnis {
  KlassenSummen klassen;
  double netto = 0, ust = 0, brutto = 0;       // the fixed costs
  std::string satzText;                        // the first positive rate; "16" when none
  std::string ersterTag, letzterTag;           // "TT.MM.JJJJ" of the fixed costs, blank when none
  std::vector<AbrechnungsReihe> kosten;        // TABELLE11
  std::vector<AbrechnungsReihe> abzuege;       // TABELLE2
  std::vector<AbrechnungsReihe> offenePosten;  // TABELLE3
  std::string zuBreit;  // the amount that did not fit its column (with kZuBreit), named
};

class AbrechnungsBetraege {
 public:
  // `zuBreit` receives what did not fit (empty while everything fits): its name as a message
  // begins with it ("Der Umsatzsteuersatz") and its value in German form ("100,00").
  explicit AbrechnungsBetraege(std::string& zuBreit) : zuBreit_(zuBreit) {}

  bool ZuBreit() const { return !zuBreit_.empty(); }
  // Remembers `was` (the name with its article) with its value as the amount that did not fit
  // (the first one only).
  void Fehlt(const char* was, double wert);
  // The amount brought to cents through its text of `breite` characters.
  double Cent(double wert, int breite, const char* was);
  // Brought to cents through its text, then the second decimal cut off (no rounding up);
  // `abgeschnitten` tells whether it was other than 0.
  double OhneZweiteStelle(double wert, int breite, const char* was, bool& abgeschnitten);
  // A net stepped up to full tenths: a second decimal other than 0 is cut off and 0,10 added (a
  // negative net away from zero). In 12 characters.
  double Zehntel(double wert, const char* was);
  // The fee share of a cost-fixing decision's gross amount at `satz` percent: stepped up to full
  // tenths in books kept in DM (the ten pfennig of the DM fees), to the cent in books kept in EUR
  // (a fee in EUR is a fee to the cent, and its VAT the rest of the gross amount).
  double Gebuehrenanteil(double brutto, double satz, bool buecherInEuro, const char* was);
  // A net in 13 characters with its second decimal set to 0.
  double Abgeschnitten(double wert, const char* was);
  // The amount with two decimals into the line.
  void Betrag(AbrechnungsZeile& z, int pos, int breite, double wert, const char* was);

 private:
  std::string& zuBreit_;
};

// The deduction of an offset ("abzüglich " and the entry text) and its open item ("zuzüglich
// offenstehender " and the entry text), the amount in the third cell with its "DM", each added
// to its table after the table's header.
void AbzugAnfuegen(AbrechnungsErgebnis& r, const std::string& text, double netto,
                   AbrechnungsBetraege& b);
void OffenAnfuegen(AbrechnungsErgebnis& r, const std::string& text, double offen,
                   AbrechnungsBetraege& b);
// The end of a walk that went through: net, VAT and gross brought to cents, the rate text 16
// when no fixed cost had a positive rate.
void Abschliessen(AbrechnungsErgebnis& r);

// The VAT contained in a gross amount at `satz` percent.
double EnthalteneUst(double brutto, double satz);
// The text of a fixed cost: the entry's own for the symbol "ii" when its first five characters
// are not blank, else the symbol's.
std::string KostenText(const AbrechnungsEintrag& e, const Buchungssymbol& symbol);
// The amount of a three-cell line at `pos` (12, 51 or 67) with its "DM".
void ZellenBetrag(AbrechnungsZeile& z, int pos, double wert, const char* was,
                  AbrechnungsBetraege& b);

// A rate with up to ten significant digits and a decimal comma ("16", "7,5", "0,01").
std::string SatzText(double satz);
// Whether the text holds nothing but blanks and NULs.
bool TextLeer(std::string_view text);
// The date as "TT.MM.JJJJ".
std::string DatumText(uint16_t tag);
// "TT.MM.JJ" of such a text.
std::string KurzDatum(const std::string& datum);

}  // namespace kvi::zv
