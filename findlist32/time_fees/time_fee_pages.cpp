/*
 * Builds the time-billing pages on one pattern: a constant page image names table, index, fields
 * and columns, and a condition class declares which records belong to the list. Two pages override
 * StartList, where the typed number becomes a binary start key and a condition text goes along
 * with it; the others leave the start to the base page. The condition class takes that text apart
 * again, so StartList and its condition must keep to the same layout.
 */
#include "findlist32/time_fees/time_fee_pages.h"

#include <cstring>

#include "common/table_names.h"
#include "findlist32/dialog/library_module.h"
#include "findlist32/fee_codes/fee_code_pages.h"
#include "findlist32/page/start_texts.h"
#include "findlist32/page/terms.h"

using namespace kvi::findlist;

namespace {

constexpr int kZeithonorarEingabe = 99;
constexpr std::size_t kZeithonorarNummer = 8;
constexpr std::size_t kAkte = 12;

const Seitenbild kStunden{
    {kvi::tabelle::kSTUND,
     kvi::tabelle::kSTUNDSA,
     "I_STUNDNR",
     {"D_STUNDNR", "D_SANWALT", "D_SSTUANZ", "D_SHONKZ", "D_SBELEGD", "D_SERFDAT"},
     {}},
    {{70, "Vorgang"},
     {50, "Anwalt"},
     {50, "Anzahl"},
     {50, "Kürzel"},
     {100, "Belegdatum"},
     {100, "Erfassungsdatum"}},
    0};
const Seitenbild kHonorare{{kvi::tabelle::kZHON,
                            kvi::tabelle::kZHONSA,
                            "I_KENNZ",
                            {"D_ZNUMAZ", "D_ZBELEGD", "D_ZERFDAT", "D_ZANWALT", "D_ZHONKZ"},
                            {}},
                           {{100, "lfd. Nr"},
                            {150, "Belegdatum"},
                            {150, "Erfassungsdatum"},
                            {150, "RA-Kürzel"},
                            {150, "Kürzel"}},
                           0};
// Six fields, four columns.
const Seitenbild kAkten{
    {kvi::tabelle::kZHONZU,
     kvi::tabelle::kZHONZUSA_A,
     "I_ZAKTE",
     {"D_AZ", "D_RUBMA", "D_RUBGE", "D_M2SUNA", "D_ZS2ART", "D_Z2M2NR"},
     {{kvi::tabelle::kSTAMM, kvi::tabelle::kSTAMMSA, nullptr, "ZHONZU_STAMM"},
      {kvi::tabelle::kMAND2, kvi::tabelle::kMAND2SA, nullptr, "ZHONZU_MAND2"}}},
    {{60, "Aktenzeichen"}, {150, "Mandant"}, {150, "Gegner"}, {150, "Beteiligter"}},
    0};
// Stands ahead of the three images that use it: objects of one source file are initialised in the
// order of their definition, so further down it would not be constructed yet when they read it.
const std::vector<Spalte> kKuerzel{{60, "Kürzel"}, {400, "Bezeichnung"}};
// GebuehrZeilenFormat takes the kind letter off the row: a stored HTEL is shown, and returned, as
// TEL.
const Seitenbild kHonorarKuerzel{{kvi::tabelle::kHOKUERZ,
                                  kvi::tabelle::kHOKUERZ_H,
                                  "I_HOKUERZ",
                                  {"D_HOKUERZ1", "D_HOBEZEI1"},
                                  {}},
                                 kKuerzel,
                                 0,
                                 GebuehrZeilenFormat};
const Seitenbild kNebenKuerzel{{kvi::tabelle::kHOKUERZ,
                                kvi::tabelle::kHOKUERZ_N,
                                "I_HOKUERZ",
                                {"D_HOKUERZ2", "D_HOBEZEI2"},
                                {}},
                               kKuerzel,
                               0,
                               GebuehrZeilenFormat};
const Seitenbild kStundenKuerzel{{kvi::tabelle::kHOKUERZ,
                                  kvi::tabelle::kHOKUERZ_S,
                                  "I_HOKUERZ",
                                  {"D_HOKUERZ3", "D_HOBEZEI3"},
                                  {}},
                                 kKuerzel,
                                 0,
                                 GebuehrZeilenFormat};

// The running number of a typed text as atol reads it; 0 when it does not fit 4 bytes
// (refused, never wrapped).
int32_t Nummer(const std::string& text) {
  int32_t wert = 0;
  return Zahl32(text, wert) ? wert : 0;
}

// A key of raw bytes, as long as up to its first zero byte (as the index object reads it).
void StartenBisNull(CKVI_AltF1TabCtrl& seite, const std::string& key,
                    const std::string& bedingung) {
  // VierBytes puts the low byte first, so 250 is FA 00 00 00 and just the byte FA is passed as
  // key. 0 gives a key of length 0, which starts at the first entry. The condition goes by its own
  // size instead.
  seite.StartListAt(key.c_str(), static_cast<int>(std::strlen(key.c_str())), bedingung.c_str(),
                    static_cast<int>(bedingung.size()));
}

}  // namespace

void TStundListNrBedi::KVI_UebSEQBEDI(char* condition) {
  // The condition is the typed text, converted here a second time, so it agrees with the start
  // key. Null, empty or oversized text counts as 0.
  Pruefen(*this, kFeldTest, "D_STUNDNR", kGanz, kGroesserGleich,
          VierBytes(Nummer(condition ? condition : "")), kEnde);
}

void THonlistBedi::KVI_UebSEQBEDI(char* condition) {
  // Fields count from 0 in "number,kind,file". Field 0 is not tested, because the number decides
  // where the list starts and not what belongs to it.
  Pruefen(*this, kFeldTest, "D_ZKENNZ", kGanz, kGleich, Feld(condition, 1), kUnd);
  Pruefen(*this, kFeldTest, "D_ZAZEICH", kGanz, kGleich, Feld(condition, 2), kEnde);
}

void TZhonAzListBedi::KVI_UebSEQBEDI(char*) {
  // This condition and the three below ignore the text passed in: their selection is fixed, so
  // their pages need no StartList of their own.
  Pruefen(*this, kSatzart, "D_ZVORBE", 1, kGleich, "", kEnde);
}
void TKuerzListBedi::KVI_UebSEQBEDI(char*) {
  Pruefen(*this, kSatzart, "D_HOKUERZ1", 1, kGleich, "", kEnde);
}
void TNebenListBedi::KVI_UebSEQBEDI(char*) {
  Pruefen(*this, kSatzart, "D_HOKUERZ2", 1, kGleich, "", kEnde);
}
void TStundListBedi::KVI_UebSEQBEDI(char*) {
  Pruefen(*this, kSatzart, "D_HOKUERZ3", 1, kGleich, "", kEnde);
}

CKVI_StundListNr::CKVI_StundListNr(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kStunden, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("V o r g ä n g e");
}

void CKVI_StundListNr::StartList() {
  // One text feeds both key and condition. With 99999999999 both come out as 0, and the list shows
  // its entries from the first on.
  const std::string text = StartText(kZeithonorarEingabe);
  StartenBisNull(*this, VierBytes(Nummer(text)), text);
}

CKVI_Honlist::CKVI_Honlist(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kHonorare, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  if (initText) {
    art_ = Stelle(initText, 8, 1);
    akte_ = Stelle(initText, 9, kAkte);
    bedingung_ = Stelle(initText, 0, kZeithonorarNummer) + "," + art_ + "," + akte_;
    // Must come after the three reads above, since it cuts kind and file off the host's own
    // buffer: "       1H1/24" is left as "       1".
    AbschneidenNach(initText, kZeithonorarNummer);
  }
  // Anything but H gets the second caption, also the empty kind left when no start text was
  // passed.
  ReiterHinzufuegen(art_ == "H" ? "V o r g ä n g e  (Honorar)" : "V o r g ä n g e  (Nebenkosten)");
}

void CKVI_Honlist::StartList() {
  // Kind, file reference and the running number typed, 17 bytes.
  std::string key(17, ' ');
  // The padding keeps the parts at fixed offsets: kind at 0, file at 1 to 12, number at 13 to 16.
  // A shorter part would shrink the key and shift the number. H, 1/24 and 1 give "H1/24", eight
  // blanks and 01 00 00 00, of which the zero bytes are then dropped.
  key.replace(0, 1, Aufgefuellt(art_, 1));
  key.replace(1, kAkte, Aufgefuellt(akte_, kAkte));
  key.replace(1 + kAkte, 4, VierBytes(Nummer(StartText(kZeithonorarEingabe))));
  // The condition dates from the constructor, so a newly typed number moves the start but not the
  // kind or file. Its own number field may differ by then, which THonlistBedi does not read.
  StartenBisNull(*this, key, bedingung_);
}

CKVI_ZhonAzList::CKVI_ZhonAzList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kAkten, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Abzurechnende Akten");
}

CKVI_KuerzList::CKVI_KuerzList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kHonorarKuerzel, tabs, kSeiteStandard, dialog, database, initText, result,
                       module, extra) {
  ReiterHinzufuegen("Honorarkosten-Bezeichnung");
}
CKVI_NebenList::CKVI_NebenList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kNebenKuerzel, tabs, kSeiteStandard, dialog, database, initText, result,
                       module, extra) {
  ReiterHinzufuegen("Nebenkosten-Bezeichnung");
}
CKVI_StundList::CKVI_StundList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kStundenKuerzel, tabs, kSeiteStandard, dialog, database, initText, result,
                       module, extra) {
  ReiterHinzufuegen("Bezeichnung für nichtb. Stunden");
}
