// Everything libfeecalc32.so shows: the functions the host calls from its masks and the fee
// and rounding functions that the other libraries call by name. Nothing else leaves the
// library (it is compiled with hidden visibility); the exports test checks that the library's
// dynamic symbols are exactly this list.
//
// One entry a function, `X(result, name, parameters)`. A function with modes has its mode table
// in the `modes.cpp` of its folder, whose handlers say what each mode does with which items.
#pragma once

#include <cstdint>

#include "common/visibility.h"

class CKVI_Window;
class CKVI_IsamKavi;
struct HWND__;
using HWND = HWND__*;

#define FEECALC32_EXPORTS(X)                                                                       \
  /* Value-to-fee tables, the full fee of a matter value (fees/fee_tables.h). */                   \
  X(double, GebuehrenAkt, (double value))       /* lawyer, DM, from 07/94, kind J */               \
  X(double, GebuehrenAkt_EUR, (double value))   /* lawyer, EUR, 01/2002 to 07/2013 */              \
  X(double, GebuehrenAkt_2013, (double value))  /* lawyer, EUR, § 13 RVG from 08/2013 */          \
  X(double, GebuehrenAkt_2021, (double value))  /* lawyer, EUR, § 13 RVG from 2021 */             \
  X(double, GebuehrenAkt_2025, (double value))  /* lawyer, EUR, § 13 RVG from 06/2025 */          \
  X(double, GerichtAkt, (double value))         /* court, DM, from 07/94 */                        \
  X(double, GerichtAkt_EUR, (double value))     /* court, EUR, 01/2002 to 07/2013 */               \
  X(double, GerichtAkt_2013, (double value))    /* court, EUR, § 34 GKG from 08/2013 */           \
  X(double, GerichtAkt_2021, (double value))    /* court, EUR, § 34 GKG from 2021 */              \
  X(double, GerichtAkt_2025, (double value))    /* court, EUR, § 34 GKG from 06/2025 */           \
  X(double, GebuehrenHebe, (double amount))     /* collection fee, DM, rounded with Glatt */       \
  X(double, GebuehrenHebe_EUR, (double amount)) /* collection fee, EUR, not rounded */             \
                                                                                                   \
  /* Rounding and DM/EUR conversion (fees/rounding.h). */                                          \
  X(double, Glatt, (double amount))  /* DM: to cents, then up to the next tenth */                 \
  X(double, Runden, (double amount)) /* to cents, halves away from zero */                         \
  X(void, Betrag_DM, (double amount, double* result, const char* mode)) /* "ED", "DE" */           \
                                                                                                   \
  /* Time-bill updates after billing and cancellation (time_billing/time_bill_updates.h). */       \
  X(int, UpdateFile,                                                                               \
    (CKVI_Window * mask, const char* table, const char* recordDefinition, short keyNumber,         \
     int mode, int recordNumber, const char* invoiceNumber, unsigned short day,                    \
     const char* flagText, int firstInteger, const char* description, int secondInteger,           \
     double amount, const char* feeLaw, double billedAmount, double billedPercent, int* counter,   \
     int* owners, double* amounts, int* salesUsers, double* adjustedAmounts))                      \
  X(int, UpdateStatisticsBRAGO,                                                                    \
    (CKVI_Window * mask, const char* table, const char* recordDefinition, int keyNumber,           \
     const char* keyPartB, const char* keyPartA, int32_t keyPartC, double amount1, double amount2, \
     double amount3, double amount4, int kind, const char* group, unsigned char cumulative))       \
  X(int, DeleteSP,                                                                                 \
    (CKVI_Window * mask, const char* table, const char* recordDefinition, int keyNumber,           \
     const char* secondTable, const char* secondRecordDefinition, short secondKeyNumber,           \
     int32_t timeBill))                                                                            \
  X(int, DeleteSP2,                                                                                \
    (CKVI_Window * mask, const char* table, const char* recordDefinition, short keyNumber,         \
     int32_t split))                                                                               \
                                                                                                   \
  /* Mask utilities and message hooks (mask_tools/mask_utilities.cpp). */                          \
  X(int, KaViKorDatensatzVorhanden, KVI_MASK_FUNCTION)                                             \
  X(int, KaViKorFocusSetzen, KVI_MASK_FUNCTION)                                                    \
  X(int, KaViKorCutRightBlanks, KVI_MASK_FUNCTION)                                                 \
  X(int, KaViKorGetRateOfExchange, KVI_MASK_FUNCTION)                                              \
  X(int, KaViKorLaufendeNummerUpdate, KVI_MASK_FUNCTION) /* mask_tools/modes.cpp */                \
  X(int, KaViKorMrgSetDocHisto, KVI_MESSAGE_HOOK)                                                  \
  X(int, KaViKorMsgQuipel, KVI_MESSAGE_HOOK)                                                       \
                                                                                                   \
  /* Mask calculators (mask_tools/mask_fee_calculators.cpp). */                                    \
  X(int, KaViKorHebeGebuehrBerechnen, KVI_MASK_FUNCTION)                                           \
  X(int, KaViKorUnfHebeGebuehrBerechnen, KVI_MASK_FUNCTION)                                        \
  X(int, KaViKorPortoBerechnung, KVI_MASK_FUNCTION)                                                \
  X(int, KaViKorKopierKostenBerechnung, KVI_MASK_FUNCTION)                                         \
  X(int, KaViKorUnfallGebu, KVI_MASK_FUNCTION)                                                     \
  X(double, KaViKorGebuehren, KVI_MASK_FUNCTION)                                                   \
                                                                                                   \
  /* Catalogue and table maintenance (maintenance/catalogue_maintenance.h). */                     \
  X(int, KaViKorDAV_Gebuehr, KVI_MASK_FUNCTION)                                                    \
  X(int, KaViKorKonv1, KVI_MASK_FUNCTION)                                                          \
  X(int, KaViKorKonv, KVI_MASK_FUNCTION)                                                           \
  X(int, KaViKorMultiLi, KVI_MASK_FUNCTION)                                                        \
  X(int, KaViKorTList, KVI_MASK_FUNCTION)                                                          \
  X(int, KaViKorBuildIndex, KVI_MASK_FUNCTION)                                                     \
  X(int, KaViKorBuildIndexSTPFL, KVI_MASK_FUNCTION)                                                \
  X(int, KaViKorBuildNewIndex, KVI_MASK_FUNCTION)                                                  \
                                                                                                   \
  /* Invoice numbers and their links (invoice_numbers/). */                                        \
  X(int, KaViKorRechNr, KVI_MASK_FUNCTION) /* invoice_numbers/modes.cpp */                         \
  X(int, KaViKorWriteFirstRnr,                                                                     \
    (CKVI_Window * mask, int skip, const char* kind, const char* invoiceNumber, int32_t value1,    \
     int32_t value2))                                                                              \
  X(int, KaViKorHoleRechnungNummer, KVI_MASK_FUNCTION)                                             \
  X(int, KaViKorDelReBuch, KVI_MASK_FUNCTION)                                                      \
                                                                                                   \
  /* The debit-posting masks. */                                                                   \
  X(int, KaViKorSoll, KVI_MASK_FUNCTION) /* debit_posting/modes.cpp */                             \
                                                                                                   \
  /* The cancellation of invoices. */                                                              \
  X(int, KaViKorStorno, KVI_MASK_FUNCTION)          /* cancellation/cancellation_run.cpp */        \
  X(int, KaViKorTeilStorno, KVI_MASK_FUNCTION)      /* cancellation/partial_cancellation.cpp */    \
  X(int, KaViKorStornoVorschlag, KVI_MASK_FUNCTION) /* cancellation/proposal_undo.cpp */           \
  X(int, KaViKorStornoDebitor, KVI_MASK_FUNCTION)   /* cancellation/debtor_links.cpp */            \
                                                                                                   \
  /* Credit notes for old fee receivables. */                                                      \
  X(int, KaViKorUSTG, KVI_MASK_FUNCTION) /* credit_notes/modes.cpp */                              \
                                                                                                   \
  /* The hand-over to the financial bookkeeping. */                                                \
  X(int, KaViKorU_Fibu, KVI_MASK_FUNCTION) /* fibu_export/modes.cpp */                             \
  X(int, KaViKorUSTG19, KVI_MASK_FUNCTION) /* vat_accounts/modes.cpp */                            \
                                                                                                   \
  /* The association's contribution run (contribution_run/). */                                    \
  X(int, KaViKorAbrech_Torbel, KVI_MASK_FUNCTION)  /* contribution_run/billing_run.cpp */          \
  X(int, KaViKorTorbel_Pfad, KVI_MASK_FUNCTION)    /* contribution_run/modes.cpp */                \
  X(int, KaViKorMessage_Torbel, KVI_MASK_FUNCTION) /* contribution_run/run_folder.cpp */           \
                                                                                                   \
  /* The cost sheet. */                                                                            \
  X(int, KaViKorKostenBlattFuellen, KVI_MASK_FUNCTION)  /* sheet_fill/modes.cpp */                 \
  X(int, KaViKorKostenBlattNeu, KVI_MASK_FUNCTION)      /* shares/modes.cpp */                     \
  X(int, KaViKorKontrollSumme, KVI_MASK_FUNCTION)       /* transfer_form/modes.cpp */              \
  X(int, KaViKorKopierkosten, KVI_MASK_FUNCTION)        /* copies/modes.cpp */                     \
  X(int, KaViKorKostenBlattFuellen2, KVI_MASK_FUNCTION) /* sheet_records/modes.cpp */              \
  X(int, KaViKorInDatei, KVI_MASK_FUNCTION)             /* stored_sheet/modes.cpp */               \
  X(int, KaViKorInString, KVI_MASK_FUNCTION)            /* invoice/modes.cpp */                    \
  X(int, KaViKorKostenBlattFunktion, KVI_MASK_FUNCTION) /* sheet_functions/modes.cpp */            \
  X(int, KaViKorKostenListeFuellen, KVI_MASK_FUNCTION)  /* cost_list/modes.cpp */                  \
                                                                                                   \
  /* Fee entry by proceeding. */                                                                   \
  X(int, KaViKorRVG, KVI_MASK_FUNCTION)                   /* rvg_entry/modes.cpp */                \
  X(int, KaViKorGespeicherteGebuehren, KVI_MASK_FUNCTION) /* saved_fees/modes.cpp */               \
  X(int, KaViKorBRH, KVI_MASK_FUNCTION)                   /* advice_aid/modes.cpp */               \
  X(int, KaViKorStrafsache, KVI_MASK_FUNCTION)            /* proceedings/modes.cpp */              \
  X(int, KaViKorPrivatklage, KVI_MASK_FUNCTION)           /* proceedings/modes.cpp */              \
                                                                                                   \
  /* The BRAGO and RVG comparison dialog (comparison/comparison_dialog.cpp) and an export */       \
  /* without effect (comparison/library_module.cpp). */                                            \
  X(int, KaViKorStartDlgBRAGO, KVI_MASK_FUNCTION)                                                  \
  X(int, KVI_KorDlgBRAGO, (HWND parent, CKVI_IsamKavi * db))                                       \
  X(void, XYZ, ())                                                                                 \
                                                                                                   \
  /* The billing masks. */                                                                         \
  X(int, KaViKorListenFuellen, KVI_MASK_FUNCTION) /* billing_masks/modes.cpp */                    \
  X(int, KaViKorBerechnung, KVI_MASK_FUNCTION)    /* billing_masks/modes.cpp */                    \
  X(int, KaViKorFamilie, KVI_MASK_FUNCTION)       /* family/modes.cpp */                           \
  X(int, KaViKorKey, KVI_EVENT_HOOK)              /* billing_hook/modes.cpp */                     \
                                                                                                   \
  /* The time-billing masks. */                                                                    \
  X(int, KaViKorTimeSheet, KVI_MASK_FUNCTION) /* time_sheet/modes.cpp */                           \
                                                                                                   \
  /* The transfer of fee claims to the AnwVS clearing house. */                                    \
  X(int, KaViKorAnwVs, KVI_MASK_FUNCTION) /* transfers/modes.cpp */                                \
                                                                                                   \
  /* Telephone costs, billing marks and the proposed-invoice run. */                               \
  X(int, KaViKorTelefon, KVI_MASK_FUNCTION) /* telephone/modes.cpp */                              \
  X(int, KaViKorTBLauf, KVI_MASK_FUNCTION)  /* proposal_run/modes.cpp */                           \
                                                                                                   \
  /* Invoices to legal-expenses insurers and their mailing (insurer_billing/). */                  \
  X(int, KaViKorWriteRVGPOS,                                                                       \
    (CKVI_Window * mask, int32_t header, int32_t position, const char* kind,                       \
     const char* feeNumber, const char* text, double rate, int32_t count, double net,              \
     double value, const char* vatFlag))                                                           \
  X(int, KaViKorEconsult, KVI_MASK_FUNCTION) /* insurer_billing/modes.cpp */                       \
  X(int, KaViKorProvider, KVI_MASK_FUNCTION) /* insurer_billing/modes.cpp */                       \
  X(int, eConsultSend,                                                                             \
    (CKVI_Window * mask, int32_t history, int32_t documentHead, int32_t header, int32_t file))

// Members exported under their C++ names (`M(Class::Member, (parameter types))`, the types as
// the demangler writes them): the conditions of the comparison's pickers, which the office
// core's list source calls back (comparison/fee_picker.h, comparison/flat_fee_picker.h).
#define FEECALC32_MEMBER_EXPORTS(M)     \
  M(GebueBedi::KVI_UebSEQBEDI, (char*)) \
  M(PausBedi::KVI_UebSEQBEDI, (char*))

FEECALC32_EXPORTS(KVI_DECLARE_EXPORT)
