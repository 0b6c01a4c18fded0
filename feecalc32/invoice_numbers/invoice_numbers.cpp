// The invoice number of the host's counter, its number line, a linked number and the first link.
#include "feecalc32/invoice_numbers/invoice_numbers.h"

#include <cctype>
#include <optional>
#include <string>
#include <utility>

#include "common/gate.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "feecalc32/bookkeeping/invoice_number.h"
#include "feecalc32/exports.h"
#include "sheetcore/bookkeeping/bookkeeping_tables.h"

namespace kvi::rechnungsnummer {
namespace {

using buchhaltung::kRechnungsNummerLaenge;
namespace rnrlink = buchhaltung::rnrlink;

// Buffer lengths of the text fields (with the closing NUL).
constexpr int kNummerFeld = 10;
constexpr int kMarkeFeld = 2;
constexpr int kKurzNummerFeld = 7;
constexpr int kJahrFeld = 3;
constexpr int kArtFeld = 2;
constexpr int kRechnungsNummerFeld = 11;

constexpr int kKurzformLaenge = 12;
constexpr const char* kZwischenraum = "        ";  // 8 blanks between number and date

constexpr int kDieMaske = 0;
constexpr int kElternMaske = -1;

// The invoice date "TT.MM.JJJJ": the day of the date field of item 4 when the caller names one
// and it holds a date, else today.
std::string RechnungsDatum(CKVI_Window* mask, const Args& args) {
  unsigned short tag = args.Has(4) ? ReadDate(mask, kDieMaske, args.Field(4)) : KVI_NO_DATE;
  if (tag == KVI_NO_DATE) tag = KVI_Datum().KVI_GetCurrentDateAsJulian();
  char text[16] = {};
  JulianDateToString(text, 10, tag);
  return text;
}

// A number that does not fit the seven digits forms no invoice number: the call is refused with
// the box that says why, and nothing is written (the number line and invoice number of the call
// before stay as the clerk's, not as this call's).
int ZuLang(CKVI_Window* mask, std::string_view nummer) {
  return Verweigern(mask, buchhaltung::NummerZuLangText(nummer));
}

// The year of modes 5 and 6, as the mask gives it: two digits, the last two of the invoice's
// year. Another text (empty, one digit, letters) would make an invoice number of another width
// ("0000042/5") that names no invoice: refused with a box, nothing written.
std::optional<std::string> JahrDerMaske(CKVI_Window* mask, const Args& args, int item) {
  const std::string jahr = ReadText(mask, kDieMaske, args.Field(item), kJahrFeld);
  if (jahr.size() == 2 && std::isdigit(static_cast<unsigned char>(jahr[0])) &&
      std::isdigit(static_cast<unsigned char>(jahr[1])))
    return jahr;
  Verweigern(mask,
             "Das Jahr \"" + jahr +
                 "\" der Rechnungsnummer hat nicht zwei Ziffern. Es wurde nichts geändert.",
             kFailed, "Fehler");
  return std::nullopt;
}

// Where modes 0 to 2 take their marker and put the number line and the invoice number: a mask
// level and an item that names the field (item 0: none).
struct Ort {
  int ebene;
  int item;
};
struct Ziele {
  Ort marke;     // only when this field begins with 'N'
  Ort zeile;     // the number line
  Ort nummer;    // the invoice number
  Ort nochmals;  // the invoice number once more
};

// Forms the invoice number of the number field of item 1 and the year of the invoice date, and
// writes it and its number line where `ziele` says.
int NummerSchreiben(CKVI_Window* mask, const Args& args, const Ziele& ziele) {
  if (ziele.marke.item &&
      !ReadText(mask, ziele.marke.ebene, args.Field(ziele.marke.item), kMarkeFeld).starts_with('N'))
    return kDone;
  const std::string text = ReadText(mask, kDieMaske, args.Field(1), kNummerFeld);
  const std::string datum = RechnungsDatum(mask, args);
  const std::string nummer = buchhaltung::RechnungsNummer(text, datum.substr(8, 2));
  if (nummer.empty()) return ZuLang(mask, text);
  const std::pair<Ort, std::string> schreiben[] = {{ziele.zeile, nummer + kZwischenraum + datum},
                                                   {ziele.nummer, nummer},
                                                   {ziele.nochmals, nummer}};
  for (const auto& [ort, wert] : schreiben)
    if (ort.item) WriteText(mask, ort.ebene, args.Field(ort.item), wert);
  return kDone;
}

}  // namespace

// Mode 0: the number line for the parent mask. Items: 1 number field, 2 marker field of the
// parent mask (the number line goes there), 3 field of the invoice number, 4 date field
// (optional). Only when the marker begins with 'N'.
int NummerMitZeile(CKVI_Window* mask, const Args& args) {
  return NummerSchreiben(mask, args,
                         {{kElternMaske, 2}, {kElternMaske, 2}, {kDieMaske, 3}, {kDieMaske, 0}});
}

// Mode 1: number line and invoice number, always. Items: 1 number field, 2 field of the number
// line, 3 field of the invoice number, 4 date field (optional).
int NummerUndZeile(CKVI_Window* mask, const Args& args) {
  return NummerSchreiben(mask, args,
                         {{kDieMaske, 0}, {kDieMaske, 2}, {kDieMaske, 3}, {kDieMaske, 0}});
}

// Mode 2: the invoice number into two fields. Items: 1 number field, 2 field of the invoice
// number, 3 marker field that receives it too, 4 date field (optional). Only when the marker
// begins with 'N'.
int NummerInZweiFelder(CKVI_Window* mask, const Args& args) {
  return NummerSchreiben(mask, args,
                         {{kDieMaske, 3}, {kDieMaske, 0}, {kDieMaske, 2}, {kDieMaske, 3}});
}

// Mode 3: a linked number. Items: 1 table, 2 record definition, 3 key number, 4 field number of
// the linked number (at most 4 bytes), 5 integer field of the key number, 6 integer field of
// the result. The record whose key is the key number's 4 bytes followed by "10" (the rest of the
// key '0') gives the linked number; without it the result is 0.
int VerknuepfteNummer(CKVI_Window* mask, const Args& args) {
  Record satz(mask, args.Text(1), args.Text(2), static_cast<int>(args.Long(3)));
  TRECORDFIELD feld{};
  if (!FeldAusArgument(mask, satz, args.Long(4), 4, feld)) return kFailed;
  const int32_t schluessel = MaskenKennzahl(mask, kDieMaske, args.Field(5));
  std::string key(255, '0');
  key.replace(0, 4, reinterpret_cast<const char*>(&schluessel), 4);
  key.replace(4, 2, "10");
  satz.SetKey(0, key);
  const int32_t nummer = satz.Read(ISAM_GET_EQUAL) == ISAM_OK ? SatzKennzahl(satz, feld) : 0;
  WriteLong(mask, kDieMaske, args.Field(6), nummer);
  return kDone;
}

// Mode 5: the invoice number of a number field and a year field. Items: 1 number field, 2 year
// field (two digits), 3 field of the invoice number.
int NummerAusJahr(CKVI_Window* mask, const Args& args) {
  const std::string text = ReadText(mask, kDieMaske, args.Field(1), kKurzNummerFeld);
  const std::optional<std::string> jahr = JahrDerMaske(mask, args, 2);
  if (!jahr) return kFailed;
  const std::string nummer = buchhaltung::RechnungsNummer(text, *jahr);
  if (nummer.empty()) return ZuLang(mask, text);
  WriteText(mask, kDieMaske, args.Field(3), nummer);
  return kDone;
}

// Mode 6: the short form. Items: 1 number field, which receives it, 2 year field. The number as
// typed, '/', the year, blanks to 12 characters.
int Kurzform(CKVI_Window* mask, const Args& args) {
  // The number as typed: a short form that a call before made gives back its number, so that
  // the year stands once.
  std::string kurz = ReadText(mask, kDieMaske, args.Field(1), kKurzNummerFeld);
  const std::optional<std::string> jahr = JahrDerMaske(mask, args, 2);
  if (!jahr) return kFailed;
  kurz = kurz.substr(0, kurz.find('/')) + "/" + *jahr;
  kurz.resize(kKurzformLaenge, ' ');
  WriteText(mask, kDieMaske, args.Field(1), kurz);
  return kDone;
}

// Mode 7: the first invoice-number link. Items: 1 skip flag (a number); with 0: 2 kind field,
// 3 field of the invoice number, 4 and 5 integer fields of the two values, 6 integer field of
// the link number; otherwise 2 integer field that receives 0.
int ErsteVerknuepfung(CKVI_Window* mask, const Args& args) {
  if (args.Long(1) != 0) {
    WriteLong(mask, kDieMaske, args.Field(2), 0);
    return kDone;
  }
  const std::string art = ReadText(mask, kDieMaske, args.Field(2), kArtFeld);
  const std::string nummer = ReadText(mask, kDieMaske, args.Field(3), kRechnungsNummerFeld);
  const int32_t link = VerknuepfungSchreiben(mask, art.empty() ? ' ' : art[0], nummer,
                                             MaskenKennzahl(mask, kDieMaske, args.Field(4)),
                                             MaskenKennzahl(mask, kDieMaske, args.Field(5)));
  WriteLong(mask, kDieMaske, args.Field(6), link);
  return kDone;
}

int32_t VerknuepfungSchreiben(CKVI_Window* mask, char art, std::string_view rechnungsNummer,
                              int32_t wert1, int32_t wert2) {
  TINDEXHEADER index{};
  mask->KVI_GetIndexFromName(&index, "I_RNRL_AUTO");
  Record satz(mask, kvi::tabelle::kRNRLINK, kvi::tabelle::kRNRLINKSA, index.keyNumber);
  const std::string rechnung = buchhaltung::RechnungsNummerFeld(rechnungsNummer);
  const std::string_view artText(&art, 1);
  // A link without an invoice number links nothing, and no later call could find it as the
  // number's link: refused, nothing written (it was inserted anew on each call).
  if (rechnung.find_first_not_of(' ') == std::string::npos) {
    Verweigern(mask,
               "Die Rechnungsnummer fehlt; ohne sie wird keine Verknüpfung geschrieben. Es wurde "
               "nichts geändert.",
               0, "Fehler");
    return 0;
  }
  // The link of an invoice number is written once: a link of the kind that the number stands for
  // already, read in the unit of work that inserts (so also one that another workstation
  // inserted a moment before), is the link, and its number is the answer.
  MaskenTransaktion einheit(mask);
  if (einheit.Fehler()) {
    Report(mask, kMsgNotInserted, kvi::tabelle::kRNRLINK);
    return 0;
  }
  {
    Record vorhanden(mask, kvi::tabelle::kRNRLINK, kvi::tabelle::kRNRLINKSA, index.keyNumber);
    Durchlauf lauf(vorhanden, ISAM_GET_FIRST);
    for (; lauf.Gelesen(); lauf.Weiter())
      if (vorhanden.Bytes(rnrlink::kArt, 1) == artText &&
          vorhanden.Bytes(rnrlink::kRechnung, kRechnungsNummerLaenge) == rechnung)
        return SatzKennzahl(vorhanden, rnrlink::kNummer);
    if (lauf.Status() != ISAM_END_OF_FILE && lauf.Status() != ISAM_KEY_NOT_FOUND) {
      Report(mask, kMsgNotInserted,
             TabelleMitUrsache(kvi::tabelle::kRNRLINK, lauf.Status()).c_str());
      return 0;
    }
  }
  satz.Fill(' ');
  satz.SetLong(rnrlink::kNummer, 0);  // the database gives the next number
  satz.SetBytes(rnrlink::kArt, artText);
  satz.SetBytes(rnrlink::kRechnung, rechnung);
  satz.SetLong(rnrlink::kWert1, wert1);
  satz.SetLong(rnrlink::kWert2, wert2);
  if (satz.Insert() != ISAM_OK || einheit.Abschliessen() != ISAM_OK) {
    Report(mask, kMsgNotInserted, kvi::tabelle::kRNRLINK);
    return 0;
  }
  // The number this insert was given (read back by the insert itself, so that a link another
  // workstation inserts at the same time can not take its place).
  return SatzKennzahl(satz, rnrlink::kNummer);
}

}  // namespace kvi::rechnungsnummer

using namespace kvi;

KVI_EXPORT int KaViKorWriteFirstRnr(CKVI_Window* mask, int skip, const char* kind,
                                    const char* invoiceNumber, int32_t value1, int32_t value2) {
  static constexpr Erklaerung kErklaerung{Nahme::Einmal, "",
                                          "Rechnungsnummer -> Verknüpfung (RNRLINK)"};
  return Guarded(mask, nullptr, kErklaerung, 0, [&] {
    if (skip != 0) return 0;
    return rechnungsnummer::VerknuepfungSchreiben(
        mask, kind && *kind ? kind[0] : ' ', invoiceNumber ? invoiceNumber : "", value1, value2);
  });
}
