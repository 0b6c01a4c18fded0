// The frame fees of the BRAGO that the flat-fee picker lists for criminal, fine and social-court
// matters: the stages of the proceeding before each court (string table of the library) with
// the EUR frames of the court's level, lowered for the stages that the law gives half a frame.
#pragma once

#include <string>
#include <vector>

namespace kvi {

// The stages or courts to choose from for the code of a kind of proceeding: the three social
// courts for "S"; otherwise "1.Rechtszug", then "Berufungsverfahren" and "Revisionsverfahren"
// (criminal matters) or "Rechtsbeschwerdeverfahren" (fine matters).
std::vector<std::string> StufenAuswahl(const std::string& kuerzel);

// The rows of the frame list for the code, the stage or court chosen and the surcharge of 25 %
// (not for social courts): empty code, TAB, the stage, TAB, empty flat amount, TAB, the lowest
// amount, TAB, the highest amount, TAB; the amounts with 2 decimals.
std::vector<std::string> RahmenZeilen(const std::string& kuerzel, const std::string& stufe,
                                      bool zuschlag);

}  // namespace kvi
