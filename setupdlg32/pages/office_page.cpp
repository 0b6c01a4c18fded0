#include "setupdlg32/pages/office_page.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "sheetcore/setup/update_file.h"
#include "winapi/profile.h"

namespace {

namespace ud = kvi::update_datei;

constexpr std::size_t kDateiRaum = 128;
constexpr DWORD kNameRaum = 128;
constexpr DWORD kGroesseRaum = 28;
constexpr std::size_t kGewaehlterName = 99;

std::string Lesen(const char* section, const char* key, const char* fallback, DWORD size,
                  const std::string& file) {
  std::vector<char> text(size, '\0');
  GetPrivateProfileStringA(section, key, fallback, text.data(), size, file.c_str());
  return text.data();
}

}  // namespace

TBGDlg::TBGDlg(TWindow* parent, int resourceId, TModule* module, const char* updateFile)
    : TDlg(parent, resourceId, module) {
  if (updateFile) datei_.assign(updateFile, strnlen(updateFile, kDateiRaum - 1));
}

// One row per office of the update file: the name in 100 columns (cut there), then its size.
void TBGDlg::SetupWindow() {
  TDlg::SetupWindow();
  auto* liste = Steuerelement<TListBox>(kvi::setup::kBueroListe);
  if (!liste) return;
  const int anzahl =
      std::atoi(Lesen(ud::kBueroinformationen, ud::kAnzahlBueros, "0", 16, datei_).c_str());
  for (int k = 0; k < anzahl; ++k) {
    const std::string name = Lesen(ud::kBueros, std::to_string(k).c_str(), "", kNameRaum, datei_);
    std::string zeile = name.substr(0, kvi::setup::kNamensBreite);
    zeile.resize(kvi::setup::kNamensBreite, ' ');
    zeile += Lesen(name.c_str(), ud::kSpeicherGesamt, "", kGroesseRaum, datei_);
    liste->AddString(zeile.c_str());
  }
  if (liste->GetCount() > 0) liste->SetSelIndex(0);
}

// "&Weiter >": the k-th selected row becomes "ConvBueros"/"k" (its first 99 characters) and its
// size counts into the total; then their number. Without a selected row nothing is written.
void TBGDlg::Schliessen(int button) {
  if (button != kvi::setup::kWeiter) return TDlg::Schliessen(button);
  const auto* liste = Steuerelement<TListBox>(kvi::setup::kBueroListe);
  const int anzahl = liste ? liste->GetSelCount() : 0;
  if (anzahl > 0) {
    std::vector<int> zeilen(static_cast<std::size_t>(anzahl));
    const int n = liste->GetSelIndexes(zeilen.data(), anzahl);
    constexpr uint64_t kHoechstens = std::numeric_limits<int32_t>::max();
    uint64_t summe = 0;
    for (int k = 0; k < n; ++k) {
      const std::string& zeile = liste->Items()[static_cast<std::size_t>(zeilen[k])];
      WritePrivateProfileStringA(ud::kConvBueros, std::to_string(k).c_str(),
                                 zeile.substr(0, kGewaehlterName).c_str(), datei_.c_str());
      if (zeile.size() > kvi::setup::kNamensBreite)
        summe += std::min<uint64_t>(
            std::strtoull(zeile.c_str() + kvi::setup::kNamensBreite, nullptr, 10), kHoechstens);
    }
    WritePrivateProfileStringA(ud::kConvBueros, ud::kAnzahlBueros, std::to_string(n).c_str(),
                               datei_.c_str());
    gesamt_ = static_cast<int32_t>(summe < kHoechstens ? summe : kHoechstens);
  }
  Beenden(kvi::setup::kWeiter);
}
