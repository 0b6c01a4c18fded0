#include "costcalc32/cost_mask_calc/distribution.h"

#include <vector>

#include "costcalc32/sheet/line_operations.h"
#include "sheetcore/money/cent_split.h"

namespace kvi::kostenmaske {

namespace {

constexpr int kWaehrungsText = 3;
constexpr int kVorlage = 50;
constexpr int kTeilText = 11;
constexpr std::size_t kAnteilText = 150;  // the share text with its NUL in a sheet line's buffer
constexpr double kLesefehler = -1000.0;   // GebuehrSatzLesen after a reported failure

}  // namespace

// Sub-function 18: an amount distributed over the participants by their shares (the rate or
// share text of each list line, GebuehrSatzLesen). When the shares come to 100 percent every
// part is cut to cents and the cents missing go one each to the first participants; otherwise
// every part is rounded half away from zero. The share text of the first participant ("(1/2
// Anteil von 100,00 EUR)") goes into field 3 when it is empty, else into field 4, and the
// first participant's part into field 5 (width 11, two decimals). An amount beyond the largest
// amount of the system is refused with a message (1000).
// Items: 1 participant list, 2 amount, 3 and 4 text fields, 5 text output, 6 literal: not 0
// puts the fields 3, 4 and 5 in the parent mask, 7 currency text.
int BetragVerteilen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  const TListBox* liste = info.List();
  if (!liste || liste->GetCount() == 0) return kDone;
  const double betrag = ReadDouble(mask, 0, args.Field(2));
  if (!ZahlImBereich(mask, "Der Betrag", betrag, -kHoechsterBetrag, kHoechsterBetrag))
    return kFailed;
  int zaehler = 0, nenner = 0;
  std::vector<double> anteile;
  for (int i = 0; i < liste->GetCount(); ++i) {
    const double anteil = GebuehrSatzLesen(mask, info.Info(), i, &zaehler, &nenner, "S");
    if (anteil == kLesefehler) return kFailedNegative;
    anteile.push_back(anteil);
  }
  const double ersterTeil = CentAufteilen(betrag, anteile)[0] * 0.01;

  const int ebene = args.Long(6) != 0 ? -1 : 0;
  char text[kAnteilText + 1] = {};
  AnteilZeileBilden(text, zaehler, nenner, "", betrag, "G0",
                    ReadText(mask, 0, args.Field(7), kWaehrungsText + 1).c_str());
  const bool vorlageLeer = ReadText(mask, ebene, args.Field(3), kVorlage + 1).empty();
  WriteText(mask, ebene, args.Field(vorlageLeer ? 3 : 4), text);
  WriteText(mask, ebene, args.Field(5), DoubleText(ersterTeil, kTeilText, 2));
  return kDone;
}

}  // namespace kvi::kostenmaske
