// The frame-fee rows of a proceeding in the lawyer's cost sheet, and their reading back. Each fee
// row of a fee mask becomes a group of lines: its text rows ("APAUS": the description and the
// citation) and its amount row ("aPAUS"), numbered from 0 in column 80 and marked in columns 86 to
// 92 with the proceeding, court, fee row, further days, defender and custody, so that the mask
// can find its rows again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "feecalc32/proceedings/proceedings.h"
#include "feecalc32/sheet/cost_sheet_recalc.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::verfahren {

using fuellen::ListenFeld;

// The marks of a frame-fee row (blank where a kind of proceeding leaves a column empty).
struct RahmenMarken {
  char verfahren = ' ';    // column 86
  char klasse = ' ';       // column 87
  char zeile = ' ';        // column 88
  int tage = 0;            // columns 89-90, written when above 0
  char verteidiger = ' ';  // column 91
  char haft = ' ';         // column 92
};
void MarkenSetzen(KostenBlattZeile& zeile, const RahmenMarken& marken);

// Where a fee row's texts stand among the mask's items: the first of its up to three text items,
// and its amount-line text with, where `zweiterBetragsText`, a second one right behind it.
struct ZeilenTexte {
  int text;
  int betragsText;
  bool zweiterBetragsText = true;
};

// The DM copy of an amount: in an "EUR" office whose fee-table code is neither "EUR" nor "PKR"
// the amount converted into DM, else 0.
double DMKopie(double betrag, std::string_view waehrung, std::string_view tabelle);

// A further-days row: in the first of the texts after the first one that holds "#1", "#1" becomes
// the day count, the text's last character (its closing parenthesis) goes, and " à ", the
// per-day amount and " DM)" or " EUR)" follow. A text that grows beyond the 50 columns of a row
// is wrapped at its last blank within them (within a word where it has none), the rest on a text
// row of its own below it: no day count or amount is cut off.
void TageEinsetzen(std::vector<std::string>& texte, int tage, double proTag,
                   std::string_view waehrung);

// The further hearing days of a row: the two columns 89-90 hold them, from 0 to 99. A count
// beyond is refused with a box naming it, as is a negative one, before anything is written.
inline constexpr Zaehlbereich kWeitereTage{0, 99};

// The first character of a text item that the rows carry as their mark (the proceeding, the
// court class, the defender kind in fine proceedings): an empty text is refused with a box that
// names `was` ("Die Gerichtsklasse fehlt."), before anything is written; the mark never becomes a
// NUL that cuts the line.
char MarkeVerlangen(const Aufruf& a, int item, std::size_t breite, std::string_view was);

// The fees of a mask's rows, checked before the sheet changes: each one (a further-days row's
// per-day amount times its days) must be a fee that the amount column of a line holds, from 0 to
// 999.999.999,99; otherwise the box "Der Betrag ... liegt nicht zwischen ..." of the billing
// masks and false, and the caller writes nothing.
bool RahmenGebuehrenGueltig(const Aufruf& a, const std::vector<double>& gebuehren);

// A replace flag beginning with 'V': the proceeding's rows are replaced, and the sheet is the
// list of the mask above the fee mask (else of the mask above that one).
bool ErsetzenVerlangt(const Aufruf& a, int item);

// The items of the closing: the flat-rate percentage and maximum, the VAT rate, the region marker
// (and the length it is read with) and the two flag texts in the list window; the region
// percentage and the changed flag in the fee mask.
struct AbschlussItems {
  int prozent;
  int hoechst;
  int mwst;
  int marke;
  int markeLaenge;
  int mitFaktor;
  int ohneFaktor;
  int regionProzent;
  int flag;
};

// The cost-sheet list of a mode that writes frame-fee rows, and where they go: before the
// position that holds the selected line (the selected index minus its row number), or at the
// end of a sheet still being built when no line is selected; where that would put them at or
// behind the VAT line of a finished instance (a sum line selected, or none), right behind the
// header of that instance, where the flat rate and the sums count them.
class RahmenBlatt {
 public:
  // The list of field `item` in the mask at `ebene` (the list window), the fee-table code of
  // item `tabelleItem` there, and the office currency of `waehrung`.
  RahmenBlatt(const Aufruf& a, int ebene, int item, int tabelleItem, Posten waehrung);

  // False when the mask has no such list, or no instance bound was found.
  explicit operator bool() const { return gueltig_; }
  const std::string& Tabelle() const { return tabelle_; }
  const std::string& Waehrung() const { return waehrung_; }

  // Deletes the frame-fee rows of the selected line's instance for which `gehoert` holds, up to
  // the instance's VAT row, and with each deleted amount row the text rows directly above it
  // (its group, also when they carry no marks). The new rows then go right behind the instance
  // header.
  void Ersetzen(bool (*gehoert)(const KostenBlattZeile& zeile));

  // The lines of a fee row of `betrag`: its text rows from the mask's items (up to the first
  // empty one, at least one), then the amount row; a second amount-line text carries the amount
  // and makes the first one more text row. With further days in `betragMarken.tage` the amount
  // is per day: the row carries the days times the amount, and a text names both. The amount
  // row has the DM copy of its amount.
  void ZeileSchreiben(const Aufruf& a, const ZeilenTexte& texte, double betrag,
                      const RahmenMarken& textMarken, const RahmenMarken& betragMarken);

  // The postage flat rate of the proceeding into its items (with `eigene` the mask's own where
  // a field holds one), then the recalculation with it when lines follow the new ones (the flag
  // field receives 1), and the selection of the line that follows them.
  void Abschliessen(const Aufruf& a, const AbschlussItems& items, const PostPauschale& pauschale,
                    bool eigene, GebuehrArt art);

 private:
  void Einfuegen(const KostenBlattZeile& zeile);

  CKVI_Window* mask_;
  int ebene_;
  ListenFeld liste_;
  std::string tabelle_;
  std::string waehrung_;
  bool gueltig_ = false;
  int w_ = 0;  // the line that follows the new ones
  int d_ = 0;  // its row number: the new rows go at w - d
  int start_ = 0;
  int ende_ = 0;
};

// Visits the lines of the instance that holds the selected line of `liste`, from its header to
// its end sum, while `weiter` returns true.
template <class Besuch>
void InstanzDurchgehen(CKVI_Window* mask, const ListenFeld& liste, Besuch weiter) {
  const int anzahl = liste.Anzahl();
  const int auswahl = liste.Liste().GetSelIndex();
  const int start = InstanzGrenzeSuchen(mask, liste.Info(), auswahl, anzahl, "A");
  const int ende = InstanzGrenzeSuchen(mask, liste.Info(), auswahl, anzahl, "E");
  if (start < 0 || ende < 0) return;
  for (int i = start; i <= ende && i < anzahl; ++i)
    if (!weiter(liste.Zeile(i))) return;
}

}  // namespace kvi::verfahren
