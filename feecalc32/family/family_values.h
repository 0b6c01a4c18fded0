// KaViKorFamilie: the family-value mask. Its matter list and sum list, the value blocks of the
// instances that its integer fields carry, the conversion of a block from DM into EUR, and the
// small look-ups of the mask (family/modes.cpp; the instance records: instance_records.h).
#pragma once

#include "common/mask_function.h"

namespace kvi::familie {

int Erfassen(CKVI_Window* mask, const Args& args);          // 0 totals or the user's entry
int SpaltenSummen(CKVI_Window* mask, const Args& args);     // 2 column totals of an instance
int GleicheBetraege(CKVI_Window* mask, const Args& args);   // 3 distinct amounts and codes
int DmInEuro(CKVI_Window* mask, const Args& args);          // 4 a block from DM into EUR
int InstanzDerZeile(CKVI_Window* mask, const Args& args);   // 5 instance of a sheet line
int ListeUndBlock(CKVI_Window* mask, const Args& args);     // 6 lists into a block and back
int MarkenUndNamen(CKVI_Window* mask, const Args& args);    // 8 marks and names, list and text
int InstanzText(CKVI_Window* mask, const Args& args);       // 9 "1.Instanz" / "höhere Instanz"
int TabellenGewaehlt(CKVI_Window* mask, const Args& args);  // 11 fee-table fields chosen
int KatalogFuellen(CKVI_Window* mask, const Args& args);    // 12 both lists with the catalogue

}  // namespace kvi::familie
