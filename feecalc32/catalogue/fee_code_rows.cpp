/*
 * Turns a fixed-column line of a fee-code list into cost-sheet fields: the hours row with its text
 * and amount, and the saved fee's number, which the hours row takes over last.
 */
#include "feecalc32/catalogue/fee_code_rows.h"

#include "common/gate.h"
#include "common/list_line.h"
#include "feecalc32/catalogue/fee_catalogue.h"
#include "feecalc32/fees/rounding.h"

namespace kvi::code_zeile {

void NummerSetzen(KostenBlattZeile& zeile, std::string_view codeZeile) {
  std::string nummer = std::string(LineField(codeZeile, kNummer));
  // For an all-blank field npos + 1 wraps to 0 and everything is erased; the min below then keeps
  // the second erase in range.
  nummer.erase(nummer.find_last_not_of(' ') + 1);
  nummer.erase(0, std::min(nummer.find_first_not_of(' '), nummer.size()));
  zeile.FeldRechtsSetzen(kSpalteListenNummer, nummer);
}

KostenBlattZeile StundenZeile(std::string_view codeZeile, int nummer, const char* waehrung) {
  const double stunden =
      ZeilenZahl(codeZeile, kStundenzahl, "Die Stundenzahl", kBetragAbNull).Wert();
  // 2,5 hours at 75,00 give a rate of 150,00 and an amount of 375,00.
  const double satzJeStunde =
      2 * ZeilenZahl(codeZeile, kWert, "Der Stundensatz", kBetragAbNull).Wert();
  std::string text;
  StundenTextBilden(text, stunden, satzJeStunde, waehrung);
  KostenBlattZeile zeile;
  zeile.FeldSetzen(kSpalteText, text);
  // Yields a digit only for 0 to 9.
  const std::string ziffer(1, static_cast<char>('0' + nummer));
  KostenBlattZeileBilden(zeile, Runden(stunden * satzJeStunde),
                         std::string(kennung::kZeitListe).c_str(), ziffer.c_str(), "BETRAG",
                         waehrung, 0);
  NummerSetzen(zeile, codeZeile);
  return zeile;
}

}  // namespace kvi::code_zeile
