// The claim list of the dunning mask (lines of `MahnForderungsZeile`) as the dunning functions
// read and rewrite it: its columns, its amounts, the application's currency, and the update of a
// claim line from the claim-balance block (remaining amount, dates and designation), which the
// form filler and the hand-over of the claim positions share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/list_line.h"
#include "enforce32/attachment/claim_blocks.h"

class CKVI_Window;
class TListBox;

namespace kvi::zv::forderungsliste {

// Columns of a claim-list line.
constexpr Spalte kKatalog{0, 2};
constexpr Spalte kBezeichnung{3, 15};
constexpr Spalte kZusatz{19, 20};
constexpr Spalte kDatum1{40, 10};
constexpr Spalte kDatum2{51, 10};
constexpr Spalte kBetrag{62, 12};
constexpr Spalte kLfdNr{90, 5};
constexpr Spalte kSatz{97, 5};
constexpr Spalte kAltDatum2{110, 10};
constexpr Spalte kAltDatum1{120, 10};
constexpr int kPeriode = 95;
constexpr int kZinsArt = 96;
constexpr int kWeitereZinsen = 102;      // 'W': further interest entries in the claims account
constexpr std::size_t kNeueZeile = 150;  // lines a run makes

constexpr const char* kAusgeglichen =
    "Forderung ist ausgeglichen, weitere Zinsen bitte manuell bearbeiten";

// Day numbers as the list writes them ("TT.MM.JJJJ") and back.
std::string Datum(uint16_t tag);
uint16_t Tag(const std::string& text);
bool Leer(std::string_view text);

// The entry number of a claim line (90-94), 0 for none; Pruefen has refused a line whose number
// is no number.
uint16_t LaufendeNummer(std::string_view zeile);
// The interest rate of a claim line (97-101) in percent, 0 for none; Pruefen has refused a line
// whose rate is no number or lies outside 0 to 100.
double Zinssatz(std::string_view zeile);
// An amount of the list or of a block: finite, not negative, and within the 12 characters of the
// amount column.
bool BetragPasst(double betrag);
// An amount text of the list (blank is 0); false when it is no amount that fits.
bool ListenBetrag(std::string_view text, double& betrag);
// An amount as the list and the attachment write it: 12 characters, no thousands points.
std::string BetragText(double betrag);

// The currency of an application: "EUR" in its currency field of an office that keeps its books
// in DM means that amounts of the claims account and the blocks are DM amounts to be converted;
// "EUR" in an office with EUR books converts nothing.
class Waehrung {
 public:
  explicit Waehrung(std::string feld);
  bool Euro() const { return euro_; }
  // A DM amount in EUR (1 / 1.95583) through a text of two decimals; unchanged without "EUR".
  double Umgerechnet(double betrag) const;

 private:
  bool euro_ = false;
};

// Whether the list holds a line that a run put at its top for an amount of the claim-balance
// block (the interest arrears "46", the damages for delay "71"): that catalogue number, no entry
// number, the same amount text. Such an amount is taken into the list once; a list filled afresh
// from the claims account has no such line and takes it again.
bool BlockZeileDa(const TListBox& liste, std::string_view katalog, const std::string& betrag);

// Every amount a run writes, checked before anything changes: the amounts of the list, the
// remaining amounts, arrears and damages of the claim-balance block and the principals of the
// interest block (none: not checked). False after the message.
bool Pruefen(CKVI_Window* mask, const TListBox& liste, const CKVI_FORD_MB* ford,
             const CKVI_ZINS_MB* zins = nullptr);

// The block's entry of a claim: the one at `index` when its entry number matches, else the
// first with that entry number; null when there is none.
const FordMbEintrag* Saldo(const CKVI_FORD_MB* ford, int index, uint16_t lfdNr);

// The update of one claim line from the claim-balance block.
struct Abgleich {
  CKVI_Window* mask = nullptr;
  const CKVI_FORD_MB* ford = nullptr;
  int32_t konto = 0;  // account number of the claims account
  const Waehrung* waehrung = nullptr;
  bool bezeichnungErsetzen = true;  // the designation of MA3FORD replaces the line's
};

enum class Ergebnis {
  Weiter,     // the line is up to date (and replaced in the list)
  Geloescht,  // the claim was settled and left the list; the next line took its index
  Fehler,     // a record length of the claims account is 0: the call ends with -1000
};

// Line `index` of the list (`zeile`, of at least kNeueZeile characters, its amount `betrag`):
// the designation of MA3FORD (when asked), the dates of the block's entry with the old ones
// moved to columns 110-129, and the remaining amount ("Restbetrag" when it is smaller); a
// settled claim is deleted from the list, after the message when it has further interest. With
// equal amounts and "EUR" the EUR amount of the claims account is taken.
Ergebnis Abgleichen(const Abgleich& a, TListBox& liste, int index, uint16_t lfdNr,
                    std::string& zeile, double& betrag);

}  // namespace kvi::zv::forderungsliste
