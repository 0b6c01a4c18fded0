// The database-client page (`TPervDlg`, dialog 1003): whether and how the database client is
// installed on this workstation. The caller's mode comes in through the closing-button field
// (-1: no further installation needed, -2: the automatic installation preselected); on
// "&Weiter >" the page hands out "-1" (no installation), "-2" (automatic installation) or the
// path of the server's client setup program.
#pragma once

#include <string>

#include "setupdlg32/pages/wizard_page.h"

namespace kvi::setup {

constexpr int kClientInstallieren = 203;
constexpr int kServerClient = 205;  // radio: the client setup of the server
constexpr int kAutomatisch = 206;   // radio: the automatic client installation
constexpr int kPfadFeld = 202;
constexpr int kDurchsuchen = 201;
constexpr int kHinweisServer = 207;
constexpr int kHinweisAutomatisch = 204;
constexpr int kClientText = 209;
constexpr std::size_t kPfadRaum = 128;  // the path with its closing zero byte

}  // namespace kvi::setup

class TPervDlg : public TDlg {
 public:
  // `mode` is the value of the closing-button field on entry; `path` the caller's buffer.
  TPervDlg(TWindow* parent, int resourceId, TModule* module, int mode, const char* path);

  void SetupWindow() override;
  bool Find(TEventInfo& info) override;

  // "-1", "-2" or the path, after the page closed with "&Weiter >".
  const std::string& Pfad() const { return pfad_; }

 protected:
  void Schliessen(int button) override;

 private:
  void ClientUmschalten();
  void ServerClientGewaehlt();
  void AutomatischGewaehlt();
  void Durchsuchen();
  void Auswahlzeigen(bool show);
  // The path field shows `text` and, with its browse button, is enabled or disabled.
  void PfadFeldSetzen(const char* text, bool enabled);
  bool Angekreuzt(int id) const;

  int modus_;
  std::string pfad_;
};
