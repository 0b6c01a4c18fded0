#include "feecalc32/rvg_entry/rvg_lookups.h"

#include <array>
#include <string>

#include "common/blanks.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/line_class.h"

namespace kvi {

namespace {

// Texts of the masks, without the blanks a field may keep behind them.
std::string TextOhneEndBlanks(CKVI_Window* mask, int level, int field, int size) {
  return std::string(TrimEnd(ReadText(mask, level, field, size)));
}

// The selected line of the list of a field, or false when the mask lacks the field or no line
// is selected.
bool GewaehlteZeile(const FieldInfo& feld, KostenBlattZeile& zeile, int* index = nullptr) {
  const TListBox* liste = feld.List();
  if (!liste) return false;
  const int gewaehlt = liste->GetSelIndex();
  if (index) *index = gewaehlt;
  return ZeileLesen(*liste, gewaehlt, zeile);
}

}  // namespace

bool PositionsKennungGueltig(CKVI_Window* mask, std::string_view code, int item,
                             std::initializer_list<std::string_view> nur) {
  bool gueltig = code.size() == static_cast<std::size_t>(kSpalteKennung.breite);
  if (gueltig) {
    const Zeilenklasse klasse = KlasseDerKennung(KennungKlein(code));
    gueltig = klasse != Zeilenklasse::Ohne && klasse != Zeilenklasse::Zwischensumme &&
              klasse != Zeilenklasse::Mwst && klasse != Zeilenklasse::Anteil &&
              klasse != Zeilenklasse::Endsumme && klasse != Zeilenklasse::Gesamt;
  }
  if (gueltig && nur.size() > 0) {
    gueltig = false;
    for (std::string_view k : nur) gueltig = gueltig || IstPosition(code, k);
  }
  if (gueltig) return true;
  // A code of the wrong width is named by its first characters only.
  Verweigern(mask,
             "Der Zeilencode \"" + std::string(code.substr(0, 10)) + "\" (Posten " +
                 std::to_string(item) +
                 ") ist kein Code einer Position des Kostenblatts. Es wurde nichts geändert.",
             kFailed, "Fehler");
  return false;
}

char FassungDesTextes(std::string_view text) {
  return RvgVersion(text.empty() ? ' ' : text[0]);
}

char VersionDesGebuehrenRechts(std::string_view text) {
  for (char version = '1'; version <= kRvgVersionLetzte; ++version) {
    const std::string rvg = std::string("RVG ") + version + "        RVG";
    const std::string pkh = std::string("PKH RVG ") + version + "    PVG";
    if (text == rvg || text == pkh) return version;
  }
  return '\0';
}

// Mode 0: fills the choice of defence counsel. Items: 1 the list.
int VerteidigerAuswahlFuellen(CKVI_Window* mask, const Args& args) {
  FieldInfo feld(mask, 0, args.Field(1));
  TListBox* liste = feld.List();
  if (!liste) return kDone;
  liste->AddString("Pflichtverteidiger");
  liste->InsertString("Wahlverteidiger", 0);
  liste->SetSelIndex(0);
  return kDone;
}

// Mode 1: "1" when the chosen kind of proceeding is switched off by its flag '0', else "0".
// Items: 1 the kind of proceeding (text), 2 to 5 the flags of civil actions, criminal cases,
// fine proceedings and other proceedings, 6 the result.
int VerfahrenAbgeschaltet(CKVI_Window* mask, const Args& args) {
  const std::string verfahren = TextOhneEndBlanks(mask, 0, args.Field(1), 21);
  static constexpr std::array<const char*, 4> kVerfahren = {"Zivilprozeß", "Strafsachen",
                                                            "Bußgeldsachen", "sonstige Verfahren"};
  bool abgeschaltet = false;
  for (std::size_t i = 0; i < kVerfahren.size(); ++i)
    if (verfahren == kVerfahren[i])
      abgeschaltet = ReadText(mask, 0, args.Field(2 + static_cast<int>(i)), 2) == "0";
  WriteText(mask, 0, args.Field(6), abgeschaltet ? "1" : "0");
  return kDone;
}

// Mode 23: the catalogue version digit of a fee-law text of the version choice; an empty result
// for any other text. Items: 1 the fee-law text, 2 the result.
int GebuehrenRechtVersion(CKVI_Window* mask, const Args& args) {
  const char version = VersionDesGebuehrenRechts(TextOhneEndBlanks(mask, 0, args.Field(1), 22));
  WriteText(mask, 0, args.Field(2), version ? std::string(1, version) : std::string());
  return kDone;
}

// Mode 24: "1" when a fee row of the sheet belongs to another catalogue version than the mask's,
// else "0". Items: 1 the cost sheet, 2 the version digit, 3 the result.
int AndereVersionImBlatt(CKVI_Window* mask, const Args& args) {
  FieldInfo blatt(mask, 0, args.Field(1));
  const TListBox* liste = blatt.List();
  if (!liste) return ListeFehlt(mask, 1, 0, kFailedNegative);
  const std::string text = ReadText(mask, 0, args.Field(2), 2);
  const char version = text.empty() ? '\0' : text[0];
  static constexpr std::array<ZeilenKennung, 6> kGebuehrZeilen = {
      kennung::kGebuehr,        kennung::kGebuehrAbzug, kennung::kPauschale,
      kennung::kPauschaleListe, kennung::kGebuehrListe, kennung::kIndividuell};
  bool andere = false;
  KostenBlattZeile zeile;
  for (int i = 0; !andere && ZeileLesen(*liste, i, zeile); ++i)
    for (ZeilenKennung code : kGebuehrZeilen)
      if (zeile.KennungIst(code) && zeile.Zeichen(kSpalteRechtCode.start) != version) andere = true;
  WriteText(mask, 0, args.Field(3), andere ? "1" : "0");
  return kDone;
}

// Mode 30: the catalogue version of the instance that holds the selected line, from its header.
// An item 1 that names no list is refused (the version of the call before stood as this one's).
// Items: 1 the cost sheet, 2 the result.
int InstanzVersion(CKVI_Window* mask, const Args& args) {
  FieldInfo blatt(mask, 0, args.Field(1));
  if (!blatt.List()) return ListeFehlt(mask, 1, 0, kFailedNegative);
  KostenBlattZeile zeile;
  int gewaehlt = -1;
  if (!GewaehlteZeile(blatt, zeile, &gewaehlt)) return kDone;
  TListBox* liste = blatt.List();
  const int kopf = InstanzGrenzeSuchen(mask, liste, gewaehlt, liste->GetCount(), "A");
  if (!ZeileLesen(*liste, kopf, zeile)) return kDone;
  WriteText(mask, 0, args.Field(2), std::string(zeile.Feld(kSpalteRvgVersion)));
  return kDone;
}

// Mode 31: the day on which the 2013 cost-law reform took effect. Items: 1 the result (a day).
int ReformDatum(CKVI_Window* mask, const Args& args) {
  WriteDate(mask, 0, args.Field(1), KVI_GetKostRMoGDate(mask->KVI_ReturnDatabasePointer()));
  return kDone;
}

// Mode 32: the four amounts of the selected line of a list, 12 characters each from column 52.
// An item 1 that names no list is refused (the amounts of the call before stood as these).
// Items: 1 the list, 2 to 5 the results (doubles).
int VierBetraegeDerZeile(CKVI_Window* mask, const Args& args) {
  FieldInfo feld(mask, 0, args.Field(1));
  if (!feld.List()) return ListeFehlt(mask, 1, 0, kFailedNegative);
  KostenBlattZeile zeile;
  if (!GewaehlteZeile(feld, zeile)) return kDone;
  static constexpr std::array<Spalte, 4> kBetraege = {Spalte{52, 12}, Spalte{64, 12},
                                                      Spalte{76, 12}, Spalte{88, 12}};
  for (std::size_t i = 0; i < kBetraege.size(); ++i)
    WriteDouble(mask, 0, args.Field(2 + static_cast<int>(i)), zeile.Zahl(kBetraege[i]));
  return kDone;
}

}  // namespace kvi
