#include "costcalc32/cost_mask_calc/texts.h"

#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/reporters.h"

namespace kvi::kostenmaske {

namespace {

constexpr int kName = 115;
constexpr int kVorlage = 50;
constexpr int kVorlagen = 3;

}  // namespace

// Sub-function 15: the salutation of a letter. The salutations of the list carry '*' where the
// name goes: the letter's salutation is the text before the last '*', the name and ","; the
// short form is the word that ends just before the '*' (behind the last blank that stands at
// least two places before it), a blank and the name ("Sehr geehrter Herr *" and "Müller" give
// "Sehr geehrter Herr Müller," and "Herr Müller"). The general salutation takes no name: it
// and the name are written as they are. A salutation without '*' takes the name at its end.
// Items: 1 name text (115 characters), 2 field whose control text is the salutation, of the
// parent mask 3 salutation text, 4 short-form text.
int Anrede(CKVI_Window* mask, const Args& args) {
  FieldInfo anredeFeld(mask, 0, args.Field(2));
  // Without the control of item 2 there is no salutation: the texts of the letter before would
  // stand as this letter's.
  if ((!anredeFeld || !anredeFeld->control) && !FelderGenannt(mask, args, {2})) return kFailed;
  const std::string anrede = anredeFeld->control->GetWindowText();
  const std::string name = ReadText(mask, 0, args.Field(1), kName + 1);
  if (anrede == kAllgemeineAnrede) {
    WriteText(mask, -1, args.Field(3), anrede);
    WriteText(mask, -1, args.Field(4), name);
    return kDone;
  }
  const std::size_t stern = std::min(anrede.rfind('*'), anrede.size());
  const std::string vorStern = anrede.substr(0, stern);
  const std::size_t blank = stern >= 2 ? vorStern.rfind(' ', stern - 2) : std::string::npos;
  const std::size_t wort = blank == std::string::npos ? 0 : blank + 1;
  WriteText(mask, -1, args.Field(3), vorStern + name + ",");
  WriteText(mask, -1, args.Field(4),
            std::string(TrimEnd(std::string_view(vorStern).substr(wort))) + " " + name);
  return kDone;
}

// Sub-function 21: the placeholders that the templates must hold. A placeholder is looked for
// in the three template fields in order up to the first empty one: found when one holds it,
// missing when at least one was read and none holds it, not looked for when the first is empty.
// One missing placeholder is named in the box "Es fehlt der Parameter: #2", several in "Es
// fehlen folgende Parameter: #1, #3" (caption "Systemmeldung").
// Items: 1 literal n, 2 to n + 1 literal placeholders, n + 2 to n + 4 template fields (50
// characters), n + 5 integer field: the number of missing placeholders.
int PlatzhalterPruefen(CKVI_Window* mask, const Args& args) {
  const int n = static_cast<int>(std::clamp(args.Long(1), 0L, long{args.Count()}));
  std::vector<std::string> vorlagen;
  for (int i = 0; i < kVorlagen; ++i) {
    std::string vorlage = ReadText(mask, 0, args.Field(n + 2 + i), kVorlage + 1);
    if (vorlage.empty()) break;
    vorlagen.push_back(std::move(vorlage));
  }
  std::vector<std::string> fehlend;
  for (int j = 0; j < n && !vorlagen.empty(); ++j) {
    const std::string platzhalter = args.Text(2 + j);
    bool gefunden = false;
    for (const std::string& vorlage : vorlagen)
      gefunden = gefunden || vorlage.find(platzhalter) != std::string::npos;
    if (!gefunden) fehlend.push_back(platzhalter);
  }
  if (!fehlend.empty()) {
    std::string text =
        fehlend.size() == 1 ? "Es fehlt der Parameter: " : "Es fehlen folgende Parameter: ";
    for (std::size_t i = 0; i < fehlend.size(); ++i) text += (i > 0 ? ", " : "") + fehlend[i];
    SystemMessage(mask, text.c_str());
  }
  WriteLong(mask, 0, args.Field(n + 5), static_cast<int32_t>(fehlend.size()));
  return kDone;
}

}  // namespace kvi::kostenmaske
