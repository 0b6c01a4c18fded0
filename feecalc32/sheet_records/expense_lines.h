// The modes of KaViKorKostenBlattFuellen2 that work on the lines of a lawyer's cost sheet and
// on the expense settings of the office: a taxable expense in front of the postage and expense
// lines, billed travel lines, DM amounts as EUR texts, copying lines between lists, the flat-rate
// parameters, the text selectors of value lines, and the account for taxable expenses.
#pragma once

#include "common/mask_function.h"

namespace kvi {

// The modes of KaViKorKostenBlattFuellen2 (sheet_records/modes.cpp) on lines and settings.
namespace auslagen {

// Mode 0: a taxable expense line before the postage and expense lines of its instance.
int SteuerpflichtigeAuslage(CKVI_Window* mask, const Args& a);
// Mode 4: billed travel lines leave the sheet.
int AbgerechneteReisen(CKVI_Window* mask, const Args& a);
// Mode 6: six DM amounts as EUR texts and their EUR total.
int EuroTexte(CKVI_Window* mask, const Args& a);
// Mode 8: all lines of one list appended to another.
int ListeKopieren(CKVI_Window* mask, const Args& a);
// Mode 9: the flat-rate parameters of the record "!PARAKORE!" applied to mask fields.
int PauschalParameter(CKVI_Window* mask, const Args& a);
// Mode 10: the text selector of every value line becomes blank.
int WertTexteLoesen(CKVI_Window* mask, const Args& a);
// Mode 15: the account for taxable expenses of a VAT rate into a text field.
int AuslagenKonto(CKVI_Window* mask, const Args& a);

}  // namespace auslagen
}  // namespace kvi
