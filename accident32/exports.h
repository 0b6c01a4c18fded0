// Everything libaccident32.so shows: the mask functions of the accident masks and its amount
// text. Nothing else leaves the library (it is compiled with hidden visibility); the exports
// test checks that the library's dynamic symbols are exactly these lists.
#pragma once

#include "common/visibility.h"
#include "platform/winapi/winapi.h"  // BOOL (the path the export list is preprocessed with)

class CKVI_Window;

// Plain exports, `X(result, name, parameters)`.
#define ACCIDENT32_EXPORTS(X)                                                                \
  /* Amount texts without thousands points (amounts/amount_text.h). */                       \
  X(BOOL, DoubleToStringOhnePunkt, (char* text, int width, double value, int decimals))      \
  /* Interest at the base rate (claim_interest/claim_interest.cpp). */                       \
  X(int, KaViUnfZins, KVI_MASK_FUNCTION)                                                     \
                                                                                             \
  /* The statements of an accident file as document tables for its letters. */               \
  X(int, KaViUnfInWinWord, KVI_MASK_FUNCTION)     /* statements/damage_statement.cpp */      \
  X(int, KaViUnfInWinWord2, KVI_MASK_FUNCTION)    /* statements/cost_statement.cpp */        \
  X(int, KaViUnfInWinWord2RVG, KVI_MASK_FUNCTION) /* statements/cost_statement.cpp */        \
                                                                                             \
  /* Sums of the accident masks over their lists and fields (sums/list_sums.cpp). */         \
  X(int, KaViUnfAddLongFields, KVI_MASK_FUNCTION)                                            \
  X(int, KaViUnfGetSummeUmbHebe, KVI_MASK_FUNCTION)                                          \
  X(int, KaViUnfAnzahlMandanten, KVI_MASK_FUNCTION)                                          \
  X(int, KaViUnfBildeAbzuegeMAND3, KVI_MASK_FUNCTION)                                        \
  X(int, KaViUnfSummeZahlungHV, KVI_MASK_FUNCTION)                                           \
  X(int, KaViUnfBerechnePersonenschaden, KVI_MASK_FUNCTION)                                  \
  X(int, KaViUnfHebeGebuehrMwstBerechnen, KVI_MASK_FUNCTION)                                 \
  /* Sums over the records of a file (sums/table_sums.cpp). */                               \
  X(int, KaViUnfSchadensPos, KVI_MASK_FUNCTION)                                              \
  X(int, KaViUnfSchadensGeld, KVI_MASK_FUNCTION)                                             \
                                                                                             \
  /* The user profile UNFALL.INI and the amount placeholders of a letter text (profile/). */ \
  X(int, KaViUnfU_Unfall_Profile, KVI_MASK_FUNCTION) /* profile/modes.cpp */                 \
  X(int, KaViUnfErsetz, KVI_MASK_FUNCTION)           /* profile/amount_placeholders.cpp */   \
  /* Letter texts from mask fields (letters/letter_texts.cpp). */                            \
  X(int, KaViUnfBildePlatzhalter, KVI_MASK_FUNCTION)                                         \
  X(int, KaViUnfModellConcat, KVI_MASK_FUNCTION)                                             \
  X(int, KaViUnfNameConcat, KVI_MASK_FUNCTION)                                               \
  X(int, KaViUnfHUKConcat, KVI_MASK_FUNCTION)                                                \
  X(int, KaViUnfGerichtConcat, KVI_MASK_FUNCTION)                                            \
  /* List operations of the accident masks (lists/). */                                      \
  X(int, KaViUnfKey, KVI_EVENT_HOOK)                    /* lists/list_controls.cpp */        \
  X(int, KaViUnfFillRightsToCharges, KVI_MASK_FUNCTION) /* lists/list_controls.cpp */        \
  X(int, KaViUnfPruefKnuepf, KVI_MASK_FUNCTION)         /* lists/modes.cpp */                \
  /* The accident record, the history link, the invoice number and clean-up                  \
     (accident_record/accident_record.cpp; KaViUnfRechNr: accident_record/modes.cpp). */     \
  X(int, KaViUnfUnfallSpeich, KVI_MASK_FUNCTION)                                             \
  X(int, KaViUnfGetHistoryWithAccount, KVI_MASK_FUNCTION)                                    \
  X(int, KaViUnfRechNr, KVI_MASK_FUNCTION)                                                   \
  X(int, KaViUnfDelAllRecords, KVI_MASK_FUNCTION)                                            \
  X(int, KaViUnfDelDatei, KVI_MASK_FUNCTION)                                                 \
  X(int, KaViUnfInKette, KVI_MASK_FUNCTION)

// Members exported under their C++ names (`M(Class::Member, (parameter types))`); none.
#define ACCIDENT32_MEMBER_EXPORTS(M)

ACCIDENT32_EXPORTS(KVI_DECLARE_EXPORT)
