// KaViKorStrafsache: the citation of a fee row in two lines and in one line (also the mask's
// caption), and the phrase of the increase for several clients.
#include <climits>
#include <string>

#include "common/gate.h"
#include "feecalc32/fees/frame_fee_citations.h"
#include "feecalc32/proceedings/proceedings.h"
#include "maskwin3/maskwin3.h"

namespace kvi::verfahren {

namespace {

// The case of a citation from the mask's items.
StrafZitatFall ZitatFall(const Aufruf& a, int haftItem, int bussgeldItem) {
  const std::string art = a.Text(3, kMaske, 19);
  StrafZitatFall f;
  f.zeile = static_cast<int>(MaskenKennzahl(a.Maske(), kMaske, a.Feld(1)));
  f.klasse = a.Text(2, kMaske, 2).c_str()[0];
  f.bussgeld = art == "Bußgeldsache";
  f.pflicht = art == "Pflichtverteidiger" ||
              (f.bussgeld && a.Text(bussgeldItem, kMaske, 19) == "Pflichtverteidiger");
  f.nebenklage = art == "Nebenklage";
  f.haft = a.Text(haftItem, kMaske, 2) == "1";
  f.tabelleJul = a.Text(4, kMaske, 4) == "JUL";
  return f;
}

}  // namespace

// Mode 5: the citation of a fee row in two lines of at most 50 characters. A fee row or court
// class that has no citation empties both lines.
// Items: 1 fee row, 2 court class (2), 3 proceeding kind (19), 4 fee-table code (4), 5 clients,
// 8 fine-proceedings defender kind (19), 9 custody flag (2); written: 6 line 1, 7 line 2.
int ZitatZweizeilig(const Aufruf& a) {
  StrafZitatFall f = ZitatFall(a, 9, 8);
  f.auftraggeber = static_cast<int32_t>(
      MaskenAnzahl(a.Maske(), kMaske, a.Feld(5), "Die Zahl der Auftraggeber", kvi::kJedeAnzahl)
          .Wert());
  ZitatSchreiben(a, StrafZitat(f), 6);
  return kDone;
}

// Mode 9: the phrase of the increase for several clients appended to a text; the phrase stays
// whole within the 60 characters, and a text too long for both is shortened. A count of clients
// below 1 is refused with a box.
// Items: 1 clients, 2 the text (60), written back.
int ErhoehungAnhaengen(const Aufruf& a) {
  // At least one client: a count below would give an increase "um -1 * 3/10".
  const long auftraggeber = static_cast<int32_t>(
      MaskenAnzahl(a.Maske(), kMaske, a.Feld(1), "Die Zahl der Auftraggeber", {1, INT32_MAX})
          .Wert());
  a.TextSchreiben(2, kMaske, MitErhoehung(a.Text(2, kMaske, kErhoehungsText + 1), auftraggeber));
  return kDone;
}

// Mode 12: the citation of a fee row in one line, without "gem." and the closing provisions; it
// also becomes the mask's caption. A fee row or court class that has no citation empties the
// citation's field (the caption stays). In fine proceedings item 5 holds the defender kind that
// the frames (mode 2), the two-line citation (mode 5) and the fee rows (mode 6) read: the
// citation goes to the caption alone, and the kind chosen stays (written over, a chosen defender
// would turn into a court-appointed one).
// Items: 1 fee row, 2 court class (2), 3 proceeding kind (19), 4 fee-table code (4), 5
// fine-proceedings defender kind (19), read, and outside fine proceedings the citation, written;
// 6 custody flag (2).
int ZitatEinzeilig(const Aufruf& a) {
  const StrafZitatFall fall = ZitatFall(a, 6, 5);
  const std::optional<std::string> zitat = StrafZitatEinzeilig(fall);
  if (!zitat) {
    if (!fall.bussgeld) a.TextSchreiben(5, kMaske, "");
    return kDone;
  }
  if (a.Maske()) a.Maske()->SetCaption(zitat->c_str());
  if (!fall.bussgeld) a.TextSchreiben(5, kMaske, *zitat);
  return kDone;
}

}  // namespace kvi::verfahren
