// The library's entry procedure, its module object and its resources.
#include "feecalc32/comparison/library_module.h"

#include <vector>

#include "feecalc32/comparison/flat_fee_picker.h"
#include "feecalc32/exports.h"

namespace {

HINSTANCE instanz = nullptr;
TModule* modul = nullptr;

// The stages of a criminal proceeding before a court, each followed by the court's suffix; the
// first is the preparatory proceeding.
std::string Stufen(const char* gericht, bool mitVorverfahren = true,
                   const char* erste = "Vorbereitendes Verfahren") {
  const char* stufen[] = {"gerichtl. anhängiges Verfahren außerhalb HV",
                          "Einstellung ohne HV-Termin", "Hauptverhandlung", "Fortsetzungsverfahren",
                          "Verhandlung nach Aussetzung § 229 StPO"};
  std::string text = std::string(erste) + (mitVorverfahren ? std::string(" - ") + gericht : "");
  for (const char* stufe : stufen) text += std::string("|") + stufe + " - " + gericht;
  return text;
}

// At load time: the resources, the entry procedure with process attach, and the message of the
// list views written into the flat-fee picker's response table, where its handler is found by
// number.
__attribute__((constructor)) void BibliothekGeladen() {
  HINSTANCE geladen = kvi::InstanceOf(reinterpret_cast<const void*>(&DllEntryPoint));
  kvi::RegisterResources(geladen, kvi::VergleichsRessourcen());
  DllEntryPoint(geladen, DLL_PROCESS_ATTACH, nullptr);
  TListPausDlg::Responses[0].Msg = RegisterWindowMessageA("WM_KVI_LVSELCHANGE");
}

}  // namespace

int DllEntryPoint(HINSTANCE instance, unsigned reason, void*) {
  if (reason != DLL_PROCESS_ATTACH) return 1;
  instanz = instance;
  if (!modul) {
    // The one module object of the process; it goes only when the library is unloaded.
    static TModule einziges(nullptr, instance);
    modul = &einziges;
  }
  return 1;
}

// An export without effect.
KVI_EXPORT void XYZ() {}

namespace kvi {

HINSTANCE BibliotheksInstanz() {
  return instanz;
}

TModule* BibliotheksModul() {
  return modul;
}

std::string StringAusTabelle(unsigned id) {
  std::vector<char> puffer(256);
  for (;;) {
    const int n = LoadStringA(instanz, id, puffer.data(), static_cast<int>(puffer.size()));
    if (n + 1 < static_cast<int>(puffer.size())) return std::string(puffer.data(), n);
    puffer.resize(puffer.size() * 2);
  }
}

LibraryResources VergleichsRessourcen() {
  using K = TControlKind;
  // The value entry: the same controls for both sides (3 at the right, 6 at the left half).
  const std::vector<TControlTemplate> wertEingabe = {{131, K::Static, "Gegenstandswert:"},
                                                     {104, K::Edit, ""},
                                                     {1, K::PushButton, "&Ok"},
                                                     {2, K::PushButton, "&Abbrechen"}};
  LibraryResources r;
  r.dialogs = {
      {kVorlageVergleich,
       "Gegenüberstellung BRAGO - RVG",
       {{110, K::Static, "Gebühren"},  {103, K::ComboBox, ""},
        {112, K::Static, ""},          {102, K::Static, "BRAGO - Gebühren"},
        {30006, K::ListView, ""},      {108, K::BitmapButton, ""},
        {127, K::BitmapButton, ""},    {111, K::BitmapButton, ""},
        {116, K::BitmapButton, ""},    {115, K::BitmapButton, ""},
        {130, K::BitmapButton, ""},    {131, K::BitmapButton, ""},
        {106, K::Static, ""},          {104, K::Static, "RVG - Gebühren"},
        {101, K::ListView, ""},        {114, K::BitmapButton, ""},
        {117, K::BitmapButton, ""},    {113, K::BitmapButton, ""},
        {125, K::BitmapButton, ""},    {132, K::BitmapButton, ""},
        {134, K::BitmapButton, ""},    {109, K::Static, ""},
        {1, K::PushButton, "&Beenden"}}},
      {kVorlageGebuehrenauswahl,
       "",
       {{108, K::ListView, "", kControlMultiple},
        {1, K::PushButton, "&Speichern", kControlDefault},
        {2, K::PushButton, "&Abbrechen"}}},
      {kVorlageWertRvg, "", wertEingabe},
      {kVorlagePauschalen,
       "",
       {{128, K::ComboBox, ""},
        {124, K::ComboBox, "", kControlHidden},
        {129, K::CheckBox, "mit Zuschlag (25 %)"},
        {108, K::ListView, ""},
        {123, K::Static, "Gebührenrahmen:"},
        {119, K::Edit, ""},
        {105, K::Static, "-"},
        {120, K::Edit, ""},
        {121, K::Static, "zustehende Gebühr:"},
        {122, K::Edit, ""},
        {126, K::PushButton, "&Übernehmen", kControlDefault},
        {2, K::PushButton, "&Abbrechen"}}},
      {kVorlageWertBrago, "", wertEingabe},
  };
  r.strings = {
      {kStufenStrafAG, Stufen("AG")},
      {kStufenStrafLG, Stufen("LG")},
      {kStufenStrafOLG, Stufen("OLG")},
      {kStufenBussgeldAG, Stufen("AG", false, "Verfahren vor Verwaltungsbehörde")},
      {kStufenBussgeldOLG, Stufen("OLG", false, "Beschlussverfahren")},
      {kStufenStrafBGH, Stufen("BGH")},
      {kStufenSozial,
       "Verfahren vor den Sozialgerichten|Zulassung eines Rechtsmittels|Vergleich oder Erledigung"},
  };
  r.bitmaps = {kBildD, kBildP, kBildQ, kBildG, kBildW, kBildL};
  return r;
}

}  // namespace kvi
