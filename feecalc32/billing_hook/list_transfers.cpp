#include "feecalc32/billing_hook/list_transfers.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "feecalc32/catalogue/fee_catalogue.h"
#include "feecalc32/family/family_lines.h"
#include "feecalc32/records/party_line.h"
#include "feecalc32/records/record_lookups.h"

namespace kvi::abrechnung {

namespace {

constexpr int kAnredeLaenge = 30;
constexpr std::size_t kNamensLaenge = 50;
constexpr int kGesetzText = 20;  // the fee law of mode 7
constexpr std::size_t kGebuehrenZeile = 99;
constexpr std::size_t kStbRahmenText = 70;  // the frame and value texts of mode 7

// Mode 1: how a value field of the entry is treated.
enum Freigabe : signed char { kBleibt = -1, kAus = 0, kAn = 1 };

// A row of the enabling table of mode 1: the kind of proceeding ('S' divorce or another), the
// flag of item 13 ('0' or another), the matters it applies to (their names' beginnings; none:
// every matter), the states of the value fields of items 4 to 7, and whether the focus goes to
// item 5 instead of item 4. The first row that fits decides.
struct FreigabeZeile {
  bool scheidung;
  bool flaggeNull;
  std::array<std::string_view, 2> sachen;
  std::array<Freigabe, 4> felder;
  bool fokusAuf5;
};

constexpr FreigabeZeile kFreigaben[] = {
    {true, true, {"Ehesache"}, {kBleibt, kBleibt, kBleibt, kAus}, false},
    {true, true, {}, {kBleibt, kBleibt, kBleibt, kAn}, false},
    {true, false, {"Ehesache"}, {kAn, kAus, kAn, kAus}, false},
    {true, false, {"Vers.ausgl", "elter.Sorge"}, {kAus, kAn, kAus, kAus}, true},
    {true, false, {"Hausr/Wohng"}, {kAus, kAn, kAus, kAn}, true},
    {true, false, {}, {kAn, kAn, kAus, kAn}, false},
    {false, true, {}, {kAn, kAn, kAn, kAn}, false},
    {false, false, {"elter.Sorge", "Hausr/Wohng"}, {kAus, kAn, kAn, kAn}, true},
    {false, false, {}, {kAn, kAn, kAn, kAn}, false},
};

const FreigabeZeile& FreigabeFuer(bool scheidung, bool flaggeNull, const std::string& name) {
  for (const FreigabeZeile& z : kFreigaben) {
    if (z.scheidung != scheidung || z.flaggeNull != flaggeNull) continue;
    bool passt = z.sachen[0].empty();
    for (std::string_view sache : z.sachen)
      passt = passt || (!sache.empty() && name.starts_with(sache));
    if (passt) return z;
  }
  return kFreigaben[std::size(kFreigaben) - 1];  // not reached: the last rows fit every matter
}

// Part `index` of a line whose parts are separated by `trenner`; none past the last part.
std::optional<std::string> Teil(const std::string& zeile, int index, char trenner) {
  const char* teil = ARGV(zeile.c_str(), index, trenner);
  if (!teil) return std::nullopt;
  return std::string(teil);
}

std::string Getrimmt(const std::string& zeile, Spalte spalte) {
  return std::string(Trim(LineField(zeile, spalte)));
}

}  // namespace

// Mode 1, event 2: the chosen family matter into the entry fields: its name (a field that only a
// "Sonstige" matter may change), its mark and its four values; the value fields that apply to
// the matter are enabled, the others disabled (the enabling table above); then the buttons and
// the focus. Without a chosen line the name and the mark are emptied and the values are 0 (they
// belong to the matter chosen before); nothing is enabled or disabled.
// Items: 0 matter list, 2 name text, 3 and 8 mark texts, 4-7 and 9-12 amount fields of the four
// values (4-7 the entry fields that the table enables), 13 flag text (one character), 14 kind
// text (30 characters), 15 button enabled, 16-17 buttons disabled.
int FamilienSacheGewaehlt(const Ereignis& e) {
  if (e.Liste().GetSelIndex() < 0) {
    for (int item : {2, 3, 8}) e.TextSchreiben(item, 0, "");
    for (int i = 0; i < familie::kWertSpalten; ++i) {
      e.DoubleSchreiben(4 + i, 0, 0.0);
      e.DoubleSchreiben(9 + i, 0, 0.0);
    }
    return kDone;
  }
  const std::string zeile = e.GewaehlteZeile();
  const std::string flagge = e.Text(13, 0, 2);
  const bool scheidung = familie::IstScheidung(e.Text(14, 0, 31));
  const std::string name = familie::Name(zeile);
  e.TextSchreiben(2, 0, name);
  e.Sperren(2, 2, name.starts_with(familie::kSonstige));
  const FreigabeZeile& freigabe = FreigabeFuer(scheidung, flagge.starts_with('0'), name);
  for (int i = 0; i < familie::kWertSpalten; ++i)
    if (freigabe.felder[i] != kBleibt) e.Sperren(4 + i, 4 + i, freigabe.felder[i]);
  const std::string marke(1, familie::Marke(zeile));
  e.TextSchreiben(3, 0, marke);
  e.TextSchreiben(8, 0, marke);
  for (int i = 0; i < familie::kWertSpalten; ++i) {
    const double wert = familie::Wert(zeile, i);
    e.DoubleSchreiben(4 + i, 0, wert);
    e.DoubleSchreiben(9 + i, 0, wert);
  }
  e.Sperren(15, 15, 1);
  e.Sperren(16, 17, 0);
  e.Fokus(freigabe.fokusAuf5 ? 5 : 4);
  return kDone;
}

// Mode 2, event 2: the chosen line moves into the second list; the first list then has no
// selection. Without a chosen line nothing moves.
// Items: 0 the list, 2 the second list (the mode does not act without it).
int ZeileVerschieben(const Ereignis& e) {
  FieldInfo info(e.Maske(), 0, e.Feld(2));
  TListBox* ziel = info.List();
  if (!ziel) return kNichtBehandelt;
  const int index = e.Liste().GetSelIndex();
  if (index < 0) return kDone;
  ziel->AddString(e.GewaehlteZeile().c_str());
  e.Liste().DeleteString(index);
  e.Liste().SetSelIndex(-1);
  return kDone;
}

// Mode 4, an event of the list itself: fields 2 to 3 are enabled while lines are selected,
// field 4 while none is.
// Items: 0 the list, 2-3 fields for a selection, 4 field for none.
int KnoepfeNachAuswahl(const Ereignis& e) {
  NachAuswahl(e, 2, 3, 4);
  return kDone;
}

// Mode 7: the frame-fee texts of the chosen fee of a tax adviser's fee list, with the fee data
// of the calling mask; only for the fee law "nach StBGebV" (otherwise the mode does not act).
// The line carries its frame block at 50-89 and the table letter at 48. Without a chosen line,
// and under another fee law, the two texts are emptied: they belong to the line chosen before.
// Items: 0 fee list, 2 law text (20 characters), 3 amount field of the value, 4 fee-table code
// (3 characters), 5 region (4), 6 amount field of the region percentage, 7 currency (3), 8 and 9
// text fields of the frame text and the value text (70 characters each).
int StbRahmenTexte(const Ereignis& e) {
  const auto leeren = [&e] {
    e.TextSchreiben(8, 0, "");
    e.TextSchreiben(9, 0, "");
  };
  if (Trim(e.Text(2, 0, kGesetzText + 1)) != "nach StBGebV") {
    leeren();
    return kNichtBehandelt;
  }
  if (e.Liste().GetSelIndex() < 0) {
    leeren();
    return kDone;
  }
  std::string satz = e.GewaehlteZeile().substr(0, kGebuehrenZeile);
  satz.resize(kGebuehrenZeile + 1, '\0');
  RahmenTexteSchreiben(e.Maske(), satz, MaskenZahl(e.Maske(), 0, e.Feld(3), "Der Betrag").Wert(),
                       satz[48], {e.Feld(4), e.Feld(5), e.Feld(6), e.Feld(7), 0}, e.Feld(8),
                       e.Feld(9), kStbRahmenText);
  return kDone;
}

// Mode 9: while a line is selected, the button is enabled and becomes the default button, and
// the focus moves on to the next field.
// Items: 0 the list, 2 button, 3 next field (optional).
int KnopfUndSprung(const Ereignis& e) {
  if (e.Liste().GetSelCount() < 1) return kDone;
  e.Sperren(2, 2, 1);
  ChangeDefaultButton(e.Maske(), e.Feld(2));
  if (e.Hat(3)) e.Springen(3);
  return kDone;
}

// Mode 10: the chosen address line, its parts separated by '|': part 1 the address number, 2
// and 3 texts, 4 the salutation. The name is the line's first ','-separated part, cut to 50
// characters. Fields 3 to 5 are cleared first (FeldBereich: an item naming no field of the mask
// widens no range). Without a chosen line, or a line without a number, the number is 0, as with a
// line of number 0; then nothing more is written and the salutation is emptied too: it belongs
// to the address chosen before. A salutation longer than 30 characters is cut to 30, with a
// warning.
// Items: 0 address list, 2 integer field of the number, 3 name text, 4 and 5 texts of parts 2 and
// 3, 6 salutation text.
int AnschriftUndAnrede(const Ereignis& e) {
  const std::string zeile = e.Liste().GetSelIndex() < 0 ? "" : e.GewaehlteZeile();
  long nummer = 0;
  if (const auto teil = Teil(zeile, 1, '|'))
    nummer = AnzahlLesen(*teil, "Die Nummer der Anschrift", kJedeNummer).Wert();
  e.LongSchreiben(2, 0, static_cast<int32_t>(nummer));
  for (const auto& [erstes, letztes] : FeldBereich(e.Maske(), 0, e.Feld(3), e.Feld(5)))
    ClearInput(e.Maske(), erstes, letztes, 0);
  if (nummer == 0) {
    e.TextSchreiben(6, 0, "");
    return kDone;
  }
  e.TextSchreiben(3, 0, Teil(zeile, 0, ',').value_or("").substr(0, kNamensLaenge));
  e.TextSchreiben(4, 0, Teil(zeile, 2, '|').value_or(""));
  e.TextSchreiben(5, 0, Teil(zeile, 3, '|').value_or(""));
  std::string anrede = Teil(zeile, 4, '|').value_or("");
  if (anrede.size() > kAnredeLaenge) {
    SystemMessage(e.Maske(),
                  "Für die Anrede sind nur 30 Zeichen vorgesehen.\nBitte überprüfen sie diese!");
    anrede.resize(kAnredeLaenge);
  }
  e.TextSchreiben(6, 0, anrede);
  return kDone;
}

// Mode 11: part 1 of the chosen line (parts separated by '|') as a number and part 2 as a text;
// then the focus moves on. Without a chosen line, or a line without a number, the number is 0
// and the text empty (they belong to the line chosen before), and the focus stays.
// Items: 0 the list, 2 integer field of the number, 3 text field, 4 next field.
int NummerUndText(const Ereignis& e) {
  const std::string zeile = e.Liste().GetSelIndex() < 0 ? "" : e.GewaehlteZeile();
  const auto nummer = Teil(zeile, 1, '|');
  if (!nummer) {
    e.LongSchreiben(2, 0, 0);
    e.TextSchreiben(3, 0, "");
    return kDone;
  }
  e.LongSchreiben(2, 0,
                  static_cast<int32_t>(AnzahlLesen(*nummer, "Die Nummer", kJedeNummer).Wert()));
  e.TextSchreiben(3, 0, Teil(zeile, 2, '|').value_or(""));
  e.Springen(4);
  return kDone;
}

// Mode 12: the number in columns 102-113 of the chosen line; then the focus moves on. Without a
// chosen line the number is 0 and the focus stays.
// Items: 0 the list, 2 integer field of the number, 3 next field.
int NummerDerZeile(const Ereignis& e) {
  if (e.Liste().GetCount() == 0 || e.Liste().GetSelIndex() < 0) {
    e.LongSchreiben(2, 0, 0);
    return kDone;
  }
  e.LongSchreiben(
      2, 0,
      static_cast<int32_t>(
          ZeilenAnzahl(e.GewaehlteZeile(), {102, 12}, "Die Nummer", kJedeNummer).Wert()));
  e.Springen(3);
  return kDone;
}

// Mode 13: as mode 4 with the fields 3 to 4 and 5, only when the text of item 2 begins with '0'
// (otherwise the mode does not act).
// Items: 0 the list, 2 flag text, 3-4 fields for a selection, 5 field for none.
int KnoepfeBeiNull(const Ereignis& e) {
  if (!e.Text(2, 0, 2).starts_with('0')) return kNichtBehandelt;
  NachAuswahl(e, 3, 4, 5);
  return kDone;
}

// Mode 14: the insurer of the chosen line (code 120-124, name 134-163, number 165-179) and the
// claim number and insurer link of the file (VersichererSchadenLesen). Without a chosen line of
// more than one character the insurer's fields are emptied and the numbers 0: they belong to the
// insurer chosen before.
// Items: 0 insurer list, 2 and 3 integer fields of the file and link numbers, 4 integer field of
// the insurer number, 5 code text, 6 name text, 7 claim-number text, 8 integer field of the link
// number.
int VersichererUndSchaden(const Ereignis& e) {
  const int32_t akte = MaskenKennzahl(e.Maske(), 0, e.Feld(2));
  const int32_t verknuepfung = MaskenKennzahl(e.Maske(), 0, e.Feld(3));
  const std::string zeile = e.GewaehlteZeile();
  if (zeile.size() <= 1) {
    e.LongSchreiben(4, 0, 0);
    for (int item = 5; item <= 7; ++item) e.TextSchreiben(item, 0, "");
    e.LongSchreiben(8, 0, 0);
    return kDone;
  }
  const auto versicherer = static_cast<int32_t>(
      ZeilenAnzahl(zeile, partei::kNummer, "Die Nummer des Versicherers", kJedeNummer).Wert());
  e.TextSchreiben(5, 0, Getrimmt(zeile, partei::kCode));
  e.LongSchreiben(4, 0, versicherer);
  e.TextSchreiben(6, 0, Getrimmt(zeile, partei::kName));
  char schaden[32] = "";
  uint32_t link = 0;
  VersichererSchadenLesen(e.Maske(), static_cast<uint32_t>(akte),
                          static_cast<uint32_t>(verknuepfung), static_cast<uint32_t>(versicherer),
                          schaden, sizeof schaden, &link, nullptr, 0);
  e.TextSchreiben(7, 0, schaden);
  e.LongSchreiben(8, 0, static_cast<int32_t>(link));
  return kDone;
}

// Mode 15: the six address texts of the chosen line, without outer blanks; without a line of
// more than one character the six fields are emptied.
// Items: 0 address list, 2-7 text fields.
int AnschriftTexte(const Ereignis& e) {
  static constexpr Spalte kTexte[] = {{70, 50},  {120, 25}, {145, 20},
                                      {165, 20}, {185, 35}, {220, 12}};
  const std::string zeile = e.GewaehlteZeile();
  for (int i = 0; i < static_cast<int>(std::size(kTexte)); ++i)
    e.TextSchreiben(2 + i, 0, zeile.size() > 1 ? Getrimmt(zeile, kTexte[i]) : "");
  return kDone;
}

// Mode 16: the four amounts of the chosen line (columns 52-63, 64-75, 76-87, 88-99); without a
// chosen line four times 0,00 (the amounts of the line chosen before do not stand).
// Items: 0 the list, 2-5 amount fields.
int VierBetraege(const Ereignis& e) {
  if (e.Liste().GetSelIndex() < 0) {
    for (int i = 0; i < 4; ++i) e.DoubleSchreiben(2 + i, 0, 0.0);
    return kDone;
  }
  const std::string zeile = e.GewaehlteZeile();
  // All four are read before the first is written: one that is no amount refuses the mode.
  double betraege[4];
  for (int i = 0; i < 4; ++i)
    betraege[i] = ZeilenZahl(zeile, {52 + 12 * i, 12}, "Der Betrag").Wert();
  for (int i = 0; i < 4; ++i) e.DoubleSchreiben(2 + i, 0, betraege[i]);
  return kDone;
}

}  // namespace kvi::abrechnung
