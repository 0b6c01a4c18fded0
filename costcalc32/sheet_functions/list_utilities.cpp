// Small jobs of the cost mask and its entry masks around the sheet: DM amounts as EUR texts, the
// record of a deed-register number, entries copied between lists, a column range blanked, the
// reference numbers that already head an instance taken out of a combo box, and a rate or a
// two-digit number written into the last line of a list.
#include <string>
#include <string_view>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet_functions/sheet_functions.h"
#include "sheetcore/money/euro_rate.h"

namespace kvi::kosto_funktion {

namespace {

// What the buffers of the lists hold: the lines of the sheet and the lists copied from and to it
// (150 characters), and the entries of selection and rate lists (199).
constexpr std::size_t kBlattZeile = kZeilenLaenge;

// The reference number of an entry of the deed-roll combo box (compared with the number of an
// instance header at 125-136).
constexpr Spalte kKomboBezugNummer{20, 12};

// Where sub-functions 34 and 37 write into the last line of a list: mode 0 the short form of a
// rate line, any other mode the columns behind the text of a longer line.
constexpr Spalte kSatzVorBlanks{5, 2};
constexpr Spalte kSatzKurz{7, 7};
constexpr Spalte kSatzLang{108, 7};
constexpr Spalte kNummerKurz{14, 2};
constexpr Spalte kNummerLang{115, 2};

// Of the deed-register record, sub-function 4 hands on its number (the first four bytes) and the
// character at this offset.
constexpr int kRegisterZeichen = 15;

// A DM amount of the EUR texts of sub-function 3: its EUR text into the field and its value into
// the total (`vorzeichen` +1 or -1); "0" for an amount of 0.
void EuroTextSchreiben(const Aufruf& a, int item, double dm, int vorzeichen, double& summe) {
  if (dm == 0) {
    a.TextSchreiben(item, kE, "0");
    return;
  }
  const EuroText e = EuroTextAusDM(dm);
  a.TextSchreiben(item, kE, e.text);
  summe += vorzeichen * e.wert;
}

// The last line of the list of item 1 in the parent mask (read as 199 characters at most),
// changed by `aendern` and replaced; nothing for a missing field or an empty list.
template <class Aendern>
void LetzteZeileAendern(const Aufruf& a, Aendern aendern) {
  FieldInfo feld(a.Maske(), kP, a.Feld(1));
  TListBox* liste = feld.List();
  if (!liste || liste->GetCount() == 0) return;
  const int letzte = liste->GetCount() - 1;
  std::string zeile = ReadListLine(*liste, letzte, kEintragLaenge);
  aendern(zeile);
  ReplaceListLine(*liste, letzte, zeile);
}

}  // namespace

// Sub-function 3: four DM amounts a, b, c, d as EUR texts (15 characters, 2 decimals): the EUR
// text of a - b, of b, of c and of d (a text "0" for an amount of 0 among b, c, d), and their
// total of the values the texts show: (a - b) + b + c - d.
// Items: 1 level (literal: 1 items 2-5 lie in the parent mask, else in the calling mask), 2 to 5
// the amounts a, b, c, d (doubles), 6 to 9 their EUR text fields (E), 10 the text field of the
// total (E).
int DmInEuroTexte(const Aufruf& a) {
  const int ebene = a.Zahl(1) == 1 ? kP : kE;
  const double b = MaskenZahl(a, 3, ebene, "Der Betrag", kJederBetrag).Wert();
  const EuroText differenz =
      EuroTextAusDM(MaskenZahl(a, 2, ebene, "Der Betrag", kJederBetrag).Wert() - b);
  a.TextSchreiben(6, kE, differenz.text);
  double summe = differenz.wert;
  EuroTextSchreiben(a, 7, b, +1, summe);
  EuroTextSchreiben(a, 8, MaskenZahl(a, 4, ebene, "Der Betrag", kJederBetrag).Wert(), +1, summe);
  EuroTextSchreiben(a, 9, MaskenZahl(a, 5, ebene, "Der Betrag", kJederBetrag).Wert(), -1, summe);
  if (const Einwand fehler = MaskenZahlSchreiben(a, 10, kE, summe, "Die Summe", 2, 15))
    return AblehnungMelden(a.Maske(), *fehler);
  return kDone;
}

// Sub-function 4: the record of a deed-register number, read by its key: the register's letters
// (blank-filled to 3), the number, the year, a further character and a blank, as far as the key
// reaches. Found: its first four bytes (an integer) and its byte 15 (one character) into two
// fields. Not found with the flag '1': the warning that a new register number keeps the fees of
// its deed out of the cost register. The status of the read goes into a text field in any case;
// a table, record definition or key number that the dictionary does not know gives the status
// of the record engine.
// Items: 1 table, 2 record definition, 3 key number (literals), 4 to 7 the key parts (text
// fields of 3, 4, 4 and 1 characters), 9 flag (text, 1 character), 10 status (text field), 11
// integer field, 12 text field (E).
int UrkundenrolleLesen(const Aufruf& a) {
  Record satz(a.Maske(), a.Literal(1), a.Literal(2), static_cast<int>(a.Zahl(3)));
  const std::string schluessel = BlankFilled(a.Text(4, kE, 4), 3) + a.Text(5, kE, 5) +
                                 a.Text(6, kE, 5) + a.Text(7, kE, 2) + " ";
  satz.SetKey(0, schluessel);
  const int status = satz.Read(ISAM_GET_EQUAL);
  if (status == ISAM_OK) {
    a.LongSchreiben(11, kE, SatzKennzahl(satz, 0));
    const char zeichen = satz.Char(kRegisterZeichen);
    a.TextSchreiben(12, kE, zeichen != '\0' ? std::string(1, zeichen) : std::string());
  } else if (status == ISAM_KEY_NOT_FOUND && a.Text(9, kE, 2).starts_with('1')) {
    SystemMessage(a.Maske(),
                  "Sie haben eine neue Urkundenrollen-Nummer vergeben. Die Gebühren dieser "
                  "Urkundenrolle werden nicht ins Kostenregister übertragen!");
  }
  a.TextSchreiben(10, kE, std::to_string(status));
  return kDone;
}

// Sub-function 5: the selected entries of a list of the calling mask appended, in list order, to
// a list of its parent.
// Items: 1 list field (P), 2 multi-selection list field (E).
int AuswahlAnhaengen(const Aufruf& a) {
  FieldInfo ziel(a.Maske(), kP, a.Feld(1));
  FieldInfo quelle(a.Maske(), kE, a.Feld(2));
  if (!ziel.List() || !quelle.List()) return kDone;
  for (int i : SelectedLines(*quelle.List()))
    ziel.List()->AddString(ReadListLine(*quelle.List(), i, kEintragLaenge).c_str());
  return kDone;
}

// Sub-function 11: the columns from `erste` up to `ende` (exclusive) of every line of a list
// become blanks, as far as the line reaches; every line is replaced. Columns outside
// 0 <= erste <= ende <= 150 change nothing.
// Items: 1 list field (E), 2 first column, 3 end column (literals).
int SpaltenLeeren(const Aufruf& a) {
  FieldInfo feld(a.Maske(), kE, a.Feld(1));
  TListBox* liste = feld.List();
  if (!liste) return kDone;
  const long erste = a.Zahl(2);
  const long ende = a.Zahl(3);
  if (erste < 0 || erste > ende || ende > kZeilenLaenge) return kDone;
  JedeZeileUmschreiben(
      *liste,
      [&](std::string& zeile) {
        for (auto c = static_cast<std::size_t>(erste);
             c < static_cast<std::size_t>(ende) && c < zeile.size(); ++c)
          zeile[c] = ' ';
        return true;
      },
      kBlattZeile);
  return kDone;
}

// Sub-function 20: every line of a list appended to another list of the calling mask or of its
// parent.
// Items: 1 source list field (E), 2 literal: 0 the destination lies in the calling mask, else in
// the parent, 3 destination list field.
int ListeKopieren(const Aufruf& a) {
  FieldInfo quelle(a.Maske(), kE, a.Feld(1));
  FieldInfo ziel(a.Maske(), a.Zahl(2) == 0 ? kE : kP, a.Feld(3));
  if (!quelle.List() || !ziel.List()) return kDone;
  AppendListLines(*quelle.List(), *ziel.List(), kBlattZeile);
  return kDone;
}

// Sub-function 33: the entries of the deed-roll combo box whose reference number (columns 20-31)
// already heads an instance of the cost mask's sheet (125-136 of the header) leave the combo box:
// one entry for each of the first n instances, the walk ending early when the box is empty. An
// entry that is left then stands in the box's edit part.
// Items: 1 sheet field (P), 2 integer field n (E), 3 combo-box field (E).
int BezugNummernEntfernen(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kP, a.Feld(1));
  FieldInfo feld(a.Maske(), kE, a.Feld(3));
  TListBox* liste = blatt.List();
  TComboBox* kombo = feld.Combo();
  if (!liste || !kombo) return kDone;
  const int32_t n = MaskenKennzahl(a, 2, kE);
  int k = 0;
  int uebrig = 0;
  KostenBlattZeile zeile;
  for (int i = 0; ZeileLesen(*liste, i, zeile); ++i) {
    if (!IstInstanzKopf(zeile)) continue;
    ++k;
    const std::string_view nummer = zeile.Feld(kSpalteBezugNummer);
    uebrig = kombo->GetCount();
    for (int j = 0; j < uebrig; ++j) {
      // An entry that ends inside its number's columns counts blank behind its end (it matched
      // no number shorter than the 12 columns).
      if (LineFieldPadded(ReadListLine(*kombo, j, kBlattZeile), kKomboBezugNummer) == nummer) {
        kombo->DeleteString(j);
        uebrig = kombo->GetCount();
        break;
      }
    }
    if (k == n || uebrig == 0) break;
  }
  if (uebrig != 0) kombo->SetText(ReadListLine(*kombo, 0, kBlattZeile).c_str());
  return kDone;
}

// Sub-function 34: a rate (7 characters, 2 decimals) into the last line of a list of the parent:
// mode 0 two blanks at 5-6 and the rate at 7-13, where the line then ends; any other mode the
// rate at 108-114, the line first blank-filled up to there.
// Items: 1 list field (P), 2 double field (E), 3 mode (literal).
int SatzInLetzteZeile(const Aufruf& a) {
  Einwand fehler;
  const std::string satz =
      ZahlText(MaskenZahl(a, 2, kE, "Der Satz", kJederBetrag).Wert(), kSatzKurz.breite, fehler);
  if (fehler) return AblehnungMelden(a.Maske(), *fehler);
  const bool kurz = a.Zahl(3) == 0;
  LetzteZeileAendern(a, [&](std::string& zeile) {
    if (!kurz) return SetLineField(zeile, kSatzLang, satz);
    SetLineField(zeile, kSatzVorBlanks, "");
    SetLineField(zeile, kSatzKurz, satz);
    zeile.resize(kSatzKurz.ende());
  });
  return kDone;
}

// Sub-function 37: a two-digit number into the last line of a list of the parent: mode 0 at
// 14-15, the line blank-filled up to there and ending behind it; any other mode at 115-116, the
// line blank-filled up to there.
// Items: 1 list field (P), 2 integer field (E), 3 mode (literal).
int NummerInLetzteZeile(const Aufruf& a) {
  const bool kurz = a.Zahl(3) == 0;
  const Spalte spalte = kurz ? kNummerKurz : kNummerLang;
  Einwand fehler;
  const std::string nummer = ZahlText(MaskenKennzahl(a, 2, kE), spalte.breite, fehler, 0);
  if (fehler) return AblehnungMelden(a.Maske(), *fehler);
  LetzteZeileAendern(a, [&](std::string& zeile) {
    SetLineField(zeile, spalte, nummer);
    if (kurz) zeile.resize(spalte.ende());
  });
  return kDone;
}

}  // namespace kvi::kosto_funktion
