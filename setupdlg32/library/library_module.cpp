/*
 * Builds the wizard's dialog templates in code and keeps the two values that each page needs from
 * this library, its instance handle and its module object. The load-time constructor sets both: it
 * takes the handle, registers the templates under it, then creates the module. The templates are
 * put together from shared parts: Rahmen gives the common frame, Kriterien the check boxes, and
 * Seite appends a page's own controls to the frame. SetupRessourcen joins these into the six
 * dialogs, whose ids the exports pass to the page classes together with SetupModul().
 */
#include "setupdlg32/library/library_module.h"

#include <vector>

#include "setupdlg32/exports.h"
#include "setupdlg32/pages/criteria_page.h"

namespace {

// Both are written by the load-time constructor alone. modul points at a static object in that
// function and owns nothing.
HINSTANCE instanz = nullptr;
TModule* modul = nullptr;

// Process attach: the instance, its resources and the one module object, which goes at process
// detach (when the library is unloaded), before the module registry it counts itself in.
__attribute__((constructor)) void BibliothekAngehaengt() {
  // An address inside this library is passed, so the handle asked for is the library's own and not
  // that of the program that loaded it.
  instanz = kvi::InstanceOf(reinterpret_cast<const void*>(&StartTemplate));
  kvi::RegisterResources(instanz, kvi::setup::SetupRessourcen());
  // A function-local static is built when control reaches it, so here after the registration. Its
  // destructor runs in reverse order of construction.
  static TModule einziges("setupdlg32", instanz);
  modul = &einziges;
}

using K = TControlKind;

// The frame of the wizard pages: the header band with the subtitle, the bitmap, the rule, the
// description, the installer's mark and the three buttons.
std::vector<TControlTemplate> Rahmen(const char* description = "") {
  // The ids 12, 1 and 9 are also the closing button numbers the exports hand out, so they can't be
  // renumbered alone. 408 and 409 stay empty here and get the title and subtitle at run time.
  return {{408, K::Static, ""},
          {409, K::Static, ""},
          {105, K::Static, ""},  // bitmap 418
          {1301, K::Static, ""},
          {411, K::Static, description},
          {1302, K::Static, "InstallShield"},
          {12, K::PushButton, "< &Zurück"},
          {1, K::PushButton, "&Weiter >", kControlDefault},
          {9, K::PushButton, "Abbrechen"}};
}

std::vector<TControlTemplate> Kriterien() {
  std::vector<TControlTemplate> boxen;
  // This is the order on the page, not the numeric one: 305 stands second, after 300.
  for (int id : {300, 305, 301, 302, 303, 304, 306, 307, 308})
    boxen.push_back({id, K::CheckBox, kvi::setup::KriteriumText(id)});
  return boxen;
}

TDialogTemplate Seite(int id, std::vector<TControlTemplate> eigene, const char* description = "",
                      const char* caption = "InstallShield Wizard") {
  TDialogTemplate seite{id, caption, Rahmen(description)};
  seite.controls.insert(seite.controls.end(), eigene.begin(), eigene.end());
  return seite;
}

}  // namespace

namespace kvi::setup {

TModule* SetupModul() {
  return modul;
}

LibraryResources SetupRessourcen() {
  LibraryResources r;
  // The plain dialog doesn't use Rahmen: it has no title or subtitle control and carries its
  // instruction as the fixed text 410. Its three buttons are therefore added by hand, after the
  // boxes.
  std::vector<TControlTemplate> kriterien4 = {
      {105, K::Static, ""},  // bitmap 419
      {410, K::Static,
       "Um die Euroumstellung starten zu können, müssen alle der aufgeführten Kriterien erfüllt "
       "sein und von Ihnen bestätigt werden."},
      {310, K::Static, " Konvertierungskriterien "}};
  for (const TControlTemplate& box : Kriterien()) kriterien4.push_back(box);
  kriterien4.push_back({12, K::PushButton, "< &Zurück"});
  kriterien4.push_back({1, K::PushButton, "&Weiter >", kControlDefault});
  kriterien4.push_back({9, K::PushButton, "Abbrechen"});
  std::vector<TControlTemplate> kriterien6 = Kriterien();
  kriterien6.push_back({309, K::PushButton, "&/", kControlHidden});

  r.dialogs = {
      Seite(kVorlageSeite, {},
            "Wählen Sie die Features, die Sie installieren möchten, und löschen Sie die "
            "Features, die Sie nicht installieren möchten. "),
      Seite(kVorlageSymbole,
            {{415, K::ListView, ""}, {413, K::Static, "Beschreibung"}, {414, K::Static, ""}}),
      Seite(kVorlageBueros, {{415, K::ListView, "", kControlMultiple},
                             {413, K::Static, "Beschreibung"},
                             {414, K::Static, "Bestehendes Büro"}}),
      Seite(kVorlageClient,
            {{203, K::CheckBox, "Installation des Datenbank-Clients durchführen"},
             {200, K::Static, ""},
             {205, K::RadioButton, "Client-Installation des auf dem Server installierten"},
             {209, K::Static, "Pervasive.SQL ausführen. "},
             {207, K::Static,
              "Empfohlen nur bei Windows NT-Server, Novell-Server, Peer-To-Peer Umgebungen."},
             {202, K::Edit, "c:\\Ordner"},
             {201, K::PushButton, "D&urchsuchen..."},
             {206, K::RadioButton, "Automatische Client-Installation von Pervasive.SQL 2000"},
             {204, K::Static, "Empfohlen nur bei der Verwendung eines Samba Servers."}},
            "Datenbankinstallation"),
      TDialogTemplate{kVorlageKriterien, "Umstellungskriterien", kriterien4},
      Seite(kVorlageKriterien6, kriterien6, "", "Kalvinta Nordavel Euro - Umstellung"),
  };
  r.bitmaps = {418, 419};
  return r;
}

}  // namespace kvi::setup
