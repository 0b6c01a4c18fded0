/*
 * Builds the evaluation and DATEV list pages on CKVI_BuchhaltungsSeite and CKVI_KontenSeite, from
 * constant descriptions of table, index and columns. The position pages carry a category through
 * three places: the caption, the first character of the start key and the condition text, from
 * which the condition class builds its filter. Position numbers and running numbers are turned
 * into four bytes before they serve as keys, while the other pages leave the start to their base
 * class.
 */
#include "findlist32/bookkeeping/evaluation_pages.h"

#include <cstring>

#include "common/table_names.h"
#include "findlist32/page/terms.h"

using namespace kvi::findlist;

namespace {

const Seitenbild kKtoScha{{kvi::tabelle::kKOSCHA,
                           kvi::tabelle::kKOSCHASA,
                           "I_KOSCHAKZ",
                           {"D_KOSCHAKZ", "D_KOSCHABEZ"},
                           {}},
                          {{100, "Kürzel"}, {300, "Bezeichnung"}},
                          3};
// The category is the leading part of the key but not a column; the user sees it in the tab
// caption only. The balance-sheet page is built the same way.
const Seitenbild kGuv{{kvi::tabelle::kGUVPOS,
                       kvi::tabelle::kGUVPOSSA,
                       "I_GUVPOSEKR",
                       {"D_GUVPOSRANG", "D_GUVPOSBEZ"},
                       {}},
                      {{250, "Positionsnumerierung"}, {300, "Bezeichnung"}},
                      3};
const Seitenbild kBil{{kvi::tabelle::kBILPOS,
                       kvi::tabelle::kBILPOSSA,
                       "I_BILPOSAPR",
                       {"D_BILPOSRANG", "D_BILPOSBEZ"},
                       {}},
                      {{250, "Positionsnumerierung"}, {300, "Bezeichnung"}},
                      3};
const Seitenbild kGruppenziffern{
    {kvi::tabelle::kGRUZIFF, kvi::tabelle::kGRUZIFSA, "I_ZIFF", {"D_ZIFFER", "D_BEZ"}, {}},
    {{60, "Nummer"}, {300, "Bezeichnung"}},
    3};
const Seitenbild kDatevKonten{{kvi::tabelle::kDATEVKOR,
                               kvi::tabelle::kDATEVKORSA,
                               "I_DVKTO",
                               {"D_DVDATEVKTO", "D_DVKVIBEZ", "D_DVKVIKTO"},
                               {}},
                              {{60, "Nummer"}, {300, "Kontobezeichnung"}, {80, "Kalvinta - Konto"}},
                              4};
const Seitenbild kDatevUeb{
    {kvi::tabelle::kDATEVUEB,
     kvi::tabelle::kDATEVUEBSA,
     "I_DATEVUEB",
     {"D_DVUEBAUTO", "D_DVUEBKTO", "D_DVUEBGKTO", "D_DVUEBDATUM", "D_DVUEBUMSATZ", "D_DVUEBTEXT"},
     {}},
    {{60, "Lfd.Nummer"},
     {80, "Konto"},
     {80, "Gegenkonto"},
     {100, "Datum"},
     {100, "Umsatz"},
     {300, "Text"}},
    0};

// The first DATEV account in key order (from five blanks).
const BreitenProbe kDatevProbe{
    kvi::tabelle::kDATEVKOR, kvi::tabelle::kDATEVKORSA, "I_DVKTO", 9, "     ", "D_DVDATEVKTO"};

// Null gives the bare title. An empty category still adds the separating blank, so the caption
// becomes "GuV Positionen " with a blank at its end.
std::string Reiter(const char* titel, const char* kategorie) {
  return kategorie ? std::string(titel) + " " + kategorie : std::string(titel);
}

// The category of the condition text when it begins with one of the two letters, else none.
void KategoriePruefen(CKVI_TUebSeq& folge, const char* feld, const char* condition, char a,
                      char b) {
  // Null is tested before the first character is read, and an empty text matches neither letter.
  // The whole text becomes the comparison value for the whole field, so it has to be the letter
  // alone, as StartList passes it.
  if (condition && (condition[0] == a || condition[0] == b))
    Pruefen(folge, kFeldTest, feld, kGanz, kGleich, condition, kEnde);
  else
    KeineBedingung(folge);
}

}  // namespace

namespace kvi::findlist {
// For 'E' and "5" the number gives 05 00 00 00 and the key is E and 05. 256 begins with a zero
// byte, so only E remains, the same key as for an entry that is no number.
std::string PositionsSchluessel(char kategorie, const std::string& eingabe) {
  int32_t nummer = 0;
  std::string key(1, kategorie);
  if (!Zahl32(eingabe, nummer)) return key;
  key += VierBytes(nummer);
  // Without a zero byte find returns npos and substr keeps all five characters, as for 16843009,
  // which is 01 01 01 01. The search includes the category, so that must not be a zero character
  // itself.
  return key.substr(0, key.find('\0'));
}
}  // namespace kvi::findlist

void TKtoSchaListBedi::KVI_UebSEQBEDI(char*) {
  KeineBedingung(*this);
}
void TGruppenziffernBedi::KVI_UebSEQBEDI(char*) {
  KeineBedingung(*this);
}
void TDatevKontenBedi::KVI_UebSEQBEDI(char*) {
  KeineBedingung(*this);
}
void TDatevUebertragungBedi::KVI_UebSEQBEDI(char*) {
  KeineBedingung(*this);
}
void TGuvNumBedi::KVI_UebSEQBEDI(char* condition) {
  KategoriePruefen(*this, "D_GUVPOSEK", condition, 'E', 'K');
}
void TBilNumBedi::KVI_UebSEQBEDI(char* condition) {
  KategoriePruefen(*this, "D_BILPOSAP", condition, 'A', 'P');
}

CKVI_KtoSchaList::CKVI_KtoSchaList(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_BuchhaltungsSeite(kKtoScha, "Kontenrahmen-Schablonen", dataPath, KVI_SEITE_ARGUMENTE) {}
CKVI_GruppenziffernList::CKVI_GruppenziffernList(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_BuchhaltungsSeite(kGruppenziffern, "Gruppenziffern", dataPath, KVI_SEITE_ARGUMENTE) {}

// The page keeps its own copy of the category, which the destructor frees; null stays null, as
// strdup must not be given one.
template <class Bedingung>
CKVI_PositionsSeite<Bedingung>::CKVI_PositionsSeite(const Seitenbild& bild, const char* caption,
                                                    KVI_SEITE_PARAMETER, const char* dataPath,
                                                    const char* kategorie)
    : CKVI_BuchhaltungsSeite<Bedingung>(bild, nullptr, dataPath, KVI_SEITE_ARGUMENTE),
      kategorie_(kategorie ? strdup(kategorie) : nullptr) {
  // The base received no caption, because the full one needs kategorie_, which is set only after
  // the base is constructed.
  this->ReiterHinzufuegen(Reiter(caption, kategorie_).c_str());
}

// Only with a category: its first character (a blank for an empty one) is the condition text.
template <class Bedingung>
void CKVI_PositionsSeite<Bedingung>::StartList() {
  // Null and empty differ: null starts no list, an empty category goes on with a blank.
  if (!kategorie_) return;
  // The blank matches no category letter, so the condition class sets no filter, and it sorts
  // before the letters, so the list begins with the first position of all categories.
  const char zeichen = kategorie_[0] ? kategorie_[0] : ' ';
  const std::string key = PositionsSchluessel(zeichen, this->StartText(kBuchhaltungsEingabe));
  this->StartListAt(key, std::string(1, zeichen));
}

// The template's members are defined in this source file only, so each condition class used with
// it must be instantiated here; a further category page needs its own line.
template class CKVI_PositionsSeite<TGuvNumBedi>;
template class CKVI_PositionsSeite<TBilNumBedi>;

CKVI_GuvNumList::CKVI_GuvNumList(KVI_SEITE_PARAMETER, const char* dataPath, const char* kategorie)
    : CKVI_PositionsSeite(kGuv, "GuV Positionen", KVI_SEITE_ARGUMENTE, dataPath, kategorie) {}
CKVI_BilNumList::CKVI_BilNumList(KVI_SEITE_PARAMETER, const char* dataPath, const char* kategorie)
    : CKVI_PositionsSeite(kBil, "Bilanzpositionen", KVI_SEITE_ARGUMENTE, dataPath, kategorie) {}

CKVI_DatevKontenList::CKVI_DatevKontenList(KVI_SEITE_PARAMETER, int, const char* dataPath)
    : CKVI_KontenSeite(kDatevKonten, "Datev-Konten", dataPath, kDatevProbe, new CKVI_TIndex2,
                       KVI_SEITE_ARGUMENTE) {}

CKVI_DatevUebertragungList::CKVI_DatevUebertragungList(KVI_SEITE_PARAMETER, int,
                                                       const char* dataPath)
    : CKVI_BuchhaltungsSeite(kDatevUeb, "Datev-Übertragungssätze", dataPath, KVI_SEITE_ARGUMENTE) {}

// The running number typed (0 for no number, and for one that does not fit 32 bits) in 4 bytes.
void CKVI_DatevUebertragungList::StartList() {
  // The number is set back to 0 on refusal, so the key does not depend on what Zahl32 left in it.
  // Unlike the position key, the four bytes are passed on uncut, and the condition text is empty.
  int32_t nummer = 0;
  if (!Zahl32(StartText(kBuchhaltungsEingabe), nummer)) nummer = 0;
  StartListAt(VierBytes(nummer), std::string());
}
