// The walk of the settlements with the client over one claims account: every entry of the
// account in key order goes to the first of three branches it belongs to. Claim entries of the
// claim account are summed by state and symbol class, and those that make a fixed cost are
// handed on; fixed costs of a cost-fixing decision ("Festgesetzte Kosten") and fee invoices
// offset against the client's money ("RMZ") are handed on as they come. What a settlement makes
// of the handed-on entries (net, VAT, rows) is its own.
#pragma once

#include <cstdint>
#include <string>

#include "enforce32/claims_account/booking_symbols.h"

class CKVI_Window;

namespace kvi::zv {

// An entry of the claims account as the settlements read it (MAND3SA).
struct AbrechnungsEintrag {
  int32_t konto = 0;
  uint16_t tag = 0;
  uint16_t zaehler = 0;
  std::string buchSymbol;       // D_BUCHSYMB, 3 characters ("RMZ")
  char buchStatus = ' ';        // D_BUCHSTAT
  char storno = ' ';            // D_BUCHSTO
  int32_t schuldner = 0;        // D_BETKONTO
  std::string gegenkonto;       // D_GEGKONTO, 5 characters ("K1..." on fixed costs)
  double betrag[4] = {};        // D_BSTFRA 1 to 4
  uint16_t ustSatz = 0;         // D_USTSATZ, hundredths of a percent
  char stand = ' ';             // D_FORDSTAT ("0", blank, "1", "2", "3")
  std::string forderungskonto;  // D_FORDKONR, 2 characters
  char klasse = ' ';            // D_FORDKESA ("B", "y", "F")
  std::string symbol;           // D_ZINSSYMB, 2 characters
  std::string text;             // D_TEXT, 20 characters up to a NUL
  std::string rechnungsNr;      // D_BRECHNR, 10 characters
  double honorar[4] = {};       // D_HONGEBMA: net, net still to be split, VAT, VAT-free part
};

// What the walk selects.
struct KontoAuswahl {
  int32_t konto = 0;
  std::string praefix;            // the 8 characters before a symbol in the key of ZVSYM
  std::string forderungskonto;    // the mask's claim account, 2 characters
  int32_t schuldner = 0;          // the mask's debtor
  bool ohneFestgesetzte = false;  // the fixed costs of a cost-fixing decision are left out
  bool nurKlasseEins = false;     // counted claim entries of another class than '1' add nothing
};

// The sums that the walk makes itself.
struct KlassenSummen {
  double klassen3ABC = 0;  // classes '3', 'A', 'B', 'C'
  double klassen4bis7 = 0;
  double stand2 = 0;
  double stand3 = 0;
};

// What a settlement makes of the entries handed on.
class AbrechnungsEmpfaenger {
 public:
  virtual ~AbrechnungsEmpfaenger() = default;
  // A counted claim entry that makes a fixed cost, with its amount (rounded to cents) and its
  // booking symbol.
  virtual void Kosten(const AbrechnungsEintrag& e, const Buchungssymbol& symbol, double betrag) = 0;
  // A fixed cost of a cost-fixing decision of the mask's debtor.
  virtual void Festgesetzt(const AbrechnungsEintrag& e) = 0;
  // A fee invoice offset against the client's money.
  virtual void Verrechnung(const AbrechnungsEintrag& e) = 0;
};

// Results of the walk besides the statuses of the record engine.
constexpr int kKeineEintraege = -2;  // the account has no entry
constexpr int kZuBreit = -3;         // a claim amount does not fit the amount texts

// Walks the account: 0 when done; kKeineEintraege when the account has no entry (nothing
// handed on); kZuBreit when an amount is too large for the texts that bring it to cents; else
// the status of a read that failed otherwise than at the end of the account.
int AbrechnungDurchlaufen(CKVI_Window* mask, const KontoAuswahl& auswahl, KlassenSummen& summen,
                          AbrechnungsEmpfaenger& empfaenger);

// The amount brought to two decimals through its text of `breite` characters; false when it
// does not fit.
bool Runden2(double wert, int breite, double& ergebnis);

}  // namespace kvi::zv
