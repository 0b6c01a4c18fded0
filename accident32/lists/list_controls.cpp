// Two list operations of the accident masks: the event hook that enables two fields while a
// list has a selection (KaViUnfKey), and the choice of fee laws with the one that fits the
// dates selected (KaViUnfFillRightsToCharges).
#include <algorithm>
#include <array>
#include <span>

#include "accident32/exports.h"
#include "common/hook_event.h"
#include "officecore3/dates.h"

namespace kvi::unfall {

namespace {

// Mode 0 of the hook, on the selection of a line (event 1) of the list field itself: the fields
// of items 2 and 3 are enabled while the list has a selected line and disabled while it has
// none. Items: 0 list field, 1 mode ("0"), 2 and 3 the fields.
int FelderNachAuswahl(const Ereignis& e) {
  const int zustand = e.Liste().GetSelCount() > 0 ? 1 : 0;
  for (int item : {2, 3}) FeldEnable(e.Maske(), e.Feld(item), e.Feld(item), 0, zustand);
  return kDone;
}

// The fee laws of the choice: the last character is the fee-law code (0 BRAGO in DM, 1 BRAGO in
// EUR, 2 to 5 the RVG with the EUR, 2013, 2021 and 2025 tables).
constexpr const char* kBragoDm = "ab  07/94    0";
constexpr const char* kBragoBis2001 = "bis 12/01    0";
constexpr const char* kBragoEur = "ab  01/02    1";
constexpr const char* kRvg2 = "RVG 2        2";
constexpr const char* kRvg3 = "RVG 3        3";
constexpr const char* kRvg4 = "RVG 4        4";
constexpr const char* kRvg5 = "RVG 5        5";

// The fee law of an order given on `auftrag` (§ 60 I, § 61 I RVG: the law in force on the day
// of the order): the BRAGO before 01.07.2004 (in DM before 2002 or in a DM office, else in EUR),
// then the RVG of 2004, of 01.08.2013, of 2021 and of 01.06.2025.
const char* RechtDesAuftrags(CKVI_Window* mask, unsigned short auftrag, bool dmBuero) {
  const KVI_Datum d;
  if (auftrag < d.KVI_DateToJulian(1, 7, 2004)) {
    if (dmBuero) return kBragoDm;
    return auftrag < d.KVI_DateToJulian(1, 1, 2002) ? kBragoBis2001 : kBragoEur;
  }
  if (auftrag < KVI_GetKostRMoGDate(mask->KVI_ReturnDatabasePointer())) return kRvg2;
  if (auftrag < d.KVI_DateToJulian(1, 1, 2021)) return kRvg3;
  if (auftrag < d.KVI_DateToJulian(1, 6, 2025)) return kRvg4;
  return kRvg5;
}

// Items 0 list field, 1 and 2 optional date fields, 3 an optional date field. The list is
// emptied first, so that the mask can fill it again when a date changes: a DM office gets the
// BRAGO in DM, any other the BRAGO until 2001, the BRAGO in EUR and the RVG, the newest on top.
// With item 3 a DM office gets the RVG of 2004 above its BRAGO, and the RVG of 2013 goes on top,
// and the RVG of 2021 above it when the date of item 3 is not after the date of item 1; above that
// the RVG of 01.06.2025 when the order was given on or after that day (the date of item 1, § 60
// RVG: an order of an earlier day keeps the law of its day). The law of the order's day (item 1) is
// selected where the list holds it: an order of 2004 or 2013 keeps the BRAGO or the RVG of 2004,
// whatever stands on top. Without an order date, or with a law the list does not hold, the first
// entry is selected with item 3; without it the second entry when both dates are given and the date
// of item 1 lies before the date of item 2, else the first, never an entry beyond the list.
int GebuehrenrechteFuellen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(0));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  char waehrung[8] = {};
  KVI_GetCurrency(waehrung);
  liste->ClearList();
  const bool dmBuero = std::string_view(waehrung) == "DM";
  if (dmBuero) {
    liste->AddString(kBragoDm);
  } else {
    for (const char* recht : {kBragoBis2001, kBragoEur, kRvg2}) liste->InsertString(recht, 0);
  }
  const unsigned short auftrag = args.Has(1) ? ReadDate(mask, 0, args.Field(1)) : KVI_NO_DATE;
  int gewaehlt = 0;
  if (args.Has(3)) {
    // A list that offers the RVG offers it from 2004 in a DM office too: an order of 01.07.2004
    // to 31.07.2013 stays under the RVG of 2004 (§ 60 I, § 61 I RVG).
    if (dmBuero) liste->InsertString(kRvg2, 0);
    liste->InsertString(kRvg3, 0);
    if (ReadDate(mask, 0, args.Field(3)) <= auftrag) {
      liste->InsertString(kRvg4, 0);
      if (auftrag != KVI_NO_DATE && auftrag >= KVI_Datum().KVI_DateToJulian(1, 6, 2025))
        liste->InsertString(kRvg5, 0);
    }
  } else if (args.Has(1) && args.Has(2)) {
    gewaehlt = auftrag < ReadDate(mask, 0, args.Field(2)) ? 1 : 0;
  }
  if (auftrag != KVI_NO_DATE && auftrag != 0) {
    const int recht = liste->FindExactString(RechtDesAuftrags(mask, auftrag, dmBuero), -1);
    if (recht >= 0) gewaehlt = recht;
  }
  liste->SetSelIndex(std::min(gewaehlt, liste->GetCount() - 1));
  return kDone;
}

}  // namespace

}  // namespace kvi::unfall

KVI_EXPORT int KaViUnfKey(CKVI_Window* mask, int eventCode, unsigned fieldId, int,
                          const char* args) {
  static constexpr std::array<kvi::EreignisModus, 1> kModi = {{
      {0,
       1,
       true,
       kvi::unfall::FelderNachAuswahl,
       {kvi::Nahme::Nichts, "F2-3"},
       kvi::kNichtBehandelt},
  }};
  return kvi::EreignisBehandeln(mask, eventCode, fieldId, args, kModi);
}

KVI_EXPORT int KaViUnfFillRightsToCharges(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::GeleerteListe, "L0"};
  return kvi::Guarded(mask, args, kErklaerung, kvi::kFailed,
                      [&] { return kvi::unfall::GebuehrenrechteFuellen(mask, kvi::Args(args)); });
}
