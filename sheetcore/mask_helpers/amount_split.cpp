// The amount divided among the participants of a mask's list.
#include "sheetcore/mask_helpers/amount_split.h"

#include <vector>

#include "common/gate.h"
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
                           std::optional<double>* ersterTeil,
                           const std::function<bool(const std::string&)>& geschrieben) {
  FieldInfo info(mask, 0, felder.liste);
  const TListBox* liste = info.List();
  if (!liste || liste->GetCount() == 0) return kDone;
  const Geprueft<double> gelesen = MaskenZahl(mask, 0, felder.betrag, "Der Betrag");
  if (!gelesen) return AblehnungMelden(mask, gelesen.Fehler());
  const double betrag = *gelesen;
  long zaehler = 0, nenner = 0;
  std::vector<double> anteile;
  for (int i = 0; i < liste->GetCount(); ++i) {
    double anteil = 0;
    if (!leser(i, &anteil, &zaehler, &nenner)) return kFailedNegative;
    anteile.push_back(anteil);
  }
  const double teil = CentAufteilen(betrag, anteile)[0] * 0.01;

  // The part goes into its field whole or not at all: a field too short for it refuses the call
  // before the share text is written.
  if (Einwand e = MaskenZahlSchreiben(mask, felder.ebene, felder.teil, teil,
                                      "Der Teil des Beteiligten", 2, kTeilText))
    return AblehnungMelden(mask, *e);
  const std::string anteilText = text(zaehler, nenner, betrag);
  const std::string vorlage = ReadText(mask, felder.ebene, felder.vorlage, kVorlage + 1);
  const bool inDieVorlage =
      AnteilTextInDieVorlage(vorlage, anteilText) || (geschrieben && geschrieben(vorlage));
  WriteText(mask, felder.ebene, inDieVorlage ? felder.vorlage : felder.dahinter, anteilText);
  if (ersterTeil) *ersterTeil = teil;
  return kDone;
}

}  // namespace kvi
