/*
 * Turns one selected line of the invoice list into the amounts, accounts and journal rows of a
 * notary cancellation. RechnungAusZeile and AuftragLesen do not stop at a refused value: they keep
 * the first refusal in the Rechnung or the Auftrag, and the caller must ask for it before booking.
 * Once KontenLesen has put the accounts into the Rechnung, BruttoAufteilen splits the gross
 * amount, JournalZeilen makes rows of the parts and JournalZeileSchreiben inserts them one by one.
 * A failed step comes back as an Ausgang, or as a thrown refusal where Wert() is used, so that the
 * caller's unit can roll the invoice back.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record_access.h"
#include "common/reporters.h"
#include "common/table_names.h"
#include "costcalc32/cancellation/notary_cancellation.h"
#include "officecore3/dates.h"
#include "sheetcore/bookkeeping/chart_of_accounts.h"
#include "sheetcore/bookkeeping/invoice_list_row.h"
#include "sheetcore/bookkeeping/posting_reversal.h"
#include "sheetcore/money/cents.h"
#include "sheetcore/money/vat.h"

namespace kvi::notarstorno {

using namespace buchhaltung;

namespace {

// Field sizes with the closing NUL.
constexpr int kCodeFeld = 6;
constexpr int kReferatFeld = 5;
constexpr int kKuerzelFeld = 4;

// The largest amount the system holds.
constexpr double kHoechstbetrag = 999999999.99;

// Amounts of either sign pass up to the limit. The NaN that RechnungAusZeile stores for a refused
// value does not.
bool IstBetrag(double betrag) {
  return std::isfinite(betrag) && std::fabs(betrag) <= kHoechstbetrag;
}

}  // namespace

// The helper takes hundredths, hence the factor: 12.34 goes in as 1234. A product of amount and
// percentage is in hundredths already and must go to the helper directly, as in BruttoAufteilen.
double Cent(double betrag) {
  return CentAusHundertsteln(betrag * 100);
}

// Mode 1 reads the second amount and leaves the expenses at their default; the other modes do the
// reverse. The result may be used only after BetraegeGeprueft has accepted it.
Rechnung RechnungAusZeile(const std::string& zeile, bool modus1) {
  Rechnung r;
  // Every value of the line through the gate; the first that does not enter is kept for the
  // refusal of the invoice, and its value reads as one that can not pass.
  auto zahl = [&](Spalte spalte, const char* was, Zahlgrenzen grenzen = kJederBetrag) {
    const Geprueft<double> wert = ZeilenZahl(zeile, spalte, was, grenzen);
    if (wert) return *wert;
    if (!r.einwand) r.einwand = wert.Fehler();
    return static_cast<double>(NAN);
  };
  // A refused whole number reads as 0, which is also a possible value, so only `einwand` tells the
  // two apart.
  auto ganz = [&](Spalte spalte, const char* was, Zaehlbereich bereich) {
    const Geprueft<long> wert = ZeilenAnzahl(zeile, spalte, was, bereich);
    if (wert) return *wert;
    if (!r.einwand) r.einwand = wert.Fehler();
    return 0L;
  };
  r.nummer = LineFieldPadded(zeile, kRzRechnungsNummer);
  r.brutto = zahl(kRzNotarBrutto, "Der Bruttobetrag");
  if (modus1) r.zweiter = zahl(kRzNotarZweiterBetrag, "Der zweite Betrag");
  // The range handed to the gate is that of the target type, so the cast can not cut a value off.
  r.akte = static_cast<int32_t>(ganz(kRzKonto, "Die Akte", {INT32_MIN, INT32_MAX}));
  r.empfaenger =
      static_cast<int32_t>(ganz(kRzBeteiligter, "Der Rechnungsempfänger", {INT32_MIN, INT32_MAX}));
  const Geprueft<unsigned short> tag = ZeilenDatum(zeile, kRzBuchDatum, "Das Rechnungsdatum");
  if (tag)
    r.buchTag = *tag;
  else if (!r.einwand)
    r.einwand = tag.Fehler();
  r.zaehler = static_cast<uint16_t>(ganz(kRzBuchZaehler, "Der Zähler der Buchung", {0, 0xFFFF}));
  if (!modus1) r.auslagen = zahl(kRzAuslagenNetto, "Der Nettobetrag der Auslagen");
  // The rate gets the wider limits here; BetraegeGeprueft then holds it to 0 up to, but not
  // including, 100.
  r.ustSatz = zahl(kRzUstSatz, "Der Steuersatz", kJedeEndlicheZahl);
  r.kennung = LineFieldPadded(zeile, kRzBuchKennung);
  r.text = LineFieldPadded(zeile, kRzBuchText);
  return r;
}

// An empty result means that the invoice may be booked. A refusal kept from the line goes first
// because it carries its own reason; the general text is for values that entered but lie out of
// range.
std::string BetraegeGeprueft(const Rechnung& r) {
  if (!r.einwand && IstBetrag(r.brutto) && IstBetrag(r.zweiter) && IstBetrag(r.auslagen) &&
      r.ustSatz >= 0 && r.ustSatz < 100)
    return "";
  if (r.einwand)
    return "Die Zeile der Rechnung " + std::string(TrimEnd(r.nummer)) + ": " + r.einwand->Grund() +
           " Die Rechnung wird nicht storniert; es wurde nichts geändert.";
  return "Die Zeile der Rechnung " + std::string(TrimEnd(r.nummer)) +
         " enthält einen Betrag oder Steuersatz, der keiner ist. Die Rechnung wird nicht "
         "storniert; es wurde nichts geändert.";
}

// The int parameters are item numbers in the argument string, not values. A missing date is not
// refused here; StornoDatumGegeben does that.
Auftrag AuftragLesen(CKVI_Window* mask, const Args& args, int praefix, int datum, int aktenzeichen,
                     int modus, int code, int referat, int anteile) {
  Auftrag a;
  a.mask = mask;
  a.args = args;
  a.praefix = args.Text(praefix);
  char pfad[260] = {};
  KVI_GetBookKeepingPath(mask->KVI_ReturnDatabasePointer(), pfad, 0, 0);
  a.buchhaltung = pfad;
  a.stornoTag = ReadDate(mask, 0, args.Field(datum));
  a.aktenzeichen = ReadText(mask, 0, args.Field(aktenzeichen), kAktenzeichenLaenge + 1);
  // Padded with blanks to the full width, so a short or empty reference still has the fixed
  // length.
  a.aktenzeichen.resize(kAktenzeichenLaenge, ' ');
  const std::string m = ReadText(mask, 0, args.Field(modus), kSchalterFeld);
  // An empty field becomes a blank, which is neither mode '1' nor mode '2'. The mode has to be set
  // before Modus1() decides about the department and shares.
  a.modus = m.empty() ? ' ' : m[0];
  a.code = ReadText(mask, 0, args.Field(code), kCodeFeld);
  if (!a.Modus1()) {
    a.referat = ReadText(mask, 0, args.Field(referat), kReferatFeld);
    for (int i = 0; i < 4; ++i) {
      // Code and percentage alternate: with `anteile` 75, share 3 (i = 2) takes items 79 and 80.
      a.kuerzel[i] = ReadText(mask, 0, args.Field(anteile + 2 * i), kKuerzelFeld);
      const Geprueft<double> prozent =
          MaskenZahl(mask, 0, args.Field(anteile + 2 * i + 1), "Der Anteil", kProzentsatz);
      if (prozent)
        a.prozent[i] = *prozent;
      else if (!a.anteilFehler)
        a.anteilFehler = prozent.Fehler();
    }
  }
  return a;
}

// Returns the linked party, `beteiligter` itself when its record names no link, and 0 when there
// is no record. 0 also stands for a failure, which only `gescheitert` tells apart; it is set to
// true but never reset, so the caller must start it at false.
int32_t VerknuepftenBeteiligtenLesen(CKVI_Window* mask, int32_t akte, int32_t beteiligter,
                                     bool* gescheitert) {
  auto melden = [&](int status) {
    const std::string text = std::string("Die Tabelle ") + kvi::tabelle::kCMCATOAD +
                             " kann nicht gelesen werden (D_CMCTA_M2PA_AUTO).";
    mask->KVI_IsamError(mask->GetHandle(), status, text.c_str());
    if (gescheitert) *gescheitert = true;
    return 0;
  };
  const int schluessel = IndexSchluessel(mask, "I_CMCTA_AZ_M2_VIEW");
  if (schluessel < 0) return melden(ISAM_UNKNOWN_NAME);
  Record satz(mask, kvi::tabelle::kCMCATOAD, kvi::tabelle::kCMCATOADSA, schluessel);
  TRECORDFIELD datei, partei, verknuepft;
  if (!satz.FieldByName("D_CMCTA_AZ_AUTO", datei) || !satz.FieldByName("D_CMCTA_M2_AUTO", partei) ||
      !satz.FieldByName("D_CMCTA_M2PA_AUTO", verknuepft))
    return melden(ISAM_UNKNOWN_NAME);
  const int32_t null = 0;
  // The key is file, party and a third number of four bytes each. With 0 in the third, the search
  // for greater or equal finds a record of the pair without knowing that number.
  satz.FillKey('\0');
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&akte), 4));
  satz.SetKey(4, std::string_view(reinterpret_cast<const char*>(&beteiligter), 4));
  satz.SetKey(8, std::string_view(reinterpret_cast<const char*>(&null), 4));
  const int status = satz.Read(ISAM_GET_GREATER_OR_EQUAL);
  if (status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE) return 0;
  if (status != ISAM_OK) return melden(status);
  // The search may land on the next file or party when the pair has no record, so both are
  // compared.
  if (SatzKennzahl(satz, datei.offset) != akte || SatzKennzahl(satz, partei.offset) != beteiligter)
    return 0;
  const int32_t ergebnis = SatzKennzahl(satz, verknuepft.offset);
  return ergebnis != 0 ? ergebnis : beteiligter;
}

// Writes the number's first eight characters to ziel[1] to ziel[8] and the four-digit year to
// ziel[9] to ziel[12]: "ABCDEFGH24" becomes "ABCDEFGH2024" if the year expands to 2024. `ziel`
// needs 13 bytes; ziel[0] is left alone and no closing NUL is written. A refused year leaves
// `ziel` untouched.
void JahrhundertErgaenzen(const char* nummer, char* ziel, CKVI_IsamKavi* database) {
  if (!nummer || !ziel) return;
  char kurz[kRechnungsNummerLaenge];
  std::memset(kurz, ' ', sizeof kurz);
  std::memcpy(kurz, nummer, strnlen(nummer, kRechnungsNummerLaenge));
  // The year is both last characters as digits: "ab" or "9 " is no year and refuses the step.
  const auto zweistellig =
      static_cast<int>(ZiffernLesen(std::string_view(kurz + 8, 2), 2,
                                    "Das Jahr der Rechnungsnummer", kJahrZweistellig)
                           .Wert());
  const int jahr =
      ExpandTwoDigitYear(zweistellig, KVI_GetOfficeLongValue(database, "D_OF_SO_JAHR", 0, 0));
  char vier[5];
  std::snprintf(vier, sizeof vier, "%04d", jahr);
  std::memcpy(ziel + 1, kurz, 8);
  std::memcpy(ziel + 9, vier, 4);
}

// Needs `eu` and `egnKonto` from EmpfaengerLesen when `mitEU` is set. Mode 1 needs the receivable
// account only.
Ausgang KontenLesen(const Auftrag& a, const Tripel& t, Rechnung& r, bool mitEU) {
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel, a.buchhaltung);
  if (Ausgang e = KontoLesen(satz, merkmal::kSollstellung, r.forderungsKonto); !e.Gut()) return e;
  if (a.Modus1()) return {};
  const bool eu = mitEU && r.eu;
  const std::string erloes =
      MerkmalMitSatz(eu ? merkmal::kHonorarEG : merkmal::kHonorar, r.ustSatz);
  if (Ausgang e = KontoLesen(satz, erloes, r.erloesKonto); !e.Gut()) return e;
  // Replaces the revenue account only after that was read, so a failure to read the regular one
  // still ends the step.
  if (mitEU && !r.egnKonto.empty()) r.erloesKonto = r.egnKonto;
  // Only mode 2 looks for a tax account by rate, and the EU one only for a rate above 0; other
  // modes book the tax to the kNichtZahlbar account.
  const std::string ust =
      a.modus == '2'
          ? MerkmalMitSatz(eu && r.ustSatz > 0 ? merkmal::kUmsatzstEG : merkmal::kUmsatzsteuer,
                           r.ustSatz)
          : std::string(merkmal::kNichtZahlbar);
  return KontoLesen(satz, ust, r.ustKonto);
}

// Tax is gross less net, so the parts add up to the gross amount. For 238.00 with 100.00 expenses
// at 19 percent: net 200.00, tax 38.00; the expenses take 100.00 and 19.00 of it, leaving a fee of
// 100.00 and tax of 19.00.
Aufteilung BruttoAufteilen(double brutto, double auslagen, double satz) {
  Aufteilung t;
  const double netto = NettoAusBrutto(brutto, satz);
  t.honorar = netto;
  t.ust = Cent(brutto - netto);
  if (auslagen > 0) {
    t.mitAuslagen = true;
    t.auslagen = auslagen;
    t.honorar = Cent(netto - auslagen);
    if (satz > 0) {
      t.auslagenUst = CentAusHundertsteln(auslagen * satz);
      t.ust = Cent(t.ust - t.auslagenUst);
    }
  }
  return t;
}

// Each entry is a net row with the rate and a tax row without it. Expenses go under `nummer` + 1,
// so the caller must have two numbers free when `mitAuslagen` is set; all rows share one counter.
std::vector<JournalZeile> JournalZeilen(const Rechnung& r, const Aufteilung& t, int32_t nummer,
                                        uint16_t zaehler, bool haben) {
  const auto zeile = [&](int32_t n, double betrag, bool mitSatz, const std::string& konto) {
    return JournalZeile{n, haben ? 0 : betrag, haben ? betrag : 0, mitSatz, konto, zaehler};
  };
  std::vector<JournalZeile> zeilen = {zeile(nummer, t.honorar, true, r.erloesKonto),
                                      zeile(nummer, t.ust, false, r.ustKonto)};
  if (t.mitAuslagen) {
    zeilen.push_back(zeile(nummer + 1, t.auslagen, true, r.auslagenKonto));
    zeilen.push_back(zeile(nummer + 1, t.auslagenUst, false, r.ustKonto));
  }
  return zeilen;
}

Ausgang JournalZeileSchreiben(Record& satz, const Auftrag& a, const Rechnung& r,
                              const JournalZeile& z) {
  satz.Clear();
  satz.ZeroIntegerFields();
  satz.SetLong(grundb::kSatz, 0);
  satz.SetLong(grundb::kNummer, z.nummer);
  satz.SetDouble(grundb::kSoll, z.soll);
  satz.SetDouble(grundb::kHaben, z.haben);
  satz.SetWord(grundb::kUstSatz, z.mitSatz ? Hundertstel(r.ustSatz) : 0);
  if (z.forderungGegen)
    satz.SetText(grundb::kGegenkonto, mand3::kKontoLaenge, r.forderungsKonto);
  else
    satz.SetText(grundb::kKonto, mand3::kKontoLaenge, r.forderungsKonto);
  // Comes after the receivable account and would overwrite it in a row with `forderungGegen`; such
  // a row must leave `gegenkonto` empty.
  if (!z.gegenkonto.empty()) satz.SetText(grundb::kGegenkonto, mand3::kKontoLaenge, z.gegenkonto);
  satz.SetWord(grundb::kDatum, a.stornoTag);
  satz.SetText(grundb::kBeleg, kRechnungsNummerLaenge, r.nummer);
  satz.SetText(grundb::kText, static_cast<int>(r.text.size()), r.text);
  satz.SetText(grundb::kAktenzeichen, kAktenzeichenLaenge, a.aktenzeichen);
  satz.SetLong(grundb::kNummer2, z.nummer);
  satz.SetWord(grundb::kZeilenZaehler, z.zaehler);
  satz.SetText(grundb::kGebucht, grundb::kMarkeLaenge, "FALSE");
  satz.SetText(grundb::kVersteckt, grundb::kMarkeLaenge, "FALSE");
  satz.SetWord(grundb::kBuchDatum, a.stornoTag);
  satz.SetText(grundb::kAbschluss, grundb::kMarkeLaenge, r.kennung);
  satz.SetText(grundb::kKostenstelle, grundb::kMarkeLaenge, a.code);
  if (!a.Modus1()) {
    satz.SetText(grundb::kReferat, grundb::kReferatLaenge, a.referat);
    for (int i = 0; i < grundb::kAnteile; ++i) {
      satz.SetText(grundb::kAnteilKuerzel[i], grundb::kKuerzelLaenge, a.kuerzel[i]);
      satz.SetWord(grundb::kAnteilProzent[i], Hundertstel(a.prozent[i]));
    }
  }
  if (int status = satz.Insert(); status != ISAM_OK)
    return Fehler(Schritt::Einfuegen, status, satz.Table());
  return {};
}

bool BuchungenGenannt(CKVI_Window* mask, bool genannt) {
  if (genannt) return true;
  Verweigern(mask,
             "Unter den Tabellen des Aufrufs fehlen die Buchungen der Akte (MAND3): ohne sie wird "
             "nicht storniert; es wurde nichts geändert.",
             kFailed, "Fehler");
  return false;
}

bool StornoDatumGegeben(const Auftrag& a) {
  return buchhaltung::StornoDatumVorhanden(a.mask, a.stornoTag);
}

// A posting that is not found is no refusal: the steps go on. For one marked "S" the text goes
// into `r.meldung`, which RechnungStornieren shows once the unit has ended, and the Ausgang only
// stops the steps.
Ausgang SchonStorniert(const Auftrag& a, const Tripel& buchungen, Rechnung& r) {
  Record satz(a.mask, buchungen.tabelle, buchungen.satzart, buchungen.schluessel);
  BuchungsSchluessel(satz, r.akte, r.buchTag, r.zaehler);
  const int status = satz.Read(ISAM_GET_EQUAL);
  if (status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE) return {};
  if (status != ISAM_OK) return Fehler(Schritt::Lesen, status, buchungen.tabelle);
  if (satz.Bytes(mand3::kStornoMarke, 1) != "S") return {};
  r.meldung = "Die Rechnung " + std::string(TrimEnd(r.nummer)) +
              " ist bereits storniert und wird nicht noch einmal storniert. Es wurde nichts "
              "geändert.";
  return Fehler(Schritt::Gemeldet, 0, buchungen.tabelle);
}

// Wert() throws when the stored value is refused, so call this only where the refusal is caught,
// as RechnungStornieren does around its unit.
double GespeicherterBetrag(const Record& satz, int offset, std::string_view was,
                           std::string_view welcher) {
  return SatzZahl(satz, offset, was, kJederBetrag, welcher).Wert();
}

}  // namespace kvi::notarstorno
