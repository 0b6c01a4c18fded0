// The office page (`TBGDlg`, dialog 1002): the offices that the workstation analysis listed in
// the update file, each with its total size in kB; the offices the user selects are written into
// the update file's section "ConvBueros" for the changeover, and their sizes added up.
#pragma once

#include <cstdint>
#include <string>

#include "setupdlg32/pages/wizard_page.h"

namespace kvi::setup {

constexpr int kBueroListe = 415;
constexpr std::size_t kNamensBreite = 100;  // the size text begins at column 100 of a row

}  // namespace kvi::setup

class TBGDlg : public TDlg {
 public:
  // `updateFile`: the path of the update file (at most 127 characters are kept).
  TBGDlg(TWindow* parent, int resourceId, TModule* module, const char* updateFile);

  void SetupWindow() override;

  // The total in kB of the offices chosen, capped at the largest 32-bit number.
  int32_t Gesamt() const { return gesamt_; }

 protected:
  void Schliessen(int button) override;

 private:
  std::string datei_;
  int32_t gesamt_ = 0;
};
