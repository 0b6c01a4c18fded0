// Everything libenforce32.so shows: the mask functions of the claim, dunning and enforcement
// masks and the amount texts that the host and the other subsystems call by name. The interest
// engine (interest/) is plain functions inside the library. Nothing else leaves the library (it
// is compiled with hidden visibility); the exports test checks that the library's dynamic
// symbols are exactly these lists.
//
// One entry a function, `X(result, name, parameters)`. A function with modes has its mode table
// in the `modes.cpp` of its folder.
#pragma once

#include "common/visibility.h"
#include "platform/winapi/winapi.h"  // BOOL (the path the export list is preprocessed with)

class CKVI_Window;
class CKVI_IsamKavi;
class CKVI_TUebSeq;

// The user's report folders and month dates (report_folders/), the follow-up jobs and small
// functions of the enforcement file (follow_up/), the file report data (file_report/).
#define ENFORCE32_REPORT_EXPORTS(X)                                                            \
  X(int, KaViZvPfad, KVI_MASK_FUNCTION)                                                        \
  X(int, KaViZvDelFiles, KVI_MASK_FUNCTION)                                                    \
  X(int, KaViZvRechNr, KVI_MASK_FUNCTION)                                                      \
  X(int, KaViZvScreenParamToMask, KVI_MASK_FUNCTION)                                           \
  X(int, KaViZvWVSpeichern, KVI_MASK_FUNCTION)                                                 \
  X(int, ToDoAutoHolen, (int file, CKVI_IsamKavi* db))                                         \
  X(void, AutoIncrementFuellenCallBack,                                                        \
    (HWND window, short, void** result, char* line, unsigned long, short, short, short, short, \
     CKVI_TUebSeq* sequence))                                                                  \
  X(int, KaViZvRechnungenHolen, KVI_MASK_FUNCTION)                                             \
  X(int, KaViZvMrgSetDocHisto, KVI_MESSAGE_HOOK)                                               \
  X(int, KaViZvKanzlei, KVI_MASK_FUNCTION)                                                     \
  X(int, KaViZvZweck, KVI_MASK_FUNCTION)                                                       \
  X(int, KaViZvAktAzGegnerEinlesen, KVI_MASK_FUNCTION)                                         \
  X(int, KaViZvDrittschAsiStart, KVI_MASK_FUNCTION)                                            \
  X(int, KaViZvGetName, KVI_MASK_FUNCTION)                                                     \
  X(int, KaViUntAktHauAkt, KVI_MASK_FUNCTION)                                                  \
  X(int, KaViZvStammLesen, KVI_MASK_FUNCTION)

#define ENFORCE32_EXPORTS(X)                                                                 \
  /* Amount texts without thousands points and cent rounding (amounts/amount_text.h). */     \
  X(BOOL, DoubleToStringOhnePunkt, (char* text, int width, double value, int decimals))      \
  X(BOOL, DoubleToStringOhnePunktAuswert,                                                    \
    (char* text, int width, double value, int decimals, const char* separator, int factor))  \
  X(double, AbrundDouble, (double value))                                                    \
                                                                                             \
  /* Interest of one claim line (claim_interest/claim_interest.cpp). */                      \
  X(int, KaViZvZinsBerechnung, KVI_MASK_FUNCTION)                                            \
                                                                                             \
  /* List transfers, field calculations and costs of the claim masks (claim_masks/). */      \
  X(int, KaViZvTListErstellen, KVI_MASK_FUNCTION)                                            \
  /* The split of a gross fee (fee_split/). */                                               \
  X(int, KaViZvBerechnFunc, KVI_MASK_FUNCTION)                                               \
                                                                                             \
  /* Texts of the bailiff order form (bailiff_form/). */                                     \
  X(int, KaViZvZVA2013Func, KVI_MASK_FUNCTION)                                               \
  X(int, KaViZVAFormular, KVI_MASK_FUNCTION)                                                 \
  /* Court look-up and claim postal codes (court_lookup/). */                                \
  X(int, KaViZvMahnGerichtsOrteLesen, KVI_MASK_FUNCTION)                                     \
  X(int, KaViPLZ_1920_FUNC, KVI_MASK_FUNCTION)                                               \
  /* Party names and representation texts (party_texts/). */                                 \
  X(int, KaViZvAMBFunc, KVI_MASK_FUNCTION)                                                   \
  X(int, KaViZvAufMaFunc, KVI_MASK_FUNCTION)                                                 \
  /* Garnishment claim text and form-line splitting (garnishment/). */                       \
  X(int, KaViZvZweiinEin, KVI_MASK_FUNCTION)                                                 \
  X(int, KaViZvAussplitten_MB, KVI_MASK_FUNCTION)                                            \
  /* Interest and claim texts of the claims account (claim_texts/). */                       \
  X(int, KaViZvZinsSuchen, KVI_MASK_FUNCTION)                                                \
  /* Claim designations of a dunning application (claim_designation/). */                    \
  X(int, KaViZvAnspruchBilden, KVI_MASK_FUNCTION)                                            \
  /* The dunning attachment file: party sections, claim and interest rows                    \
     (dunning_attachment/). */                                                               \
  X(int, KaViZvMB3Func, KVI_MASK_FUNCTION)                                                   \
  X(int, KaViZvMB2Func, KVI_MASK_FUNCTION)                                                   \
  /* The claim positions of a dunning application, one per call (claim_positions/). */       \
  X(int, KaViZvDTAMB, KVI_MASK_FUNCTION)                                                     \
  /* A batch of selected files with claims accounts (file_batch/). */                        \
  X(int, KaViZvAutomBeteilLesen, KVI_MASK_FUNCTION)                                          \
  /* The parties of a file for the dunning masks (file_parties/). */                         \
  X(int, KaViZvMandantEinlesen, KVI_MASK_FUNCTION)                                           \
  /* The list files of a dunning run (dunning_list/). */                                     \
  X(int, KaViZvSonderMBListe, KVI_MASK_FUNCTION)                                             \
  /* The attachment form page by page (attachment_form/) and the attachment files            \
     (attachment_files/). */                                                                 \
  X(int, KaViZvAnlFormFuellen, KVI_MASK_FUNCTION)                                            \
  X(int, KaViZvMBAnlDruck, KVI_MASK_FUNCTION)                                                \
  /* The consumer-credit data of a claim record (consumer_credit/) and the enforcement order \
     record (enforcement_order/). */                                                         \
  X(int, KaViZvVerbrauchInfo, KVI_MASK_FUNCTION)                                             \
  X(int, KaViZvWriteDCZVA, KVI_MASK_FUNCTION)                                                \
  /* The claims account of an enforcement file and its settings (account_function/). */      \
  X(int, KaViEinstellFunc, KVI_MASK_FUNCTION)                                                \
  /* Counters of a claims account and the removal of its entries (account_counters/). */     \
  X(int, KaViZvLesenLoeschen, KVI_MASK_FUNCTION)                                             \
  /* Choice lists, list lines, interest lines and claim postings (claim_entry_lists/). */    \
  X(int, KaViZvComboFuelFunc, KVI_MASK_FUNCTION)                                             \
  /* Two amounts allocated over a claims account, totals by kind (account_allocation/). */   \
  X(int, KaViZvZURRECH, KVI_MASK_FUNCTION)                                                   \
  /* The settlements of a claims account with the client (client_settlement/). */            \
  X(int, KaViZvAbrechnMand, KVI_MASK_FUNCTION)                                               \
  X(int, KaViZvAbrechnMandSond, KVI_MASK_FUNCTION)                                           \
  ENFORCE32_REPORT_EXPORTS(X)                                                                \
  /* The reporting files of an insurance client (client_reports/). */                        \
  X(int, KaViZvFuBRFILEWRITE, KVI_MASK_FUNCTION)                                             \
  /* The statement of claims through the statement library (claims_statement/). */           \
  X(int, KaViFAStart, KVI_MASK_FUNCTION)

// Members exported under their C++ names (`M(Class::Member, (parameter types))`): the call-backs
// of the follow-up job lists (follow_up/follow_up_jobs.h).
#define ENFORCE32_MEMBER_EXPORTS(M)       \
  M(ToDoIndex::KVI_UebSEQINDEX, (char*))  \
  M(ToDoListe::KVI_UebSEQSTRING, (char*)) \
  M(ToDoBedi::KVI_UebSEQBEDI, (char*))

ENFORCE32_EXPORTS(KVI_DECLARE_EXPORT)
