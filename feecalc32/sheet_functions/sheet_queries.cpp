// Questions that the billing masks ask about a finished cost sheet (which lines it holds, sums
// by kind), the fixed texts and choices they show, and the removal of placeholder participants.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "common/gate.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/sheet_functions/sheet_functions.h"
#include "sheetcore/mask_helpers/list_upkeep.h"
#include "sheetcore/mask_helpers/sheet_questions.h"
#include "sheetcore/sheet_line/line_class.h"

namespace kvi::funktion {

namespace {

using fuellen::EinerVon;

// The fee, flat-fee and time positions taken from a list, whose priced row carries the number
// of that list: the priced row's code and the code of its text rows.
bool IstListenPosition(std::string_view code) {
  return EinerVon(KennungKlein(std::string(code)),
                  {kennung::kGebuehrListe, kennung::kStbGebuehrListe, kennung::kPauschaleListe,
                   kennung::kZeitListe});
}

// The kinds of line that the invoice sums tell apart (Keine: not summed).
enum class Art { Gebuehr, Abgezogen, Gericht, Fremd, Zugang, Mwst, Abgang, Anteil, Keine };

Art ArtDerZeile(std::string_view code) {
  switch (Hauptklasse(KlasseDerKennung(code))) {
    case Zeilenklasse::Gebuehr:
    case Zeilenklasse::FesteGebuehr:
      return Art::Gebuehr;
    case Zeilenklasse::RechnungAbzug:
      return Art::Abgezogen;
    case Zeilenklasse::Gerichtskosten:
      return Art::Gericht;
    case Zeilenklasse::Fremdgeld:
      return Art::Fremd;
    case Zeilenklasse::RechnungOffen:
    case Zeilenklasse::Abgang:
      return Art::Abgang;
    case Zeilenklasse::StbGebuehrListe:
    case Zeilenklasse::Zeitbeleg:
    case Zeilenklasse::Reise:
    case Zeilenklasse::StpfAuslage:
    case Zeilenklasse::Zinsen:
    case Zeilenklasse::RechnungMwst:
    case Zeilenklasse::AuslagenAbzug:
    case Zeilenklasse::Zugang:
      return Art::Zugang;
    case Zeilenklasse::Mwst:
      return Art::Mwst;
    case Zeilenklasse::Anteil:
      return Art::Anteil;
    default:
      return Art::Keine;
  }
}

}  // namespace

// Mode 0: the code of the first row of the selected position; for a position taken from a list
// of fees, flat fees or time the number of that list, from the position's priced row.
// Items (E): 1 sheet list, 2 row digit of the selected line (one character), 3 code field
// (5 characters), 4 list-number field (14 characters, emptied when the position has no list
// number: a plain position, a list position without priced row, no line selected).
int PositionsKennung(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  int i = blatt.Liste().GetSelIndex() -
          static_cast<int>(AnzahlLesen(a.Text(2, kE, 2), "Die Zeilennummer", {0, 9}).Wert());
  KostenBlattZeile zeile = blatt.Zeile(i);
  // The list number of the position before never stands as this one's.
  std::string listenNummer;
  if (IstListenPosition(zeile.Kennung())) {
    for (; i < blatt.Anzahl(); ++i) {
      zeile = blatt.Zeile(i);
      if (EinerVon(zeile.Kennung(), {kennung::kGebuehrListe, kennung::kPauschaleListe,
                                     kennung::kStbGebuehrListe, kennung::kZeitListe})) {
        listenNummer = std::string(zeile.Feld(kSpalteListenNummer));
        break;
      }
    }
  }
  a.TextSchreiben(4, kE, listenNummer);
  a.TextSchreiben(3, kE, std::string(zeile.Kennung()));
  return kDone;
}

// Mode 1: "1" when the instance of the selected line holds a line of a code, else "0".
// Items: 1 sheet list (E for sub-modes 0, 2 and 3, else P), 2 sub-mode (literal), 3 line code
// (literal; sub-mode 3: the result field), 4 result field (one character), 5 switch (literal).
// Sub-mode 2 asks whether every instance of the sheet holds the code, sub-mode 3 whether the
// instance holds a postage, telephone or expense flat-rate line. The code "pMWST" with the
// switch 0 asks instead whether the line above the selection is a sub-total.
int KennungVorhanden(const Aufruf& a) {
  const long untermodus = a.Zahl(2);
  const bool eigene = untermodus == 0 || untermodus == 2 || untermodus == 3;
  ListenFeld blatt(a.Maske(), eigene ? kE : kP, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, eigene ? kE : kP, kFailedNegative);
  const int s = blatt.Liste().GetSelIndex();
  const std::string code = untermodus == 3 ? std::string() : a.Literal(3);
  const int ergebnisItem = untermodus == 3 ? 3 : 4;

  if (untermodus != 3 && code == kennung::kMwst && a.Zahl(5) == 0) {
    const bool zwischensumme = blatt.Zeile(s - 1).KennungIst(kennung::kZwischensumme);
    a.TextSchreiben(ergebnisItem, kE, zwischensumme ? "1" : "0");
    return kDone;
  }

  int von = 0;
  int bis = blatt.Anzahl() - 1;
  if (untermodus != 2) {
    von = InstanzGrenzeSuchen(a.Maske(), blatt.Info(), s, blatt.Anzahl(), "A");
    bis = std::min(bis, InstanzGrenzeSuchen(a.Maske(), blatt.Info(), s, blatt.Anzahl(), "E"));
  }
  bool vorhanden = false;
  for (int i = von; i <= bis; ++i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    const std::string_view kennungDerZeile = zeile.Kennung();
    if (untermodus == 3) {
      if (EinerVon(kennungDerZeile, {kennung::kPost, kennung::kPorto, kennung::kTelefon,
                                     kennung::kAuslagenPauschale})) {
        vorhanden = true;
        break;
      }
      continue;
    }
    if (untermodus == 2 && i > 0 && kennungDerZeile == kennung::kInstanz) {
      // A new instance: the one before it must have held the code.
      if (!vorhanden) break;
      vorhanden = false;
    }
    if (kennungDerZeile == code) {
      vorhanden = true;
      if (untermodus != 2) break;
    }
  }
  a.TextSchreiben(ergebnisItem, kE, vorhanden ? "1" : "0");
  return kDone;
}

// Mode 2: the number of instances and of end sums, the total of the end sums and whether the
// sheet holds a flat fee.
// Items (E): 1 sheet list, 2 instance count (integer), 3 end-sum count (integer), 4 total of
// the end sums (double), 5 flat-fee flag (integer 1 or 0; optional).
int InstanzenZaehlen(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  int32_t instanzen = 0, endsummen = 0;
  double summe = 0;
  bool pauschale = false;
  for (int i = 0; i < blatt.Anzahl(); ++i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (zeile.KennungIst(kennung::kInstanz)) ++instanzen;
    if (zeile.KennungIst(kennung::kEndsumme)) {
      ++endsummen;
      summe += zeile.Betrag();
    }
    if (zeile.KennungIst(kennung::kPauschale)) pauschale = true;
  }
  a.LongSchreiben(2, kE, instanzen);
  a.LongSchreiben(3, kE, endsummen);
  a.DoubleSchreiben(4, kE, Runden(summe));
  if (a.Hat(5)) a.LongSchreiben(5, kE, pauschale ? 1 : 0);
  return kDone;
}

// Mode 3: the invoice amount, court costs, money held for others and the total of the sheet.
// The invoice amount is what the rows of the instances come to less court costs, money held for
// others and the other subtractions: fees, deducted invoices, other additions and VAT. A share
// line inside an instance is the running total of that instance (as the recalculation keeps it):
// it stands for the rows above it there, and the rows below it (the VAT on the share, court
// costs, payments) count as they stand. With share lines behind the last end sum (a
// participant's part of the sheet's end sums, court costs and payments included) the invoice
// amount is those shares less the other subtractions, court costs and money held for others.
// The total adds court costs, money held for others and other subtractions.
// Items: 1 sheet list (E), 2 level switch (literal: 1 the fields are those of the mask that
// opened the calling mask), 3 invoice amount, 4 court costs, 5 money held for others, 6 total
// (doubles).
int SummenNachArt(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  constexpr int kArten = static_cast<int>(Art::Keine) + 1;
  double summe[kArten] = {};
  // The instance open since its header (or its last share line); rows before the first header
  // form one too, rows behind an end sum none.
  double instanz[kArten] = {};
  bool offen = false, kopf = false, endsumme = false;
  double anteileDahinter = 0;
  auto schliessen = [&] {
    for (int k = 0; k < kArten; ++k) summe[k] += instanz[k];
    std::fill(std::begin(instanz), std::end(instanz), 0.0);
    offen = false;
  };
  for (int i = 0; i < blatt.Anzahl(); ++i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (zeile.KennungIst(kennung::kInstanz)) {
      schliessen();
      offen = kopf = true;
      continue;
    }
    if (!offen && !kopf && !endsumme) offen = true;
    const Art art = ArtDerZeile(zeile.Kennung());
    if (art == Art::Anteil && offen) {
      std::fill(std::begin(instanz), std::end(instanz), 0.0);
      instanz[static_cast<int>(Art::Anteil)] = zeile.Betrag();
    } else if (art == Art::Anteil) {
      anteileDahinter += zeile.Betrag();
    } else {
      (offen ? instanz : summe)[static_cast<int>(art)] += zeile.Betrag();
    }
    if (zeile.KennungIst(kennung::kEndsumme)) {
      if (offen) schliessen();
      endsumme = true;
    }
  }
  schliessen();
  auto von = [&](Art art) { return summe[static_cast<int>(art)]; };
  const double gericht = von(Art::Gericht);
  const double fremd = von(Art::Fremd);
  const double abgang = von(Art::Abgang);
  const double rechnung =
      Runden(anteileDahinter != 0 ? anteileDahinter - abgang - gericht - fremd
                                  : von(Art::Gebuehr) + von(Art::Abgezogen) + von(Art::Zugang) +
                                        von(Art::Mwst) + von(Art::Anteil));
  const double gesamt = Runden(rechnung + gericht + fremd + abgang);
  const int ebene = a.Zahl(2) == 1 ? kP : kE;
  a.DoubleSchreiben(3, ebene, rechnung);
  a.DoubleSchreiben(4, ebene, Runden(gericht));
  a.DoubleSchreiben(5, ebene, Runden(fremd));
  a.DoubleSchreiben(6, ebene, gesamt);
  return kDone;
}

// Mode 4: the text of the question whether the invoice is to be posted; the host asks it.
// Items (E): 1 text field.
int BuchungsFrage(const Aufruf& a) {
  a.TextSchreiben(1, kE, std::string(kBuchungsFrage));
  return kDone;
}

// Mode 5: the placeholder participants ("DUMMY-BETEILIGTER" at column 40) leave the participant
// list. Items (E): 1 participant list.
int PlatzhalterBeteiligteEntfernen(const Aufruf& a) {
  ListenFeld liste(a.Maske(), kE, a.Feld(1));
  if (liste) kvi::PlatzhalterBeteiligteEntfernen(liste.Liste());
  return kDone;
}

// Mode 12: asks whether advance and interim invoices are to be considered, and writes the answer
// (6 yes, 7 no). Items (E): 1 result field (integer).
int VorschussRechnungenFrage(const Aufruf& a) {
  const int antwort = SystemMessage(a.Maske(),
                                    "Es sind Vorschuss- bzw. Zwischenabrechnungen vorhanden. "
                                    "Wenn Sie diese berücksichtigen wollen, "
                                    "so rechnen Sie diese bitte pro Beteiligten ab.\n"
                                    "Berücksichtigen?",
                                    MB_YESNO | MB_ICONWARNING);
  a.LongSchreiben(1, kE, antwort);
  return kDone;
}

}  // namespace kvi::funktion
