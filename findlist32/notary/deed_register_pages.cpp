/*
 * Lets the user pick a notary's deeds, participants, disposition sheets or recorded fees from
 * database lists. A page's constructor takes year and number (or name) out of the host's start
 * text and rewrites that text for the edit; InitDbList and SetupColumns fix fields, row condition
 * and headings. StartList turns the typed entry into a start key and a condition string, which the
 * condition class reads for its row tests. Most lists have a formatter that rebuilds the first
 * column, and their TakeSelection cuts the result from the formatted row. Field order, formatter
 * and TakeSelection therefore share column positions and must change together.
 */
#include "findlist32/notary/deed_register_pages.h"

#include <string>
#include <vector>

#include "common/table_names.h"
#include "findlist32/dialog/library_module.h"
#include "findlist32/page/start_texts.h"
#include "findlist32/page/terms.h"
#include "officecore3/session.h"

using namespace kvi::findlist;

namespace {

constexpr int kNamensEingabe = 99;  // on the participants' page
constexpr int kEditUrkunde = 5;
constexpr int kEditName = 26;
constexpr int kEditJahrliste = 8;

// The deed's first participant: the deed's link in URAZUR, and the client record it names.
const std::vector<_DBLISTJOIN> kBeteiligter{
    {kvi::tabelle::kURAZUR, kvi::tabelle::kURAZURSA, nullptr, "URKUND_URAZUR"},
    {kvi::tabelle::kMAND2, kvi::tabelle::kMAND2SA, nullptr, "URAZUR_MAND2"},
};

// These headings fit the first five fields of UrkListe and kUrk2. kUrk3 has subject and
// participant the other way round, so its page brings its own headings.
const std::vector<Spalte> kUrkSpalten{{60, "UR-Nr."},
                                      {70, "Beurk.-Dat."},
                                      {150, "1. Beteiligter"},
                                      {240, "Gegenstand"},
                                      {80, "Aktenzeichen"}};

// The columns of a list with `felder` fields: the shown ones, then hidden ones.
std::vector<Spalte> MitVerborgenen(std::vector<Spalte> spalten, std::size_t felder) {
  // Taking the larger count means that headings are never cut off: five headings and nine fields
  // give four added default columns, and fewer fields than headings change nothing.
  spalten.resize(std::max(felder, spalten.size()));
  return spalten;
}

// The letter D_URKBRUCH is column 5, where UrkListNrZeilenFormat looks for it. The year is
// appended last so that this position is the same in all modes. InitDbList and SetupColumns must
// pass the same flag, or the field and column counts differ.
Liste UrkListe(bool mitJahr) {
  Liste l{kvi::tabelle::kURKUND,
          kvi::tabelle::kURKUNDSA,
          "I_URKNR",
          {"D_URKZAEHL", "D_URKDATUM", "D_M2SUNA", "D_URAZGEG", "D_URKAZ", "D_URKBRUCH"},
          kBeteiligter};
  if (mitJahr) l.felder.push_back("D_URKJAHR");
  return l;
}
// Hidden columns by position: 5 letter, 6 year, 7 register kind, 8 D_URKLFD.
// UrkList2NrZeilenFormat reads 5 and 6, TakeSelection 6 to 8.
const Liste kUrk2{kvi::tabelle::kURKUND,
                  kvi::tabelle::kURKUNDSA,
                  "I_URKNR",
                  {"D_URKZAEHL", "D_URKDATUM", "D_M2SUNA", "D_URAZGEG", "D_URKAZ", "D_URKBRUCH",
                   "D_URKJAHR", "D_URKKONR", "D_URKLFD"},
                  kBeteiligter};
// With only four shown fields the hidden ones move up by one against kUrk2: 4 letter, 5 year, 6
// D_URKLFD.
const Liste kUrk3{
    kvi::tabelle::kURKUND,
    kvi::tabelle::kURKUNDSA,
    "I_URKNR",
    {"D_URKZAEHL", "D_URKDATUM", "D_URAZGEG", "D_M2SUNA", "D_URKBRUCH", "D_URKJAHR", "D_URKLFD"},
    kBeteiligter};
const Liste kBet{kvi::tabelle::kMANDN,
                 kvi::tabelle::kMANDNSA,
                 "I_MNUNAME",
                 {"D_MNUNAME", "D_MNUVORNAM", "D_MNUGEBDAT"},
                 {}};
// Column 2 holds the kind code until the formatter puts the kind's text there; 3 is the letter and
// 4 the year.
const Liste kVBog{kvi::tabelle::kVBOGEN,
                  kvi::tabelle::kVBOGENSA,
                  "I_VBURNR",
                  {"D_VBZAEHL", "D_VBURDATUM", "D_VBKENN", "D_VBBRUCH", "D_VBJAHR"},
                  {}};
// Six shown fields, then the hidden letter (6), year (7) and D_NOJALFD (8), which the formatter
// and TakeSelection address by these numbers.
const Liste kJahr{kvi::tabelle::kNOJAHRLI,
                  kvi::tabelle::kNOJAHRLISA,
                  "I_NOJAURNR",
                  {"D_NOURZAEHL", "D_NOJAREDAT", "D_NOJARNR", "D_NOJAKUERZ", "D_NOJAGEBU",
                   "D_NOJAZAHL", "D_NOURBRUCH", "D_NOURJAHR", "D_NOJALFD", "D_NOJAHRGG"},
                  {}};

// The first four characters of a row (the number), as many as there are.
std::string Nummer(const std::string& row) {
  return row.substr(0, kNotarNummer);
}
// The row from its fifth character on.
std::string AbFuenf(const std::string& row) {
  // The size test is needed because substr throws when it starts behind the end of the string.
  return row.size() > kNotarNummer ? row.substr(kNotarNummer) : std::string();
}
// The first character of a column, or nothing when it is empty.
std::string Erstes(const std::string& spalte) {
  return spalte.substr(0, 1);
}
// The letter of a formatted first column: the character after the four-digit number, or a
// blank when there is none ("/" begins the year).
std::string Buchstabe(const std::string& erste) {
  // "0012a/24" gives "a", while "0012/24" and "0012" give a blank.
  return erste.size() > kNotarNummer && erste[kNotarNummer] != '/' ? erste.substr(kNotarNummer, 1)
                                                                   : " ";
}
// A year column from its third character on (the two digits of "2024").
std::string AbDrittem(const std::string& jahr) {
  // Only a four-digit year leaves something: "24" gives an empty text, which is why a list with
  // two-digit years must use the whole column.
  return jahr.size() > 2 ? jahr.substr(2) : std::string();
}

// Number, the letter of column `bruch` when it is set, and "/" with the year of column `jahr`
// (from its third character, or whole), then the rest of the row from its fifth character.
void MitJahrFormatieren(char** row, std::size_t bruch, std::size_t jahr, bool ganzesJahr) {
  if (!row || !*row) return;
  const std::string zeile = *row;
  const std::string jahrText = SpalteVon(zeile, jahr);
  // Number "0012", letter "a" and year "2024" make "0012a/24". The rest of the row begins with the
  // separator behind the number, so the later columns keep their positions. This relies on the
  // number filling exactly four characters.
  ZeileSetzen(row, Nummer(zeile) + Erstes(SpalteVon(zeile, bruch)) + "/" +
                       (ganzesJahr ? jahrText : AbDrittem(jahrText)) + AbFuenf(zeile));
}

// The database of the disposition-sheet formatter while its page starts (a plain function has
// no page); outside a start the session's office database.
CKVI_IsamKavi* vbogDatenbank = nullptr;

}  // namespace

// The condition is "notary,year,kind" as CKVI_UrkListNr::StartList builds it, for example
// "001,2024,U". The tests form one chain: each names its link to the next, and the last must carry
// kEnde.
void TUrkListNrBedi::KVI_UebSEQBEDI(char* condition) {
  Pruefen(*this, kFeldTest, "D_URKJAHR", 4, kGroesserGleich, Feld(condition, 1), kUnd);
  // An empty kind adds no test, so the chain then goes on directly with the notary.
  if (!Feld(condition, 2).empty())
    Pruefen(*this, kFeldTest, "D_URKKONR", 1, kGleich, Feld(condition, 2), kUnd);
  Pruefen(*this, kFeldTest, "D_URKNOT", 3, kGleich, Feld(condition, 0), kUnd);
  Pruefen(*this, kFeldTest, "D_URKVKENN", 1, kGleich, " ", kEnde);
}

// Only the notary is read from the condition. The register kinds "U" and "K" are fixed here, so
// the "UK" that StartList appends has no effect on the tests.
void TUrkList2NrBedi::KVI_UebSEQBEDI(char* condition) {
  Pruefen(*this, kFeldTest, "D_URKNOT", 3, kGleich, Feld(condition, 0), kUnd);
  Pruefen(*this, kFeldTest, "D_URKKONR", 1, kGleich, "U", kOder);
  Pruefen(*this, kFeldTest, "D_URKKONR", 1, kGleich, "K", kUnd);
  Pruefen(*this, kFeldTest, "D_URKVKENN", 1, kGleich, " ", kEnde);
}

// The whole condition is the notary, without commas, because this page's StartList passes notar_
// alone; a null pointer counts as an empty text.
void TUrkList3NrBedi::KVI_UebSEQBEDI(char* condition) {
  Pruefen(*this, kFeldTest, "D_URKNOT", 3, kGleich, condition ? condition : "", kUnd);
  Pruefen(*this, kFeldTest, "D_URKKONR", 1, kGleich, "U", kUnd);
  Pruefen(*this, kFeldTest, "D_URKVKENN", 1, kGleich, " ", kEnde);
}

// The year is a lower bound, not an exact match: "001,2022" also admits participants of 2023.
void TBetListNrBedi::KVI_UebSEQBEDI(char* condition) {
  Pruefen(*this, kFeldTest, "D_MNUNOT", 3, kGleich, Feld(condition, 0), kUnd);
  Pruefen(*this, kFeldTest, "D_MNUJAHR", 4, kGroesserGleich, Feld(condition, 1), kEnde);
}

void TVBogListNrBedi::KVI_UebSEQBEDI(char* condition) {
  Pruefen(*this, kFeldTest, "D_VBNOT", 3, kGleich, condition ? condition : "", kEnde);
}

void TJahrListNrBedi::KVI_UebSEQBEDI(char* condition) {
  Pruefen(*this, kFeldTest, "D_NOURNOT", 3, kGleich, condition ? condition : "", kEnde);
}

void UrkListNrZeilenFormat(int, char** row) {
  if (!row || !*row) return;
  const std::string zeile = *row;
  // The letter of column 5 is slipped in behind the number, "0012" becoming "0012a". Without a
  // letter the row's text comes out unchanged.
  ZeileSetzen(row, Nummer(zeile) + Erstes(SpalteVon(zeile, 5)) + AbFuenf(zeile));
}

// Positions 5 and 6 are letter and year in kUrk2.
void UrkList2NrZeilenFormat(int, char** row) {
  MitJahrFormatieren(row, 5, 6, false);
}

// Positions 4 and 5 are letter and year in kUrk3.
void UrkList3NrZeilenFormat(int, char** row) {
  MitJahrFormatieren(row, 4, 5, false);
}

// The year is taken whole here, since this page works with two-digit years and cutting off two
// characters would leave nothing.
void JahrListNrZeilenFormat(int, char** row) {
  MitJahrFormatieren(row, 6, 7, true);
}

void VBogListNrZeilenFormat(int, char** row) {
  if (!row || !*row) return;
  std::vector<std::string> s = Spalten(*row);
  // A short row is filled up with empty columns, so that the accesses to s[0] to s[4] below stay
  // in range.
  s.resize(std::max<std::size_t>(s.size(), 5));
  const std::string kennung = s[2];
  // The text of the sheet's kind, keyed by "!" and the kind code filled to nine characters; a
  // kind without text shows its code.
  char* text = KVI_GetFieldFromRecord(("!" + Aufgefuellt(kennung, 8)).c_str(), "D_NVKBGKOMM",
                                      kvi::DatabaseOr(vbogDatenbank), kvi::tabelle::kNVKONST,
                                      kvi::tabelle::kNVKVERBG, "I_NVKONST");
  // The text must be copied into a string before the next line frees the buffer.
  const std::string art = text ? text : kennung;
  KVI_FreeMemory(&text);
  const std::string erste = Nummer(s[0]) + Erstes(s[3]) + "/" + AbDrittem(s[4]);
  // All five columns are written back in their old order, so TakeSelection still finds the year in
  // column 4; only the first and the third have new contents.
  ZeileSetzen(row, Verbunden({erste, s[1], art, s[3], s[4]}));
}

// The call names CKVI_AltF1TabCtrl directly, so a SetupWindow of the class in between is passed
// over; the header is read by KopfLesen instead.
void CKVI_UrkList::SetupWindow() {
  CKVI_AltF1TabCtrl::SetupWindow();
  KopfLesen("D_NEINNUL", mode_ == 1 ? Jahr::Verbergen : Jahr::ZeigenWennDa);
}
void CKVI_UrkList2::SetupWindow() {
  CKVI_AltF1TabCtrl::SetupWindow();
  KopfLesen("D_NEINNUL", Jahr::ZeigenWennDa);
}
void CKVI_UrkList3::SetupWindow() {
  CKVI_AltF1TabCtrl::SetupWindow();
  KopfLesen("D_NEINNUL", Jahr::ZeigenWennDa);
}
void CKVI_BetList::SetupWindow() {
  CKVI_AltF1TabCtrl::SetupWindow();
  KopfLesen("D_NEINNUL", Jahr::ZeigenWennDa);
}
void CKVI_VBogList::SetupWindow() {
  CKVI_AltF1TabCtrl::SetupWindow();
  KopfLesen("D_NEINNUL", Jahr::ZeigenWennDa);
}
void CKVI_JahrList::SetupWindow() {
  CKVI_AltF1TabCtrl::SetupWindow();
  KopfLesen("D_NEINNUL", Jahr::Verbergen);
}

// --- Deeds ---------------------------------------------------------------------------------

CKVI_UrkListNr::CKVI_UrkListNr(KVI_SEITE_PARAMETER, int mode)
    : CKVI_UrkList(KVI_SEITE_ARGUMENTE, mode) {
  ReiterHinzufuegen(mode == 2 ? "Lfd.Nr." : "UR-Nr.");
  // "0010012/24" gives number "0012" and year "24", and the start text becomes "0012/24"; the
  // character at position 7 is not looked at. Both parts must be read before Ersetzen overwrites
  // the text they come from.
  if (mode == 1) {
    const std::string zwei = Stelle(initText, 8, 2);
    jahr_ = Jahrhundert(zwei, pivot_) + zwei;
    nummer_ = Stelle(initText, 3, kNotarNummer);
    Ersetzen(initText, OhneEndBlanks(nummer_).empty() ? "" : nummer_ + "/" + zwei);
    eingabe_ = std::make_unique<CKVI_UrNo>(this, kStartfeld, database, module);
  } else {
    // "00120240012" gives year "2024" and number "0012". Only the number goes back into the start
    // text, as the year is not typed in these modes.
    jahr_ = Stelle(initText, 3, 4);
    nummer_ = Stelle(initText, 7, kNotarNummer);
    Ersetzen(initText, OhneEndBlanks(nummer_).empty() ? "" : nummer_);
    eingabe_ = std::make_unique<CKVI_Edit>(this, kStartfeld, kEditUrkunde, module);
  }
}

void CKVI_UrkListNr::InitDbList() {
  // The list gets two separate condition objects of the same class; both have to understand the
  // string that StartList passes.
  ListeEinrichten(UrkListe(mode_ == 1), nullptr, new TDefaultIndex, new TUrkListNrBedi,
                  new TUrkListNrBedi);
}

void CKVI_UrkListNr::SetupColumns() {
  SpaltenSetzen(12, MitVerborgenen(kUrkSpalten, UrkListe(mode_ == 1).felder.size()),
                UrkListNrZeilenFormat);
}

void CKVI_UrkListNr::StartList() {
  std::string eingabe = BisBlank(StartText(kNotarEingabe));
  // Only mode 1 takes the year from the entry, with four blanks when no "/" was typed; the other
  // modes keep the constructor's year. The call comes before the key is built, because the key
  // needs the new year and the entry as this call leaves it.
  if (mode_ == 1) jahr_ = JahrAusEingabe(eingabe, true, "    ");
  const std::string key = NummernSchluessel(notar_ + jahr_, eingabe);
  // For notary "001" and year "2024" this is "001,2024,U" in mode 0 and "001,2024,K" in mode 2.
  // Mode 1 leaves the year field empty, "001,,U", but keeps the comma so that the kind stays the
  // third field.
  const std::string bedingung =
      notar_ + "," + (mode_ == 1 ? "" : jahr_) + "," + (mode_ == 2 ? "K" : "U");
  StartListAt(key, bedingung);
}

void CKVI_UrkListNr::TakeSelection(const char* row) {
  if (!row) return CKVI_AltF1TabCtrl::TakeSelection(row);
  const std::string zeile = row;
  const std::string erste = SpalteVon(zeile, 0);
  std::string ergebnis;
  // The number and its letter, a blank where there is none: never the column separator that
  // follows a number without letter (the host would take a TAB for the letter).
  if (mode_ == 2)
    ergebnis = Nummer(erste) + Buchstabe(erste) + "~";
  else if (mode_ == 1)
    ergebnis = Nummer(erste) + "~" + OhneEndBlanks(Buchstabe(erste));
  else
    ergebnis = Nummer(erste) + "~" + Buchstabe(erste);
  SetResult(&ergebnis);
}

// --- Deeds of both registers and of the deed register ----------------------------------------

namespace {

// Number 3-6 and the two-digit year 8-9 (century by the pivot; empty when blank) of the start
// text; the text becomes "number/yy", empty without number or year.
void NummerUndJahrLesen(char* initText, int pivot, std::string& nummer, std::string& jahr) {
  // "0010012/24" yields "0012", the full year and the new text "0012/24". The text is replaced
  // last because both values are read from it. If only one part is blank the edit starts empty,
  // though the other part is still returned.
  const std::string zwei = Stelle(initText, 8, 2);
  jahr = OhneEndBlanks(zwei).empty() ? std::string() : Jahrhundert(zwei, pivot) + zwei;
  nummer = Stelle(initText, 3, kNotarNummer);
  Ersetzen(initText, OhneEndBlanks(nummer).empty() || jahr.empty() ? "" : nummer + "/" + zwei);
}

}  // namespace

CKVI_UrkList2Nr::CKVI_UrkList2Nr(KVI_SEITE_PARAMETER) : CKVI_UrkList2(KVI_SEITE_ARGUMENTE, 0) {
  ReiterHinzufuegen("UR-Nr.");
  NummerUndJahrLesen(initText, pivot_, nummer_, jahr_);
  eingabe_ = std::make_unique<CKVI_UrNo>(this, kStartfeld, database, module);
}

void CKVI_UrkList2Nr::InitDbList() {
  ListeEinrichten(kUrk2, nullptr, new TDefaultIndex, new TUrkList2NrBedi, new TUrkList2NrBedi);
}

void CKVI_UrkList2Nr::SetupColumns() {
  SpaltenSetzen(57, MitVerborgenen(kUrkSpalten, kUrk2.felder.size()), UrkList2NrZeilenFormat);
}

// The year is taken anew from the entry at each start, so the one read by the constructor does not
// reach the key.
void CKVI_UrkList2Nr::StartList() {
  std::string eingabe = BisBlank(StartText(kNotarEingabe));
  jahr_ = JahrAusEingabe(eingabe, true, "    ");
  StartListAt(NummernSchluessel(notar_ + jahr_, eingabe), notar_ + ",UK");
}

void CKVI_UrkList2Nr::TakeSelection(const char* row) {
  if (!row) return CKVI_AltF1TabCtrl::TakeSelection(row);
  const std::vector<std::string> s = Spalten(row);
  // A row with "0012a/24", year "2024", kind "U" and running number "7" gives "0012/24~a~U~7". The
  // year comes from hidden column 6, not from the text of the first column.
  const std::string ergebnis = Nummer(s[0]) + "/" + AbDrittem(SpalteVon(row, 6)) + "~" +
                               Buchstabe(s[0]) + "~" + SpalteVon(row, 7) + "~" + SpalteVon(row, 8);
  SetResult(&ergebnis);
}

CKVI_UrkList3Nr::CKVI_UrkList3Nr(KVI_SEITE_PARAMETER) : CKVI_UrkList3(KVI_SEITE_ARGUMENTE, 0) {
  ReiterHinzufuegen("UR-Nr.");
  NummerUndJahrLesen(initText, pivot_, nummer_, jahr_);
  eingabe_ = std::make_unique<CKVI_UrNo>(this, kStartfeld, database, module);
}

void CKVI_UrkList3Nr::InitDbList() {
  ListeEinrichten(kUrk3, nullptr, new TDefaultIndex, new TUrkList3NrBedi, new TUrkList3NrBedi);
}

// The headings follow the field order of kUrk3, subject before participant; three hidden columns
// are added for its seven fields.
void CKVI_UrkList3Nr::SetupColumns() {
  SpaltenSetzen(
      65,
      MitVerborgenen(
          {{60, "UR-Nr."}, {70, "Beurk.-Dat."}, {240, "Gegenstand"}, {150, "1. Beteiligter"}},
          kUrk3.felder.size()),
      UrkList3NrZeilenFormat);
}

void CKVI_UrkList3Nr::StartList() {
  std::string eingabe = BisBlank(StartText(kNotarEingabe));
  jahr_ = JahrAusEingabe(eingabe, true, "    ");
  StartListAt(NummernSchluessel(notar_ + jahr_, eingabe), notar_);
}

void CKVI_UrkList3Nr::TakeSelection(const char* row) {
  if (!row) return CKVI_AltF1TabCtrl::TakeSelection(row);
  const std::string erste = SpalteVon(row, 0);
  const std::string jahr = SpalteVon(row, 5);
  // The year appears twice, short behind the number and whole at the end: "0012/24~a~7~2024".
  const std::string ergebnis = Nummer(erste) + "/" + AbDrittem(jahr) + "~" + Buchstabe(erste) +
                               "~" + SpalteVon(row, 6) + "~" + jahr;
  SetResult(&ergebnis);
}

// --- Participants ----------------------------------------------------------------------------

CKVI_BetListNr::CKVI_BetListNr(KVI_SEITE_PARAMETER) : CKVI_BetList(KVI_SEITE_ARGUMENTE, 0) {
  ReiterHinzufuegen("Beteiligte zur Urkundenrolle");
  jahr_ = Stelle(initText, 3, 4);
  // "0012024Meier Hans" leaves "Meier" as the start text. The year has to be read first, because
  // this call replaces the text.
  Ersetzen(initText, BisBlank(AbStelle(initText, 7)));
  eingabe_ = std::make_unique<CKVI_Edit>(this, kStartfeld, kEditName, module);
}

void CKVI_BetListNr::InitDbList() {
  ListeEinrichten(kBet, nullptr, new TDefaultIndex, new TBetListNrBedi, new TBetListNrBedi);
}

// All three fields are shown and none is rebuilt, so this list needs neither hidden columns nor a
// formatter.
void CKVI_BetListNr::SetupColumns() {
  SpaltenSetzen(39, {{200, "Name"}, {100, "Vorname"}, {90, "Geburtsdatum"}});
}

void CKVI_BetListNr::StartList() {
  const std::string eingabe = BisBlank(StartText(kNamensEingabe));
  // Key and condition use the year differently: the key starts at exactly this year and name,
  // while the condition admits later years too.
  StartListAt(notar_ + jahr_ + eingabe, notar_ + "," + jahr_);
}

// --- Disposition sheets ----------------------------------------------------------------------

CKVI_VBogListNr::CKVI_VBogListNr(KVI_SEITE_PARAMETER) : CKVI_VBogList(KVI_SEITE_ARGUMENTE, 0) {
  ReiterHinzufuegen("Verfügungsbögen");
  NummerUndJahrLesen(initText, pivot_, nummer_, jahr_);
  eingabe_ = std::make_unique<CKVI_UrNo>(this, kStartfeld, database, module);
}

void CKVI_VBogListNr::InitDbList() {
  ListeEinrichten(kVBog, nullptr, new TDefaultIndex, new TVBogListNrBedi, new TVBogListNrBedi);
}

// Letter and year are the two hidden columns. The third heading stands over the kind's text, which
// the formatter puts in place of the code.
void CKVI_VBogListNr::SetupColumns() {
  SpaltenSetzen(72,
                MitVerborgenen({{60, "UR-Nr."}, {70, "Beurk.-Dat."}, {240, "Verfügungsbogen"}},
                               kVBog.felder.size()),
                VBogListNrZeilenFormat);
}

void CKVI_VBogListNr::StartList() {
  std::string eingabe = BisBlank(StartText(kNotarEingabe));
  jahr_ = JahrAusEingabe(eingabe, true, "    ");
  // The formatter looks up the kind's text through this pointer, so it must be set before
  // StartListAt formats rows; clearing it afterwards keeps it from pointing to this page's
  // database once the page is gone.
  vbogDatenbank = isam_;
  StartListAt(NummernSchluessel(notar_ + jahr_, eingabe), notar_);
  vbogDatenbank = nullptr;
}

void CKVI_VBogListNr::TakeSelection(const char* row) {
  if (!row) return CKVI_AltF1TabCtrl::TakeSelection(row);
  const std::string erste = SpalteVon(row, 0);
  // A row with "0012a/24" and year "2024" gives "0012/24~a"; without a letter the result ends in a
  // blank.
  const std::string ergebnis =
      Nummer(erste) + "/" + AbDrittem(SpalteVon(row, 4)) + "~" + Buchstabe(erste);
  SetResult(&ergebnis);
}

// --- Recorded fees ---------------------------------------------------------------------------

CKVI_JahrListNr::CKVI_JahrListNr(KVI_SEITE_PARAMETER) : CKVI_JahrList(KVI_SEITE_ARGUMENTE, 0) {
  ReiterHinzufuegen("UR-Nr.");
  jahr_ = Stelle(initText, 8, 2);
  // Kept apart because StartList overwrites jahr_ each time, and a later entry without "/" must
  // still find the year of the start text.
  startJahr_ = jahr_;
  nummer_ = Stelle(initText, 3, kNotarNummer);
  // Number and year are shown only together; if either is blank the edit starts empty.
  const bool beide = !OhneEndBlanks(nummer_).empty() && !OhneEndBlanks(jahr_).empty();
  Ersetzen(initText, beide ? nummer_ + "/" + jahr_ : "");
  eingabe_ = std::make_unique<CKVI_Edit>(this, kStartfeld, kEditJahrliste, module);
}

void CKVI_JahrListNr::InitDbList() {
  ListeEinrichten(kJahr, nullptr, new TDefaultIndex, new TJahrListNrBedi, new TJahrListNrBedi);
}

// Ten fields against six headings leave four hidden columns, among them the letter and year that
// the formatter reads.
void CKVI_JahrListNr::SetupColumns() {
  SpaltenSetzen(62,
                MitVerborgenen({{60, "UR-Nr."},
                                {70, "Rech.-Datum"},
                                {100, "Rechnungs-Nr."},
                                {50, "Kürzel"},
                                {100, "Gebühr", 1},
                                {100, "Zahlung", 1}},
                               kJahr.felder.size()),
                JahrListNrZeilenFormat);
}

void CKVI_JahrListNr::StartList() {
  std::string eingabe = BisBlank(StartText(kNotarEingabe));
  // Unlike in the deed lists, an entry without "/" falls back to the start text's two-digit year,
  // not to blanks.
  jahr_ = JahrAusEingabe(eingabe, false, startJahr_);
  StartListAt(NummernSchluessel(notar_ + jahr_, eingabe), notar_);
}

void CKVI_JahrListNr::TakeSelection(const char* row) {
  if (!row) return CKVI_AltF1TabCtrl::TakeSelection(row);
  const std::string erste = SpalteVon(row, 0);
  const std::string jahr = SpalteVon(row, 7);
  // For a stored year "24" and running number "7" this gives "0012/24~a~7~24", the year uncut in
  // both places.
  const std::string ergebnis =
      Nummer(erste) + "/" + jahr + "~" + Buchstabe(erste) + "~" + SpalteVon(row, 8) + "~" + jahr;
  SetResult(&ergebnis);
}
