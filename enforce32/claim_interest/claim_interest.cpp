// KaViZvZinsBerechnung: the interest of one claim line of the claim-entry masks, from the mask's
// principal, rate, start and end date, interest type (ZinsArt), rate period and minimum rate,
// by the day count of the record that the mask is bound to. The only place of the dunning side
// that applies the start-day rule of § 187 II BGB.
//
// Items: 0 start date field, 1 end date field (today when empty), 2 principal field, 3 rate
// field (the fixed rate for N, the margin above the reference rate otherwise), 4 field that
// receives the interest, 5 key number of the bound record, 6 name of the mask's transfer
// definition, 7 data path, 8 rate period field ('1' per year, '2' per month, else per day),
// 9 field that receives "1" when today was taken as the end, 10 ZinsArt field, 11 minimum rate
// field (types M and G).
#include <algorithm>
#include <cstring>
#include <string>

#include "common/gate.h"
#include "common/mask_function.h"
#include "common/record.h"
#include "common/record_access.h"
#include "enforce32/amounts/amount_text.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "enforce32/interest/interest_engine.h"
#include "officecore3/officecore3.h"
#include "sheetcore/interest/day_count.h"

namespace kvi::zv {

namespace {

// The ZinsArt letters: capitals count the days by § 187 I BGB, small letters by § 187 II (the
// start day counted).
bool BekannteZinsArt(char art) {
  return art != '\0' && std::strchr("NZMDGnzmdg", art) != nullptr;
}

// The day count of the bound record: byte 378 '1' is 30/360 (1), any other actual days (2).
constexpr int kZinsTageMethode = 378;
constexpr int kSchluesselBytes = 6;

// Reads the bound record and gives its day-count method (1 or 2); 0 after a reported failure,
// with `result` set to the call's result.
int TageMethodeLesen(CKVI_Window* mask, const Args& args, int& result) {
  char table[12];
  char recordDefinition[33];
  const std::string transfer = args.Text(6);
  if (!CKVI_Rdm_KalvintaWnd::KVI_GetUebDe(mask, transfer.c_str(), table, recordDefinition)) {
    result = Report(mask, kMsgNoTableMapping);
    return 0;
  }
  Record satz(mask, table, recordDefinition, static_cast<int>(args.Long(5)), args.Text(7));
  if (satz.Length() <= 0) {
    result = Report(mask, kMsgSecondBuffer);
    return 0;
  }
  if (satz.KeyLength() <= 0) {
    result = Report(mask, kMsgNoKeyBuffer, nullptr, -1);
    return 0;
  }
  KVI_ueb_ed(mask, transfer.c_str(), satz.Data());
  satz.SetKey(0, satz.Bytes(0, std::min(kSchluesselBytes, satz.KeyLength())));
  // A bound record that is not there is reported as such (with the table, and the cause of a
  // read that failed otherwise), not as a buffer that could not be made.
  if (const int status = satz.Read(ISAM_GET_EQUAL); status != ISAM_OK) {
    result = Report(mask, kMsgNotFound, TabelleMitUrsache(satz.Table(), status).c_str());
    return 0;
  }
  // A record of a definition too short for the day count counts actual days.
  return satz.Char(kZinsTageMethode) == '1' ? 1 : 2;
}

// The field of item 9 says whether the end is today taken for an empty end: "1" when this call
// took it, and also when the mark stands from a call before and the end still is today (the
// line computed again the same day keeps its open end); else it is emptied, so that an end the
// clerk typed never carries the mark of the line before.
void BisHeuteSchreiben(CKVI_Window* mask, const Args& args, unsigned short end, bool genommen) {
  const int feld = args.Field(9);
  const bool stehtNoch =
      ReadText(mask, 0, feld, 2)[0] == '1' && end == KVI_Datum().KVI_GetCurrentDateAsJulian();
  WriteText(mask, 0, feld, genommen || stehtNoch ? "1" : "");
}

int ZinsBerechnung(CKVI_Window* mask, const Args& args) {
  const int start0 = args.Field(0);
  const int end0 = args.Field(1);
  const std::string periodeText = ReadText(mask, 0, args.Field(8), 3);
  const int periode = periodeText[0] == '1' ? 1 : periodeText[0] == '2' ? 2 : 3;
  const char art = ReadText(mask, 0, args.Field(10), 3)[0];
  unsigned short start = ReadDate(mask, 0, start0);
  unsigned short end = ReadDate(mask, 0, end0);
  // A letter that no interest type has is refused, naming it: a typing error never leaves the
  // figure of the line before standing as this line's interest.
  if (art != '\0' && art != ' ' && !BekannteZinsArt(art))
    return Verweigern(mask,
                      std::string("Die Zinsart \"") + art +
                          "\" ist unbekannt (erlaubt: N, Z, M, D, G, auch klein). Es wurde "
                          "nichts geändert.",
                      kFailed, "ZINSBERECHNUNG", MB_OK);
  // A line without an interest start or without an interest type bears no interest: its
  // interest field is emptied, and the mark of today's end too, so that nothing of the line
  // before stands as this line's figure.
  if (zins::Zerlegen(start).tag == 0 || !BekannteZinsArt(art)) {
    WriteDouble(mask, 0, args.Field(4), 0);
    BisHeuteSchreiben(mask, args, end, false);
    return kDone;
  }
  // The capital is not below 0 and every rate lies between 0 and 100 percent: interest on -5 or at
  // -10 % or 1000 % is refused, not written.
  const Geprueft<double> kapital =
      MaskenZahl(mask, 0, args.Field(2), "Die Hauptforderung", kBetragAbNull);
  if (!kapital) return AblehnungMelden(mask, kapital.Fehler());
  const Geprueft<double> satz = MaskenZahl(mask, 0, args.Field(3), "Der Zinssatz", kProzentsatz);
  if (!satz) return AblehnungMelden(mask, satz.Fehler());

  const char grossArt = static_cast<char>(art >= 'a' ? art - ('a' - 'A') : art);
  const bool mitMindestsatz = grossArt == 'M' || grossArt == 'G';
  double mindestsatz = 0;
  if (mitMindestsatz) {
    const Geprueft<double> gelesen =
        MaskenZahl(mask, 0, args.Field(11), "Der Mindestzinssatz", kProzentsatz);
    if (!gelesen) return AblehnungMelden(mask, gelesen.Fehler());
    mindestsatz = *gelesen;
  }

  if (start == end) {
    return VerweigernAn(Owner(mask), "0 Zinstagen", kFailed, "ZINSBERECHNUNG", MB_OK);
  }
  const bool heuteGenommen = end == KVI_NO_DATE;
  if (heuteGenommen) {
    end = KVI_Datum().KVI_GetCurrentDateAsJulian();
    WriteDate(mask, 0, end0, end);
  }
  BisHeuteSchreiben(mask, args, end, heuteGenommen);

  int result = kDone;
  const int methode = TageMethodeLesen(mask, args, result);
  if (methode == 0) return result;
  // § 187 II BGB: the start day counts, so the count has exactly one day more than that of the
  // capital letter. By actual days the count starts the day before; by 30/360 the start stays
  // and the first part counts one day more (a start on 1 March included, whose day before has no
  // 30/360 index). The rate is the start day's own (a start on the series' first entry has one).
  const bool starttag = art != grossArt;

  zins::Zinsergebnis ergebnis;
  switch (grossArt) {
    case 'N': {
      if (methode == 1) {
        const int tage =
            starttag ? zins::ZinsTage360MitStarttag(start, end) : ZinsTage360(start, end);
        ergebnis.zins = static_cast<double>(zins::Zins360(*kapital, *satz, periode, tage));
      } else {
        if (starttag) VorigerTag(&start);
        ergebnis.zins = ZinsTaggenau(start, end, *kapital, *satz, periode);
      }
      break;
    }
    default:  // Z and D on the series alone, M and G with the minimum rate
      ergebnis =
          zins::ZinsNachReihe(mask, zins::ZeilenAnfrage(grossArt, start, end, *kapital, *satz,
                                                        mindestsatz, periode, methode, starttag));
      break;
  }
  // An interest of 0 is written as any other, also the 0 after a failure that the engine has
  // shown (no rate for the period): the figure of the line before never stands as this one's.
  WriteDouble(mask, 0, args.Field(4), ergebnis.zins);
  return kDone;
}

}  // namespace

}  // namespace kvi::zv

KVI_EXPORT int KaViZvZinsBerechnung(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F1 F4 F9"};
  return kvi::zv::Geschuetzt(mask, args, kErklaerung, kvi::kFailed,
                             [&] { return kvi::zv::ZinsBerechnung(mask, kvi::Args(args)); });
}
