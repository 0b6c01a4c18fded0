#include "feecalc32/billing_hook/credit_note_guards.h"

#include <string>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"

namespace kvi::abrechnung {

namespace {

// The amount of a posting line, and in the lines of amounts to take over the amount and a
// second amount.
constexpr Spalte kBuchungsBetrag{20, 10};
constexpr Spalte kUebernahmeBetrag{21, 12};
constexpr Spalte kZweiterBetrag{11, 12};

constexpr const char* kKeineStornoGutschrift =
    "Achtung!! Es ist nicht zulässig, Gutschriften zu stornieren";
constexpr const char* kKeineGutschriftGutschrift =
    "Achtung!! Es ist nicht zulässig, Gutschriften gutzuschreiben";

bool Negativ(const TListBox& liste, int index, Spalte spalte) {
  return ErsteNegative(liste, {index}, spalte) == index;
}

// The action fields are enabled and the first is the default button.
void Freigeben(const Ereignis& e, int von, int bis) {
  e.Sperren(von, bis, 1);
  ChangeDefaultButton(e.Maske(), e.Feld(von));
}

}  // namespace

// Mode 3: the selected postings may be cancelled unless one is a credit note: every credit note
// leaves the selection, with one warning. The action fields are enabled, with the first as
// default button, while an admissible selection remains; without a selection they are disabled.
// Items: 0 posting list, 2-3 action fields.
int StornoOhneGutschrift(const Ereignis& e) {
  const std::vector<int> auswahl = SelectedLines(e.Liste());
  if (auswahl.empty()) {
    e.Sperren(2, 3, 0);
    return kDone;
  }
  if (ErsteNegative(e.Liste(), auswahl, kBuchungsBetrag) < 0) {
    Freigeben(e, 2, 3);
    return kDone;
  }
  Verweigern(e.Maske(), kKeineStornoGutschrift);
  NegativeAbwaehlen(e.Liste(), auswahl, kBuchungsBetrag);
  if (e.Liste().GetSelCount() > 0) Freigeben(e, 2, 3);
  return kFailed;
}

// Mode 5: the selected amounts may be taken over unless one is negative: every negative one
// leaves the selection, with one warning (the button is disabled when none remains). When the
// amount is to be shared (k > 1, or k = 1 with both flags '1') and a selected line's second
// amount is negative, the entry field is asked for the share: "PROZSTO" for k = 1, "ANTEIL"
// for k > 1. With the flag of item 5 equal to 1 the mode returns at once.
// Items: 0 amount list, 1 the mode, whose number 5 is also the entry field of the share, 2
// action button, 3 integer field k, 5 integer field of the flag, 6-7 flag texts (one character
// each).
int BetraegeUebernehmen(const Ereignis& e) {
  if (MaskenKennzahl(e.Maske(), 0, e.Feld(5)) == 1) return kDone;
  const std::vector<int> auswahl = SelectedLines(e.Liste());
  if (auswahl.empty()) return kDone;
  Freigeben(e, 2, 2);
  if (ErsteNegative(e.Liste(), auswahl, kUebernahmeBetrag) >= 0) {
    Verweigern(e.Maske(), "Es ist nicht zulässig, diesen Betrag zu übernehmen!", kFailed,
               "Achtung!!");
    NegativeAbwaehlen(e.Liste(), auswahl, kUebernahmeBetrag);
    if (e.Liste().GetSelCount() == 0) e.Sperren(2, 2, 0);
    return kFailed;
  }
  const int32_t k = MaskenKennzahl(e.Maske(), 0, e.Feld(3));
  const bool geteilt = k > 1 || (k == 1 && e.Text(6, 0, 2) == "1" && e.Text(7, 0, 2) == "1");
  if (!geteilt) return kDone;
  for (int index : auswahl)
    if (Negativ(e.Liste(), index, kZweiterBetrag)) {
      KaViMaskEin(e.Maske(), e.Feld(1), k == 1 ? "PROZSTO" : "ANTEIL");
      break;
    }
  return kDone;
}

// Mode 6: cancelling without credit notes. Variant 1 (a single selection): with exactly one
// line selected, a credit note is refused and the selection cleared; an admissible line enables
// field 6, and fields 4 to 5 when the flag is not 0 (only when the mask has field 6). Any other
// variant: every credit note among the selected lines leaves the selection.
// Items: 0 posting list, 2 literal variant, 3 integer field of the flag, 4-5 and 6 fields.
int StornoEinzelOderMehrere(const Ereignis& e) {
  const std::vector<int> auswahl = SelectedLines(e.Liste());
  if (e.Zahl(2) != 1) {
    if (ErsteNegative(e.Liste(), auswahl, kBuchungsBetrag) < 0) return kDone;
    Verweigern(e.Maske(), kKeineStornoGutschrift);
    NegativeAbwaehlen(e.Liste(), auswahl, kBuchungsBetrag);
    return kFailed;
  }
  const int32_t flagge = MaskenKennzahl(e.Maske(), 0, e.Feld(3));
  if (auswahl.size() != 1) return kDone;
  if (Negativ(e.Liste(), auswahl.front(), kBuchungsBetrag)) {
    Verweigern(e.Maske(), kKeineStornoGutschrift);
    AusDerAuswahl(e.Liste(), auswahl.front());
    return kFailed;
  }
  if (FieldInfo(e.Maske(), 0, e.Feld(6))) {
    if (flagge != 0) e.Sperren(4, 5, 1);
    e.Sperren(6, 6, 1);
  }
  return kDone;
}

// Mode 8: crediting without credit notes: every credit note among the selected lines leaves the
// selection, with one warning; otherwise the action fields are enabled (disabled without a
// selection). With the flag text of item 2 reading "1" the mode returns at once.
// Items: 0 posting list, 2 flag text (one character), 3-4 action fields.
int GutschreibenOhneGutschrift(const Ereignis& e) {
  if (e.Text(2, 0, 2) == "1") return kDone;
  const std::vector<int> auswahl = SelectedLines(e.Liste());
  if (auswahl.empty()) {
    e.Sperren(3, 4, 0);
    return kDone;
  }
  if (ErsteNegative(e.Liste(), auswahl, kBuchungsBetrag) >= 0) {
    Verweigern(e.Maske(), kKeineGutschriftGutschrift);
    NegativeAbwaehlen(e.Liste(), auswahl, kBuchungsBetrag);
    return kFailed;
  }
  e.Sperren(3, 4, 1);
  return kDone;
}

}  // namespace kvi::abrechnung
