#include "sheetcore/bookkeeping/time_bill_reversal.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/record_access.h"

namespace kvi::buchhaltung {

namespace {

// The mode of UpdateFile that returns a time-sheet entry to the unbilled state.
constexpr int kEintragFreigeben = 7;

// A field of a time-billing record by name: 0 where the layout lacks it. An amount that is no
// finite number or lies beyond the largest refuses the step (Verweigert) with the record named
// by `welcher`.
class Felder {
 public:
  Felder(const Record& satz, std::string welcher) : satz_(satz), welcher_(std::move(welcher)) {}
  // A user's or a record's number, only compared or handed on.
  int32_t Kennzahl(const char* name) const {
    TRECORDFIELD f;
    return satz_.FieldByName(name, f) && f.length == 4 ? SatzKennzahl(satz_, f.offset) : 0;
  }
  double Zahl(const char* name, std::string_view was) const {
    TRECORDFIELD f;
    if (!satz_.FieldByName(name, f) || f.length != 8) return 0.0;
    return SatzZahl(satz_, f.offset, was, kJederBetrag, welcher_).Wert();
  }
  unsigned short Tag(const char* name) const {
    TRECORDFIELD f;
    TSQLDATE datum{};
    if (!satz_.FieldByName(name, f) || f.length != sizeof datum) return KVI_NO_DATE;
    std::memcpy(&datum, satz_.Data() + f.offset, sizeof datum);
    return SQLDateToJulianDate(datum);
  }

 private:
  const Record& satz_;
  std::string welcher_;
};

}  // namespace

namespace {

// Dissolves the time bill in the record buffer of `rechnung`: its splits, the statistics and
// release of its entries, the bill itself.
Ausgang EineAufloesen(CKVI_Window* mask, const Args& args, const Tripel& t, Record& rechnung,
                      std::string_view nummer, ZeitRechnungWerte& werte,
                      const ZeitDienste& dienste) {
  const int32_t zeitRechnung = SatzKennzahl(rechnung, 0);
  werte.betrag += Felder(rechnung, "Rechnung " + std::string(TrimEnd(nummer)))
                      .Zahl("D_TBTB_AMOUNT", "Der Betrag");

  const Tripel split = TripelAb(args, t.item + 3);
  const Tripel zweite = TripelAb(args, t.item + 6);
  const Tripel statistik = TripelAb(args, t.item + 9);
  const Tripel blatt = TripelAb(args, t.item + 12);
  const int aenderSchluessel = static_cast<int>(args.Long(t.item + 15));

  // A bill without splits is no failure; 1000 follows a failure DeleteSP has reported.
  const int geloescht = dienste.deleteSP(
      mask, split.tabelle.c_str(), split.satzart.c_str(), split.schluessel, zweite.tabelle.c_str(),
      zweite.satzart.c_str(), static_cast<short>(zweite.schluessel), zeitRechnung);
  if (geloescht == kFailed) return Fehler(Schritt::Gemeldet, kFailed, split.tabelle);
  if (geloescht != ISAM_OK && geloescht != ISAM_KEY_NOT_FOUND && geloescht != ISAM_END_OF_FILE)
    return Fehler(Schritt::Puffer, geloescht, split.tabelle);

  // The entries first: releasing one takes it out of the bill's key.
  std::vector<ZeitEintrag> eintraege;
  Record eintrag(mask, blatt.tabelle, blatt.satzart, blatt.schluessel);
  TRECORDFIELD zuRechnung;
  if (!eintrag.FieldByName("D_TBSH_TBTB_AUTO", zuRechnung) || zuRechnung.length != 4)
    return Fehler(Schritt::Lesen, ISAM_UNKNOWN_NAME, blatt.tabelle);
  eintrag.FillKey('\0');
  eintrag.SetKey(0, std::string_view(reinterpret_cast<const char*>(&zeitRechnung), 4));
  for (int status = eintrag.Read(ISAM_GET_EQUAL);
       status == ISAM_OK && SatzKennzahl(eintrag, zuRechnung.offset) == zeitRechnung;
       status = eintrag.Read(ISAM_GET_NEXT)) {
    const Felder f(eintrag, "Eintrag " + std::to_string(SatzKennzahl(eintrag, 0)));
    eintraege.push_back({SatzKennzahl(eintrag, 0), f.Kennzahl("D_TBSH_OWNER_USER"),
                         f.Kennzahl("D_TBSH_UMSATZ_USER"), f.Zahl("D_TBSH_AMOUNT", "Der Betrag"),
                         f.Zahl("D_TBSH_AB_AMOUNT", "Der abgerechnete Betrag"),
                         f.Zahl("D_TBSH_UNIT", "Die Zeiteinheiten"),
                         f.Zahl("D_TBSH_AB_UNIT", "Die abgerechneten Zeiteinheiten"),
                         f.Tag("D_TBSH_DATE"), f.Tag("D_TBSH_BI_DATE")});
    werte.freigegeben += eintraege.back().betrag;
  }

  for (const ZeitEintrag& e : eintraege) {
    if (dienste.statistik(statistik, e) != kDone)
      return Fehler(Schritt::Gemeldet, kFailed, statistik.tabelle);
    if (dienste.updateFile(mask, blatt.tabelle.c_str(), blatt.satzart.c_str(),
                           static_cast<short>(aenderSchluessel), kEintragFreigeben, e.nummer, "",
                           KVI_NO_DATE, nullptr, 0, nullptr, 0, 0.0, nullptr, 0.0, 0.0, nullptr,
                           nullptr, nullptr, nullptr, nullptr) != kDone)
      return Fehler(Schritt::Gemeldet, kFailed, blatt.tabelle);
  }

  if (int status = rechnung.Delete(); status != ISAM_OK)
    return Fehler(Schritt::Loeschen, status, t.tabelle);
  return {};
}

}  // namespace

Ausgang ZeitRechnungAufloesen(CKVI_Window* mask, const Args& args, const Tripel& t,
                              std::string_view rechnungsNummer, int32_t beteiligter,
                              ZeitRechnungWerte& werte, const ZeitDienste& dienste) {
  Record rechnung(mask, t.tabelle, t.satzart, t.schluessel);
  const std::string nummer = RechnungsNummerFeld(rechnungsNummer);
  // Every time bill of the invoice and debtor: each read anew after the one before is deleted.
  for (;;) {
    rechnung.FillKey('\0');
    rechnung.SetKey(0, nummer);
    rechnung.SetKey(kRechnungsNummerLaenge,
                    std::string_view(reinterpret_cast<const char*>(&beteiligter), 4));
    const int status = rechnung.Read(ISAM_GET_EQUAL);
    if (status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE || status == ISAM_FILE_NOT_FOUND)
      return {};  // none (left)
    if (status != ISAM_OK) return Fehler(Schritt::Lesen, status, t.tabelle);
    werte.gefunden = true;
    if (Ausgang e = EineAufloesen(mask, args, t, rechnung, nummer, werte, dienste); !e.Gut())
      return e;
  }
}

}  // namespace kvi::buchhaltung
