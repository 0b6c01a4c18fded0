/*
 * Reduces the number text of an invoice to its plain digits and builds both the invoice number and
 * the refusal text from those digits, so that the message names the same number that was measured.
 */
#include "feecalc32/bookkeeping/invoice_number.h"

#include "common/mask_function.h"

namespace kvi::buchhaltung {

std::string NummerAusText(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return "0";
  std::size_t ende = i;
  while (ende < text.size() && text[ende] >= '0' && text[ende] <= '9') ++ende;
  std::string_view ziffern = text.substr(i, ende - i);
  std::size_t erste = ziffern.find_first_not_of('0');
  return erste == std::string_view::npos ? "0" : std::string(ziffern.substr(erste));
}

std::string RechnungsNummer(std::string_view nummerText, std::string_view jahr) {
  const std::string nummer = NummerAusText(nummerText);
  // Leading zeros are gone here: "00001234567" still fits, while "12345678" gives the empty
  // result. The test also keeps the fill length of the next line from going below zero.
  if (nummer.size() > kNummernStellen) return {};
  return std::string(kNummernStellen - nummer.size(), '0') + nummer + "/" + std::string(jahr);
}

std::string NummerZuLangText(std::string_view nummerText) {
  return "Die Nummer " + NummerAusText(nummerText) +
         " hat mehr als sieben Stellen. Es wird keine Rechnungsnummer gebildet.";
}

void NummerZuLangMelden(CKVI_Window* mask, std::string_view nummerText) {
  SystemMessage(mask, NummerZuLangText(nummerText).c_str());
}

}  // namespace kvi::buchhaltung
