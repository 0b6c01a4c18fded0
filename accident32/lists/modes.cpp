// KaViUnfPruefKnuepf: checks and tidies the list of conditions of an accident mask
// (lists/condition_links.h).
// Items (of every mode): 0 mode, 1 list field, 2 line length, 3 column
// C of the link, 4 text length L, 5 text field; modes 0 and 1 also 6, the field that receives
// "TRUE " or "FALSE".
#include "common/modes.h"

#include "accident32/exports.h"
#include "accident32/lists/condition_links.h"

namespace kvi::unfall {

namespace {

constexpr const char* kWahr = "TRUE ";
constexpr const char* kFalsch = "FALSE";
constexpr const char* kKeine = "KEINE";

bool Kein(std::string_view link) {
  return Beginnt(link, "KEIN");
}

// Mode 0 (may the text be taken as the next link): "TRUE " when the first line's link begins
// with the text, the list is empty, the text begins with "KEIN" or the first link does; then
// "FALSE" when the first link begins with "KEIN", the list has two lines or more and the last
// line begins with the text, and "FALSE" when the last link begins with "KEIN" and no line is
// selected.
int TextErlaubt(CKVI_Window* mask, const Args& args) {
  std::optional<Knuepfungen> k = Knuepfungen::Lesen(mask, args);
  if (!k) return kFailed;
  const std::string& text = k->Text();
  const int n = k->Anzahl();
  bool wahr = n == 0 || Kein(text);
  if (n > 0) {
    const std::string erste = k->Verknuepfung(0);
    wahr = wahr || Beginnt(erste, text) || Kein(erste);
    if (Kein(erste) && n >= 2 && Beginnt(k->Zeile(n - 1), text)) wahr = false;
    if (Kein(k->Verknuepfung(n - 1)) && !k->Ausgewaehlt()) wahr = false;
  }
  WriteText(mask, 0, args.Field(6), wahr ? kWahr : kFalsch);
  return kDone;
}

// Mode 1: "FALSE" when the list is empty or the first line's link equals the text (over L
// characters), and with two lines or more when the last line begins with "ODER" or "UND";
// otherwise "TRUE ", and then the last line's link becomes "KEINE" unless it begins with "KEIN".
int Abschliessen(CKVI_Window* mask, const Args& args) {
  std::optional<Knuepfungen> k = Knuepfungen::Lesen(mask, args);
  if (!k) return kFailed;
  const int n = k->Anzahl();
  bool wahr = n > 0 && !GleichUeber(k->Verknuepfung(0), k->Text(), k->L());
  if (n >= 2 && k->Trenner(n - 1)) wahr = false;
  if (wahr && !Kein(k->Verknuepfung(n - 1))) k->VerknuepfungSetzen(n - 1, kKeine);
  WriteText(mask, 0, args.Field(6), wahr ? kWahr : kFalsch);
  return kDone;
}

// Mode 2: a line whose link begins with "KEIN" takes the link of the line after it, unless that
// line is a separator ("ODER", "UND"); the last line keeps its link. The lines are taken from the
// last up, so that a line takes the link its follower ends with: a run of "KEIN" links takes the
// link behind the run in one call, and a second call finds nothing left to pass on.
int KeinWeitergeben(CKVI_Window* mask, const Args& args) {
  std::optional<Knuepfungen> k = Knuepfungen::Lesen(mask, args);
  if (!k) return kFailed;
  for (int i = k->Anzahl() - 2; i >= 0; --i)
    if (Kein(k->Verknuepfung(i)) && !k->Trenner(i + 1) &&
        k->Verknuepfung(i) != k->Verknuepfung(i + 1))
      k->VerknuepfungSetzen(i, k->Verknuepfung(i + 1));
  return kDone;
}

// Mode 3: separator lines at the top are deleted; a later "ODER" line sets the link of the line
// before it to "UND  ", an "UND" line to "ODER " (a link beginning with "KEIN" stays); the last
// line, a condition whose link does not begin with "KEIN", gets "KEINE".
int Aufraeumen(CKVI_Window* mask, const Args& args) {
  std::optional<Knuepfungen> k = Knuepfungen::Lesen(mask, args);
  if (!k) return kFailed;
  while (k->Anzahl() > 0 && k->Trenner(0)) k->Loeschen(0);
  for (int i = 1; i < k->Anzahl(); ++i) {
    if (!k->Trenner(i) || Kein(k->Verknuepfung(i - 1))) continue;
    k->VerknuepfungSetzen(i - 1, Beginnt(k->Zeile(i), "ODER") ? "UND  " : "ODER ");
  }
  const int n = k->Anzahl();
  if (n > 0 && !k->Trenner(n - 1) && !Kein(k->Verknuepfung(n - 1)))
    k->VerknuepfungSetzen(n - 1, kKeine);
  return kDone;
}

}  // namespace

}  // namespace kvi::unfall

KVI_EXPORT int KaViUnfPruefKnuepf(CKVI_Window* mask, int, const char* args) {
  using namespace kvi;
  static constexpr Mode<MaskHandler> kModes[] = {
      // lists/modes.cpp
      {0, unfall::TextErlaubt, {Nahme::Nichts, "F6"}, kFailed},
      // lists/modes.cpp
      {1, unfall::Abschliessen, {Nahme::Nichts, "L1 F6"}, kFailed},
      // lists/modes.cpp
      {2, unfall::KeinWeitergeben, {Nahme::Nichts, "L1"}, kFailed},
      // lists/modes.cpp
      {3, unfall::Aufraeumen, {Nahme::Nichts, "L1"}, kFailed},
  };
  return RunMode(mask, args, kModes);
}
