#include "common/reporters.h"

#include "calljournal/running_call.h"
#include "common/gate.h"
#include "officecore3/officecore3.h"
#include "winapi/guarded_call.h"

namespace kvi {

namespace {

// A system-modal box of the step's; the button pressed.
int Kasten(CKVI_Window* mask, const char* text, const char* caption, unsigned style) {
  return MessageBoxExA(Owner(mask), text, caption, style | MB_SYSTEMMODAL, 0);
}

// Shows the box of a report of the step's own (a notice, a success, a warning that refuses
// nothing): where the step's unit holds the office's write lock, the box waits for the unit's end
// and is shown only when the unit committed (calljournal/running_call.h).
template <typename Zeigen>
auto AlsBericht(Zeigen zeigen) {
  Laufend().naechsterIstBericht = true;
  const auto antwort = zeigen();
  Laufend().naechsterIstBericht = false;
  return antwort;
}

// Message `number` of the host's table with its detail.
void Nachricht(CKVI_Window* mask, int number, const char* detail) {
  if (detail)
    _ErrorMessage(Owner(mask), 0, 0, number, "%s", detail);
  else
    _ErrorMessage(Owner(mask), 0, 0, number, " ");
}

}  // namespace

HWND Owner(CKVI_Window* mask) {
  return mask ? mask->GetHandle() : nullptr;
}

int Report(CKVI_Window* mask, int number, const char* detail, int result) {
  // The host's numbered messages tell of failures, also where the step goes on after them: never
  // a report that a failed commit would make untrue.
  Nachricht(mask, number, detail);
  if (result != kDone) AblehnungVermerken();
  return result;
}

int Abweisen(CKVI_Window* mask, int number, const char* detail, int result) {
  Nachricht(mask, number, detail);
  AblehnungVermerken();
  return result;
}

int AblehnungMelden(CKVI_Window* mask, const Ablehnung& ablehnung, int result) {
  return Verweigern(mask, ablehnung.Text(), result, "Fehler");
}

bool ZahlImBereich(CKVI_Window* mask, const char* what, double value, double lowest,
                   double highest) {
  const Geprueft<double> geprueft = ZahlPruefen(value, what, {lowest, highest});
  if (geprueft) return true;
  AblehnungMelden(mask, geprueft.Fehler());
  return false;
}

int GroesseAbgelehnt(CKVI_Window* mask, const char* what, long size, long most, int result) {
  const std::string text = std::string(what) + ": " + std::to_string(size) +
                           " angegeben, höchstens " + std::to_string(most) +
                           " möglich. Es wurde nichts geändert.";
  return Verweigern(mask, text, result, "Fehler");
}

bool FelderGenannt(CKVI_Window* mask, const Args& args, std::initializer_list<int> items) {
  for (int item : items)
    if (!mask || !args.Has(item) || !mask->Field(args.Field(item))) {
      Verweigern(mask,
                 "Posten " + std::to_string(item) +
                     " des Aufrufs nennt kein Feld der Maske. Es wurde nichts geändert.",
                 kFailed, "Fehler");
      return false;
    }
  return true;
}

int ListeFehlt(CKVI_Window* mask, int item, int level, int result) {
  return Verweigern(mask,
                    "Posten " + std::to_string(item) + " des Aufrufs nennt keine Liste der " +
                        (level < 0 ? "übergeordneten " : "") + "Maske. Es wurde nichts geändert.",
                    result, "Fehler");
}

int SystemMessage(CKVI_Window* mask, const char* text, unsigned style) {
  return MessageWithCaption(mask, text, "Systemmeldung", style);
}

int MessageWithCaption(CKVI_Window* mask, const char* text, const char* caption, unsigned style) {
  return AlsBericht([&] { return Kasten(mask, text, caption, style); });
}

int VerweigernAn(HWND owner, const std::string& text, int result, const char* caption,
                 unsigned style) {
  MessageBoxExA(owner, text.c_str(), caption, style, 0);
  AblehnungVermerken();
  return result;
}

int Verweigern(CKVI_Window* mask, const std::string& text, int result, const char* caption,
               unsigned style) {
  Kasten(mask, text.c_str(), caption, style);
  AblehnungVermerken();
  return result;
}

int FrageMitAbbruch(HWND owner, const std::string& text, const char* caption, unsigned style,
                    int abbruch) {
  const int antwort = MessageBoxExA(owner, text.c_str(), caption, style, 0);
  if (antwort == abbruch) AblehnungVermerken();
  return antwort;
}

int HinweisMelden(CKVI_Window* mask, const std::string& text, const char* caption, unsigned style) {
  return MessageWithCaption(mask, text.c_str(), caption, style);
}

int NichtsGeaendertMelden(CKVI_Window* mask, const std::string& text, const char* caption,
                          unsigned style) {
  // Refused, but the call answers what its handler answers: whatever the caption.
  NichtsGeaendertVermerken();
  return Kasten(mask, text.c_str(), caption, style);
}

}  // namespace kvi
