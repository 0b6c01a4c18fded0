// The split of a billed time bill by sales user (TBTBILSP) and, within each, by owner (TBBILSP2).
#include "feecalc32/time_billing/time_bill_split.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/record_access.h"
#include "feecalc32/exports.h"

namespace kvi {
namespace {

// The positions of one sales user, and within them the sum of each owner.
struct Gruppe {
  // The caller's sales user, which is the grouping key. The split record stores the number
  // GetUserForSalesStatistic returns for it, which may differ.
  int32_t umsatzBenutzer = 0;
  double summe = 0;
  // Runs parallel to eignerSummen: entry k there is the sum of owner k here. Both grow together
  // and are later handed on as two spans of equal length.
  std::vector<int32_t> eigner;
  std::vector<double> eignerSummen;
};

// The groups of the positions in the order in which their sales users first appear; the owners
// of a group in the order in which they first appear within it.
std::vector<Gruppe> Gruppen(std::size_t n, std::span<const int32_t> eigner,
                            std::span<const double> betraege,
                            std::span<const int32_t> umsatzBenutzer) {
  std::vector<Gruppe> gruppen;
  for (std::size_t i = 0; i < n; ++i) {
    // A linear search keeps the order of first appearance, which a sorted map would lose. Sales
    // users 1, 2, 1, 3, 1 give the groups 1, 2, 3.
    auto g = std::find_if(gruppen.begin(), gruppen.end(),
                          [&](const Gruppe& x) { return x.umsatzBenutzer == umsatzBenutzer[i]; });
    if (g == gruppen.end()) {
      gruppen.emplace_back().umsatzBenutzer = umsatzBenutzer[i];
      // The append may move the vector's storage, so the iterator is taken anew before it is used
      // below.
      g = gruppen.end() - 1;
    }
    // Summed unrounded: 0.1 and 0.025 stay 0.125 in the split record, and only the owner records
    // round.
    g->summe += betraege[i];
    auto e = std::find(g->eigner.begin(), g->eigner.end(), eigner[i]);
    if (e == g->eigner.end()) {
      g->eigner.push_back(eigner[i]);
      // The new owner starts at 0 and gets its first amount from the common addition below, just
      // like an owner already found.
      g->eignerSummen.push_back(0.0);
      e = g->eigner.end() - 1;
    }
    g->eignerSummen[static_cast<std::size_t>(e - g->eigner.begin())] += betraege[i];
  }
  return gruppen;
}

// An amount in per cent of the net fee share; 0 when there is no share.
double AnteilProzent(double betrag, double netto) {
  // The comparison also catches a negative share, not just the division by zero. Example: 50 of
  // 300 is 16.666..., stored as 16.67.
  return netto > 0 ? Runden(betrag / netto * 100.0) : 0.0;
}

// The texts that GetUserForSalesStatistic hands over, freed with the object.
struct Benutzertexte {
  // Ownership lies here once the call has filled the pointers, so an object must not be copied:
  // both copies would free the same text.
  char* kostenstelle = nullptr;
  char* anwaltskuerzel = nullptr;
  ~Benutzertexte() {
    std::free(kostenstelle);
    std::free(anwaltskuerzel);
  }
};

// The first `n` characters of a text of the office core (none for a null text).
std::string_view Anfang(const char* text, std::size_t n) {
  // A shorter text comes back whole. The view points into the text and must be used before its
  // Benutzertexte goes out of scope.
  return text ? std::string_view(text).substr(0, n) : std::string_view();
}

// Finds the fields of a split record by name; false after the message of FeldUnbekannt.
template <std::size_t N>
bool FelderSuchen(CKVI_Window* mask, const Record& satz, const char* const (&namen)[N],
                  TRECORDFIELD (&felder)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (!satz.FieldByName(namen[i], felder[i])) {
      FeldUnbekannt(mask, satz, namen[i], 0, kFailed);
      return false;
    }
  return true;
}

}  // namespace

int32_t AufteilungSchreiben(CKVI_Window* mask, const char* table, const char* recordDefinition,
                            short keyNumber, int32_t zeitRechnung, int32_t umsatzBenutzer,
                            double betrag, double prozent) {
  // The failure result is -1 and not kFailed, because 1000 can be the number of a real record.
  return GuardedInside(mask, kAufteilungFehlt, [&]() -> int32_t {
    Record satz(mask, table ? table : "", recordDefinition ? recordDefinition : "", keyNumber);
    static const char* const kNamen[] = {"D_TBTS_TBTB_AUTO", "D_TBTS_US_AUTO", "D_TBTS_RAEKZ",
                                         "D_TBTS_KOSTST",    "D_TBTS_WANTEIL", "D_TBTS_PANTEIL"};
    TRECORDFIELD f[6];
    if (!FelderSuchen(mask, satz, kNamen, f)) return kAufteilungFehlt;
    // These names bind by position, so their order must follow kNamen; swapping two would write
    // values into the wrong fields.
    auto& [rechnung, benutzer, kuerzel, kostenstelle, wanteil, panteil] = f;

    Benutzertexte texte;
    const int32_t statistikBenutzer =
        GetUserForSalesStatistic(mask->KVI_ReturnDatabasePointer(), umsatzBenutzer,
                                 &texte.kostenstelle, &texte.anwaltskuerzel, 0);
    satz.Fill('\0');
    // The record's own number stands at offset 0. It goes in as 0, and the number the database
    // assigned is read from there after the insert.
    satz.SetLong(0, 0);
    satz.SetLong(rechnung.offset, zeitRechnung);
    satz.SetLong(benutzer.offset, statistikBenutzer);
    satz.SetText(kuerzel.offset, kuerzel.length, Anfang(texte.anwaltskuerzel, 3));
    satz.SetText(kostenstelle.offset, kostenstelle.length, Anfang(texte.kostenstelle, 5));
    satz.SetDouble(wanteil.offset, betrag);
    satz.SetDouble(panteil.offset, prozent);
    if (satz.Insert() != ISAM_OK)
      return Report(mask, kMsgNotInserted, satz.Table().c_str(), kAufteilungFehlt);
    return SatzKennzahl(satz, 0);
  });
}

int AufteilungDetailSchreiben(CKVI_Window* mask, const char* table, const char* recordDefinition,
                              short keyNumber, int32_t aufteilung, std::span<const int32_t> eigner,
                              std::span<const double> betraege, double netto) {
  return GuardedInside(mask, kFailed, [&] {
    Record satz(mask, table ? table : "", recordDefinition ? recordDefinition : "", keyNumber);
    static const char* const kNamen[] = {"D_TBS2_TBTS_AUTO", "D_TBS2_US_AUTO", "D_TBS2_KOSTST",
                                         "D_TBS2_WANTEIL", "D_TBS2_PANTEIL"};
    TRECORDFIELD f[5];
    if (!FelderSuchen(mask, satz, kNamen, f)) return kFailed;
    auto& [split, benutzer, kostenstelle, wanteil, panteil] = f;

    // Unequal spans are cut to the shorter one, so neither is read past its end.
    const std::size_t n = std::min(eigner.size(), betraege.size());
    for (std::size_t i = 0; i < n; ++i) {
      // Declared inside the loop so that each owner's text is freed before the next owner's is
      // fetched.
      Benutzertexte texte;
      GetUserForSalesStatistic(mask->KVI_ReturnDatabasePointer(), eigner[i], &texte.kostenstelle,
                               nullptr, 0);
      // The percentage is taken from this rounded amount: 0.125 becomes 0.13, which is 1.3 per
      // cent of 10, while the split record above it shows 1.25.
      const double anteil = Runden(betraege[i]);
      // One record buffer serves all owners, so it is cleared and its number set back to 0 each
      // time; otherwise values of the previous insert would remain.
      satz.Clear();
      satz.SetLong(0, 0);
      satz.SetLong(split.offset, aufteilung);
      // The owner's own number is stored here; unlike in the split record, the user number
      // returned by GetUserForSalesStatistic is not used.
      satz.SetLong(benutzer.offset, eigner[i]);
      satz.SetText(kostenstelle.offset, kostenstelle.length, Anfang(texte.kostenstelle, 5));
      satz.SetDouble(wanteil.offset, anteil);
      satz.SetDouble(panteil.offset, AnteilProzent(anteil, netto));
      if (satz.Insert() != ISAM_OK) return Report(mask, kMsgNotInserted, satz.Table().c_str());
    }
    return kDone;
  });
}

int ZeitRechnungAufteilen(CKVI_Window* mask, const char* table, const char* recordDefinition,
                          short keyNumber, const char* secondTable,
                          const char* secondRecordDefinition, short secondKeyNumber,
                          int32_t zeitRechnung, int anzahl, std::span<const int32_t> eigner,
                          std::span<const double> betraege, std::span<const int32_t> umsatzBenutzer,
                          double netto) {
  return GuardedInside(mask, kFailed, [&] {
    // A negative count becomes 0 before the cast, since as an unsigned value it would be huge and
    // the array lengths would decide instead.
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(anzahl, 0)), eigner.size(),
                                    betraege.size(), umsatzBenutzer.size()});
    const std::vector<Gruppe> gruppen = Gruppen(n, eigner, betraege, umsatzBenutzer);

    MaskenTransaktion transaktion(mask);
    if (transaktion.Fehler()) return Report(mask, kMsgNotInserted, table);
    bool fehler = false;
    // Without positions there are no groups: the loop is skipped, the empty transaction is closed
    // and the result is 0.
    for (const Gruppe& g : gruppen) {
      // The split record has to come first, because its new number links the owner records to it.
      // For sales user 1 with 100, 60 and 40 on a share of 300 it gets 200 and 66.67 per cent.
      const int32_t aufteilung =
          AufteilungSchreiben(mask, table, recordDefinition, keyNumber, zeitRechnung,
                              g.umsatzBenutzer, g.summe, AnteilProzent(g.summe, netto));
      if (aufteilung == kAufteilungFehlt) {
        // The failure is only remembered, so that later sales users are still tried and their
        // failures reported in the same call.
        fehler = true;
        continue;
      }
      if (AufteilungDetailSchreiben(mask, secondTable, secondRecordDefinition, secondKeyNumber,
                                    aufteilung, g.eigner, g.eignerSummen, netto) != kDone)
        fehler = true;
    }
    // Reported where it failed; leaving the scope takes the whole split back.
    if (fehler) return kFailed;
    // Reached only when every insert succeeded; a failure to close the transaction is reported
    // under the split table's name.
    if (transaktion.Abschliessen() != ISAM_OK) return Report(mask, kMsgNotInserted, table);
    return kDone;
  });
}

}  // namespace kvi
