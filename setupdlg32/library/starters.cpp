// The exports of the wizard pages. Each runs one page: on the installer's window (or, when that
// is no window of this process, on a temporary window object for the time of the call), with its
// title, subtitle and description; it hands out the closing button and the page's result and
// deletes the page. No failure leaves an export: a null pointer for a result answers -1.
#include <memory>
#include <string>
#include <vector>

#include "setupdlg32/exports.h"
#include "setupdlg32/library/library_module.h"
#include "setupdlg32/pages/criteria_page.h"
#include "setupdlg32/pages/database_client_page.h"
#include "setupdlg32/pages/icon_list_page.h"
#include "setupdlg32/pages/office_page.h"
#include "sheetcore/setup/browse_file.h"

namespace {

using namespace kvi::setup;

// Runs the page that `make` builds on the parent window and hands out its closing button; then
// `finish` takes its results.
template <class Make, class Finish>
int SeiteZeigen(HWND installer, int16_t* button, const char* title, const char* subtitle,
                const char* description, Make make, Finish finish) {
  // Checked before a window is made, so a null button shows no page. The closing button is written
  // for each page, whatever else the page returns.
  if (!button) return -1;
  try {
    // Declared before the page, so it is destroyed after it: locals go in reverse order, and the
    // page never outlives its parent.
    std::unique_ptr<TWindow> hilfsfenster;
    TWindow* eltern = TWindow::FromHandle(installer);
    if (!eltern) {
      hilfsfenster = std::make_unique<TWindow>(nullptr, nullptr);
      eltern = hilfsfenster.get();
    }
    // The order matters: the texts are set before Execute shows the page, and the closing button
    // is known only once Execute has returned.
    auto seite = make(eltern);
    seite->SetTexte(title, subtitle, description);
    seite->Execute();
    *button = seite->Schliessknopf();
    // The page is still alive here, so finish can read its results. If finish throws, the answer
    // is -1 although the button has already been stored.
    finish(*seite);
    return 0;
  } catch (...) {
    // Stops an exception at the library's edge. When it comes before the button is stored, the
    // caller's field keeps its old value.
    return -1;
  }
}

// Copies at most size - 1 characters and a closing zero byte.
void Ausgeben(char* target, std::size_t size, const std::string& text) {
  // copy() returns the number of characters taken and adds no zero byte, hence the next line. With
  // size 4, "Brief" becomes "Bri" and its zero. The size must be at least 1, or size - 1 wraps
  // round.
  const std::size_t n = text.copy(target, size - 1);
  target[n] = '\0';
}

int Symbolliste(HWND installer, int16_t* button, char* result, const char* title,
                const char* subtitle, const char* description,
                const std::vector<SymbolEintrag>& eintraege) {
  // Refused before the page is shown, so the user doesn't make a choice that has nowhere to go.
  if (!result) return -1;
  return SeiteZeigen(
      installer, button, title, subtitle, description,
      [&](TWindow* eltern) {
        // The lambdas capture by reference, which holds because SeiteZeigen calls both before it
        // returns.
        return std::make_unique<TChkDlg>(eltern, kVorlageSymbole, SetupModul(), eintraege);
      },
      [&](TChkDlg& seite) {
        // Any other way of closing leaves the caller's text as it was. The caller's buffer must
        // have room for kErgebnisRaum characters, as its real size isn't known here.
        if (seite.Schliessknopf() == kWeiter) Ausgeben(result, kErgebnisRaum, seite.Ergebnis());
      });
}

// A null text becomes an empty one. An entry without a name ends the list, so callers fill unused
// places with nulls and must put the used ones first.
SymbolEintrag Eintrag(const char* name, const char* description, const char* value, int icon) {
  return {name ? name : "", description ? description : "", value ? value : "", icon};
}

}  // namespace

int StartTemplate(HWND installer, int16_t* button, const char* title, const char* subtitle,
                  const char* description) {
  // This page has no result beyond its closing button, so finish does nothing.
  return SeiteZeigen(
      installer, button, title, subtitle, description,
      [](TWindow* eltern) { return std::make_unique<TDlg>(eltern, kVorlageSeite, SetupModul()); },
      [](TDlg&) {});
}

int StartCheckDlg(HWND installer, int16_t* button) {
  return SeiteZeigen(
      installer, button, nullptr, nullptr, nullptr,
      [](TWindow* eltern) {
        return std::make_unique<TIS5checkDlg>(eltern, kVorlageKriterien, SetupModul());
      },
      [](TIS5checkDlg&) {});
}

int StartCheckDlg6(HWND installer, int16_t* button) {
  // The frame of this template has empty title and subtitle controls, so the texts are given here.
  // The subtitle repeats the fixed text 410 of the plain dialog; a change of wording has to be
  // made in both places.
  return SeiteZeigen(
      installer, button, "Umstellungskriterien",
      "Um die Euroumstellung starten zu können, müssen alle der aufgeführten Kriterien erfüllt "
      "sein und von Ihnen bestätigt werden.",
      nullptr,
      [](TWindow* eltern) {
        return std::make_unique<TIS5checkDlg>(eltern, kVorlageKriterien6, SetupModul());
      },
      [](TIS5checkDlg&) {});
}

int StartPerv(HWND installer, int16_t* buttonAndMode, const char* title, const char* subtitle,
              const char* description, char* path) {
  if (!buttonAndMode || !path) return -1;
  // The field brings the mode in and takes the closing button out, so the mode is read before
  // SeiteZeigen can overwrite it.
  const int modus = *buttonAndMode;
  return SeiteZeigen(
      installer, buttonAndMode, title, subtitle, description,
      [&](TWindow* eltern) {
        return std::make_unique<TPervDlg>(eltern, kVorlageClient, SetupModul(), modus, path);
      },
      [&](TPervDlg& seite) {
        // path is the starting value as well as the result and changes on "Weiter" alone. It then
        // holds a file path, or "-1" or "-2" when no server path applies.
        if (seite.Schliessknopf() == kWeiter) Ausgeben(path, kPfadRaum, seite.Pfad());
      });
}

int StartBGList(HWND installer, int16_t* button, int32_t* totalKb, const char* title,
                const char* subtitle, const char* description, const char* updateFile) {
  if (!totalKb) return -1;
  return SeiteZeigen(
      installer, button, title, subtitle, description,
      [&](TWindow* eltern) {
        // Unlike the other results, the total is written however the page was closed; after
        // "Abbrechen" it is 0.
        return std::make_unique<TBGDlg>(eltern, kVorlageBueros, SetupModul(), updateFile);
      },
      [&](TBGDlg& seite) { *totalKb = seite.Gesamt(); });
}

int _StartChkList(HWND installer, int16_t* button, char* result, const char* title,
                  const char* subtitle, const char* description, SETUPDLG32_ICON_ENTRY(1),
                  SETUPDLG32_ICON_ENTRY(2), SETUPDLG32_ICON_ENTRY(3), SETUPDLG32_ICON_ENTRY(4),
                  SETUPDLG32_ICON_ENTRY(5), SETUPDLG32_ICON_ENTRY(6), SETUPDLG32_ICON_ENTRY(7),
                  SETUPDLG32_ICON_ENTRY(8)) {
  return Symbolliste(
      installer, button, result, title, subtitle, description,
      {Eintrag(name1, description1, value1, icon1), Eintrag(name2, description2, value2, icon2),
       Eintrag(name3, description3, value3, icon3), Eintrag(name4, description4, value4, icon4),
       Eintrag(name5, description5, value5, icon5), Eintrag(name6, description6, value6, icon6),
       Eintrag(name7, description7, value7, icon7), Eintrag(name8, description8, value8, icon8)});
}

int StartChkList(HWND installer, int16_t* button, char* result, const char* title,
                 const char* subtitle, const char* description, int firstIcon, const char* name1,
                 const char* description1, const char* value1, const char* name2,
                 const char* description2, const char* value2, const char* name3,
                 const char* description3, const char* value3) {
  // The three icons must have consecutive resource ids: a firstIcon of 591 gives 591, 592 and 593.
  return Symbolliste(installer, button, result, title, subtitle, description,
                     {Eintrag(name1, description1, value1, firstIcon),
                      Eintrag(name2, description2, value2, firstIcon + 1),
                      Eintrag(name3, description3, value3, firstIcon + 2)});
}

int BrowseFile(const char* initialFolder, const char* filter, char* file, BOOL* success,
               HWND owner) {
  return kvi::DateiAuswaehlen(initialFolder, filter, file, success, owner);
}
