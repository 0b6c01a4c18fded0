/*
 * Turns the records of one claims account into AbrechnungsEintrag values and routes them:
 * AbrechnungDurchlaufen positions on the account and loops, Lesen converts, and Lauf decides
 * whether an entry goes into the sums, to the receiver or nowhere. Claim amounts first pass
 * through Runden2, whose failure ends the walk. Lauf keeps a flag from entry to entry, so the
 * result depends on reading in key order and on a new Lauf for each walk.
 */
#include "enforce32/settlement/settlement_walk.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/record.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "enforce32/amounts/amount_text.h"
#include "enforce32/claims_account/account_entry.h"
#include "enforce32/claims_account/account_header.h"
#include "officecore3/texts.h"

namespace kvi::zv {

namespace {

constexpr int kGeprueftBreite = 13;  // the text that brings a claim amount to cents

// A text field with every NUL read as a blank.
std::string Feld(const Record& e, int offset, int laenge) {
  std::string text(e.Bytes(offset, laenge));
  // The fixed length lets the rules compare with blank-padded literals: a stored "F" followed by a
  // NUL equals "F ".
  text.resize(static_cast<std::size_t>(laenge), ' ');
  for (char& c : text)
    if (c == '\0') c = ' ';
  return text;
}

char Zeichen(const Record& e, int offset) {
  const char c = e.Char(offset);
  return c == '\0' ? ' ' : c;
}

AbrechnungsEintrag Lesen(const Record& e) {
  AbrechnungsEintrag a;
  a.konto = SatzKennzahl(e, eintrag::kKonto);
  a.tag = SatzWortKennzahl(e, eintrag::kTag);
  a.zaehler = SatzWortKennzahl(e, eintrag::kZaehler);
  a.buchSymbol = Feld(e, eintrag::kBuchSymb, 3);
  a.buchStatus = Zeichen(e, eintrag::kBuchStat);
  a.storno = Zeichen(e, eintrag::kBuchSto);
  a.schuldner = SatzKennzahl(e, eintrag::kSchuldner);
  a.gegenkonto = Feld(e, eintrag::kGegenkonto, 5);
  for (int i = 0; i < 4; ++i) {
    a.betrag[i] = SatzZahl(e, eintrag::kBetrag1 + 8 * i, "Der Betrag", kJedeEndlicheZahl).Wert();
    a.honorar[i] = SatzZahl(e, eintrag::kHonorar + 8 * i, "Der Betrag", kJedeEndlicheZahl).Wert();
  }
  a.ustSatz = UstSatzHundertstel(e.Data(), e.Table());
  a.stand = Zeichen(e, eintrag::kFordStat);
  a.forderungskonto = Feld(e, eintrag::kFordKonto, 2);
  a.klasse = Zeichen(e, eintrag::kKlasse);
  a.symbol = Feld(e, eintrag::kSymbol, 2);
  a.text = e.Text(eintrag::kText, eintrag::kTextLaenge);
  a.rechnungsNr = Feld(e, eintrag::kRechnungsNr, eintrag::kRechnungsNrLaenge);
  return a;
}

bool In(char c, std::string_view menge) {
  return menge.find(c) != std::string_view::npos;
}

bool Leer(std::string_view text) {
  // The length 2 is needed because the literal holds a NUL, at which it would otherwise end. An
  // empty text counts as blank.
  return text.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos;
}

class Lauf {
 public:
  Lauf(CKVI_Window* mask, const KontoAuswahl& a, KlassenSummen& s, AbrechnungsEmpfaenger& emp)
      : a_(a), s_(s), emp_(emp), symbole_(mask, a.praefix) {}

  // One entry; false when its claim amount does not fit the texts that round it.
  bool Eintrag(const AbrechnungsEintrag& e) {
    // A claim entry stops here, so one that also carries "RMZ" is counted as a claim and not
    // offset as well.
    if (Forderung(e)) return Zaehlen(e);
    if (Festgesetzt(e)) {
      if (e.klasse != 'B' || e.schuldner == a_.schuldner) emp_.Festgesetzt(e);
      return true;
    }
    if (e.buchStatus == '1' && e.buchSymbol == "RMZ" && e.storno == 'N' &&
        !Leer(std::string_view(e.text).substr(0, 10)))
      emp_.Verrechnung(e);
    return true;
  }

 private:
  bool Forderung(const AbrechnungsEintrag& e) const {
    return (e.forderungskonto == a_.forderungskonto || e.forderungskonto == "  ") &&
           e.stand != '0' && e.stand != ' ' && e.symbol != "F " && In(e.klasse, "By");
  }

  bool Festgesetzt(const AbrechnungsEintrag& e) const {
    return e.forderungskonto == a_.forderungskonto && !a_.ohneFestgesetzte && e.stand == '1' &&
           ((e.klasse == 'F' && e.gegenkonto.starts_with("K1")) ||
            (e.klasse == 'B' && e.symbol == "F "));
  }

  // A claim entry: its amount into the sums of its state and class, or a fixed cost.
  bool Zaehlen(const AbrechnungsEintrag& e) {
    double betrag = 0;
    // Only the second amount keeps its sign: -5, 100, 0 and -2 give 100 + 5 + 0 + 2 = 107.
    if (!Runden2(
            e.betrag[1] + std::fabs(e.betrag[0]) + std::fabs(e.betrag[2]) + std::fabs(e.betrag[3]),
            kGeprueftBreite, betrag))
      return false;
    const Buchungssymbol& symbol = symbole_.Lesen(e.symbol);
    // A symbol that ZVSYM does not have belongs to no group.
    const char klasse = symbol.vorhanden ? symbol.klasse : '\xA7';
    const bool eigenerSchuldner = e.schuldner == a_.schuldner;
    // Until vb_ is set, a state '1' entry of another debtor gets in here only with class '1'.
    // Otherwise it falls to the last two branches, which still sum its class group but hand on no
    // fixed cost.
    if (e.stand == '1' && (eigenerSchuldner || vb_ || klasse == '1')) {
      bool auslassen = false;
      if (klasse != '1') {
        // While vb_ is false, only the mask's debtor gets this far, so it is that debtor's "vb"
        // that sets it. Entries of other debtors read later then enter this branch too, and their
        // "vb" and "VB" are left out; earlier ones are not revisited. nurKlasseEins drops the
        // amount but not the flag.
        if (e.symbol == "vb" && !vb_) vb_ = true;
        if ((e.symbol == "vb" || e.symbol == "VB") && !eigenerSchuldner) auslassen = true;
        if (a_.nurKlasseEins) auslassen = true;
      }
      if (auslassen) return true;
      if (In(klasse, "4567"))
        s_.klassen4bis7 += betrag;
      else if (In(klasse, "3ABC"))
        s_.klassen3ABC += betrag;
      else
        emp_.Kosten(e, symbol, betrag);
    } else if (e.stand != '1' || eigenerSchuldner || vb_) {
      // State '1' does not reach these lines, and the debtor is not compared: states '2' and '3'
      // are summed for all debtors.
      if (e.stand == '2') s_.stand2 += betrag;
      if (e.stand == '3') s_.stand3 += betrag;
    } else if (In(klasse, "4567")) {
      s_.klassen4bis7 += betrag;
    } else if (In(klasse, "3ABC")) {
      s_.klassen3ABC += betrag;
    }
    return true;
  }

  const KontoAuswahl& a_;
  KlassenSummen& s_;
  AbrechnungsEmpfaenger& emp_;
  Buchungssymbole symbole_;
  bool vb_ = false;  // an entry with symbol "vb" was counted
};

}  // namespace

bool Runden2(double wert, int breite, double& ergebnis) {
  std::vector<char> text(static_cast<std::size_t>(breite) + 1, '\0');
  if (!BetragOhnePunkt(text.data(), breite, wert, 2)) return false;
  const Geprueft<double> gelesen = ZahlLesen(text.data(), "Der Betrag", kJedeEndlicheZahl);
  if (!gelesen) return false;
  // Written only once both conversions have succeeded, so a refused amount leaves the caller's
  // value as it was.
  ergebnis = *gelesen;
  return true;
}

int AbrechnungDurchlaufen(CKVI_Window* mask, const KontoAuswahl& auswahl, KlassenSummen& summen,
                          AbrechnungsEmpfaenger& empfaenger) {
  Record e(mask, tabelle::kMAND3, tabelle::kMAND3SA, 1);
  // Zeros behind the account number form the lowest key of the account, so the greater-or-equal
  // read lands on its first record.
  e.FillKey('\0');
  e.SetKey(0, std::string_view(reinterpret_cast<const char*>(&auswahl.konto), 4));
  Lauf lauf(mask, auswahl, summen, empfaenger);
  bool eintraege = false;
  // The entries and what the receiver reads for them, in one state of the database.
  Durchlauf durchlauf(e, ISAM_GET_GREATER_OR_EQUAL);
  for (; durchlauf.Gelesen() && SatzKennzahl(e, eintrag::kKonto) == auswahl.konto;
       durchlauf.Weiter()) {
    // Header records do not count as entries: an account with nothing else ends in
    // kKeineEintraege.
    if (IstKopf(e.Data())) continue;
    eintraege = true;
    // The sums and the receiver already hold the entries before this one, so they are partial on
    // this return.
    if (!lauf.Eintrag(Lesen(e))) return kZuBreit;
  }
  if (Lesefehler(durchlauf.Status())) return durchlauf.Status();
  return eintraege ? 0 : kKeineEintraege;
}

}  // namespace kvi::zv
