// Lines that both notary sheets' entry masks put in alike: the reference of a sheet to the deed
// roll or the cost register, and a disbursement position of up to three rows with the share of
// one participant, the number of copies, the kind of a collection or escrow total and the
// deduction of half the absence money.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/call.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

// The reference "UR-Nr. " (deed roll) or "KR-Nr. " (`kostenRegister`) and the number `gelesen`:
// a full number (not `kurz`) loses the name behind it (a '/' within its first 13 characters
// ends it at the first blank behind up to position 12) and marks its line with '1' at 99 and at
// 125-136 characters 20-31 of the number text (`ausText`) or `nummer`; `zweiteZeile` adds the line
// "- <text> -" (row 1), the first line marked the same way. `kennung` the code with its row digit.
struct UrkundenBezug {
  std::string gelesen;
  bool kurz = false;
  bool kostenRegister = false;
  bool ausText = false;
  int32_t nummer = 0;
  std::optional<std::string> zweiteZeile;
  std::string kennung;
};
std::vector<KostenBlattZeile> UrkundenBezugsZeilen(const UrkundenBezug& b);

// The share of one participant in a court cost or money of third parties: the share table that
// an integer field carries, its rows, the participant's column and the number of participants.
struct AuslagenAnteil {
  int32_t tabelle = 0;
  int32_t zeilen = 0;
  int32_t spalte = 0;
  std::optional<int> teilnehmer;  // lines of the share list; none without one
};
// A disbursement: the rows of the texts (the last with the amount, negated for a code beginning
// with 'S'). Court costs and money of third parties ("AGERI", "AFREM") with `anteil` of rows
// above 0: the amount is the participant's share of the table row keyed by the amount in cents
// (as entered when no row or list holds it), and every row carries 'P' at 86 and the key at
// 97-106. Copies ("ACOPY") carry `kopien` on every row at 86-93; the rows of a collection or
// escrow total ("SHEBE") the kind `art` at 81; `marke` (five characters) goes to 81-85 of the
// amount row; `abzug` adds the row "sABWE" of minus half the amount with its text.
struct Auslage {
  std::vector<std::string> texte;
  std::string kennung;  // the code as the mask passes it (five characters)
  double betrag = 0;
  std::string waehrung;
  std::optional<AuslagenAnteil> anteil;
  int32_t kopien = 0;
  std::string art;
  std::string marke;
  std::optional<std::string> abzug;
};
// An amount that does not fit the amount columns is kept in `fehler` (notary_line.h); the caller
// inserts nothing then.
std::vector<KostenBlattZeile> AuslagenZeilen(const Auslage& a, Einwand& fehler);

// Where the entry mask of a sheet passes a disbursement: the items the two sheets share (2-4 the
// row texts, 5 the amount, 13-16 the extras of the code, all fields of the calling mask but the
// share table's), the literal item of the line code, the field of the sheet currency with its
// mask level, the mask level of the share table's items 13-15 ("AGERI", "AFREM") and whether
// the code "ASTPF" takes five characters of item 13 at 81-85 of its amount row.
struct AuslagenFelder {
  int kennung;
  int waehrung;
  int waehrungsEbene;
  int anteilEbene;
  bool marke;
};
// The disbursement of one call of an entry mask, read alike on both sheets: the amount within
// the amount limit and, signed as the line will hold it, within the amount columns; the share
// table only for court costs and money of third parties; the number of copies from 0 to
// 99.999.999. A value that can not be taken is refused with a box and nothing is answered.
std::optional<Auslage> AuslageLesen(const Aufruf& a, const AuslagenFelder& f);

// The key of an amount shared among the participants, in the share table and at 97-106 of its
// line: the amount in cents with the fraction cut off, as stored sheets carry it (12.34, held
// just below 12.34, gives 1233). Held within 32 bits.
int32_t CentSchluessel(double betrag);

}  // namespace kvi
