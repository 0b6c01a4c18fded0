// The invoice number handed to the prepared record of a work table, and the invoice book cleared
// up to a date.
#include <cstdint>
#include <string>

#include "common/gate.h"
#include "common/record_access.h"
#include "feecalc32/exports.h"
#include "feecalc32/invoice_numbers/invoice_numbers.h"

namespace kvi::rechnungsnummer {
namespace {

// The marker of the one prepared record of a work table.
constexpr std::string_view kVorbereitet = "||||||||";
constexpr int kMarkeHoechstens = 11;
constexpr int kZahlHoechstens = 4;
constexpr int kTagHoechstens = 2;

// The invoice number of an invoice-book record, 10 characters at offset 1.
constexpr int kBuchRechnung = 1;
constexpr int kBuchRechnungLaenge = 10;

// A field's bytes as a text: up to the first NUL.
std::string FeldText(const Record& satz, const TRECORDFIELD& feld) {
  std::string_view bytes = satz.Text(feld);
  return std::string(bytes.substr(0, bytes.find('\0')));
}

int NummerVergeben(CKVI_Window* mask, const Args& args) {
  Record satz(mask, args.Text(0), args.Text(1), static_cast<int>(args.Long(2)));
  TRECORDFIELD marke{}, nummer{};
  if (!FeldAusArgument(mask, satz, args.Long(3), kMarkeHoechstens, marke) ||
      !FeldAusArgument(mask, satz, args.Long(4), kZahlHoechstens, nummer))
    return kFailed;
  const int32_t rechnungsNummer = MaskenKennzahl(mask, 0, args.Field(5));
  // A number the counter never draws (none, or below 1) is handed to no record.
  if (rechnungsNummer < 1)
    return Verweigern(mask,
                      "Die Rechnungsnummer " + std::to_string(rechnungsNummer) +
                          " ist keine gezogene Nummer. Es wurde nichts geändert.",
                      kFailed, "Fehler");

  // The number goes to its record and the others go as one step: a failure leaves all as it was.
  MaskenTransaktion transaktion(mask);
  if (int status = transaktion.Fehler())
    return Report(mask, kMsgNotUpdated, TabelleMitUrsache(satz.Table(), status).c_str());
  bool vergeben = false;
  for (int status = satz.Read(ISAM_GET_FIRST); status == ISAM_OK;
       status = satz.Read(ISAM_GET_NEXT)) {
    if (FeldText(satz, marke) == kVorbereitet) {
      ZahlSetzen(satz, nummer, static_cast<uint32_t>(rechnungsNummer));
      if (satz.Update() != ISAM_OK) return Report(mask, kMsgNotUpdated, satz.Table().c_str());
      vergeben = true;
    } else if (satz.Delete() != ISAM_OK) {
      return Report(mask, kMsgNotDeleted, satz.Table().c_str());
    }
  }
  // Without a prepared record the number would go nowhere while the table is emptied: the drawn
  // number lost without a word. The unit is rolled back.
  if (!vergeben)
    return Verweigern(
        mask,
        "In " + satz.Table() + " ist kein Satz für die Rechnungsnummer vorbereitet; die Nummer " +
            std::to_string(rechnungsNummer) + " wurde nicht vergeben. Es wurde nichts geändert.",
        kFailed, "Fehler");
  if (transaktion.Abschliessen() != ISAM_OK)
    return Report(mask, kMsgNotUpdated, satz.Table().c_str());
  return kDone;
}

int BuchLeeren(CKVI_Window* mask, const Args& args) {
  Record buch(mask, args.Text(0), args.Text(1), static_cast<int>(args.Long(2)));
  Record akte(mask, args.Text(5), args.Text(6), static_cast<int>(args.Long(7)));
  TRECORDFIELD tag{}, verweis{}, aktenzeichen{};
  if (!FeldAusArgument(mask, buch, args.Long(3), kTagHoechstens, tag) ||
      !FeldAusArgument(mask, buch, args.Long(4), kZahlHoechstens, verweis))
    return kFailed;
  if (!akte.FieldByName("D_AZ", aktenzeichen)) return FeldUnbekannt(mask, akte, "D_AZ", 0, kFailed);
  const unsigned short grenze = ReadDate(mask, 0, args.Field(8));
  // Without a date every record would lie before the limit (no date is the highest day number):
  // the whole book would go.
  if (grenze == KVI_NO_DATE)
    return Verweigern(mask,
                      "Das Datum, bis zu dem das Rechnungsbuch geleert wird, fehlt. Es wurde "
                      "nichts geändert.",
                      kFailed, "Fehler");

  // The fields show the invoice deleted last and its file: a call that deletes nothing shows
  // none (the invoice of the call before stood as deleted by this one), and an invoice whose file
  // is not there shows no file number (the file of the invoice before stood as its own).
  WriteText(mask, 0, args.Field(9), "");
  WriteText(mask, 0, args.Field(10), "");
  for (int status = buch.Read(ISAM_GET_FIRST);
       status == ISAM_OK && static_cast<uint32_t>(SatzKennzahl(buch, tag)) <= grenze;
       status = buch.Read(ISAM_GET_NEXT)) {
    WriteText(mask, 0, args.Field(9),
              std::string(buch.Bytes(kBuchRechnung, kBuchRechnungLaenge)).c_str());
    const int32_t akteNummer = SatzKennzahl(buch, verweis);
    akte.FillKey('\0');
    akte.SetKey(0, std::string_view(reinterpret_cast<const char*>(&akteNummer), 4));
    WriteText(mask, 0, args.Field(10),
              akte.Read(ISAM_GET_EQUAL) == ISAM_OK ? FeldText(akte, aktenzeichen) : "");
    // A record that can not be deleted is reported; the walk goes on with the next one.
    if (buch.Delete() != ISAM_OK) Report(mask, kMsgNotDeleted, buch.Table().c_str(), kDone);
  }
  return kDone;
}

}  // namespace
}  // namespace kvi::rechnungsnummer

using namespace kvi;

KVI_EXPORT int KaViKorHoleRechnungNummer(CKVI_Window* mask, int, const char* args) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, ""};
  return Guarded(mask, args, kErklaerung, kFailed,
                 [&] { return rechnungsnummer::NummerVergeben(mask, Args(args)); });
}

KVI_EXPORT int KaViKorDelReBuch(CKVI_Window* mask, int, const char* args) {
  // Fields 9 and 10 show the invoice deleted last: a repeat deletes nothing and empties them.
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, "N9-10"};
  return Guarded(mask, args, kErklaerung, kFailed,
                 [&] { return rechnungsnummer::BuchLeeren(mask, Args(args)); });
}
