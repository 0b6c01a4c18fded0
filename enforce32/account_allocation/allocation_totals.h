// How two amounts fall onto the entries of a claims account: the first amount A taken by the
// newest entries up to a cut-off date (walking backwards), the second amount B by the entries
// from the point where A is used up (walking forwards), and the parts of each stretch added up
// by kind: amounts with VAT, VAT by rate, court costs of the dunning and enforcement stages,
// amounts without VAT.
#pragma once

#include <cstdint>
#include <string>

class CKVI_Window;

namespace kvi::zv {

struct Zuordnung {
  int32_t konto = 0;
  std::string praefix;          // the 8 characters before a symbol in the key of ZVSYM
  std::string forderungskonto;  // the claim account, two characters
  int32_t schuldner = 0;        // 0: every debtor
  double a = 0;
  double b = 0;
  unsigned short stichtag = 0;
  bool ustDazu = false;   // VAT is added on top of the amounts
  bool variante = false;  // the variant "@"
};

struct Summen {
  bool eintraege = false;  // the account had a record up to the cut-off
  double t1 = 0, k1 = 0, n1 = 0;
  double t2 = 0, k2 = 0, n2 = 0;
  double ust16 = 0;                   // VAT of the second stretch at 16 %
  double ust15Hoch = 0;               // VAT of the second stretch at every other rate
  double ustHF = 0;                   // VAT of the "H" and "F" symbols of the first stretch
  double klasse2a = 0, klasse2b = 0;  // class "2" of the two stretches
  double t16 = 0, tHoch = 0;          // the first stretch at 16 % and above 16 %
  double d = 0;                       // what the second stretch took of B
};

// The totals of the account; false when the first read from the account's key finds no record,
// and after a read that failed otherwise than "not found" or end of file (reported): the caller
// then writes nothing.
bool ZuordnungBerechnen(CKVI_Window* mask, const Zuordnung& z, Summen& s);

}  // namespace kvi::zv
