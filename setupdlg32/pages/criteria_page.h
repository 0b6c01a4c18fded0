// The euro-changeover criteria page (`TIS5checkDlg`, dialogs 1004 and 1005): nine boxes that the
// user ticks one by one, each click answered with its question; "&Weiter >" is enabled only
// while all nine are ticked. Dialog 1005 has a hidden button 309 that ticks them all.
#pragma once

#include "setupdlg32/pages/wizard_page.h"

namespace kvi::setup {

constexpr int kErstesKriterium = 300;
constexpr int kLetztesKriterium = 308;
constexpr int kAlleKriterien = 309;

// The label of criterion box `id` (300 to 308) and the message its click shows.
const char* KriteriumText(int id);
const char* KriteriumMeldung(int id);

}  // namespace kvi::setup

class TIS5checkDlg : public TDlg {
 public:
  TIS5checkDlg(TWindow* parent, int resourceId, TModule* module);

  void SetupWindow() override;
  bool Find(TEventInfo& info) override;

 private:
  void KriteriumGeklickt(int id);
  void AlleBestaetigen();
  void WeiterFreigeben();
};
