#include "costcalc32/cost_mask_hook/selection_events.h"

#include <string>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"

namespace kvi::kostenmaske {

namespace {

// The amount of a selected entry, by sub-function.
constexpr Spalte kBetragSprung{11, 10};      // 5
constexpr Spalte kBetragGebuehr{12, 15};     // 6
constexpr Spalte kBetragGutschrift{20, 10};  // 8
// The code that an entry of the target list of sub-function 0 begins with.
constexpr Spalte kCode{0, 5};
// The longest entry that sub-function 0 carries.
constexpr std::size_t kGewaehlteZeile = 149;

constexpr const char* kBetragNegativ =
    "Achtung!! Der Betrag ist negativ. Die Gebühr kann nicht berechnet werden!";
constexpr const char* kKeineGutschriftGutschrift =
    "Achtung!! Es ist nicht zulässig, Gutschriften gutzuschreiben";

// Every selected entry with a negative amount leaves the selection after one warning (1000);
// -1 when there is none. Not only the first: entries selected at once may hold several, and none
// may stay selected behind the first for the step to take.
int Ablehnen(const Ereignis& e, const std::vector<int>& auswahl, Spalte spalte,
             const char* warnung) {
  if (ErsteNegative(e.Liste(), auswahl, spalte) < 0) return -1;
  Verweigern(e.Maske(), warnung);
  NegativeAbwaehlen(e.Liste(), auswahl, spalte);
  return kFailed;
}

}  // namespace

// Sub-function 0, event 2: the chosen entry goes into the target list unless an entry there
// begins with its code (its first 5 characters); the field of item 3 is enabled, also without a
// target list. Without a chosen entry nothing goes.
// Items: 0 the list, 2 target list, 3 field to enable.
int EintragUebernehmen(const Ereignis& e) {
  const int index = e.Liste().GetSelIndex();
  FieldInfo info(e.Maske(), 0, e.Feld(2));
  if (TListBox* ziel = info.List(); ziel && index >= 0) {
    const std::string zeile = ReadListLine(e.Liste(), index, kGewaehlteZeile);
    const std::string code(LineField(zeile, kCode));
    if (ziel->FindString(code.c_str(), -1) < 0) ziel->AddString(zeile.c_str());
  }
  e.Sperren(3, 3, 1);
  return kDone;
}

// Sub-function 3: the field of item 2 is enabled when an entry is selected.
// Items: 0 the list, 2 field to enable.
int FeldBeiAuswahl(const Ereignis& e) {
  if (e.Liste().GetSelCount() > 0) e.Sperren(2, 2, 1);
  return kDone;
}

// Sub-function 4, an event of the list itself: the fields of items 2 to 3 are enabled and the
// field of item 4 disabled while entries are selected, the reverse while none is.
// Items: 0 the list, 2-3 first and last field of a range, 4 a field.
int FelderNachAuswahl(const Ereignis& e) {
  NachAuswahl(e, 2, 3, 4);
  return kDone;
}

// Sub-function 5: while entries are selected the button of item 2 is enabled and the default
// button; without a selection it is disabled. When the integer field of item 3 holds more than
// 1, the first selected entry with a negative amount (10 characters at 11) moves the focus to
// the field of item 4 (KVI_JUMP_FIELD); -1 when the mask has no such field. With the integer
// field of item 5 holding 1 nothing happens.
// Items: 0 the list, 2 button, 3 integer field (amounts checked above 1), 4 jump target, 5
// integer field (1: off).
int KnopfUndNegativSprung(const Ereignis& e) {
  if (MaskenKennzahl(e, 5, 0) == 1) return kDone;
  const std::vector<int> auswahl = SelectedLines(e.Liste());
  if (auswahl.empty()) {
    e.Sperren(2, 2, 0);
    return kDone;
  }
  e.Sperren(2, 2, 1);
  ChangeDefaultButton(e.Maske(), e.Feld(2));
  if (MaskenKennzahl(e, 3, 0) <= 1) return kDone;
  if (ErsteNegative(e.Liste(), auswahl, kBetragSprung) < 0) return kDone;
  return e.Springen(4) ? kDone : kNichtBehandelt;
}

// Sub-function 6: every selected entry with a negative amount (15 characters at 12) leaves the
// selection after one warning; 1000 then, else 0.
// Items: 0 the list.
int NegativenBetragAblehnen(const Ereignis& e) {
  const int ergebnis = Ablehnen(e, SelectedLines(e.Liste()), kBetragGebuehr, kBetragNegativ);
  return ergebnis < 0 ? kDone : ergebnis;
}

// Sub-function 8: every selected credit note (a negative amount, 10 characters at 20) leaves
// the selection after one warning (1000); otherwise the fields of items 3 to 4 are enabled, or
// disabled without a selection. With the text of item 2 reading "1" nothing happens.
// Items: 0 the list, 2 text field (1 character), 3-4 first and last field of a range.
int GutschriftAblehnen(const Ereignis& e) {
  if (e.Text(2, 0, 2) == "1") return kDone;
  const std::vector<int> auswahl = SelectedLines(e.Liste());
  if (auswahl.empty()) {
    e.Sperren(3, 4, 0);
    return kDone;
  }
  if (const int ergebnis = Ablehnen(e, auswahl, kBetragGutschrift, kKeineGutschriftGutschrift);
      ergebnis >= 0)
    return ergebnis;
  e.Sperren(3, 4, 1);
  return kDone;
}

}  // namespace kvi::kostenmaske
