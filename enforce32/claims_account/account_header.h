// The header of a claims account: the record (account, day 0, counter 0) of the account's table
// whose 16-bit number at offset 8 is the highest counter handed out in the account. It is
// written with the length the dictionary gives its record definition, MAND3INC.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "enforce32/claims_account/account_entry.h"
#include "enforce32/claims_account/settings_call.h"

namespace kvi::zv {

class KontoKopf {
 public:
  // The header of `konto` in the table of the call `c`. Laenge() is 0 when the dictionary gives
  // the header's record definition no length.
  KontoKopf(const EinstellAufruf& c, int32_t konto);

  int Laenge() const { return static_cast<int>(satz_.size()); }
  // Reads the header (get equal on account, day 0, counter 0): the status.
  int Lesen();
  uint16_t Zaehler() const;
  // Updates the header that the last read found with the counter `zaehler`: the status.
  int Aendern(uint16_t zaehler);
  // Inserts a header of the account with the counter `zaehler`: the status.
  int Einfuegen(uint16_t zaehler);

 private:
  void Schluessel() const;

  const EinstellAufruf& c_;
  int32_t konto_;
  std::vector<char> satz_;
};

// Whether the record in the buffer is an account header: day 0 and counter 0.
bool IstKopf(const char* satz);
// The account number of a record (its first four bytes).
int32_t KontoNummer(const char* satz);
// Whether a read of a walk failed otherwise than by "not found" or the end of the table.
bool Lesefehler(int status);
// The call's key set to (account, day, counter), the walks' starting point by default.
void KontoSchluessel(const EinstellAufruf& c, int32_t konto, uint16_t tag = 0,
                     uint16_t zaehler = 0);
// The claim account that field item `item` names: two characters, blank-filled.
std::string Forderungskonto(const EinstellAufruf& c, int item);
// A 16-bit number of the record at `offset` that is only compared or handed on as it is: a day
// number, a counter, a partner's counter, a rate copied unchanged.
uint16_t WortKennzahl(const char* satz, int offset);
// A 32-bit number of the record at `offset` that is only compared or handed on: an account or a
// debtor's number.
int32_t Kennzahl(const char* satz, int offset);
// Which entry of an account the record is, as a refusal names it ("Konto 4711, Eintrag vom
// 16.03.2009, Zeile 7").
std::string EintragsName(const char* satz);
// The amount (a double) of the record at `offset`, checked where it enters: one that is no
// finite number or lies beyond the largest amount refuses the step (Verweigert), naming the
// table and the record (account, day number, counter).
double Betrag(const char* satz, int offset, std::string_view tabelle);
// The VAT rate of the entry (an interest entry's rate) in hundredths of a percent (1900 is
// 19 %), checked where it enters: a rate above 100 % refuses the step (Verweigert), naming the
// table and the entry.
uint16_t UstSatzHundertstel(const char* satz, std::string_view tabelle);
// A VAT rate in percent from its hundredths, to the hundredth: 750 is 7,5 %, 650 the reduced
// rate of 1979 to 1983, 6,5 % (never the whole percent 7 or 6).
double UstProzent(uint16_t hundertstel);

}  // namespace kvi::zv
