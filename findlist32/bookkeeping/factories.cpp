// The factories of the bookkeeping lists: one page each; the lists of the bookkeeping database
// take their data path from the start text or the office's bookkeeping path.
#include "findlist32/bookkeeping/bank_payment_pages.h"
#include "findlist32/bookkeeping/booking_symbol_pages.h"
#include "findlist32/bookkeeping/controlling_pages.h"
#include "findlist32/bookkeeping/evaluation_pages.h"
#include "findlist32/bookkeeping/ledger_account_pages.h"
#include "findlist32/factories/factory_steps.h"

using namespace kvi::findlist;

// A list of the bookkeeping database: its page built with the data path (and the mode or the
// category that follows).
#define KVI_BUCHHALTUNG(name, Seite, ...)                                                          \
  KVI_SEITENFABRIK(name) {                                                                         \
    return BuchhaltungsListe(                                                                      \
        KVI_FABRIK_AUFRUF, [](const char* pfad, const char*) { return Bau<Seite>(__VA_ARGS__); }); \
  }
#define KVI_EINE_SEITE(name, Seite, ...)                                 \
  KVI_SEITENFABRIK(name) {                                               \
    return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<Seite>(__VA_ARGS__)}); \
  }

KVI_EINE_SEITE(CLAUFTRAGREGISTER, CKVI_AuftragList)
KVI_EINE_SEITE(RERAL, CKVI_BuReraLi)
KVI_EINE_SEITE(ZAHLARTLISTE, CKVI_ZahlartList)
KVI_BUCHHALTUNG(BWGLLIST, CKVI_BWAGliedPosList, pfad)
KVI_BUCHHALTUNG(BWASCHLI, CKVI_BWASchablonenList, pfad)
KVI_BUCHHALTUNG(BWALIST, CKVI_BWAGruppenList, pfad)
KVI_BUCHHALTUNG(BUDGLIST, CKVI_BudgetList, pfad)
KVI_BUCHHALTUNG(KOTRLIST, CKVI_KostentraegerList, pfad)
KVI_BUCHHALTUNG(KOARLIST, CKVI_KostenartList, pfad)
KVI_EINE_SEITE(BSYMLI, CKVI_Buchli, 0)
KVI_EINE_SEITE(BSYMLI1, CKVI_Buchli, 1)
KVI_EINE_SEITE(BSYMLI3, CKVI_Buchli, 3)
KVI_EINE_SEITE(BSYMLI2, CKVI_BuchliNum)
KVI_BUCHHALTUNG(FiBu, CKVI_SachkontenList, 0, pfad)
KVI_BUCHHALTUNG(FINANZKONTENLST, CKVI_SachkontenList, 5, pfad)
KVI_EINE_SEITE(FIBUKONTEN2, CKVI_KtoList2, 0)
KVI_EINE_SEITE(PRIVATKONTENLST, CKVI_KtoList2, 1)
KVI_BUCHHALTUNG(KOSTLIST, CKVI_KostList, pfad)
KVI_BUCHHALTUNG(GRULIST, CKVI_GruppenziffernList, pfad)

// The positions of one category: the category of the third "|" field, then the path.
KVI_SEITENFABRIK(BILNUM) {
  return BuchhaltungsListe(
      KVI_FABRIK_AUFRUF,
      [](const char* pfad, const char* kategorie) { return Bau<CKVI_BilNumList>(pfad, kategorie); },
      true);
}
KVI_SEITENFABRIK(GUVNUM) {
  return BuchhaltungsListe(
      KVI_FABRIK_AUFRUF,
      [](const char* pfad, const char* kategorie) { return Bau<CKVI_GuvNumList>(pfad, kategorie); },
      true);
}

KVI_BUCHHALTUNG(KTOSCHALIST, CKVI_KtoSchaList, pfad)
KVI_BUCHHALTUNG(KTOLIST, CKVI_SachkontenList, 0, pfad)
KVI_BUCHHALTUNG(KTOLIST1, CKVI_SachkontenList, 1, pfad)
KVI_BUCHHALTUNG(FIKOLIST, CKVI_SachkontenList, 2, pfad)
KVI_BUCHHALTUNG(UKTOLIST, CKVI_SachkontenList, 3, pfad)
KVI_BUCHHALTUNG(FKTOLIST, CKVI_SachkontenList, 4, pfad)
KVI_BUCHHALTUNG(DATEVLIST, CKVI_DatevKontenList, 0, pfad)
KVI_BUCHHALTUNG(DVLIST, CKVI_DatevUebertragungList, 0, pfad)
KVI_BUCHHALTUNG(KONTLIST1, CKVI_Erloeskonten1List, pfad)
KVI_BUCHHALTUNG(KONTLIST2, CKVI_Erloeskonten2List, pfad)
KVI_BUCHHALTUNG(KONTLIST16, CKVI_Erloeskonten16List, pfad)
KVI_BUCHHALTUNG(KONTLIST19, CKVI_Erloeskonten19List, pfad)
KVI_BUCHHALTUNG(KTOLIST_STFR, CKVI_Erloeskonten3List, pfad)
KVI_BUCHHALTUNG(KTOLIST_BGA, CKVI_Erloeskonten4List, pfad)
