#include "costcalc32/cost_mask_calc/distribution.h"

#include <string>
#include <string_view>

#include "costcalc32/sheet/line_operations.h"
#include "sheetcore/mask_helpers/amount_split.h"

namespace kvi::kostenmaske {

namespace {

constexpr int kWaehrungsText = 3;
constexpr std::size_t kAnteilText = 150;  // the share text with its NUL in a sheet line's buffer
constexpr double kLesefehler = -1000.0;   // GebuehrSatzLesen after a reported failure

// A share text as AnteilZeileBilden writes it, "(<share> von <amount> <currency>)" (trailing
// blanks aside): what a call before put into the template line.
bool IstAnteilText(const std::string& text) {
  std::string_view t = text;
  t = t.substr(0, t.find_last_not_of(' ') + 1);
  if (t.size() < 2 || t.front() != '(' || t.back() != ')') return false;
  const std::size_t von = t.rfind(" von ");
  if (von == std::string_view::npos) return false;
  const std::string_view rest = t.substr(von + 5, t.size() - von - 6);  // "<amount> <currency>"
  const std::size_t blank = rest.find(' ');
  if (blank == 0 || blank == std::string_view::npos) return false;
  return rest.substr(0, blank).find_first_not_of("-0123456789.,") == std::string_view::npos;
}

}  // namespace

// Sub-function 18: an amount distributed over the participants by their shares (the rate or
// share text of each list line, GebuehrSatzLesen). When the shares come to 100 percent every
// part is cut to cents and the cents missing go one each to the first participants; otherwise
// every part is rounded half away from zero. The share text of the first participant ("(1/2
// Anteil von 100,00 EUR)") goes into field 3 when it is empty or holds the share text of a call
// before (so that a repeat, also with another amount, leaves one share text and field 4 as it
// was), else into field 4, and the first participant's part into field 5 (width 11, two
// decimals). An amount beyond the largest
// amount of the system is refused with a message (1000).
// Items: 1 participant list, 2 amount, 3 and 4 text fields, 5 text output, 6 literal: not 0
// puts the fields 3, 4 and 5 in the parent mask, 7 currency text.
int BetragVerteilen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  const auto leser = [&](int index, double* anteil, long* zaehler, long* nenner) {
    int z = static_cast<int>(*zaehler), n = static_cast<int>(*nenner);
    *anteil = GebuehrSatzLesen(mask, info.Info(), index, &z, &n, "S");
    *zaehler = z;
    *nenner = n;
    return *anteil != kLesefehler;
  };
  const auto text = [&](long zaehler, long nenner, double betrag) {
    char zeile[kAnteilText + 1] = {};
    AnteilZeileBilden(zeile, static_cast<int>(zaehler), static_cast<int>(nenner), "", betrag, "G0",
                      ReadText(mask, 0, args.Field(7), kWaehrungsText + 1).c_str());
    return std::string(zeile);
  };
  const BetragsAufteilung felder{args.Field(1), args.Field(2), args.Field(3),
                                 args.Field(4), args.Field(5), args.Long(6) != 0 ? -1 : 0};
  return AufBeteiligteVerteilen(mask, felder, leser, text, nullptr, IstAnteilText);
}

}  // namespace kvi::kostenmaske
