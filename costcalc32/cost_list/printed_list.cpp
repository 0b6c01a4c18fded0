// KaViKosKostenListeFuellen sub-function 10: a KostO cost sheet printed as a table of the word
// processor's document view, either as the cost list of the sheet (the sheet stays, a running
// sum carried over page breaks) or as the deed list (the lines printed are taken from the list).
// Column widths, formats and page breaks come from the office's layout record VIVERO.
//
// A letter holds the cost list of the sheet once, and the list of a deed once: the office database
// records each by the letter's history entry (the deed's by its printed lines), so that a second
// print into the same letter writes no table and says so. The rows are composed first and sent
// once the record is set.
//
// One row per printed line: the text cell, and the amount cell (two columns), or a cell for the
// values of a value determination between them (three columns, when the sheet holds one). Texts
// of the sheet go through ZellText, so that no '|', brace or backslash in a text can open a cell
// or a group; the groups of the list itself ("{\b ", "{\ul ", "{\uldb ") are opened and closed in
// their cell.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/call.h"
#include "common/gate.h"
#include "common/record.h"
#include "common/table_names.h"
#include "costcalc32/cost_list/list_operations.h"
#include "costcalc32/sheet/notary_line.h"
#include "history32/history32.h"
#include "sheetcore/document_tables/statement_in_letter.h"
#include "sheetcore/document_tables/table_commands.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::kosten_liste {

namespace {

// The layout record: widths (doubles at 10, 18, 26), formats (2 characters at 34, 36, 38), '1'
// at 48 for page breaks, the index of the first break (49) and the lines per page (53).
constexpr const char* kLayoutTabelle = kvi::tabelle::kVIVERO;
constexpr const char* kLayoutSatz = kvi::tabelle::kVIVEROSA;
constexpr std::string_view kLayoutSchluessel = "!!VIVERO!!";
constexpr int kBreiten[] = {10, 18, 26};
constexpr int kFormate[] = {34, 36, 38};
constexpr int kUmbruchMarke = 48;
constexpr int kErsterUmbruch = 49;
constexpr int kZeilenProSeite = 53;

constexpr std::string_view kFett = "{\\b ";
constexpr std::string_view kUnterstrichen = "{\\ul ";
constexpr std::string_view kDoppelt = "{\\uldb ";
constexpr std::string_view kZu = "}";
constexpr std::size_t kTextBreite = 50;
constexpr char kEuroZeichen = '\x80';

// The kinds of statement in the record of a letter's statements: the cost list of the sheet, and
// the list of a deed ("URK" and seven hex digits of its printed lines).
constexpr std::string_view kKostenlisteArt = "NOTARLISTE";
constexpr const char* kKostenlisteSchonDa =
    "Die Kostenliste steht bereits in diesem Schreiben. Für eine neue Kostenliste öffnen Sie "
    "bitte ein neues Schreiben.";
constexpr const char* kUrkundeSchonDa =
    "Die Kostenliste dieser Urkunde steht bereits in diesem Schreiben.";

// The rows of a list, composed before they are sent to the table.
struct Befehle {
  std::vector<std::string> zeilen;
  void Befehl(const std::string& befehl) { zeilen.push_back(befehl); }
  void Seitenumbruch() { Befehl("Daten,[SeitenUmbruch]"); }
  void SpaltenSetzen(const std::vector<double>& breiten, const std::vector<std::string>& formate) {
    for (const std::string& befehl : SpaltenBefehle(breiten, formate)) Befehl(befehl);
  }
  void Senden(DokumentTabelle& tabelle) const {
    for (const std::string& befehl : zeilen) tabelle.Befehl(befehl);
  }
};

// The kind under which the list of a deed is recorded: its printed lines, whole, hashed (FNV-1a,
// 28 bits), so that the same deed is found again and another deed is not.
std::string UrkundenArt(const std::vector<std::string>& zeilen) {
  uint32_t h = 2166136261u;
  for (const std::string& z : zeilen)
    for (char c : z + '\n') {
      h ^= static_cast<unsigned char>(c);
      h *= 16777619u;
    }
  char art[11];
  std::snprintf(art, sizeof art, "URK%07X", static_cast<unsigned>(h & 0xFFFFFFFu));
  return art;
}

struct Layout {
  double breite[3] = {0, 0, 0};
  std::string format[3];
  bool umbruch = false;
  int32_t erster = 0;
  int32_t proSeite = 0;
};

// Reads the layout record; false after message 14237 ("VIVEROSA").
bool LayoutLesen(CKVI_Window* mask, Layout& layout) {
  Record satz(mask, kLayoutTabelle, kLayoutSatz, 1);
  if (satz.Find(kLayoutSchluessel) != ISAM_OK) {
    Report(mask, kMsgNotFound, kLayoutSatz, kFailed);
    return false;
  }
  for (int i = 0; i < 3; ++i) {
    layout.breite[i] = SatzZahl(satz, kBreiten[i], "Die Spaltenbreite", {0, 1000}).Wert();
    layout.format[i] = std::string(satz.Bytes(kFormate[i], 2));
  }
  layout.umbruch = satz.Char(kUmbruchMarke) == '1';
  // The page breaks count lines of the list: beyond what it numbers (a negative line, one of
  // 2^31) they refuse the print before it begins.
  layout.erster = static_cast<int32_t>(
      SatzAnzahl(satz, kErsterUmbruch, "Die erste Umbruchzeile", kZeilenImDruck).Wert());
  layout.proSeite = static_cast<int32_t>(
      SatzAnzahl(satz, kZeilenProSeite, "Die Zeilenzahl je Seite", kZeilenImDruck).Wert());
  return true;
}

// "Spalten", "SpaltenBreite" and "SpaltenFormat": three columns with the three widths and
// formats; two with the first two widths added and the first two formats.
void SpaltenSetzen(Befehle& tabelle, const Layout& l, bool dreiSpalten) {
  if (dreiSpalten)
    tabelle.SpaltenSetzen({l.breite[0], l.breite[1], l.breite[2]},
                          {l.format[0], l.format[1], l.format[2]});
  else
    tabelle.SpaltenSetzen({l.breite[0] + l.breite[1], l.breite[2]}, {l.format[0], l.format[1]});
}

char Art(const KostenBlattZeile& z) {
  return z.Zeichen(kSpalteKennung.start);
}
bool IstWertermittlung(const KostenBlattZeile& z) {
  return Art(z) == 'Q' || Art(z) == 'q';
}
// The variant of a line: column 80, or 80-81 on the rows of a value determination.
std::string_view Variante(const KostenBlattZeile& z) {
  return z.Sicht().substr(kSpalteZeilenNummer.start, IstWertermittlung(z) ? 2 : 1);
}

// Underline rows of sums and of a value determination, which are not printed ('G' with variant
// '2' only in the cost list of the sheet).
bool Uebersprungen(const KostenBlattZeile& z, bool kostenblatt) {
  const char v = z.Zeichen(kSpalteZeilenNummer.start);
  switch (Art(z)) {
    case 'Z':
      return v == '0';
    case 'E':
      return v == '0' || v == '2';
    case 'G':
      return kostenblatt && v == '2';
    case 'Q':
      return z.Zeichen(32) == '-' || z.Zeichen(0) == '-';
    default:
      return false;
  }
}

// The writer of one list: the currency, whether the euro sign replaces the letters EUR, and the
// table kind.
class Liste {
 public:
  Liste(Befehle& tabelle, std::string_view waehrung, bool dreiSpalten, bool kostenblatt)
      : tabelle_(tabelle),
        waehrung_(waehrung),
        euro_(waehrung != "DM" && KVI_GetWaehrungsKrzl() == 1),
        drei_(dreiSpalten),
        kostenblatt_(kostenblatt) {
    if (waehrung_ == "DM")
      zeichen_ = " DM";
    else if (euro_)
      zeichen_ = std::string(" ") + kEuroZeichen;
    else
      zeichen_ = " EUR";
  }

  // The rows of a page break: the sub-total, the break and the carry-over in bold.
  void Umbruch(double summe) {
    const std::string betrag = DoubleText(summe, 10, 2) + zeichen_;
    const std::string mitte = drei_ ? "| " : "";
    tabelle_.Befehl("Daten," + Aufgefuellt("Zwischensumme") + mitte + "|" + betrag);
    tabelle_.Seitenumbruch();
    tabelle_.Befehl("Daten," + std::string(kFett) + Aufgefuellt("Übertrag") + std::string(kZu) +
                    mitte + "|" + betrag);
  }

  // The row of line L with its next line N; `unterstreichen` adds the underline of the amount
  // that the first page break asks for.
  void Zeile(const KostenBlattZeile& L, const KostenBlattZeile& N, bool unterstreichen) {
    const std::string_view code = L.Kennung();
    const bool instanz = code == kennung::kInstanz;
    const bool wert = code.starts_with("_W");
    const bool q = IstWertermittlung(L);
    std::string r = "Daten,";
    if (instanz) r += kFett;
    if (wert) r += kUnterstrichen;
    if (q) {
      // The heading of a value determination is underlined where its underline row follows.
      const bool strich = IstWertermittlung(N) && Variante(N) == "1 ";
      if (strich) r += kUnterstrichen;
      r += ZellText(L.Sicht().substr(0, Variante(L).starts_with('0') ? 15 : 32));
      if (strich) r += kZu;
    } else {
      r += TextZelle(L);
    }
    if (instanz || wert) r += kZu;
    r += "|";
    if (!kostenblatt_ && code == kennung::kText) r += " ";
    const bool wertStrich = Art(N) == 'Q' && N.Zeichen(32) == '-';
    if (wertStrich) r += kUnterstrichen;
    if (q) r += WertZelle(L);
    if (wertStrich) r += kZu;
    const bool strich =
        ((Art(N) == 'E' || Art(N) == 'Z') && N.Zeichen(kSpalteZeilenNummer.start) == '0') ||
        unterstreichen;
    const bool doppelt = Art(L) == 'e' || (kostenblatt_ && Art(L) == 'g');
    if (drei_) {
      r += code == "QWERT" ? BetragZelle(L) : std::string(" ");
      r += "|";
    }
    if (strich) r += kUnterstrichen;
    if (doppelt) r += kDoppelt;
    if (!drei_ || code != "QWERT") r += BetragZelle(L);
    if (strich) r += kZu;
    if (doppelt) r += kZu;
    tabelle_.Befehl(r);
  }

 private:
  static std::string Aufgefuellt(std::string_view text) {
    std::string t(text);
    t.resize(kTextBreite, ' ');
    return t;
  }

  // The text of a line: 50 characters (51 of a value row on an EUR sheet); with the euro sign
  // the letters EUR inside the text (" EUR " or " EUR)") give way to the sign, the text kept at
  // 50 characters, and a text ending in " EUR" ends in the sign instead.
  std::string TextZelle(const KostenBlattZeile& L) const {
    const bool wert = L.Kennung().starts_with("_W");
    if (waehrung_ != "EUR") return ZellText(L.Sicht().substr(0, kTextBreite));
    std::string t(L.Sicht().substr(0, wert ? kTextBreite + 1 : kTextBreite));
    if (!euro_) return ZellText(t);
    std::size_t pos = t.find(" EUR ");
    if (pos == std::string::npos) pos = t.find(" EUR)");
    if (pos != std::string::npos) {
      t.replace(pos + 1, 3, 1, kEuroZeichen);
      t.resize(kTextBreite, ' ');
      return ZellText(t);
    }
    if (t.ends_with(" EUR")) return ZellText(t.substr(0, t.size() - 4)) + zeichen_;
    return ZellText(t.substr(0, kTextBreite));
  }

  // The value of a row of a value determination: 'q' rows (the sum) from 30, 'Q' rows from 32.
  std::string WertZelle(const KostenBlattZeile& L) const {
    const std::size_t von = Art(L) == 'q' ? 30 : 32;
    std::string_view z = L.Sicht();
    if (waehrung_ == "DM") return ZellText(z.substr(von, 50 - von));
    if (euro_) {
      std::string zelle = ZellText(z.substr(von, 47 - von));
      if (z.substr(32).find("EUR") != std::string_view::npos) zelle += zeichen_;
      return zelle;
    }
    return ZellText(z.substr(von, 51 - von));
  }

  std::string BetragZelle(const KostenBlattZeile& L) const {
    std::string_view z = L.Sicht();
    if (waehrung_ == "DM") return ZellText(z.substr(52, 13));
    if (euro_) {
      std::string zelle = ZellText(z.substr(52, 10));
      if (z.substr(52).find("EUR") != std::string_view::npos) zelle += zeichen_;
      return zelle;
    }
    return ZellText(z.substr(52, 14));
  }

  Befehle& tabelle_;
  std::string waehrung_;
  bool euro_;
  bool drei_;
  bool kostenblatt_;
  std::string zeichen_;
};

}  // namespace

int KostenListeKostenblatt(CKVI_Window* mask, TListBox& list, int count, TDocView& view,
                           const char* tableName, const char* currency) {
  // A letter that holds the cost list gets not even the table.
  if (const std::optional<BriefAufstellung> steht =
          AufstellungSchonImSchreiben(mask, view, kKostenlisteArt, kKostenlisteSchonDa))
    return *steht == BriefAufstellung::SchonDa ? kDone : kFailed;
  DokumentTabelle tabelle(view, tableName ? tableName : "");
  Layout layout;
  if (!LayoutLesen(mask, layout)) return kFailed;
  KostenBlattZeile L, N;
  bool drei = false;
  for (int j = 0; j + 1 < count && !drei && ZeileLesen(list, j, L); ++j) drei = Art(L) == 'Q';
  Befehle befehle;
  SpaltenSetzen(befehle, layout, drei);

  Liste druck(befehle, currency ? currency : "", drei, true);
  double summe = 0;
  long umbrueche = 0;
  bool gedruckt = false;  // a row of the sheet stands in the table
  // The list index of the next break; none after the first when the layout counts no lines per
  // page.
  const auto naechsterUmbruch = [&]() -> long long {
    if (umbrueche > 0 && layout.proSeite <= 0) return std::numeric_limits<long long>::max();
    return static_cast<long long>(layout.erster) +
           static_cast<long long>(umbrueche) * layout.proSeite;
  };
  for (int j = 0; j + 1 < count; ++j) {
    L.Leeren();
    N.Leeren();
    ZeileLesen(list, j, L);
    ZeileLesen(list, j + 1, N);
    if (Uebersprungen(L, true)) continue;
    // A break goes before the first row printed from its line on: where no row follows it, no
    // page is begun for it; before the first row it is none (nothing stands above it to carry
    // over, no empty first page "Übertrag 0,00"). The breaks that lines without a row passed
    // count as pages begun.
    if (layout.umbruch && j >= naechsterUmbruch()) {
      while (j >= naechsterUmbruch()) ++umbrueche;
      if (gedruckt) druck.Umbruch(summe);
    }
    gedruckt = true;
    const std::string_view code = L.Kennung();
    switch (Art(L)) {
      case 'a':
      case 'p':
      // Subtracted lines (a fee taken off, a payment) stand negative in the sheet and lower the
      // sum carried to the next page as they lower the end sum.
      case 's':
        summe += NotarBetrag(L);
        break;
      case 'z':
      case 'e':
      case 'g':
        summe = NotarBetrag(L);
        break;
      default:
        if (code == kennung::kInstanz) summe = 0;
        break;
    }
    druck.Zeile(L, N, layout.erster != 0 && j == layout.erster - 1);
  }
  // Recorded for the letter before the rows are sent, under the office's lock, so that a second
  // workstation at the same moment writes no second list.
  const BriefAufstellung stand = AufstellungInsSchreiben(
      mask, view, kKostenlisteArt, 0, kKostenlisteSchonDa, [&] { befehle.Senden(tabelle); });
  return stand == BriefAufstellung::Fehler ? kFailed : kDone;
}

int KostenListeUrkunde(CKVI_Window* mask, TListBox& list, TDocView& view, const char* tableName,
                       const char* currency) {
  Layout layout;
  if (!LayoutLesen(mask, layout)) return kFailed;
  KostenBlattZeile L, N;
  bool drei = false;
  for (int j = 0; ZeileLesen(list, j, L); ++j) {
    const std::string_view code = L.Kennung();
    if (Art(L) == 'Q') drei = true;
    if (Art(L) == 'Q' || Art(L) == 'p' || code == "ENDSU") break;
  }
  // The deed's lines: from the top up to and including its end sum, or to the end of the list.
  std::vector<std::string> zeilen;
  for (int j = 0; ZeileLesen(list, j, L); ++j) {
    zeilen.emplace_back(L.Sicht());
    if (Art(L) == 'e') break;
  }
  const std::string art = UrkundenArt(zeilen);
  // The lines of the deed leave the list also when the letter holds its list already, so that
  // the walk over the deeds goes on; a failed read leaves the list as it was.
  auto verbrauchen = [&] {
    for (std::size_t i = 0; i < zeilen.size(); ++i) list.DeleteString(0);
  };
  // An empty list is no deed: its table holds the column set-up alone and is not recorded.
  if (zeilen.empty()) {
    DokumentTabelle tabelle(view, tableName ? tableName : "");
    Befehle befehle;
    SpaltenSetzen(befehle, layout, drei);
    befehle.Senden(tabelle);
    return kDone;
  }
  // A deed the letter holds already gives its lines up all the same (BeiSchonDa::Weiter), so
  // that the next call prints the next deed.
  if (const std::optional<BriefAufstellung> steht =
          AufstellungSchonImSchreiben(mask, view, art, kUrkundeSchonDa, BeiSchonDa::Weiter)) {
    if (*steht == BriefAufstellung::Fehler) return kFailed;
    verbrauchen();
    return kDone;
  }
  DokumentTabelle tabelle(view, tableName ? tableName : "");
  Befehle befehle;
  SpaltenSetzen(befehle, layout, drei);

  Liste druck(befehle, currency ? currency : "", drei, false);
  for (std::size_t j = 0; j < zeilen.size(); ++j) {
    L.Leeren();
    N.Leeren();
    ZeileLesen(list, static_cast<int>(j), L);
    ZeileLesen(list, static_cast<int>(j) + 1, N);
    if (!Uebersprungen(L, false)) druck.Zeile(L, N, false);
  }
  const BriefAufstellung stand = AufstellungInsSchreiben(
      mask, view, art, 0, kUrkundeSchonDa, [&] { befehle.Senden(tabelle); }, BeiSchonDa::Weiter);
  if (stand == BriefAufstellung::Fehler) return kFailed;
  verbrauchen();
  return kDone;
}

// Sub-function 10: the printed cost list ("Kostenblatt") or deed list ("Urkunde") of the sheet
// list of item 3 into the table named by item 5 of the document view that the integer field of
// item 4 carries (of the calling mask for item 1 "0", else of the mask that opened it), in the
// currency of the text field of item 6. Any other variant, no list or no document view: nothing.
// The variants report their own failures; the result is 0.
// Items: 1 flag, 2 variant (literal), 3 sheet list, 4 document view, 5 table name (literal), 6
// currency.
int KostenListeDrucken(CKVI_Window* mask, const Args& args) {
  const std::string variante = args.Text(2);
  FieldInfo blatt(mask, 0, args.Field(3));
  TListBox* liste = blatt.List();
  if (!liste) return kDone;
  TDocView* view = FieldObject<TDocView>(mask, args.Long(1) == 0 ? 0 : -1, args.Field(4));
  if (!view) return kDone;
  const std::string name = args.Text(5);
  const std::string waehrung = ReadText(mask, 0, args.Field(6), 4);
  if (variante == "Kostenblatt")
    KostenListeKostenblatt(mask, *liste, liste->GetCount(), *view, name.c_str(), waehrung.c_str());
  else if (variante == "Urkunde") {
    // The deed list is a walk: each call takes the next deed off the list into the letter (each
    // deed once, by its record), so that a repeat prints the next deed.
    static constexpr Erklaerung kUrkundenLauf{Nahme::NeueNummer, "L3",
                                              "Urkunde der Liste -> Tabelle des Schreibens"};
    UnterModusErklaeren(kUrkundenLauf);
    KostenListeUrkunde(mask, *liste, *view, name.c_str(), waehrung.c_str());
  }
  return kDone;
}

}  // namespace kvi::kosten_liste
