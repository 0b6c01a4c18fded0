// A small library for the host's test of dialogs. It does what a deliverable with dialogs does:
// when it loads, it registers its dialog template, string table and bitmaps under its instance
// handle and creates its one module object; its mask function runs a dialog with a combo box, a
// number edit, a list view, a check box and bitmap buttons on the scripted user actions.
#include <cstring>
#include <string>

#include "common/args.h"
#include "common/mask_function.h"
#include "common/reporters.h"
#include "uibase3/uibase3.h"
#include "winapi/journal.h"

namespace {

HINSTANCE instance = nullptr;
TModule* module = nullptr;
unsigned rowSelected = 0;

constexpr int kProbeTemplate = 1;
constexpr int kStages = 102;

kvi::LibraryResources Resources() {
  using K = TControlKind;
  return {{{kProbeTemplate,
            "Probe",
            {{103, K::ComboBox, ""},
             {104, K::Edit, ""},
             {129, K::CheckBox, "mit Zuschlag (25 %)"},
             {108, K::ListView, ""},
             {106, K::Static, ""},
             {116, K::BitmapButton, ""},
             {117, K::BitmapButton, "", kControlHidden},
             {1, K::PushButton, "&Ok", kControlDefault},
             {2, K::PushButton, "&Abbrechen"}}}},
          {{kStages, "Vorbereitendes Verfahren - AG|Hauptverhandlung - AG"}},
          {23}};
}

// The entry procedure: once per load of the library, however often the host loads it. The
// module object lives as long as the library stays loaded.
__attribute__((constructor)) void ProcessAttach() {
  instance = kvi::InstanceOf(reinterpret_cast<const void*>(&ProcessAttach));
  kvi::RegisterResources(instance, Resources());
  static TModule theModule(nullptr, instance);
  module = &theModule;
  rowSelected = RegisterWindowMessageA("WM_KVI_LVSELCHANGE");
}

class ProbeDialog : public TDialog {
 public:
  explicit ProbeDialog(TWindow* parent)
      : TDialog(parent, kProbeTemplate, module),
        stage_(this, 103),
        amount_(this, 104, 2, false, 0, 99999999.99, 0, 0, 15),
        surcharge_(this, 129),
        list_(this, 108, instance),
        shown_(this, 106),
        take_(this, 116, 23, false, false, instance),
        hidden_(this, 117, 27, false, false, instance) {}

  void SetupWindow() override {
    TDialog::SetupWindow();
    char stages[200];
    LoadStringA(module->GetInstance(), kStages, stages, sizeof stages);
    for (char* stage = std::strtok(stages, "|"); stage; stage = std::strtok(nullptr, "|"))
      stage_.AddString(stage);
    stage_.SetSelIndex(0);
    _LV_ATTR columns[] = {{80, 0, "Text", 0}, {70, 1, "Betrag", 4}};
    list_.KVI_SetColumns(0, 2, columns, nullptr, nullptr);
  }
  bool Find(TEventInfo& info) override;

  void Take() {
    double value = 0;
    amount_.KVI_MoveFieldToFloatBuff(&value);
    if (surcharge_.GetCheck() == BF_CHECKED) value *= 1.25;
    list_.KVI_AddEntry((stage_.Shown() + "\t" + kvi::DoubleText(value, 0, 2)).c_str());
  }
  long RowSelected(WPARAM, LPARAM row) {
    shown_.SetText(ARGV(reinterpret_cast<const char*>(row), 0, '\t'));
    return 0;
  }

  static TResponseTableEntry<ProbeDialog> Responses[];

 private:
  TComboBox stage_;
  CKVI_Float amount_;
  TCheckBox surcharge_;
  CKVI_ListView list_;
  TStatic shown_;
  CKVI_BitmapButton take_;
  CKVI_BitmapButton hidden_;
};

TResponseTableEntry<ProbeDialog> ProbeDialog::Responses[] = {
    EvClicked(116, &ProbeDialog::Take),
    EvRegistered(0u, &ProbeDialog::RowSelected),
};

bool ProbeDialog::Find(TEventInfo& info) {
  Responses[1].Msg = rowSelected;
  return FindResponse(this, Responses, info) || TDialog::Find(info);
}

}  // namespace

// Runs the dialog and writes its result into field 2.
KVI_EXPORT int ProbeDialogStart(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "#2"};
  return kvi::Guarded(mask, args, kErklaerung, kvi::kFailed, [&] {
    ProbeDialog dialog(mask);
    kvi::WriteLong(mask, 0, 2, dialog.Execute());
    return kvi::kDone;
  });
}

// Writes the number of module objects of the library into field 1.
KVI_EXPORT int ProbeModules(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "#1"};
  return kvi::Guarded(mask, args, kErklaerung, kvi::kFailed, [&] {
    kvi::WriteLong(mask, 0, 1, TModule::CountOn(instance));
    return kvi::kDone;
  });
}

// The check's own probes of declarations (host/probe/declaration_probe.scn), never called by a
// scenario with golden output: a mode that declares it changes nothing and copies field 1 into
// field 3, one that declares it changes nothing and sets its mask's caption, and an export that
// runs under the guard of a library function, with no declaration.
KVI_EXPORT int ProbeUndeclaredCopy(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, ""};
  return kvi::Guarded(mask, args, kErklaerung, kvi::kFailed, [&] {
    kvi::WriteLong(mask, 0, 3, kvi::ReadLong(mask, 0, 1));
    return kvi::kDone;
  });
}

KVI_EXPORT int ProbeUndeclaredCaption(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, ""};
  return kvi::Guarded(mask, args, kErklaerung, kvi::kFailed, [&] {
    mask->SetWindowText("Probe geändert");
    return kvi::kDone;
  });
}

// The check of output left standing (host/probe/stale_probe.scn): the field of item 1 gets the
// number of the field of item 0 doubled, but only where that number is not 0: a call for 0 hands
// out nothing and passes the output by. ProbeKeepsTyped writes the field of item 1 only where it
// is empty, as a mask keeps what the clerk typed: it looks the field up, which is no finding.
KVI_EXPORT int ProbeStaleOutput(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F1"};
  return kvi::Guarded(mask, args, kErklaerung, kvi::kFailed, [&] {
    const kvi::Args items(args);
    const int32_t wert = kvi::ReadLong(mask, 0, items.Field(0));
    if (wert != 0) kvi::WriteLong(mask, 0, items.Field(1), 2 * wert);
    return kvi::kDone;
  });
}

KVI_EXPORT int ProbeKeepsTyped(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F1"};
  return kvi::Guarded(mask, args, kErklaerung, kvi::kFailed, [&] {
    const kvi::Args items(args);
    const int32_t wert = kvi::ReadLong(mask, 0, items.Field(0));
    if (kvi::ReadLong(mask, 0, items.Field(1)) == 0)
      kvi::WriteLong(mask, 0, items.Field(1), 2 * wert);
    return kvi::kDone;
  });
}

// The check of amounts refused as too wide (host/probe/digits_probe.scn): refuses with the box
// text of its items (the commas of the argument string given back), as a step that finds an
// amount too wide for its places.
KVI_EXPORT int ProbeRefusesAmount(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, ""};
  return kvi::Guarded(mask, args, kErklaerung, kvi::kFailed,
                      [&] { return kvi::Verweigern(mask, args, kvi::kFailed, "Fehler"); });
}

KVI_EXPORT int ProbeWithoutDeclaration(CKVI_Window* mask, int, const char*) {
  return kvi::GuardedInside(mask, kvi::kFailed, [&] {
    kvi::WriteLong(mask, 0, 3, 7);
    return kvi::kDone;
  });
}

// The check of every run's own probe (host/probe/held_box_probe.scn): a step that writes a record
// and then shows a box with one button past the wait for its unit's end, as a library that
// recorded its box itself would: every run fails on it, on either store.
KVI_EXPORT int ProbeBoxHoldingTheOffice(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Eingabe, ""};
  return kvi::Guarded(mask, args, kErklaerung, kvi::kFailed, [&] {
    std::string satz(256, ' ');
    int laenge = 256;
    char key[11] = {};
    mask->KVI_isamkavi(ISAM_INSERT, "", "ABLAG", satz.data(), &laenge, key, 0);
    kvi::JournalEntry box;
    box.kind = kvi::JournalEntry::Kind::Box;
    box.text = "Die Akte wurde abgelegt.";
    box.caption = "Systemmeldung";
    box.style = MB_OK;
    box.answer = IDOK;
    kvi::Journal::Instance().Record(std::move(box));
    return kvi::kDone;
  });
}
