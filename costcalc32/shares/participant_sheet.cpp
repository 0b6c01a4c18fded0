// Cost items shared among the participants, and the sheet of one participant.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "costcalc32/shares/shares.h"
#include "costcalc32/sheet/account_lines.h"
#include "costcalc32/sheet/instance_range.h"
#include "costcalc32/sheet/line_operations.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/position_lines.h"
#include "costcalc32/sheet/whole_step.h"
#include "costcalc32/sheet_fill/sheet_fill.h"
#include "sheetcore/mask_helpers/item_shares.h"
#include "sheetcore/money/cent_split.h"
#include "sheetcore/money/cents.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi::kosto_anteile {

namespace {

// Sub-function 33 with a single amount typed into its field: each call adds the block of what
// the clerk entered.
constexpr Erklaerung kEinzelbetrag{Nahme::Eingabe, "^F4-5"};

// A line of the cost-item list: the item's amount (negative for a cost) and its record counter.
constexpr Spalte kPostenBetrag{13, 10};
constexpr Spalte kPostenSchluessel{100, 10};

// The cost-item share table that `handle` carries (PostenAnteile, sheetcore/mask_helpers/
// item_shares.h); none for another object.
const PostenAnteile* PostenTabelle(int32_t handle) {
  return CarriedAs<PostenAnteile>(handle);
}

// The number of whole blocks of P + 1 integers that a cost-item share table holds.
long BloeckeImFeld(const PostenAnteile* tabelle, long p) {
  return tabelle ? static_cast<long>(tabelle->Bloecke(static_cast<std::size_t>(p))) : 0;
}

// Participant j's share of the first of `anzahl` blocks of the cost-item share table whose key
// is `schluessel` of kind `art`; nothing when no block (within the table) has them. A participant
// outside 0 ... P - 1 has the share 0.
std::optional<int32_t> PostenAnteil(int32_t handle, long anzahl, long p, long j, int32_t schluessel,
                                    PostenArt art) {
  const PostenAnteile* tabelle = PostenTabelle(handle);
  if (!tabelle || p < 1 || anzahl < 1) return std::nullopt;
  const std::optional<std::size_t> b = tabelle->Suchen(schluessel, art, static_cast<std::size_t>(p),
                                                       static_cast<std::size_t>(anzahl));
  if (!b) return std::nullopt;
  const std::size_t erstes = *b * (static_cast<std::size_t>(p) + 1);
  return j >= 0 && j < p ? tabelle->werte[erstes + static_cast<std::size_t>(j) + 1] : 0;
}

}  // namespace

// Sub-function 33: cost items shared among the participants and appended as blocks to the
// cost-item share table: the selected lines of the cost-item list whose amount is negative (a
// cost; the key is the record counter at 100-109), or the single amount of item 2 (the key is
// that amount in cents, cut). Each participant's share is cut to cents where the shares come to
// 100 % and the cents lost go one each to the first participants, else rounded half away from
// zero; a participant without a line in the list has the share 0. The new table (old blocks
// first) replaces the old one; without blocks there is none. A count beyond the old table is
// refused. A selected cost item whose key has a block of a cost item already is taken once (the
// block stands); one without its record counter (blank or 0) refuses the call; a call whose items
// all have their blocks changes nothing and says so. A single amount typed into the field is not
// checked, and its block (its cents the key) is never taken for the block of a cost item of that
// record counter. Items: 1 participant list, 2 cost-item list or (item 6 not 0) the double field of
// the single amount, 3 participants per block P (integer), 4 (parent) number of blocks, 5 (parent)
// the cost-item share table, 6 a number: 0 the selected lines, any other the single amount.
// Without the participant list or the field of item 2 the call is refused naming the item.
int PostenAufteilen(const Aufruf& a) {
  FieldInfo teilnehmer(a.Maske(), kE, a.Feld(1));
  FieldInfo quelle(a.Maske(), kE, a.Feld(2));
  TListBox* beteiligte = teilnehmer.List();
  if (!beteiligte) return ListeFehlt(a.Maske(), 1, 0, kFailedNegative);
  if (!quelle && !FelderGenannt(a.Maske(), a.Posten(), {2})) return kFailedNegative;
  const long p = BeteiligteJeBlock(a, 3, kE);
  const long anzahl = MaskenAnzahl(a, 4, kP, "Die Anzahl der Blöcke").Wert();
  const PostenAnteile* alt = FieldObject<PostenAnteile>(a.Maske(), kP, a.Feld(5));
  if (p < 1) return kDone;
  const long altBloecke = std::max(anzahl, 0L);
  if (altBloecke > BloeckeImFeld(alt, p))
    return GroesseAbgelehnt(a.Maske(), "Anzahl der Blöcke", anzahl, BloeckeImFeld(alt, p),
                            kFailedNegative);

  std::vector<double> anteile(static_cast<std::size_t>(p), 0.0);
  for (long i = 0; i < std::min<long>(p, beteiligte->GetCount()); ++i) {
    anteile[i] =
        GebuehrSatzLesen(a.Maske(), teilnehmer.Info(), static_cast<int>(i), nullptr, nullptr, "0");
    if (anteile[i] == -1000.0) return kFailedNegative;
  }

  struct Posten {
    double betrag;
    int32_t schluessel;
  };
  std::vector<Posten> posten;
  if (a.Zahl(6) != 0) {
    UnterModusErklaeren(kEinzelbetrag);
    const double betrag = MaskenZahl(a, 2, kE, "Der Betrag", kJederBetrag).Wert();
    posten.push_back({betrag, CentSchluessel(betrag)});
  } else if (TListBox* liste = quelle.List()) {
    Uebernommen geteilt = Uebernommen::AusNummern(
        alt ? alt->Schluessel(PostenArt::Buchung, static_cast<std::size_t>(p),
                              static_cast<std::size_t>(altBloecke))
            : std::vector<int32_t>{});
    bool schonDa = false;
    for (int i : SelectedLines(*liste)) {
      const KostenBlattZeile zeile(liste->Items()[i]);
      const double betrag = zeile.Zahl(kPostenBetrag);
      if (betrag >= 0) continue;
      // A cost item without its record counter can not be taken once: it was shared again on
      // every call.
      if (SpaltenGanzzahl(zeile.Feld(kPostenSchluessel)) == 0)
        return OhneSatznummerAblehnenText(a.Maske(), zeile.Feld({0, kPostenBetrag.start}),
                                          kFailedNegative);
      if (!geteilt.Nehmen(zeile.Feld(kPostenSchluessel))) {
        schonDa = true;
        continue;
      }
      posten.push_back({-betrag, SpaltenGanzzahl(zeile.Feld(kPostenSchluessel))});
    }
    if (posten.empty() && schonDa) {
      NichtsNeuesMeldenText(a.Maske(),
                            "Die gewählten Kostenposten sind bereits aufgeteilt. Es wurde nichts "
                            "geändert.");
      return kDone;
    }
  }
  if (posten.empty()) return kDone;
  for (const Posten& e : posten)
    if (!ZahlImBereich(a.Maske(), "Betrag des Kostenpostens", e.betrag, -kHoechsterAnteil,
                       kHoechsterAnteil))
      return kFailedNegative;

  PostenAnteile neu;
  if (alt) {
    neu.werte.assign(alt->werte.begin(),
                     alt->werte.begin() + static_cast<std::ptrdiff_t>(
                                              altBloecke * (static_cast<std::size_t>(p) + 1)));
    neu.arten.assign(alt->arten.begin(), alt->arten.begin() + altBloecke);
  }
  const PostenArt art = a.Zahl(6) != 0 ? PostenArt::Betrag : PostenArt::Buchung;
  for (const Posten& e : posten) {
    std::vector<int32_t> cents;
    for (int64_t cent : CentAufteilen(e.betrag, anteile))
      cents.push_back(static_cast<int32_t>(cent));
    neu.Anhaengen(e.schluessel, art, cents);
  }
  a.LongSchreiben(4, kP, static_cast<int32_t>(altBloecke + static_cast<long>(posten.size())));
  ReplaceFieldObject(a.Maske(), kP, a.Feld(5), Carry(std::move(neu)));
  return kDone;
}

// Sub-function 32: the sheet rewritten as the sheet of participant j. Every share line shows the
// participant's share of its instance (tables 1 and 2, the share lines in order of the blocks;
// an element the tables do not hold counts as 0) with the participant's own fraction. With R = 2
// or 3 and blocks in a cost-item table, a shared court or outside cost ("MAND3P" from the file
// account, "     P" by amount) shows the participant's part of the block of its key (its own
// amount where no block has the key) and a text with the participant's share of the full
// amount, and the payments booked on the account ("sZAHL" marked "MAND3") leave the sheet; with
// R = 0 or 1 they stay and count as subtractions. Below each share line the sub-totals, the VAT
// at the rate of item 10, the end sums and the grand total are rewritten (a sub-total above the
// share line of its instance, the instance's own, keeps its figure; the VAT of an instance
// without a share line is its VAT on the base of the recalculation); with item 5 above 0
// every instance starts its sums anew and the end sums add up to the grand total. The last line
// is selected. An amount that does not fit its columns (or a line that holds no number where the
// walk reads one) refuses the call, and the sheet stays as it was.
// Items: 1 R (0 to 3; 1 and 2: the fields of the parent mask, items 5-12 at level -1), 2
// participant list, 3 sheet field, 4 participant j (integer, calling mask), 5 number of
// instances, 6, 11, 12 instance share tables 1, 2, 3, 7 participants per block P, 8 template of
// the share line, 9 sheet currency, 10 VAT rate; R = 2 or 3: 13 list of the participants' shares
// of cost items, 14 and 15 number of blocks and table of the account items, 16 and 17 those of
// the items shared by amount (level -1 for R = 2, else the calling mask).
int TeilnehmerBlatt(const Aufruf& a) {
  const long regel = a.Zahl(1);
  const int ebene = regel == 1 || regel == 2 ? kP : kE;
  const bool ohneKonto = regel == 2 || regel == 3;
  const int postenEbene = regel == 2 ? kP : kE;
  FieldInfo teilnehmer(a.Maske(), ebene, a.Feld(2));
  FieldInfo blatt(a.Maske(), ebene, a.Feld(3));
  TListBox* liste = blatt.List();
  if (!liste || !teilnehmer.List()) return kDone;
  Einwand fehler;
  const long j = MaskenKennzahl(a, 4, kE);
  const long instanzen = MaskenKennzahl(a, 5, ebene);
  const int32_t tabelle1 = MaskenKennzahl(a, 6, ebene);
  const int32_t tabelle2 = MaskenKennzahl(a, 11, ebene);
  const int32_t tabelle3 = MaskenKennzahl(a, 12, ebene);
  const long p = BeteiligteJeBlock(a, 7, ebene);
  const std::string vorlage = a.Text(8, ebene, 51);
  const std::string waehrung = a.Text(9, ebene, 4);
  const double satz =
      MaskenZahl(a.Maske(), ebene, a.Feld(10), "Der Umsatzsteuersatz", kProzentsatz).Wert();

  // The participant is one of the P participants the tables hold.
  if (j < 0 || j >= p)
    return Verweigern(a.Maske(),
                      "Der Beteiligte Nr. " + std::to_string(j + 1) + " steht nicht unter den " +
                          std::to_string(p) +
                          " Beteiligten der Anteilstabellen. Es wurde nichts geändert.",
                      kFailedNegative, "Fehler");
  int zaehler = 0, nenner = 0;
  if (GebuehrSatzLesen(a.Maske(), teilnehmer.Info(), static_cast<int>(j), &zaehler, &nenner, "E") ==
      -1000.0)
    return kFailedNegative;
  // Every participant's share, by which the amounts of an instance were shared (BlockPasst).
  const std::optional<std::vector<double>> gelesen = AnteileLesen(a.Maske(), teilnehmer, p);
  if (!gelesen) return kFailedNegative;
  const std::vector<double>& anteile = *gelesen;
  // The participant's share of an instance comes from its block of the tables: a block that no
  // longer holds what the instance and the shares give now (a line of the instance added or
  // changed, a share of the list changed since the instance was shared) would put an old amount
  // under the participant's fraction. Such a sheet is refused; the instance is to be shared anew.
  {
    int instanzStart = 0;
    long long block = 0;
    KostenBlattZeile z;
    for (int i = 0; ZeileLesen(*liste, i, z); ++i) {
      if (IstInstanzKopf(z) && instanzen >= 1) instanzStart = i;
      if (!z.Kennung().starts_with('o')) continue;
      if (!BlockPasst(*liste, instanzStart, i, anteile, tabelle1, tabelle2, block, p))
        return Verweigern(a.Maske(),
                          "Die Anteilstabellen passen nicht mehr zur Instanz " +
                              std::to_string(block + 1) +
                              " des Kostenblatts oder zu den Anteilen der Beteiligten; bitte "
                              "teilen Sie die Instanz neu auf. Es wurde nichts geändert.",
                          kFailedNegative, "Fehler");
      ++block;
    }
  }
  long kontoBloecke = 0, betragBloecke = 0;
  int32_t kontoTabelle = 0, betragTabelle = 0;
  int postenZaehler = 0, postenNenner = 0;
  if (ohneKonto) {
    kontoBloecke = MaskenAnzahl(a, 14, postenEbene, "Die Anzahl der Blöcke").Wert();
    kontoTabelle = MaskenKennzahl(a, 15, postenEbene);
    betragBloecke = MaskenAnzahl(a, 16, postenEbene, "Die Anzahl der Blöcke").Wert();
    betragTabelle = MaskenKennzahl(a, 17, postenEbene);
  }
  const bool postenGeteilt = ohneKonto && (kontoBloecke > 0 || betragBloecke > 0);
  if (postenGeteilt) {
    FieldInfo postenListe(a.Maske(), ebene, a.Feld(13));
    if (postenListe.List() && GebuehrSatzLesen(a.Maske(), postenListe.Info(), static_cast<int>(j),
                                               &postenZaehler, &postenNenner, "E") == -1000.0)
      return kFailedNegative;
  }

  // The walk rewrites the lines where they stand (the VAT of a share reads the lines above it as
  // rewritten); an amount refused on the way puts every line back, so that the sheet is as it was.
  const bool ganz = ZeilenGanzOderNicht(*liste, [&] {
    double laufend = 0, mwst = 0, gericht = 0, abzuege = 0, anteil = 0;
    // The fees and disbursements of the current instance (its amount lines but the court and
    // outside costs and the subtractions): what an instance without a share line ends with in
    // place of a share.
    double eigene = 0;
    // The share line of the current instance; until one is met (at the start and after each
    // instance header) a sub-total is the instance's own and keeps its figure.
    int anteilZeile = -1;
    int kopf = 0;          // the header of the instance the walk is in
    double enthalten = 0;  // her part of the VAT the taxable disbursements state (table 3)
    long long block = 0;   // the block of the next share line
    KostenBlattZeile z;
    for (int i = 0; ZeileLesen(*liste, i, z);) {
      const std::string_view code = z.Kennung();
      if (IstInstanzKopf(z)) {
        kopf = i;
        if (instanzen >= 1) {
          // The VAT of the instance above is not this one's.
          laufend = gericht = abzuege = eigene = mwst = 0;
          anteilZeile = -1;
        }
      } else if (IstFremdkosten(NotarklasseDer(code))) {
        double betrag = NotarBetrag(z);
        const std::string_view herkunft = z.Feld(kSpalteBuchungMarke);
        const bool konto = herkunft == marke::kMandant3Verteilt;
        if (postenGeteilt && (konto || herkunft == marke::kNurVerteilt)) {
          const int32_t schluessel = SpaltenGanzzahl(z.Feld(kSpalteZahlSchluessel));
          if (std::optional<int32_t> cent = konto ? PostenAnteil(kontoTabelle, kontoBloecke, p, j,
                                                                 schluessel, PostenArt::Buchung)
                                                  : PostenAnteil(betragTabelle, betragBloecke, p, j,
                                                                 schluessel, PostenArt::Betrag))
            betrag = *cent * 0.01;
          const double voll = konto ? z.Zahl(kSpalteZahlVollBetrag) : schluessel * 0.01;
          char text[kZeilenPuffer] = {};
          AnteilZeileBilden(text, postenZaehler, postenNenner, "", voll, "G", waehrung.c_str());
          TextBisSpalte49(z, 0, text);
          BetragSchreiben(*liste, i, z, betrag, fehler);
        }
        gericht += betrag;
        laufend += betrag;
      } else if (code.starts_with('o')) {
        anteil = (TeilnehmerElement(tabelle1, block, p, j) +
                  static_cast<int64_t>(TeilnehmerElement(tabelle2, block, p, j))) *
                 0.01;
        enthalten = TeilnehmerElement(tabelle3, block, p, j) * 0.01;
        ++block;
        // The share starts the sums anew: the VAT lines above it taxed the whole instance.
        laufend = anteil;
        mwst = 0;
        KostenBlattZeile neu;
        if (AnteilZeileBilden(neu.data(), zaehler, nenner, vorlage.c_str(), anteil, "H",
                              waehrung.c_str()) != 0) {
          fehler = Ablehnung{Mangel::kZuBreit,
                             "Der Anteil",
                             DoubleText(anteil, 0, 2),
                             0,
                             0,
                             2,
                             static_cast<std::size_t>(kSpalteAnteilBasis.breite)};
          return false;
        }
        ZeileErsetzen(*liste, i, neu);
        anteilZeile = i;
      } else if (ZaehltAlsAbzug(code)) {
        if (ohneKonto && code == kennung::kZahlung && z.Feld(kSpalteMarke) == marke::kMandant3) {
          liste->DeleteString(i);
          continue;
        }
        abzuege += NotarBetrag(z);
        laufend += NotarBetrag(z);
      } else if (code.starts_with('a') || code.starts_with('s')) {
        eigene += NotarBetrag(z);
      } else if (code.starts_with('z')) {
        if (anteilZeile >= 0 && i > anteilZeile) BetragSchreiben(*liste, i, z, laufend, fehler);
      } else if (code.starts_with('p')) {
        // At the rate the line states, the rate of the instance's service, which the shared
        // sheet and her totals take too (the call's rate only for a line that states none):
        // one rate of the call for every instance gave an instance billed at another rate the
        // VAT of the wrong rate on her sheet alone.
        const double satzDerZeile = MwstSatzDesTextes(z).value_or(satz);
        // Below a share line the VAT of the participant's share, of which her part of the stated
        // VAT is in her share already; the taxable disbursements bear it on their net.
        // Without a share line the VAT of the instance on the base of the recalculation (the
        // running total here holds only court costs, outside costs and payments, on which no VAT
        // falls); a further VAT line takes what the lines above leave (at another rate the rows
        // below the VAT line above), and the end sum takes every VAT line of the instance.
        const double zeilenMwst = anteilZeile >= 0 ? MwstDesAnteils(anteil, enthalten, satzDerZeile)
                                                   : MwstDerZeilen(*liste, kopf, i, satzDerZeile,
                                                                   Stpg::MitEnthaltenerMwst);
        mwst = anteilZeile >= 0 ? zeilenMwst : mwst + zeilenMwst;
        laufend += zeilenMwst;
        // The VAT line states the rate of its amount, 0 % too.
        MwstSatzAngleichen(z, satzDerZeile);
        BetragSchreiben(*liste, i, z, zeilenMwst, fehler);
      } else if (code.starts_with('e')) {
        // An instance without a share line ends with its own amounts, as the recalculation
        // gives them.
        const double ende = (anteilZeile >= 0 ? anteil : eigene) + mwst + gericht + abzuege;
        BetragSchreiben(*liste, i, z, ende, fehler);
        // The end sum closes its instance, also where the call counts no instances (w = 0): the
        // next end sum took the amounts of every instance above it.
        laufend = gericht = abzuege = eigene = mwst = anteil = 0;
        anteilZeile = -1;
      } else if (code.starts_with('g')) {
        // The end sums above, and an instance without end sum yet with its running total.
        BetragSchreiben(*liste, i, z, GesamtsummeWieGezeigt(Leser(*liste), i), fehler);
      }
      // An amount that does not fit its columns refuses the sheet.
      if (fehler) return false;
      ++i;
    }
    return true;
  });
  if (!ganz) return AblehnungMelden(a.Maske(), *fehler);
  liste->SetSelIndex(liste->GetCount() - 1);
  return kDone;
}

}  // namespace kvi::kosto_anteile
