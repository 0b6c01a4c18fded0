// The library's entry procedure, its module object and its resources.
#include "findlist32/dialog/library_module.h"

#include "findlist32/category/category_page.h"
#include "findlist32/dialog/selection_dialog.h"

namespace kvi::findlist {

namespace {

HINSTANCE instanz = nullptr;
TModule* modul = nullptr;
unsigned themenKnoten = 0;

// At load time: the resources, the entry procedure with process attach, and the two messages.
__attribute__((constructor)) void BibliothekGeladen() {
  HINSTANCE geladen = InstanceOf(reinterpret_cast<const void*>(&DllEntryPoint));
  RegisterResources(geladen, Ressourcen());
  DllEntryPoint(geladen, kProcessAttach, nullptr);
  CKVI_AltF1List::Responses[0].Msg = RegisterWindowMessageA("WM_KVI_LVDBLCLK");
  themenKnoten = RegisterWindowMessageA("WM_KVI_ADDTOPICNODE");
  TCategoryTreeWindow::Responses[1].Msg = themenKnoten;
}

}  // namespace

int DllEntryPoint(HINSTANCE instance, unsigned reason, void*) {
  if (reason == kProcessAttach) {
    instanz = instance;
    if (!modul) {
      // The one module object of the process; it goes when the library is unloaded (with the
      // library's own objects, after everything it uses of the class library).
      static TModule einziges(nullptr, instance);
      modul = &einziges;
    }
  } else if (reason == kProcessDetach) {
    modul = nullptr;
  }
  return 1;
}

HINSTANCE BibliotheksInstanz() {
  return instanz;
}

TModule* BibliotheksModul() {
  return modul;
}

unsigned ThemenKnotenNachricht() {
  return themenKnoten;
}

LibraryResources Ressourcen() {
  using K = TControlKind;
  // The buttons and the list view of the selection dialog (1000 and, wider, 1008).
  const std::vector<TControlTemplate> liste = {{kStarten, K::PushButton, "Starten"},
                                               {kUebernehmen, K::PushButton, "Übernehmen"},
                                               {kSchliessen, K::PushButton, "Schließen"},
                                               {kListenansicht, K::ListView, ""}};
  LibraryResources r;
  r.dialogs = {
      {kDialogListe, "", liste},
      {kDialogBreit, "", liste},
      {kDialogBaum,
       "",
       {{kUebernehmen, K::PushButton, "Übernehmen"}, {kSchliessen, K::PushButton, "Schließen"}}},
      {kSeiteStandard, "", {{-1, K::Static, "listen ab"}, {kStartfeld, K::Edit, ""}}},
      {kSeiteNotar,
       "",
       {{-1, K::Static, "listen ab"},
        {kNotarLabel, K::Static, "Notar :"},
        {kNotarName, K::Static, ""},
        {kJahrLabel, K::Static, "Jahr :"},
        {kJahrText, K::Static, ""},
        {kStartfeld, K::Edit, ""}}},
      {kSeiteFahrzeugNr,
       "",
       {{-1, K::Static, "listen ab"},
        {-1, K::Static, "Hersteller-Nr. (4-stellig):"},
        {101, K::Edit, ""},
        {-1, K::Static, "Typen-Nr. (3-stellig):"},
        {102, K::Edit, ""},
        {103, K::ListView, "", kControlHidden}}},
      {kSeiteFahrzeugTyp,
       "",
       {{-1, K::Static, "listen ab"},
        {-1, K::Static, "Hersteller:"},
        {101, K::ComboBox, ""},
        {-1, K::Static, "Gruppe:"},
        {102, K::ComboBox, ""}}},
      // The buttons lie outside the page's area: the dialog's own are the ones a user sees.
      {kSeiteBaum,
       "",
       {{kStarten, K::PushButton, "Starten", kControlHidden},
        {kUebernehmen, K::PushButton, "Übernehmen", kControlHidden}}},
  };
  // The caption of the category tree's root and the bitmap of its node images.
  r.strings = {{32218, "Maßnahmen"}};
  r.bitmaps = {1};
  return r;
}

}  // namespace kvi::findlist
