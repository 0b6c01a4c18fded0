// KaViKosRegister: the single fees of a billed cost sheet above the threshold, listed, written into
// the table of high single fees (NOJAHRLI) and settled once paid against the receivables.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/record.h"
#include "common/record_access.h"
#include "costcalc32/register/register.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/notary_line_class.h"
#include "sheetcore/money/cents.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi::register_ {

namespace {

// The threshold above which a single fee is listed: 5000 DM, 2500 EUR where the second text
// begins with "E", else 2556,46 EUR (5000 DM converted).
double Schwelle(const std::string& waehrung, const std::string& art) {
  if (waehrung == "DM") return 5000.00;
  return art.starts_with("E") ? 2500.00 : 2556.46;
}

// A line of the list of high single fees (76 characters).
constexpr std::size_t kHochZeile = 76;
constexpr Spalte kHochUrkunde{0, 10};
constexpr Spalte kHochBetrag{10, 15};
constexpr Spalte kHochCode{30, 5};
constexpr Spalte kHochBezahlt{36, 15};
constexpr Spalte kHochBezug{52, 15};

// A line of the payment list: invoice number, fee, amount paid, mark, entry number, totals.
constexpr Spalte kZahlRechnung{10, 10};
constexpr Spalte kZahlGebuehr{32, 15};
constexpr Spalte kZahlBezahlt{48, 15};
constexpr int kZahlMarke = 75;
constexpr Spalte kZahlEintrag{89, 12};
constexpr Spalte kZahlGesamt{101, 15};
constexpr Spalte kZahlSumme{116, 15};

bool GleicheCent(double a, double b) {
  return CentAusHundertsteln(a * 100) == CentAusHundertsteln(b * 100);
}

// The amount and the number of a line already checked with ListenBetrag and ListenNummer.
double GepruefterBetrag(std::string_view zeile, Spalte spalte) {
  const Geprueft<double> wert = ZeilenZahl(zeile, spalte, "Der Betrag");
  return wert ? *wert : 0;
}
int32_t GepruefteNummer(std::string_view zeile, Spalte spalte) {
  const Geprueft<long> wert = GanzzahlAmAnfang(LineField(zeile, spalte), "Die Nummer");
  return wert ? static_cast<int32_t>(*wert) : 0;
}

// The fields of a table looked up by name; false after the report of the first one missing.
bool Felder(CKVI_Window* mask, const Record& satz,
            std::initializer_list<std::pair<const char*, TRECORDFIELD*>> felder) {
  for (const auto& [name, feld] : felder)
    if (!satz.FieldByName(name, *feld)) {
      FeldUnbekannt(mask, satz, name, 0, kFailed);
      return false;
    }
  return true;
}

// A text into a text field: with its own length when shorter, the rest of the field as it is.
void TextInFeld(Record& satz, const TRECORDFIELD& feld, std::string_view text) {
  satz.SetBytes(feld.offset, text.substr(0, std::min<std::size_t>(text.size(), feld.length)));
}

}  // namespace

// Sub-function 14: the fees, flat rates, collection and individual fees of the sheet above the
// threshold, one line each at the end of the target list: the deed number text of its instance,
// the amount, the fee code (" PAUS", " HEBE", " INDI" for the others), 0 paid and the deed
// reference. The walk ends at the VAT line of the instance whose number (counted from 1, headers
// with row '0') is item 1; 0 lists the whole sheet. Items: 1 integer field, 2 sheet list, 3 target
// list, 4 currency text, 5 text whose "E" chooses 2500 EUR.
//
// The list takes each fee once: a fee whose line it shows already is not listed again (two equal
// fees of one deed are two lines, each standing for one of them), so that a second call before
// the host clears the list lists only the fees that are new, and says so when there are none.
int HochgebuehrenListen(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(2));
  FieldInfo ziel(a.Maske(), kE, a.Feld(3));
  const TListBox* liste = blatt.List();
  TListBox* zielListe = ziel.List();
  if (!liste || !zielListe) return kDone;
  const double schwelle = Schwelle(a.Text(4, kE, 5), a.Text(5, kE, 5));
  const int32_t bis = MaskenKennzahl(a, 1, kE);
  int32_t instanzen = 0;
  std::string urkunde;
  long bezug = 0;
  UebernommenGezaehlt gelistet(zielListe->Items());
  int gefunden = 0;
  int neu = 0;
  // A line refused on the way (a deed reference or an amount that is no number) refuses the
  // call, and the guard puts the target list back as it was.
  KostenBlattZeile z;
  for (int i = 0; ZeileLesen(*liste, i, z); ++i) {
    const std::string_view code = z.Kennung();
    if (code.starts_with("pMWST") && instanzen == bis) break;
    if (IstInstanzKopf(z)) {
      ++instanzen;
      bezug = SpaltenGanzzahl(z.Feld({125, 12}));
      urkunde = std::string(z.Feld({7, 8}));
      continue;
    }
    std::string kennzeichen;
    switch (NotarklasseDer(code)) {
      case Notarklasse::Gebuehr:
        kennzeichen = std::string(z.Feld(kSpalteGebuehrCode));
        break;
      case Notarklasse::Pauschale:
      case Notarklasse::PauschaleListe:
        kennzeichen = " PAUS";
        break;
      case Notarklasse::Hebegebuehr:
        kennzeichen = " HEBE";
        break;
      case Notarklasse::Individuell:
        kennzeichen = " INDI";
        break;
      default:
        continue;
    }
    const double betrag = NotarBetrag(z);
    if (!(betrag > schwelle) || GleicheCent(betrag, schwelle)) continue;
    std::string zeile(kHochZeile, ' ');
    SetLineField(zeile, kHochUrkunde, urkunde);
    SetLineField(zeile, kHochBetrag, DoubleText(betrag, 15, 2));
    SetLineField(zeile, kHochCode, kennzeichen);
    SetLineField(zeile, kHochBezahlt, DoubleText(0, 15, 2));
    SetLineField(zeile, kHochBezug, LongText(bezug, 15));
    ++gefunden;
    if (!gelistet.Nehmen(zeile)) continue;
    zielListe->AddString(zeile.c_str());
    ++neu;
  }
  if (gefunden > 0 && neu == 0)
    NichtsNeuesMeldenText(a.Maske(),
                          "Die Einzelgebühren über dem Schwellenwert stehen bereits in der Liste. "
                          "Es wurde nichts geändert.");
  return kDone;
}

// Sub-function 15: one entry of the table of high single fees for each line of the list of
// sub-function 14: deed reference, the year, counter and suffix of the deed number, fee, code,
// and the invoice data of the mask, as written (nothing paid, no payment date, marks "0"). One
// step: a failed insert (21004) leaves the table as before. Items: 1 list, 2-4 table, 5 integer
// field, 6 notary code, 7 invoice number, 8 group code, 9 invoice date.
//
// Each fee goes into the table once: an entry of the same invoice, deed (reference and number)
// and fee code stands for one line of the list, so that a second call, also after the list was
// filled afresh, writes only the fees that are new (two equal fees of one deed are two entries),
// and says so when there are none. The entries are read inside the step's unit of work, which
// holds the office's write lock: a second workstation that writes the same invoice at the same
// moment waits for this one and then finds its entries.
int HochgebuehrenSchreiben(const Aufruf& a) {
  FieldInfo info(a.Maske(), kE, a.Feld(1));
  const TListBox* liste = info.List();
  if (!liste) return kDone;
  std::optional<Record> satz = TabelleDerItems(a, 2);
  if (!satz) return kFailed;
  TRECORDFIELD stnr{}, urnr{}, notar{}, jahr{}, zaehler{}, bruch{}, rnr{}, gruppe{}, redat{},
      gebuehr{}, kuerzel{}, zahl{}, zadat{}, abg{}, manu{}, bearb{}, nein{};
  if (!Felder(a.Maske(), *satz,
              {{"D_NOJASTNR", &stnr},
               {"D_NOJAURNR", &urnr},
               {"D_NOURNOT", &notar},
               {"D_NOURJAHR", &jahr},
               {"D_NOURZAEHL", &zaehler},
               {"D_NOURBRUCH", &bruch},
               {"D_NOJARNR", &rnr},
               {"D_NOJAHRGG", &gruppe},
               {"D_NOJAREDAT", &redat},
               {"D_NOJAGEBU", &gebuehr},
               {"D_NOJAKUERZ", &kuerzel},
               {"D_NOJAZAHL", &zahl},
               {"D_NOJAZADAT", &zadat},
               {"D_NOJAABG", &abg},
               {"D_NOJAMANU", &manu},
               {"D_NOJABEARB", &bearb},
               {"D_NOJANEIN", &nein}}))
    return kFailed;
  const int32_t nummer = MaskenKennzahl(a, 5, kE);
  const std::string notarText = a.Text(6, kE, 4);
  const std::string rechnung = a.Text(7, kE, 11);
  const std::string gruppeText = a.Text(8, kE, 3);
  const unsigned short datum = ReadDate(a.Maske(), kE, a.Feld(9));
  // Every line's amounts are checked before anything is written.
  std::vector<std::string> zeilen = liste->Items();
  for (const std::string& zeile : zeilen)
    if (!ListenBetrag(a.Maske(), zeile, kHochBetrag) ||
        !ListenBetrag(a.Maske(), zeile, kHochBezahlt) ||
        !ListenNummer(a.Maske(), zeile, kHochBezug))
      return kFailed;
  if (zeilen.empty()) return kDone;

  // The entry of a line as it is written.
  auto fuellen = [&](const std::string& zeile) {
    const std::string urkunde = LineFieldPadded(zeile, kHochUrkunde);
    satz->Clear();
    satz->SetLong(0, 0);
    satz->SetLong(stnr.offset, nummer);
    satz->SetLong(urnr.offset, GepruefteNummer(zeile, kHochBezug));
    TextInFeld(*satz, notar, notarText);
    // The deed number "0123a/13": year behind the first '/', counter from the start, a suffix
    // from the fifth character where that is no '/'.
    const std::size_t strich = urkunde.find('/');
    if (strich != std::string::npos) TextInFeld(*satz, jahr, urkunde.substr(strich + 1));
    TextInFeld(*satz, zaehler, urkunde);
    if (urkunde[4] != '/') TextInFeld(*satz, bruch, urkunde.substr(4));
    TextInFeld(*satz, rnr, rechnung);
    TextInFeld(*satz, gruppe, gruppeText);
    satz->SetWord(redat.offset, datum);
    satz->SetDouble(gebuehr.offset, GepruefterBetrag(zeile, kHochBetrag));
    TextInFeld(*satz, kuerzel,
               LineFieldPadded(zeile, {kHochCode.start, static_cast<int>(kuerzel.length)}));
    satz->SetDouble(zahl.offset, GepruefterBetrag(zeile, kHochBezahlt));
    satz->SetWord(zadat.offset, KVI_NO_DATE);
    for (const TRECORDFIELD* marke : {&abg, &manu, &bearb, &nein}) TextInFeld(*satz, *marke, "0");
  };
  // What finds a fee's entry again: invoice, deed reference, deed number and fee code.
  auto herkunft = [&] {
    std::string schluessel;
    for (const TRECORDFIELD* feld : {&rnr, &urnr, &zaehler, &jahr, &bruch, &kuerzel}) {
      schluessel += feld == &urnr ? std::to_string(SatzKennzahl(*satz, urnr.offset))
                                  : std::string(Trim(satz->Text(*feld)));
      schluessel += '|';
    }
    return schluessel;
  };

  MaskenTransaktion schritt(a.Maske());
  if (schritt.Fehler() != 0) return Report(a.Maske(), kMsgNotInserted, satz->Table().c_str());
  satz->Clear();
  TextInFeld(*satz, rnr, rechnung);
  const std::string rechnungImSatz(satz->Text(rnr));
  std::vector<std::string> da;
  {
    Durchlauf lauf(*satz, ISAM_GET_FIRST);
    for (; lauf.Gelesen(); lauf.Weiter())
      if (satz->Text(rnr) == rechnungImSatz) da.push_back(herkunft());
    if (!lauf.Gelesen() && lauf.Status() != ISAM_END_OF_FILE && lauf.Status() != ISAM_KEY_NOT_FOUND)
      return Report(a.Maske(), kMsgNotFound,
                    TabelleMitUrsache(satz->Table(), lauf.Status()).c_str());
  }
  UebernommenGezaehlt eingetragen(da);
  int neu = 0;
  for (const std::string& zeile : zeilen) {
    fuellen(zeile);
    if (!eingetragen.Nehmen(herkunft())) continue;
    if (satz->Insert() != ISAM_OK) {
      schritt.Verwerfen();
      return Report(a.Maske(), kMsgNotInserted, satz->Table().c_str());
    }
    ++neu;
  }
  if (neu == 0) {
    schritt.Verwerfen();  // no lock held while the box is open
    NichtsNeuesMeldenText(a.Maske(), "Die Einzelgebühren der Rechnung " +
                                         std::string(Trim(rechnung)) +
                                         " stehen bereits in der Jahresliste. Es wurde nichts "
                                         "geändert.");
    return kDone;
  }
  if (schritt.Abschliessen() != ISAM_OK)
    return Report(a.Maske(), kMsgNotInserted, satz->Table().c_str());
  return kDone;
}

// Sub-function 16: the lines of the payment list settled: a fee paid in full marks its entry
// settled and leaves the list; the lines of an invoice (column 75 "0") whose receivables are paid
// (or that the receivables table does not hold) get the fee as paid in their entries; every line
// of such an invoice shows the invoice total and the sum paid. Amounts compare to the cent. Each
// invoice is one step: after a reported failure (entry missing 14237, update 14230) its entries
// and lines are as before, those of earlier invoices stay settled. Items: 1 payment list, 2-4
// receivables table, 5-7 table of high single fees.
int BezahlteAbrechnen(const Aufruf& a) {
  FieldInfo info(a.Maske(), kE, a.Feld(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  std::optional<Record> mahn = TabelleDerItems(a, 2);
  if (!mahn) return kFailed;
  std::optional<Record> eintrag = TabelleDerItems(a, 5);
  if (!eintrag) return kFailed;
  TRECORDFIELD zahBtr{}, gesBtr{}, reJahr{}, offBtr{}, bearb{}, zahl{}, gebuehr{};
  if (!Felder(a.Maske(), *mahn,
              {{"D_ZAHBTR", &zahBtr},
               {"D_GESBTR", &gesBtr},
               {"D_REJAHR", &reJahr},
               {"D_OFFBTR", &offBtr}}) ||
      !Felder(a.Maske(), *eintrag,
              {{"D_NOJABEARB", &bearb}, {"D_NOJAZAHL", &zahl}, {"D_NOJAGEBU", &gebuehr}}))
    return kFailed;
  for (int i = 0; i < liste->GetCount(); ++i)
    if (!ListenBetrag(a.Maske(), ReadListLine(*liste, i), kZahlGebuehr) ||
        !ListenBetrag(a.Maske(), ReadListLine(*liste, i), kZahlBezahlt) ||
        !ListenNummer(a.Maske(), ReadListLine(*liste, i), kZahlEintrag))
      return kFailed;

  // The entry of a payment line, read for an update; false after the report.
  auto lesen = [&](const std::string& zeile) {
    eintrag->FillKey('\0');
    const int32_t nummer = GepruefteNummer(zeile, kZahlEintrag);
    eintrag->SetKey(0, std::string_view(reinterpret_cast<const char*>(&nummer), sizeof nummer));
    if (eintrag->Read(ISAM_GET_EQUAL) == ISAM_OK) return true;
    Report(a.Maske(), kMsgNotFound, eintrag->Table().c_str());
    return false;
  };
  auto aktualisieren = [&] {
    if (eintrag->Update() == ISAM_OK) return true;
    Report(a.Maske(), kMsgNotUpdated, eintrag->Table().c_str());
    return false;
  };

  for (int u = 0; u < liste->GetCount();) {
    const std::string zeile = ReadListLine(*liste, u);
    const std::string rechnung = LineFieldPadded(zeile, kZahlRechnung);
    int n = 0;
    while (u + n + 1 < liste->GetCount() &&
           LineFieldPadded(ReadListLine(*liste, u + n + 1), kZahlRechnung) == rechnung)
      ++n;
    const double gebuehrBetrag = GepruefterBetrag(zeile, kZahlGebuehr);
    double bezahlt = GepruefterBetrag(zeile, kZahlBezahlt);
    if (GleicheCent(gebuehrBetrag, bezahlt)) {
      if (!lesen(zeile)) return kFailed;
      TextInFeld(*eintrag, bearb, "1");
      if (!aktualisieren()) return kFailed;
      liste->DeleteString(u);
      continue;
    }
    if (LineChar(zeile, kZahlMarke) != '0') {
      ++u;
      continue;
    }
    // The receivables of the invoice: the two-digit year (the number's last two characters) and
    // the number.
    const std::string schluessel = rechnung.substr(rechnung.size() - 2) + rechnung;
    const std::string welcher =
        "Rechnung " + rechnung.substr(0, rechnung.find_last_not_of(' ') + 1);
    mahn->FillKey('\0');
    mahn->SetKey(0, schluessel);
    double offen = 0, gezahlt = 0, gesamt = 0;
    int status = mahn->Read(ISAM_GET_GREATER_OR_EQUAL);
    for (; status == ISAM_OK &&
           mahn->Bytes(reJahr.offset, static_cast<int>(schluessel.size())) == schluessel;
         status = mahn->Read(ISAM_GET_NEXT)) {
      // An amount of a receivable that is no finite number or beyond the largest refuses the
      // invoice with the record named; the invoices before it stay settled.
      const double zahlung =
          SatzZahl(*mahn, zahBtr.offset, "Der gezahlte Betrag", kJederBetrag, welcher).Wert();
      offen += SatzZahl(*mahn, offBtr.offset, "Der offene Betrag", kJederBetrag, welcher).Wert();
      bezahlt += zahlung;
      gezahlt += zahlung;
      gesamt += SatzZahl(*mahn, gesBtr.offset, "Der Gesamtbetrag", kJederBetrag, welcher).Wert();
    }
    // A receivable that could not be read is no paid invoice.
    if (status != ISAM_OK && status != ISAM_KEY_NOT_FOUND && status != ISAM_END_OF_FILE)
      return Report(a.Maske(), kMsgNotFound, mahn->Table().c_str());
    if (GleicheCent(offen, 0)) bezahlt = gebuehrBetrag;
    const bool voll = GleicheCent(gebuehrBetrag, bezahlt);
    if (voll) {
      MaskenTransaktion schritt(a.Maske());
      if (schritt.Fehler() != 0) return Report(a.Maske(), kMsgNotUpdated, eintrag->Table().c_str());
      for (int k = 0; k <= n; ++k) {
        if (!lesen(ReadListLine(*liste, u + k))) return schritt.Verwerfen(), kFailed;
        const Geprueft<double> betrag =
            SatzZahl(*eintrag, gebuehr.offset, "Die Gebühr", kJederBetrag, welcher);
        if (!betrag) {
          schritt.Verwerfen();
          return AblehnungMelden(a.Maske(), betrag.Fehler());
        }
        eintrag->SetDouble(zahl.offset, *betrag);
        if (!aktualisieren()) return schritt.Verwerfen(), kFailed;
      }
      if (schritt.Abschliessen() != ISAM_OK)
        return Report(a.Maske(), kMsgNotUpdated, eintrag->Table().c_str());
    }
    for (int k = 0; k <= n; ++k) {
      std::string z = ReadListLine(*liste, u + k);
      SetLineField(z, kZahlGesamt, DoubleText(gesamt, 15, 2));
      SetLineField(z, kZahlSumme, DoubleText(gezahlt, 15, 2));
      ReplaceListLine(*liste, u + k, z);
    }
    u += n + 1;
  }
  return kDone;
}

}  // namespace kvi::register_
