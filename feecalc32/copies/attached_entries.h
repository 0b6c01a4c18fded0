// Entries attached to the instances of a cost sheet: copies with their page counts, or lines
// with amounts, each carrying a record number, are tied to the instance in which the selected
// cost-sheet line stands. Two integer arrays carried in integer mask fields hold the attachment
// from call to call:
//   InstanzGruppen  pairs (instance number from 1, number of entries of the group)
//   GruppenNummern  the record numbers of all groups, group after group
// A further field holds the number of groups, another the total number of entries. An array
// whose size does not agree with the counts that describe it is left alone: the call then
// changes nothing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/frame.h"
#include "sheetcore/cost_sheet_line.h"

namespace kvi {

// The number (from 1) of the instance that holds line `zeile`: of the first `h` "_INST" rows of
// the list, the nearest at or above the line. 0 when the line lies under none of them (or is
// outside the list). `kopf` receives the index of that "_INST" row.
int InstanzNummer(const TListBox& liste, int zeile, int h, int* kopf = nullptr);

// The integer and the amount (decimal comma) in a column range of a list line; 0 where the line
// is shorter or the text holds no number.
long GanzzahlInSpalte(std::string_view zeile, Spalte spalte);
double BetragInSpalte(std::string_view zeile, Spalte spalte);

// The modes of KaViKorKopierkosten (copies/modes.cpp) that keep the attachment. Each returns 0 when
// done (also when a list field does not exist or the arrays disagree with their counts).
int EintraegeZuordnen(CKVI_Window* mask, const Args& args);     // 1: attach entries
int SpaltenSumme(CKVI_Window* mask, const Args& args);          // 2: sum of a column
int ZugeordneteSumme(CKVI_Window* mask, const Args& args);      // 5: sum of the attached lines
int ZugeordneteEntfernen(CKVI_Window* mask, const Args& args);  // 6: remove the attached lines
int GruppeEntfernen(CKVI_Window* mask, const Args& args);       // 7: drop the instance's entries
int EintragEntfernen(CKVI_Window* mask, const Args& args);      // 8: drop one entry

}  // namespace kvi
