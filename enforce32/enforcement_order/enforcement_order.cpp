// KaViZvWriteDCZVA: the enforcement order to the bailiff entered in the order mask, stored as one
// record of DCZVA with its 33 content values and the stamps of its creation and last change
// (user, date, time, workstation). A new order (number 0) is inserted and its number goes back
// into the mask, so that saving it again changes the same record; an order whose record is gone
// is not made anew.
//
// Items: 0 integer field with the order's automatic number (0 for a new order); 1 to 33 the
// source fields of the content values in the record's order (1 title, 10 amount, 15 reason,
// 28 date of the payment term as an integer, every other a one-character choice).
#include <iterator>
#include <string>

#include "common/gate.h"
#include "common/mask_function.h"
#include "common/reporters.h"
#include "common/table_names.h"
#include "enforce32/amounts/field_numbers.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "isamdb/status.h"
#include "officecore3/officecore3.h"
#include "officecore3/session.h"

namespace kvi::zv {

namespace {

constexpr const char* kTabelle = kvi::tabelle::kDCZVA;
constexpr const char* kIndex = "I_DCZVA_AUTO";

// The content values: record field and item (1 to 33) in the order they are written.
enum class Art { Zeichen, Titel, Grund, Betrag, Zahl };
struct Inhalt {
  const char* feld;
  Art art;
};
constexpr Inhalt kInhalt[] = {
    {"D_DCZVA_TITEL", Art::Titel},         {"D_DCZVA_AE_VOR_VS", Art::Zeichen},
    {"D_DCZVA_AE_NACH", Art::Zeichen},     {"D_DCZVA_AE_EMA", Art::Zeichen},
    {"D_DCZVA_AE_GRV", Art::Zeichen},      {"D_DCZVA_AE_AUSLR", Art::Zeichen},
    {"D_DCZVA_AE_KRAFTFBA", Art::Zeichen}, {"D_DCZVA_AE_ABGABEGV", Art::Zeichen},
    {"D_DCZVA_RZ", Art::Zeichen},          {"D_DCZVA_RZ_BETRAG", Art::Betrag},
    {"D_DCZVA_RZ_WIDER", Art::Zeichen},    {"D_DCZVA_VA_ABGABE", Art::Zeichen},
    {"D_DCZVA_VA_ZEIT", Art::Zeichen},     {"D_DCZVA_VA_NEU", Art::Zeichen},
    {"D_DCZVA_VA_GRUND", Art::Grund},      {"D_DCZVA_VA_HAFT", Art::Zeichen},
    {"D_DCZVA_VA_AUSHAFT", Art::Zeichen},  {"D_DCZVA_AE_VA_GRV", Art::Zeichen},
    {"D_DCZVA_AE_KFBA", Art::Zeichen},     {"D_DCZVA_AE_FA", Art::Zeichen},
    {"D_DCZVA_VA_ANFO", Art::Zeichen},     {"D_DCZVA_VA_VPF", Art::Zeichen},
    {"D_DCZVA_VA_ABGABE_O", Art::Zeichen}, {"D_DCZVA_VOLLMACHT", Art::Zeichen},
    {"D_DCZVA_GVOLLMACHT", Art::Zeichen},  {"D_DCZVA_ZUSTELLUNG", Art::Zeichen},
    {"D_DCZVA_ZAHLFRIST", Art::Zeichen},   {"D_DCZVA_DATZAHLFRIST", Art::Zahl},
    {"D_DCZVA_VORPFAEND", Art::Zeichen},   {"D_DCZVA_WVORPFAEND", Art::Zeichen},
    {"D_DCZVA_TVORPFAEND", Art::Zeichen},  {"D_DCZVA_PROTOKOLL", Art::Zeichen},
    {"D_DCZVA_ABDRUCKVA", Art::Zeichen},
};
static_assert(std::size(kInhalt) == 33);

// The stamps of one moment: user, date, time (minutes since midnight), workstation.
void Stempeln(CKVI_ClassBase& satz, const char* art, int32_t benutzer, unsigned short tag,
              unsigned short minuten, const char* arbeitsplatz) {
  const std::string p = std::string("D_DCZVA_") + art;
  satz.SetLongField(benutzer, (p + "_USER").c_str());
  satz.SetUShortField(tag, (p + "_DATE").c_str());
  satz.SetUShortField(minuten, (p + "_TIME").c_str());
  satz.SetStrField(arbeitsplatz, (p + "_WKSID").c_str());
}

int Schreiben(CKVI_Window* mask, const Args& args) {
  // The clock and the user once, at the start.
  const unsigned short heute = KVI_Datum().KVI_GetCurrentDateAsJulian();
  const auto minuten = static_cast<unsigned short>(KVI_Zeit().KVI_GetCurrentTimeAsJulian() / 6000);
  const TUSEROFFICEINFO* benutzer = GetUserOfficeInfo();
  const std::string arbeitsplatz = benutzer ? benutzer->workstationId : "";
  // Without the field of the order's number a saved order could not be found again: each save
  // would make another order.
  if (!FieldInfo(mask, 0, args.Field(0))) return Report(mask, kMsgNoField, args.Text(0).c_str());
  const int32_t nummer = MaskenKennzahl(mask, 0, args.Field(0));
  // An order number below 0 names no order: saved under it, the clerk's entries would be lost
  // without a word.
  if (nummer < 0)
    return Verweigern(mask,
                      "Die Nummer des Vollstreckungsauftrags " + std::to_string(nummer) +
                          " ist ungültig; der Auftrag wird nicht gespeichert. Es wurde nichts "
                          "geändert.",
                      kFailed, "Fehler");
  // The instalment amount is checked before anything is written: no negative amount, none that
  // is not finite or above 999.999.999,99.
  double rate = 0;
  if (!FeldZahl(mask, args.Field(10), "Der Ratenbetrag", kBetragAbNull, rate)) return kFailed;

  CKVI_ClassBase satz(mask->KVI_ReturnDatabasePointer(), kTabelle, kvi::tabelle::kDCZVASA);
  if (!satz.Record()) return kDone;
  int32_t schluessel = nummer;
  // The order's record is gone (deleted at another workstation): it is not made anew under
  // another number, and the clerk hears that the entries were not saved.
  if (nummer > 0) {
    if (const int status = satz.DoRecord(&schluessel, kIndex, ISAM_GET_EQUAL); status != ISAM_OK)
      return Verweigern(mask,
                        "Der Vollstreckungsauftrag Nr. " + std::to_string(nummer) +
                            (status == ISAM_KEY_NOT_FOUND ? " ist nicht mehr gespeichert"
                                                          : " kann nicht gelesen werden (Status " +
                                                                std::to_string(status) + ")") +
                            "; die Eingaben werden nicht gespeichert. Es wurde nichts geändert.",
                        kFailed, "Fehler");
  }

  for (int i = 0; i < 33; ++i) {
    const Inhalt& inhalt = kInhalt[i];
    const int feld = args.Field(i + 1);
    switch (inhalt.art) {
      case Art::Zeichen:
        satz.SetStrField(ReadText(mask, 0, feld, 2).c_str(), inhalt.feld);
        break;
      case Art::Titel:
        satz.SetStrField(ReadText(mask, 0, feld, 71).c_str(), inhalt.feld);
        break;
      case Art::Grund:
        satz.SetStrField(ReadText(mask, 0, feld, 1001).c_str(), inhalt.feld);
        break;
      case Art::Betrag:
        satz.SetDoubleField(rate, inhalt.feld);
        break;
      case Art::Zahl:
        satz.SetLongField(MaskenKennzahl(mask, 0, feld), inhalt.feld);
        break;
    }
  }
  const int32_t benutzerNummer = benutzer ? benutzer->userNumber : 0;
  if (nummer == 0) Stempeln(satz, "CR", benutzerNummer, heute, minuten, arbeitsplatz.c_str());
  Stempeln(satz, "CH", benutzerNummer, heute, minuten, arbeitsplatz.c_str());

  if (nummer == 0) {
    if (satz.DoRecord(nullptr, kIndex, ISAM_INSERT) != ISAM_OK)
      return Report(mask, kMsgNotInserted, kTabelle);
    // The number the insert gave goes back into the mask: a second save changes this order.
    long neu = 0;
    satz.GetIncr(&neu);
    WriteLong(mask, 0, args.Field(0), static_cast<int32_t>(neu));
    return kDone;
  }
  schluessel = nummer;
  if (satz.DoRecord(&schluessel, kIndex, ISAM_UPDATE) != ISAM_OK)
    return Report(mask, kMsgNotUpdated, kTabelle);
  return kDone;
}

}  // namespace

}  // namespace kvi::zv

KVI_EXPORT int KaViZvWriteDCZVA(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{
      kvi::Nahme::Einmal, "F0", "Auftrag der Maske -> Vollstreckungsauftrag (DCZVA)"};
  return kvi::zv::Geschuetzt(mask, args, kErklaerung, kvi::kDone, [&] {
    const kvi::Args items(args);
    return kvi::zv::Schreiben(mask, items);
  });
}
