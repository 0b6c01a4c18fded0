/*
 * Lowers a new fee so that, together with a matching fee already in the sheet, it stays within one
 * fee on the summed value. Both limiters read the rows from the top, remember the amount of the
 * latest value row and add it to the part value once a fee row matches, so a value row has to
 * stand above its fees. The BRAGO variant matches against a list of codes; the RVG variant asks
 * the pair table in the database and first takes credited amounts off the standing fee. Without a
 * match the new fee is returned unchanged.
 */
#include "feecalc32/fees/part_value_limits.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "common/mask_function.h"
#include "common/record.h"
#include "common/table_names.h"
#include "feecalc32/fees/fee_position.h"
#include "feecalc32/fees/rounding.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace {

using kvi::KostenBlattZeile;

// The key of a pair table holds two code fields of this width one after the other, so "3100" is
// followed by two blanks and the second code starts at offset 6.
constexpr int kRvgCodeBreite = 6;

bool IstGebuehrZeile(const KostenBlattZeile& row) {
  return row.KennungIst(kvi::kennung::kGebuehr) || row.KennungIst(kvi::kennung::kGebuehrListe);
}

// '1' at column 133: a subtracted row of the same position belongs to this fee row.
bool HatAbzug(const KostenBlattZeile& row) {
  // The mark is tested on both sides: on the fee row to learn whether a search is worthwhile, and
  // on the subtracted row to recognise it.
  return row.Zeichen(kvi::kSpalteGehoertZuOben.start) == '1';
}

// Pair table, record definition and index of an RVG catalogue version.
struct PaarTabelle {
  char version;
  const char* table;
  const char* recordDefinition;
  const char* index;
};
// A version digit that has no row here never yields a pair, so a further catalogue version needs
// its own entry.
constexpr PaarTabelle kPaarTabellen[] = {
    {'1', kvi::tabelle::kVGEBRVG, kvi::tabelle::kVGEBRVGSA, "I_VGEB_KUERZ_RVG"},
    {'2', kvi::tabelle::kVGEBRVG2, kvi::tabelle::kVGEBRVG2SA, "I_VGEB_KUERZ_RVG2"},
    {'3', kvi::tabelle::kVGEBRVG3, kvi::tabelle::kVGEBRVG3SA, "I_VGEB_KUERZ_RVG3"},
    {'4', kvi::tabelle::kVGEBRVG4, kvi::tabelle::kVGEBRVG4SA, "I_VGEB_KUERZ_RVG4"},
    {'5', kvi::tabelle::kVGEBRVG5, kvi::tabelle::kVGEBRVG5SA, "I_VGEB_KUERZ_RVG5"},
};

// Writes up to `width` characters of `text` into `key` at `offset`, inside the key.
void CodeEintragen(std::string& key, std::size_t offset, const char* text, std::size_t width) {
  // A null text writes nothing, a short one leaves the blanks behind it standing, and a long one
  // is cut so that it cannot run into the neighbouring field.
  for (std::size_t i = 0; text && text[i] && i < width && offset + i < key.size(); ++i)
    key[offset + i] = text[i];
}

}  // namespace

double TeilwertBegrenzen(const TListBox* list, int fromLine, int toLine, double partValue,
                         double newFee, const char* codes, double share, kvi::GebuehrArt kind,
                         double rateNum, double rateDen, const char* currency) {
  // The DM copies are read when a DM kind is priced in an EUR office.
  const bool dmKopie = IstEUR(currency) && kind != kvi::GebuehrArt::E && kind != kvi::GebuehrArt::R;
  // RVG kinds get no table here, and the check below then hands the fee back unchanged.
  const WertGebuehrTabelle tabelle =
      kvi::IstRvgArt(kind) ? nullptr : GebuehrenTabelleWaehlen(kind, "EUR", '1');
  if (!tabelle || !codes || !list) return newFee;
  const std::string codeListe = codes;
  // The division drops an incomplete code at the end; "VERH1PROZ1" gives two.
  const std::size_t anzahl = codeListe.size() / 5;

  // Stays 0 until a value row is read, so a fee row above every value row adds nothing to the sum.
  double wert = 0;
  KostenBlattZeile row;
  // A negative start is raised to the first row, and a row that cannot be read ends the scan even
  // before `toLine`.
  for (int i = std::max(fromLine, 0); i < toLine && kvi::ZeileLesen(*list, i, row); ++i) {
    if (row.KennungIst(kvi::kennung::kWert)) {
      wert = dmKopie ? row.WertDM() : row.Wert();
      continue;
    }
    if (!IstGebuehrZeile(row)) continue;
    const std::string_view gebuehrCode = row.Feld(kvi::kSpalteGebuehrCode);
    bool passt = false;
    // Comparing only at multiples of five keeps a code from matching across the border of two
    // neighbours, as "H1PRO" would in "VERH1PROZ1".
    for (std::size_t c = 0; c < anzahl && !passt; ++c)
      passt = codeListe.compare(c * 5, 5, gebuehrCode) == 0;
    if (!passt) continue;

    partValue += wert;
    const double betrag = dmKopie ? row.BetragDM() : row.Betrag();
    const double zeilenSatz = row.Zahl(kvi::kSpalteSatzZaehler);
    const double zeilenNenner = row.Zahl(kvi::kSpalteSatzNenner);
    const double gebuehr = tabelle(partValue);
    // The cap is one fee on the summed value at the higher of the two rates.
    const double neuerSatz = rateDen != 0 ? rateNum / rateDen : 0;
    // A zero denominator counts as rate 0, which avoids the division and lets the other rate win.
    const double zeilenSatzWert = zeilenNenner != 0 ? zeilenSatz / zeilenNenner : 0;
    const bool neuerHoeher = neuerSatz > zeilenSatzWert;
    if (!neuerHoeher && zeilenNenner == 0) break;  // no rate to limit by
    double obergrenze =
        neuerHoeher ? rateNum * gebuehr / rateDen : zeilenSatz * gebuehr / zeilenNenner;
    // The share scales the cap before it is rounded, while both fees are taken as they stand: 595
    // × 0.9 = 535.50, less a standing 375, leaves 160.50.
    obergrenze *= share;
    obergrenze = IstDM(currency) || dmKopie ? Glatt(obergrenze) : kvi::CentRunden(obergrenze);
    // With 375 standing, a new 265 and a cap of 595, the sum of 640 is too high and 220 remains.
    if (newFee + betrag > obergrenze) newFee = obergrenze - betrag;
    break;
  }
  return newFee;
}

double TeilwertBegrenzenRVG(CKVI_Window* mask, const TListBox* list, int fromLine, int toLine,
                            double partValue, double newFee, const char* newCode,
                            kvi::GebuehrArt kind, double newFactor, int additionalClients,
                            double* roomForIncrease, const char* version) {
  if (!list) return newFee;
  // A null or empty version text is priced by the table of version '1'.
  const char tabellenVersion = version && *version ? version[0] : '1';
  const WertGebuehrTabelle tabelle = GebuehrenTabelleWaehlen(
      kind == kvi::GebuehrArt::W ? kvi::GebuehrArt::W : kvi::GebuehrArt::V, "EUR", tabellenVersion);

  double wert = 0;
  KostenBlattZeile row;
  for (int i = std::max(fromLine, 0); i < toLine && kvi::ZeileLesen(*list, i, row); ++i) {
    if (row.KennungIst(kvi::kennung::kWert)) {
      wert = row.Wert();
      continue;
    }
    if (!IstGebuehrZeile(row)) continue;
    // The field is copied into a string because the pair check takes null-terminated text.
    const std::string zeilenCode(row.Feld(kvi::kSpalteRvgCode));
    // The pair table follows the version digit of the standing row, while the amounts below come
    // from the table of the `version` passed in.
    if (!RvgGebuehrPaarPruefen(mask, zeilenCode.c_str(), newCode,
                               row.Zeichen(kvi::kSpalteRechtCode.start)))
      continue;

    partValue += wert;
    double betrag = row.Betrag();
    const double zeilenFaktor = row.Zahl(kvi::kSpalteRvgFaktor);
    if (HatAbzug(row)) {
      // A credited amount of the same position lowers what the fee row stands for.
      const double abzug = AbzugBetragLesen(list, i, toLine);
      // Only a negative amount counts as a credit: 439.40 with -50 leaves 389.40, which gives the
      // new fee 50 more room.
      if (abzug < 0) betrag += abzug;
    }
    const double gebuehr = tabelle ? tabelle(partValue) : 0;
    double satz = newFactor > zeilenFaktor ? newFactor : zeilenFaktor;
    const double obergrenze = kvi::CentRunden(satz * gebuehr);
    if (newFee + betrag > obergrenze) newFee = obergrenze - betrag;
    // Without additional clients the first matching fee row ends the scan and `*roomForIncrease`
    // keeps its value.
    if (additionalClients < 1) break;

    KostenBlattZeile naechste;
    if (kvi::ZeileLesen(*list, i + 1, naechste) && naechste.KennungIst(kvi::kennung::kErhoehung)) {
      const double erhoehung = naechste.Betrag();
      const double erhoehungsFaktor = naechste.Zahl(kvi::kSpalteRvgFaktor);
      // Nr. 1008 VV: the increase is at most 2.0, reached with more than six additional clients.
      satz += additionalClients > 6 ? 2.0 : additionalClients * erhoehungsFaktor;
      const double erhoehungsGrenze = kvi::CentRunden(satz * gebuehr);
      // This has to follow the lowering of `newFee`. With a cap of 923.40, 923.40 - 202.80 -
      // 439.40 - 192.40 leaves 88.80; the unlowered 196 would leave only 85.20.
      if (roomForIncrease) *roomForIncrease = erhoehungsGrenze - erhoehung - betrag - newFee;
      break;
    }
  }
  return newFee;
}

double AbzugBetragLesen(const TListBox* list, int line, int toLine) {
  if (!list) return 0;
  KostenBlattZeile row;
  for (int i = line + 1; i < toLine && kvi::ZeileLesen(*list, i, row); ++i) {
    // Row number '0' opens the next position. It is tested before the code, so a credit belonging
    // to that position is not picked up.
    if (row.ZeilenNummer() == '0') return 0;
    // The small 's' matters: a row starting with a capital 'S' is passed over.
    if (row.Kennung()[0] == 's' && HatAbzug(row)) return row.Betrag();
  }
  return 0;
}

bool RvgGebuehrPaarPruefen(CKVI_Window* mask, const char* code, const char* otherCode,
                           char version) {
  const PaarTabelle* tabelle = nullptr;
  for (const PaarTabelle& t : kPaarTabellen)
    if (t.version == version) tabelle = &t;
  if (!tabelle || !mask) return false;
  try {
    TINDEXHEADER header{};
    const bool indexGefunden = mask->KVI_GetIndexFromName(&header, tabelle->index) == 0;
    kvi::Record satz(mask, tabelle->table, tabelle->recordDefinition, header.keyNumber);
    // A missing index and an empty record or key end alike, with the message and false; the caller
    // then treats the rows as no pair and goes on.
    if (!indexGefunden || satz.Length() <= 0 || satz.KeyLength() <= 0) {
      kvi::Report(mask, kvi::kMsgNoMemory);
      return false;
    }
    // The table may hold a pair in one order only, so the second pass searches with the codes
    // swapped, in a freshly blanked key.
    for (int reihenfolge = 0; reihenfolge < 2; ++reihenfolge) {
      std::string key(satz.KeyLength(), ' ');
      CodeEintragen(key, 0, reihenfolge == 0 ? code : otherCode, kRvgCodeBreite);
      CodeEintragen(key, kRvgCodeBreite, reihenfolge == 0 ? otherCode : code, kRvgCodeBreite);
      if (satz.Find(key) == ISAM_OK) return true;
    }
    return false;
  } catch (const std::bad_alloc&) {
    kvi::Report(mask, kvi::kMsgNoMemory);
    return false;
  }
}
