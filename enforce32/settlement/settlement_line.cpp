/*
 * Holds a settlement row as fixed character columns and translates it into the commands that build
 * a document table. AbrechnungsBefehle chooses the translation by row type, converts DM amounts on
 * a copy of the line where the print currency requires it, and cuts the copy into cells.
 * AbrechnungsZeileSchreiben sends the commands only after all of them have been built. The column
 * positions are shared with the code that fills the line, so both sides must change together.
 */
#include "enforce32/settlement/settlement_line.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/gate.h"
#include "enforce32/amounts/amount_text.h"
#include "history32/history32.h"
#include "officecore3/database.h"
#include "officecore3/texts.h"
#include "sheetcore/document_tables/table_commands.h"
#include "sheetcore/money/euro_rate.h"

namespace kvi::zv {

void AbrechnungsZeile::Text(int pos, int breite, std::string_view text) {
  if (pos < 0 || pos >= kLaenge) return;
  // Without a NUL, find returns npos, the largest value, and the other limits decide. A text that
  // is too long is cut silently, unlike an amount.
  const std::size_t bis = std::min({text.find('\0'), text.size(), static_cast<std::size_t>(breite),
                                    static_cast<std::size_t>(kLaenge - pos)});
  std::copy_n(text.begin(), bis, z_.begin() + pos);
}

bool AbrechnungsZeile::Betrag(int pos, int breite, double wert) {
  if (pos < 0 || breite <= 0 || pos + breite > kLaenge) return false;
  // The amount is formatted in a buffer of its own, with room for the closing NUL, so a failure
  // cannot leave half a number in the line.
  std::vector<char> text(static_cast<std::size_t>(breite) + 1, '\0');
  if (!BetragOhnePunkt(text.data(), breite, wert, 2)) return false;
  std::copy_n(text.begin(), breite, z_.begin() + pos);
  return true;
}

std::string_view AbrechnungsZeile::Teil(int pos, int laenge) const {
  if (pos < 0 || pos >= kLaenge) return {};
  // The view points into the line itself: it shows later changes and must not outlive the line. A
  // range past the end is shortened, so 10 characters from 95 give 5.
  return std::string_view(z_.data() + pos, std::min(laenge, kLaenge - pos));
}

namespace {

using namespace zeile;

bool DruckInEuro(std::string_view waehrung) {
  // Padding is removed first, so "EUR" followed by blanks or NULs still matches; any other text,
  // an empty one included, prints as DM.
  while (!waehrung.empty() && (waehrung.back() == ' ' || waehrung.back() == '\0'))
    waehrung.remove_suffix(1);
  return waehrung == "EUR";
}

bool BuecherInEuro() {
  return KVI_GetCurrency(nullptr) != nullptr;
}

// The label of a converted amount: three blanks and the euro sign, or " EUR".
std::string EuroKennung() {
  // Both labels are four characters long, because DreiZellen lays them over the last place of the
  // old amount, the gap and the "DM".
  return KVI_GetWaehrungsKrzl() == 1 ? "   \x80" : " EUR";
}

// The amount of `lesen` characters at `pos` in EUR, written back into 12 characters: converted
// when the books are in DM. False when it is no number or does not fit.
bool InEuro(AbrechnungsZeile& z, int pos, int lesen, bool umrechnen) {
  const Geprueft<double> gelesen = ZahlLesen(z.Teil(pos, lesen), "Der Betrag", kJedeEndlicheZahl);
  if (!gelesen) return false;
  double wert = *gelesen;
  // 100 DM become 51.13 EUR; the rounding to cents happens when the amount is written back.
  if (umrechnen) wert *= kEuroJeDm;
  return z.Betrag(pos, kKostenBreite, wert);
}

std::string Zelle(const AbrechnungsZeile& z, int von, int bis) {
  std::string_view teil = z.Teil(von, bis - von);
  return ZellText(teil.substr(0, std::min(teil.find('\0'), teil.size())));
}

void KostenKopf(std::string_view waehrung, std::vector<std::string>& befehle) {
  befehle.push_back("Spalten,6");
  befehle.push_back("SpaltenBreite,5.4,1.9,2.4,2.4,2.4,2.4");
  befehle.push_back("SpaltenFormat,\\ql,\\qr,\\qr,\\qr,\\qr,\\qr");
  std::string kopf = "Daten,Bezeichnung         |Datum     |Ust %     |";
  if (!DruckInEuro(waehrung))
    kopf += "Netto DM  |Ust DM    |Brutto DM ";
  else if (KVI_GetWaehrungsKrzl() == 1)
    kopf += "Netto \x80   |Ust \x80     |Brutto \x80  ";
  else
    kopf += "Netto EUR |Ust EUR   |Brutto EUR";
  befehle.push_back(kopf);
  // A blank row of six cells follows the headings and separates them from the first cost.
  std::string leer = "Daten," + std::string(20, ' ');
  for (int i = 0; i < 5; ++i) leer += "|" + std::string(10, ' ');
  befehle.push_back(leer);
}

bool KostenZeile(AbrechnungsZeile z, std::string_view waehrung, std::vector<std::string>& befehle) {
  // Only books in DM need converting; with books in EUR the amounts go out as they stand. The
  // currency is named in the header, so these rows carry no label to replace.
  if (DruckInEuro(waehrung) && !BuecherInEuro())
    for (int pos : {kNetto, kUst, kBrutto})
      if (!InEuro(z, pos, kKostenBreite, true)) return false;
  befehle.push_back(
      "Daten," + Zelle(z, kText, kText + kTextBreite) + "|" +
      Zelle(z, kDatum, kDatum + kDatumBreite) + "|" + Zelle(z, kSatz, kSatz + kSatzBreite) + "|" +
      Zelle(z, kNetto, kNetto + kKostenBreite) + "|" + Zelle(z, kUst, kUst + kKostenBreite) + "|" +
      Zelle(z, kBrutto, kBrutto + kKostenBreite) + "|");
  return true;
}

bool DreiZellen(AbrechnungsZeile z, int typ, std::string_view waehrung,
                std::vector<std::string>& befehle) {
  if (DruckInEuro(waehrung)) {
    const bool umrechnen = !BuecherInEuro();
    std::vector<int> betraege = {kBetragZelle3};
    // Only this type has an amount in the first two cells. In deductions and open items the entry
    // text runs across the place of the first cell's label, and a "DM" within it must not be taken
    // for one.
    if (typ == kDreiZellen) betraege = {kBetragZelle1, kBetragZelle2, kBetragZelle3};
    for (int pos : betraege) {
      if (z.Teil(pos + kWaehrungAbstand, 2) != "DM") continue;
      if (!InEuro(z, pos, kZellenBreite, umrechnen)) return false;
      // The new amount is one character narrower than the old: at 67 it fills 67 to 78, and the
      // label then covers 79 to 82, wiping the old last digit at 79 and the "DM" at 81. The label
      // must therefore come after the test for "DM" above.
      z.Text(pos + kKostenBreite, 4, EuroKennung());
    }
  }
  befehle.push_back("Daten," + Zelle(z, kZelle1, kZelle2) + "|" + Zelle(z, kZelle2, kZelle3) + "|" +
                    Zelle(z, kZelle3, kZellenEnde) + "|");
  return true;
}

}  // namespace

bool AbrechnungsBefehle(const AbrechnungsZeile& zeile, int typ, std::string_view waehrung,
                        std::vector<std::string>& befehle) {
  // Commands are gathered here and appended at the end, so a row that fails leaves the caller's
  // list as it was.
  std::vector<std::string> neu;
  switch (typ) {
    case kKostenKopf:
      KostenKopf(waehrung, neu);
      break;
    case kKostenZeile:
      if (!KostenZeile(zeile, waehrung, neu)) return false;
      break;
    case kDreiKopf:
    case kAbzugKopf:
    case kOffenKopf:
      neu = {"Spalten,3", "SpaltenBreite,10.4,3.2,3.1", "SpaltenFormat,\\ql,\\qr,\\qr"};
      break;
    case kDreiZellen:
    case kAbzug:
    case kOffenerPosten:
      if (!DreiZellen(zeile, typ, waehrung, neu)) return false;
      break;
    default:  // type 3 and unknown types write nothing
      break;
  }
  befehle.insert(befehle.end(), neu.begin(), neu.end());
  return true;
}

int AbrechnungsZeileSchreiben(const AbrechnungsZeile& zeile, int typ, int tabelle, TDocView& view,
                              std::string_view waehrung) {
  std::vector<std::string> befehle;
  if (!AbrechnungsBefehle(zeile, typ, waehrung, befehle)) return 1000;
  for (const std::string& befehl : befehle) view.AddToTable(tabelle, befehl.c_str());
  return 0;
}

}  // namespace kvi::zv
