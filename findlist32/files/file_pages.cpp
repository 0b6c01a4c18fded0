/*
 * Lists current case files from STAMM and archived ones from ABLAG, each page pairing a table and
 * index with a condition class. The archive constructors cut marker and year, and for the number
 * lists the archive number, out of the host's start text before they overwrite that text.
 * StartList later joins these parts with the entered text into a start key, which must be laid out
 * like the chosen index, and passes a condition text beside it. The KVI_UebSEQBEDI methods turn
 * that condition text into terms, so the key decides where a list begins and the condition which
 * rows it shows.
 */
#include "findlist32/files/file_pages.h"

#include <cstdlib>
#include <cstring>

#include "common/table_names.h"
#include "findlist32/dialog/library_module.h"
#include "findlist32/page/start_texts.h"
#include "findlist32/page/terms.h"
#include "officecore3/session.h"

using namespace kvi::findlist;

namespace {

const Liste kAkten{kvi::tabelle::kSTAMM,
                   kvi::tabelle::kSTAMMSA,
                   "I_KRUB1",
                   {"D_RUBMA", "D_RUBGE", "D_AZ", "D_ANLDATUM", "D_ABLDATUM"},
                   {}};
// The index and the first field both belong to the opponent, so the sorted column comes first; the
// headings in kAktenSpaltenGegner follow this field order.
const Liste kAktenGegner{kvi::tabelle::kSTAMM,
                         kvi::tabelle::kSTAMMSA,
                         "I_KRUB2",
                         {"D_RUBGE", "D_RUBMA", "D_AZ", "D_ANLDATUM", "D_ABLDATUM"},
                         {}};
const std::vector<Spalte> kAktenSpalten{{120, "Rubrum Mandant"},
                                        {120, "Rubrum Gegner"},
                                        {80, "Aktenzeichen"},
                                        {100, "Anlagedatum"},
                                        {100, "Ablagedatum"}};
const std::vector<Spalte> kAktenSpaltenGegner{{120, "Rubrum Gegner"},
                                              {120, "Rubrum Mandant"},
                                              {80, "Aktenzeichen"},
                                              {100, "Anlagedatum"},
                                              {100, "Ablagedatum"}};
// Four headings for the five fields of kAkten, because RubListZeilenFormat joins the first two
// before display.
const std::vector<Spalte> kBezeichnungSpalten{
    {240, "Aktenbezeichnung"}, {80, "Aktenzeichen"}, {100, "Anlagedatum"}, {100, "Ablagedatum"}};

const Seitenbild kAbNr{
    {kvi::tabelle::kABLAG,
     kvi::tabelle::kABLAGSA,
     "I_ABLANR",
     {"D_ABLANR", "D_ABLAJAHR", "D_ABLAAZ", "D_ABKRUB1", "D_ABKRUB2"},
     {}},
    {{60, "Nr"}, {40, "Jahr"}, {80, "Aktenzeichen"}, {150, "Rubrum1"}, {150, "Rubrum2"}},
    29};
// The headings stand over the fields they name.
const Seitenbild kMandDruNr{
    {kvi::tabelle::kABLAG,
     kvi::tabelle::kABLAGSA,
     "I_ABLANR",
     {"D_ABLANR", "D_ABLAAZ", "D_ABKRUB1", "D_ABKRUB2", "D_ABLADAT", "D_ABLAJAHR"},
     {}},
    {{60, "Nr"}, {60, "AZ"}, {600, "Mandant"}, {100, "Gegner"}, {100, "Ablagedatum"}, {}},
    68};
// The archive number must stay in column 1, where CKVI_MandDruAz::TakeSelection reads it.
const Seitenbild kMandDruAz{
    {kvi::tabelle::kABLAG,
     kvi::tabelle::kABLAGSA,
     "I_ABLAAZ",
     {"D_ABLAAZ", "D_ABLANR", "D_ABKRUB1", "D_ABKRUB2", "D_ABLADAT", "D_ABLAJAHR"},
     {}},
    {{60, "AZ"}, {60, "Nr"}, {600, "Mandant"}, {100, "Gegner"}, {100, "Ablagedatum"}, {}},
    69};

constexpr int kVarianteAbgelegt = 8;  // the product variant that lists current files by "A"
constexpr std::size_t kAktenEingabe = 99;
constexpr std::size_t kBezeichnung = 20;
constexpr std::size_t kRubrumBreite = 40;  // D_RUBMA of STAMM
constexpr std::size_t kAktenNummer = 5;
constexpr std::size_t kRegisterEingabe = 9;

const char* TabCaption(int32_t mode) {
  switch (mode) {
    case 2:
      return "Aktenliste sortiert nach Rubrum Gegner";
    case 3:
      return "Aktenliste sortiert nach Aktenbezeichnung";
    default:
      return "Aktenliste sortiert nach Rubrum Mandant";
  }
}

}  // namespace

void TRubListBedi::KVI_UebSEQBEDI(char* condition) {
  if (condition && *condition)
    Pruefen(*this, kFeldTest, "D_AKTENKE", kGanz, kGleich, condition, kEnde);
  else
    KeineBedingung(*this);
}

// The condition text is a comma list as CKVI_AbNrList::StartList builds it: "A,2004,   12" gives
// marker "A" and year "2004". The number does not narrow the rows; it acts through the start key
// alone.
void TAbNrListBedi::KVI_UebSEQBEDI(char* condition) {
  Pruefen(*this, kFeldTest, "D_ABAKTKE", 1, kGleich, Feld(condition, 0), kUnd);
  Pruefen(*this, kFeldTest, "D_ABLAJAHR", 4, kGleich, Feld(condition, 1), kUnd);
  Pruefen(*this, kFeldTest, "D_ABKRUB1", kGanz, kUngleich, "Akte reaktiviert    ", kEnde);
}

void TMandDruBedi::KVI_UebSEQBEDI(char* condition) {
  Pruefen(*this, kFeldTest, "D_ABAKTKE", kGanz, kGleich, condition ? condition : "", kEnde);
}

// The file designation: the client's rubrum as the record holds it, filled with blanks to the
// width of its field, then the opponent's. The rows carry texts without their trailing blanks,
// so the two rubra would run into one another ("ZanderBerg GmbH"), and the designation taken
// (its first 20 characters) would name a party that does not exist.
void RubListZeilenFormat(int, char** row) {
  // A missing row, or one with fewer than two columns, stays as it is.
  if (!row || !*row) return;
  std::vector<std::string> s = Spalten(*row);
  if (s.size() < 2) return;
  s[0] = Aufgefuellt(s[0], kRubrumBreite) + s[1];
  s.erase(s.begin() + 1);
  ZeileSetzen(row, Verbunden(s));
}

CKVI_RubList::CKVI_RubList(KVI_SEITE_PARAMETER, int mode)
    : CKVI_AltF1TabCtrl(tabs, kSeiteStandard, dialog, database, initText, result, module, extra),
      mode_(mode) {
  ReiterHinzufuegen(TabCaption(mode));
}

void CKVI_RubList::InitDbList() {
  // Only mode 2 sorts by opponent. Mode 3 shares the client index, which fits because its joined
  // column begins with the client's rubrum.
  ListeEinrichten(mode_ == 2 ? kAktenGegner : kAkten, nullptr, new TDefaultIndex, new TRubListBedi,
                  new TRubListBedi);
}

void CKVI_RubList::SetupColumns() {
  if (mode_ == 3)
    SpaltenSetzen(16, kBezeichnungSpalten, RubListZeilenFormat);
  else
    SpaltenSetzen(17, mode_ == 2 ? kAktenSpaltenGegner : kAktenSpalten);
}

void CKVI_RubList::StartList() {
  const char* kennung = mode_ == 0                                   ? ""
                        : mode_ != 3                                 ? "A"
                        : GetCurrentProductId() == kVarianteAbgelegt ? "A"
                                                                     : "N";
  // The key ends before the first blank: a name followed by a first name starts at the name.
  std::string key = BisBlank(StartText(kAktenEingabe));
  const int laenge = config_ && config_->indexObject
                         ? static_cast<short>(config_->indexObject->KVI_GetIndexLength())
                         : 0;
  // A key of exactly the index length is kept, a longer one loses one character more than the
  // excess: with length 40, 45 characters become 39. Without an index object the length counts as
  // 0 and nothing is cut.
  if (laenge > 0 && static_cast<int>(key.size()) > laenge) key.resize(laenge - 1);
  StartListAt(key.c_str(), static_cast<int>(key.size()), kennung,
              static_cast<int>(std::strlen(kennung)));
}

void CKVI_RubList::TakeSelection(const char* row) {
  if (!row || mode_ != 3) return CKVI_AltF1TabCtrl::TakeSelection(row);
  // Cut first, then trimmed: the client's rubrum is padded to 40, so the first 20 characters never
  // reach the opponent, and a shorter name such as "Zander" loses its padding.
  const std::string erste = OhneEndBlanks(SpalteVon(row, 0).substr(0, kBezeichnung));
  SetResult(&erste);
}

CKVI_AbNrList::CKVI_AbNrList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kAbNr, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Abgelegte Akten");
  if (!initText) return;
  // All three parts are read before Ersetzen overwrites their source. "A2004   12" gives "A",
  // "2004" and "   12", and the host's text is then "   12".
  kennung_ = Stelle(initText, 0, 1);
  jahr_ = Stelle(initText, 1, 4);
  nummer_ = Stelle(initText, 5, kAktenNummer);
  Ersetzen(initText, nummer_);
}

void CKVI_AbNrList::StartList() {
  const std::string bedingung = kennung_ + "," + jahr_ + "," + nummer_;
  // Marker (1), year (4) and number (5) make a ten-character key. The number is right-aligned like
  // the stored ones, so that "   12" sorts before "  100"; an entered "100" gives "A2004  100".
  const std::string key = Aufgefuellt(kennung_, 1) + Aufgefuellt(jahr_, 4) +
                          Rechtsbuendig(StartText(kAktenNummer), kAktenNummer);
  StartListAt(key, bedingung);
}

CKVI_AblageRegister::CKVI_AblageRegister(const Seitenbild& bild, KVI_SEITE_PARAMETER,
                                         const char* caption)
    : CKVI_ListenSeite(bild, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen(caption);
  // Without a start text the year stays four blanks and the marker empty. The text itself is left
  // unchanged here, for the derived constructors to replace.
  if (!initText) return;
  kennung_ = Stelle(initText, 0, 1);
  jahr_ = Stelle(initText, 1, 4);
}

CKVI_MandDruNr::CKVI_MandDruNr(KVI_SEITE_PARAMETER)
    : CKVI_AblageRegister(kMandDruNr, KVI_SEITE_ARGUMENTE, "Ablagenummer") {
  // The rest of the text, its first five characters without trailing blanks, right-aligned.
  if (!initText) return;
  const std::string rest = OhneEndBlanks(Stelle(initText, 5, kAktenNummer));
  // An empty number stays empty instead of becoming five blanks.
  Ersetzen(initText, rest.empty() ? std::string() : Rechtsbuendig(rest, kAktenNummer));
}

void CKVI_MandDruNr::StartList() {
  // Cutting to five comes before trimming and aligning: "12   xyz" becomes "12", then "   12". An
  // empty entry gives five blanks, which sort ahead of the numbers of that year.
  const std::string nummer = Rechtsbuendig(
      OhneEndBlanks(StartText(kRegisterEingabe).substr(0, kAktenNummer)), kAktenNummer);
  const std::string key = Aufgefuellt(kennung_, 1) + jahr_ + nummer;
  // The year is in the key only, not in the condition, so the list runs on into later years of the
  // same marker.
  StartListAt(key, kennung_);
}

CKVI_MandDruAz::CKVI_MandDruAz(KVI_SEITE_PARAMETER)
    : CKVI_AblageRegister(kMandDruAz, KVI_SEITE_ARGUMENTE, "Aktenzeichen") {
  // The base constructor has already taken marker and year, so the text can be emptied; the
  // archive number in it is no file reference to start at.
  if (initText) initText[0] = '\0';
}

void CKVI_MandDruAz::StartList() {
  // This index is ordered by file reference, so the entry is the whole key, without marker or
  // year: "5/" starts at "5/04".
  const std::string key = StartText(kRegisterEingabe);
  StartListAt(key, kennung_);
}

void CKVI_MandDruAz::TakeSelection(const char* row) {
  if (!row) return CKVI_AltF1TabCtrl::TakeSelection(row);
  const std::string nummer = SpalteVon(row, 1);
  SetResult(&nummer);
}
