// What both pickers of the comparison share: the code of the kind of proceeding, their caption,
// and the list of a side's catalogue entries read through a list source of the office core.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "officecore3/list_source.h"
#include "uibase3/uibase3.h"

namespace kvi {

// The code of a kind of proceeding of the comparison (`VerfahrensKuerzel`): "a" for
// "allgemein"; otherwise the character after "für " and, unless the rest is
// "Sozialgerichtsverfahren", a second character (position 20 of the text after a "B", else
// position 18): "SW", "SP", "BW", "BP", "S".
std::string VerfahrensKuerzelVon(const std::string& art);

// The caption of both pickers: "Gebührenauswahl - BRAGO - " or "Gebührenauswahl - RVG - ",
// then "allgemein" or the kind without its leading "für ".
std::string AuswahlTitel(const std::string& seite, const std::string& art);

// The row formatter of the BRAGO lists: the first column loses its first character, the
// record-kind letter "N" of the catalogue key.
void OhneSatzart(int columns, char** row);

// The comparisons of the field tests that the pickers' condition objects declare, and the
// length that takes the whole field.
constexpr short kGleich = 1;
constexpr short kKleiner = 3;
constexpr short kUngleich = 4;
constexpr short kGroesserGleich = 5;
constexpr short kGanzesFeld = -1;

// Declares a field test (condition kind 2) of a condition object: the first `laenge` characters
// of the field compared with `wert`; `weitere`: a further test follows, and both must hold.
void FeldBedingung(CKVI_TUebSeq& folge, const char* feld, short laenge, short vergleich,
                   const char* wert, bool weitere);

// The list source on `dialog` over the fee entries of a side's catalogue (BRAGO: `GEBUE`,
// `GEBUE_N`, `I_KUERZ`; RVG: `GEBRVG`, `GEBRVGSA`, `I_KUERZ_RVG`) with the columns `felder`,
// the default index object and the two condition objects, which it owns from then on.
std::unique_ptr<CKVI_DBList> KatalogQuelle(TWindow& dialog, CKVI_IsamKavi* db, bool brago,
                                           std::initializer_list<const char*> felder,
                                           std::unique_ptr<CKVI_TUebSeq> bedingung1,
                                           std::unique_ptr<CKVI_TUebSeq> bedingung2);

// Binds the list view to the source and fills it: BRAGO from the key "N     " with the
// condition text "N", RVG from a key of blanks.
void KatalogListeFuellen(CKVI_ListView& liste, CKVI_DBList& quelle, bool brago);

}  // namespace kvi
