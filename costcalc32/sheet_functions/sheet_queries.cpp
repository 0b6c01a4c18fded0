// Queries of a KostO sheet and the questions around booking it: the booking question, entries
// already billed, the code near the selection, whether an instance holds a code, where the
// selection lies relative to VAT, end-sum and payment lines, the business value above the selection
// and the collective codes of the fee catalogue.
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/record.h"
#include "common/table_names.h"
#include "costcalc32/pricing/fee_record.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/notary_line_class.h"
#include "costcalc32/sheet_functions/sheet_functions.h"
#include "sheetcore/mask_helpers/sheet_questions.h"

namespace kvi::kosto_funktion {

namespace {

// An entry of a list of postings or records that is marked 'X' at its start has been billed.
constexpr char kAbgerechnet = 'X';

// The answers of sub-function 10.
constexpr std::string_view kNach = "NACH";
constexpr std::string_view kVor = "VOR";

// A collective code of the fee catalogue "NGEBUE": its kind 'K' and the code, from the first
// byte of the record (key number 1).
constexpr char kSammelArt = 'K';
constexpr std::string_view kErsterSammelSchluessel = "K     ";

}  // namespace

// Sub-function 1: whether the cost invoice is to be booked (Yes, No, Cancel), asked in a
// system-modal box over the calling mask; the button (6 Yes: book, 7 No: the next cost invoice
// without booking, 2 Cancel) goes into the field. Nothing is booked here.
// Items (E): 1 integer field.
int BuchungsFrage(const Aufruf& a) {
  const int antwort = SystemMessage(a.Maske(), std::string(kBuchungsFrage).c_str(),
                                    MB_YESNOCANCEL | MB_ICONQUESTION);
  a.LongSchreiben(1, kE, antwort);
  return kDone;
}

// Sub-function 2: the selected entries that are already billed ('X' at their start) are counted;
// when there are any, the user is asked whether to take them all the same, and on No exactly
// those entries are deselected.
// Items (E): 1 multi-selection list field.
int AbgerechneteAbwaehlen(const Aufruf& a) {
  FieldInfo feld(a.Maske(), kE, a.Feld(1));
  TListBox* liste = feld.List();
  if (!liste) return kDone;
  std::vector<int> abgerechnet;
  for (int i : SelectedLines(*liste))
    if (ReadListLine(*liste, i, kEintragLaenge).starts_with(kAbgerechnet)) abgerechnet.push_back(i);
  if (abgerechnet.empty()) return kDone;
  const std::string frage = "Es wurden " + std::to_string(abgerechnet.size()) +
                            " gefunden, die bereits abgerechnet sind.\n"
                            "Wollen Sie diese trotzdem übernehmen?";
  if (SystemMessage(a.Maske(), frage.c_str(), MB_YESNO | MB_ICONQUESTION) == IDNO)
    liste->SetSelIndexes(abgerechnet.data(), static_cast<int>(abgerechnet.size()), false);
  return kDone;
}

// Sub-function 6: the code of the line `d` lines above the selection. On a row of a collective
// fee or collective flat rate ("aSGEB", "aSPAU" and their text rows) the walk goes on to the
// position's amount row, whose fee code (81-85) goes into field 4; the code of the last line read
// (that row, or the last line of the sheet) goes into field 3.
// Items (E): 1 sheet field, 2 text field with the offset d (one digit), 3 code field, 4 fee-code
// field.
int KennungBeiAuswahl(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kE);
  const Geprueft<long> abstand = GanzzahlAmAnfang(a.Text(2, kE, 2), "Der Abstand", {0, 9});
  if (!abstand) return AblehnungMelden(a.Maske(), abstand.Fehler());
  const int s = liste->GetSelIndex() - static_cast<int>(*abstand);
  KostenBlattZeile zeile;  // a line outside the sheet reads as blanks
  ZeileLesen(*liste, s, zeile);
  // The rows of a fee or flat fee taken from a list carry the code of the list's entry: the
  // codes select where that code stands, no class of the line.
  if (IstPositionEinerVon(zeile.Kennung(), {kennung::kGebuehrListe, kennung::kPauschaleListe})) {
    for (int i = s; ZeileLesen(*liste, i, zeile); ++i) {
      if (zeile.KennungIst(kennung::kGebuehrListe) || zeile.KennungIst(kennung::kPauschaleListe)) {
        a.TextSchreiben(4, kE, std::string(zeile.Feld(kSpalteGebuehrCode)));
        break;
      }
    }
  }
  a.TextSchreiben(3, kE, std::string(zeile.Kennung()));
  return kDone;
}

// Sub-function 7: "1" when the instance of the selection holds a line of the code (mode other
// than 2), or when every instance of the sheet holds one (mode 2); else "0".
// Items: 1 sheet field (E for the modes 0 and 2, else P), 2 mode (literal), 3 line code (literal,
// 5 characters), 4 text field (E).
int KennungVorhanden(const Aufruf& a) {
  const long modus = a.Zahl(2);
  FieldInfo blatt(a.Maske(), modus == 0 || modus == 2 ? kE : kP, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, modus == 0 || modus == 2 ? kE : kP);
  const std::string code = a.Literal(3);
  bool vorhanden = false;
  KostenBlattZeile zeile;
  if (modus != 2) {
    const int s = liste->GetSelIndex();
    const int n = liste->GetCount();
    const int bis = InstanzGrenzeSuchen(a.Maske(), blatt.Info(), s, n, "E");
    for (int i = InstanzGrenzeSuchen(a.Maske(), blatt.Info(), s, n, "A");
         i <= bis && !vorhanden && ZeileLesen(*liste, i, zeile); ++i)
      vorhanden = zeile.Kennung() == code;
  } else {
    for (int i = 0; ZeileLesen(*liste, i, zeile); ++i) {
      if (i > 0 && IstInstanzKopf(zeile)) {
        // The instance before this header must have held the code.
        if (!vorhanden) break;
        vorhanden = false;
      }
      if (zeile.Kennung() == code) vorhanden = true;
    }
  }
  a.TextSchreiben(4, kE, vorhanden ? "1" : "0");
  return kDone;
}

namespace {

// Mode 0: a VAT line of the selection's part of the instance, above or at the selection (back
// to a header or value line), else below it (up to a header or end sum): "NACH" when it stands
// above the selection (k = 0: or at it), "VOR" otherwise; "" without one.
std::string_view MwstLage(const TListBox& liste, int s, long k) {
  KostenBlattZeile zeile;
  int j = -1;
  for (int i = s; j < 0 && ZeileLesen(liste, i, zeile); --i) {
    if (zeile.KennungIst(kennung::kInstanz) || zeile.KennungIst(kennung::kWert)) break;
    if (zeile.KennungIst(kennung::kMwst)) j = i;
  }
  for (int i = s + 1; j < 0 && ZeileLesen(liste, i, zeile); ++i) {
    if (zeile.KennungIst(kennung::kInstanz) || zeile.KennungIst(kennung::kEndsumme)) break;
    if (zeile.KennungIst(kennung::kMwst)) j = i;
  }
  if (j < 0) return {};
  if (k == 0) return j <= s ? kNach : kVor;
  return j < s ? kNach : kVor;
}

// Mode 1: "NACH" when the first line above the selection (or the selection itself) that is no
// empty line is an end sum or a row of one other than its underline, or with `v` a row of the
// grand total; text lines count as empty with `v`.
std::string_view EndsummenLage(const TListBox& liste, int s, bool v) {
  KostenBlattZeile zeile;
  for (int i = s; ZeileLesen(liste, i, zeile); --i) {
    if (zeile.KennungIst(kennung::kLeer) || (v && zeile.KennungIst(kennung::kText))) continue;
    const bool endsumme =
        zeile.KennungIst(kennung::kEndsumme) ||
        (zeile.KennungIst(kennung::kEndsummeStrich) && zeile.ZeilenNummer() != '0') ||
        (v && (zeile.KennungIst(kennung::kGesamt) || zeile.KennungIst(kennung::kGesamtStrich)));
    return endsumme ? kNach : std::string_view();
  }
  return {};
}

// Mode 2: "NACH" when a payment or court-cost line stands above the selection or at it, back to
// a header or value line.
std::string_view ZahlungsLage(const TListBox& liste, int s) {
  KostenBlattZeile zeile;
  for (int i = s; ZeileLesen(liste, i, zeile); --i) {
    if (zeile.KennungIst(kennung::kInstanz) || zeile.KennungIst(kennung::kWert)) break;
    const Notarklasse klasse = NotarklasseDerPosition(zeile.Kennung());
    if (klasse == Notarklasse::Zahlung || klasse == Notarklasse::Gerichtskosten) return kNach;
  }
  return {};
}

}  // namespace

// Sub-function 10: where the selection of the cost mask's sheet lies relative to the VAT line
// (mode 0), the end sum (mode 1) or the payments and court costs (mode 2): "NACH", "VOR" or
// empty into the text field. Other modes write nothing.
// Items: 1 sheet field (P), 2 text field (E), 3 mode (literal), 4 mode 0: flag k (literal); mode
// 1: integer field v (E).
int LageDerAuswahl(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kP, a.Feld(1));
  TListBox* liste = blatt.List();
  const long modus = a.Zahl(3);
  if (modus < 0 || modus > 2) return kDone;
  if (!liste) return ListeFehlt(a.Maske(), 1, kP);
  const int s = liste->GetSelIndex();
  switch (modus) {
    case 0:
      a.TextSchreiben(2, kE, std::string(MwstLage(*liste, s, a.Zahl(4))));
      break;
    case 1:
      a.TextSchreiben(2, kE, std::string(EndsummenLage(*liste, s, MaskenKennzahl(a, 4, kE) != 0)));
      break;
    case 2:
      a.TextSchreiben(2, kE, std::string(ZahlungsLage(*liste, s)));
      break;
    default:
      break;
  }
  return kDone;
}

// Sub-function 35: the business value of the value lines above the selection of the cost mask's
// sheet into the field; without one a warning, and the field keeps its value.
// Items: 1 sheet field (G), 2 double field (E).
int Geschaeftswert(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kG, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kG);
  GebuehrDaten daten;
  GebuehrDatenLeeren(&daten);
  GebuehrWerteLesen(blatt.Info(), liste->GetSelIndex(), &daten, "", "");
  if (daten.Wert[0] > 0) {
    a.DoubleSchreiben(2, kE, daten.Wert[0]);
  } else {
    SystemMessage(a.Maske(),
                  "Es wurde kein Geschäftswert gefunden. Bitte geben Sie zunächst einen "
                  "Geschäftswert an!");
  }
  return kDone;
}

// Sub-function 36: whether the fee catalogue holds collective codes: the status of the read of
// the first record at or after "K" and five blanks, 0 only when that record is a collective code
// (kind 'K'); a fee entry found there ('N') gives 4, as for none.
// Items (E): 1 integer field.
int SammelCodesVorhanden(const Aufruf& a) {
  Record satz(a.Maske(), kvi::tabelle::kNGEBUE, kvi::tabelle::kNGEBUE_K, 1);
  satz.FillKey(' ');
  satz.SetKey(0, kErsterSammelSchluessel);
  int status = satz.Read(ISAM_GET_GREATER_OR_EQUAL);
  if (status == ISAM_OK && satz.Char(0) != kSammelArt) status = ISAM_KEY_NOT_FOUND;
  a.LongSchreiben(1, kE, status);
  return kDone;
}

}  // namespace kvi::kosto_funktion
