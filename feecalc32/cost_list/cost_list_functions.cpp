#include "feecalc32/cost_list/cost_list_functions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record.h"
#include "feecalc32/catalogue/fee_catalogue.h"
#include "feecalc32/cost_list/cost_list_print.h"
#include "feecalc32/cost_list/cost_list_timebill.h"
#include "feecalc32/cost_list/cost_list_values.h"
#include "feecalc32/cost_list/fee_code_takeover.h"
#include "feecalc32/fees/court_fee_era.h"
#include "feecalc32/fees/fee_position.h"
#include "feecalc32/fees/fee_tables.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/messages.h"
#include "history32/history32.h"
#include "sheetcore/document_tables/statement_in_letter.h"
#include "sheetcore/mask_helpers/list_upkeep.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::liste {

// ---------------------------------------------------------------------------------------------
// Lines of the host's lists, read by column.

// The selected lines: of a list with several selections all of them, else the one selected.
std::vector<int> Ausgewaehlt(const TListBox& liste) {
  std::vector<int> zeilen(static_cast<std::size_t>(std::max(liste.GetSelCount(), 0)));
  if (!zeilen.empty())
    zeilen.resize(liste.GetSelIndexes(zeilen.data(), static_cast<int>(zeilen.size())));
  return zeilen;
}

void AlleAuswaehlen(TListBox& liste) {
  std::vector<int> alle(static_cast<std::size_t>(liste.GetCount()));
  for (std::size_t i = 0; i < alle.size(); ++i) alle[i] = static_cast<int>(i);
  liste.SetSelIndexes(alle.data(), static_cast<int>(alle.size()), true);
}

// ---------------------------------------------------------------------------------------------
// Mode 0: the value of the instance at the selected line.

// Mode 0: the value of the instance at the selected line of the sheet; 0 without a selected line
// or a value above 0 there, so that the value of the line chosen before does not stand as this
// one's. An item 1 that names no list is refused, as in every mode below that writes a field from
// a list.
// Items: 1 cost-sheet list (parent), 2 double field of the value (0 without a value above 0).
int WertDerInstanz(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, -1, args.Field(1));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, -1, kFailedNegative);
  GebuehrPosition position;
  WertZeilenLesen(liste, liste->GetSelIndex(), &position, "");
  WriteDouble(mask, 0, args.Field(2), position.Wert[0] > 0 ? position.Wert[0] : 0.0);
  return kDone;
}

// ---------------------------------------------------------------------------------------------
// Mode 1: the court fee of a value.

struct GerichtsTabelle {
  char art;
  double (*tabelle)(double);
  double mindestDM;   // lowest fee in a DM office
  double mindestEUR;  // lowest fee of a DM table in an EUR office (20, 15, 10 DM)
};
constexpr GerichtsTabelle kGerichtsTabellen[] = {
    {'J', GerichtAkt, 20.00, 10.23},
    {'N', GerichtNeu, 15.00, 7.67},
    {'A', GerichtAlt, 10.00, 6.14},
};

const GerichtsTabelle* GerichtsTabelleDerArt(const std::string& code) {
  for (const GerichtsTabelle& t : kGerichtsTabellen)
    if (!code.empty() && code[0] == t.art) return &t;
  return nullptr;
}

// Mode 1: the court fee of a value, at the rate and share of the region, at least the lowest
// court fee of the table. The EUR tables of the GKG (table codes "EUR" and "RVG") are those of
// the day the proceedings became pending (§ 71 I GKG) where item 10 names a date field that
// holds it; without it those of the fee-law version: "RVG" that of item 9, "EUR" the GKG of
// 2002 without a highest value.
// Items: 1 value (double), 2 region text (parent), 3 fee-table code (parent), 4 region
// percentage (double, parent; read for a region beginning with 'O'), 5 currency (parent), 6 rate
// (double), 7 denominator (integer), 8 double field of the fee, 9 RVG version (read for the
// table code "RVG"), 10 optional: date field of the day the proceedings became pending.
int Gerichtsgebuehr(CKVI_Window* mask, const Args& args) {
  const double wert = MaskenZahl(mask, 0, args.Field(1), "Der Betrag").Wert();
  const std::string region = ReadText(mask, -1, args.Field(2), 5);
  const std::string code = ReadText(mask, -1, args.Field(3), 4);
  const double anteil =
      region[0] == 'O'
          ? RegionFaktor(
                region,
                MaskenZahl(mask, -1, args.Field(4), "Der Regionalsatz", kvi::kProzentsatz).Wert())
          : 1.0;
  const std::string waehrung = ReadText(mask, -1, args.Field(5), 4);
  const double satz = MaskenZahl(mask, 0, args.Field(6), "Der Gebührensatz", kBetragAbNull).Wert();
  const int32_t nenner = static_cast<int32_t>(
      MaskenAnzahl(mask, 0, args.Field(7), "Der Nenner", kvi::kAnteilZaehler).Wert());
  const std::string version = code == "RVG" ? ReadText(mask, 0, args.Field(9), 2) : "";

  double gebuehr = 0;
  double mindest = 0;
  if (waehrung == "DM") {
    if (const GerichtsTabelle* t = GerichtsTabelleDerArt(code)) {
      gebuehr = t->tabelle(wert);
      mindest = t->mindestDM;
    }
  } else if (code != "EUR" && code != "RVG") {
    // A DM table in an EUR office: priced on the value in DM, converted back.
    if (const GerichtsTabelle* t = GerichtsTabelleDerArt(code)) {
      double wertDM = 0;
      Betrag_DM(wert, &wertDM, "ED");
      Betrag_DM(t->tabelle(wertDM), &gebuehr, "DE");
      mindest = t->mindestEUR;
    }
  } else {
    // Without the day: a matter under the RVG by its version, on at most 30 Mio EUR (§ 39 II
    // GKG); the court fees of a BRAGO matter (table "EUR") by the GKG before 07/2004, which knew
    // no highest value.
    const gkg::Fassung fassung =
        gkg::DesAnhaengigkeitstags(mask, args, 10)
            .value_or(gkg::DerVersion(version.empty() ? '1' : version[0], code == "RVG"));
    gebuehr = fassung.Gebuehr(wert);
    mindest = fassung.mindest;
  }

  gebuehr *= satz;
  if (code != "RVG" && code != "PVG") {
    if (nenner == 0) return Report(mask, kMsgRateDenominator, "Gerichtsgebühr", kFailedNegative);
    gebuehr /= nenner;
  }
  if (waehrung == "EUR" && code != "EUR" && code != "PKR") Betrag_DM(gebuehr, &gebuehr, "");
  gebuehr *= anteil;
  if (waehrung == "DM") gebuehr = Glatt(gebuehr);
  WriteDouble(mask, 0, args.Field(8), std::max(gebuehr, mindest));
  return kDone;
}

// ---------------------------------------------------------------------------------------------
// Mode 2: rewriting fee citations of the sheet.

// The fee rows whose citation mode 2 rewrites.
bool HatGebuehrenZitat(std::string_view code) {
  static constexpr std::string_view kCodes[] = {kennung::kGebuehr,         kennung::kGebuehrListe,
                                                kennung::kStbGebuehrListe, kennung::kDifferenz,
                                                kennung::kDifferenzAbzug,  kennung::kGebuehrAbzug};
  return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

std::string Text50(const KostenBlattZeile& zeile) {
  return Stripped(zeile.Feld(kSpalteText));
}

// A fee row that has lost its text to the next row keeps neither amount nor code of an amount.
void NurText(KostenBlattZeile& zeile) {
  char c = zeile.Zeichen(kSpalteKennung.start);
  if (c == 'a' || c == 's') zeile.ZeichenSetzen(kSpalteKennung.start, c == 'a' ? 'A' : 'S');
  zeile.FeldSetzen({kSpalteBetrag.start, kSpalteBetrag.breite + kSpalteBetragWaehrung.breite}, "");
}

// § 11 BRAGO became § 123 BRAGO for the proceedings it names: "11," becomes "123," in the first
// row of the position that cites it. A text grown past 50 characters carries its last words
// into the rows below; words carried past the position's last row get a row of their own, which
// takes over the position's code and amount. Returns the number of rows inserted (0 or 1).
int Paragraph123(TListBox& liste, int erste, int zeilen) {
  KostenBlattZeile zeile;
  int r = 0;
  for (; r < zeilen; ++r)
    if (ZeileLesen(liste, erste + r, zeile) && Text50(zeile).find("11,") != std::string::npos)
      break;
  if (r == zeilen) return 0;

  std::string text = Text50(zeile);
  text.replace(text.find("11,"), 3, "123,");
  std::string getragen;
  if (text.size() > kSpalteText.breite) {
    std::size_t blank = text.rfind(' ');
    if (blank != std::string::npos && blank > 0) {
      getragen = text.substr(blank + 1);
      text = Stripped(text.substr(0, blank));
    } else {
      getragen = text.substr(kSpalteText.breite);
      text.resize(kSpalteText.breite);
    }
  }
  KostenBlattZeile letzte = zeile;  // the last row written, as it stood before
  zeile.FeldSetzen(kSpalteText, text);
  ZeileErsetzen(liste, erste + r, zeile);

  for (int k = r + 1; k < zeilen && !getragen.empty(); ++k) {
    if (!ZeileLesen(liste, erste + k, zeile)) break;
    letzte = zeile;
    const std::string eigen = Text50(zeile);
    const std::size_t platz = kSpalteText.breite - getragen.size() - 1;
    std::string neu;
    if (eigen.size() <= platz) {
      neu = eigen.empty() ? getragen : getragen + " " + eigen;
      getragen.clear();
    } else {
      // Split at the last blank that leaves room for the carried words and a blank.
      std::size_t blank = eigen.rfind(' ', platz);
      if (blank != std::string::npos && blank > 0) {
        neu = getragen + " " + Stripped(eigen.substr(0, blank));
        getragen = eigen.substr(blank + 1);
      } else {
        neu = getragen;
        getragen = eigen;
      }
    }
    zeile.FeldSetzen(kSpalteText, neu);
    ZeileErsetzen(liste, erste + k, zeile);
  }
  if (getragen.empty()) return 0;

  // The words left over go into a new last row with the position's code and amount; the row
  // above it keeps only its text.
  const int letzteZeile = erste + zeilen - 1;
  KostenBlattZeile neueZeile = letzte;
  neueZeile.FeldSetzen(kSpalteText, getragen);
  neueZeile.ZeichenSetzen(kSpalteZeilenNummer.start, static_cast<char>('0' + zeilen));
  ZeileLesen(liste, letzteZeile, zeile);
  NurText(zeile);
  ZeileErsetzen(liste, letzteZeile, zeile);
  liste.InsertString(neueZeile.c_str(), letzteZeile + 1);
  return 1;
}

// Mode 2: rewrites the fee citations above the selected line: sub-modes 0 and 1 "11," into
// "123," in the nearest positions, carrying words that no longer fit into the following rows;
// sub-mode 2 and higher "§ 13" into "§ 49". No line stays selected.
// Items: 1 sub-mode, 2 cost-sheet list (parent for sub-modes 0 and 2, else the parent's parent),
// 3 integer field of the number of positions (sub-modes 0 and 1).
int GebuehrenTexteUmschreiben(CKVI_Window* mask, const Args& args) {
  const long untermodus = args.Long(1);
  FieldInfo info(mask, untermodus == 0 || untermodus == 2 ? -1 : -2, args.Field(2));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const int auswahl = liste->GetSelIndex();
  KostenBlattZeile zeile;
  if (untermodus >= 2) {
    // "§ 13" becomes "§ 49" in the fee rows above the selected line and in their text rows.
    for (int i = auswahl - 1; i >= 0; --i) {
      if (!ZeileLesen(*liste, i, zeile) || !HatGebuehrenZitat(KennungKlein(zeile.Kennung())))
        continue;
      std::string text(zeile.Feld(kSpalteText));
      std::size_t p = text.find("§ 13");
      if (p == std::string::npos) continue;
      text.replace(p + 2, 2, "49");
      zeile.FeldSetzen(kSpalteText, text);
      ZeileErsetzen(*liste, i, zeile);
    }
  } else if (const int32_t anzahl = static_cast<int32_t>(
                 MaskenAnzahl(mask, 0, args.Field(3), "Die Anzahl", kvi::kJedeNummer).Wert());
             anzahl > 0) {
    struct Position {
      int erste;
      int zeilen;
    };
    std::vector<Position> positionen;
    for (int i = auswahl - 1; i >= 0 && static_cast<int32_t>(positionen.size()) < anzahl; --i) {
      if (!ZeileLesen(*liste, i, zeile) || !HatGebuehrenZitat(zeile.Kennung())) continue;
      const char nr = zeile.ZeilenNummer();
      const int zeilen = nr == '0' ? 1 : nr == '1' ? 2 : 3;
      positionen.push_back({i - zeilen + 1, zeilen});
    }
    int eingefuegt = 0;
    for (auto p = positionen.rbegin(); p != positionen.rend(); ++p)
      eingefuegt += Paragraph123(*liste, std::max(p->erste, 0) + eingefuegt, p->zeilen);
  }
  liste->SetSelIndex(-1);
  return kDone;
}

// ---------------------------------------------------------------------------------------------
// Modes 3 to 7.

// Mode 3: the texts of the frame fee of the selected fee line.
// Items: 1 fee list, 2 value (double), 3 fee-table code (parent), 4 region (parent), 5 region
// percentage (double, parent), 6 currency (parent), 7 text field of the frame text, 8 text field
// of the value text. Without a selected line both texts are emptied: they belong to the line
// selected before. An item 1 that names no list is refused (the texts of the call before stood).
int RahmenGebuehrTexte(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, 0, kFailedNegative);
  if (liste->GetSelIndex() < 0) {
    WriteText(mask, 0, args.Field(7), "");
    WriteText(mask, 0, args.Field(8), "");
    return kDone;
  }
  std::string satz = ReadListLine(*liste, liste->GetSelIndex(), 99);
  satz.resize(100, '\0');
  RahmenTexteSchreiben(mask, satz, MaskenZahl(mask, 0, args.Field(2), "Der Betrag").Wert(),
                       satz[48], {args.Field(3), args.Field(4), args.Field(5), args.Field(6)},
                       args.Field(7), args.Field(8), 69);
  return kDone;
}

// Mode 4: selected lines with a negative amount (columns 21-32) are deselected, with a warning.
// Items: 1 amount list (several selections).
int NegativeBetraegeAbwaehlen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  int abgewaehlt = 0;
  for (int index : Ausgewaehlt(*liste)) {
    // An amount that is no number can not be taken either.
    const Geprueft<double> betrag =
        ZeilenZahl(ReadListLine(*liste, index, 199), {21, 12}, "Der Betrag");
    if (betrag && *betrag >= 0) continue;
    liste->SetSelIndexes(&index, 1, false);
    ++abgewaehlt;
  }
  if (abgewaehlt > 0)
    MessageWithCaption(mask,
                       abgewaehlt == 1 ? "Es ist nicht zulässig, diesen Betrag zu übernehmen!"
                                       : "Es ist nicht zulässig, diese Beträge zu übernehmen!",
                       "Achtung!!", MB_OK | MB_ICONEXCLAMATION);
  return kDone;
}

// Mode 5: appends the text of a field to a list.
// Items: 1 list, 2 text field (4 characters).
int TextAnhaengen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  if (TListBox* liste = info.List()) liste->AddString(ReadText(mask, 0, args.Field(2), 5).c_str());
  return kDone;
}

// Mode 6: the tail of the selected line from column 50 on (at most 5 characters). A line
// without a tail, or no selected line, empties the field: the tail standing there is that of the
// line selected before. An item 1 that names no list is refused.
// Items: 1 list, 2 text field.
int ZeilenEndeLesen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, 0, kFailedNegative);
  std::string ende;
  if (liste->GetSelIndex() >= 0)
    ende = std::string(LineField(ReadListLine(*liste, liste->GetSelIndex()), {50, 5}));
  WriteText(mask, 0, args.Field(2), ende);
  return kDone;
}

// Mode 7: deletes the selected line.
// Items: 1 list.
int ZeileLoeschen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  if (TListBox* liste = info.List(); liste && liste->GetSelIndex() >= 0)
    liste->DeleteString(liste->GetSelIndex());
  return kDone;
}

// ---------------------------------------------------------------------------------------------
// Mode 9: the amount or value of each code in the sheet.

// Mode 9: the amount (flat amounts) or the value (kind "PKH": fee lines) of each code in the
// sheet, from its first line to the first VAT, end-sum or empty line.
// Items: 1 kind text, 2 count n, 3 cost-sheet list (parent), 4 to 3+n code fields, 4+n to 3+2n
// double fields of the amounts.
int BetraegeDerCodes(CKVI_Window* mask, const Args& args) {
  const std::string art = args.Text(1);
  const long n = std::max(args.Long(2), 0L);
  // Each code has two items, its text field from item 4 on and its result field behind them.
  const long hoechstens = std::max(args.Count() - 4, 0) / 2;
  if (n > hoechstens) return GroesseAbgelehnt(mask, "Anzahl der Gebührencodes", n, hoechstens);
  FieldInfo info(mask, -1, args.Field(3));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 3, -1, kFailedNegative);
  std::vector<std::string> codes;
  for (int i = 0; i < n; ++i) {
    std::string code = ReadText(mask, 0, args.Field(4 + i), 6);
    code.resize(kSpalteGebuehrCode.breite, ' ');
    codes.push_back(code);
  }
  double wert = 0;
  KostenBlattZeile zeile;
  for (int z = 0; ZeileLesen(*liste, z, zeile); ++z) {
    if (zeile.KennungIst(kennung::kMwst) || zeile.KennungIst(kennung::kEndsumme) ||
        zeile.KennungIst(kennung::kLeer))
      break;
    if (art == "PKH" && zeile.KennungIst(kennung::kWert)) {
      wert = zeile.Wert();
      continue;
    }
    const bool gesucht =
        art == "PKH" ? zeile.KennungIst(kennung::kGebuehr) : zeile.KennungIst(kennung::kPauschale);
    if (!gesucht) continue;
    for (int i = 0; i < n; ++i) {
      // A code field left blank matches nothing.
      if (codes[i].find_first_not_of(' ') == std::string::npos) continue;
      if (zeile.Feld(kSpalteGebuehrCode) != codes[i]) continue;
      WriteDouble(mask, 0, args.Field(4 + n + i), art == "PKH" ? wert : zeile.Betrag());
    }
  }
  return kDone;
}

// ---------------------------------------------------------------------------------------------
// Mode 10: the printed cost list.

// Mode 10: prints the sheet into a table of the word processor's document view: the value
// breakdown of a family-law matter, the time-billing block or the plain list.
// Items: 1 sub-mode, 2 cost-sheet list, 3 document view (integer field; parent for sub-modes
// other than 0 and 2), 4 area text, 5 table name (literal), 6 currency; family-law matters: 7
// number of parts, 8, 10 and 12 breakdown arrays of part 1, part 2 and the later parts, 9, 11 and
// 13 part texts, 14 kind text; sub-modes 2 and 3 otherwise: 7 time list, 8 grouping text, 9 to 11
// detail codes, 12 "B" for the time details, 13 flag text and 14 target list (optional); else 15
// text count and 16 text list (optional).
int KostenListeDrucken(CKVI_Window* mask, const Args& args) {
  const long untermodus = args.Long(1);
  FieldInfo blatt(mask, 0, args.Field(2));
  const TListBox* liste = blatt.List();
  if (!liste) return kDone;
  const int zeilen = liste->GetCount();
  TDocView* view =
      FieldObject<TDocView>(mask, untermodus == 0 || untermodus == 2 ? 0 : -1, args.Field(3));
  if (!view) return kDone;
  const std::string bereich = ReadText(mask, 0, args.Field(4), 19);
  const std::string name = args.Text(5);
  const std::string waehrung = ReadText(mask, 0, args.Field(6), 4);
  int textAnzahl = 0;
  const std::string* texte = nullptr;
  if (args.Has(15) && args.Has(16)) {
    texte = FieldObject<std::string>(mask, 0, args.Field(16));
    textAnzahl =
        texte ? static_cast<int32_t>(
                    MaskenAnzahl(mask, 0, args.Field(15), "Die Anzahl", kvi::kJedeNummer).Wert())
              : 0;
  }
  // A letter holds the cost list once: the office database records it by the letter's history
  // entry, so that a second print into the same letter (also from another workstation) writes
  // nothing and says so.
  const auto einmal = [&](const std::function<void()>& schreiben) {
    const BriefAufstellung stand = AufstellungInsSchreiben(
        mask, *view, "KOSTENLIST", 0,
        "Die Kostenliste steht bereits in diesem Schreiben. Für eine neue Kostenliste öffnen Sie "
        "bitte ein neues Schreiben.",
        schreiben);
    return stand == BriefAufstellung::Fehler ? kFailedNegative : kDone;
  };

  if (bereich.starts_with("in Familiensachen")) {
    const int32_t teile =
        static_cast<int32_t>(MaskenAnzahl(mask, 0, args.Field(7), "Die Zahl der Teile").Wert());
    const int32_t werte[3] = {MaskenKennzahl(mask, 0, args.Field(8)),
                              MaskenKennzahl(mask, 0, args.Field(10)),
                              MaskenKennzahl(mask, 0, args.Field(12))};
    if (werte[0] == 0 && werte[1] == 0 && werte[2] == 0)
      return einmal([&] {
        KostenListeTabelle(mask, liste, zeilen, view, name.c_str(), waehrung.c_str(), 0, nullptr);
      });
    const std::string teilText[3] = {ReadText(mask, 0, args.Field(9), 33),
                                     ReadText(mask, 0, args.Field(11), 33),
                                     ReadText(mask, 0, args.Field(13), 33)};
    const std::string art = ReadText(mask, 0, args.Field(14), 30);
    return einmal([&] {
      StreitwertTabelle(mask, liste, zeilen, art.c_str(), teilText[0].c_str(), teilText[1].c_str(),
                        teilText[2].c_str(), teile, CarriedAs<std::vector<int32_t>>(werte[0]),
                        CarriedAs<std::vector<int32_t>>(werte[1]),
                        CarriedAs<std::vector<int32_t>>(werte[2]), view, name.c_str(),
                        waehrung.c_str());
    });
  }

  if (untermodus == 2 || untermodus == 3) {
    FieldInfo zeit(mask, 0, args.Field(7));
    if (!zeit.List()) return kDone;
    const std::string gruppe = ReadText(mask, 0, args.Field(8), 2);
    if (ReadText(mask, 0, args.Field(12), 2) != "B")
      return einmal([&] {
        KostenListeTabelle(mask, liste, zeilen, view, name.c_str(), waehrung.c_str(), 0, nullptr);
      });
    // The detail codes of fields 9 to 11, up to the first that is empty, blank or "0".
    std::string codes;
    for (int feld : {9, 10, 11}) {
      std::string c = ReadText(mask, 0, args.Field(feld), 2);
      if (c.empty() || c == " " || c == "0") break;
      codes += c;
    }
    std::string flag;
    TListBox* ziel = nullptr;
    std::unique_ptr<FieldInfo> zielInfo;
    if (args.Has(13) && args.Has(14)) {
      zielInfo = std::make_unique<FieldInfo>(mask, 0, args.Field(14));
      if (!zielInfo->List()) return kDone;
      flag = ReadText(mask, 0, args.Field(13), 2);
      if (flag[0] == '1') ziel = zielInfo->List();
    }
    return einmal([&] {
      ZeitabrechnungTabelle(mask, liste, zeit.List(), zeilen, view, name.c_str(), waehrung.c_str(),
                            gruppe.c_str(), codes.c_str(), ziel ? flag.c_str() : nullptr, ziel);
    });
  }

  return einmal([&] {
    KostenListeTabelle(mask, liste, zeilen, view, name.c_str(), waehrung.c_str(), textAnzahl,
                       texte ? texte->c_str() : nullptr);
  });
}

// ---------------------------------------------------------------------------------------------
// Modes 11 to 17: selection lists of the entry masks, the VAT rate, list questions.

// A list filled by appends and inserts, in the order the entry mask shows.
struct Eintrag {
  int index;  // -1 appends, else inserts before this index
  const char* text;
};

void Fuellen(TListBox& liste, std::initializer_list<Eintrag> eintraege) {
  for (const Eintrag& e : eintraege)
    if (e.index < 0)
      liste.AddString(e.text);
    else
      liste.InsertString(e.text, e.index);
}

// Mode 11: the fee-table versions of the entry masks by sub-mode; index 0 selected.
// Items: 1 list, 2 sub-mode 0 to 7, 3 currency (read for sub-modes below 2).
int TabellenVersionen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const long untermodus = args.Long(2);
  const bool euro = untermodus < 2 && ReadText(mask, 0, args.Field(3), 4) == "EUR";
  switch (untermodus) {
    case 0:
      Fuellen(*liste, {{-1, "ab  07/94    JUL"},
                       {-1, "bis 12/86    ALT"},
                       {-1, "PKH ALT      PKA"},
                       {1, "bis 06/94    NEU"},
                       {3, "PKH NEU      PKN"}});
      if (euro) {
        liste->InsertString("PKH EUR      PKR", 3);
        liste->DeleteString(0);
        Fuellen(*liste, {{0, "bis 12/01    JUL"}, {0, "ab  01/02    EUR"}});
      }
      break;
    case 1:
      Fuellen(*liste, {{-1, "PKH ALT      PKA"}, {0, "PKH NEU      PKN"}});
      if (euro) liste->InsertString("PKH EUR      PKR", 0);
      break;
    case 2:
      Fuellen(*liste, {{-1, "PKH RVG 1    PVG"},
                       {0, "PKH RVG 2    PVG"},
                       {0, "PKH RVG 3    PVG"},
                       {0, "RVG 1        RVG"},
                       {0, "RVG 2        RVG"},
                       {0, "RVG 3        RVG"}});
      break;
    case 3:
      Fuellen(*liste, {{-1, "PKH RVG 1    PVG"}, {0, "PKH RVG 2    PVG"}});
      break;
    case 4:
      Fuellen(*liste, {{-1, "bis 12/86    ALT"},
                       {0, "bis 06/94    NEU"},
                       {0, "bis 12/01    JUL"},
                       {0, "bis 06/04    EUR"},
                       {0, "bis 07/04    RVG"},
                       {0, "ab  08/13    RV3"}});
      break;
    case 5:
      Fuellen(*liste, {{-1, "bis 12/01    JUL"}, {0, "ab  01/02    EUR"}});
      break;
    case 6:
      Fuellen(*liste, {{-1, "PKH RVG 1    PVG"},
                       {0, "PKH RVG 2    PVG"},
                       {0, "PKH RVG 3    PVG"},
                       {0, "PKH RVG 4    PVG"},
                       {0, "PKH RVG 5    PVG"},
                       {0, "RVG 1        RVG"},
                       {0, "RVG 2        RVG"},
                       {0, "RVG 3        RVG"},
                       {0, "RVG 4        RVG"},
                       {0, "RVG 5        RVG"}});
      break;
    case 7:
      Fuellen(*liste, {{-1, "PKH RVG 1    PVG"},
                       {0, "PKH RVG 2    PVG"},
                       {0, "PKH RVG 3    PVG"},
                       {0, "PKH RVG 4    PVG"},
                       {0, "PKH RVG 5    PVG"}});
      break;
    default:
      break;
  }
  liste->SetSelIndex(0);
  return kDone;
}

// Mode 12: the regions "WEST   ", "OST 90%", "OST 80%" (only "WEST   " for the table code
// "RVG"); index 0 selected.
// Items: 1 list, 2 flag: no "WEST   ", 3 flag: no "OST 90%", 4 table-code field (optional).
int Regionen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const std::string code = args.Has(4) ? ReadText(mask, 0, args.Field(4), 7) : "";
  if (code == "RVG") {
    liste->AddString("WEST   ");
  } else {
    liste->AddString("OST 80%");
    if (args.Long(3) == 0) liste->InsertString("OST 90%", 0);
    if (args.Long(2) == 0) liste->InsertString("WEST   ", 0);
  }
  liste->SetSelIndex(0);
  return kDone;
}

// Mode 13: the office's VAT rate.
// Items: 1 double field.
int Mehrwertsteuersatz(CKVI_Window* mask, const Args& args) {
  WriteDouble(mask, 0, args.Field(1),
              KVI_GetOfficeDoubleValue(mask->KVI_ReturnDatabasePointer(), "D_OF_KO_MWST", 0, 0));
  return kDone;
}

// Mode 14: the areas of law or the fee laws by sub-mode; index 0 selected.
// Items: 1 list, 2 sub-mode 0 to 5.
int Bereiche(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  switch (args.Long(2)) {
    case 0:
      Fuellen(*liste, {{-1, "Allgemein"},
                       {-1, "in Familiensachen"},
                       {-1, "in Strafsachen"},
                       {3, "Sozialgerichtsverf."}});
      break;
    case 1:
      Fuellen(*liste, {{-1, "Allgemein"}, {-1, "in Familiensachen"}, {-1, "in Strafsachen"}});
      break;
    case 2:
      Fuellen(*liste, {{-1, "Allgemein"}, {-1, "in Familiensachen"}});
      break;
    case 3:
      Fuellen(*liste, {{-1, "Sozialrecht"},
                       {0, "sonstige Verfahren"},
                       {0, "Bußgeldsachen"},
                       {0, "Strafsachen"},
                       {0, "Zivilprozeß"}});
      break;
    case 4:
      liste->AddString("nach StBGebV");
      break;
    case 5:
      Fuellen(*liste, {{-1, "BRAGO"}, {0, "StBGebV"}, {0, "RVG"}});
      break;
    default:
      break;
  }
  liste->SetSelIndex(0);
  return kDone;
}

// Mode 15: the number of a text (a blank text is 0; a text that is no whole number of 32 bits is
// refused with a message and the field keeps its number).
// Items: 1 text field (12 characters), 2 integer field.
int TextAlsZahl(CKVI_Window* mask, const Args& args) {
  const Geprueft<long> zahl =
      AnzahlLesen(ReadText(mask, 0, args.Field(1), 13), "Die Zahl", kJedeNummer);
  if (!zahl) return AblehnungMelden(mask, zahl.Fehler(), kFailedNegative);
  WriteLong(mask, 0, args.Field(2), static_cast<int32_t>(*zahl));
  return kDone;
}

bool HatArt(const std::string& zeile, const char* art) {
  return std::string(LineField(zeile, {21, 2})) == art;
}

// Mode 16: count, selection and kind questions on a list, by sub-mode (0 count, 2 select the
// first line, 3 select none, 4 select all, 5 and 6 the same as 0 and 2 on a list of the parent,
// 7 count of the selected lines, 8 and 9 a selected / any line not of kind "MA", 10 lines of
// kind "RV" with a number and "HF" with "GE", 11 select the line of a number, 12 the selected
// line not of kind "MA", 13 the selection copied onto a list of the parent).
// Items: 1 sub-mode, 2 list, 3 result field (sub-mode 10: the number; 11: integer field of the
// number; 13: the parent's list), 4 and 5 result fields of sub-mode 10.
int ListenFragen(CKVI_Window* mask, const Args& args) {
  const long untermodus = args.Long(1);
  const int feld3 = args.Field(3);
  const bool eltern = untermodus == 5 || untermodus == 6;
  FieldInfo info(mask, eltern ? -1 : 0, args.Field(2));
  TListBox* liste = info.List();
  if (!liste) {
    if (untermodus == 0) WriteLong(mask, 0, feld3, 0);
    // The other counts and answers come from the list alone: without it the answer of the call
    // before would stand.
    if (untermodus == 5 || untermodus == 7 || untermodus == 8 || untermodus == 9 ||
        untermodus == 10 || untermodus == 12)
      return ListeFehlt(mask, 2, eltern ? -1 : 0, kFailedNegative);
    return kDone;
  }
  auto jaNein = [&](int feld, bool ja) { WriteText(mask, 0, feld, ja ? "1" : "0"); };
  switch (untermodus) {
    case 0:
    case 5:
      WriteLong(mask, 0, feld3, liste->GetCount());
      break;
    case 2:
    case 6:
      liste->SetSelIndex(0);
      break;
    case 3:
      liste->SetSelIndex(-1);
      break;
    case 4:
      AlleAuswaehlen(*liste);
      break;
    case 7:
      WriteLong(mask, 0, feld3, liste->GetSelCount());
      break;
    case 8: {
      bool andere = false;
      for (int i : Ausgewaehlt(*liste))
        andere = andere || !HatArt(ReadListLine(*liste, i, 199), "MA");
      jaNein(feld3, andere);
      break;
    }
    case 9: {
      bool andere = false;
      for (int i = 0; i < liste->GetCount() && !andere; ++i)
        andere = !HatArt(ReadListLine(*liste, i, 199), "MA");
      jaNein(feld3, andere);
      break;
    }
    case 10: {
      std::string nummer = ReadText(mask, 0, feld3, 13);
      nummer.resize(12, ' ');
      bool rv = false, hf = false;
      for (int i = 0; i < liste->GetCount() && !(rv && hf); ++i) {
        const std::string zeile = ReadListLine(*liste, i, 199);
        rv = rv || (HatArt(zeile, "RV") && std::string(LineField(zeile, {120, 12})) == nummer);
        hf = hf || (HatArt(zeile, "HF") && std::string(LineField(zeile, {117, 2})) == "GE");
      }
      jaNein(args.Field(4), rv);
      jaNein(args.Field(5), hf);
      break;
    }
    case 11: {
      const int32_t nummer = MaskenKennzahl(mask, 0, feld3);
      for (int i = 0; i < liste->GetCount(); ++i)
        if (const Geprueft<long> n =
                ZeilenAnzahl(ReadListLine(*liste, i, 199), {80, 12}, "Die Nummer", kJedeNummer);
            n && *n == nummer) {
          liste->SetSelIndex(i);
          break;
        }
      break;
    }
    case 12:
      jaNein(feld3, !HatArt(ReadListLine(*liste, liste->GetSelIndex(), 199), "MA"));
      break;
    case 13: {
      FieldInfo ziel(mask, -1, args.Field(3));
      if (TListBox* zielListe = ziel.List()) AuswahlUebertragen(*liste, *zielListe);
      break;
    }
    default:
      break;
  }
  return kDone;
}

// Mode 17: the social courts; index 0 selected.
// Items: 1 list.
int Sozialgerichte(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  Fuellen(*liste, {{-1, "Bundessozialgericht"}, {0, "Landessozialgericht"}, {0, "Sozialgericht"}});
  liste->SetSelIndex(0);
  return kDone;
}

// ---------------------------------------------------------------------------------------------
// Modes 18, 19, 29 to 32: data of list lines.

// The line of a parent list that sub-modes 0 and 2 read first and 1 and 3 by its number.
std::string ElternZeile(CKVI_Window* mask, const Args& args, int nummerFeld, bool* vorhanden) {
  FieldInfo info(mask, -1, args.Field(2));
  const TListBox* liste = info.List();
  *vorhanden = liste != nullptr;
  if (!liste) return {};
  const long untermodus = args.Long(1);
  const int index =
      untermodus == 1 || untermodus == 3 ? MaskenKennzahl(mask, 0, args.Field(nummerFeld)) - 1 : 0;
  return ReadListLine(*liste, index, 199);
}

// Mode 18: data of a line of a parent list: the first line (sub-modes 0 and 2) or the line of
// a number (1 and 3).
// Items: 1 sub-mode 0 to 3, 2 list (parent), 3 text field of "R" and the kind (sub-modes 0 and
// 1), 4 integer field of the number at columns 80-91, 5 text field of the name, 6 text field of
// "RG-NR: " and the invoice number, 7 text field of the invoice number, 8 integer field of the
// line number (sub-modes 1 and 3).
int ElternZeilenDaten(CKVI_Window* mask, const Args& args) {
  bool vorhanden = false;
  const std::string zeile = ElternZeile(mask, args, 8, &vorhanden);
  if (!vorhanden) return ListeFehlt(mask, 2, -1, kFailedNegative);
  const long nummer = ZeilenAnzahl(zeile, {80, 12}, "Die Nummer", kJedeNummer).Wert();
  if (args.Long(1) <= 1)
    WriteText(mask, 0, args.Field(3), "R" + std::string(LineField(zeile, {21, 2})));
  WriteLong(mask, 0, args.Field(4), static_cast<int32_t>(nummer));
  WriteText(mask, 0, args.Field(5), std::string(LineField(zeile, {0, 20})));
  WriteText(mask, 0, args.Field(6), "RG-NR: " + ReadText(mask, 0, args.Field(7), 11).substr(0, 10));
  return kDone;
}

// Mode 19: the character at column 70 of a line of a parent list (sub-modes 0 and 1), the line
// chosen as in mode 18.
// Items: 1 sub-mode 0 to 3, 2 list (parent), 3 text field, 4 integer field of the line number
// (sub-modes 1 and 3).
int ElternZeilenZeichen(CKVI_Window* mask, const Args& args) {
  bool vorhanden = false;
  const std::string zeile = ElternZeile(mask, args, 4, &vorhanden);
  if (args.Long(1) > 1) return kDone;
  if (!vorhanden) return ListeFehlt(mask, 2, -1, kFailedNegative);
  WriteText(mask, 0, args.Field(3), std::string(LineField(zeile, {70, 1})));
  return kDone;
}

// Mode 29: fields 3 and 4 are lowered by field 2 minus field 1.
// Items: 1 to 4 double fields.
int WerteSenken(CKVI_Window* mask, const Args& args) {
  const double d = MaskenZahl(mask, 0, args.Field(2), "Der Betrag").Wert() -
                   MaskenZahl(mask, 0, args.Field(1), "Der Betrag").Wert();
  WriteDouble(mask, 0, args.Field(3), MaskenZahl(mask, 0, args.Field(3), "Der Betrag").Wert() - d);
  WriteDouble(mask, 0, args.Field(4), MaskenZahl(mask, 0, args.Field(4), "Der Betrag").Wert() - d);
  return kDone;
}

// Mode 30: the number at columns 80-91 of a line of a list.
// Items: 1 list, 2 integer field of the number, 3 integer field of the line number.
int ZeilenNummer(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, 0, kFailedNegative);
  const std::string zeile = ReadListLine(*liste, MaskenKennzahl(mask, 0, args.Field(3)), 199);
  WriteLong(mask, 0, args.Field(2),
            static_cast<int32_t>(ZeilenAnzahl(zeile, {80, 12}, "Die Nummer", kJedeNummer).Wert()));
  return kDone;
}

// Mode 31: data of line L of a list, and L advanced by one. At an L outside the list there is no
// line: items 2 and 6 get 0, items 3 and 5 are emptied and L stays (a step past the last line
// handed out an empty line as the step's own and moved on). An item 1 that names no list is
// refused.
// Items: 1 list, 2 integer field of the number at columns 80-91, 3 text field of columns 95-106,
// 4 integer field of L (receives L + 1), 5 text field of the kind (columns 21-22), 6 integer field
// of the number at columns 95-106.
int ZeilenDatenWeiter(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, 0, kFailedNegative);
  const int32_t index = MaskenKennzahl(mask, 0, args.Field(4));
  if (index < 0 || index >= liste->GetCount()) {
    WriteLong(mask, 0, args.Field(2), 0);
    WriteText(mask, 0, args.Field(3), "");
    WriteText(mask, 0, args.Field(5), "");
    WriteLong(mask, 0, args.Field(6), 0);
    return kDone;
  }
  const std::string zeile = ReadListLine(*liste, index, 199);
  const long erste = ZeilenAnzahl(zeile, {80, 12}, "Die Nummer", kJedeNummer).Wert();
  const long zweite = ZeilenAnzahl(zeile, {95, 12}, "Die Nummer", kJedeNummer).Wert();
  WriteLong(mask, 0, args.Field(2), static_cast<int32_t>(erste));
  WriteText(mask, 0, args.Field(3), std::string(LineField(zeile, {95, 12})));
  WriteText(mask, 0, args.Field(5), std::string(LineField(zeile, {21, 2})));
  WriteLong(mask, 0, args.Field(4), index + 1);
  WriteLong(mask, 0, args.Field(6), static_cast<int32_t>(zweite));
  return kDone;
}

// A code of a code list: three characters, a shorter one filled with blanks.
std::string DreiStelligerCode(std::string code) {
  code.resize(3, ' ');
  return code;
}

// Mode 32: deletes from a list the lines whose code (columns 42-44) stands in a code list.
// Items: 1 code list, 2 list.
int CodesEntfernen(CKVI_Window* mask, const Args& args) {
  FieldInfo codeInfo(mask, 0, args.Field(1));
  FieldInfo info(mask, 0, args.Field(2));
  const TListBox* codes = codeInfo.List();
  TListBox* liste = info.List();
  if (!codes || !liste) return kDone;
  for (int c = 0; c < codes->GetCount(); ++c) {
    const std::string code = ReadListLine(*codes, c, 3);
    if (code.find_first_not_of(' ') == std::string::npos) continue;
    const std::string gesucht = DreiStelligerCode(code);
    for (int i = 0; i < liste->GetCount();)
      if (LineField(ReadListLine(*liste, i, 199), {42, 3}) == gesucht)
        liste->DeleteString(i);
      else
        ++i;
  }
  return kDone;
}

// ---------------------------------------------------------------------------------------------
// Mode 28: names of a code list (modes 22 and 23 are sheetcore/office_records/numbered_records.h).

// Fixed texts of a record compared with a text: trailing blanks and NULs are padding alike.
bool GleicherText(std::string_view satz, std::string_view text) {
  auto ohne = [](std::string_view t) {
    std::size_t ende = t.find_last_not_of(std::string_view(" \0", 2));
    return ende == std::string_view::npos ? std::string_view() : t.substr(0, ende + 1);
  };
  return ohne(satz) == ohne(text);
}

// A table named by the arguments (table, record definition, key number from `erstesItem`), its
// record read at least `mindestLaenge` bytes wide.
Record TabelleDerArgumente(CKVI_Window* mask, const Args& args, int erstesItem, int mindestLaenge) {
  Record satz(mask, args.Text(erstesItem), args.Text(erstesItem + 1),
              static_cast<int>(args.Long(erstesItem + 2)));
  satz.Reserve(mindestLaenge);
  return satz;
}

// Mode 27: reads its items and changes nothing.
// Items: 1 integer field, 3 text.
int OhneWirkung(CKVI_Window*, const Args&) {
  return kDone;
}

// Letters (also those with accents, the umlauts and ß) and blanks make a name.
bool IstName(std::string_view text) {
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    bool buchstabe = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                     (u >= 0xC0 && u != 0xD7 && u != 0xF7) || u == 0x8A || u == 0x8C || u == 0x8E ||
                     u == 0x9A || u == 0x9C || u == 0x9E || u == 0x9F;
    if (!buchstabe && c != ' ') return false;
  }
  return true;
}

// Mode 28: refreshes the names of a code list from a name table and a code table. A line whose
// number the gate refuses refuses the list: it is put back as it was.
// Items: 1 list, 2 to 4 table, record definition and key number of the name table, 5 to 7 the same
// of the code table.
int CodeNamenAuffrischen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  Record namen = TabelleDerArgumente(mask, args, 2, 24);
  Record codes = TabelleDerArgumente(mask, args, 5, 24);
  for (int i = 0; i < liste->GetCount(); ++i) {
    std::string zeile = ReadListLine(*liste, i);
    const std::string name = std::string(LineField(zeile, {46, 20}));
    const bool nachschlagen = zeile.size() > 45 && IstName(name);
    const long nummer =
        zeile.size() > 85 ? ZeilenAnzahl(zeile, {86, 12}, "Die Nummer", kJedeNummer).Wert() : 0;
    if (nachschlagen) {
      const std::string code = DreiStelligerCode(std::string(LineField(zeile, {42, 3})));
      for (const char* art : {"A", "E"}) {
        const std::string schluessel = art + code;
        codes.FillKey('\0');
        codes.SetKey(0, schluessel);
        if (codes.Read(ISAM_GET_EQUAL) != ISAM_OK || !GleicherText(codes.Bytes(4, 20), name))
          continue;
        namen.FillKey('\0');
        namen.SetKey(0, schluessel);
        if (namen.Read(ISAM_GET_EQUAL) == ISAM_OK) {
          if (zeile.size() < 86) zeile.resize(86, ' ');
          zeile[45] = ' ';
          if (namen.Char(4) != ' ') zeile.replace(46, 20, std::string(namen.Bytes(4, 20)));
          if (nummer == 0) zeile.replace(66, 20, std::string(20, ' '));
        }
        break;
      }
    }
    liste->DeleteString(i);
    liste->InsertString(zeile.c_str(), i);
  }
  return kDone;
}

}  // namespace kvi::liste
