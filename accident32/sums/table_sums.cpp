// Sums over the records of an accident file in a table that the host names: the damage amounts
// by recipient (amount texts) and the payments and deductions by kind letter (amounts as
// doubles, taken without their sign).
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "accident32/amounts/entered_amounts.h"
#include "accident32/exports.h"
#include "accident32/tables/caller_tables.h"
#include "common/gate.h"

namespace kvi::unfall {

namespace {

// The recipients of KaViUnfSchadensPos, compared over 14 characters, in the order of the result
// items 7 to 12.
constexpr std::array<std::string_view, 6> kEmpfaenger = {"Werkstatt     ", "Leihwagenfirma",
                                                         "Abschleppfirma", "Gutachter     ",
                                                         "Kreditinstitut", "Mandant       "};
constexpr std::size_t kEmpfaengerVergleich = 14;

// The kind letters of KaViUnfSchadensGeld in the order of the result items from 8: mode 0 and
// every other mode.
constexpr std::string_view kArtenModus0 = "ACDBE3";
constexpr std::string_view kArtenSonst = "9";

// The table of a file's records that items `tabelle` to `tabelle` + 2 name, with the fields whose
// numbers items `felder` to `felder` + 2 give: the file number (4 bytes), the kind and the amount
// (`betragsLaenge` bytes, 0 any). None after message 14232.
struct AktenTabelle {
  Record satz;
  TRECORDFIELD akte, art, betrag;
  int status = ISAM_OK;  // the read that ended the last walk
};
std::optional<AktenTabelle> AktenTabelleDerItems(CKVI_Window* mask, const Args& args, int tabelle,
                                                 int felder, int betragsLaenge) {
  std::optional<Record> satz = TabelleDerItems(mask, args, tabelle);
  if (!satz) return std::nullopt;
  AktenTabelle t{std::move(*satz), {}, {}, {}};
  if (!FeldDesItems(mask, t.satz, args, felder, 4, t.akte) ||
      !FeldDesItems(mask, t.satz, args, felder + 1, 0, t.art) ||
      !FeldDesItems(mask, t.satz, args, felder + 2, betragsLaenge, t.betrag))
    return std::nullopt;
  return t;
}

// Walks the records of file `akte` in key order: from the first record of the key "file number
// and blanks" (`operation`: get equal or get greater or equal) on while the record belongs to the
// file. `satzLesen` takes each record and answers false to stop the walk. The status of the read
// that ended the walk stays in `t.status` (a record that could not be read is no record less).
template <class SatzLesen>
void AkteDurchlaufen(AktenTabelle& t, int32_t akte, int operation, SatzLesen satzLesen) {
  t.satz.FillKey(' ');
  t.satz.SetKey(0, ZahlBytes(akte));
  for (t.status = t.satz.Read(operation);
       t.status == ISAM_OK && SatzKennzahl(t.satz, t.akte.offset) == akte;
       t.status = t.satz.Read(ISAM_GET_NEXT))
    if (!satzLesen()) return;
}

// Items 0 file number (integer field), 1-3 table, 4-6 field numbers (file number, kind text,
// amount text); 7 to 12 receive the sums of the amounts of the recipients "Werkstatt",
// "Leihwagenfirma", "Abschleppfirma", "Gutachter", "Kreditinstitut" and "Mandant".
int SchadensPositionen(CKVI_Window* mask, const Args& args) {
  std::optional<AktenTabelle> t = AktenTabelleDerItems(mask, args, 1, 4, 0);
  if (!t) return kFailed;

  std::array<double, kEmpfaenger.size()> summen{};
  bool abgelehnt = false;
  AkteDurchlaufen(*t, MaskenKennzahl(mask, 0, args.Field(0)), ISAM_GET_EQUAL, [&] {
    std::string empfaenger(t->satz.Text(t->art).substr(0, kEmpfaengerVergleich));
    empfaenger.resize(kEmpfaengerVergleich, ' ');
    for (std::size_t k = 0; k < kEmpfaenger.size(); ++k) {
      if (empfaenger != kEmpfaenger[k]) continue;
      double wert = 0;
      const std::string_view text = t->satz.Text(t->betrag);
      if (!TextBetrag(mask, text, "Der Betrag der Schadensposition", kKleinsterBetrag,
                      kHoechsterBetrag, wert)) {
        abgelehnt = true;
        return false;
      }
      summen[k] += wert;
    }
    return true;
  });
  if (abgelehnt || LeseFehler(mask, t->satz, t->status)) return kFailed;
  for (double summe : summen)
    if (!ZahlImBereich(mask, "Die Summe", summe, kKleinsterBetrag, kHoechsterBetrag))
      return kFailed;
  for (std::size_t k = 0; k < summen.size(); ++k)
    WriteDouble(mask, 0, args.Field(7 + static_cast<int>(k)), summen[k]);
  return kDone;
}

// Items 0 mode (a number), 1 file number (integer field), 2-4 table, 5-7 field numbers (file
// number, kind, amount as a double); mode 0: 8 to 13 receive the sums of the kinds 'A', 'C',
// 'D', 'B', 'E' and '3'; any other mode: 8 the sum of kind '9'. Amounts count without their
// sign.
int SchadensGelder(CKVI_Window* mask, const Args& args) {
  const std::string_view arten = args.Long(0) == 0 ? kArtenModus0 : kArtenSonst;
  std::optional<AktenTabelle> t = AktenTabelleDerItems(mask, args, 2, 5, 8);
  if (!t) return kFailed;

  std::array<double, kArtenModus0.size()> summen{};
  bool abgelehnt = false;
  AkteDurchlaufen(*t, MaskenKennzahl(mask, 0, args.Field(1)), ISAM_GET_GREATER_OR_EQUAL, [&] {
    const std::size_t k = arten.find(t->satz.Char(t->art.offset));
    if (k == std::string_view::npos) return true;
    const Geprueft<double> gelesen =
        SatzZahl(t->satz, t->betrag.offset, "Der Betrag", {kKleinsterBetrag, kHoechsterBetrag});
    if (!gelesen) {
      AblehnungMelden(mask, gelesen.Fehler());
      abgelehnt = true;
      return false;
    }
    const double wert = *gelesen;
    summen[k] += std::fabs(wert);
    return true;
  });
  if (abgelehnt || LeseFehler(mask, t->satz, t->status)) return kFailed;
  for (std::size_t k = 0; k < arten.size(); ++k)
    if (!ZahlImBereich(mask, "Die Summe", summen[k], 0, kHoechsterBetrag)) return kFailed;
  for (std::size_t k = 0; k < arten.size(); ++k)
    WriteDouble(mask, 0, args.Field(8 + static_cast<int>(k)), summen[k]);
  return kDone;
}

}  // namespace

}  // namespace kvi::unfall

KVI_EXPORT int KaViUnfSchadensPos(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F7-12"};
  return kvi::Guarded(mask, args, kErklaerung, kvi::kFailed,
                      [&] { return kvi::unfall::SchadensPositionen(mask, kvi::Args(args)); });
}

KVI_EXPORT int KaViUnfSchadensGeld(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F8-13"};
  return kvi::Guarded(mask, args, kErklaerung, kvi::kFailed,
                      [&] { return kvi::unfall::SchadensGelder(mask, kvi::Args(args)); });
}
