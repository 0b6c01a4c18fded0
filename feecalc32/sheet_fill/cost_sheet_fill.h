// Filling the lawyer's cost sheet through KaViKorKostenBlattFuellen: what all its modes share.
//
// The sheet is the list control of the cost-sheet field of the cost-sheet mask. Most calls come
// from small entry masks (value, fee, expense, text, payment entry) that the cost-sheet mask
// opens; such a mask reaches the sheet through its parent. A field item marked "P" below is read
// or written in the mask that owns the sheet (level -1), one marked "E" in the calling mask
// (level 0).
//
// Every mode that inserts rows puts them before the first row of the position that holds the
// selected line (index S - R, R being the row number of the selected line), leaves the
// selection on that line, now further down, and ends with the closing recalculation: when rows
// follow, the instance is recomputed (KostenBlattRechnenAnwalt) and the entry mask's flag field
// learns that the sheet has changed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/call.h"
#include "common/mask_function.h"
#include "common/share_table.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/insertion_point.h"

namespace kvi::fuellen {

// The call, the insertion point and the rows inserted, shared with the notary's sheet filling.
using kvi::Aufruf;
using kvi::Einfuegepunkt;
using kvi::EinfuegepunktLesen;
using kvi::ZeilenEinfuegen;

constexpr int kE = 0;   // the calling mask
constexpr int kP = -1;  // the mask that opened it: the cost-sheet mask

// A list field of a mask: its field-information block (FieldInfo) and list box.
class ListenFeld {
 public:
  ListenFeld(CKVI_Window* mask, int ebene, int feld)
      : info_(mask, ebene, feld), liste_(info_.List()) {}

  explicit operator bool() const { return liste_ != nullptr; }
  TFELDINFO* Info() const { return info_.Info(); }
  TListBox& Liste() const { return *liste_; }
  int Anzahl() const { return liste_->GetCount(); }
  // The list itself, for the insertion point and the rows inserted
  // (sheetcore/sheet_line/insertion_point.h).
  operator TListBox&() const { return *liste_; }
  // Line `index` as a cost-sheet line; 150 blanks for an index outside the list.
  KostenBlattZeile Zeile(int index) const;

 private:
  FieldInfo info_;
  TListBox* liste_ = nullptr;
};

// A row of 150 blanks with `text` at column 0.
inline KostenBlattZeile ZeileMitText(std::string_view text) {
  return KostenBlattZeile(text);
}
// Writes `text` from column `spalte` on, as far as the line reaches.
void TextAb(KostenBlattZeile& zeile, int spalte, std::string_view text);
// The amount of a line: columns 136-147 (its DM figure) when `dm`, else columns 50-61.
inline double BetragDerZeile(const KostenBlattZeile& zeile, bool dm) {
  return dm ? zeile.BetragDM() : zeile.Betrag();
}

// True when `code` is one of `codes`.
inline bool EinerVon(std::string_view code, std::initializer_list<std::string_view> codes) {
  for (std::string_view c : codes)
    if (code == c) return true;
  return false;
}

// The row digit of row `nummer` ("0" ... "9").
std::string Ziffer(int nummer);

// The DM case: an office in EUR working on a DM table (a code other than "EUR", "PKR", "RVG",
// "PVG"); the amounts are computed in DM, shown in EUR and kept in DM in the DM columns.
bool IstDMFall(std::string_view waehrung, std::string_view tabellenCode);
// The region percentage of a mask: a percentage of 0.001 or less stands for 90 percent.
double RegionProzent(double prozent);
// An amount converted by Betrag_DM ("DE", "ED", or "" to round to cents).
double Umrechnen(double betrag, const char* modus);
// The DM step value of a value in EUR by the fee-table code ("JUL", "PKN", "NEU", "ALT", else
// the old legal-aid table), rounded to cents.
double DMStufenwertDerTabelle(std::string_view tabellenCode, double euro);
// The same by the fee kind (J, Q, N, A, else P).
double DMStufenwertDerArt(GebuehrArt art, double euro);

// The recalculation items of a mode: the field item of each setting and its level.
struct NachrechnenPosten {
  Posten prozent;        // PauschaleProzent
  Posten hoechst;        // PauschaleHoechstbetrag
  Posten mwst;           // MwstSatz
  Posten marke;          // region marker (5 characters)
  Posten mitFaktor;      // PauschaleMitFaktor (2 characters)
  Posten tabelle;        // table code (4 characters): Art
  Posten ohneFaktor;     // PauschaleOhneFaktor (2 characters)
  Posten regionProzent;  // region percentage: Anteilsfaktor
  Posten waehrung;       // Waehrung (4 characters)
  Posten flag;           // integer flag field, set to 1 (kOhneFlag: none)
};
// The flag item of a mode that marks no field when it has recomputed the sheet.
constexpr Posten kOhneFlag{-1, kE};
// The region-marker item of a mode that recomputes with the share factor 1.0 whatever region
// its mask names.
constexpr Posten kOhneRegion{-1, kE};
// The items of mode `modus` (1, 2, 3, 5, 6, 9, 10, 12, 15, 21). Mode 2 reads its settings at
// `ebeneModus2` (the level of its list).
NachrechnenPosten NachrechnenPostenDesModus(int modus, int ebeneModus2 = kE);

// The recalculation of the instance that holds line `L` with the settings of the mode's items
// (`art`, when given, in place of the kind of the table code). Its result is not used: the
// recalculation reports its own failures, and the sheet has changed either way.
void KostenBlattNachberechnung(const Aufruf& a, const ListenFeld& blatt, int L,
                               const NachrechnenPosten& posten,
                               std::optional<GebuehrArt> art = std::nullopt);
// The closing recalculation of a call that changed the sheet: when line `L` has lines behind it,
// the instance that holds it is recomputed (KostenBlattNachberechnung). The flag field receives
// 1 either way: the sheet has changed, also where the new line is its last (the flag kept what
// stood there, and a 0 told the mask nothing had changed). Then line L is selected.
void Nachrechnen(const Aufruf& a, const ListenFeld& blatt, int L, const NachrechnenPosten& posten,
                 std::optional<GebuehrArt> art = std::nullopt);

// The modes (sheet_fill/modes.cpp), by the part of the sheet they fill.
// Position lines: 0 empty line, 1 amount position, 3 value and collection-fee line, 9 fee line,
// 10 text and instance header, 12 catalogue-code position.
int LeereZeile(const Aufruf& a);
int BetragsPosition(const Aufruf& a);
int WertZeile(const Aufruf& a);
int GebuehrZeile(const Aufruf& a);
int TextZeile(const Aufruf& a);
int KatalogPosition(const Aufruf& a);
// Computed lines and sums: 2 sub-total, 4 tax-adviser expense flat rate, 6 VAT, 7 grand total
// and end sum, 11 and 20 postage flat rate, 13 fee sum, 14 totals by class.
int Zwischensumme(const Aufruf& a);
int StbAuslagenPauschale(const Aufruf& a);
int MwstZeile(const Aufruf& a);
int Summen(const Aufruf& a);
int PostPauschale(const Aufruf& a);
int PostPauschaleGegeben(const Aufruf& a);
int GebuehrenSumme(const Aufruf& a);
int KlassenSummen(const Aufruf& a);
// Deletion: 5.
int PositionLoeschen(const Aufruf& a);
// Payments: 15 payments and outlays, 21 tax payments.
int Zahlungen(const Aufruf& a);
int SteuerZahlungen(const Aufruf& a);
// Reading and tidying lists: 8, 16, 17, 18, 19, 22, 23.
int NummerInSpalte21(const Aufruf& a);
int PositionsGebuehr(const Aufruf& a);
int MandatsZaehlen(const Aufruf& a);
int AuslagenVorhanden(const Aufruf& a);
int MarkierteInFelder(const Aufruf& a);
int OhneDebitorEntfernen(const Aufruf& a);
int BetragsSpaltenFalten(const Aufruf& a);

}  // namespace kvi::fuellen
