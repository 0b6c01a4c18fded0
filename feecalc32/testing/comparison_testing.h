// Helpers of the tests of the BRAGO/RVG comparison: an office with the comparison's catalogue
// (testing/comparison_catalogue.fixture), a list view on a window of its own, and the rows of the
// comparison lists written by hand, character by character.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "isamdb/fixture.h"
#include "officecore3/testing.h"
#include "owl/actions.h"
#include "uibase3/uibase3.h"

namespace kvi::testing {

// An office with the comparison's catalogue; the journal and the user actions empty.
class VergleichsBuero : public TestOffice {
 public:
  explicit VergleichsBuero(bool katalog = true, const std::string& weitere = "") {
    std::string error;
    if (katalog) {
      const std::string datei =
          std::string(KVI_SOURCE_DIR) + "/feecalc32/testing/comparison_catalogue.fixture";
      EXPECT_TRUE(isam::LoadFixtureFile(Db()->Engine(), datei, &error)) << error;
    }
    Load(weitere);
    Journal::Instance().Clear();
    UserActions::Instance().Clear();
  }
  ~VergleichsBuero() { UserActions::Instance().Clear(); }
};

// A text with the pieces at their positions, blank elsewhere, `laenge` characters long.
inline std::string Stellen(std::initializer_list<std::pair<std::size_t, std::string>> teile,
                           std::size_t laenge) {
  std::string text(laenge, ' ');
  for (const auto& [stelle, teil] : teile) text.replace(stelle, teil.size(), teil);
  return text;
}
// An 80-character code block.
inline std::string Block(std::initializer_list<std::pair<std::size_t, std::string>> teile) {
  return Stellen(teile, 80);
}
inline std::string Rechts(const std::string& text, std::size_t breite) {
  return std::string(breite > text.size() ? breite - text.size() : 0, ' ') + text;
}

// A value row: "Gegenstandswert" in 20 characters, the value in 16, " EUR".
inline std::string WertZeile(const std::string& wert) {
  return Stellen({{0, "Gegenstandswert"}}, 20) + Rechts(wert, 16) + " EUR\t\t" +
         Block({{0, "_WERT0"}});
}
// A row as the engine inserts it: the amount right-aligned in 12 characters.
inline std::string Zeile(const std::string& text, const std::string& betrag,
                         const std::string& block) {
  return text + "\t" + Rechts(betrag, 12) + "\t" + block;
}
// A row as the recomputation writes it: the amount without leading blanks.
inline std::string NeueZeile(const std::string& text, const std::string& betrag,
                             const std::string& block) {
  return text + "\t" + betrag + "\t" + block;
}
inline std::string EndZeile() {
  return "\t\t_LEER";
}

// The closing dialogs recorded in the journal, in their order (notes left out).
inline std::vector<JournalEntry> Dialoge() {
  std::vector<JournalEntry> dialoge;
  for (const JournalEntry& e : Journal::Instance().Entries())
    if (e.kind == JournalEntry::Kind::Dialog && e.text.empty()) dialoge.push_back(e);
  return dialoge;
}
// The message boxes shown ("caption: text") and the numbered messages ("number text").
inline std::vector<std::string> Meldungen() {
  std::vector<std::string> meldungen;
  for (const JournalEntry& e : Journal::Instance().Entries()) {
    if (e.kind == JournalEntry::Kind::Box) meldungen.push_back(e.caption + ": " + e.text);
    if (e.kind == JournalEntry::Kind::Message)
      meldungen.push_back(std::to_string(e.number) + " " + e.text);
  }
  return meldungen;
}
inline void Tun(std::initializer_list<UserAction> aktionen) {
  for (const UserAction& a : aktionen) UserActions::Instance().Queue(a);
}

// The first column of each row of a picker's list (control 108).
inline std::vector<std::string> ErsteSpalte(const TDialog& dialog) {
  std::vector<std::string> spalte;
  for (const std::string& zeile : static_cast<TListBox*>(dialog.GetDlgItem(108))->Items())
    spalte.push_back(zeile.substr(0, zeile.find('\t')));
  return spalte;
}

// A list view of a comparison side on a window of its own.
struct VergleichsListe {
  VergleichsListe() : liste(&fenster, 30006, nullptr) {}
  void Setzen(const std::vector<std::string>& zeilen, int markiert) {
    liste.KVI_ClearEntrys();
    for (const std::string& z : zeilen) liste.KVI_AddEntry(z.c_str());
    liste.KVI_SetSelIndex(markiert, true);
  }
  std::vector<std::string> Zeilen() const { return liste.Items(); }

  TWindow fenster;
  CKVI_ListView liste;
};

}  // namespace kvi::testing
