// The matter-value entry: a new value before the selected row, a value changed in place, and the
// refusal of a value of 0 or below with the dialog left open.
#include "feecalc32/comparison/value_dialog.h"

#include <gtest/gtest.h>

#include "feecalc32/comparison/library_module.h"
#include "feecalc32/testing/comparison_testing.h"

namespace {

using kvi::PressCancel;
using kvi::PressOk;
using kvi::Type;
using kvi::testing::Dialoge;
using kvi::testing::EndZeile;
using kvi::testing::Meldungen;
using kvi::testing::Tun;
using kvi::testing::VergleichsBuero;
using kvi::testing::VergleichsListe;
using kvi::testing::WertZeile;

// Execute works through the inputs queued with Tun, so each test must queue them before calling
// this. The null stands for the database parameter, which the constructor ignores.
int Ausfuehren(VergleichsListe& l, int vorlage, const char* modus) {
  TWertNeuDlg dialog(&l.fenster, vorlage, kvi::BibliotheksModul(), nullptr, &l.liste, modus);
  return dialog.Execute();
}

TEST(TWertNeuDlg, ANewValueGoesBeforeTheSelectedRow) {
  VergleichsBuero buero(false);
  VergleichsListe l;
  // The second argument is the row selected at the start, here the end row.
  l.Setzen({EndZeile()}, 0);
  // The point separates thousands: "10.000" becomes the row value 10.000,00.
  Tun({Type(104, "10.000"), PressOk()});
  EXPECT_EQ(Ausfuehren(l, 6, "W"), IDOK);
  EXPECT_EQ(l.Zeilen(), (std::vector<std::string>{WertZeile("10.000,00"), EndZeile()}));
  // The selection stays on the end row, which the insertion moved from index 0 to 1.
  EXPECT_EQ(l.liste.KVI_GetSelIndex(), 1);
  // A second value before the first.
  l.liste.KVI_SetSelIndex(0, true);
  // Presses the button by its id 1 instead of PressOk, and runs on template 3 instead of 6; both
  // must lead to the same handler. "2.500,5" is filled up to two decimals.
  Tun({Type(104, "2.500,5"), kvi::Click(1)});
  EXPECT_EQ(Ausfuehren(l, 3, "W"), IDOK);
  EXPECT_EQ(l.Zeilen(),
            (std::vector<std::string>{WertZeile("2.500,50"), WertZeile("10.000,00"), EndZeile()}));
  EXPECT_EQ(l.liste.KVI_GetSelIndex(), 1);
  // Both runs are counted, since they share one VergleichsBuero.
  ASSERT_EQ(Dialoge().size(), 2u);
  EXPECT_EQ(Dialoge()[0].caption, "Gegenstandswert eingeben");
}

TEST(TWertNeuDlg, TheSelectedValueChangedInPlace) {
  VergleichsBuero buero(false);
  VergleichsListe l;
  l.Setzen({WertZeile("10.000,00"), EndZeile()}, 0);
  // The dialog shows the selected value.
  Tun({PressCancel()});
  // Cancelling does not reach WertUebernehmen, so the list checked below must be unchanged
  // although the edit was prefilled.
  EXPECT_EQ(Ausfuehren(l, 6, "Q"), IDCANCEL);
  ASSERT_EQ(Dialoge().size(), 1u);
  EXPECT_EQ(Dialoge()[0].caption, "Gegenstandswert ändern");
  EXPECT_EQ(Dialoge()[0].details[0], "Text 131: Gegenstandswert:");
  EXPECT_EQ(Dialoge()[0].details[1], "Eingabe 104: 10.000,00");
  EXPECT_EQ(l.Zeilen(), (std::vector<std::string>{WertZeile("10.000,00"), EndZeile()}));

  Tun({Type(104, "12.000"), PressOk()});
  EXPECT_EQ(Ausfuehren(l, 6, "Q"), IDOK);
  EXPECT_EQ(l.Zeilen(), (std::vector<std::string>{WertZeile("12.000,00"), EndZeile()}));
  // The old row is deleted and a new one inserted at index 0, so this holds only because the
  // handler selects the row again.
  EXPECT_EQ(l.liste.KVI_GetSelIndex(), 0);
}

TEST(TWertNeuDlg, AValueOfZeroOrBelowIsRefusedAndTheDialogStaysOpen) {
  // "kein Betrag" is not a number: it passes the check of the upper limit and is refused by the
  // same box as 0.
  for (const char* eingabe : {"0", "-5", "0,00", "kein Betrag"}) {
    VergleichsBuero buero(false);
    VergleichsListe l;
    l.Setzen({EndZeile()}, 0);
    Tun({Type(104, eingabe), PressOk()});
    // The script contains no cancel. A result other than IDOK shows that the Ok button did not
    // close the dialog.
    EXPECT_EQ(Ausfuehren(l, 6, "W"), IDCANCEL) << eingabe;
    EXPECT_EQ(Meldungen(),
              (std::vector<std::string>{"Systemmeldung: Ein Betrag <= 0 ist nicht zulässig!!"}));
    const kvi::JournalEntry& box = kvi::Journal::Instance().Entries().front();
    EXPECT_EQ(box.style, MB_SYSTEMMODAL | MB_ICONEXCLAMATION);
    EXPECT_EQ(l.Zeilen(), (std::vector<std::string>{EndZeile()})) << eingabe;
    ASSERT_EQ(Dialoge().size(), 1u);
    // The handler puts the focus back on the edit, ready for another entry.
    EXPECT_EQ(Dialoge()[0].details.back(), "Fokus: 104");
  }
}

// A value beyond what the edit holds is refused with a box, never cut to 99.999.999,99.
TEST(TWertNeuDlg, AValueBeyondTheEditIsRefusedAndTheDialogStaysOpen) {
  VergleichsBuero buero(false);
  VergleichsListe l;
  l.Setzen({EndZeile()}, 0);
  Tun({Type(104, "123.456.789,00"), PressOk()});
  EXPECT_EQ(Ausfuehren(l, 6, "W"), IDCANCEL);
  // Exactly one box: the handler returns right after refusing 123.456.789,00, so neither the check
  // for <= 0 nor the list is reached.
  EXPECT_EQ(Meldungen(), (std::vector<std::string>{
                             "Systemmeldung: Ein Betrag über 99.999.999,99 ist nicht zulässig!!"}));
  EXPECT_EQ(l.Zeilen(), (std::vector<std::string>{EndZeile()}));
}

}  // namespace
