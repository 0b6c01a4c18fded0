// The library's entry procedure, its module object, its resources and its registered messages.
#include "formview32/window/library_module.h"

#include <optional>

#include "formview32/window/commands.h"
#include "formview32/window/formular.h"

namespace kvi::formular {
namespace {

// Set on attach and not cleared on detach; the detach branch never reads the handle it is passed.
HINSTANCE instanz = nullptr;
// Empty until attach. Its default constructor is constexpr, so it is initialised before any code
// runs, and no later initialiser can wipe what BibliothekGeladen puts in.
std::optional<TModule> modul;
unsigned druckAbbruch = 0;
unsigned formularMeldung = 0;

// Ends the library at unload: its destructor runs before the window stand-in's own state goes.
struct Entlader {
  // Goes through the same entry procedure as the load, so the module object is torn down in one
  // place only.
  ~Entlader() { DllEntryPoint(instanz, kProcessDetach, nullptr); }
};

// At load time: the resources, the registered messages in the window's response table, and the
// entry procedure with process attach.
__attribute__((constructor)) void BibliothekGeladen() {
  // A constructor function is handed no instance handle, so the library is found through the
  // address of one of its own functions.
  HINSTANCE geladen = InstanceOf(reinterpret_cast<const void*>(&DllEntryPoint));
  // Registered under the same handle that the module object gets below, so both refer to one
  // instance.
  RegisterResources(geladen, FormularRessourcen());
  // The system hands out these numbers at run time, one for each name, so they can't be constants
  // in the response table.
  druckAbbruch = RegisterWindowMessageA("KVI_WM_PRINTABORT");
  formularMeldung = RegisterWindowMessageA("LUNOFORM-MSG-FORM");
  // Until these two rows are written, the table can't match either message; the row constants must
  // keep pointing at the entries meant for them.
  CKVI_Formular::Responses[CKVI_Formular::kZeileDruckAbbruch].Msg = druckAbbruch;
  CKVI_Formular::Responses[CKVI_Formular::kZeileFormularMeldung].Msg = formularMeldung;
  DllEntryPoint(geladen, kProcessAttach, nullptr);
  // Must stay after the attach: statics are destroyed in reverse order of construction, so those
  // completed during the steps above still exist when its destructor detaches.
  static Entlader entlader;
}

}  // namespace

// Reasons other than attach and detach change nothing. An attach after a detach builds a new
// module object.
int DllEntryPoint(HINSTANCE instance, unsigned reason, void*) {
  if (reason == kProcessAttach) {
    instanz = instance;
    // The print progress dialog sends this message; the same name gives the same number.
    druckAbbruch = RegisterWindowMessageA("KVI_WM_PRINTABORT");
    // A repeated attach keeps the existing object: emplace on a filled optional would destroy it
    // first and put a new one in its place under pointers already handed out by BibliotheksModul.
    if (!modul) modul.emplace(nullptr, instance);
  } else if (reason == kProcessDetach) {
    // Pointers obtained from BibliotheksModul end here; a detach without a module object does
    // nothing.
    modul.reset();
  }
  return 1;
}

// The caller borrows the object and must not delete it, as the optional owns it. The result is
// null again after detach.
TModule* BibliotheksModul() {
  return modul ? &*modul : nullptr;
}

// The same number stands in the frame's response table, so a dialog that sends it reaches the
// frame's handler. It is 0 until registered.
unsigned DruckAbbruchMeldung() {
  return druckAbbruch;
}

unsigned FormularMeldung() {
  return formularMeldung;
}

// Built on the first call and then shared by all callers, so reading another job changes what
// earlier references show. The paper request in HandleWFormMsg takes its sizes from here.
Auftrag& GeladenerAuftrag() {
  static Auftrag auftrag;
  return auftrag;
}

// Builds a fresh value on each call; changing the result has no effect on resources already
// registered.
LibraryResources FormularRessourcen() {
  // Copied into both menus, so a change here reaches "&Ansicht" and "&Anzeige" alike.
  const std::vector<TMenuItemTemplate> zoom = {
      MenuCommand(CM_ZOOMEN, "&Zoomen ..."),
      MenuCommand(CM_ZOOM_BREITE, "Zoomen auf Seitenb&reite"),
      MenuCommand(CM_ZOOM_HOEHE, "Zoomen auf Seiten&hoehe"),
      MenuCommand(CM_ZOOM_MEHRERE, "Zoomen auf &mehrere Seiten"),
  };
  using K = TControlKind;
  LibraryResources r;
  // The control ids must match the constants in print_dialogs.h: 101 and 300 are the lines that
  // Zeile fills, 2 is the abort button. The label with -1 is not looked up.
  r.dialogs = {
      {kDialogDrucken,
       "Drucken",
       {{-1, K::Static, "Drucke Formular"},
        {101, K::Static, "Text"},
        {2, K::PushButton, "Abbruch"},
        {300, K::Static, "Status"}}},
      {kDialogWarten, "", {{2, K::PushButton, ""}}},
  };
  // Grayed entries start out disabled. The part of a caption after the tab is only displayed; it
  // doesn't create the shortcut itself.
  r.menus = {
      {kMenuAnsicht,
       {
           MenuPopup("&Datei", {MenuCommand(CM_DRUCKEN, "&Drucken...", kMenuGrayed),
                                MenuSeparator(), MenuCommand(CM_BEENDEN, "&Beenden\tAlt+F4")}),
           MenuPopup("&Ansicht", zoom),
           MenuPopup("&Optionen", {MenuCommand(CM_DRUCKEROFFSET, "&Druckeroffset einstellen")}),
           MenuSeparator(),
           MenuPopup("&Hilfe", {MenuCommand(CM_SCHRIFTART, "&Info über ...")}),
       }},
      {kMenuBearbeiten,
       {
           MenuPopup("&Datei", {MenuCommand(CM_BEENDEN, "Beenden\tAlt+F4")}),
           MenuPopup("&Bearbeiten",
                     {MenuCommand(CM_KOPIEREN, "Kopieren", kMenuGrayed),
                      MenuCommand(CM_AUSSCHNEIDEN, "Ausschneiden", kMenuGrayed), MenuSeparator(),
                      MenuCommand(CM_EINFUEGEN, "Einfügen", kMenuGrayed), MenuSeparator(),
                      MenuCommand(CM_LOESCHEN, "Löschen", kMenuGrayed)}),
           MenuPopup("&Anzeige", zoom),
           MenuPopup("&Formular", {MenuCommand(CM_SCHRIFTART, "Schrifart ändern ..."),
                                   MenuSeparator(), MenuCommand(CM_RASTER, "Raster ..."),
                                   MenuCommand(CM_VERFALLSDATUM, "Verfallsdatum setzen..."),
                                   MenuSeparator(), MenuCommand(CM_MAKRO, "Makro bearbeiten ...")}),
           MenuPopup("&Seiten",
                     {MenuCommand(CM_SEITE, "Seite einrichten ..."), MenuSeparator(),
                      MenuCommand(CM_SEITE_EINFUEGEN, "Neue Seite einfügen"),
                      MenuCommand(CM_SEITE_ANHAENGEN, "Neue Seite anhängen"), MenuSeparator(),
                      MenuCommand(CM_SEITE_LOESCHEN, "Aktuelle Seite löschen")}),
           MenuPopup("&Objekte",
                     {MenuCommand(CM_OBJEKT_NEU, "Objekt anlegen ..."),
                      MenuCommand(CM_OBJEKT_AENDERN, "Objekt ändern ..."),
                      MenuCommand(CM_OBJEKT_UMWANDELN, "Objekt umwandeln ..."), MenuSeparator(),
                      MenuCommand(CM_EIGENSCHAFTEN, "Eigenschaften ändern ..."),
                      MenuCommand(CM_OBJEKT_SCHRIFT, "Schrif ändern ..."), MenuSeparator(),
                      MenuCommand(CM_OBJEKT_FARBE, "Farbe ändern ..."),
                      MenuCommand(CM_RANDFARBE, "Randfarbe ändern ..."), MenuSeparator(),
                      MenuCommand(CM_UMRISS, "Umriß ändern ..."),
                      MenuCommand(CM_GROESSE, "Größe ändern ..."), MenuSeparator(),
                      MenuPopup("Ausrichten", {MenuCommand(CM_LINKS, "am linken Rand"),
                                               MenuCommand(CM_RECHTS, "am rechten Rand"),
                                               MenuCommand(CM_OBEN, "am oberen Rand"),
                                               MenuCommand(CM_UNTEN, "am unteren Rand")}),
                      MenuPopup("Größen angleichen", {MenuCommand(CM_BREITE, "Breite"),
                                                      MenuCommand(CM_HOEHE, "Höhe")})}),
           MenuPopup("&Extras",
                     {MenuCommand(CM_EINSTELLUNGEN, "Einstellungen ..."), MenuSeparator(),
                      MenuCommand(CM_EINGABEREIHENFOLGE, "Eingabereihenfolge einschalten"),
                      MenuCommand(CM_TESTMODUS, "Testmodus einschalten")}),
           MenuSeparator(),
           MenuPopup("&Hilfe", {MenuCommand(CM_HILFE, "Hilfe ..."),
                                MenuCommand(CM_SCHRIFTART, "&Info über ...")}),
       }},
  };
  return r;
}

}  // namespace kvi::formular
