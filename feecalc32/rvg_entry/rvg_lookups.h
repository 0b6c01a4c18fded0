// The small modes of the RVG fee entry (KaViKorRVG) that fill a choice or look up one value
// for the entry masks: the choice of defence counsel, whether a kind of proceeding is switched
// off, the catalogue version of a fee-law text, of the selected instance and of the fee rows of a
// sheet, the day of the 2013 cost-law reform and the four amounts of a list line.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/mask_function.h"

namespace kvi {

// The catalogue version of a version field of a mask: its first character, '1' for an empty or
// unknown one (RvgVersion).
char FassungDesTextes(std::string_view text);

// The catalogue version ('1' to '5') of a fee-law text of the version choice ("RVG 2        RVG",
// "PKH RVG 2    PVG", ...); '\0' for any other text.
char VersionDesGebuehrenRechts(std::string_view text);

// The line code that argument item `item` gives the rows of a position: five characters whose
// amount row (the code with its first letter in lower case) is an amount the sums of the sheet
// count (KlasseDerKennung), and, where `nur` names codes, one of these. Any other code is refused
// with a box, "Der Zeilencode "…" (Posten 16) ist kein Code einer Position des Kostenblatts. Es
// wurde nichts geändert.", and the answer is false: rows under it would stand counted by no sum.
bool PositionsKennungGueltig(CKVI_Window* mask, std::string_view code, int item,
                             std::initializer_list<std::string_view> nur = {});

int VerteidigerAuswahlFuellen(CKVI_Window* mask, const Args& args);  // mode 0
int VerfahrenAbgeschaltet(CKVI_Window* mask, const Args& args);      // mode 1
int GebuehrenRechtVersion(CKVI_Window* mask, const Args& args);      // mode 23
int AndereVersionImBlatt(CKVI_Window* mask, const Args& args);       // mode 24
int InstanzVersion(CKVI_Window* mask, const Args& args);             // mode 30
int ReformDatum(CKVI_Window* mask, const Args& args);                // mode 31
int VierBetraegeDerZeile(CKVI_Window* mask, const Args& args);       // mode 32

}  // namespace kvi
