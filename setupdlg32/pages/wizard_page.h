// The base of the setup wizard's pages (`TDlg`): a modal page in the look of the installer's own
// wizard, closed by one of its three buttons ("&Weiter >" 1, "Abbrechen" 9, "< &Zurück" 12),
// which the installer script reads back as the closing button, with a title and a subtitle in its
// owner-drawn header band and a description.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "owl/owl.h"

namespace kvi::setup {

// The closing buttons of a page.
constexpr int kWeiter = 1;
constexpr int kAbbrechen = 9;
constexpr int kZurueck = 12;

// The controls of the wizard frame.
constexpr int kKopfband = 408;      // owner-drawn: the title
constexpr int kUntertitel = 409;    // owner-drawn: the subtitle
constexpr int kBeschreibung = 411;  // the description

}  // namespace kvi::setup

class TDlg : public TDialog {
 public:
  TDlg(TWindow* parent, int resourceId, TModule* module);
  ~TDlg() override;

  // The texts of the page; null: not given.
  void SetTexte(const char* title, const char* subtitle, const char* description);

  // The button that closed the page (1, 9 or 12); 0 while none did (TPervDlg: the caller's mode).
  int16_t Schliessknopf() const { return schliessknopf_; }

  void SetupWindow() override;
  bool Find(TEventInfo& info) override;

  // The owner-drawn header: control 408 shows the title (white ground, black text, "MS Sans
  // Serif" height 7, width 6, bold, word-wrapped), 409 the subtitle in the dialog's font. The
  // painting is recorded in the user-interface journal as a request.
  void ZeichneKopf(int control) const;

 protected:
  // One of the three closing buttons was pressed: the page remembers it and ends with 1.
  // "&Weiter >" ends only while it is enabled; pages with work on "&Weiter >" override this.
  virtual void Schliessen(int button);
  void Beenden(int button);

  template <class T>
  T* Steuerelement(int id) const {
    return dynamic_cast<T*>(GetDlgItem(id));
  }

  int16_t schliessknopf_ = 0;

 private:
  std::optional<std::string> titel_;
  std::optional<std::string> untertitel_;
  std::optional<std::string> beschreibung_;
};

namespace kvi::setup {
// Records a drawing request of an owner-drawn control in the user-interface journal.
void ZeichnenVermerken(const std::string& text);
}  // namespace kvi::setup
