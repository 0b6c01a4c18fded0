// KaViKosRegister: the values that the register masks take from a cost sheet, from their lists
// and from the text of their controls, and the merging of the register list by transfer.
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/reporters.h"
#include "costcalc32/register/register.h"
#include "costcalc32/sheet/notary_line.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::register_ {

namespace {

// The register list (lines of 230 to 249 characters): the total, six amounts, the transfer
// number.
constexpr Spalte kRegisterSumme{41, 15};
constexpr int kRegisterBetraege = 101;  // six amounts of 15 characters each
constexpr int kBetragBreite = 15;
constexpr Spalte kRegisterUebergabe{220, 10};
// A line of the payment list: the invoice totals.
constexpr Spalte kRechnungGesamt{101, 15};
constexpr Spalte kRechnungBezahlt{116, 15};
constexpr std::size_t kZahlungsZeile = 150;
// The denominator of a percentage share line's numerator (the percentage times 100).
constexpr int32_t kProzentNenner = 10000;

// A letter in lower case, Windows-1252 letters with accents and umlauts included.
char Klein(char c) {
  const auto u = static_cast<unsigned char>(c);
  if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
    return static_cast<char>(u + 32);
  return c;
}
bool BeginntMit(std::string_view zeile, std::string_view text) {
  if (zeile.size() < text.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (Klein(zeile[i]) != Klein(text[i])) return false;
  return true;
}

std::string Fenstertext(const FieldInfo& info, std::size_t hoechstens) {
  if (!info || !info->control) return "";
  std::string text = info->control->GetWindowText();
  if (text.size() > hoechstens) text.resize(hoechstens);
  return text;
}

}  // namespace

std::optional<double> ListenBetrag(CKVI_Window* mask, std::string_view zeile, Spalte spalte) {
  const Geprueft<double> wert = ZeilenZahl(zeile, spalte, "Der Betrag");
  if (!wert) {
    AblehnungMelden(mask, wert.Fehler());
    return std::nullopt;
  }
  return *wert;
}

std::optional<int32_t> ListenNummer(CKVI_Window* mask, std::string_view zeile, Spalte spalte) {
  const Geprueft<long> wert =
      GanzzahlAmAnfang(LineField(zeile, spalte), "Die Nummer", {INT32_MIN, INT32_MAX});
  if (!wert) {
    AblehnungMelden(mask, wert.Fehler());
    return std::nullopt;
  }
  return static_cast<int32_t>(*wert);
}

// Sub-function 0: "1" into the text field of item 2 when an instance header "_INST" of the sheet
// carries the deed reference mark at 99 (else "0"); the share of the last share line ("oPROZ":
// its percentage times 100 at 86-93 into item 3 and 10000 into item 4; "oQUOT": numerator and
// denominator at 86-93 and 94-99 into items 3 and 4), looked for from the last line back to line
// 1 up to an end-sum underline.
// Items: 1 sheet list, 2 text field, 3 and 4 integer fields.
int UrkundenBezugUndAnteil(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  const TListBox* liste = blatt.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kE);
  std::string marke = "0";
  KostenBlattZeile z;
  for (int i = 0; ZeileLesen(*liste, i, z); ++i)
    if (z.KennungIst(kennung::kInstanz) && z.Zeichen(99) == '1') {
      marke = "1";
      break;
    }
  for (int i = liste->GetCount() - 1; i >= 1 && ZeileLesen(*liste, i, z); --i) {
    if (z.KennungIst("ENDSU")) break;
    if (z.KennungIst("oPROZ")) {
      // The percentage line holds the percentage times 100 (2500 for 25 %): its share is that
      // over 10000, which item 4 gets, so that the register sums (sub-function 2, numerator over
      // denominator) take 25 % of the fees. Without it they took the numerator as whole percent
      // of a denominator 0, 25 times the fees.
      a.LongSchreiben(3, kE, SpaltenGanzzahl(z.Feld({86, 8})));
      a.LongSchreiben(4, kE, kProzentNenner);
      break;
    }
    if (z.KennungIst("oQUOT")) {
      // Both read before either field is written: a column that is no number changes neither.
      const int32_t zaehler = SpaltenGanzzahl(z.Feld({86, 8}));
      const int32_t nenner = SpaltenGanzzahl(z.Feld({94, 6}));
      a.LongSchreiben(3, kE, zaehler);
      a.LongSchreiben(4, kE, nenner);
      break;
    }
  }
  a.TextSchreiben(2, kE, marke);
  return kDone;
}

// Sub-function 3: with mode 1 the line that begins with the combo box's text (any case) leaves
// the list and line 0 becomes its text; then every later line equal to an earlier one leaves the
// list, and the count of lines goes into item 2. Items: 1 combo box, 2 integer field, 3 mode
// (literal).
int KombiListeBereinigen(const Aufruf& a) {
  FieldInfo info(a.Maske(), kE, a.Feld(1));
  TComboBox* kombi = info.Combo();
  if (!kombi) return ListeFehlt(a.Maske(), 1, kE, kDone);
  if (a.Zahl(3) == 1) {
    const std::string text = Fenstertext(info, 32);
    for (int i = 0; i < kombi->GetCount(); ++i)
      if (BeginntMit(ReadListLine(*kombi, i), text)) {
        kombi->DeleteString(i);
        break;
      }
    kombi->SetText(ReadListLine(*kombi, 0).c_str());
  }
  for (int i = 0; i < kombi->GetCount(); ++i) {
    const std::string zeile = ReadListLine(*kombi, i);
    for (int j = i + 1; j < kombi->GetCount();)
      if (ReadListLine(*kombi, j) == zeile)
        kombi->DeleteString(j);
      else
        ++j;
  }
  a.LongSchreiben(2, kE, kombi->GetCount());
  return kDone;
}

// Sub-function 4: the number in characters 20-31 of a control's text into item 2. An item 1 that
// names no field of the mask is refused naming it: there is no text to take a number from, and
// the number of the call before must not stand as its own. Items: 1 control, 2 integer field.
int NummerDesTextes(const Aufruf& a) {
  FieldInfo info(a.Maske(), kE, a.Feld(1));
  if (!info && !FelderGenannt(a.Maske(), a.Posten(), {1})) return kFailed;
  const std::optional<int32_t> nummer = ListenNummer(a.Maske(), Fenstertext(info, 32), {20, 12});
  if (!nummer) return kFailed;
  a.LongSchreiben(2, kE, *nummer);
  return kDone;
}

// Sub-function 5: the line count of a list into item 2. Items: 1 list, 2 integer field.
int Zeilenzahl(const Aufruf& a) {
  FieldInfo info(a.Maske(), kE, a.Feld(1));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kE);
  a.LongSchreiben(2, kE, liste->GetCount());
  return kDone;
}

// Sub-function 6: the amount of characters 1-15 of a control's text into the double field of
// item 2, the number of characters 20-29 into item 3; an item 1 that names no field of the mask
// is refused naming it, as in sub-function 4. Items: 1 control, 2 double field, 3 integer field.
int BetragUndNummer(const Aufruf& a) {
  FieldInfo info(a.Maske(), kE, a.Feld(1));
  if (!info && !FelderGenannt(a.Maske(), a.Posten(), {1})) return kFailed;
  const std::string text = Fenstertext(info, 30);
  const std::optional<double> betrag = ListenBetrag(a.Maske(), text, {1, 15});
  if (!betrag) return kFailed;
  const std::optional<int32_t> nummer = ListenNummer(a.Maske(), text, {20, 10});
  if (!nummer) return kFailed;
  a.DoubleSchreiben(2, kE, *betrag);
  a.LongSchreiben(3, kE, *nummer);
  return kDone;
}

// Sub-function 7: the amount of columns 91-100 of line 0 as text (12 characters, two decimals)
// into item 3. Items: 1 list, 3 text field.
int BetragDerErstenZeile(const Aufruf& a) {
  FieldInfo info(a.Maske(), kE, a.Feld(1));
  const TListBox* liste = info.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kE);
  if (liste->GetCount() == 0) return kDone;
  const std::optional<double> betrag = ListenBetrag(a.Maske(), ReadListLine(*liste, 0), {91, 10});
  if (!betrag) return kFailed;
  if (const Einwand fehler = MaskenZahlSchreiben(a, 3, kE, *betrag, "Der Betrag", 2, 12))
    return AblehnungMelden(a.Maske(), *fehler);
  return kDone;
}

// Sub-function 12: the lines of one transfer merged: every line that follows a line with the same
// transfer number (220-229) adds its six amounts to it and leaves the list; the line gets the
// six sums and their total (41-55). Lines merge with their neighbours only; the last line of the
// list, left alone, is not rewritten. An amount that is no number is refused before the list
// changes. Items: 1 register list.
int UebergabeZusammenfassen(const Aufruf& a) {
  FieldInfo info(a.Maske(), kE, a.Feld(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  for (int i = 0; i < liste->GetCount(); ++i) {
    for (int k = 0; k < 6; ++k)
      if (!ListenBetrag(a.Maske(), ReadListLine(*liste, i),
                        {kRegisterBetraege + kBetragBreite * k, kBetragBreite}))
        return kFailed;
    if (!ListenNummer(a.Maske(), ReadListLine(*liste, i), kRegisterUebergabe)) return kFailed;
  }
  // Amounts and numbers checked above.
  auto betraege = [&](const std::string& zeile, double* ziel) {
    for (int k = 0; k < 6; ++k) {
      const Geprueft<double> wert =
          ZeilenZahl(zeile, {kRegisterBetraege + kBetragBreite * k, kBetragBreite}, "Der Betrag");
      ziel[k] += wert ? *wert : 0;
    }
  };
  auto uebergabeDer = [](const std::string& zeile) {
    const Geprueft<long> wert =
        GanzzahlAmAnfang(LineField(zeile, kRegisterUebergabe), "Die Nummer");
    return wert ? *wert : 0;
  };
  for (int c = 0; c + 1 < liste->GetCount(); ++c) {
    std::string zeile = ReadListLine(*liste, c);
    const long uebergabe = uebergabeDer(zeile);
    double summen[6] = {0, 0, 0, 0, 0, 0};
    betraege(zeile, summen);
    while (c + 1 < liste->GetCount()) {
      const std::string naechste = ReadListLine(*liste, c + 1);
      if (uebergabeDer(naechste) != uebergabe) break;
      betraege(naechste, summen);
      liste->DeleteString(c + 1);
    }
    double gesamt = 0;
    for (int k = 0; k < 6; ++k) {
      gesamt += summen[k];
      SetLineField(zeile, {kRegisterBetraege + kBetragBreite * k, kBetragBreite},
                   DoubleText(summen[k], kBetragBreite, 2));
    }
    SetLineField(zeile, kRegisterSumme, DoubleText(gesamt, kBetragBreite, 2));
    ReplaceListLine(*liste, c, zeile);
  }
  return kDone;
}

// Sub-function 17: the invoice total (101-115) and the amount paid on it (116-130) of a payment
// line into the double fields of items 2 and 3. Items: 1 text field (the line), 2 and 3 double
// fields.
int RechnungsSummen(const Aufruf& a) {
  const std::string zeile = a.Text(1, kE, kZahlungsZeile + 1);
  const std::optional<double> gesamt = ListenBetrag(a.Maske(), zeile, kRechnungGesamt);
  const std::optional<double> bezahlt =
      gesamt ? ListenBetrag(a.Maske(), zeile, kRechnungBezahlt) : std::nullopt;
  if (!bezahlt) return kFailed;
  a.DoubleSchreiben(2, kE, *gesamt);
  a.DoubleSchreiben(3, kE, *bezahlt);
  return kDone;
}

// Sub-function 18: the line of the text field of item 3 gets the amount of item 4 (15
// characters, two decimals) at the column of item 5 and the date of item 6 ("TT.MM.JJJJ") at the
// column of item 7, and replaces line item 2 of the list. A line index outside the list, or a
// column that puts a field beyond the line of 150 characters, changes nothing; so does an amount
// that is not finite or above 999.999.999,99. Items: 1 list, 2 integer field, 3 text field, 4
// double field, 5 column (literal), 6 day field, 7 column (literal).
int BetragUndDatumInZeile(const Aufruf& a) {
  FieldInfo info(a.Maske(), kE, a.Feld(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const int32_t index = MaskenKennzahl(a, 2, kE);
  if (index < 0 || index >= liste->GetCount()) return kDone;
  const long betragSpalte = a.Zahl(5);
  const long datumSpalte = a.Zahl(7);
  const long laenge = static_cast<long>(kZahlungsZeile);
  if (betragSpalte < 0 || betragSpalte + kBetragBreite > laenge || datumSpalte < 0 ||
      datumSpalte + 10 > laenge)
    return GroesseAbgelehnt(a.Maske(), "Die Spalte", std::max(betragSpalte, datumSpalte),
                            laenge - kBetragBreite);
  const double betrag = MaskenZahl(a, 4, kE, "Der Betrag", kJederBetrag).Wert();
  if (!ZahlImBereich(a.Maske(), "Der Betrag", betrag, -kHoechsterBetrag, kHoechsterBetrag))
    return kFailed;
  std::string zeile = a.Text(3, kE, kZahlungsZeile + 1);
  char datum[16];
  JulianDateToString(datum, 10, ReadDate(a.Maske(), kE, a.Feld(6)));
  SetLineField(zeile, {static_cast<int>(betragSpalte), kBetragBreite},
               DoubleText(betrag, kBetragBreite, 2));
  SetLineField(zeile, {static_cast<int>(datumSpalte), 10}, datum);
  ReplaceListLine(*liste, index, zeile);
  return kDone;
}

}  // namespace kvi::register_
