/*
 * Fills a list box with named entries and keeps the description text and the page's result in step
 * with the selected row. The constructor stores its own copy of the entries, and SetupWindow lists
 * them and selects the first. From then on the list's row number is used directly as the index
 * into eintraege_, for selecting, comparing and painting alike.
 */
#include "setupdlg32/pages/icon_list_page.h"

#include <cstring>

namespace {

constexpr int kSymbolHoehe = 32;  // the system's icon height

}  // namespace

TChkDlg::TChkDlg(TWindow* parent, int resourceId, TModule* module,
                 const std::vector<kvi::setup::SymbolEintrag>& entries)
    : TDlg(parent, resourceId, module) {
  for (const kvi::setup::SymbolEintrag& eintrag : entries) {
    // This ends the loop and does not skip: of the names "A", "" and "B" only "A" is kept. The
    // size is tested before the entry is added, so a ninth one is dropped.
    if (eintrag.name.empty() ||
        static_cast<int>(eintraege_.size()) == kvi::setup::kHoechstensEintraege)
      break;
    eintraege_.push_back(eintrag);
  }
}

int TChkDlg::Zeilenhoehe() {
  return kSymbolHoehe + 2;
}

void TChkDlg::SetupWindow() {
  TDlg::SetupWindow();
  auto* liste = Steuerelement<TListBox>(kvi::setup::kSymbolListe);
  if (!liste) return;
  for (const kvi::setup::SymbolEintrag& eintrag : eintraege_)
    liste->AddString(eintrag.name.c_str());
  // Without entries nothing is selected and ergebnis_ stays empty.
  if (eintraege_.empty()) return;
  liste->SetSelIndex(0);
  for (int zeile = 0; zeile < liste->GetCount(); ++zeile) ZeichneZeile(zeile, zeile == 0, false);
  // Selecting a row from code sends no LBN_SELCHANGE, so the description and result of the first
  // row are set by this call.
  AuswahlGeaendert();
}

bool TChkDlg::Find(TEventInfo& info) {
  if (info.Msg == WM_COMMAND && info.Id == kvi::setup::kSymbolListe &&
      info.NotifyCode == LBN_SELCHANGE) {
    info.Call = [this] {
      AuswahlGeaendert();
      return 0L;
    };
    return true;
  }
  return TDlg::Find(info);
}

void TChkDlg::AuswahlGeaendert() {
  const auto* liste = Steuerelement<TListBox>(kvi::setup::kSymbolListe);
  const int zeile = liste ? liste->GetSelIndex() : -1;
  // With no list or no valid selection, the previous description and result remain.
  if (zeile < 0 || zeile >= static_cast<int>(eintraege_.size())) return;
  const kvi::setup::SymbolEintrag& eintrag = eintraege_[static_cast<std::size_t>(zeile)];
  if (TWindow* text = GetDlgItem(kvi::setup::kEintragText))
    text->SetWindowText(eintrag.beschreibung.c_str());
  // Cut to 127 characters, which leaves room for the zero byte in a buffer of kErgebnisRaum.
  ergebnis_ = eintrag.wert.substr(0, kvi::setup::kErgebnisRaum - 1);
}

int TChkDlg::VergleicheZeilen(int first, int second) const {
  const int n = static_cast<int>(eintraege_.size());
  // A row outside the entries compares as equal to any other instead of being read.
  if (first < 0 || second < 0 || first >= n || second >= n) return 0;
  // Compares byte by byte, so "Zip" comes before "alt": capitals have the lower codes.
  return std::strcmp(eintraege_[static_cast<std::size_t>(first)].name.c_str(),
                     eintraege_[static_cast<std::size_t>(second)].name.c_str());
}

void TChkDlg::ZeichneZeile(int row, bool selected, bool focused) const {
  if (row < 0 || row >= static_cast<int>(eintraege_.size())) return;
  const kvi::setup::SymbolEintrag& eintrag = eintraege_[static_cast<std::size_t>(row)];
  kvi::setup::ZeichnenVermerken("Zeile " + std::to_string(row) + ": Symbol " +
                                std::to_string(eintrag.symbol) + ", " + eintrag.name +
                                (selected ? " (markiert)" : "") + (focused ? " (Fokus)" : ""));
}
