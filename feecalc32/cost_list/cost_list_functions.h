// The list functions of the lawyer cost-sheet mask and its entry masks (KaViKorKostenListeFuellen):
// the selection lists of the entry masks (fee-table versions, regions, areas and fee laws,
// social courts), the court fee of a value, the texts of a frame fee, the rewriting of fee
// citations in the sheet, questions about list lines and selections, running numbers of a
// table, the names of a code list, the taking of fee codes into the sheet (mode 8) and the
// printed cost list (mode 10). Item 0 of the argument string is the mode.
#pragma once

#include "common/mask_function.h"

namespace kvi::liste {

// The modes of KaViKorKostenListeFuellen (cost_list/modes.cpp; mode 8 is GebuehrenUebernehmen of
// fee_code_takeover.h). Each returns 0 when it has done its work or found nothing to do (also
// when a list field does not exist).
int WertDerInstanz(CKVI_Window* mask, const Args& args);             // 0
int Gerichtsgebuehr(CKVI_Window* mask, const Args& args);            // 1
int GebuehrenTexteUmschreiben(CKVI_Window* mask, const Args& args);  // 2
int RahmenGebuehrTexte(CKVI_Window* mask, const Args& args);         // 3
int NegativeBetraegeAbwaehlen(CKVI_Window* mask, const Args& args);  // 4
int TextAnhaengen(CKVI_Window* mask, const Args& args);              // 5
int ZeilenEndeLesen(CKVI_Window* mask, const Args& args);            // 6
int ZeileLoeschen(CKVI_Window* mask, const Args& args);              // 7
int BetraegeDerCodes(CKVI_Window* mask, const Args& args);           // 9
int KostenListeDrucken(CKVI_Window* mask, const Args& args);         // 10
int TabellenVersionen(CKVI_Window* mask, const Args& args);          // 11
int Regionen(CKVI_Window* mask, const Args& args);                   // 12
int Mehrwertsteuersatz(CKVI_Window* mask, const Args& args);         // 13
int Bereiche(CKVI_Window* mask, const Args& args);                   // 14
int TextAlsZahl(CKVI_Window* mask, const Args& args);                // 15
int ListenFragen(CKVI_Window* mask, const Args& args);               // 16
int Sozialgerichte(CKVI_Window* mask, const Args& args);             // 17
int ElternZeilenDaten(CKVI_Window* mask, const Args& args);          // 18
int ElternZeilenZeichen(CKVI_Window* mask, const Args& args);        // 19
int OhneWirkung(CKVI_Window* mask, const Args& args);                // 27
int CodeNamenAuffrischen(CKVI_Window* mask, const Args& args);       // 28
int WerteSenken(CKVI_Window* mask, const Args& args);                // 29
int ZeilenNummer(CKVI_Window* mask, const Args& args);               // 30
int ZeilenDatenWeiter(CKVI_Window* mask, const Args& args);          // 31
int CodesEntfernen(CKVI_Window* mask, const Args& args);             // 32

}  // namespace kvi::liste
