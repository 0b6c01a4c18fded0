/*
 * Runs the small dialog that puts a matter value into a comparison list. SetupWindow sets the
 * caption by mode and, in mode "Q", fills the edit from the selected row; the Ok button leads
 * through Find to WertUebernehmen. That method checks the typed text, then the number held by the
 * edit, and only then changes the list and closes. A refusal leaves the list untouched and returns
 * the focus to the edit.
 */
#include "feecalc32/comparison/value_dialog.h"

#include <algorithm>

#include "common/gate.h"
#include "feecalc32/comparison/comparison_rows.h"
#include "feecalc32/comparison/library_module.h"
#include "officecore3/officecore3.h"

namespace {

constexpr int kLabel = 131;
constexpr int kBetrag = 104;
// Both the upper limit of the edit and the bound of the check in WertUebernehmen; the two must
// stay equal.
constexpr double kHoechsterWert = 99999999.99;

}  // namespace

constinit TResponseTableEntry<TWertNeuDlg> TWertNeuDlg::Responses[] = {
    EvClicked(IDOK, &TWertNeuDlg::WertUebernehmen),
};

// A null mode becomes an empty text. Only "Q" is ever compared, so every other mode inserts a new
// value.
TWertNeuDlg::TWertNeuDlg(TWindow* parent, int resourceId, TModule* module, CKVI_IsamKavi*,
                         CKVI_ListView* list, const char* mode)
    : TDialog(parent, resourceId, module),
      liste_(list),
      modus_(mode ? mode : ""),
      label_(this, kLabel),
      betrag_(this, kBetrag, 2, false, 0, kHoechsterWert, 0, 0, 15) {}

TWertNeuDlg::~TWertNeuDlg() = default;

bool TWertNeuDlg::Find(TEventInfo& info) {
  return kvi::GeschuetztFinden(this, Responses, info) || TDialog::Find(info);
}

void TWertNeuDlg::SetupWindow() {
  TDialog::SetupWindow();
  if (modus_ != "Q") {
    SetCaption("Gegenstandswert eingeben");
    return;
  }
  // Without a list or a selected row the edit is not prefilled.
  const int markiert = liste_ ? liste_->KVI_GetSelIndex() : -1;
  if (markiert >= 0) {
    std::string wert;
    kvi::VergleichsFeldLesen(liste_, markiert, 2, wert);
    betrag_.KVI_MoveFloatToField(kvi::ZahlDesTextes(wert));
  }
  SetCaption("Gegenstandswert ändern");
}

void TWertNeuDlg::WertUebernehmen() {
  // The edit reads a value above its range as its limit: such a value is refused, never cut.
  const kvi::Geprueft<double> getippt =
      kvi::ZahlLesen(betrag_.GetWindowText(), "Der Gegenstandswert", kvi::kJedeEndlicheZahl);
  // Text that is no number passes this check, since `getippt` then holds no value; the test for <=
  // 0 below has to catch it.
  if (getippt && *getippt > kHoechsterWert) {
    MessageBoxExA(GetHandle(), "Ein Betrag über 99.999.999,99 ist nicht zulässig!!",
                  "Systemmeldung", MB_SYSTEMMODAL | MB_ICONEXCLAMATION, 0);
    betrag_.SetFocus();
    return;
  }
  double wert = 0;
  betrag_.KVI_MoveFieldToFloatBuff(&wert);
  if (wert <= 0) {
    MessageBoxExA(GetHandle(), "Ein Betrag <= 0 ist nicht zulässig!!", "Systemmeldung",
                  MB_SYSTEMMODAL | MB_ICONEXCLAMATION, 0);
    betrag_.SetFocus();
    return;
  }
  std::string zeile = "Gegenstandswert";
  kvi::VergleichsZeileBilden(zeile, wert, "_WERT0", "", "WERT");
  if (liste_) {
    // Without a selected row the value goes before the end row.
    const int markiert = liste_->KVI_GetSelIndex();
    // With two rows and none selected the index is 2 - 1 = 1, the place of the end row, which
    // moves down. An empty list gives -1, which std::max below raises to 0.
    const int index = markiert >= 0 ? markiert : liste_->KVI_GetCount() - 1;
    if (modus_ == "Q" && markiert >= 0) {
      liste_->KVI_DelEntry(index);
      liste_->KVI_InsertEntry(index, zeile.c_str());
      // Deleting the row took the selection with it, so the new row at the same index is selected
      // again.
      liste_->KVI_SetSelIndex(index, true);
    } else if (modus_ != "Q") {
      liste_->KVI_InsertEntry(std::max(index, 0), zeile.c_str());
    }
  }
  CloseWindow(IDOK);
}
