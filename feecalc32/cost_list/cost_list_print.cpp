#include "feecalc32/cost_list/cost_list_print.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "common/gate.h"
#include "common/mask_function.h"
#include "common/record.h"
#include "common/table_names.h"
#include "history32/history32.h"

namespace kvi {

namespace {

constexpr const char* kLayoutTabelle = kvi::tabelle::kUKONST;
constexpr const char* kLayoutSatz = kvi::tabelle::kWINEINSA;
constexpr const char* kLayoutSchluessel = "!!WINEIN!!";
constexpr int kLayoutSchluesselNummer = 1;
// Byte positions of the layout record.
constexpr int kLayoutBreite = 10;   // three doubles
constexpr int kLayoutFormat = 34;   // three two-letter codes
constexpr int kLayoutUmbruch = 48;  // '1': page breaks
constexpr int kLayoutErsteZeile = 49;
constexpr int kLayoutZeilenProSeite = 53;

std::string MitBlanksAufgefuellt(std::string text, std::size_t breite) {
  if (text.size() < breite) text.append(breite - text.size(), ' ');
  return text;
}

}  // namespace

int DruckLayoutLesen(CKVI_Window* mask, DruckLayout& layout) {
  // Bytes the record does not have read as zero.
  Record s(mask, kLayoutTabelle, kLayoutSatz, kLayoutSchluesselNummer);
  s.SetKey(0, kLayoutSchluessel);
  if (s.Read(ISAM_GET_EQUAL) != ISAM_OK) return Report(mask, kMsgNotFound, "Datensatz WINEINSA");
  for (int k = 0; k < 3; ++k) {
    // A column width that is no number, or a negative one, refuses the print.
    const Geprueft<double> breite =
        SatzZahl(s, kLayoutBreite + 8 * k, "Die Spaltenbreite", kBetragAbNull);
    if (!breite) return AblehnungMelden(mask, breite.Fehler());
    layout.breite[k] = *breite;
    layout.format[k] = s.Text(kLayoutFormat + 2 * k, 2);
  }
  layout.seitenUmbruch = s.Char(kLayoutUmbruch) == '1';
  // The page breaks count lines of the list: beyond what it numbers (a negative line, one of
  // 2^31) they refuse the print before it begins.
  const Geprueft<long> erste =
      SatzAnzahl(s, kLayoutErsteZeile, "Die erste Umbruchzeile", kZeilenImDruck);
  if (!erste) return AblehnungMelden(mask, erste.Fehler());
  const Geprueft<long> jeSeite =
      SatzAnzahl(s, kLayoutZeilenProSeite, "Die Zeilenzahl je Seite", kZeilenImDruck);
  if (!jeSeite) return AblehnungMelden(mask, jeSeite.Fehler());
  layout.ersteUmbruchZeile = static_cast<int32_t>(*erste);
  layout.zeilenProSeite = static_cast<int32_t>(*jeSeite);
  return kDone;
}

std::string WertZeilenText(std::string_view text) {
  std::string t(text.substr(0, kZeilenTextBreite));
  std::size_t k = t.find(' ');
  if (k == std::string::npos) return t;
  std::size_t rest = t.find_first_not_of(' ', k);
  std::string label = t.substr(0, k) + ": ";
  if (rest != std::string::npos) label += t.substr(rest);
  label.resize(kZeilenTextBreite, ' ');
  return label;
}

// ---------------------------------------------------------------------------------------------

KostenListeDruck::KostenListeDruck(DokumentTabelle& tabelle, const DruckLayout& layout,
                                   const TListBox& liste, int zeilen, std::string_view waehrung)
    : tabelle_(tabelle),
      layout_(layout),
      liste_(liste),
      zeilen_(zeilen),
      waehrung_(waehrung),
      euroZeichen_(KVI_GetWaehrungsKrzl() == 1) {
  if (waehrung_ == "DM")
    suffix_ = " DM";
  else if (euroZeichen_)
    suffix_ = " €";
  else
    suffix_ = " EUR";
}

std::vector<std::string> KostenListeDruck::KopfBefehle() const {
  // The widths of the layout's columns, but always its three alignment codes.
  std::vector<double> breiten(layout_.breite, layout_.breite + layout_.Spalten());
  return SpaltenBefehle(breiten, {layout_.format[0], layout_.format[1], layout_.format[2]});
}

void KostenListeDruck::KopfSenden() {
  for (const std::string& befehl : KopfBefehle()) tabelle_.Befehl(befehl);
}

void KostenListeDruck::ZeilenLesen(int i, KostenBlattZeile& zeile,
                                   KostenBlattZeile& naechste) const {
  zeile.Leeren();
  naechste.Leeren();
  ZeileLesen(liste_, i, zeile);
  ZeileLesen(liste_, i + 1, naechste);
}

long long KostenListeDruck::NaechsterUmbruch() const {
  if (seite_ > 0 && layout_.zeilenProSeite <= 0) return std::numeric_limits<long long>::max();
  return static_cast<long long>(layout_.ersteUmbruchZeile) +
         static_cast<long long>(seite_) * layout_.zeilenProSeite;
}

bool KostenListeDruck::UebertragFaellig(int i) const {
  return layout_.seitenUmbruch && i >= NaechsterUmbruch();
}

bool KostenListeDruck::UebertragSenden(int i) {
  if (!UebertragFaellig(i)) {
    zeileGedruckt_ = true;
    return false;
  }
  // The breaks that lines without a row of their own passed count as pages begun: the next
  // break follows a page of lines from the last of them.
  while (UebertragFaellig(i)) ++seite_;
  // A break before the first printed row is none: nothing stands above it to carry over (no
  // empty first page "Übertrag 0,00").
  if (!zeileGedruckt_) {
    zeileGedruckt_ = true;
    return false;
  }
  const std::string summe = DoubleText(summe_, 14, 2);
  const std::string uebertrag = MitBlanksAufgefuellt("Übertrag", kZeilenTextBreite);
  tabelle_.Befehl("Daten," + Rand() + uebertrag + "|" + summe + suffix_);
  tabelle_.Seitenumbruch();
  tabelle_.Befehl("Daten," + Rand() + "{\\b " + uebertrag + "}|" + summe + suffix_);
  return true;
}

bool KostenListeDruck::IstStrichZeile(const KostenBlattZeile& zeile) {
  char c = zeile.Kennung()[0];
  char nr = zeile.ZeilenNummer();
  return (c == 'Z' && nr == '0') || (c == 'E' && (nr == '0' || nr == '2')) ||
         (c == 'G' && nr == '2');
}

bool KostenListeDruck::Gedruckt(const KostenBlattZeile& zeile) {
  if (IstStrichZeile(zeile)) return false;
  // A VAT line of 0,00 (the figure the list shows) is left out.
  return zeile.Kennung()[0] != 'p' || RoundDecimal(zeile.Betrag(), 2) != 0;
}

bool KostenListeDruck::SummeFortschreiben(const KostenBlattZeile& zeile) {
  const char c = zeile.Kennung()[0];
  if (c != 'a' && c != 's' && c != 'p' && c != 'z' && c != 'e' && c != 'g') return true;
  const double betrag = zeile.Betrag();
  switch (c) {
    case 'a':
    // Subtracted positions (credited fees, payments) stand negative in the sheet and lower the
    // sum carried to the next page as they lower the end sum.
    case 's':
      summe_ += betrag;
      return true;
    case 'p':
      summe_ += betrag;
      return Gedruckt(zeile);
    default:
      summe_ = betrag;
      return true;
  }
}

bool KostenListeDruck::Unterstrichen(int i, const KostenBlattZeile& naechste) const {
  char c = naechste.Kennung()[0];
  char nr = naechste.ZeilenNummer();
  if ((c == 'Z' || c == 'E') && nr == '0') return true;
  return layout_.ersteUmbruchZeile != 0 &&
         static_cast<long long>(i) == static_cast<long long>(layout_.ersteUmbruchZeile) - 1;
}

std::string KostenListeDruck::TextZelle(std::string_view text) const {
  std::string t(text.substr(0, kZeilenTextBreite));
  if (waehrung_ == "EUR" && euroZeichen_) {
    std::size_t pos = t.find(" EUR ");
    if (pos == std::string::npos) pos = t.find(" EUR)");
    if (pos != std::string::npos) {
      std::size_t laenge = t.size();
      t.replace(pos + 1, 3, "€");
      t.resize(laenge, ' ');
    }
  }
  return ZellText(t);
}

std::string KostenListeDruck::BetragZelle(const KostenBlattZeile& zeile) const {
  std::string_view z = zeile.Sicht();
  const bool dm = waehrung_ == "DM";
  if (zeile.Kennung()[0] == 'E' && zeile.ZeilenNummer() != '0') {
    if (dm) return ZellText(z.substr(47, 17));
    if (euroZeichen_) return ZellText(z.substr(47, 14)) + " €";
    return ZellText(z.substr(47, 18));
  }
  if (dm) return ZellText(z.substr(kSpalteBetrag.start, 15));
  if (euroZeichen_) {
    std::string zelle = ZellText(z.substr(kSpalteBetrag.start, 12));
    if (z.substr(kSpalteBetrag.start).find("EUR") != std::string_view::npos) zelle += " €";
    return zelle;
  }
  return ZellText(z.substr(kSpalteBetrag.start, 16));
}

std::string KostenListeDruck::ZeilenZellen(int i, const KostenBlattZeile& zeile,
                                           const KostenBlattZeile& naechste,
                                           bool hervorheben) const {
  const std::string_view code = zeile.Kennung();
  const bool instanz = hervorheben && code == kennung::kInstanz;
  const bool wert = hervorheben && code.starts_with("_W");
  const bool summe = code[0] == 'e' || code[0] == 'g';
  const bool unterstrichen = Unterstrichen(i, naechste);
  std::string_view text = zeile.Sicht().substr(0, kZeilenTextBreite);

  std::string daten = "Daten," + Rand();
  if (instanz) daten += "{\\b ";
  if (wert) daten += "{\\ul ";
  daten += TextZelle(wert ? std::string_view(WertZeilenText(text)) : text);
  if (wert || instanz) daten += "}";
  daten += "|";
  if (instanz || code == kennung::kText) daten += " ";
  if (unterstrichen) daten += "{\\ul ";
  if (summe) daten += "{\\uldb ";
  daten += BetragZelle(zeile);
  if (summe) daten += "}";
  if (unterstrichen) daten += "}";
  return daten;
}

// ---------------------------------------------------------------------------------------------

int KostenListeTabelle(CKVI_Window* mask, const TListBox* liste, int zeilen, TDocView* view,
                       const char* tabellenName, const char* waehrung, int textAnzahl,
                       const char* texte) {
  if (!view || !liste) return kFailed;
  DokumentTabelle tabelle(*view, tabellenName);
  DruckLayout layout;
  if (DruckLayoutLesen(mask, layout) != kDone) return kFailed;
  KostenListeDruck druck(tabelle, layout, *liste, zeilen, waehrung ? waehrung : "");
  druck.KopfSenden();

  KostenBlattZeile zeile, naechste;
  for (int i = 0; i + 1 < zeilen; ++i) {
    druck.ZeilenLesen(i, zeile, naechste);
    const bool wert = zeile.Kennung().starts_with("_W");
    const char textNummer = zeile.Zeichen(kSpalteWertTextNummer.start);
    if (!KostenListeDruck::Gedruckt(zeile)) continue;  // no amount: the sum stays
    druck.UebertragSenden(i);
    druck.SummeFortschreiben(zeile);
    if (zeile.KennungIst(kennung::kInstanz)) druck.SummeZuruecksetzen();
    tabelle.Befehl(druck.ZeilenZellen(i, zeile, naechste, true));

    // The text that belongs to a value: item d of the text list. A digit that names no item
    // prints no text row.
    if (wert && textAnzahl > 0 && textNummer != ' ' && texte) {
      int d = textNummer - '0';
      const char* item = d >= 1 && d <= 9 && d <= textAnzahl ? ARGV(texte, d - 1, '|') : nullptr;
      if (item) tabelle.Befehl("Daten," + druck.Rand() + ZellText(item) + "|");
    }
  }
  return kDone;
}

}  // namespace kvi
