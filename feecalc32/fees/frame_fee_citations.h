// The citations of frame-fee rows: the provisions of the BRAGO on which a fee of a criminal or
// fine proceeding, a private prosecution or a social-court proceeding rests ("gem. §§ 97 I Satz
// 1, 84 I, 83 I 3, 12 BRAGO"). A citation is assembled from pieces: a prefix by the kind of
// proceeding, the main piece of the fee row and court, the pieces of custody, and the closing
// pieces of several clients (§ 6 I BRAGO) and of the lawyer's determination of the fee (§ 12
// BRAGO). The two-line form wraps at 50 characters, where a piece that opens the second line is
// written in its line-start form ("§§ 83 III" for ", 83 III").
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kvi {

// Characters of one line of a two-line citation, of the one-line citation and of the text that
// the increase phrase is appended to.
constexpr std::size_t kZitatZeile = 50;
constexpr std::size_t kZitatEinzeilig = 70;
constexpr std::size_t kErhoehungsText = 60;

// A piece of a citation: its text in the running form (", 83 III") and the form in which it opens
// the second line ("§§ 83 III").
struct ZitatStueck {
  std::string text;
  std::string zeilenAnfang;
};
// A piece whose line-start form is the usual one: ", 12 BRAGO" opens a line as "§ 12 BRAGO", any
// other ", X" as "§§ X".
ZitatStueck Stueck(std::string text);

struct ZweiZeilen {
  std::string zeile1;
  std::string zeile2;
};
// Line 1 takes the pieces behind `anfang` while it stays within 50 characters; the first piece that
// does not fit ends line 1 with "," (left out when line 1 already holds 50 characters) and opens
// line 2 in its line-start form, and every later piece follows it on line 2.
ZweiZeilen ZitatUmbrechen(std::string anfang, const std::vector<ZitatStueck>& stuecke);

// ---------------------------------------------------------------------------------------------
// Criminal and fine proceedings

// What a criminal-case citation depends on.
struct StrafZitatFall {
  int zeile = 0;            // fee row 0 to 5
  char klasse = ' ';        // court class '1' to '8', 'S', 'O'
  bool bussgeld = false;    // proceeding kind "Bußgeldsache"
  bool pflicht = false;     // court-appointed defender (also in fine proceedings)
  bool nebenklage = false;  // counsel of a joint plaintiff
  bool haft = false;        // custody flag '1'
  bool tabelleJul = false;  // fee-table code "JUL"
  long auftraggeber = 0;    // number of clients
};

// The two-line citation ("gem. §§ ...", closing ", 6 I" for several clients and ", 12 BRAGO");
// none for a fee row outside 0 to 5 or a court class that no column of the fee row names.
std::optional<ZweiZeilen> StrafZitat(const StrafZitatFall& fall);
// The one-line citation ("§§ ..."), without the closing pieces; none as above.
std::optional<std::string> StrafZitatEinzeilig(const StrafZitatFall& fall);

// The phrase of the increase for several clients (§ 6 I BRAGO), by the number of clients: " um
// 3/10 erhöht ..." for one further client, " um n * 3/10 erhöht ..." up to six, and " um das
// Doppelte erhöht ..." from seven further clients on, where the increases reach their cap of
// the double and the amount is trebled (FuerAuftraggeber).
std::string ErhoehungsSatz(long auftraggeber);
// `text` with the increase phrase behind it, within `hoechstens` characters: the phrase stays
// whole, and a text too long for both is shortened. A phrase the text ends with already is
// replaced by the new one.
std::string MitErhoehung(std::string text, long auftraggeber,
                         std::size_t hoechstens = kErhoehungsText);

// ---------------------------------------------------------------------------------------------
// Private prosecution (§ 94 BRAGO)

struct PrivatklageZitatFall {
  int zeile = 0;            // citation row: the fee row, in the appeal the fee row plus 1
  char klasse = ' ';        // court class '1' to '5'
  bool haft = false;        // custody flag '1'
  bool tabelleJul = false;  // fee-table code "JUL"
  long auftraggeber = 0;    // number of clients
};
// The two-line citation ("gem. §§ 94 ..."); none for a class other than '1' to '5' or a citation
// row that its instance does not have.
std::optional<ZweiZeilen> PrivatklageZitat(const PrivatklageZitatFall& fall);
// The one-line citation ("§§ 94 ..."), without the closing piece; none as above.
std::optional<std::string> PrivatklageZitatEinzeilig(const PrivatklageZitatFall& fall);

// ---------------------------------------------------------------------------------------------
// Social courts (§ 116 BRAGO)

// "gem. §§ [116 III, ]116 I n[ Satz 2], [6 I, ]12 BRAGO" for the court letter 'S', 'L', 'B' and
// the row letter 'V', 'Z', 'E'; none for any other letter.
std::optional<std::string> SozialZitat(char gericht, char zeile, long auftraggeber);

}  // namespace kvi
