// Everything libcostcalc32.so shows: the mask functions of the notary's cost masks. The notary's
// fee tables, reductions, fee record, line operations and the recalculation of a KostO sheet are
// plain functions inside the library, for the mask functions to call; the host stand-in prices
// with the tables through the library's static core (NotaryFeeTables). Nothing else leaves the
// library (it is compiled with hidden visibility); the exports test checks that the library's
// dynamic symbols are exactly these lists.
#pragma once

#include "common/visibility.h"

class CKVI_Window;

// Plain exports, `X(result, name, parameters)`.
#define COSTCALC32_EXPORTS(X)                                                                      \
  X(int, KaViKosKostenBlattFuellen, KVI_MASK_FUNCTION)    /* sheet_fill/modes.cpp */               \
  X(int, KaViKosKostenBlattFunktion, KVI_MASK_FUNCTION)   /* sheet_functions/modes.cpp */          \
  X(int, KaViKosGespeicherteGebuehren, KVI_MASK_FUNCTION) /* saved_fees/modes.cpp */               \
  X(int, KaViKosVorfeld, KVI_MASK_FUNCTION)               /* record_lookup/modes.cpp */            \
  X(int, KaViKosListenFuellen, KVI_MASK_FUNCTION)         /* cost_mask_lists/modes.cpp */          \
  X(int, KaViKosBerechnung, KVI_MASK_FUNCTION)            /* cost_mask_calc/modes.cpp */           \
  X(int, KaViKosBerechnungGNOTKG, KVI_MASK_FUNCTION)      /* cost_mask_calc/modes.cpp */           \
  X(int, KaViKosKopierkosten, KVI_MASK_FUNCTION)          /* copies/modes.cpp */                   \
  X(int, KaViKosMessage, KVI_EVENT_HOOK)                  /* cost_mask_hook/modes.cpp */           \
  X(int, KaViKosKostenBlattNeu, KVI_MASK_FUNCTION)        /* shares/modes.cpp */                   \
  X(int, KaViKosTelefon, KVI_MASK_FUNCTION)               /* telecom/modes.cpp */                  \
  X(int, KaViKosUSTG, KVI_MASK_FUNCTION)                  /* vat_rework/modes.cpp */               \
  X(int, KaViKosGNOTKG, KVI_MASK_FUNCTION)                /* gnotkg_entry/modes.cpp */             \
  X(int, KaViKosTelefonGNOTKG, KVI_MASK_FUNCTION)         /* telecom/modes.cpp */                  \
  X(int, KaViKosKostenBlattFunktionGNOTKG,                                                         \
    KVI_MASK_FUNCTION)                            /* gnotkg_sheet_functions/modes.cpp */           \
  X(int, KaViKosKostenBlatt44, KVI_MASK_FUNCTION) /* several_subjects/modes.cpp */                 \
  X(int, KaViKosStorno, KVI_MASK_FUNCTION)        /* cancellation/notary_cancellation.cpp */       \
  X(int, KaViKosTeilStorno, KVI_MASK_FUNCTION) /* partial_cancellation/partial_cancellation.cpp */ \
  X(int, KaViKosStornoVorschlag, KVI_MASK_FUNCTION)    /* proposal_undo/proposal_undo.cpp */       \
  X(int, KaViKosVorschlag, KVI_MASK_FUNCTION)          /* proposal_records/modes.cpp */            \
  X(int, KaViKosKostenListeFuellen, KVI_MASK_FUNCTION) /* cost_list/modes.cpp */                   \
  X(int, KaViKosHaftung, KVI_MASK_FUNCTION)            /* liability_list/modes.cpp */              \
  X(int, KaViKosRegister, KVI_MASK_FUNCTION)           /* register/modes.cpp */                    \
  X(int, KaViKosSoll, KVI_MASK_FUNCTION)               /* debit_posting/modes.cpp */

// Members exported under their C++ names (`M(Class::Member, (parameter types))`); none.
#define COSTCALC32_MEMBER_EXPORTS(M)

COSTCALC32_EXPORTS(KVI_DECLARE_EXPORT)
