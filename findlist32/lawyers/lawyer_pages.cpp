/*
 * Builds four pick-list pages over REFRAE. A constant page description names the record
 * definition, the fields and the column headings, a condition class tests the kind field of a row,
 * and the constructors join the two and add the tab. Three of the pages leave everything else to
 * CKVI_ListenSeite. The department/lawyer page also adjusts the start text, builds its own start
 * key and splits the chosen code in two for the result.
 */
#include "findlist32/lawyers/lawyer_pages.h"

#include <string>

#include "common/table_names.h"
#include "findlist32/dialog/library_module.h"
#include "findlist32/page/start_texts.h"
#include "findlist32/page/terms.h"
#include "officecore3/database.h"
#include "officecore3/texts.h"

using namespace kvi::findlist;

namespace {

// Fields and headings pair up by position. The empty last heading belongs to the kind field, here
// D_RKOFU, which the condition class tests.
const Seitenbild kRko{{kvi::tabelle::kREFRAE,
                       kvi::tabelle::kWRAEKOMB,
                       "I_REFRAE",
                       {"D_RKOKZ", "D_RKONA", "D_RKOFU"},
                       {}},
                      {{60, "Kürzel"}, {400, "Rechtsanwaltkombination"}, {}},
                      18};
const Seitenbild kRera{{kvi::tabelle::kREFRAE,
                        kvi::tabelle::kRERA,
                        "I_REFRAE",
                        {"D_RERAKZ", "D_RFNA", "D_RANA", "D_RERAFU"},
                        {}},
                       {{80, "Kürzel"}, {200, "Referat"}, {200, "Anwalt/Notar"}, {}},
                       19};
const Seitenbild kRef{{kvi::tabelle::kREFRAE,
                       kvi::tabelle::kREFERAT,
                       "I_REFRAE",
                       {"D_REFKZ", "D_REFNA", "D_REFFU"},
                       {}},
                      {{60, "Kürzel"}, {400, "Bezeichnung"}, {}},
                      20};
const Seitenbild kRae{
    {kvi::tabelle::kREFRAE, kvi::tabelle::kRAE, "I_REFRAE", {"D_RAEKZ", "D_RAENA", "D_RAEFU"}, {}},
    {{60, "Kürzel"}, {400, "Kurzname"}, {}},
    21};

// A code is four characters of department, blank-filled, then the lawyer: "ZIV MEI" has seven.
constexpr std::size_t kReraSchluessel = 7;
constexpr std::size_t kReferat = 4;

// The lawyer tab's caption by the office type, none for a type that names no lawyers.
const char* AnwaltsReiter(long typ) {
  // Only two sums have a caption of their own, 3 (1 + 2) and 24 (8 + 16); another one such as 5
  // gets nullptr and so no tab.
  switch (typ) {
    case 2:
    case 4:
    case 8:
    case 32:
      return "Rechtsanwälte";
    case 1:
    case 16:
      return "Notare";
    case 3:
    case 24:
      return "Rechtsanwälte/Notare";
    default:
      return nullptr;
  }
}

}  // namespace

void TRkoListBedi::KVI_UebSEQBEDI(char*) {
  Pruefen(*this, kSatzart, "D_RKOFU", kGanz, kGleich, "", kEnde);
}

// Only the first three characters are compared, because the field goes on with the entry's code,
// as in "!R!ZIV MEI"; testing the whole field against "!R!" would drop that row.
void TReraListBedi::KVI_UebSEQBEDI(char*) {
  Pruefen(*this, kFeldTest, "D_RERAFU", 3, kGleich, "!R!", kEnde);
}

void TRefListBedi::KVI_UebSEQBEDI(char*) {
  Pruefen(*this, kSatzart, "D_REFFU", 6, kGleich, "!REFE!", kEnde);
}

void TRaeListBedi::KVI_UebSEQBEDI(char*) {
  Pruefen(*this, kSatzart, "D_RAEFU", kGanz, kGleich, "", kEnde);
}

CKVI_RkoList::CKVI_RkoList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kRko, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Ra-Kombinationen");
}

CKVI_ReraList::CKVI_ReraList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kRera, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Kombination Referate / Rechtsanwälte");
  // Exactly four blanks are cut to an empty text, in the caller's own buffer; three blanks stay as
  // they are.
  if (initText && std::string(initText) == "    ") initText[0] = '\0';
}

// The first comma field goes into edit 212 whatever it holds, also blanks.
void CKVI_ReraList::SetupWindow() {
  const char* feld = initText_ ? ARGV(initText_, 0, ',') : nullptr;
  SetStartText(feld ? feld : "");
  CKVI_ListenSeite::SetupWindow();
}

// The codes of departments and lawyers are upper case: the whole typed text is, not only its
// first letter ("ziv m" starts at "ZIV M", where "Ziv m" would start behind every code).
void CKVI_ReraList::StartList() {
  std::string key = StartText(kReraSchluessel);
  // An empty key stays empty instead of becoming seven blanks, while "z" becomes "Z" and six
  // blanks.
  if (!key.empty()) key = Aufgefuellt(AlleGross(key), kReraSchluessel);
  StartListAt(key, key);
}

// The department (the code's first four characters), "~" and the lawyer (the rest).
void CKVI_ReraList::TakeSelection(const char* row) {
  if (!row) return CKVI_AltF1TabCtrl::TakeSelection(row);
  const std::string code = SpalteVon(row, 0);
  // "ZIV MEI" gives "ZIV ~MEI", the department keeping its fill blank. The size test makes a
  // shorter code end in "~", where substr alone would throw.
  const std::string ergebnis =
      code.substr(0, kReferat) + "~" + (code.size() > kReferat ? code.substr(kReferat) : "");
  SetResult(&ergebnis);
}

CKVI_RefList::CKVI_RefList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kRef, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Referate");
}

CKVI_RaeList::CKVI_RaeList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kRae, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  if (const char* reiter = AnwaltsReiter(KVI_GetOfficeLongValue(database, "D_OF_EI_TYP", 0, 0)))
    ReiterHinzufuegen(reiter);
}
