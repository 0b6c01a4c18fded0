/*
 * Builds the pages of a list and takes the data path and category out of the host's start text.
 * SeitenErzeugen runs the page builders in tab order and returns how many pages it stored.
 * BuchhaltungsListe wraps it for bookkeeping lists: it copies the category, then the path, which
 * shortens the start text, and only then has the page made, so the page sees the shortened text.
 */
#include "findlist32/factories/factory_steps.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "officecore3/database.h"
#include "officecore3/texts.h"

namespace kvi::findlist {

namespace {

constexpr std::size_t kPfadPuffer = 300;
constexpr std::size_t kLeereKategorie = 10;

// Field `index` of the start text separated by "|", or none.
const char* Feld(const char* text, int index, std::size_t& length) {
  if (!text) return nullptr;
  const char* start = text;
  // Each round steps behind one more "|": for "5|\FIBU\|E" and index 2 the start ends at "E",
  // length 1. The result points into the text and is not terminated at the field's end, so callers
  // must use `length`.
  for (int i = 0; i < index; ++i) {
    start = std::strchr(start, '|');
    if (!start) return nullptr;
    ++start;
  }
  const char* end = std::strchr(start, '|');
  length = end ? static_cast<std::size_t>(end - start) : std::strlen(start);
  return start;
}

}  // namespace

int SeitenErzeugen(const FabrikAufruf& aufruf, std::initializer_list<SeitenBau> seiten,
                   bool startTextBewahren) {
  const std::size_t anzahl = seiten.size();
  // The trailing parentheses set all slots to null, so slots without a page stay null.
  auto* feld = new (std::nothrow) CKVI_AltF1TabCtrl*[anzahl]();
  if (!feld) return 0;
  *aufruf.pages = feld;
  char* kopie = nullptr;
  if (startTextBewahren && aufruf.initText) {
    kopie = strdup(aufruf.initText);
    if (!kopie) return 0;
  }
  int gezaehlt = 0;
  for (const SeitenBau& bau : seiten) {
    // `gezaehlt` is 1 once the first page is stored. The copy is as long as the text passed, so it
    // fits the host's buffer.
    if (gezaehlt == 1 && kopie) std::strcpy(aufruf.initText, kopie);
    CKVI_AltF1TabCtrl* seite = nullptr;
    try {
      seite = bau(aufruf);
    } catch (const std::bad_alloc&) {
      seite = nullptr;
    }
    if (!seite) break;
    // Stored before Create, so the page already stands in the caller's array when its window is
    // made.
    feld[gezaehlt++] = seite;
    seite->Create();
  }
  std::free(kopie);
  return gezaehlt;
}

void GetBookKeepingPathArg(char* initText, char** path, CKVI_IsamKavi* database) {
  *path = static_cast<char*>(std::calloc(kPfadPuffer, 1));
  if (!*path) return;
  std::size_t laenge = 0;
  const char* zweites = Feld(initText, 1, laenge);
  if (!zweites) {
    KVI_GetBookKeepingPath(database, *path, 0, 0);
    return;
  }
  // The field is copied before the start text is cut; one character less than the buffer keeps the
  // closing zero.
  std::string pfad(zweites, std::min(laenge, kPfadPuffer - 1));
  // Without this test a field of blanks would be emptied, since npos + 1 is 0.
  if (pfad.find_first_not_of(' ') != std::string::npos) pfad.erase(pfad.find_last_not_of(' ') + 1);
  std::memcpy(*path, pfad.data(), pfad.size());
  *std::strchr(initText, '|') = '\0';
}

int BuchhaltungsListe(const FabrikAufruf& aufruf,
                      const std::function<SeitenBau(const char*, const char*)>& seite,
                      bool mitKategorie) {
  char* kategorie = mitKategorie ? KategorieKopieren(aufruf.initText) : nullptr;
  if (mitKategorie && !kategorie) return 0;
  char* pfad = nullptr;
  GetBookKeepingPathArg(aufruf.initText, &pfad, aufruf.database);
  const int seiten = pfad ? SeitenErzeugen(aufruf, {seite(pfad, kategorie)}) : 0;
  // The builder captured the bare pointers, and construction and Create are over by now. A page
  // that needs the path or category later must hold its own copy.
  std::free(pfad);
  std::free(kategorie);
  return seiten;
}

char* KategorieKopieren(const char* initText) {
  std::size_t laenge = 0;
  const char* drittes = Feld(initText, 2, laenge);
  // The extra zeroed byte ends the copied text; an empty third field gives a buffer of one zero
  // byte.
  char* kategorie = static_cast<char*>(std::calloc(drittes ? laenge + 1 : kLeereKategorie, 1));
  if (kategorie && drittes) std::memcpy(kategorie, drittes, laenge);
  return kategorie;
}

}  // namespace kvi::findlist
