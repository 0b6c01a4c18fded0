/*
 * Backs a dialog page on which every criterion must be ticked before the user can go on. A
 * constant table supplies the label and message of each box. SetupWindow starts with the forward
 * button disabled, Find turns clicks on the boxes and on button 309 into calls stored in the
 * event, and those handlers set the button again. The page keeps no tick state of its own: it is
 * read back from the controls after each click.
 */
#include "setupdlg32/pages/criteria_page.h"

namespace kvi::setup {
namespace {

struct Kriterium {
  int id;
  const char* text;
  const char* meldung;  // null: the label
};

// In the order of the dialog.
constexpr Kriterium kKriterien[] = {
    {300,
     "Sie haben eine extra Datensicherung Ihres Datenbestandes vor dieser Konvertierung "
     "angefertigt ?",
     "Sie haben eine extra Datensicherung Ihres Datenbestandes\nvor dieser Konvertierung "
     "angefertigt ?"},
    {305,
     "Sie haben sich vergewissert, dass das Protokoll dieser Datensicherung keinen Fehler "
     "aufweist ?",
     "Sie haben sich vergewissert, \ndass das Protokoll dieser Datensicherung keinen Fehler "
     "aufweist ?"},
    {301, "Sie haben die Richtlinien für die Euroumstellung gelesen ?", nullptr},
    {302, "Sie haben bis einschließlich 2000 alle Jahresabschlüsse gefertigt ?", nullptr},
    {303, "Sie haben alle Monate im Jahre 2001 verbucht ?", nullptr},
    {304, "Sie verfügen über ausreichend freien Festsplattenspeicher für die Konvertierung ?",
     nullptr},
    {306, "Sie haben den Server neu gestartet ?", nullptr},
    {307, "Sie haben alle Router ausgeschaltet, sofern Sie überörtliche Büros betreiben ?",
     "Sie haben alle Router ausgeschaltet, \nsofern Sie überörtliche Büros betreiben ?"},
    {308, "Sie haben alle Arbeitsplätze, auf denen Nordavel installiert ist, ausgeschaltet ?",
     "Sie haben alle Arbeitsplätze, \nauf denen Nordavel installiert ist, ausgeschaltet ?"},
};

// Linear search, so the table may stay in dialog order: 305 stands second there. An id outside the
// table gives null, which both callers turn into an empty string.
const Kriterium* KriteriumMit(int id) {
  for (const Kriterium& k : kKriterien)
    if (k.id == id) return &k;
  return nullptr;
}

}  // namespace

const char* KriteriumText(int id) {
  const Kriterium* k = KriteriumMit(id);
  return k ? k->text : "";
}

const char* KriteriumMeldung(int id) {
  const Kriterium* k = KriteriumMit(id);
  // An unknown id gives "", a null message falls back to the label. So 301 shows its label, while
  // 300 shows its own text with the line break.
  return !k ? "" : k->meldung ? k->meldung : k->text;
}

}  // namespace kvi::setup

TIS5checkDlg::TIS5checkDlg(TWindow* parent, int resourceId, TModule* module)
    : TDlg(parent, resourceId, module) {}

void TIS5checkDlg::SetupWindow() {
  TDlg::SetupWindow();
  // Centred once more; "&Weiter >" waits for all nine boxes.
  if (TWindow* weiter = GetDlgItem(kvi::setup::kWeiter)) weiter->EnableWindow(false);
}

bool TIS5checkDlg::Find(TEventInfo& info) {
  if (info.Msg == WM_COMMAND && info.NotifyCode == BN_CLICKED) {
    if (info.Id >= kvi::setup::kErstesKriterium && info.Id <= kvi::setup::kLetztesKriterium) {
      // The id is copied into the closure, so the stored call does not depend on info once Find
      // has returned.
      info.Call = [this, id = info.Id] {
        KriteriumGeklickt(id);
        return 0L;
      };
      return true;
    }
    if (info.Id == kvi::setup::kAlleKriterien) {
      info.Call = [this] {
        AlleBestaetigen();
        return 0L;
      };
      return true;
    }
  }
  // The three closing buttons and the key messages are handled in TDlg::Find, so whatever is not a
  // criterion must be passed on.
  return TDlg::Find(info);
}

void TIS5checkDlg::KriteriumGeklickt(int id) {
  // The box is shown for unticking as well, since the state is not looked at here. It is modal, so
  // the button is updated only after the user has dismissed it.
  MessageBoxA(GetHandle(), kvi::setup::KriteriumMeldung(id), "Euroumstellung", MB_OK);
  WeiterFreigeben();
}

void TIS5checkDlg::AlleBestaetigen() {
  // The button is set directly, without the check in WeiterFreigeben. A box that the dialog does
  // not have is skipped here.
  if (TWindow* weiter = GetDlgItem(kvi::setup::kWeiter)) weiter->EnableWindow(true);
  for (int id = kvi::setup::kErstesKriterium; id <= kvi::setup::kLetztesKriterium; ++id)
    if (auto* box = Steuerelement<TCheckBox>(id)) box->Check();
}

void TIS5checkDlg::WeiterFreigeben() {
  bool alle = true;
  for (int id = kvi::setup::kErstesKriterium; id <= kvi::setup::kLetztesKriterium; ++id) {
    const auto* box = Steuerelement<TCheckBox>(id);
    // A missing box counts as not ticked, and so does any state other than BF_CHECKED. With 300 to
    // 307 ticked and 308 clear, alle ends up false and the button is disabled.
    alle = alle && box && box->GetCheck() == BF_CHECKED;
  }
  if (TWindow* weiter = GetDlgItem(kvi::setup::kWeiter)) weiter->EnableWindow(alle);
}
