#include "setupdlg32/pages/office_page.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "common/gate.h"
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

// A refusal of the gate in a box of the dialog.
void Melden(HWND fenster, const kvi::Ablehnung& ablehnung) {
  MessageBoxExA(fenster, ablehnung.Text().c_str(), "Fehler", MB_OK | MB_ICONWARNING, 0);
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
  // The number of offices of the update file through the gate: one that is no count lists none.
  const kvi::Geprueft<long> anzahl =
      kvi::AnzahlLesen(Lesen(ud::kBueroinformationen, ud::kAnzahlBueros, "0", 16, datei_),
                       "Die Anzahl der Büros", {0, 9999});
  if (!anzahl) Melden(GetHandle(), anzahl.Fehler());
  for (long k = 0; anzahl && k < *anzahl; ++k) {
    const std::string name = Lesen(ud::kBueros, std::to_string(k).c_str(), "", kNameRaum, datei_);
    std::string zeile = name.substr(0, kvi::setup::kNamensBreite);
    zeile.resize(kvi::setup::kNamensBreite, ' ');
    zeile += Lesen(name.c_str(), ud::kSpeicherGesamt, "", kGroesseRaum, datei_);
    liste->AddString(zeile.c_str());
  }
  if (liste->GetCount() > 0) liste->SetSelIndex(0);
}

// "&Weiter >": the k-th selected row becomes "ConvBueros"/"k" (its first 99 characters) and its
// size counts into the total; then their number. The section is replaced whole: a choice made
// before (the page shown again after "< Zurück") leaves no office behind that is not chosen now,
// and without a selected row the section is gone. A write that fails is said in a box naming the
// update file, and the page stays open.
void TBGDlg::Schliessen(int button) {
  if (button != kvi::setup::kWeiter) return TDlg::Schliessen(button);
  const auto* liste = Steuerelement<TListBox>(kvi::setup::kBueroListe);
  const int anzahl = liste ? liste->GetSelCount() : 0;
  std::vector<int> zeilen(static_cast<std::size_t>(std::max(anzahl, 0)));
  const int n = anzahl > 0 ? liste->GetSelIndexes(zeilen.data(), anzahl) : 0;
  constexpr uint64_t kHoechstens = std::numeric_limits<int32_t>::max();
  // The sizes go through the gate before anything is written: one that is no number keeps the
  // dialog open with a box.
  uint64_t summe = 0;
  for (int k = 0; k < n; ++k) {
    const std::string& zeile = liste->Items()[static_cast<std::size_t>(zeilen[k])];
    if (zeile.size() <= kvi::setup::kNamensBreite) continue;
    const kvi::Geprueft<long> groesse =
        kvi::AnzahlLesen(std::string_view(zeile).substr(kvi::setup::kNamensBreite),
                         "Die Größe des Büros", {0, LONG_MAX});
    if (!groesse) return Melden(GetHandle(), groesse.Fehler());
    summe += std::min<uint64_t>(static_cast<uint64_t>(*groesse), kHoechstens);
  }
  bool geschrieben = WritePrivateProfileStringA(ud::kConvBueros, nullptr, nullptr, datei_.c_str());
  for (int k = 0; geschrieben && k < n; ++k) {
    const std::string& zeile = liste->Items()[static_cast<std::size_t>(zeilen[k])];
    geschrieben =
        WritePrivateProfileStringA(ud::kConvBueros, std::to_string(k).c_str(),
                                   zeile.substr(0, kGewaehlterName).c_str(), datei_.c_str());
  }
  if (geschrieben && n > 0)
    geschrieben = WritePrivateProfileStringA(ud::kConvBueros, ud::kAnzahlBueros,
                                             std::to_string(n).c_str(), datei_.c_str());
  if (!geschrieben) {
    const std::string text = "Die Auswahl der Büros kann nicht in die Update-Datei " + datei_ +
                             " geschrieben werden. Bitte prüfen Sie, ob sie beschrieben werden "
                             "darf.";
    MessageBoxExA(GetHandle(), text.c_str(), "Fehler", MB_OK | MB_ICONWARNING, 0);
    return;
  }
  if (n > 0) gesamt_ = static_cast<int32_t>(summe < kHoechstens ? summe : kHoechstens);
  Beenden(kvi::setup::kWeiter);
}
