#include "feecalc32/rvg_entry/increase_and_rate.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/gate.h"
#include "feecalc32/fees/fee_position.h"
#include "feecalc32/messages.h"
#include "sheetcore/money/minimum_fee.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

namespace {

constexpr int kTextZeile = 61;  // a description line of the increase mask, read with its NUL

// Nr. 1008 VV: 0,3 (30 %) for every further client, the increases together at most the double
// (a rate of 2,0, twice a fixed fee or a frame's bounds): the fee is at most trebled, which 0,3
// reaches with seven further clients, eight in all.
constexpr long kAuftraggeberBisVerdreifacht = 8;
constexpr double kHoechstFaktor = 3;

constexpr std::string_view kErhoehungNach = "Erhöhung gem. Nr. 1008 VV, § 7 RVG";

// A description line that holds the increase text of some number of clients.
bool IstErhoehungsText(std::string_view zeile) {
  return zeile.ends_with(kErhoehungNach);
}

}  // namespace

std::string ErhoehungsText(long auftraggeber) {
  static const std::string kText = "30 % " + std::string(kErhoehungNach);
  const long weitere = auftraggeber - 1;
  if (weitere < 1) return "";  // one client (or none named): no increase
  if (weitere == 1) return kText;
  // The double increase only where 30 % for each further client reach it; five to seven clients
  // (120 % to 180 %) were once called the double.
  if (auftraggeber >= kAuftraggeberBisVerdreifacht)
    return "Doppelte Erhöhung gem. Nr. 1008 VV, § 7 RVG";
  return std::to_string(weitere) + " * " + kText;
}

double ErhoehungsFaktor(long auftraggeber, double satz) {
  if (auftraggeber <= 1) return 1;  // one client (or none named): no increase
  if (auftraggeber >= kAuftraggeberBisVerdreifacht) return kHoechstFaktor;
  // A rate above 0,3 reaches the treble with fewer clients; the increases never go beyond it.
  return std::min(static_cast<double>(auftraggeber - 1) * satz + 1, kHoechstFaktor);
}

// Mode 9: the text of the increase, into the line below the last of items 2 and 3 that holds
// text; nothing when both are empty or there is no further client. A negative number of clients
// is refused with a box.
// Items: 1 number of clients (integer), 2-4 three consecutive description lines.
bool AuftraggeberGueltig(CKVI_Window* mask, long auftraggeber) {
  if (auftraggeber >= 0) return true;
  const std::string text = "Die Zahl der Auftraggeber " + std::to_string(auftraggeber) +
                           " kann nicht negativ sein. Es wurde nichts geändert.";
  Verweigern(mask, text, kFailed, "Fehler");
  return false;
}

// Mode 9: the text of the increase for several clients written into the description lines.
// Items: 1 number of clients (integer), 2-4 three consecutive description lines.
int ErhoehungsTextSchreiben(CKVI_Window* mask, const Args& args) {
  const long auftraggeber = static_cast<int32_t>(
      MaskenAnzahl(mask, 0, args.Field(1), "Die Zahl der Auftraggeber", kvi::kJedeNummer).Wert());
  if (!AuftraggeberGueltig(mask, auftraggeber)) return kDone;
  const std::string text = ErhoehungsText(auftraggeber);
  if (text.empty()) return kDone;
  const std::string dritte = ReadText(mask, 0, args.Field(3), kTextZeile);
  const std::string vierte = ReadText(mask, 0, args.Field(4), kTextZeile);
  // The increase stands once: an increase text that a call before wrote (for this or another
  // number of clients) is replaced where it stands, not followed by a second one.
  if (IstErhoehungsText(dritte))
    WriteText(mask, 0, args.Field(3), text);
  else if (IstErhoehungsText(vierte) || !dritte.empty())
    WriteText(mask, 0, args.Field(4), text);
  else if (!ReadText(mask, 0, args.Field(2), kTextZeile).empty())
    WriteText(mask, 0, args.Field(3), text);
  return kDone;
}

// Mode 10: four amounts of a frame fee raised for several clients (0 or 1 client: factor 1; a
// negative number is refused with a box and nothing changes).
// Items: 1 increase rate per further client (double), 2 number of clients (integer), 3-6 the
// amounts (doubles), written back.
int VierBetraegeErhoehen(CKVI_Window* mask, const Args& args) {
  const long auftraggeber = static_cast<int32_t>(
      MaskenAnzahl(mask, 0, args.Field(2), "Die Zahl der Auftraggeber", kvi::kJedeNummer).Wert());
  if (!AuftraggeberGueltig(mask, auftraggeber)) return kDone;
  const double faktor =
      ErhoehungsFaktor(auftraggeber, MaskenZahl(mask, 0, args.Field(1), "Der Erhöhungssatz",
                                                kvi::Gebuehrensatz(kvi::Gebuehrenrecht::kRvg))
                                         .Wert());
  for (int item = 3; item <= 6; ++item)
    WriteDouble(mask, 0, args.Field(item),
                MaskenZahl(mask, 0, args.Field(item), "Der Betrag").Wert() * faktor);
  return kDone;
}

// Mode 16: the fee of a rate for the values of the instance that holds the selected line, with
// the minimum fee of the catalogue version, without maximum and without value limits.
// Items: 1 catalogue version (E, first character), 2 the cost sheet (P), 3 currency (P), 4 the
// rate (E), 5 the result (E, double).
int GebuehrDesSatzes(CKVI_Window* mask, const Args& args) {
  FieldInfo blatt(mask, -1, args.Field(2));
  const TListBox* liste = blatt.List();
  if (!liste) return ListeFehlt(mask, 2, -1, kFailedNegative);
  const std::string version = ReadText(mask, 0, args.Field(1), 2);
  if (!RvgVersionGueltig(mask, version.empty() ? '\0' : version[0])) return kDone;
  const std::string waehrung = ReadText(mask, -1, args.Field(3), 5);
  GebuehrPosition p;
  WertZeilenLesen(liste, liste->GetSelIndex(), &p, waehrung.c_str());
  if (p.Wert[0] < 0) return OhneWertMelden(mask, p, kFailedNegative);
  p.Satz = MaskenZahl(mask, 0, args.Field(4), "Der Gebührensatz",
                      kvi::Gebuehrensatz(kvi::Gebuehrenrecht::kRvg))
               .Wert();
  p.RvgVersion = version.empty() ? ' ' : version[0];
  p.MinGebuehr = mindestgebuehr::DerVersion(p.RvgVersion);
  p.GebuehrArt = p.WertArt[0];
  const double gebuehr = GebuehrPositionBerechnen(mask, &p, 1.0, 0, 0, waehrung.c_str());
  // A BRAGO kind of the value row prices the rate without denominator: reported there.
  if (gebuehr == kFailedNegative) return kFailedNegative;
  WriteDouble(mask, 0, args.Field(5), gebuehr);
  return kDone;
}

// Mode 21: the choice of how the increase is treated, nothing selected. Items: 1 the list.
int ErhoehungsBehandlungFuellen(CKVI_Window* mask, const Args& args) {
  FieldInfo feld(mask, 0, args.Field(1));
  TListBox* liste = feld.List();
  if (!liste) return kDone;
  liste->AddString("volle Erhöhungsgebühr");
  liste->InsertString("Berücksichtigung der Obergrenze", 0);
  liste->InsertString("ohne Erhöhungsgebühr", 0);
  return kDone;
}

}  // namespace kvi
