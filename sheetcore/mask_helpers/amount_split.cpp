// The amount divided among the participants of a mask's list.
#include "sheetcore/mask_helpers/amount_split.h"

#include <vector>

#include "sheetcore/money/cent_split.h"

namespace kvi {

namespace {

constexpr int kVorlage = 50;  // characters of the template line that are read
constexpr int kTeilText = 11;

}  // namespace

bool AnteilTextInDieVorlage(const std::string& vorlage, const std::string& anteilText) {
  return vorlage.empty() || vorlage == anteilText.substr(0, kVorlage);
}

int AufBeteiligteVerteilen(CKVI_Window* mask, const BetragsAufteilung& felder,
                           const AnteilLeser& leser, const AnteilTextBilden& text,
                           std::optional<double>* ersterTeil) {
  FieldInfo info(mask, 0, felder.liste);
  const TListBox* liste = info.List();
  if (!liste || liste->GetCount() == 0) return kDone;
  const double betrag = ReadDouble(mask, 0, felder.betrag);
  if (!ZahlImBereich(mask, "Der Betrag", betrag, -kHoechsterBetrag, kHoechsterBetrag))
    return kFailed;
  long zaehler = 0, nenner = 0;
  std::vector<double> anteile;
  for (int i = 0; i < liste->GetCount(); ++i) {
    double anteil = 0;
    if (!leser(i, &anteil, &zaehler, &nenner)) return kFailedNegative;
    anteile.push_back(anteil);
  }
  const double teil = CentAufteilen(betrag, anteile)[0] * 0.01;

  const std::string anteilText = text(zaehler, nenner, betrag);
  const std::string vorlage = ReadText(mask, felder.ebene, felder.vorlage, kVorlage + 1);
  WriteText(mask, felder.ebene,
            AnteilTextInDieVorlage(vorlage, anteilText) ? felder.vorlage : felder.dahinter,
            anteilText);
  WriteText(mask, felder.ebene, felder.teil, DoubleText(teil, kTeilText, 2));
  if (ersterTeil) *ersterTeil = teil;
  return kDone;
}

}  // namespace kvi
