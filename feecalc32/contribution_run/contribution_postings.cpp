#include "feecalc32/contribution_run/contribution_postings.h"

#include <string>
#include <string_view>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/mask_function.h"
#include "common/table_names.h"
#include "feecalc32/bookkeeping/invoice_number.h"
#include "feecalc32/records/record_lookups.h"
#include "sheetcore/bookkeeping/bookkeeping_tables.h"
#include "sheetcore/bookkeeping/chart_of_accounts.h"
#include "sheetcore/bookkeeping/journal.h"
#include "sheetcore/bookkeeping/posting_reversal.h"

namespace kvi::torbel {
namespace {

using namespace buchhaltung;

// Items of the posting argument list.
constexpr int kPraefix = 2;
constexpr int kErstesTripel = 3;
constexpr int kTripel = 9;
constexpr int kBuchungsDatum = 30;
constexpr int kKonto31 = 31;
constexpr int kKonto32 = 32;
constexpr int kWiedervorlage = 33;
// The account texts are read with at most 5 characters (a buffer of 6).
constexpr int kKontoFeld = 6;

// The two counters of RECHNGNR: a number handed out once before the counter, and the counter.
constexpr std::string_view kEinmalNummer = "~~~~~~~~";
constexpr std::string_view kZaehler = "||||||||";
// A cost centre of five blanks is none: the lawyer's own is taken then.
constexpr std::string_view kKeineKostenstelle = "     ";
constexpr int kRechnungsTextLaenge = 20;
constexpr std::string_view kBgaSymbol = "ABGA";  // validity "A", symbol "BGA"

// What one call books, and the values that the tables produce for the tables after them.
struct Buchung {
  CKVI_Window* mask = nullptr;
  Args liste{""};
  std::string aktenzeichen;
  double endsumme = 0;  // E
  double bga = 0;       // B
  double netto = 0;     // N = E - B
  int32_t mandant = 0;
  int32_t akte = 0;
  std::string kennung;
  std::string kurzname;
  std::string referat;
  std::string anwalt;
  unsigned short datum = KVI_NO_DATE;  // P
  unsigned short wiedervorlage = KVI_NO_DATE;
  std::string jahr;     // yy of P
  std::string konto31;  // A31
  std::string konto32;  // A32
  std::string buchhaltung;

  std::string kostenstelle;   // C: REFRAE
  std::string rechnung;       // RN: RECHNGNR
  std::string rechnungsText;  // RT
  std::string konto;          // K: MAND4
  std::string status;         // S: BUCHSY
  uint16_t zeile = 0;         // L: MAND3, the last line number of the account before the call
};

Ausgang Fehler(Schritt schritt, int status, const Tripel& t) {
  return Ausgang{schritt, status, t.tabelle, ""};
}

// A record about to be written: blanks, its number fields zero.
void Leeren(Record& satz) {
  satz.Clear();
  satz.ZeroIntegerFields();
}

// The cost centre of the file's department and lawyer (RERA), or of the lawyer (RAE) while the
// department's is five blanks.
Ausgang Kostenstelle(Buchung& b, const Tripel& t) {
  Record satz(b.mask, t.tabelle, t.satzart, t.schluessel);
  satz.FillKey(' ');
  if (t.satzart == kvi::tabelle::kRERA) {
    satz.SetKey(0, "!R!");
    satz.SetKey(3, b.referat);
    satz.SetKey(7, b.anwalt);
  } else {
    if (b.kostenstelle != kKeineKostenstelle) return {};
    satz.SetKey(0, "!!RAE!!");
    satz.SetKey(7, b.anwalt);
  }
  if (int status = satz.Read(ISAM_GET_EQUAL); status != ISAM_OK)
    return Fehler(Schritt::Lesen, status, t);
  b.kostenstelle = satz.Text(t.satzart == kvi::tabelle::kRERA ? "D_RERAKST" : "D_RAEKST");
  return {};
}

// The invoice number: the number handed out once when there is one (its record goes), else the
// counter's, which moves on; the first number of all is 1, the counter then holding 2.
Ausgang Rechnungsnummer(Buchung& b, const Tripel& t) {
  Record satz(b.mask, t.tabelle, t.satzart, t.schluessel);
  auto lesen = [&](std::string_view art) {
    satz.FillKey('\0');  // a 32-bit 0, then the kind
    satz.SetKey(4, art);
    return satz.Read(ISAM_GET_EQUAL);
  };
  int32_t nummer = 1;
  enum class Woher { Einmal, Zaehler, Neu } woher = Woher::Neu;
  // A stored number below 0 is a damaged record: the run is refused naming it.
  auto gespeichert = [&](std::string_view welcher) {
    return static_cast<int32_t>(
        SatzAnzahl(satz, "D_STRECH", "Die Rechnungsnummer", kJedeAnzahl, welcher).Wert());
  };
  if (lesen(kEinmalNummer) == ISAM_OK) {
    nummer = gespeichert("einmalige Nummer");
    woher = Woher::Einmal;
  } else if (lesen(kZaehler) == ISAM_OK) {
    nummer = gespeichert("Zähler");
    woher = Woher::Zaehler;
  }
  // A number of more than seven digits forms no invoice number; nothing is written for it.
  b.rechnung = RechnungsNummer(std::to_string(nummer), b.jahr);
  if (b.rechnung.empty()) {
    NummerZuLangMelden(b.mask, std::to_string(nummer));
    return Ausgang{Schritt::Gemeldet, 0, t.tabelle, ""};
  }
  b.rechnungsText = BlankFilled("RG-NR: " + b.rechnung, kRechnungsTextLaenge);

  switch (woher) {
    case Woher::Einmal:
      if (int status = satz.Delete(); status != ISAM_OK)
        return Fehler(Schritt::Loeschen, status, t);
      return {};
    case Woher::Zaehler:
      satz.SetNumber("D_STRECH", nummer + 1);
      if (int status = satz.Update(); status != ISAM_OK) return Fehler(Schritt::Aendern, status, t);
      return {};
    case Woher::Neu:
      Leeren(satz);
      satz.Overwrite("D_RNART", kZaehler);
      satz.SetNumber("D_STRECH", 2);
      if (int status = satz.Insert(); status != ISAM_OK)
        return Fehler(Schritt::Einfuegen, status, t);
      return {};
  }
  return {};
}

// The receivable status of postings under the booking symbol BGA.
Ausgang BuchungsStatus(Buchung& b, const Tripel& t) {
  Record satz(b.mask, t.tabelle, t.satzart, t.schluessel);
  if (int status = satz.Find(kBgaSymbol); status != ISAM_OK)
    return Fehler(Schritt::Lesen, status, t);
  b.status = satz.Text("D_BSFORDSTAT");
  return {};
}

// The receivables account of the chart of accounts in the bookkeeping database.
Ausgang Forderungskonto(Buchung& b, const Tripel& t) {
  Record satz(b.mask, t.tabelle, t.satzart, t.schluessel, b.buchhaltung);
  return KontoLesen(satz, merkmal::kSollstellung, b.konto);
}

// The two postings of the file's account: the receivable (line L + 1) and its transfer to the
// BGA share (L + 2). An account without header gets one that holds the two lines.
Ausgang Kontobuchungen(Buchung& b, const Tripel& t) {
  Record satz(b.mask, t.tabelle, t.satzart, t.schluessel);
  uint16_t erste = 0;
  Ausgang nummern = ZeilennummernVergeben(satz, b.akte, 2, erste);
  if (nummern.schritt == Schritt::Lesen &&
      (nummern.status == ISAM_KEY_NOT_FOUND || nummern.status == ISAM_END_OF_FILE)) {
    Record kopf(b.mask, t.tabelle, kvi::tabelle::kMAND3INC, t.schluessel);
    kopf.Fill('\0');
    kopf.SetLong(mand3::kKonto, b.akte);
    kopf.SetWord(mand3::kKopfZaehler, 2);
    if (int status = kopf.Insert(); status != ISAM_OK) return Fehler(Schritt::Einfuegen, status, t);
    erste = 1;
  } else if (!nummern.Gut()) {
    return nummern;
  }
  b.zeile = static_cast<uint16_t>(erste - 1);

  auto buchung = [&](uint16_t zaehler, bool forderung) {
    Leeren(satz);
    satz.SetLong(mand3::kKonto, b.akte);
    satz.SetNumber("D_BELDAT", b.datum);
    satz.SetNumber("D_ZAEHLER", zaehler);
    satz.Overwrite("D_BUCHSYMB", forderung ? "RMA" : "BGA");
    satz.Overwrite("D_BUCHSTAT", "1");
    satz.Overwrite("D_BUCHSTO", "N");
    satz.SetNumber("D_BETKONTO", b.mandant);
    satz.Overwrite("D_GEGKONTO", forderung ? b.konto : b.konto32);
    if (forderung)
      satz.SetDouble("D_BSTFRA2", b.netto);
    else
      satz.SetDouble("D_BSTFRA", 0.0 - b.bga);  // +0 for a share of 0, as reversals keep it
    satz.SetNumber("D_USTSATZ", 0);
    satz.SetNumber("D_BUCDAT", b.datum);
    satz.Overwrite("D_FORDSTAT", forderung ? std::string_view("0") : b.status);
    satz.Overwrite("D_FORDKONR", forderung ? "00" : "01");
    satz.Overwrite("D_FORDKESA", "B");
    satz.SetNumber("D_ZINSSYMB", 0);
    satz.Overwrite("D_TEXT", forderung ? b.rechnungsText : "Umbuchung auf BGA");
    if (forderung) satz.Overwrite("D_BRECHNR", b.rechnung);
    const int status = satz.Insert();
    return status == ISAM_OK ? Ausgang{} : Fehler(Schritt::Einfuegen, status, t);
  };
  if (Ausgang a = buchung(static_cast<uint16_t>(b.zeile + 1), true); !a.Gut()) return a;
  return buchung(static_cast<uint16_t>(b.zeile + 2), false);
}

// The invoice number with its four-digit year.
std::string Nummer2000(const Buchung& b) {
  char lang[kRechnungsNummer2000Laenge + 1] = {};
  RechNr2000Bilden(b.rechnung.c_str(), lang, b.mask->KVI_ReturnDatabasePointer());
  return lang;
}

// The receivable of the invoice for the dunning.
Ausgang Forderung(Buchung& b, const Tripel& t) {
  Record satz(b.mask, t.tabelle, t.satzart, t.schluessel);
  Leeren(satz);
  satz.SetLong(mahn::kNummer, 0);
  satz.Overwrite("D_MAADR", "MA");
  satz.Overwrite("D_MASTUF", "1");
  satz.SetNumber("D_VORDAT", b.wiedervorlage);
  satz.Overwrite("D_AZMAHN", b.aktenzeichen);
  satz.SetDouble("D_REBTR", b.netto);
  satz.SetNumber("D_REDAT", b.datum);
  satz.SetNumber("D_REDAT2", KVI_NO_DATE);
  satz.SetNumber("D_REDAT3", KVI_NO_DATE);
  satz.SetDouble("D_GESBTR", b.endsumme);
  satz.Overwrite("D_KURNAM", b.kurzname);
  satz.SetNumber("D_BETNR", b.mandant);
  satz.Overwrite("D_REJAHR", b.jahr);
  satz.Overwrite("D_RECHNR", b.rechnung);
  satz.SetDouble("D_ZAHBTR", 0);
  satz.SetDouble("D_GERIKO", b.bga);
  satz.SetDouble("D_OFFBTR", b.endsumme);
  satz.SetNumber("D_ZUKENN", 1);
  satz.Overwrite("D_KAVIKE", "A");
  satz.SetNumber("D_MAUSTSA", 0);
  satz.Overwrite("D_SOFFBTR", DoubleText(b.endsumme, 15, 2));
  satz.Overwrite("D_RECHNR2000", Nummer2000(b));
  const int status = satz.Insert();
  return status == ISAM_OK ? Ausgang{} : Fehler(Schritt::Einfuegen, status, t);
}

// The revenue entry of the fee book.
Ausgang Erloes(Buchung& b, const Tripel& t) {
  Record satz(b.mask, t.tabelle, t.satzart, t.schluessel);
  Leeren(satz);
  satz.SetBytes(hono::kArt, "E");
  satz.SetText(hono::kRechnung, kRechnungsNummerLaenge, b.rechnung);
  satz.SetNumber("D_ESTO", 0);
  satz.SetNumber("D_EBETEI", b.mandant);
  satz.SetNumber("D_ESTNR", b.akte);
  satz.SetDouble("D_EBETR", b.endsumme);
  satz.SetDouble("D_ENETTO", 0);
  satz.SetDouble("D_ENETTO2", 0);
  satz.SetDouble("D_EBETRAG4", 0);
  satz.SetNumber("D_EDATUM", b.datum);
  satz.Overwrite("D_EANWA", b.anwalt);
  satz.Overwrite("D_EREF", b.referat);
  satz.Overwrite("D_ENR2000", "E" + Nummer2000(b));
  const int status = satz.Insert();
  return status == ISAM_OK ? Ausgang{} : Fehler(Schritt::Einfuegen, status, t);
}

// The two lines of the month's journal: the receivable and the transfer to the BGA share, under
// the next two journal numbers of the month of the posting date (or of the month that takes the
// booking of a closed one).
Ausgang Grundbuchzeilen(Buchung& b, const Tripel& t) {
  Grundbuch grundbuch(b.mask, t.tabelle, t.satzart, t.schluessel, b.buchhaltung,
                      b.liste.Text(kPraefix));
  const JournalNummern n = grundbuch.Vergeben(b.datum, 2);
  if (!n.Gut()) return n;

  Record satz(b.mask, t.tabelle, t.satzart, t.schluessel, n.pfad);
  auto zeile = [&](int32_t nummer, bool forderung) {
    Leeren(satz);
    satz.SetLong(grundb::kSatz, 0);
    satz.SetNumber("D_GRREF", nummer);
    satz.SetDouble("D_GRSOLL", forderung ? b.netto : b.bga);
    satz.SetDouble("D_GRHABEN", 0);
    satz.SetNumber("D_GRUSTSA", 0);
    if (!forderung) satz.Overwrite("D_GRKONTO", b.konto32);
    satz.Overwrite("D_GRGKONTO", forderung ? b.konto : b.konto31);
    satz.SetNumber("D_GRDATUM", b.datum);
    if (forderung) satz.Overwrite("D_GRBELEG", b.rechnung);
    satz.Overwrite("D_GRTEXT", forderung ? b.rechnungsText : "Umbuchung auf BGA  BGA1N301");
    satz.Overwrite("D_GRAZ", b.aktenzeichen);
    satz.SetNumber("D_GRNUMMER", nummer);
    satz.SetNumber("D_GRMANZAE", b.zeile + (forderung ? 1 : 2));
    satz.Overwrite("D_GRREFERAT", b.referat);
    satz.Overwrite("D_GRRAE", b.anwalt);
    satz.Overwrite("D_GRGEBUCHT", "FALSE");
    satz.Overwrite("D_GRHIDDEN", "FALSE");
    satz.SetNumber("D_GRBUDATUM", b.datum);
    // The client's code stands in the field that closes a month in the header.
    satz.Overwrite("D_GRABSCHLU", b.kennung);
    satz.Overwrite("D_GRKOST", b.kostenstelle);
    const int status = satz.Insert();
    return status == ISAM_OK ? Ausgang{} : Fehler(Schritt::Einfuegen, status, t);
  };
  if (Ausgang a = zeile(n.erste, true); !a.Gut()) return a;
  return zeile(n.erste + 1, false);
}

Ausgang Bearbeiten(Buchung& b, const Tripel& t) {
  if (t.tabelle == kvi::tabelle::kREFRAE &&
      (t.satzart == kvi::tabelle::kRERA || t.satzart == kvi::tabelle::kRAE))
    return Kostenstelle(b, t);
  if (t.tabelle == kvi::tabelle::kRECHNGNR) return Rechnungsnummer(b, t);
  if (t.tabelle == kvi::tabelle::kBUCHSY) return BuchungsStatus(b, t);
  if (t.tabelle == kvi::tabelle::kMAND4) return Forderungskonto(b, t);
  if (t.tabelle == kvi::tabelle::kMAND3) return Kontobuchungen(b, t);
  if (t.tabelle == kvi::tabelle::kMAHN) return Forderung(b, t);
  if (t.tabelle == kvi::tabelle::kHONO) return Erloes(b, t);
  if (t.tabelle == kvi::tabelle::kGRUNDB) return Grundbuchzeilen(b, t);
  return {};
}

int Buchen(Buchung& b) {
  for (int i = 0; i < kTripel; ++i)
    if (Ausgang a = Bearbeiten(b, TripelAb(b.liste, kErstesTripel + 3 * i)); !a.Gut())
      return Melden(b.mask, a, -1);
  return 0;
}

}  // namespace
}  // namespace kvi::torbel

int TorbelBuchen(CKVI_Window* mask, const char* buchungsListe, const char* aktenzeichen,
                 double endsumme, double bgaAnteil, int32_t mandant, int32_t akte,
                 const char* kennung, const char* kurzname, const char* referat,
                 const char* anwalt) {
  using namespace kvi;
  return GuardedInside(mask, -1, [&] {
    torbel::Buchung b;
    b.mask = mask;
    b.liste = Args(buchungsListe);
    b.aktenzeichen = aktenzeichen ? aktenzeichen : "";
    b.endsumme = endsumme;
    b.bga = bgaAnteil;
    b.netto = endsumme - bgaAnteil;
    b.mandant = mandant;
    b.akte = akte;
    b.kennung = kennung ? kennung : "";
    b.kurzname = kurzname ? kurzname : "";
    b.referat = referat ? referat : "";
    b.anwalt = anwalt ? anwalt : "";
    b.datum = ReadDate(mask, 0, b.liste.Field(torbel::kBuchungsDatum));
    b.wiedervorlage = ReadDate(mask, 0, b.liste.Field(torbel::kWiedervorlage));
    char datum[16] = {};
    JulianDateToString(datum, 10, b.datum);
    b.jahr = std::string(datum + 8, 2);
    b.konto31 = ReadText(mask, 0, b.liste.Field(torbel::kKonto31), torbel::kKontoFeld);
    b.konto32 = ReadText(mask, 0, b.liste.Field(torbel::kKonto32), torbel::kKontoFeld);
    char pfad[260] = {};
    KVI_GetBookKeepingPath(mask->KVI_ReturnDatabasePointer(), pfad, 0, 0);
    b.buchhaltung = pfad;
    return torbel::Buchen(b);
  });
}
