// Mode 12: the interest of every interest line of the list, by the day count the mask names and
// each line's interest kind (ZinsArt): a fixed rate, the base rate under § 247 BGB (series
// "BRD") or of the DÜG ("DUG") plus a margin, with or without a minimum rate. Small letters
// count the start day itself (§ 187 II BGB): exactly one day more than the capital letter.
#include <cstring>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "enforce32/claim_entry_lists/list_modes.h"
#include "enforce32/interest/interest_engine.h"
#include "officecore3/officecore3.h"
#include "sheetcore/interest/day_count.h"
#include "sheetcore/interest/rate_series.h"

namespace kvi::zv {

namespace {

// The interest of one line; false when the line is to stay as it is (a date or amount that does
// not parse, reported where it is an amount). `reihen`: the rate series the call has read so far.
bool ZeileBerechnen(const ListenAufruf& c, char methode, int index, std::string& zeile,
                    zins::Zinsreihen& reihen, double& zins) {
  zins = 0;
  double satz = 0, kapital = 0, mindestsatz = 0;
  const char art = LineChar(zeile, spalte::kZinsArt);
  const bool fest = art == 'N' || art == 'n';
  if (!ZeilenBetrag(c, zeile, spalte::kZinssatz, index, !fest, satz) ||
      !ZeilenBetrag(c, zeile, spalte::kKapital, index, false, kapital) ||
      !ZeilenBetrag(c, zeile, spalte::kMindestsatz, index, false, mindestsatz))
    return false;
  // A line without a start date has no interest; a date that does not exist is shown.
  const std::string von = LineFieldPadded(zeile, spalte::kVon);
  if (OnlyBlanks(von)) return false;
  const std::string was = "Das Datum in Zeile " + std::to_string(index + 1);
  const Geprueft<unsigned short> vonTag = DatumLesen(von, was);
  if (!vonTag) return AblehnungMelden(c.Mask(), vonTag.Fehler(), 0) != 0;
  unsigned short start = *vonTag;
  // § 187 II BGB, every small letter: by actual days the count starts the day before; by 30/360
  // the first part counts the start day, one day more (a start on 1 March moved back to 28.02.
  // would count three days more). The rate is the start day's own.
  const bool starttag = art != '\0' && std::strchr("nzmdg", art) != nullptr;
  const std::string bis = LineFieldPadded(zeile, spalte::kBis);
  unsigned short ende = 0;
  if (bis.find_first_not_of(' ') == std::string::npos) {
    ende = KVI_Datum().KVI_GetCurrentDateAsJulian();
    char heute[11] = {};
    JulianDateToString(heute, 10, ende);
    SetLineField(zeile, spalte::kBis, heute);
    SetLineField(zeile, {spalte::kHeute, 1}, "1");
  } else {
    const Geprueft<unsigned short> bisTag = DatumLesen(bis, was);
    if (!bisTag) return AblehnungMelden(c.Mask(), bisTag.Fehler(), 0) != 0;
    ende = *bisTag;
  }
  const char p = LineChar(zeile, spalte::kPeriode);
  const int periode = p == '2' ? 2 : p == '3' ? 3 : 1;
  const int verfahren = methode == '1' ? 1 : 2;
  switch (art) {
    case 'N':
    case 'n':
      if (methode == '1') {
        const int tage =
            starttag ? zins::ZinsTage360MitStarttag(start, ende) : ZinsTage360(start, ende);
        if (tage != 0) zins = static_cast<double>(zins::Zins360(kapital, satz, periode, tage));
      } else if (methode == '2') {
        if (starttag) VorigerTag(&start);
        zins = ZinsTaggenau(start, ende, kapital, satz, periode);
      }
      break;
    case 'Z':
    case 'z':
    case 'D':
    case 'd':
    case 'M':
    case 'm':
    case 'G':
    case 'g': {
      const char grossArt = art >= 'a' ? static_cast<char>(art - ('a' - 'A')) : art;
      zins = zins::ZinsNachReihe(c.Mask(),
                                 zins::ZeilenAnfrage(grossArt, start, ende, kapital, satz,
                                                     mindestsatz, periode, verfahren, starttag),
                                 reihen)
                 .zins;
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace

// Items: 2 a field with the day count ("1" 30/360, "2" actual days), 3 a field that receives
// "1" for an empty list, else "0". From the last line up: the interest written into columns
// 47-58 when it is not 0, the line replaced and selected; in such a line a blank end date
// becomes today (with "1" in column 68).
int ZinszeilenBerechnen(const ListenAufruf& c) {
  TListBox* liste = c.Liste();
  if (!liste) return ListeFehlt(c.Mask(), 1, 0);
  if (liste->GetCount() == 0) {
    WriteText(c.Mask(), 0, c.Feld(3), "1");
    return kDone;
  }
  const char methode = ReadText(c.Mask(), 0, c.Feld(2), 2)[0];
  // The lines are computed from the last up and put back together: the list then holds each
  // line at its index, changed or not, and the computed ones are selected in addition to the
  // lines selected before. (Taking each line out and putting it back, with the selections
  // moving along, would cost the whole list for every line.)
  std::vector<std::string> zeilen(static_cast<std::size_t>(liste->GetCount()));
  std::vector<int> gewaehlt = SelectedLines(*liste);
  int zuletzt = liste->GetSelIndex();  // what a list of one selection shows at the end
  bool geaendert = false;
  // Each series is read and checked once for all lines of the list, and not kept beyond it.
  zins::Zinsreihen reihen;
  for (int i = liste->GetCount() - 1; i >= 0; --i) {
    std::string& zeile = zeilen[static_cast<std::size_t>(i)];
    zeile = c.Zeile(i);
    std::string neu = zeile;
    double zins = 0;
    if (!ZeileBerechnen(c, methode, i, neu, reihen, zins)) continue;
    // A line without interest stays as it is, a blank end date included (it still means today).
    if (zins == 0) continue;
    const auto text = BetragsText(zins);
    if (!text) {
      BetragZuBreit(c, zins, i);
      continue;
    }
    SetLineField(neu, spalte::kZinsen, *text);
    gewaehlt.push_back(i);
    zuletzt = i;
    zeile = std::move(neu);
    geaendert = true;
  }
  if (geaendert) {
    liste->ClearList();
    for (const std::string& zeile : zeilen) liste->AddString(zeile.c_str());
  }
  if (liste->IsMultipleSelection())
    liste->SetSelIndexes(gewaehlt.data(), static_cast<int>(gewaehlt.size()), true);
  else
    liste->SetSelIndex(zuletzt);
  WriteText(c.Mask(), 0, c.Feld(3), "0");
  return kDone;
}

}  // namespace kvi::zv
