// Short texts of the accident letters composed from mask fields: an address line from name and
// address parts, a vehicle model, a person's full name, the postal address of the German
// green-card bureau and the competent court for a claim value. Parts are read with the limits
// of their fields (the terminating zero included), their trailing blanks cut; a part of blanks
// only is empty. A composed text longer than its target field is refused with a message naming
// it, and the field stays as it was: an address, a name or a court is never cut.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "accident32/amounts/entered_amounts.h"
#include "accident32/exports.h"
#include "accident32/guarded_handler.h"
#include "common/gate.h"
#include "sheetcore/money/euro_rate.h"
#include "winapi/clock.h"

namespace kvi::unfall {

namespace {

std::string Teil(CKVI_Window* mask, const Args& args, int item, int grenze) {
  std::string text = ReadText(mask, 0, args.Field(item), grenze);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The whole text of a field, as far as the field's length goes.
std::string FeldText(CKVI_Window* mask, int feld) {
  const int laenge = FeldLength(mask, 0, feld);
  return ReadText(mask, 0, feld, laenge > 0 ? laenge + 1 : 1024);
}

// Writes `text` (what it is, `was`) into the field. A text longer than the field is refused with
// the gate's message and the field keeps its text (false); only blanks behind the last word may
// fall off at the field's end.
bool TextSchreiben(CKVI_Window* mask, int feld, std::string text, const char* was) {
  const int laenge = FeldLength(mask, 0, feld);
  if (laenge > 0 && text.size() > static_cast<std::size_t>(laenge)) {
    const Geprueft<std::string> passt = TextLesen(text, was, static_cast<std::size_t>(laenge));
    if (!passt) {
      AblehnungMelden(mask, passt.Fehler());
      return false;
    }
    text.resize(laenge);
  }
  WriteText(mask, 0, feld, text);
  return true;
}
int Geschrieben(bool geschrieben) {
  return geschrieben ? kDone : kFailed;
}

// The non-empty parts joined by `trenner`.
std::string Verbunden(const std::vector<std::string>& teile, std::string_view trenner) {
  std::string text;
  for (const std::string& teil : teile) {
    if (teil.empty()) continue;
    if (!text.empty()) text += trenner;
    text += teil;
  }
  return text;
}

// Postal code and place: "12345 Ort", either alone when the other is empty.
std::string PlzOrt(const std::string& plz, const std::string& ort) {
  return Verbunden({plz, ort}, " ");
}

// Limits of the address parts of KaViUnfBildePlatzhalter.
constexpr int kVorsatz[] = {11, 21, 26};
constexpr int kName = 116;
constexpr int kStrasse = 51;
constexpr int kPlz = 11;
constexpr int kOrt = 51;

// Item 0 the kind (literal): "ADR" items 1-3 leading parts, 4 name, 5 street, 6 postal code,
// 7 place, 8 target: "Herrn Dr. Hans Meier, Hauptstr. 1, 12345 Berlin"; "NPO" 1 name, 2 postal
// code, 3 place, 4 target; "NO" 1 name, 2 place, 3 target; "SPO" 1 street, 2 postal code,
// 3 place, 4 target. Parts are separated only where both sides hold text. Any other kind
// empties the field of item 1.
int PlatzhalterBilden(CKVI_Window* mask, const Args& args) {
  const std::string art = args.Text(0);
  constexpr const char* kAnschrift = "Die Anschrift";
  if (art == "ADR") {
    std::string name;
    for (int i = 0; i < 3; ++i) {
      const std::string vorsatz = Teil(mask, args, 1 + i, kVorsatz[i]);
      if (!vorsatz.empty()) name += vorsatz + " ";
    }
    name += Teil(mask, args, 4, kName);
    const std::string ort = PlzOrt(Teil(mask, args, 6, kPlz), Teil(mask, args, 7, kOrt));
    return Geschrieben(TextSchreiben(
        mask, args.Field(8),
        Verbunden({name, Verbunden({Teil(mask, args, 5, kStrasse), ort}, ", ")}, ", "),
        kAnschrift));
  }
  if (art == "NPO") {
    const std::string ort = PlzOrt(Teil(mask, args, 2, kPlz), Teil(mask, args, 3, kOrt));
    return Geschrieben(TextSchreiben(
        mask, args.Field(4), Verbunden({Teil(mask, args, 1, kName), ort}, ", "), kAnschrift));
  }
  if (art == "NO")
    return Geschrieben(TextSchreiben(
        mask, args.Field(3),
        Verbunden({Teil(mask, args, 1, kName), Teil(mask, args, 2, kOrt)}, ", "), kAnschrift));
  if (art == "SPO") {
    const std::string ort = PlzOrt(Teil(mask, args, 2, kPlz), Teil(mask, args, 3, kOrt));
    return Geschrieben(TextSchreiben(
        mask, args.Field(4), Verbunden({Teil(mask, args, 1, kStrasse), ort}, ", "), kAnschrift));
  }
  return Geschrieben(TextSchreiben(mask, args.Field(1), "", kAnschrift));
}

// Items 0 target, 1 first part (0: none), 2 second and 3 third part: each part followed by a
// blank, an empty part too ("Golf GTI ").
int ModellVerbinden(CKVI_Window* mask, const Args& args) {
  std::string text;
  if (args.Long(1) != 0) text += FeldText(mask, args.Field(1)) + " ";
  for (int item : {2, 3}) text += FeldText(mask, args.Field(item)) + " ";
  return Geschrieben(TextSchreiben(mask, args.Field(0), text, "Das Fahrzeug"));
}

// Items 0 target, 1 to 4 the name parts, 5 kind (its first character): the parts joined by
// single blanks, an empty part adding nothing; the third part left out for kind '1'. An empty
// fourth part leaves the blank behind the part before it ("Dr. Hans ").
int NameVerbinden(CKVI_Window* mask, const Args& args) {
  auto teil = [&](int item) {
    std::string text = FeldText(mask, args.Field(item));
    return text.erase(text.find_last_not_of(' ') + 1);
  };
  const bool ohneDritten = ReadText(mask, 0, args.Field(5), 2).starts_with('1');
  std::string text;
  for (int item = 1; item <= 3; ++item)
    if (!teil(item).empty() && !(item == 3 && ohneDritten)) text += teil(item) + " ";
  return Geschrieben(TextSchreiben(mask, args.Field(0), text + teil(4), "Der Name"));
}

// Item 0 target: the postal address of the German green-card bureau.
int GrueneKarte(CKVI_Window* mask, const Args& args) {
  return Geschrieben(TextSchreiben(
      mask, args.Field(0),
      "\r\n\r\r\nDeutsches Büro Grüne Karte e.V.\r\nWilhelmstr. 43 / 43 G\r\n\r\n10117 Berlin",
      "Die Anschrift des Deutschen Büros Grüne Karte"));
}

// The claim value up to which the local court is competent (§ 23 Nr. 1 GVG), by the day the
// claim is brought (today): 10.000 DM until the euro, 5.000 EUR from 01.01.2002, 10.000 EUR from
// 01.01.2026. In the other currency the figure is converted at 1,95583.
struct Streitwertgrenze {
  std::chrono::year_month_day ab;
  double betrag;
  bool inDM;
};
constexpr Streitwertgrenze kAmtsgerichtBis[] = {
    {std::chrono::year{2002} / 1 / 1, 5'000, false},
    {std::chrono::year{2026} / 1 / 1, 10'000, false},
};
constexpr Streitwertgrenze kAmtsgerichtDM{std::chrono::year{1993} / 3 / 1, 10'000, true};

// The limit in the office's currency ("DM" or another: EUR) on `heute`.
double AmtsgerichtBis(std::chrono::year_month_day heute, bool dmBuero) {
  Streitwertgrenze grenze = kAmtsgerichtDM;
  for (const Streitwertgrenze& g : kAmtsgerichtBis)
    if (heute >= g.ab) grenze = g;
  if (grenze.inDM == dmBuero) return grenze.betrag;
  return dmBuero ? grenze.betrag * kDmJeEuro : grenze.betrag * kEuroJeDm;
}

// Items 0 target, 1 postal code and 2 place of the local court, 3 postal code and 4 place of
// the regional court, 5 claim value (double, in the office's currency): "Amtsgericht" up to the
// limit of the day inclusive, else "Landgericht", with the postal code as entered, a blank and
// the place.
int GerichtVerbinden(CKVI_Window* mask, const Args& args) {
  double wert = 0;
  if (!FeldBetrag(mask, args.Field(5), "Der Streitwert", 0, kHoechsterBetrag, wert)) return kFailed;
  char waehrung[8] = {};
  KVI_GetCurrency(waehrung);
  const std::chrono::year_month_day heute{std::chrono::floor<std::chrono::days>(Now())};
  const bool amtsgericht =
      wert <= AmtsgerichtBis(heute, std::string_view(waehrung) == "DM") + 0.005;
  const int erstes = amtsgericht ? 1 : 3;
  return Geschrieben(TextSchreiben(
      mask, args.Field(0),
      std::string("\r\r\n") + (amtsgericht ? "Amtsgericht" : "Landgericht") + "\r\n\r\n\r\n" +
          Teil(mask, args, erstes, kPlz) + " " + Teil(mask, args, erstes + 1, kOrt),
      "Das Gericht"));
}

}  // namespace

}  // namespace kvi::unfall

KVI_EXPORT int KaViUnfBildePlatzhalter(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F1 F3-4 F8"};
  return kvi::unfall::Geschuetzt(mask, args, kErklaerung, kvi::unfall::PlatzhalterBilden);
}
KVI_EXPORT int KaViUnfModellConcat(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F0"};
  return kvi::unfall::Geschuetzt(mask, args, kErklaerung, kvi::unfall::ModellVerbinden);
}
KVI_EXPORT int KaViUnfNameConcat(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F0"};
  return kvi::unfall::Geschuetzt(mask, args, kErklaerung, kvi::unfall::NameVerbinden);
}
KVI_EXPORT int KaViUnfHUKConcat(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F0"};
  return kvi::unfall::Geschuetzt(mask, args, kErklaerung, kvi::unfall::GrueneKarte);
}
KVI_EXPORT int KaViUnfGerichtConcat(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F0"};
  return kvi::unfall::Geschuetzt(mask, args, kErklaerung, kvi::unfall::GerichtVerbinden);
}
