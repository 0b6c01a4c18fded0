// KaViZvZURRECH: how two amounts of the mask fall onto a claims account, and the totals by kind.
// Items (fields unless said otherwise): 0 the transfer definition of the account's entry, 1
// that of the booking-symbol record (its first 8 characters), 2 the claim account, 3 the debtor
// (0 all), 4 the first amount A, 5 the second amount B (receives what is left of it), 6 to 13
// the totals, 14 the cut-off date, 15 "1" when VAT is added on top, 16 optionally the VAT of the
// "H" and "F" symbols, 17 and 18 optionally the class-2 totals, 19 optionally a field whose "@"
// selects the variant, 20 and 21 optionally the first stretch at 16 % and above. The result is
// 0 in every case; nothing is written after a reported failure.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/mask_function.h"
#include "common/table_names.h"
#include "enforce32/account_allocation/allocation_totals.h"
#include "enforce32/amounts/field_numbers.h"
#include "enforce32/claims_account/settings_call.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "maskwin3/maskwin3.h"

namespace kvi::zv {

namespace {

int Zurechnen(CKVI_Window* mask, const Args& args) {
  auto feld = [&](int item) { return args.Has(item) ? args.Field(item) : 0; };
  const int symbolLaenge = mask->KVI_GetRecordLng(kvi::tabelle::kZVSYM, kvi::tabelle::kZVSYMS);
  const int eintragLaenge = mask->KVI_GetRecordLng(kvi::tabelle::kMAND3, kvi::tabelle::kMAND3SA);
  if (symbolLaenge <= 0 || eintragLaenge < 128) return Abweisen(mask, kMsgSecondBuffer, " ", kDone);

  Zuordnung z;
  std::vector<char> eintrag, symbol;
  if (!Gebunden(mask, args.Text(1), symbol, 8) || !Gebunden(mask, args.Text(0), eintrag, 4))
    return Abweisen(mask, kMsgNoTableMapping, " ", kDone);
  z.konto = GespeicherteKennzahl(std::string_view(eintrag.data(), 4));
  z.praefix.assign(symbol.data(), 8);
  z.forderungskonto = ReadText(mask, 0, feld(2), 3);
  z.forderungskonto.resize(2, ' ');
  z.schuldner = MaskenKennzahl(mask, 0, feld(3));
  if (!FeldZahl(mask, feld(4), "Der erste Betrag", kBetragAbNull, z.a) ||
      !FeldZahl(mask, feld(5), "Der zweite Betrag", kBetragAbNull, z.b))
    return kDone;
  z.stichtag = ReadDate(mask, 0, feld(14));
  z.ustDazu = ReadText(mask, 0, feld(15), 2) == "1";
  z.variante = Gegeben(args, 19) && ReadText(mask, 0, feld(19), 2).compare(0, 1, "@") == 0;

  Summen s;
  if (!ZuordnungBerechnen(mask, z, s)) return kDone;
  const double felder[][2] = {{6, s.t1},  {7, s.k1},  {8, s.n1},  {9, s.ust16},
                              {10, s.t2}, {11, s.k2}, {12, s.n2}, {13, s.ust15Hoch}};
  for (const auto& [item, wert] : felder) WriteDouble(mask, 0, feld(static_cast<int>(item)), wert);
  if (s.t2 > 0 || s.k2 > 0 || s.n2 > 0) WriteDouble(mask, 0, feld(5), z.b - s.d);
  if (Gegeben(args, 16) && s.ustHF > 0) WriteDouble(mask, 0, feld(16), s.ustHF);
  const double optional[][2] = {{17, s.klasse2a}, {18, s.klasse2b}, {20, s.t16}, {21, s.tHoch}};
  for (const auto& [item, wert] : optional)
    if (Gegeben(args, static_cast<int>(item)))
      WriteDouble(mask, 0, feld(static_cast<int>(item)), wert);
  return kDone;
}

}  // namespace

}  // namespace kvi::zv

KVI_EXPORT int KaViZvZURRECH(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::NeueNummer, "F5-13 F16-18 F20-21"};
  kvi::zv::Geschuetzt(mask, args, kErklaerung, kvi::kDone,
                      [&] { return kvi::zv::Zurechnen(mask, kvi::Args(args)); });
  return kvi::kDone;
}
