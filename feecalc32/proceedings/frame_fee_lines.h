// The frame-fee rows of a proceeding in the lawyer's cost sheet, and their reading back. Each fee
// row of a fee mask becomes a group of lines: its text rows ("APAUS": the description and the
// citation) and its amount row ("aPAUS"), numbered from 0 in column 80 and marked in columns 86 to
// 92 with the proceeding, court, fee row, further days, defender and custody, so that the mask
// can find its rows again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "feecalc32/proceedings/proceedings.h"
#include "feecalc32/sheet/cost_sheet_recalc.h"
#include "sheetcore/cost_sheet_line.h"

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

// The lines of one fee row.
struct RahmenGruppe {
  std::vector<std::string> texte;  // the text rows (at least one)
  std::string betragsText1;        // the text of the amount row
  std::string betragsText2;        // when not empty, it carries the amount and the first text
                                   // becomes one more text row
  double betrag = 0;
  double betragDM = 0;  // DM copy (EUR office with a DM fee table), else 0
  RahmenMarken textMarken;
  RahmenMarken betragMarken;
};

// The DM copy of an amount: in an "EUR" office whose fee-table code is neither "EUR" nor "PKR"
// the amount converted into DM, else 0.
double DMKopie(double betrag, std::string_view waehrung, std::string_view tabelle);

// A further-days row: in the first of the texts after the first one that holds "#1", "#1" becomes
// the day count, the text's last character (its closing parenthesis) goes, and " à ", the
// per-day amount and " DM)" or " EUR)" follow.
void TageEinsetzen(std::vector<std::string>& texte, int tage, double proTag,
                   std::string_view waehrung);

// The cost-sheet list of a mode that writes frame-fee rows, and where they go: before the
// position that holds the selected line (the selected index minus its row number), or at the
// end of the list when no line is selected.
class RahmenBlatt {
 public:
  // The list of field `item` in the mask at `ebene`.
  RahmenBlatt(const Aufruf& a, int ebene, int item);

  // False when the mask has no such list, or no instance bound was found.
  explicit operator bool() const { return gueltig_; }

  // Deletes the frame-fee rows of the selected line's instance for which `gehoert` holds, up to
  // the instance's VAT row, and with each deleted amount row the text rows directly above it
  // (its group, also when they carry no marks). The new rows then go right behind the instance
  // header.
  void Ersetzen(bool (*gehoert)(const KostenBlattZeile& zeile));

  void GruppeSchreiben(const RahmenGruppe& gruppe, std::string_view waehrung);

  // The closing recalculation when lines follow the new ones (then the flag field receives 1),
  // and the selection of the line that follows them.
  void Abschliessen(const Aufruf& a, KostenBlattEinstellungen einstellungen, Posten flag);

 private:
  void Einfuegen(const KostenBlattZeile& zeile);

  CKVI_Window* mask_;
  ListenFeld liste_;
  bool gueltig_ = false;
  int w_ = 0;  // the line that follows the new ones
  int d_ = 0;  // its row number: the new rows go at w - d
  int start_ = 0;
  int ende_ = 0;
};

// The fee-kind letter of the recalculation after criminal-case, clemency and social-court rows:
// the first letter of the fee-table code; for the legal-aid codes "PKN" Q and "PKR" R.
char StrafArt(std::string_view tabelle);

// The items of a closing recalculation: VAT rate, region marker (and the length it is read
// with) and the two flag texts in the list window, the region percentage in the fee mask.
struct NachrechnenItems {
  int mwst;
  int marke;
  int markeLaenge;
  int mitFaktor;
  int ohneFaktor;
  int regionProzent;
};
// The settings of the recalculation from those items, with the flat rate, currency and fee kind
// that the mode has settled.
KostenBlattEinstellungen RahmenNachrechnen(const Aufruf& a, int fenster, const NachrechnenItems& i,
                                           double prozent, double hoechst,
                                           const std::string& waehrung, char art);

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
