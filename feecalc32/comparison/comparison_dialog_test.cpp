// The comparison "Gegenüberstellung BRAGO - RVG" driven by scripted user actions: opening, values
// and fees on both sides, a change of the kind of proceeding, a frame fee under a criminal kind,
// the deletion of positions with their difference rows, the refusals, and the two exports.
#include "feecalc32/comparison/comparison_dialog.h"

#include <gtest/gtest.h>

#include "feecalc32/exports.h"
#include "feecalc32/testing/comparison_testing.h"
#include "maskwin3/maskwin3.h"

namespace {

using kvi::Choose;
using kvi::Click;
using kvi::PressOk;
using kvi::Select;
using kvi::Type;
using kvi::testing::Block;
using kvi::testing::Dialoge;
using kvi::testing::EndZeile;
using kvi::testing::Meldungen;
using kvi::testing::NeueZeile;
using kvi::testing::Tun;
using kvi::testing::VergleichsBuero;
using kvi::testing::WertZeile;
using kvi::testing::Zeile;

// Rows of the BRAGO fee picker ("allgemein") and of the RVG one.
constexpr int kZeileProz1 = 6, kZeileProz2 = 7, kZeileVerh1 = 10;
// Row indices in the pickers' lists as the test office fills them; another order or a further
// entry there shifts them.
constexpr int kZeileRvg3100 = 1, kZeileRvg3104 = 2;

const std::string kProzText = "Prozeßgebühr § 31 I Nr. 1 BRAGO";
const std::string kProz2Text = "Prozeßgebühr § 32 II BRAGO";
const std::string kVerhText = "Verhandlungsgebühr § 31 I Nr. 2 BRAGO";

// Each pair is an offset and the text placed there: the 11 characters of the code end where the
// rate begins.
const std::string kProzBlock = Block({{0, "aGEBU0PROZ1"}, {11, "   10,00"}, {19, "10"}, {23, "1"}});
// Apart from the code this differs from kProzBlock in the place of the 1: 23 there for the basis
// fee, 28 here for the fee that brings a difference fee. kVerhBlock has neither.
const std::string kProz2Block =
    Block({{0, "aGEBU0PROZ2"}, {11, "   10,00"}, {19, "10"}, {28, "1"}});
const std::string kVerhBlock = Block({{0, "aGEBU0VERH1"}, {11, "   10,00"}, {19, "10"}});

// A value entered on a side (button W) and fees picked (button G).
std::vector<kvi::UserAction> WertEingabe(int knopf, const char* wert) {
  // The click opens the value dialog, so the typing and the OK after it act on that dialog and not
  // on the comparison.
  return {Click(knopf), Type(104, wert), PressOk()};
}
std::vector<kvi::UserAction> Gebuehren(int knopf, std::vector<int> zeilen) {
  // 108 is the picker's list here, though on the comparison it is the BRAGO value button; 1 is OK.
  return {Click(knopf), Select(108, std::move(zeilen)), Click(1)};
}
// Flattens the steps into one queue, in order. Execute is modal, so the whole script has to be
// queued before the dialog runs.
void Tun(const std::vector<std::vector<kvi::UserAction>>& schritte) {
  for (const auto& schritt : schritte)
    for (const kvi::UserAction& a : schritt) kvi::UserActions::Instance().Queue(a);
}

class Vergleich : public ::testing::Test {
 protected:
  // Runs the comparison on the script queued before; the dialog stays for inspection.
  void Ausfuehren() {
    dialog_ = std::make_unique<TDlg_BRAGO_RVG>(nullptr, buero_.Db());
    dialog_->Execute();
  }
  std::vector<std::string> Liste(int id) const {
    return static_cast<TListBox*>(dialog_->GetDlgItem(id))->Items();
  }
  int Markiert(int id) const {
    return static_cast<TListBox*>(dialog_->GetDlgItem(id))->GetSelIndex();
  }
  std::string Text(int id) const { return dialog_->GetDlgItem(id)->GetWindowText(); }
  bool Sichtbar(int id) const { return dialog_->GetDlgItem(id)->IsWindowVisible(); }
  std::vector<std::string> BragoListe() const { return Liste(30006); }
  std::vector<std::string> RvgListe() const { return Liste(101); }

  // Declared before the dialog and so destroyed after it, since the dialog keeps a pointer to this
  // office's database.
  VergleichsBuero buero_;
  std::unique_ptr<TDlg_BRAGO_RVG> dialog_;
};

TEST_F(Vergleich, OpensWithTwoEmptyListsAndTheKindAllgemein) {
  Ausfuehren();
  EXPECT_EQ(dialog_->GetWindowText(), "Gegenüberstellung BRAGO - RVG");
  EXPECT_EQ(BragoListe(), (std::vector<std::string>{EndZeile()}));
  EXPECT_EQ(RvgListe(), (std::vector<std::string>{EndZeile()}));
  EXPECT_EQ(Markiert(30006), 0);
  EXPECT_EQ(Markiert(101), 0);
  EXPECT_EQ(Text(106), "Die Summe der BRAGO - Gebühren beträgt: 0,00 EUR");
  EXPECT_EQ(Text(109), "Die Summe der RVG - Gebühren beträgt: 0,00 EUR");
  auto* art = static_cast<TComboBox*>(dialog_->GetDlgItem(103));
  EXPECT_EQ(art->Shown(), "allgemein");
  EXPECT_EQ(art->Items(),
            (std::vector<std::string>{
                "allgemein", "für Strafsachen - Wahlverteidiger",
                "für Strafsachen - Pflichtverteidiger", "für Bußgeldsachen - Wahlverteidiger",
                "für Bußgeldsachen - Pflichtverteidiger", "für Sozialgerichtsverfahren"}));
  for (int knopf : {108, 111, 116, 115, 130, 131, 114, 117, 113, 125, 132, 134})
    EXPECT_TRUE(Sichtbar(knopf)) << knopf;
  EXPECT_FALSE(Sichtbar(127));
  EXPECT_TRUE(dialog_->GetDlgItem(108)->HasFocus());
  auto* w = static_cast<CKVI_BitmapButton*>(dialog_->GetDlgItem(108));
  EXPECT_EQ(w->BitmapId(), 27);
  EXPECT_TRUE(w->HasBitmap());
}

TEST_F(Vergleich, AValueAndFeesOnEachSide) {
  Tun({WertEingabe(108, "10.000"), Gebuehren(116, {kZeileProz1, kZeileVerh1}),
       WertEingabe(114, "10.000"), Gebuehren(113, {kZeileRvg3100, kZeileRvg3104})});
  Ausfuehren();
  EXPECT_EQ(BragoListe(), (std::vector<std::string>{
                              WertZeile("10.000,00"), Zeile(kProzText, "486,00", kProzBlock),
                              Zeile(kVerhText, "486,00", kVerhBlock), EndZeile()}));
  // 1,3 and 1,2 of 486,00.
  EXPECT_EQ(RvgListe(), (std::vector<std::string>{
                            WertZeile("10.000,00"),
                            Zeile("Verfahrensgebühr Nr. 3100 VV, Verfahren im ersten Rechtszug",
                                  "631,80", Block({{0, "aGEBU03100"}, {11, "    1,30"}})),
                            Zeile("Terminsgebühr Nr. 3104 VV", "583,20",
                                  Block({{0, "aGEBU03104"}, {11, "    1,20"}})),
                            EndZeile()}));
  // 486,00 + 486,00; the value of 10.000,00 is not added in. The RVG sum is 631,80 + 583,20.
  EXPECT_EQ(Text(106), "Die Summe der BRAGO - Gebühren beträgt: 972,00 EUR");
  EXPECT_EQ(Text(109), "Die Summe der RVG - Gebühren beträgt: 1.215,00 EUR");
  // Value and two fees take rows 0 to 2, so the mark is on the end row, and the next entry goes in
  // before it.
  EXPECT_EQ(Markiert(30006), 3);
  EXPECT_TRUE(Meldungen().empty());
}

TEST_F(Vergleich, AChangedValueRecomputesTheFeesBelowIt) {
  // After the fee is inserted the mark is on the end row, which the change button refuses, so row
  // 0 is selected first. It lies above the last of the three rows, hence the recalculation.
  Tun({WertEingabe(108, "10.000"),
       Gebuehren(116, {kZeileProz1}),
       {Select(30006, {0}), Click(111)},
       {Type(104, "12.000"), PressOk()}});
  Ausfuehren();
  // NeueZeile stands for a recomputed row, whose amount has no leading blanks; Zeile is a row as
  // first inserted.
  EXPECT_EQ(BragoListe(),
            (std::vector<std::string>{WertZeile("12.000,00"),
                                      NeueZeile(kProzText, "526,00", kProzBlock), EndZeile()}));
  EXPECT_EQ(Markiert(30006), 0);
  EXPECT_EQ(Text(106), "Die Summe der BRAGO - Gebühren beträgt: 526,00 EUR");
}

TEST_F(Vergleich, AnotherKindEmptiesBothListsAndSwapsTheBragoButtons) {
  Tun({WertEingabe(108, "10.000"),
       Gebuehren(116, {kZeileProz1}),
       WertEingabe(114, "5.000"),
       {Choose(103, "für Strafsachen - Wahlverteidiger")}});
  Ausfuehren();
  EXPECT_EQ(BragoListe(), (std::vector<std::string>{EndZeile()}));
  EXPECT_EQ(RvgListe(), (std::vector<std::string>{EndZeile()}));
  EXPECT_EQ(Text(106), "Die Summe der BRAGO - Gebühren beträgt: 0,00 EUR");
  // Four BRAGO buttons give way to 127; delete, empty and the RVG buttons are not touched by the
  // kind.
  for (int knopf : {108, 111, 116, 115}) EXPECT_FALSE(Sichtbar(knopf)) << knopf;
  for (int knopf : {127, 130, 131, 114, 117, 113, 125, 132, 134})
    EXPECT_TRUE(Sichtbar(knopf)) << knopf;
  EXPECT_TRUE(dialog_->GetDlgItem(127)->HasFocus());
}

TEST_F(Vergleich, AFrameFeeAtItsMiddleUnderACriminalKind) {
  // No value is entered first: a frame fee does without one. Click(2) cancels the picker, yet the
  // row stays, since the picker writes to the list itself and hands back no selection.
  Tun({{Choose(103, "für Strafsachen - Wahlverteidiger"), Click(127)},
       {Select(108, {3}), Click(126), Click(2)}});
  Ausfuehren();
  EXPECT_EQ(BragoListe(),
            (std::vector<std::string>{"Hauptverhandlung - AG\t355,00\taPAUS", EndZeile()}));
  EXPECT_EQ(Text(106), "Die Summe der BRAGO - Gebühren beträgt: 355,00 EUR");
  // Dialogs are recorded as they close, so the picker comes before the comparison; the assertion
  // guards the index below.
  ASSERT_GE(Dialoge().size(), 1u);
  EXPECT_EQ(Dialoge()[0].caption, "Gebührenauswahl - BRAGO - Strafsachen - Wahlverteidiger");
}

// The BRAGO list with a basis fee on 10.000 and a fee with difference fee on 15.000.
std::vector<std::vector<kvi::UserAction>> MitDifferenz() {
  // Leaves seven BRAGO rows: 0 value 10.000, 1 PROZ1, 2 value 15.000, 3 PROZ2, 4 and 5 its
  // difference rows, 6 the end row. The row numbers selected in the deletion tests refer to this
  // layout.
  return {WertEingabe(108, "10.000"), Gebuehren(116, {kZeileProz1}),
          WertEingabe(108, "15.000"), Gebuehren(116, {kZeileProz2}),
          WertEingabe(114, "10.000"), Gebuehren(113, {kZeileRvg3100})};
}
// Built with Zeile, not NeueZeile: deleting on the BRAGO side must not even recompute the RVG
// rows.
const std::vector<std::string> kRvgNachher = {
    WertZeile("10.000,00"),
    Zeile("Verfahrensgebühr Nr. 3100 VV, Verfahren im ersten Rechtszug", "631,80",
          Block({{0, "aGEBU03100"}, {11, "    1,30"}})),
    EndZeile()};

TEST_F(Vergleich, DeletingAFeeTakesItsDifferenceRows) {
  auto schritte = MitDifferenz();
  // Row 4 is the middle of the position in rows 3 to 5; the mark need not be on the first row to
  // delete the whole position.
  schritte.push_back({Select(30006, {4}), Click(130)});
  Tun(schritte);
  Ausfuehren();
  // The rows below the deleted ones are recomputed, their amounts without leading blanks.
  EXPECT_EQ(BragoListe(), (std::vector<std::string>{WertZeile("10.000,00"),
                                                    NeueZeile(kProzText, "486,00", kProzBlock),
                                                    WertZeile("15.000,00"), EndZeile()}));
  EXPECT_EQ(Markiert(30006), 3);
  EXPECT_EQ(Text(106), "Die Summe der BRAGO - Gebühren beträgt: 486,00 EUR");
  EXPECT_EQ(RvgListe(), kRvgNachher);
}

TEST_F(Vergleich, DeletingAValueTakesTheDifferenceRowsAndRecomputes) {
  auto schritte = MitDifferenz();
  // The search from row 3 meets the heading at 4 and removes 4 and 5; then row 2 goes, and PROZ2
  // moves up into its place as a position of its own.
  schritte.push_back({Select(30006, {2}), Click(130)});
  Tun(schritte);
  Ausfuehren();
  // Before: 486,00 + 566,00 + 80,00 (5/10 of 301,00 lowered to 566,00 - 486,00).
  // After: the fee of 15.000 stands under the value of 10.000.
  EXPECT_EQ(BragoListe(), (std::vector<std::string>{
                              WertZeile("10.000,00"), NeueZeile(kProzText, "486,00", kProzBlock),
                              NeueZeile(kProz2Text, "486,00", kProz2Block), EndZeile()}));
  EXPECT_EQ(Markiert(30006), 2);
  EXPECT_EQ(Text(106), "Die Summe der BRAGO - Gebühren beträgt: 972,00 EUR");
  EXPECT_EQ(RvgListe(), kRvgNachher);
}

TEST_F(Vergleich, TheDifferenceFeeInTheList) {
  Tun(MitDifferenz());
  Ausfuehren();
  // The difference of the values is 15.000 - 10.000 = 5.000. Half of its fee of 301,00 would be
  // 150,50, above the gap of 80,00 between the two fees, so 80,00 is charged. The heading row has
  // no amount.
  EXPECT_EQ(BragoListe(),
            (std::vector<std::string>{
                WertZeile("10.000,00"), Zeile(kProzText, "486,00", kProzBlock),
                WertZeile("15.000,00"), Zeile(kProz2Text, "566,00", kProz2Block),
                "5/10 Differenzprozeßgeb.\t\t" + Block({{0, "ADIFF1"}}),
                Zeile("(WERT: 5.000,00 EUR)", "80,00", Block({{0, "aDIFF2"}})), EndZeile()}));
  EXPECT_EQ(Text(106), "Die Summe der BRAGO - Gebühren beträgt: 1.132,00 EUR");
}

TEST_F(Vergleich, RefusalsOfFeeValueChangeAndDeletion) {
  // On a fresh list the end row is marked. It has no value above it, is no value row and can't be
  // deleted, so each of the three clicks per side is refused.
  Tun({{Click(116), Click(111), Click(130), Click(113), Click(117), Click(132)}});
  Ausfuehren();
  EXPECT_EQ(Meldungen(), (std::vector<std::string>{
                             "Systemmeldung: Bitte geben Sie einen Streitwert an.",
                             "Systemmeldung: Es wurde kein vorhandener Streitwert ausgewählt",
                             "21005 Diese Zeile darf nicht gelöscht werden.",
                             "Systemmeldung: Bitte geben Sie einen Streitwert an.",
                             "Systemmeldung: Es wurde kein vorhandener Streitwert ausgewählt",
                             "21005 Diese Zeile darf nicht gelöscht werden."}));
  std::vector<unsigned> stile;
  for (const kvi::JournalEntry& e : kvi::Journal::Instance().Entries()) {
    if (e.kind == kvi::JournalEntry::Kind::Box) stile.push_back(e.style);
    // The engine's messages go without owner window.
    if (e.kind == kvi::JournalEntry::Kind::Message) {
      EXPECT_EQ(e.window, nullptr);
    }
  }
  // Four styles for six refusals, since the two about deletion are messages, not boxes.
  // MB_APPLMODAL is 0 and so does not show up.
  EXPECT_EQ(stile, (std::vector<unsigned>{MB_ICONEXCLAMATION, MB_OK, MB_ICONEXCLAMATION, MB_OK}));
  // No picker and no value dialog opened: only the comparison closed.
  EXPECT_EQ(Dialoge().size(), 1u);
  EXPECT_EQ(BragoListe(), (std::vector<std::string>{EndZeile()}));
  EXPECT_TRUE(dialog_->GetDlgItem(108)->HasFocus());
}

TEST_F(Vergleich, EmptyingOneSide) {
  Tun({WertEingabe(108, "10.000"),
       Gebuehren(116, {kZeileProz1}),
       WertEingabe(114, "10.000"),
       {Click(131)}});
  Ausfuehren();
  EXPECT_EQ(BragoListe(), (std::vector<std::string>{EndZeile()}));
  EXPECT_EQ(Markiert(30006), 0);
  EXPECT_EQ(Text(106), "Die Summe der BRAGO - Gebühren beträgt: 0,00 EUR");
  // Still there: 131 works on its own side alone.
  EXPECT_EQ(RvgListe(), (std::vector<std::string>{WertZeile("10.000,00"), EndZeile()}));
}

TEST(Exports, TheComparisonFromAMaskAndFromAWindow) {
  VergleichsBuero buero;
  CKVI_Window maske(buero.Db(), nullptr, "Kostenblatt");
  // Click(1) closes the comparison itself with OK; without such a click the second run below ends
  // as cancelled.
  Tun({WertEingabe(108, "10.000"), Gebuehren(116, {kZeileProz1}), {Click(1)}});
  EXPECT_EQ(KaViKorStartDlgBRAGO(&maske, 0, nullptr), 0);
  const std::vector<kvi::JournalEntry> dialoge = Dialoge();
  ASSERT_EQ(dialoge.size(), 3u);
  const kvi::JournalEntry& vergleich = dialoge[2];
  EXPECT_EQ(vergleich.caption, "Gegenüberstellung BRAGO - RVG");
  EXPECT_EQ(vergleich.answer, IDOK);
  EXPECT_NE(std::find(vergleich.details.begin(), vergleich.details.end(),
                      "Text 106: Die Summe der BRAGO - Gebühren beträgt: 486,00 EUR"),
            vergleich.details.end());

  // Drops the entries of the first run, so that the count below is of the second alone.
  kvi::Journal::Instance().Clear();
  // 0 here too, though the dialog is cancelled: the result does not tell how it was closed.
  EXPECT_EQ(KVI_KorDlgBRAGO(maske.GetHandle(), buero.Db()), 0);
  ASSERT_EQ(Dialoge().size(), 1u);
  EXPECT_EQ(Dialoge()[0].answer, IDCANCEL);
}

}  // namespace
