// Share lines and share texts.
#include "sheetcore/share_line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "officecore3/texts.h"
#include "sheetcore/blanks.h"

namespace kvi {

// A percentage is held in hundredths: 2550 over 10000 means 25,50 %, and 1000 over 100 means 10 %.
// Over 100, a numerator below 100 stays a fraction, so 50 over 100 is written "50/100".
bool AnteilIstProzent(long zaehler, long nenner) {
  return nenner == 10000 || (nenner == 100 && zaehler >= 100);
}

std::string AnteilSelbst(long zaehler, long nenner, char art) {
  std::string text;
  if (AnteilIstProzent(zaehler, nenner)) {
    char zahl[64];  // a percentage wider than 5 characters is written whole
    DoubleToString(zahl, 5, zaehler * 0.01, 2);
    std::string_view prozent = zahl;
    // A whole percentage loses its decimals by ending the text at the comma: " 5,00" becomes " 5",
    // and the blank in front goes next.
    if (prozent.ends_with(",00")) zahl[prozent.size() - 3] = '\0';
    CutLeftBlanks(zahl);
    text = std::string(zahl) + " %";
    if (art == 'G') text += ' ';
  } else {
    text = std::to_string(zaehler) + "/" + std::to_string(nenner);
    if (art == 'G') text += " Anteil ";
  }
  return text;
}

std::string AnteilZeilenText(long zaehler, long nenner, std::string_view vorlage) {
  std::string_view vor = "Ihr Gebührenanteil (";
  std::string_view nach = ") beträgt";
  if (!vorlage.empty()) {
    // Without the placeholder the whole template stands before the share and nothing follows it.
    std::size_t at = vorlage.find(kPlatzhalter);
    vor = vorlage.substr(0, at);
    nach = at == std::string_view::npos ? std::string_view{}
                                        : vorlage.substr(at + kPlatzhalter.size());
  }
  return std::string(vor) + AnteilSelbst(zaehler, nenner, 'H') + std::string(nach);
}

std::string AnteilBetrag(double betrag) {
  // "%.2f" with a decimal comma: the share text rounds the amount on purpose.
  char zahl[400];
  // The largest double has 309 digits before the point; with sign, point, two decimals and closing
  // zero that still fits into 400 bytes.
  std::snprintf(zahl, sizeof zahl, "%.2f", betrag);
  std::replace(zahl, zahl + std::strlen(zahl), '.', ',');
  return zahl;
}

void AnteilZeileSchreiben(KostenBlattZeile& zeile, long zaehler, long nenner, std::string_view text,
                          double betrag, const char* waehrung) {
  zeile.FeldSetzen(kSpalteText, text);
  // Literal codes: the views of kennung:: end in a NUL.
  const char* kennung =
      nenner == 100 && zaehler >= 100 ? kennung::kProzent.data() : kennung::kQuote.data();
  // The DM amount of 0 means that no DM copy is written beside the amount.
  KostenBlattZeileBilden(zeile, betrag, kennung, "0", "BETRAG", waehrung, 0);
  zeile.FeldRechtsSetzen(kSpalteAnteilZaehler, std::to_string(zaehler));
  zeile.FeldRechtsSetzen(kSpalteAnteilNenner, std::to_string(nenner));
}

}  // namespace kvi
