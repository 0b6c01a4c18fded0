#include "feecalc32/sheet/part_value_notes.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "common/mask_function.h"

namespace {

// The three citations and how each is written into, split off and taken back from a row.
struct Variante {
  const char* wort;         // the text must hold it ...
  const char* ausschluss;   // ... and must not hold this
  const char* vermerk;      // written at the column of `wort`
  int inlineGrenze;         // written within the row when `wort` begins before this column
  bool kommaImErstenText;   // a split's first row ends with ',' at the word's column
  bool betragNachWaehrung;  // the blanked amount is 15 columns in a DM office, else 16
  const char* zweiterText;  // text of a split's second row
  const char* gesucht;      // what taking back looks for
  const char* zurueck;      // written back within the row
  bool hinterKomma;         // ... over the citation from its comma before the found column
  bool zurueckBisEnde;      // ... then blanks to column 49
  int kommaGrenze;          // merge only when the comma stands before this column
  const char* eigenerText;  // second row's text when it stays a row of its own
  const char* obenText;     // written into the row above when merging
  int obenVersatz;          // ... from the comma's column plus this
};

// § 13 III BRAGO; § 15 III RVG with § 13 RVG (fee) and § 7 RVG (increase, Nr. 1008 VV).
constexpr Variante kBrago{" BRAGO",
                          "13 III BRAGO",
                          ", 13 III BRAGO",
                          36,
                          true,
                          true,
                          "13 III BRAGO",
                          "13 III BRAGO",
                          " BRAGO",
                          true,
                          false,
                          45,
                          "BRAGO",
                          " BRAGO",
                          0};
constexpr Variante kRvgGebuehr{"§ 13 RVG",
                               "15 III RVG",
                               "§§ 13, 15 III RVG",
                               33,
                               false,
                               false,
                               "§§ 13, 15 III RVG",
                               "§§ 13, 15 III RVG",
                               "§ 13 RVG",
                               false,
                               true,
                               40,
                               "§ 13 RVG",
                               " § 13 RVG",
                               1};
constexpr Variante kRvgErhoehung{"§ 7 RVG",
                                 "15 III RVG",
                                 "§§ 7, 15 III RVG",
                                 34,
                                 false,
                                 false,
                                 "§§ 7, 15 III RVG",
                                 "§§ 7, 15 III RVG",
                                 "§ 7 RVG",
                                 false,
                                 true,
                                 41,
                                 "§ 7 RVG",
                                 " § 7 RVG",
                                 1};

const Variante& VarianteVon(TeilwertVermerkArt art) {
  switch (art) {
    case TeilwertVermerkArt::RvgGebuehr:
      return kRvgGebuehr;
    case TeilwertVermerkArt::RvgErhoehung:
      return kRvgErhoehung;
    case TeilwertVermerkArt::BragoGebuehr:
    default:
      return kBrago;
  }
}

using kvi::KostenBlattZeile;

// Writes `text` into the text columns from `column`, then blanks up to column 49 when asked.
void TextSchreiben(KostenBlattZeile& row, int column, const char* text, bool blanksToEnd) {
  const int end = kvi::kSpalteText.ende();
  int i = std::max(column, 0);
  for (const char* p = text; *p && i < end; ++p, ++i) row.ZeichenSetzen(i, *p);
  if (blanksToEnd)
    for (; i < end; ++i) row.ZeichenSetzen(i, ' ');
}

std::string ZeilenText(const KostenBlattZeile& row) {
  return std::string(row.Feld(kvi::kSpalteText));
}

void ZeilenNummerAendern(KostenBlattZeile& row, int delta) {
  const char digit = row.ZeilenNummer();
  char neu = delta > 0 ? '1' : '0';
  if (digit >= '0' && digit <= '9') neu = static_cast<char>(std::clamp(digit + delta, 48, 57));
  row.ZeichenSetzen(kvi::kSpalteZeilenNummer.start, neu);
}

void KennungsBuchstabe(KostenBlattZeile& row, bool gross) {
  const auto c = static_cast<unsigned char>(row.Zeichen(kvi::kSpalteKennung.start));
  row.ZeichenSetzen(kvi::kSpalteKennung.start,
                    static_cast<char>(gross ? std::toupper(c) : std::tolower(c)));
}

// True when `oben` is a further row of the position whose amount row is `row`: the same code
// with an upper-case first letter.
bool IstErsteZeileDerPosition(const KostenBlattZeile& oben, const KostenBlattZeile& row) {
  const std::string_view a = oben.Kennung();
  const std::string_view b = row.Kennung();
  return std::toupper(static_cast<unsigned char>(a[0])) ==
             std::toupper(static_cast<unsigned char>(b[0])) &&
         a.substr(1) == b.substr(1);
}

// Where the citation found at column `c` begins and how wide it is, when it stands behind its
// comma: the recalculation writes ", 13 III BRAGO", the entry of a catalogue fee ",13 III BRAGO".
// Taking it back restores " BRAGO" over either form and never over the text before the comma
// ("§ 31 I Nr. 2,13 III BRAGO" becomes "§ 31 I Nr. 2 BRAGO" again). None when no comma stands
// there: then the text is the catalogue's own and stays.
std::optional<std::pair<int, int>> VermerkHinterKomma(const std::string& text, std::size_t c,
                                                      std::size_t laenge) {
  if (c >= 2 && text[c - 2] == ',' && text[c - 1] == ' ')
    return std::pair{static_cast<int>(c - 2), static_cast<int>(laenge + 2)};
  if (c >= 1 && text[c - 1] == ',')
    return std::pair{static_cast<int>(c - 1), static_cast<int>(laenge + 1)};
  return std::nullopt;
}

// The further rows of a position behind its fee row (the increase, the difference fee and their
// text rows) are numbered on from the fee row's number. When a split or a merge moves the fee
// row's number by `delta`, they move with it: the rows from `von` on whose numbers follow
// `nummer` (the fee row's number before the change) one by one.
void FolgeZeilenNachziehen(TListBox& list, int von, char nummer, int delta) {
  KostenBlattZeile folge;
  for (int i = von; kvi::ZeileLesen(list, i, folge); ++i) {
    if (folge.ZeilenNummer() != nummer + 1) return;
    nummer = folge.ZeilenNummer();
    ZeilenNummerAendern(folge, delta);
    kvi::ZeileErsetzen(list, i, folge);
  }
}

}  // namespace

int TeilwertVermerkSetzen(CKVI_Window* mask, TListBox* list, KostenBlattZeile& row, int& index,
                          int& instanceEnd, TeilwertVermerkArt art, const char* currency) {
  const Variante& v = VarianteVon(art);
  try {
    const std::string text = ZeilenText(row);
    const std::size_t k = text.find(v.wort);
    if (k == std::string::npos || text.find(v.ausschluss) != std::string::npos) return 0;
    const int spalte = static_cast<int>(k);
    if (spalte < v.inlineGrenze) {
      TextSchreiben(row, spalte, v.vermerk, false);
    } else {
      // The position is split: the first row keeps the text up to the word and loses its
      // amount; the row in hand goes on as the second row with the citation and the amount.
      KostenBlattZeile erste = row;
      TextSchreiben(erste, spalte, v.kommaImErstenText ? "," : "", true);
      const bool dm = currency && std::strcmp(currency, "DM") == 0;
      const int breite = v.betragNachWaehrung && dm ? 15 : 16;
      erste.FeldSetzen(kvi::Spalte{kvi::kSpalteBetrag.start, breite}, "");
      KennungsBuchstabe(erste, true);
      const char nummer = row.ZeilenNummer();
      if (list) list->InsertString(erste.c_str(), index);
      TextSchreiben(row, 0, v.zweiterText, true);
      ZeilenNummerAendern(row, +1);
      ++index;
      ++instanceEnd;
      if (list) FolgeZeilenNachziehen(*list, index + 1, nummer, +1);
    }
    row.ZeichenSetzen(kvi::kSpalteTeilwertHinweis.start, '1');
    return 0;
  } catch (const std::bad_alloc&) {
    return kvi::Report(mask, kvi::kMsgNoMemory, nullptr, kvi::kFailedNegative);
  }
}

int TeilwertVermerkEntfernen(CKVI_Window* mask, TListBox* list, KostenBlattZeile& row, int& index,
                             int& instanceEnd, TeilwertVermerkArt art, const char* currency) {
  const Variante& v = VarianteVon(art);
  try {
    const std::string text = ZeilenText(row);
    const std::size_t c = text.find(v.gesucht);
    if (c == std::string::npos) return 0;
    KostenBlattZeile oben;
    if (c > 0 && v.hinterKomma) {
      if (const auto vermerk = VermerkHinterKomma(text, c, std::strlen(v.gesucht))) {
        std::string zurueck = v.zurueck;
        zurueck.resize(static_cast<std::size_t>(vermerk->second), ' ');
        TextSchreiben(row, vermerk->first, zurueck.c_str(), false);
      }
    } else if (c > 0) {
      TextSchreiben(row, static_cast<int>(c), v.zurueck, v.zurueckBisEnde);
    } else if (list && kvi::ZeileLesen(*list, index - 1, oben) &&
               IstErsteZeileDerPosition(oben, row)) {
      // The second row of a split: it is merged with its first row when the citation fits
      // there. Only the first row of this very position is merged, never another position's.
      const std::size_t komma = ZeilenText(oben).rfind(',');
      if (komma != std::string::npos && static_cast<int>(komma) >= v.kommaGrenze) {
        TextSchreiben(row, 0, v.eigenerText, true);
      } else if (komma != std::string::npos) {
        TextSchreiben(oben, static_cast<int>(komma) + v.obenVersatz, v.obenText, true);
        const char nummer = row.ZeilenNummer();
        list->DeleteString(index - 1);
        row.FeldSetzen(kvi::kSpalteText, oben.Feld(kvi::kSpalteText));
        KennungsBuchstabe(row, false);
        ZeilenNummerAendern(row, -1);
        --index;
        --instanceEnd;
        FolgeZeilenNachziehen(*list, index + 1, nummer, -1);
      }
    }
    row.ZeichenSetzen(kvi::kSpalteTeilwertHinweis.start, ' ');
    return 0;
  } catch (const std::bad_alloc&) {
    return kvi::Report(mask, kvi::kMsgNoMemory, nullptr, kvi::kFailedNegative);
  }
}
