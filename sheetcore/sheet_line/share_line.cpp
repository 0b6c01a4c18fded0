// Share lines and share texts.
#include "sheetcore/sheet_line/share_line.h"

#include "common/gate_refusal.h"
#include "officecore3/texts.h"
#include "sheetcore/money/cents.h"
#include "sheetcore/sheet_line/disbursement_text.h"

namespace kvi {

bool AnteilIstProzent(long zaehler, long nenner) {
  return nenner == 10000 || (nenner == 100 && zaehler >= 100);
}

std::string AnteilSelbst(long zaehler, long nenner, char art) {
  std::string text;
  if (AnteilIstProzent(zaehler, nenner)) {
    // A percentage wider than 5 characters is written whole.
    std::string zahl = DoubleText(zaehler * 0.01, 5, 2);
    if (zahl.ends_with(",00")) zahl.resize(zahl.size() - 3);
    zahl.erase(0, zahl.find_first_not_of(' '));
    text = zahl + " %";
    if (art == 'G') text += ' ';
  } else {
    text = Bruch(zaehler, nenner);
    if (art == 'G') text += " Anteil ";
  }
  return text;
}

std::string AnteilZeilenText(long zaehler, long nenner, std::string_view vorlage) {
  std::string_view vor = "Ihr Gebührenanteil (";
  std::string_view nach = ") beträgt";
  if (!vorlage.empty()) {
    std::size_t at = vorlage.find(kPlatzhalter);
    vor = vorlage.substr(0, at);
    nach = at == std::string_view::npos ? std::string_view{}
                                        : vorlage.substr(at + kPlatzhalter.size());
  }
  return std::string(vor) + AnteilSelbst(zaehler, nenner, 'H') + std::string(nach);
}

void AnteilZeileSchreiben(KostenBlattZeile& zeile, long zaehler, long nenner, std::string_view text,
                          double betrag, const char* waehrung) {
  // A text beyond the 50 columns would lose its end, the share itself ("... beträgt 33,33 %"
  // without its "%", or a template before "#1" without the share): refused whole.
  if (text.size() > static_cast<std::size_t>(kSpalteText.breite)) {
    Ablehnung zuLang{Mangel::kZuLang, "Der Text des Anteils", std::string(text)};
    zuLang.laenge = static_cast<std::size_t>(kSpalteText.breite);
    throw Verweigert(zuLang);
  }
  zeile.FeldSetzen(kSpalteText, text);
  // Literal codes: the views of kennung:: end in a NUL.
  const char* kennung =
      nenner == 100 && zaehler >= 100 ? kennung::kProzent.data() : kennung::kQuote.data();
  KostenBlattZeileBilden(zeile, betrag, kennung, "0", "BETRAG", waehrung, 0);
  zeile.FeldRechtsSetzen(kSpalteAnteilZaehler, std::to_string(zaehler));
  zeile.FeldRechtsSetzen(kSpalteAnteilNenner, std::to_string(nenner));
}

double AnteilsFaktor(const KostenBlattZeile& zeile) {
  const double zaehler = zeile.Zahl(kSpalteAnteilZaehler);
  if (zeile.Kennung().starts_with("oP")) return zaehler / 10000;
  const double nenner = zeile.Zahl(kSpalteAnteilNenner);
  return nenner == 0 ? 1.0 : zaehler / nenner;
}

double Anteilig(double betrag, double faktor) {
  return CentAusHundertsteln(betrag * faktor * 100);
}

double TeilBetrag(double betrag, long zaehler, long nenner) {
  if (nenner == 0) return 0;
  // In cents: a percentage in hundredths of a percent (over 100, with a numerator of 100 or more,
  // as the share line and its text read it) gives cents at once; a smaller numerator over 100 is
  // a fraction as the text shows it (50/100 of 80,00 is 40,00, once 0,40).
  double hundertstel = betrag * zaehler / nenner;
  if (nenner != 100 || zaehler < 100) hundertstel *= 100;
  return CentAusHundertsteln(hundertstel);
}

void AnteilZeilenHintenEntfernen(TListBox& blatt) {
  KostenBlattZeile zeile;
  for (int i = blatt.GetCount() - 1; i >= 0; --i) {
    if (!ZeileLesen(blatt, i, zeile)) continue;
    const std::string code(zeile.Kennung());
    if (code == kennung::kEndsummeStrich || code == kennung::kGesamtStrich) break;
    const std::string klein = KennungKlein(code);
    if (code == kennung::kText || klein == kennung::kQuote || klein == kennung::kProzent)
      blatt.DeleteString(i);
  }
  blatt.SetSelIndex(blatt.GetCount() - 1);
}

}  // namespace kvi
