/*
 * Supplies six list pages that differ in table, index, columns and caption and leave the handling
 * of start, selection and result to CKVI_BuchhaltungsSeite. Each constructor passes its constant
 * Seitenbild, the caption and the data path to that base. The condition classes restrict nothing.
 * The budget page alone replaces InitDbList, because its third column comes from a second table
 * whose path is known only once the page exists.
 */
#include "findlist32/bookkeeping/controlling_pages.h"

#include "common/table_names.h"
#include "findlist32/page/terms.h"

using namespace kvi::findlist;

namespace {

// The database fields and the list columns are matched by position, so a field inserted in one
// list needs its column at the same place in the other. The first field also has to stay first, as
// it is the page's result.
const Seitenbild kGliedPos{
    {kvi::tabelle::kBWAGLPO,
     kvi::tabelle::kBWAGLPOSA,
     "I_BWAGLPO",
     {"D_BWAGLPONR", "D_BWAGLPOBEZ", "D_BWAGLGRNR", "D_BWAGLGRBEZ", "D_BWAGLGRBES"},
     {}},
    {{55, "Nummer"},
     {150, "Bezeichnung"},
     {80, "BWA-Gruppe"},
     {150, "Bezeichnung BWA-Gruppe"},
     {70, "Typ"}},
    3};
const Seitenbild kKostenart{{kvi::tabelle::kKOSTART,
                             kvi::tabelle::kKOSTARTSA,
                             "I_KOSTARTNR",
                             {"D_KOSTARTNR", "D_KOSTARTBEZ"},
                             {}},
                            {{60, "Nummer"}, {300, "Bezeichnung"}},
                            11};
const Seitenbild kKostentraeger{{kvi::tabelle::kKOSTTRA,
                                 kvi::tabelle::kKOSTTRASA,
                                 "I_KOSTTRANR",
                                 {"D_KOSTTRANR", "D_KOSTTRABEZ"},
                                 {}},
                                {{60, "Nummer"}, {300, "Bezeichnung"}},
                                11};
const Seitenbild kSchablonen{{kvi::tabelle::kBWASCHAB,
                              kvi::tabelle::kBWASCHABSA,
                              "I_BWASCHAB",
                              {"D_BWASCHAB", "D_BWASCHBEZ"},
                              {}},
                             {{60, "Kürzel"}, {300, "Bezeichnung"}},
                             8};
const Seitenbild kBwaGruppenBild{
    {kvi::tabelle::kBWA, kvi::tabelle::kBWASA, "I_BWA", {"D_BWANR", "D_BWABEZ"}, {}},
    {{60, "Nummer"}, {300, "Bezeichnung"}},
    9};
// D_BWABEZ is a field of BWA, not of BUDGET. It can be read only with the join that InitDbList
// adds; the join list stays empty here because it needs the page's data path.
const Seitenbild kBudget{{kvi::tabelle::kBUDGET,
                          kvi::tabelle::kBUDGETSA,
                          "I_BUDKTO",
                          {"D_BUDGNR", "D_BUDGJG", "D_BWABEZ"},
                          {}},
                         {{60, "Nummer"}, {60, "Jahrgang"}, {300, "Bezeichnung"}},
                         10};

const char* const kBwaGruppen = "BWA-Gruppen";

}  // namespace

// Defines the condition method for a class declared in the header; a page added there needs its
// line below. The text parameter has no name because it is not read: whatever the host sends, the
// condition stays empty.
#define KVI_OHNE_BEDINGUNG(Klasse)     \
  void Klasse::KVI_UebSEQBEDI(char*) { \
    KeineBedingung(*this);             \
  }
KVI_OHNE_BEDINGUNG(TBWAGliedPosListBedi)
KVI_OHNE_BEDINGUNG(TKostenartBedi)
KVI_OHNE_BEDINGUNG(TKostentraegerBedi)
KVI_OHNE_BEDINGUNG(TBWASchablonenBedi)
KVI_OHNE_BEDINGUNG(TBWAGruppenBedi)
KVI_OHNE_BEDINGUNG(TBudgetBedi)

CKVI_BWAGliedPosList::CKVI_BWAGliedPosList(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_BuchhaltungsSeite(kGliedPos, "BWA-Gliederungspositionen", dataPath,
                             KVI_SEITE_ARGUMENTE) {}
CKVI_KostenartList::CKVI_KostenartList(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_BuchhaltungsSeite(kKostenart, "Kostenarten", dataPath, KVI_SEITE_ARGUMENTE) {}
CKVI_KostentraegerList::CKVI_KostentraegerList(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_BuchhaltungsSeite(kKostentraeger, "Kostenträger", dataPath, KVI_SEITE_ARGUMENTE) {}
CKVI_BWASchablonenList::CKVI_BWASchablonenList(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_BuchhaltungsSeite(kSchablonen, "BWA-Schablonen", dataPath, KVI_SEITE_ARGUMENTE) {}
CKVI_BWAGruppenList::CKVI_BWAGruppenList(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_BuchhaltungsSeite(kBwaGruppenBild, kBwaGruppen, dataPath, KVI_SEITE_ARGUMENTE) {}
CKVI_BudgetList::CKVI_BudgetList(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_BuchhaltungsSeite(kBudget, kBwaGruppen, dataPath, KVI_SEITE_ARGUMENTE) {}

// The group's name comes from BWA in the budget's own data path.
void CKVI_BudgetList::InitDbList() {
  // A copy, since kBudget is constant and shared by all budget pages, while the join depends on
  // the path of this one.
  Liste liste = kBudget.liste;
  liste.joins = {{kvi::tabelle::kBWA, kvi::tabelle::kBWASA, pfad_, "BUDGET_BWA"}};
  // The copy must be passed on, not kBudget.liste, or the name column would have no table behind
  // it. The two condition objects are separate instances, neither standing in for the other.
  ListeEinrichten(liste, pfad_, new TDefaultIndex, new TBudgetBedi, new TBudgetBedi);
}
