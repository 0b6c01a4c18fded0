// KaViZvVerbrauchInfo: the consumer-credit data of a claim record moved between the database and
// two mask fields: the marker '1' at byte 234, the contract date (day number) at 235 and the
// effective annual rate (double) at 237, outside the fields the mask's transfer definition
// moves. The record is found by its first six bytes as the mask fills them. A claim without the
// data shows empty fields, and an empty contract date stores none: the marker alone declares a
// consumer credit to the court.
//
// Items: 0 mode (1 record to mask, 2 mask to record, any other: nothing); 1 key number; 2 the
// mask's transfer definition; 3 data path ("" the office database); 4 date field; 5 rate field.
#include <algorithm>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/mask_function.h"
#include "common/record.h"
#include "enforce32/amounts/field_numbers.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "isamdb/status.h"

namespace kvi::zv {

namespace {

constexpr int kSchluessel = 6;
constexpr int kMarke = 234;
constexpr int kDatum = 235;
constexpr int kZins = 237;
// The effective annual rate stands in 5 characters with two decimals on the forms.
constexpr double kHoechsterZins = 99.99;

int Verbraucherkredit(CKVI_Window* mask, const Args& args) {
  const long modus = args.Long(0);
  const std::string transfer = args.Text(2);
  char tabelle[12] = {};
  char satzart[33] = {};
  if (!CKVI_Rdm_KalvintaWnd::KVI_GetUebDe(mask, transfer.c_str(), tabelle, satzart))
    return Report(mask, kMsgNoTableMapping, " ");
  Record satz(mask, tabelle, satzart, static_cast<int>(args.Long(1)), args.Text(3));
  if (satz.Length() <= kZins + 8) return Report(mask, kMsgSecondBuffer, " ");
  if (satz.KeyLength() <= 0) return Report(mask, kMsgNoKeyBuffer, " ", -1);
  KVI_ueb_ed(mask, transfer.c_str(), satz.Data());
  satz.SetKey(0, satz.Bytes(0, kSchluessel));

  if (modus == 1) {
    // A claim without the data empties the fields: another claim's contract date and rate would
    // stand for it, and mode 2 would store them for this claim.
    unsigned short datum = KVI_NO_DATE;
    double zins = 0;
    if (satz.Read(ISAM_GET_EQUAL) == ISAM_OK && satz.Char(kMarke) == '1') {
      datum = SatzWortKennzahl(satz, kDatum);
      zins = SatzZahl(satz, kZins, "Der effektive Jahreszins").Wert();
    }
    WriteDate(mask, 0, args.Field(4), datum);
    WriteDouble(mask, 0, args.Field(5), zins);
    return kDone;
  }
  if (modus != 2) return kDone;

  const unsigned short datum = ReadDate(mask, 0, args.Field(4));
  double zins = 0;
  if (!FeldZahl(mask, args.Field(5), "Der effektive Jahreszins", {0, kHoechsterZins}, zins))
    return kFailed;
  // Without a contract date the claim is no consumer credit: the marker is cleared, so that the
  // dunning attachment declares none. A rate without a date is refused: it would be lost.
  const bool kredit = datum != KVI_NO_DATE;
  if (!kredit && zins != 0)
    return Verweigern(mask,
                      "Der effektive Jahreszins " + DoubleText(zins, 0, 2) +
                          " % ist ohne Vertragsdatum angegeben; ein Verbraucherkredit braucht "
                          "das Datum seines Vertrags. Es wurde nichts geändert.",
                      kFailed, "Fehler");
  // Not found: the record is made from what the mask filled in.
  const std::vector<char> ausMaske(satz.Data(), satz.Data() + satz.Length());
  const bool gefunden = satz.Read(ISAM_GET_EQUAL) == ISAM_OK;
  if (!gefunden && !kredit) return kDone;  // no record, and no data to keep in one
  if (!gefunden) std::copy(ausMaske.begin(), ausMaske.end(), satz.Data());
  satz.SetBytes(kMarke, kredit ? "1" : " ");
  satz.SetWord(kDatum, datum);
  satz.SetDouble(kZins, zins);
  satz.SetKey(0, std::string(ausMaske.data(), kSchluessel));
  if (gefunden ? satz.Update() != ISAM_OK : satz.Insert() != ISAM_OK)
    return Report(mask, gefunden ? kMsgNotUpdated : kMsgNotInserted, tabelle);
  return kDone;
}

}  // namespace

}  // namespace kvi::zv

KVI_EXPORT int KaViZvVerbrauchInfo(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F4-5"};
  return kvi::zv::Geschuetzt(mask, args, kErklaerung, kvi::kFailed, [&] {
    const kvi::Args items(args);
    return kvi::zv::Verbraucherkredit(mask, items);
  });
}
