// Time entries in the printed cost list, and the two text helpers the time-sheet billing shares
// with it: cutting an activity text into rows of at most 50 characters, and a party's name from
// a line of the time list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CKVI_Window;
class TDocView;
class TListBox;

namespace kvi {

// Cuts an activity text into rows of at most 50 characters. The text loses its trailing blanks
// first (in place). A text of 50 characters or fewer is one piece. A longer one is cut from the
// front at the last blank, comma, semicolon or full stop that keeps the piece within 50
// characters (the first window reaches to position 50, later ones 50 characters from their
// start): a blank is dropped, a comma, semicolon or full stop stays at the end of its piece;
// with no such character the piece is the next 50 characters. Once fewer than 50 characters
// are left, they (possibly none) are the last piece. Every piece is returned; the count is
// the size of the result.
std::vector<std::string> TextAufteilen(std::string& text);

// True when the office bills time sheets in minutes (office value D_OF_TB_BASIS "1"); any
// other value, and none, means hours.
bool ZeitInMinuten(CKVI_Window* mask);

// Appends the name of the party of a time-list line to `name`: first name part, second name
// part and name (columns 360, 385, 415), joined by single blanks; the short name (column 530)
// when the name is blank. Returns 0.
int BeteiligtenNameBilden(std::string_view zeitZeile, std::string& name);

// Prints the cost sheet like KostenListeTabelle, with the time-bill line ("aTIBI") replaced by
// the entries of the time list: a bold heading per party (group, in group mode "S" also per
// sub-group) and for each entry the rows of the detail codes `codes` ('1' long text, '2' short
// text, '3' date with duration, '4' "( date / duration", '5' date, '6' duration), the last one
// carrying the entry's amount. With `flag` beginning '1' the sheet is also copied into
// `zielListe` with the entries spelled out as sheet lines. Returns 0, or 1000 after an error
// message; the table is created first.
int ZeitabrechnungTabelle(CKVI_Window* mask, const TListBox* liste, const TListBox* zeitListe,
                          int zeilen, TDocView* view, const char* tabellenName,
                          const char* waehrung, const char* gruppenModus, const char* codes,
                          const char* flag, TListBox* zielListe);

}  // namespace kvi
