// The fee masks of the proceedings whose fees are frames under the BRAGO: criminal and fine
// proceedings, clemency matters and social-court proceedings (KaViKorStrafsache) and private
// prosecutions (KaViKorPrivatklage). The frames and citations themselves are data of the fee
// engine (fees/frame_fees.h, fees/frame_fee_citations.h); the modes read the mask's items,
// compute, and write fields or cost-sheet lines.
//
// Items are field numbers of the calling mask unless a mode says otherwise; the cost sheet is
// the list of a field of the mask above the fee mask (or of the mask above that one).
#pragma once

#include <string>
#include <string_view>

#include "common/call.h"
#include "feecalc32/fees/frame_fee_citations.h"
#include "feecalc32/fees/frame_fees.h"
#include "feecalc32/sheet_fill/cost_sheet_fill.h"

namespace kvi::verfahren {

// Mask levels of the items: the fee mask, the mask above it, the mask above that one.
constexpr int kMaske = 0;
constexpr int kDarueber = -1;
constexpr int kZweiDarueber = -2;

// The number as it is shown with two decimals, read back: the field value equals its text.
double Gezeigt(double wert, int breite);

// A frame as the mask shows it: the minimum in 6 characters, the maximum in `breiteMax` (8 unless
// a mode says otherwise), each read back, and the frame text "minimum - maximum".
struct RahmenFelder {
  std::string text;
  double min;
  double max;
};
RahmenFelder RahmenZeigen(Rahmen rahmen, int breiteMax = 8);

// The region share of the mask's items: the percentage of `prozentItem` when the marker of
// `markeItem` begins with 'O' (90 for a percentage of 0.001 or less), else 1.0.
double RegionsFaktor(const Aufruf& a, int markeItem, int prozentItem);

// A two-line citation into the items `item` and `item` + 1; none empties both (the citation of
// the row before stood).
void ZitatSchreiben(const Aufruf& a, const std::optional<ZweiZeilen>& zitat, int item);

// KaViKorStrafsache (proceedings/modes.cpp).
// Lists and frames of criminal and fine proceedings and clemency matters (criminal_frames.cpp).
int GerichtsListe(const Aufruf& a);       // 0
int TaetigkeitsListe(const Aufruf& a);    // 1
int StrafRahmenZeilen(const Aufruf& a);   // 2
int Mittelgebuehr(const Aufruf& a);       // 3
int GnadenRahmenZeigen(const Aufruf& a);  // 11
// Citations (criminal_citations.cpp).
int ZitatZweizeilig(const Aufruf& a);     // 5
int ErhoehungAnhaengen(const Aufruf& a);  // 9
int ZitatEinzeilig(const Aufruf& a);      // 12
// Cost-sheet lines (criminal_lines.cpp).
int StrafZeilenSchreiben(const Aufruf& a);   // 6
int StrafAngabenLesen(const Aufruf& a);      // 7
int StrafBetraegeLesen(const Aufruf& a);     // 8
int GnadenZeilenSchreiben(const Aufruf& a);  // 10
// Social courts (social_court.cpp).
int SozialRahmenZeilen(const Aufruf& a);     // 13
int SozialZitatSchreiben(const Aufruf& a);   // 14
int SozialZeilenSchreiben(const Aufruf& a);  // 15
int SozialZeilenLesen(const Aufruf& a);      // 16

// KaViKorPrivatklage (proceedings/modes.cpp; private_prosecution.cpp, value_fees.cpp).
int PrivatklageRahmenZeilen(const Aufruf& a);     // 0
int PrivatklageZitatZweizeilig(const Aufruf& a);  // 1
int PrivatklageZeilenSchreiben(const Aufruf& a);  // 2
int PrivatklageZeilenLesen(const Aufruf& a);      // 3
int WertGebuehr(const Aufruf& a);                 // 4
int WertGebuehrenListe(const Aufruf& a);          // 6
int WertGebuehrenInMaske(const Aufruf& a);        // 7
int PrivatklageZitatTitel(const Aufruf& a);       // 8

}  // namespace kvi::verfahren
