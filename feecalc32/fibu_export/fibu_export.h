// KaViKorU_Fibu, the mask function of the hand-over to the financial bookkeeping program. Item 0
// is the mode (modes.cpp, read as a 16-bit word): the monthly export file and the taking back of
// its marks (export_run.cpp), the fixed-width texts of the transfer rows and the share
// calculations of the bookkeeping masks (field_formats.cpp), and the earlier invoices of a
// matter, found among the transfer rows, that a new invoice deducts (earlier_invoices.cpp).
#pragma once

#include "common/mask_function.h"

namespace kvi::fibu {

// The export and its marks (export_run.cpp).
int ExportLauf(CKVI_Window* mask, const Args& args);           // 7: the export file of a month
int ExportZuruecknehmen(CKVI_Window* mask, const Args& args);  // 8: a month's marks taken back
int ExportVerzeichnis(CKVI_Window* mask, const Args& args);    // 17: the office's export folder

// Field formats and shares (field_formats.cpp).
int RechtsBuendig(CKVI_Window* mask, const Args& args);        // 0: right-aligned with blanks
int DatumTTMMJJ(CKVI_Window* mask, const Args& args);          // 1: a date as DDMMYY
int MitNullenAuffuellen(CKVI_Window* mask, const Args& args);  // 2: blanks made '0', filled
int BetragInCent(CKVI_Window* mask, const Args& args);         // 3: an amount in cents
int BelegNummer(CKVI_Window* mask, const Args& args);          // 4: document number
int RechtsMitNullen(CKVI_Window* mask, const Args& args);      // 5: right-aligned with '0'
int MonatsAuswahl(CKVI_Window* mask, const Args& args);        // 6: the month combo box
int AnteileEinerSumme(CKVI_Window* mask, const Args& args);    // 11: a total over three parts
int AnteileVerteilen(CKVI_Window* mask, const Args& args);     // 15: eight amounts, four parties

// Earlier invoices (earlier_invoices.cpp).
int BlattSummen(CKVI_Window* mask, const Args& args);               // 9: sheet totals
int ZeilenEntfernen(CKVI_Window* mask, const Args& args);           // 12: transfer rows deleted
int AbzuegeEinfuegen(CKVI_Window* mask, const Args& args);          // 13: deduction lines
int ZeilenMarkieren(CKVI_Window* mask, const Args& args);           // 14: rows marked as deducted
int RechnungenZusammenfassen(CKVI_Window* mask, const Args& args);  // 16: one line per invoice

}  // namespace kvi::fibu
