#include "enforce32/account_function/account_queries.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "common/gate.h"
#include "common/record_access.h"
#include "enforce32/amounts/field_numbers.h"
#include "enforce32/claims_account/account_header.h"
#include "enforce32/claims_account/booking_symbols.h"
#include "officecore3/officecore3.h"

namespace kvi::zv {

namespace {

std::string Symbol(const char* satz) {
  std::string symbol(satz + eintrag::kSymbol, 2);
  for (char& ch : symbol)
    if (ch == '\0') ch = ' ';
  return symbol;
}

// A booked entry of the claim account: class "B", state "1".
bool Gebucht(const char* satz, const std::string& forderungskonto) {
  return std::memcmp(satz + eintrag::kFordKonto, forderungskonto.data(), 2) == 0 &&
         satz[eintrag::kKlasse] == 'B' && satz[eintrag::kFordStat] == '1';
}

enum LaufErgebnis { kGelaufen, kKeinErster, kFehler };

// Walks the records of the account of the mask's entry in key order (the header first), in one
// read snapshot, and hands each to `besuchen`, which ends the walk by answering false.
// kKeinErster when the account has no record; kFehler after a read that failed otherwise than at
// the end (reported).
LaufErgebnis Durchlaufen(const EinstellAufruf& c,
                         const std::function<bool(const char* satz)>& besuchen) {
  const int32_t konto = KontoNummer(c.Satz());
  KontoSchluessel(c, konto);
  LeseSchnappschuss lesen(c.Mask());
  int status = lesen.Fehler() ? lesen.Fehler() : c.Operation(ISAM_GET_GREATER_OR_EQUAL);
  bool erster = true;
  for (; status == ISAM_OK && Kennzahl(c.Satz(), 0) == konto; status = c.Operation(ISAM_GET_NEXT)) {
    erster = false;
    if (!besuchen(c.Satz())) return kGelaufen;
  }
  if (Lesefehler(status)) {
    Report(c.Mask(), kMsgNotFound, c.Tabelle().c_str());
    return kFehler;
  }
  return erster ? kKeinErster : kGelaufen;
}

// The symbol records, or none after the report of a length of 0.
bool SymboleDa(const EinstellAufruf& c, const Buchungssymbole& symbole) {
  if (symbole.Laenge() > 0) return true;
  Report(c.Mask(), kMsgSecondBuffer, " ");
  return false;
}

// An amount field, checked where it enters: a number, finite, not negative, not above
// 999.999.999,99.
bool Betragsfeld(const EinstellAufruf& c, int item, const char* was, double& wert) {
  return FeldZahl(c.Mask(), c.Feld(item), was, kBetragAbNull, wert);
}

// A value of more than a tenth of a cent, else 0.
double Ueber(double wert) {
  return wert > 0.001 ? wert : 0;
}

}  // namespace

// Mode 19. Items: 4 claim account, 5 debtor, 6 receives the costs, 7 amount A, 8 amount B, 9 and
// 10 optional fields that accumulate the "tv" and "x" totals, 11 optional ("1": amounts without
// VAT), 12 optional (switches those two totals off). The costs out of A - B: the booked entries
// of the debtor with cost-marked symbols, until A - B is used up.
int KostenAusBetrag(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  double betragA = 0, betragB = 0;
  if (!Betragsfeld(c, 7, "Der Betrag", betragA) || !Betragsfeld(c, 8, "Der Betrag", betragB))
    return kFailed;
  const double d = betragA - betragB;
  if (c.Gegeben(10) && d <= 0) return kDone;
  Buchungssymbole symbole(c.Mask());
  if (!SymboleDa(c, symbole)) return kDone;
  const std::string fk = Forderungskonto(c, 4);
  const int32_t schuldner = MaskenKennzahl(c.Mask(), 0, c.Feld(5));
  const bool sonderTv = c.Gegeben(9) && !c.Gegeben(12), sonderX = c.Gegeben(10) && !c.Gegeben(12);
  const bool ohneUst = ReadText(c.Mask(), 0, c.Feld(11), 2).compare(0, 1, "1") == 0;
  double kosten = 0, tv = 0, x = 0;
  const LaufErgebnis lauf = Durchlaufen(c, [&](const char* satz) {
    const std::string sym = Symbol(satz);
    if (!Gebucht(satz, fk) || sym[0] == 'g' || sym[0] == 'G' || sym == "el" || sym == "a1" ||
        sym == "MB" || sym == "mb" || Kennzahl(satz, eintrag::kSchuldner) != schuldner)
      return true;
    const double betrag = Betrag(satz, eintrag::kBetrag2, c.Tabelle());
    const double ust = ohneUst ? Betrag(satz, eintrag::kUst, c.Tabelle()) : 0;
    if (sym == "tv" && sonderTv) {
      tv += betrag - ust;
      if (kosten + tv + x > d) {
        tv = std::max(d - kosten - x, 0.0);
        return false;
      }
    } else if (sym[0] == 'x' && sonderX) {
      x += betrag - ust;
      if (kosten + x + tv > d) {
        x = std::max(d - kosten - tv, 0.0);
        return false;
      }
    } else if (symbole.Lesen(sym).kosten) {
      kosten += Ueber(betrag) + Ueber(std::fabs(Betrag(satz, eintrag::kBetrag1, c.Tabelle()))) +
                Ueber(std::fabs(Betrag(satz, eintrag::kBetrag3, c.Tabelle()))) +
                Ueber(std::fabs(Betrag(satz, eintrag::kBetrag4, c.Tabelle())));
      if (sym[0] == 'x') kosten -= ust;
      if (c.Gegeben(10) && kosten + tv + x > d) {
        kosten = std::max(d - tv - x, 0.0);
        return false;
      }
    }
    return true;
  });
  if (lauf != kGelaufen) return kFailed;
  // The fields that the special amounts add to, read before any field is written.
  double tvFeld = 0, xFeld = 0;
  if ((sonderTv && !FeldZahl(c.Mask(), c.Feld(9), "Der Betrag", kJederBetrag, tvFeld)) ||
      (sonderX && !FeldZahl(c.Mask(), c.Feld(10), "Der Betrag", kJederBetrag, xFeld)))
    return kFailed;
  WriteDouble(c.Mask(), 0, c.Feld(6), kosten);
  if (sonderTv) WriteDouble(c.Mask(), 0, c.Feld(9), tvFeld + tv);
  if (sonderX) WriteDouble(c.Mask(), 0, c.Feld(10), xFeld + x);
  return kDone;
}

// Mode 26. Items: 4 receives 1 when a claim ("KLA") of the account was booked after the mask's
// entry, else 0.
int SpaetereForderung(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  c.KopfInSchluessel(8);
  const int status = c.Lesen();
  if (status != ISAM_OK && status != ISAM_KEY_NOT_FOUND)
    return Report(c.Mask(), kMsgNotFound, c.Tabelle().c_str());
  const uint16_t eigenes = status == ISAM_OK ? WortKennzahl(c.Satz(), eintrag::kBuchDatum) : 0;
  int antwort = 0;
  if (Durchlaufen(c, [&](const char* satz) {
        if (std::memcmp(satz + eintrag::kBuchSymb, "KLA", 3) == 0 &&
            WortKennzahl(satz, eintrag::kBuchDatum) > eigenes) {
          antwort = 1;
          return false;
        }
        return true;
      }) == kFehler)
    return kFailed;
  WriteLong(c.Mask(), 0, c.Feld(4), antwort);
  return kDone;
}

// Mode 27. Items: 4 claim account, 5 receives the contra-account text of its first interest half
// (class "F", state "1").
int ErsteZinshaelfte(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  const std::string fk = Forderungskonto(c, 4);
  return Durchlaufen(c,
                     [&](const char* satz) {
                       if (std::memcmp(satz + eintrag::kFordKonto, fk.data(), 2) != 0 ||
                           satz[eintrag::kFordStat] != '1' || satz[eintrag::kKlasse] != 'F')
                         return true;
                       std::string text(satz + eintrag::kGegenkonto, 5);
                       text.resize(std::strlen(text.c_str()));
                       WriteText(c.Mask(), 0, c.Feld(5), text);
                       return false;
                     }) == kFehler
             ? kFailed
             : kDone;
}

// Mode 28. Items: 4 claim account, 5 to 10 six date fields, 11 to 16 six amount fields, 17
// optional (the information costs), 18 ("Auskunftskosten"), 19 ("1" none listed, "2"), 20
// optional debtor. From the last court-cost entry of the dunning application ("MB", "mb", or
// "Z1" of the debtor) on, the dated entries (classes other than "0", "1", "2") are listed with
// date and amount, at most six, and the cost-marked entries of the debtor add up.
int AuskunftskostenUndDaten(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  Buchungssymbole symbole(c.Mask());
  if (!SymboleDa(c, symbole)) return kDone;
  const std::string fk = Forderungskonto(c, 4);
  const int32_t schuldner = MaskenKennzahl(c.Mask(), 0, c.Feld(20));
  struct Zeile {
    std::string datum;
    double betrag;
  };
  std::vector<Zeile> zeilen;
  bool zaehlen = false;
  double kosten = 0;
  const LaufErgebnis lauf = Durchlaufen(c, [&](const char* satz) {
    if (!Gebucht(satz, fk)) return true;
    const std::string sym = Symbol(satz);
    if (sym == "MB" || sym == "mb" ||
        (sym == "Z1" && Kennzahl(satz, eintrag::kSchuldner) == schuldner)) {
      zeilen.clear();
      kosten = 0;
      zaehlen = true;
      return true;
    }
    if (!zaehlen) return true;
    const double wert = Ueber(Betrag(satz, eintrag::kBetrag2, c.Tabelle())) +
                        Ueber(std::fabs(Betrag(satz, eintrag::kBetrag1, c.Tabelle()))) +
                        Ueber(std::fabs(Betrag(satz, eintrag::kBetrag3, c.Tabelle()))) +
                        Ueber(std::fabs(Betrag(satz, eintrag::kBetrag4, c.Tabelle())));
    const Buchungssymbol& s = symbole.Lesen(sym);
    if (s.vorhanden && !KostenGruppe(s.klasse)) {
      if (zeilen.size() < 6) {
        char datum[11] = {};
        JulianDateToString(datum, 10, WortKennzahl(satz, eintrag::kTag));
        // The amount must fit its ten characters before any field is written.
        SpaltenZahl(wert, 10, 2, "Der Betrag").Wert();
        zeilen.push_back({datum, wert});
      }
    } else if (s.kosten && Kennzahl(satz, eintrag::kSchuldner) == schuldner) {
      kosten += wert;
    }
    return true;
  });
  if (lauf != kGelaufen) return kFailed;
  if (c.Gegeben(17)) SpaltenZahl(kosten, 10, 2, "Die Kosten").Wert();
  for (int i = 0; i < 6; ++i) {
    const bool da = i < static_cast<int>(zeilen.size());
    WriteText(c.Mask(), 0, c.Feld(5 + i), da ? zeilen[i].datum : std::string(10, ' '));
    if (!da)
      WriteText(c.Mask(), 0, c.Feld(11 + i), std::string(10, ' '));
    else if (const Einwand e = MaskenZahlSchreiben(c.Mask(), 0, c.Feld(11 + i), zeilen[i].betrag,
                                                   "Der Betrag", 2, 10))
      return AblehnungMelden(c.Mask(), *e);
  }
  if (c.Gegeben(17)) {
    if (const Einwand e = MaskenZahlSchreiben(c.Mask(), 0, c.Feld(17), kosten, "Die Kosten", 2, 10))
      return AblehnungMelden(c.Mask(), *e);
    // The label stands beside costs only: without them it is emptied, so that a letter shows
    // no "Auskunftskosten" of an account asked before.
    WriteText(c.Mask(), 0, c.Feld(18), kosten > 0 ? "Auskunftskosten" : "");
    WriteText(c.Mask(), 0, c.Feld(19), zeilen.empty() ? "1" : "2");
  }
  return kDone;
}

// Mode 29. Items: 4 a date, 5 receives the payments of the account up to that date: the
// negative amounts 1 of the entries taken over, and the positive ones of reversals ("STO"),
// with the sign turned.
int ZahlungenBisDatum(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  const uint16_t bis = ReadDate(c.Mask(), 0, c.Feld(4));
  double summe = 0;
  if (Durchlaufen(c, [&](const char* satz) {
        const double betrag = Betrag(satz, eintrag::kBetrag1, c.Tabelle());
        if (!IstKopf(satz) && WortKennzahl(satz, eintrag::kTag) <= bis &&
            satz[eintrag::kBuchStat] == '1' &&
            (betrag < 0 || (betrag > 0 && std::memcmp(satz + eintrag::kBuchSymb, "STO", 3) == 0)))
          summe += betrag;
        return true;
      }) == kFehler)
    return kFailed;
  WriteDouble(c.Mask(), 0, c.Feld(5), -summe);
  return kDone;
}

// Mode 30. Items: 4 claim account, 5 receives "1" when after the first payment ("za") only cost
// entries (classes "0", "1", "2" or no symbol record) follow, else a blank.
int NurKostenNachZahlung(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  Buchungssymbole symbole(c.Mask());
  if (!SymboleDa(c, symbole)) return kDone;
  const std::string fk = Forderungskonto(c, 4);
  std::string antwort = "1";
  bool pruefen = false;
  const LaufErgebnis lauf = Durchlaufen(c, [&](const char* satz) {
    if (!Gebucht(satz, fk)) return true;
    const std::string sym = Symbol(satz);
    if (!pruefen) {
      pruefen = sym == "za";
      return true;
    }
    const Buchungssymbol& s = symbole.Lesen(sym);
    if (s.vorhanden && !KostenGruppe(s.klasse)) {
      antwort = " ";
      return false;
    }
    return true;
  });
  if (lauf != kGelaufen) return kFailed;
  WriteText(c.Mask(), 0, c.Feld(5), antwort);
  return kDone;
}

// Mode 31. Items: 4 claim account, 5 and 6 receive the latest dates of the entries of classes
// "3", "A", "B", "C", "E" and of the other non-cost classes, 7 the number of non-cost entries.
int LetzteDaten(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  Buchungssymbole symbole(c.Mask());
  if (!SymboleDa(c, symbole)) return kDone;
  const std::string fk = Forderungskonto(c, 4);
  uint16_t erstes = 0, zweites = 0;
  int32_t anzahl = 0;
  const LaufErgebnis lauf = Durchlaufen(c, [&](const char* satz) {
    if (!Gebucht(satz, fk)) return true;
    const Buchungssymbol& s = symbole.Lesen(Symbol(satz));
    if (!s.vorhanden || KostenGruppe(s.klasse)) return true;
    ++anzahl;
    const uint16_t tag = WortKennzahl(satz, eintrag::kTag);
    uint16_t& neuestes = std::strchr("3ABCE", s.klasse) && s.klasse ? erstes : zweites;
    neuestes = std::max(neuestes, tag);
    return true;
  });
  if (lauf != kGelaufen) return kFailed;
  WriteDate(c.Mask(), 0, c.Feld(5), erstes);
  WriteDate(c.Mask(), 0, c.Feld(6), zweites);
  WriteLong(c.Mask(), 0, c.Feld(7), anzahl);
  return kDone;
}

}  // namespace kvi::zv
