// State changes of time bills and time-sheet entries, the sales statistics of time billing and
// the deletion of a time bill's splits. The record layouts belong to the time billing: every
// field is found by name in the record definition that the caller names, except the key parts
// of the statistics record, which stand at fixed positions.
#include "feecalc32/time_billing/time_bill_updates.h"

#include <cstring>
#include <string>
#include <string_view>

#include "common/gate.h"
#include "common/record_access.h"
#include "feecalc32/exports.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/time_billing/sales_statistics.h"
#include "winapi/guarded_call.h"

namespace kvi {
namespace {

// The values that the stamps of a change write: who, where and when.
struct Stempel {
  int32_t benutzer = 0;
  std::string arbeitsplatz;
  TSQLDATE heute{};
  TSQLDATE tag{};        // the day of the call, today when it is 0xFFFF
  TSQLDATE keinDatum{};  // the database date of "no date"
  TSQLTIME jetzt{};
  TSQLTIME keineZeit{};
};

Stempel StempelBilden(unsigned short day) {
  Stempel s;
  const TUSEROFFICEINFO* info = GetUserOfficeInfo();
  s.benutzer = info->userNumber;
  s.arbeitsplatz = info->workstationId;
  KVI_Datum datum;
  KVI_Zeit zeit;
  unsigned short heute = datum.KVI_GetCurrentDateAsJulian();
  datum.KVI_JulianToSQLDate(heute, &s.heute);
  datum.KVI_JulianToSQLDate(day == KVI_NO_DATE ? heute : day, &s.tag);
  datum.KVI_JulianToSQLDate(KVI_NO_DATE, &s.keinDatum);
  zeit.KVI_JulianTimeToSQLTime(zeit.KVI_GetCurrentTimeAsJulian(), &s.jetzt);
  zeit.KVI_JulianTimeToSQLTime(0, &s.keineZeit);
  return s;
}

// The fields of a time-billing record by their names without the table's prefix ("STATUS" is
// D_TBTB_STATUS in a time bill, D_TBSH_STATUS in an entry). A field the layout lacks is left
// alone.
class Felder {
 public:
  Felder(Record& satz, const char* praefix) : satz_(satz), praefix_(praefix) {}

  void Long(const char* name, int32_t value) {
    if (TRECORDFIELD f; Feld(name, f, 4)) satz_.SetLong(f.offset, value);
  }
  // A user's or a record's number, only compared or handed on.
  int32_t Kennzahl(const char* name) const {
    TRECORDFIELD f;
    return Feld(name, f, 4) ? SatzKennzahl(satz_, f.offset) : 0;
  }
  void Double(const char* name, double value) {
    if (TRECORDFIELD f; Feld(name, f, 8)) satz_.SetDouble(f.offset, value);
  }
  // A stored amount, read through the gate (a field the layout lacks reads 0).
  Geprueft<double> Zahl(const char* name, std::string_view was, Zahlgrenzen grenzen,
                        std::string_view welcher) const {
    TRECORDFIELD f;
    return Feld(name, f, 8) ? SatzZahl(satz_, f.offset, was, grenzen, welcher)
                            : Geprueft<double>(0.0);
  }
  void Datum(const char* name, const TSQLDATE& value) {
    if (TRECORDFIELD f; Feld(name, f, 4)) satz_.SetBytes(f.offset, Roh(value));
  }
  void Zeit(const char* name, const TSQLTIME& value) {
    if (TRECORDFIELD f; Feld(name, f, 4)) satz_.SetBytes(f.offset, Roh(value));
  }
  // A text from the start of the field, the rest of the field blank (so that a shorter text
  // leaves nothing of an older, longer one behind); a longer text is cut to the field.
  void Text(const char* name, std::string_view text) {
    if (TRECORDFIELD f; Feld(name, f, 1)) satz_.SetText(f.offset, f.length, text);
  }

 private:
  bool Feld(const char* name, TRECORDFIELD& f, int minimum) const {
    std::string full = praefix_ + name;
    return satz_.FieldByName(full.c_str(), f) && f.length >= minimum;
  }
  template <class T>
  static std::string_view Roh(const T& value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
  }

  Record& satz_;
  std::string praefix_;
};

constexpr const char* kZeitRechnungPraefix = "D_TBTB_";
constexpr const char* kZeitEintrag = "D_TBSH_";

// The percentage at which an entry is billed: not below 0, and above 100 where a net fee share
// brings in more than the recorded time (only the flat-rate kind "O" caps it at 100).
constexpr Zahlgrenzen kAbrechnungsProzent{0, kHoechsterBetrag};

// The billed amount (any amount) and percentage of entry `nummer` that UpdateFile mode 6 is to
// write; a figure that is no finite number or lies beyond its bound refuses the step
// (Verweigert).
void AbrechnungPruefen(int nummer, double betrag, double prozent) {
  const std::string welcher = " (Zeiteintrag " + std::to_string(nummer) + ")";
  ZahlPruefen(betrag, "Der abgerechnete Betrag" + welcher, kJederBetrag).Wert();
  ZahlPruefen(prozent, "Der abgerechnete Prozentsatz" + welcher, kAbrechnungsProzent).Wert();
}

bool IstEintragsModus(int mode) {
  return (mode >= 6 && mode <= 11) || mode == 15;
}

std::string_view TextOderLeer(const char* text) {
  return text ? std::string_view(text) : std::string_view();
}

void AenderungsStempel(Felder& felder, const Stempel& s) {
  felder.Long("CH_USER", s.benutzer);
  felder.Datum("CH_DATE", s.heute);
  felder.Zeit("CH_TIME", s.jetzt);
  felder.Text("CH_WKSID", s.arbeitsplatz);
}

// The billing stamp of a time bill: user, the day, now, workstation.
void AbrechnungsStempel(Felder& felder, const Stempel& s) {
  felder.Long("AB_USER", s.benutzer);
  felder.Datum("AB_DATE", s.tag);
  felder.Zeit("AB_TIME", s.jetzt);
  felder.Text("AB_WKSID", s.arbeitsplatz);
}

// The billing stamp of a time-sheet entry: the day and now, or no date and no time.
void EintragsStempel(Felder& felder, const Stempel& s, bool gesetzt) {
  felder.Datum("BI_DATE", gesetzt ? s.tag : s.keinDatum);
  felder.Zeit("BI_TIME", gesetzt ? s.jetzt : s.keineZeit);
}

// Mode 3: a new time bill in a blank record; returns the number the database gave it, 0 when
// it could not be inserted.
int ZeitRechnungAnlegen(CKVI_Window* mask, Record& satz, const Stempel& s,
                        const char* invoiceNumber, int matter, const char* description,
                        int secondMatter, double amount, const char* feeLaw) {
  satz.Clear();
  satz.SetLong(0, 0);
  Felder f(satz, kZeitRechnungPraefix);
  f.Text("DESC", TextOderLeer(description));
  f.Long("WORKSTATE", 2);
  f.Text("TYP", "E");
  f.Long("CM_AUTO", matter);
  f.Long("AM_AUTO", secondMatter);
  f.Double("PAUSCHWERT", 0.0);
  f.Double("AMOUNT", amount);
  f.Double("AB_AMOUNT", amount);
  char* adjust = nullptr;
  KVI_GetOfficeStringValue(mask->KVI_ReturnDatabasePointer(), "D_OF_TB_ACC_ADJUST", &adjust, 0);
  f.Text("AB_ADJUST", std::string_view(adjust && *adjust ? adjust : " ", 1));
  std::free(adjust);
  f.Long("STATUS", 1);
  AbrechnungsStempel(f, s);
  f.Text("AB_RECHNR", TextOderLeer(invoiceNumber));
  f.Text("AB_TYP", TextOderLeer(feeLaw).substr(0, 12) == "nach StBGebV" ? "4" : "2");
  f.Long("CR_USER", s.benutzer);
  f.Datum("CR_DATE", s.heute);
  f.Zeit("CR_TIME", s.jetzt);
  f.Text("CR_WKSID", s.arbeitsplatz);
  AenderungsStempel(f, s);
  f.Long("FUT_AUTO", 0);
  if (satz.Insert() != ISAM_OK) {
    Report(mask, kMsgNotUpdated, satz.Table().c_str());
    return 0;
  }
  return SatzKennzahl(satz, 0);
}

int SplitsLoeschen(CKVI_Window* mask, const char* table, const char* recordDefinition,
                   int keyNumber, const char* verweisFeld, int32_t nummer, const char* secondTable,
                   const char* secondRecordDefinition, short secondKeyNumber, bool mitUnterstufe) {
  Record satz(mask, table ? table : "", recordDefinition ? recordDefinition : "", keyNumber);
  TRECORDFIELD verweis;
  if (!satz.FieldByName(verweisFeld, verweis) || verweis.length != 4)
    return FeldUnbekannt(mask, satz, verweisFeld, 4, kFailed);
  satz.FillKey('\0');
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&nummer), 4));
  int status = satz.Read(ISAM_GET_EQUAL);
  // Nothing to delete is no failure.
  if (status == ISAM_KEY_NOT_FOUND) return kDone;
  while (status == ISAM_OK && SatzKennzahl(satz, verweis.offset) == nummer) {
    if (mitUnterstufe) {
      // A split without second level answers 0 as well; it goes all the same.
      int unten = DeleteSP2(mask, secondTable, secondRecordDefinition, secondKeyNumber,
                            SatzKennzahl(satz, 0));
      if (unten != ISAM_OK && unten != ISAM_END_OF_FILE) return kFailed;  // reported there
    }
    // A failed deletion answers 1000 after its message: its status could read as success.
    if (satz.Delete() != ISAM_OK) return Report(mask, kMsgNotDeleted, satz.Table().c_str());
    status = satz.Read(ISAM_GET_NEXT);
  }
  return status;
}

}  // namespace
}  // namespace kvi

using namespace kvi;

KVI_EXPORT int UpdateFile(CKVI_Window* mask, const char* table, const char* recordDefinition,
                          short keyNumber, int mode, int recordNumber, const char* invoiceNumber,
                          unsigned short day, const char* flagText, int firstInteger,
                          const char* description, int secondInteger, double amount,
                          const char* feeLaw, double billedAmount, double billedPercent,
                          int* counter, int* owners, double* amounts, int* salesUsers,
                          double* adjustedAmounts) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, ""};
  // Mode 3 answers with a time-bill number: its failures give 0, which no time bill has.
  const int failed = mode == 3 ? 0 : kFailed;
  return Guarded(mask, kErklaerung, failed, [&]() -> int {
    Record satz(mask, table ? table : "", recordDefinition ? recordDefinition : "", keyNumber);
    Stempel s = StempelBilden(day);
    if (mode == 3) {
      // Each call makes a new time bill and answers its number.
      static constexpr Erklaerung kNeueZeitRechnung{Nahme::NeueNummer, ""};
      UnterModusErklaeren(kNeueZeitRechnung);
      return ZeitRechnungAnlegen(mask, satz, s, invoiceNumber, firstInteger, description,
                                 secondInteger, amount, feeLaw);
    }
    if (mode == 6) {
      // Each call counts the billed entry into the caller's arrays of the split.
      static constexpr Erklaerung kEintragGezaehlt{Nahme::NeueNummer, ""};
      UnterModusErklaeren(kEintragGezaehlt);
      // The billed amount and percentage that the caller hands in pass the gate before anything
      // is read or written: a figure that is none, or beyond its bound, refuses the call and
      // names the entry.
      AbrechnungPruefen(recordNumber, billedAmount, billedPercent);
    }

    satz.FillKey('\0');
    satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&recordNumber), 4));
    int status = satz.Read(ISAM_GET_EQUAL);
    if (status != ISAM_OK) {
      if (mode == 13 && status == ISAM_KEY_NOT_FOUND) return ISAM_KEY_NOT_FOUND;
      return Report(mask, kMsgNotUpdated, satz.Table().c_str());
    }
    Felder f(satz, IstEintragsModus(mode) ? kZeitEintrag : kZeitRechnungPraefix);
    AenderungsStempel(f, s);
    switch (mode) {
      case 1:
        f.Long("STATUS", 1);
        AbrechnungsStempel(f, s);
        f.Text("AB_RECHNR", TextOderLeer(invoiceNumber));
        f.Text("AB_TYP", "1");
        if (flagText && flagText[0] == '1') f.Text("AB_ABTRET", "1");
        break;
      case 2:
        f.Long("STATUS", 0);
        f.Long("AB_USER", 0);
        f.Datum("AB_DATE", s.keinDatum);
        f.Zeit("AB_TIME", s.keineZeit);
        f.Text("AB_WKSID", "");
        f.Text("AB_RECHNR", "");
        f.Text("AB_TYP", "");
        f.Text("AB_ABTRET", "");
        break;
      case 4:
        f.Long("WORKSTATE", 4);
        break;
      case 5:
        f.Long("WORKSTATE", 2);
        break;
      case 6: {
        // A recorded amount that is none refuses the call before the entry changes.
        const double erfasst = f.Zahl("AMOUNT", "Der erfasste Betrag", kJederBetrag,
                                      "Zeiteintrag " + std::to_string(recordNumber))
                                   .Wert();
        f.Long("TBTB_AUTO", firstInteger);
        f.Long("STATUS", 8);
        f.Double("AB_AMOUNT", billedAmount);
        f.Double("AB_PERCENT", billedPercent);
        // An entry recorded with 0 has no unit to speak of.
        f.Double("AB_UNIT", erfasst != 0.0 ? Runden(billedAmount / erfasst) : 0.0);
        f.Long("WORKSTATE", 4);
        EintragsStempel(f, s, true);
        break;
      }
      case 7:
        f.Long("TBTB_AUTO", 0);
        f.Long("STATUS", 1);
        f.Double("AB_AMOUNT", 0.0);
        f.Double("AB_PERCENT", 0.0);
        f.Double("AB_UNIT", 0.0);
        EintragsStempel(f, s, false);
        break;
      case 8:
        f.Long("WORKSTATE", 8);
        break;
      case 9:
        f.Long("WORKSTATE", 4);
        break;
      case 10:
        f.Long("STATUS", 16);
        EintragsStempel(f, s, true);
        break;
      case 11:
        f.Long("STATUS", 4);
        EintragsStempel(f, s, false);
        break;
      case 12:
        f.Long("STATUS", 4);
        f.Long("FUT_AUTO", firstInteger);
        break;
      case 13:
        f.Long("STATUS", 1);
        f.Long("FUT_AUTO", 0);
        break;
      case 14:
        f.Long("STATUS", 2);
        break;
      case 15:
        f.Long("STATUS", 128);
        EintragsStempel(f, s, true);
        break;
      default:
        break;  // only the change stamp
    }
    if (satz.Update() != ISAM_OK) return Report(mask, kMsgNotUpdated, satz.Table().c_str());
    // The split of the time bill learns only of entries that were billed.
    if (mode == 6 && counter) {
      int i = *counter;
      if (owners) owners[i] = f.Kennzahl("OWNER_USER");
      if (salesUsers) salesUsers[i] = f.Kennzahl("UMSATZ_USER");
      if (amounts) amounts[i] = billedAmount;
      if (adjustedAmounts) adjustedAmounts[i] = billedAmount;
      *counter = i + 1;
    }
    return kDone;
  });
}

KVI_EXPORT int UpdateStatisticsBRAGO(CKVI_Window* mask, const char* table,
                                     const char* recordDefinition, int keyNumber, const char* month,
                                     const char* year, int32_t user, double amount,
                                     double billedAmount, double units, double billedUnits,
                                     int kind, const char* sign, unsigned char sameUsers) {
  static constexpr Erklaerung kErklaerung{Nahme::NeueNummer, ""};
  return Guarded(mask, kErklaerung, kFailed, [&] {
    StatistikErgebnis ergebnis = StatistikBuchen(
        mask, StatistikStufen::Abrechnung, table, recordDefinition, keyNumber, month, year, user,
        {amount, billedAmount, units, billedUnits}, kind, sign, sameUsers != 0);
    return ergebnis == StatistikErgebnis::Gebucht ? kDone : kFailed;
  });
}

KVI_EXPORT int DeleteSP(CKVI_Window* mask, const char* table, const char* recordDefinition,
                        int keyNumber, const char* secondTable, const char* secondRecordDefinition,
                        short secondKeyNumber, int32_t timeBill) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, ""};
  return Guarded(mask, kErklaerung, kFailed, [&] {
    return SplitsLoeschen(mask, table, recordDefinition, keyNumber, "D_TBTS_TBTB_AUTO", timeBill,
                          secondTable, secondRecordDefinition, secondKeyNumber, true);
  });
}

KVI_EXPORT int DeleteSP2(CKVI_Window* mask, const char* table, const char* recordDefinition,
                         short keyNumber, int32_t split) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, ""};
  return Guarded(mask, kErklaerung, kFailed, [&] {
    return SplitsLoeschen(mask, table, recordDefinition, keyNumber, "D_TBS2_TBTS_AUTO", split,
                          nullptr, nullptr, 0, false);
  });
}
