// A participant's sheet and the share records of payments.
#include "feecalc32/shares/participant_sheet.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/gate.h"
#include "feecalc32/copies/attached_entries.h"
#include "feecalc32/shares/share_totals.h"
#include "feecalc32/sheet/cost_sheet_totals.h"
#include "feecalc32/sheet/share_lines.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/taken_once.h"
#include "sheetcore/sheet_line/vat_rate_text.h"

namespace kvi {

namespace {

constexpr Spalte kSpalteZahlungBetrag{11, 12};       // payment-list line: amount (negative)
constexpr Spalte kSpalteZahlungSchluessel{100, 10};  // payment-list line: record key

// The share records of a field pair; null when they disagree with their count (none with a
// count of 0 is an empty set of records).
const PostenAnteile* PostenLesen(CKVI_Window* mask, int level, int arrayFeld, int32_t anzahl,
                                 int p) {
  static const PostenAnteile kLeer;
  const PostenAnteile* a = FieldObject<PostenAnteile>(mask, level, arrayFeld);
  if (!a) a = &kLeer;
  if (anzahl < 0 || p < 1 || a->werte.size() != static_cast<std::size_t>(anzahl) * (p + 1) ||
      a->arten.size() != static_cast<std::size_t>(anzahl))
    return nullptr;
  return a;
}

// The share amounts of a participant's share row k (from 0): entry p + 1 + k * P of an array.
bool AnteilsEintrag(const InstanzAnteile* a, int k, int p, int teilnehmer, long& cent) {
  if (!a) return true;
  std::size_t j = static_cast<std::size_t>(k) * teilnehmer + p + 1;
  if (j >= a->size()) return false;
  cent += (*a)[j];
  return true;
}

}  // namespace

// Mode 32: rebuilds participant p's copy of the sheet from the share amounts.
// Items: 1 sub-mode (0 and 3 lists on the calling mask, 1 and 2 on the mask that opened it),
// 2 participant list, 3 cost-sheet list (literals), 4 participant p, 5 above 0: every instance
// is totalled by itself, 6, 7, 12 arrays of the share amounts, 13 the array of the VAT that the
// taxable disbursements of the share state, 8 number of participants P,
// 9 share-row template, 10 VAT rate, 11 currency; sub-modes 2 and 3: 14 the list of the
// participants' shares of court costs (literal), 15 and 16 the "MAND3P" records, 17 and 18 the
// "     P" records. A participant list of another number of lines than P is refused.
int TeilnehmerBlatt(CKVI_Window* mask, const Args& args) {
  long untermodus = args.Long(1);
  int level = untermodus == 1 || untermodus == 2 ? -1 : 0;
  bool gerichtsAnteile = untermodus == 2 || untermodus == 3;
  FieldInfo blattInfo(mask, level, args.Field(3));
  FieldInfo teilnehmerInfo(mask, level, args.Field(2));
  TListBox* blatt = blattInfo.List();
  TListBox* teilnehmer = teilnehmerInfo.List();
  if (!blatt || !teilnehmer) return kDone;

  int p = MaskenKennzahl(mask, 0, args.Field(4));
  bool jeInstanz = MaskenKennzahl(mask, level, args.Field(5)) > 0;
  int teilnehmerZahl = static_cast<int32_t>(
      MaskenAnzahl(mask, level, args.Field(8), "Die Zahl der Teilnehmer").Wert());
  std::string vorlage = ReadText(mask, level, args.Field(9), 51);
  double satz =
      MaskenZahl(mask, level, args.Field(10), "Der Mehrwertsteuersatz", kvi::kMwstSatz).Wert();
  std::string waehrung = ReadText(mask, level, args.Field(11), 4);
  if (teilnehmerZahl < 1 || p < 0 || p >= teilnehmerZahl) return kDone;
  // The share of participant p is read from the list and the amounts from the arrays of the
  // participants counted: a list of other participants would give p's amounts another's share.
  if (teilnehmer->GetCount() != teilnehmerZahl)
    return Verweigern(mask,
                      "Die Liste der Beteiligten hat " + std::to_string(teilnehmer->GetCount()) +
                          " Zeilen, die Anteile sind für " + std::to_string(teilnehmerZahl) +
                          " Beteiligte berechnet. Es wurde nichts geändert.",
                      kFailedNegative, "Fehler");

  // The share arrays must hold a block for every share row of the sheet.
  const InstanzAnteile* arrays[] = {AnteileImFeld(mask, level, args.Field(6)),
                                    AnteileImFeld(mask, level, args.Field(7)),
                                    AnteileImFeld(mask, level, args.Field(12))};
  const InstanzAnteile* mwstArray = AnteileImFeld(mask, level, args.Field(13));
  int anteilZeilen = 0;
  for (const std::string& zeile : blatt->Items())
    anteilZeilen += KostenBlattZeile(zeile).Kennung().starts_with('o');
  // A share row takes its amount from the net array: without it every share would be 0,00.
  if (anteilZeilen > 0 && !arrays[0])
    return Verweigern(mask,
                      "Die Anteile der Beteiligten sind nicht berechnet (kein Feld der "
                      "Nettoanteile). Es wurde nichts geändert.",
                      kFailedNegative, "Fehler");
  for (const InstanzAnteile* a : {arrays[0], arrays[1], arrays[2], mwstArray}) {
    long probe = 0;
    if (a && (!AnteileGueltig(*a, teilnehmerZahl) ||
              (anteilZeilen > 0 && !AnteilsEintrag(a, anteilZeilen - 1, p, teilnehmerZahl, probe))))
      return kDone;
  }

  long zaehler = 0, nenner = 0, zaehler2 = 0, nenner2 = 0;
  AnteilLesen(mask, teilnehmer, p, &zaehler, &nenner, "E");
  int32_t anzahlMand3 = 0, anzahlBetrag = 0;
  const PostenAnteile *postenMand3 = nullptr, *postenBetrag = nullptr;
  if (gerichtsAnteile) {
    anzahlMand3 = static_cast<int32_t>(
        MaskenAnzahl(mask, level, args.Field(15), "Die Anzahl", kvi::kJedeNummer).Wert());
    anzahlBetrag = static_cast<int32_t>(
        MaskenAnzahl(mask, level, args.Field(17), "Die Anzahl", kvi::kJedeNummer).Wert());
    if (anzahlMand3 > 0 || anzahlBetrag > 0) {
      FieldInfo gerichtInfo(mask, level, args.Field(14));
      if (TListBox* gericht = gerichtInfo.List())
        AnteilLesen(mask, gericht, p, &zaehler2, &nenner2, "E");
      postenMand3 = PostenLesen(mask, level, args.Field(16), anzahlMand3, teilnehmerZahl);
      postenBetrag = PostenLesen(mask, level, args.Field(18), anzahlBetrag, teilnehmerZahl);
      if (!postenMand3 || !postenBetrag) return kDone;
    }
  }

  // Running values; an instance totalled by itself starts them anew at its header.
  double basis = 0, gericht = 0, sonstige = 0, mwst = 0, endwert = 0, gesamt = 0;
  int anteilZeile = 0, anteilNummer = 0;
  // The VAT base of the current instance (the recalculation's: the share, court costs and
  // payments bear no VAT) and the VAT that the taxable disbursements of the share state.
  int kopf = 0;                   // the header of the instance the walk is in
  bool anteilDerInstanz = false;  // a share row stands in it above the walk
  double enthalten = 0;
  double mwstZeilen = 0;  // the VAT of the VAT rows since the header or the share row
  KostenBlattZeile z;
  for (int i = 0; ZeileLesen(*blatt, i, z);) {
    std::string code(z.Kennung());
    bool geaendert = false;
    if (code == kennung::kInstanz) {
      kopf = i;
      anteilDerInstanz = false;
      mwstZeilen = 0;
      if (jeInstanz) basis = gericht = sonstige = mwst = 0, anteilZeile = 0;
    } else if (RolleImLauf(code) == Laufrolle::Fremdgeld) {  // court costs, third parties, interest
      double a = z.Betrag();
      std::string_view buchung = z.Feld(kSpalteBuchungMarke);
      bool geteilt = buchung == marke::kMandant3Verteilt || buchung == marke::kNurVerteilt;
      if (gerichtsAnteile && code == kennung::kGerichtskosten && geteilt &&
          (anzahlMand3 > 0 || anzahlBetrag > 0)) {
        const bool buchungDesKontos = buchung == marke::kMandant3Verteilt;
        const PostenAnteile& posten = buchungDesKontos ? *postenMand3 : *postenBetrag;
        long schluessel = static_cast<long>(z.Zahl(kSpalteZahlSchluessel));
        const std::size_t blockLaenge = static_cast<std::size_t>(teilnehmerZahl) + 1;
        if (const std::optional<std::size_t> b = posten.Suchen(
                static_cast<int32_t>(schluessel),
                buchungDesKontos ? PostenArt::Buchung : PostenArt::Betrag,
                static_cast<std::size_t>(teilnehmerZahl),
                static_cast<std::size_t>(buchungDesKontos ? anzahlMand3 : anzahlBetrag)))
          a = posten.werte[*b * blockLaenge + 1 + p] * 0.01;
        double voll =
            buchung == marke::kNurVerteilt ? schluessel * 0.01 : z.Zahl(kSpalteZahlVollBetrag);
        char text[kZeilenPuffer] = {};
        GebuehrenAnteilZeileBilden(text, kSpalteText.breite + 1, zaehler2, nenner2, "", voll, "G",
                                   waehrung.c_str());
        z.FeldSetzen(kSpalteText, text);
        z.ZahlSetzen(kSpalteBetrag, a);
        geaendert = true;
      }
      gericht += a;
      basis += a;
    } else if (code.starts_with('o')) {
      long cent = 0;
      for (const InstanzAnteile* a : arrays)
        AnteilsEintrag(a, anteilNummer, p, teilnehmerZahl, cent);
      long enthaltenCent = 0;
      AnteilsEintrag(mwstArray, anteilNummer, p, teilnehmerZahl, enthaltenCent);
      enthalten = enthaltenCent * 0.01;
      ++anteilNummer;
      endwert = cent * 0.01;
      basis = endwert;
      anteilZeile = i;
      anteilDerInstanz = true;
      mwstZeilen = 0;
      GebuehrenAnteilZeileBilden(z.data(), kZeilenPuffer, zaehler, nenner, vorlage.c_str(), endwert,
                                 "H", waehrung.c_str());
      geaendert = true;
    } else if (ZaehltAlsZahlung(Hauptklasse(KlasseDerKennung(code)))) {
      // Payments from the postings account are the participants' own: they leave the copy.
      if (gerichtsAnteile && code == kennung::kZahlung &&
          z.Feld(kSpalteMarke) == marke::kMandant3) {
        blatt->DeleteString(i);
        continue;
      }
      sonstige += z.Betrag();
      basis += z.Betrag();
    } else if (code.starts_with('z')) {
      if (anteilZeile != 0 && anteilZeile < i) {
        z.ZahlSetzen(kSpalteBetrag, basis);
        geaendert = true;
      }
    } else if (code.starts_with('p')) {
      // Below a share row the VAT of the participant's share, its taxable disbursements at their
      // net, the VAT they state counted once in the share (court costs and payments bear none);
      // without one the VAT of the instance as the recalculation computes it. A further VAT row
      // takes what the VAT rows above it do not hold yet (VAT is never taxed again), and the end
      // sum takes them all.
      double dieseMwst = 0;
      if (anteilDerInstanz) {
        const double abzug = satz != 0 ? enthalten : 0;
        dieseMwst = MwstBetrag(endwert - abzug, satz) - abzug - mwstZeilen;
      } else {
        dieseMwst = MwstDerZeilen(*blatt, kopf, i, satz);
      }
      mwstZeilen += dieseMwst;
      mwst = mwstZeilen;
      basis += dieseMwst;
      z.ZahlSetzen(kSpalteBetrag, dieseMwst);
      // The row states the rate its amount is computed at (a new rate, or the field emptied to 0).
      MwstSatzAngleichen(z, satz);
      geaendert = true;
    } else if (code.starts_with('e')) {
      endwert += mwst + gericht + sonstige;
      z.ZahlSetzen(kSpalteBetrag, endwert);
      geaendert = true;
      // The grand total sums the end sums written.
      gesamt += endwert;
      if (jeInstanz) endwert = 0;
    } else if (code.starts_with('g')) {
      z.ZahlSetzen(kSpalteBetrag, gesamt);
      geaendert = true;
    }
    if (geaendert) ZeileErsetzen(*blatt, i, z);
    ++i;
  }
  blatt->SetSelIndex(blatt->GetCount() - 1);
  return kDone;
}

// Mode 33: appends one share record per selected payment, or one for the amount of a field. A
// selected payment whose key has a record of a payment already is taken once (the record stands,
// and mode 34 removes it before the payment is shared anew); a call whose payments all have their
// records changes nothing and says so; a selected payment without its key is refused before
// anything is taken. An amount typed into the field is not checked, and its
// record (its cents the key) is never taken for the record of a payment of that number. Without
// the participant list or the field of item 2 the call is refused naming the item (it answered as
// done, with the count of records standing as if it had taken).
// Items: 1 participant list, 2 payment list (or, with item 6 not 0, an amount field), all
// literals on the calling mask; 3 number of participants P; 4 number of records and 5 the
// PostenAnteile array (on the mask that opened this one); 6 0 the selected payments, else the
// amount of the field.
int PostenAnteileAnhaengen(CKVI_Window* mask, const Args& args) {
  FieldInfo teilnehmerInfo(mask, 0, args.Field(1));
  FieldInfo quelleInfo(mask, 0, args.Field(2));
  TListBox* teilnehmer = teilnehmerInfo.List();
  if (!teilnehmer) return ListeFehlt(mask, 1, 0, kFailedNegative);
  if (!quelleInfo && !FelderGenannt(mask, args, {2})) return kFailedNegative;
  int teilnehmerZahl =
      static_cast<int32_t>(MaskenAnzahl(mask, 0, args.Field(3), "Die Zahl der Teilnehmer").Wert());
  int32_t anzahl = static_cast<int32_t>(
      MaskenAnzahl(mask, -1, args.Field(4), "Die Anzahl", kvi::kJedeNummer).Wert());
  bool ausFeld = args.Long(6) != 0;
  // The records have room for every participant of the list, no more and no fewer.
  if (teilnehmerZahl < 1 || teilnehmerZahl != teilnehmer->GetCount()) return kDone;
  const PostenAnteile* alt = PostenLesen(mask, -1, args.Field(5), anzahl, teilnehmerZahl);
  if (!alt) return kDone;

  std::vector<double> anteile(teilnehmerZahl);
  for (int i = 0; i < teilnehmerZahl; ++i)
    anteile[i] = AnteilLesen(mask, teilnehmer, i, nullptr, nullptr, "0");

  struct Zahlung {
    double betrag;
    int32_t schluessel;
  };
  std::vector<Zahlung> zahlungen;
  if (ausFeld) {
    // The amount of the field is what the clerk typed: each call adds its record.
    static constexpr Erklaerung kGetippterBetrag{Nahme::Eingabe, "^F4-5"};
    UnterModusErklaeren(kGetippterBetrag);
    double betrag = MaskenZahl(mask, 0, args.Field(2), "Der Betrag").Wert();
    zahlungen.push_back({betrag, InCent(betrag, false)});
  } else if (TListBox* liste = quelleInfo.List()) {
    Uebernommen geteilt = Uebernommen::AusNummern(
        alt->Schluessel(PostenArt::Buchung, static_cast<std::size_t>(teilnehmerZahl),
                        static_cast<std::size_t>(anzahl)));
    bool schonDa = false;
    for (int i : SelectedLines(*liste)) {
      const std::string& zeile = liste->Items()[i];
      const double betrag =
          ZeilenZahl(zeile, kSpalteZahlungBetrag, "Der Betrag der Zahlung").Wert();
      if (betrag >= 0) continue;
      const auto schluessel = static_cast<int32_t>(
          ZeilenAnzahl(zeile, kSpalteZahlungSchluessel, "Der Schlüssel der Zahlung", kJedeNummer)
              .Wert());
      // A payment without its key could not be told from one shared before.
      if (schluessel == 0)
        return OhneSchluesselAbgelehnt(mask, "Die Zahlung in Zeile " + std::to_string(i + 1),
                                       kFailedNegative);
      if (!geteilt.Nehmen(std::to_string(schluessel))) {
        schonDa = true;
        continue;
      }
      zahlungen.push_back({-betrag, schluessel});
    }
    if (zahlungen.empty() && schonDa) {
      NichtsNeuesMeldenText(mask,
                            "Die gewählten Zahlungen sind bereits aufgeteilt. Es wurde nichts "
                            "geändert.");
      return kDone;
    }
  }
  if (zahlungen.empty()) return kDone;

  PostenAnteile neu(*alt);
  for (const Zahlung& z : zahlungen)
    neu.Anhaengen(z.schluessel, ausFeld ? PostenArt::Betrag : PostenArt::Buchung,
                  BasisVerteilen(z.betrag, anteile));
  WriteLong(mask, -1, args.Field(4), anzahl + static_cast<int32_t>(zahlungen.size()));
  ReplaceFieldObject(mask, -1, args.Field(5), Carry(std::move(neu)));
  return kDone;
}

// Mode 34: removes the share record of a key.
// Items (integer fields of the calling mask): 1 the key, 2 number of participants P, 3 number of
// records, 4 the PostenAnteile array. A key that is not held exactly once changes nothing.
int PostenAnteilEntfernen(CKVI_Window* mask, const Args& args) {
  int32_t schluessel = MaskenKennzahl(mask, 0, args.Field(1));
  int teilnehmerZahl =
      static_cast<int32_t>(MaskenAnzahl(mask, 0, args.Field(2), "Die Zahl der Teilnehmer").Wert());
  int32_t anzahl = static_cast<int32_t>(
      MaskenAnzahl(mask, 0, args.Field(3), "Die Anzahl", kvi::kJedeNummer).Wert());
  const PostenAnteile* alt = PostenLesen(mask, 0, args.Field(4), anzahl, teilnehmerZahl);
  if (!alt || anzahl < 1) return kDone;
  PostenAnteile neu(*alt);
  if (neu.Entfernen(schluessel, static_cast<std::size_t>(teilnehmerZahl),
                    static_cast<std::size_t>(anzahl)) != 1)
    return kDone;
  WriteLong(mask, 0, args.Field(3), anzahl - 1);
  ReplaceFieldObject(mask, 0, args.Field(4), neu.werte.empty() ? 0 : Carry(std::move(neu)));
  return kDone;
}

}  // namespace kvi
