#include "sheetcore/mask_helpers/list_upkeep.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "maskfield32/maskfield32.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

namespace {

// The two pairs of amounts of an amount list.
constexpr Spalte kErsterBetrag{11, 10};
constexpr Spalte kZweiterBetrag{21, 10};
constexpr Spalte kErsterZusatz{70, 10};
constexpr Spalte kZweiterZusatz{80, 10};

// The name of a participant line, and the placeholder that stands there for no participant.
constexpr Spalte kBeteiligtenName{40, 17};
constexpr std::string_view kPlatzhalterBeteiligter = "DUMMY-BETEILIGTER";
constexpr std::size_t kBeteiligtenZeile = 199;

}  // namespace

void BetragsSpaltenFalten(TListBox& liste) {
  // Every line is folded before the list is written: an amount that is no number or a sum that
  // does not fit its column refuses the list as a whole (Verweigert).
  const std::string null = ZahlFuerSpalte(0, kErsterZusatz.breite);
  const auto betrag = [](const std::string& zeile, Spalte spalte) {
    return ZeilenZahl(zeile, spalte, "Der Betrag").Wert();
  };
  JedeZeileUmschreiben(liste, [&](std::string& zeile) {
    const double erster = betrag(zeile, kErsterBetrag) + betrag(zeile, kErsterZusatz);
    const double zweiter = betrag(zeile, kZweiterBetrag) + betrag(zeile, kZweiterZusatz);
    SetLineField(zeile, kErsterBetrag, ZahlFuerSpalte(erster, kErsterBetrag.breite));
    SetLineField(zeile, kZweiterBetrag, ZahlFuerSpalte(zweiter, kZweiterBetrag.breite));
    SetLineField(zeile, kErsterZusatz, null);
    SetLineField(zeile, kZweiterZusatz, null);
    return true;
  });
}

void PlatzhalterBeteiligteEntfernen(TListBox& liste) {
  for (int i = 0; i < liste.GetCount();) {
    const std::string zeile = ReadListLine(liste, i, kBeteiligtenZeile);
    if (LineField(zeile, kBeteiligtenName) == kPlatzhalterBeteiligter)
      liste.DeleteString(i);  // the next line moves into its place
    else
      ++i;
  }
}

void AuswahlUebertragen(const TListBox& von, TListBox& nach) {
  const std::vector<int> auswahl = SelectedLines(von);
  if (!auswahl.empty()) nach.SetSelIndexes(auswahl.data(), static_cast<int>(auswahl.size()), true);
}

}  // namespace kvi
