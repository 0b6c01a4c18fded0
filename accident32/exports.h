// Everything libaccident32.so shows: the mask functions of the accident masks. Nothing else
// leaves the library (it is compiled with hidden visibility); the exports test checks that the
// library's dynamic symbols are exactly these lists.
#pragma once

#include "common/visibility.h"

class CKVI_Window;

// Plain exports, `X(result, name, parameters)`.
#define ACCIDENT32_EXPORTS(X)                                                           \
  /* The statements of an accident file as document tables for its letters. */          \
  X(int, KaViUnfInWinWord, KVI_MASK_FUNCTION)     /* statements/damage_statement.cpp */ \
  X(int, KaViUnfInWinWord2, KVI_MASK_FUNCTION)    /* statements/cost_statement.cpp */   \
  X(int, KaViUnfInWinWord2RVG, KVI_MASK_FUNCTION) /* statements/cost_statement.cpp */   \
                                                                                        \
  /* Sums of the accident masks over their lists and fields (sums/list_sums.cpp). */    \
  X(int, KaViUnfAddLongFields, KVI_MASK_FUNCTION)                                       \
  X(int, KaViUnfGetSummeUmbHebe, KVI_MASK_FUNCTION)                                     \
  X(int, KaViUnfAnzahlMandanten, KVI_MASK_FUNCTION)                                     \
  X(int, KaViUnfBildeAbzuegeMAND3, KVI_MASK_FUNCTION)                                   \
  X(int, KaViUnfSummeZahlungHV, KVI_MASK_FUNCTION)                                      \
  X(int, KaViUnfBerechnePersonenschaden, KVI_MASK_FUNCTION)                             \
  X(int, KaViUnfHebeGebuehrMwstBerechnen, KVI_MASK_FUNCTION)                            \
  /* Sums over the records of a file (sums/table_sums.cpp). */                          \
  X(int, KaViUnfSchadensPos, KVI_MASK_FUNCTION)                                         \
  X(int, KaViUnfSchadensGeld, KVI_MASK_FUNCTION)

// Members exported under their C++ names (`M(Class::Member, (parameter types))`); none.
#define ACCIDENT32_MEMBER_EXPORTS(M)

ACCIDENT32_EXPORTS(KVI_DECLARE_EXPORT)
