// The copy register of a matter (KaViKorRVG modes 3, 4, 6, 7, 11, 15, 17): copies are recorded
// one by one as single-cost records (PKELE) with their pages and their kind under Nr. 7000 VV;
// the copy masks show them as lines of list controls. These modes fill the kind list, enter a
// new copy record, mark records as taken into a cost sheet, carry marks between lists, and sum
// the pages by kind for the billing masks.
//
// A line of the copy register (at least 86 characters):
//   5      assignment mark (blank: not assigned, else a digit naming what it is assigned to)
//   6-10   kind            21-25  pages          30-49  comment       55-64  date (dd.mm.yyyy)
//   65-79  record number of the single-cost record    80-84  kind      85  state ('0' entered here)
#pragma once

#include <array>
#include <string_view>

#include "common/mask_function.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

namespace kopien {
constexpr Spalte kMarke{5, 1};
constexpr Spalte kArt{6, 5};
constexpr Spalte kSeiten{21, 5};
constexpr Spalte kKommentar{30, 20};
constexpr Spalte kDatum{55, 10};
constexpr Spalte kNummer{65, 15};
constexpr Spalte kArtHinten{80, 5};
constexpr Spalte kZustand{85, 1};
constexpr Spalte kKurzName{0, 11};  // an open copy in the list of open copies
constexpr char kHierErfasst = '0';  // state of a record entered through the register
// The most pages of a count (the five characters of the column of pages).
constexpr long kHoechsteSeiten = 99'999;
}  // namespace kopien

// A kind of copies: a bit value naming the paragraph of Nr. 7000 VV and whether the copies are
// in colour (the bit values from 128 on).
struct KopienArt {
  long art;
  std::string_view text;      // in the kind list, the number right-aligned at columns 60-63
  std::string_view kurzName;  // 11 characters
  std::string_view code;      // 3 characters, as the copy rows of a cost sheet carry it
  int gruppe;                 // place in the order of the sums: 1a, 1a colour, 1b, ..., 2
  int marke;                  // position in the 8-character mark text; -1 for Nr. 7000 2
};

// The nine kinds in the order of the kind list: 2, 4, 8, 16, 32, 128, 256, 512, 1024.
extern const std::array<KopienArt, 9> kKopienArten;
// The kind of a bit value or of a 3-character code; null for any other.
const KopienArt* KopienArtVon(long art);
const KopienArt* KopienArtMitCode(std::string_view code);
// Copies in colour: the kinds from 64 on.
inline bool KopienFarbig(long art) {
  return art >= 64;
}

int KopienSummieren(CKVI_Window* mask, const Args& args);          // mode 3
int KopienMarken(CKVI_Window* mask, const Args& args);             // mode 4
int KopienArtWaehlen(CKVI_Window* mask, const Args& args);         // mode 6
int KopienArtenUndSaetze(CKVI_Window* mask, const Args& args);     // mode 7
int KopienZuordnen(CKVI_Window* mask, const Args& args);           // mode 11
int KopienMarkenUebertragen(CKVI_Window* mask, const Args& args);  // mode 15
int FreieKopienAbziehen(CKVI_Window* mask, const Args& args);      // mode 17

}  // namespace kvi
