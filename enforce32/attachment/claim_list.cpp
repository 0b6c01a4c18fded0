/*
 * Checks the claim lines of the dunning mask's list and brings them into line with the claim
 * balances, one line at a time. Pruefen has to run before any change, because the small readers
 * (Tag, LaufendeNummer, Zinssatz) turn an unreadable value into "no date" or 0 and report nothing.
 * Abgleichen then finds the balance of a line through Saldo, rewrites the line's dates,
 * designation and amount, and puts it back or deletes it. Nothing is remembered between calls: the
 * state is the list itself, and the caller passes in the blocks and the currency.
 */
#include "enforce32/attachment/claim_list.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/gate.h"
#include "common/mask_function.h"
#include "enforce32/amounts/amount_text.h"
#include "enforce32/amounts/office_currency.h"
#include "enforce32/attachment/attachment_file.h"
#include "enforce32/claims_account/claims_account.h"
#include "officecore3/officecore3.h"
#include "owl/owl.h"

namespace kvi::zv::forderungsliste {

std::string Datum(uint16_t tag) {
  char text[16];
  JulianDateToString(text, 10, tag);
  return text;
}

namespace {

// A date of the list; blank, or its points alone, is no date.
Geprueft<unsigned short> ListenDatum(std::string_view text, std::string_view was) {
  // A blank date succeeds as KVI_NO_DATE, so an empty column is no error in Pruefen; only a text
  // with other characters goes to DatumLesen and can be refused.
  if (text.find_first_not_of(" .") == std::string_view::npos)
    return static_cast<unsigned short>(KVI_NO_DATE);
  return DatumLesen(text, was);
}

}  // namespace

uint16_t Tag(const std::string& text) {
  const Geprueft<unsigned short> tag = ListenDatum(text, "Das Datum");
  return tag ? *tag : KVI_NO_DATE;
}

bool Leer(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

double Zinssatz(std::string_view zeile) {
  const Geprueft<double> satz = ZeilenZahl(zeile, kSatz, "Der Zinssatz", kProzentsatz);
  return satz ? *satz : 0;
}

uint16_t LaufendeNummer(std::string_view zeile) {
  // Five columns can hold up to 99999. The range keeps the cast to 16 bits exact, where 70000
  // would otherwise become 4464.
  const Geprueft<long> nummer =
      ZeilenAnzahl(zeile, kLfdNr, "Die Nummer der Forderung", {0, 0xFFFF});
  return nummer ? static_cast<uint16_t>(*nummer) : 0;
}

bool BetragPasst(double betrag) {
  return std::isfinite(betrag) && betrag >= 0 && betrag <= kHoechsterBetrag;
}

bool ListenBetrag(std::string_view text, double& betrag) {
  const Geprueft<double> wert = ZahlLesen(text, "Der Betrag", {0, kHoechsterBetrag});
  betrag = wert ? *wert : 0;
  return static_cast<bool>(wert);
}

std::string BetragText(double betrag) {
  char text[16] = "";
  // An amount that cannot be written gives twelve blanks, which keeps the column width and which
  // ListenBetrag reads as 0.
  if (!BetragOhnePunkt(text, 12, betrag, 2)) return std::string(12, ' ');
  return text;
}

Waehrung::Waehrung(std::string feld) {
  if (Buchwaehrung() == kBuecherEuro && feld == "EUR") feld.clear();
  euro_ = feld == "EUR";
}

double Waehrung::Umgerechnet(double betrag) const {
  return euro_ ? EuroAusDm(betrag) : betrag;
}

bool BlockZeileDa(const TListBox& liste, std::string_view katalog, const std::string& betrag) {
  for (int i = 0; i < liste.GetCount(); ++i) {
    const std::string zeile = ReadListLine(liste, i);
    if (LineFieldPadded(zeile, kKatalog) != katalog || LineFieldPadded(zeile, kBetrag) != betrag)
      continue;
    // A claim from the claims account may show the same catalogue number and amount; an entry
    // number other than 0 tells it apart. A number that cannot be read is no match.
    const Geprueft<long> nummer = ZeilenAnzahl(zeile, kLfdNr, "Die Nummer der Forderung");
    if (nummer && *nummer == 0) return true;
  }
  return false;
}

bool Pruefen(CKVI_Window* mask, const TListBox& liste, const CKVI_FORD_MB* ford,
             const CKVI_ZINS_MB* zins) {
  for (int i = 0; i < liste.GetCount(); ++i) {
    const std::string zeile = ReadListLine(liste, i);
    double betrag = 0;
    if (!ListenBetrag(LineFieldPadded(zeile, kBetrag), betrag)) {
      const std::string text = "Der Betrag \"" + std::string(LineFieldPadded(zeile, kBetrag)) +
                               "\" der Forderung in Zeile " + std::to_string(i + 1) +
                               " ist kein gültiger Betrag (0 bis 999.999.999,99). Es wurde "
                               "nichts geändert.";
      Verweigern(mask, text, kFailed, "Fehler");
      return false;
    }
    // The dates of the row find its entry in the claims account: one that does not exist
    // would find none, or another.
    const std::string was = "Das Datum der Forderung in Zeile " + std::to_string(i + 1);
    if (const Geprueft<long> nummer =
            ZeilenAnzahl(zeile, kLfdNr,
                         "Die Nummer der Forderung in Zeile " + std::to_string(i + 1), {0, 0xFFFF});
        !nummer) {
      AblehnungMelden(mask, nummer.Fehler());
      return false;
    }
    if (const Geprueft<double> satz =
            ZeilenZahl(zeile, kSatz, "Der Zinssatz der Forderung in Zeile " + std::to_string(i + 1),
                       kProzentsatz);
        !satz) {
      AblehnungMelden(mask, satz.Fehler());
      return false;
    }
    for (Spalte spalte : {kDatum1, kDatum2, kAltDatum1})
      if (const Geprueft<unsigned short> tag = ListenDatum(LineFieldPadded(zeile, spalte), was);
          !tag) {
        AblehnungMelden(mask, tag.Fehler());
        return false;
      }
  }
  if (zins) {
    // Principals may be negative, only their size is limited. The test for finite values is needed
    // because NaN compares false and would pass the limit.
    for (const ZinsMbEintrag& e : zins->eintraege)
      if (!std::isfinite(e.kapital) || std::fabs(e.kapital) > kHoechsterBetrag) {
        Verweigern(mask,
                   "Die Zinsen der Forderungen enthalten einen ungültigen Betrag. Es "
                   "wurde nichts geändert.",
                   kFailed, "Fehler");
        return false;
      }
  }
  if (!ford) return true;
  bool gut = BetragPasst(ford->zinsRueckstand) && BetragPasst(ford->schaden1) &&
             BetragPasst(ford->schaden2);
  // Remaining amounts may lie below zero, unlike the arrears and damages above; Abgleichen treats
  // such a claim as settled.
  for (const FordMbEintrag& e : ford->eintraege)
    gut = gut && std::isfinite(e.restBetrag) && std::fabs(e.restBetrag) <= kHoechsterBetrag;
  if (!gut)
    Verweigern(mask,
               "Die Salden der Forderungen enthalten einen ungültigen Betrag. Es wurde "
               "nichts geändert.",
               kFailed, "Fehler");
  return gut;
}

const FordMbEintrag* Saldo(const CKVI_FORD_MB* ford, int index, uint16_t lfdNr) {
  if (!ford) return nullptr;
  const auto& e = ford->eintraege;
  if (index >= 0 && static_cast<std::size_t>(index) < e.size() && e[index].lfdNr == lfdNr)
    return &e[index];
  for (const FordMbEintrag& eintrag : e)
    if (eintrag.lfdNr == lfdNr) return &eintrag;
  return nullptr;
}

// Until the list is changed at the end or a settled line is deleted, only `zeile` and `betrag` are
// edited, so a return with Fehler leaves the list as it was.
Ergebnis Abgleichen(const Abgleich& a, TListBox& liste, int index, uint16_t lfdNr,
                    std::string& zeile, double& betrag) {
  // Both dates are copied first, because their columns are overwritten below while the comparison
  // and the old-date columns still need the former values.
  const std::string datum1 = LineFieldPadded(zeile, kDatum1);
  const std::string datum2 = LineFieldPadded(zeile, kDatum2);
  const FordMbEintrag* saldo = Saldo(a.ford, index, lfdNr);
  // A claim without a block entry counts as having nothing left, so a list amount above zero leads
  // it into the settled branch.
  const double rest = saldo ? saldo->restBetrag : 0;
  if (a.bezeichnungErsetzen) {
    int status = 0;
    const uint16_t tag = Leer(datum1) ? Tag("  .  .    ") : Tag(datum1);
    if (auto bezeichnung = konto::Bezeichnung(a.mask, a.konto, tag, lfdNr, status))
      SetLineField(zeile, kBezeichnung, anlage::Feldtext(*bezeichnung, kBezeichnung.breite));
    if (status == konto::kKeinPuffer) return Ergebnis::Fehler;
  }
  if (saldo) {
    // The former first date must be saved before kDatum1 takes the block's date: the lookup of the
    // EUR amount further down searches by it.
    SetLineField(zeile, kAltDatum1, datum1);
    SetLineField(zeile, kDatum1, Datum(saldo->tag1));
    if (datum1 != datum2) {
      SetLineField(zeile, kAltDatum2, datum2);
      SetLineField(zeile, kDatum2, Datum(saldo->tag2));
    } else {
      SetLineField(zeile, kDatum2, "");
    }
  }
  // Amounts are compared to the cent: the list holds texts of two decimals.
  if (std::llround(betrag * 100) != std::llround(rest * 100)) {
    if (rest >= 0.0001) {
      // The comparison has to come before `betrag` is overwritten. With 500.00 in the list and
      // 200.00 remaining, the line is marked "Restbetrag"; with "EUR" the 200.00 then becomes
      // 102.26, and the caller receives that amount too.
      if (betrag > rest) SetLineField(zeile, kZusatz, "Restbetrag");
      betrag = a.waehrung->Umgerechnet(rest);
      SetLineField(zeile, kBetrag, BetragText(betrag));
    } else {
      if (LineChar(zeile, kWeitereZinsen) == 'W')
        MessageWithCaption(a.mask, kAusgeglichen, "Meldung", MB_OK);
      liste.DeleteString(index);
      return Ergebnis::Geloescht;
    }
  } else if (a.waehrung->Euro()) {
    konto::Eintrag eintrag;
    const int gelesen =
        konto::EintragLesen(a.mask, a.konto, Tag(LineFieldPadded(zeile, kAltDatum1)), lfdNr,
                            konto::kForderung, eintrag);
    if (gelesen == konto::kKeinPuffer) return Ergebnis::Fehler;
    // The list's amount stays when the entry is not found or its EUR amount is zero, negative or
    // too large for the column.
    if (gelesen == 0 && eintrag.betragEuro > 0.001 && BetragPasst(eintrag.betragEuro)) {
      betrag = eintrag.betragEuro;
      SetLineField(zeile, kBetrag, BetragText(betrag));
    }
  }
  ReplaceListLine(liste, index, zeile);
  return Ergebnis::Weiter;
}

}  // namespace kvi::zv::forderungsliste
