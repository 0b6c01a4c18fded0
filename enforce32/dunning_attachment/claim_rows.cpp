// KaViZvMB2Func: the claim and interest rows of the dunning form from the claim list of the
// dunning mask, and what does not fit into the attachment file (".ANL"): the claims with their
// supplements, the postal-code addition and the interest rows. The claim list is rewritten with
// the remaining amounts of the claim-balance block; settled claims leave it, and the interest
// arrears and the damages for delay come in as lines "46" and "71" at its top.
//
// Items: 0 claim list; 1 read, not used; triples (form rows 1 to 3): 2 form-line code of the
// interest row, 5 catalogue number, 8 designation, 11 addition, 14 interest rate, 17 amount,
// 20 first date, 23 second date, 26 rate-period digit, 29 ZinsArt, 33 entry number (integer),
// 36 interest start date, 39 interest end date, 42 interest principal; 32 interest arrears not
// made a claim line; 45 account number (integer); 46 office file number; 47 claims-account
// code; 48 literal name part of the file name; 49, 50 first claim date and arrears date when
// the arrears are no claim line; 51, 52 the dates of the first other claim; 53 claim-balance
// block, 54 interest block (integer fields carrying them); 55 currency field.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/mask_function.h"
#include "enforce32/amounts/amount_text.h"
#include "enforce32/attachment/attachment_file.h"
#include "enforce32/attachment/claim_blocks.h"
#include "enforce32/attachment/claim_list.h"
#include "enforce32/claims_account/claims_account.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "enforce32/taken_once/taken_once.h"
#include "isamdb/status.h"
#include "officecore3/officecore3.h"

namespace kvi::zv {

namespace {

using anlage::Schreiber;
using anlage::Zeile;
using namespace forderungsliste;

constexpr Spalte kVorDemBetrag{0, 51};  // what the attachment's claim line takes of the line
constexpr const char* kNichtGeoeffnet = "Datei kann nicht geöfnet werden";

// Items of the first form row of each triple.
enum Item : int {
  kListe = 0,
  kZinsZeilenKz = 2,
  kKatalogFeld = 5,
  kBezeichnungFeld = 8,
  kZusatzFeld = 11,
  kSatzFeld = 14,
  kBetragFeld = 17,
  kDatum1Feld = 20,
  kDatum2Feld = 23,
  kPeriodeFeld = 26,
  kZinsArtFeld = 29,
  kRueckstandFeld = 32,
  kLfdNrFeld = 33,
  kZinsBeginnFeld = 36,
  kZinsEndeFeld = 39,
  kKapitalFeld = 42,
  kKontoNrFeld = 45,
  kAktenzeichenFeld = 46,
  kKontoKzFeld = 47,
  kNamensteil = 48,
  kErstesDatumFeld = 49,
  kRueckstandDatumFeld = 50,
  kSonstigesDatum1Feld = 51,
  kSonstigesDatum2Feld = 52,
  kFordBlockFeld = 53,
  kZinsBlockFeld = 54,
  kWaehrungFeld = 55,
};

// The interest entry that goes into the attachment.
struct AnlageZinsEintrag {
  uint16_t forderung = 0;
  char periode = ' ';
  char zinsArt = ' ';
  std::string satz;    // 5
  std::string betrag;  // 12, blank when 0
  std::string beginn;  // 10
  std::string ende;    // 10, blank when open
};

// One claim of the walk.
struct Forderung {
  std::string zeile;
  int index = 0;
  uint16_t lfdNr = 0;
  double betrag = 0;  // the amount as the line holds it after the balance
  bool sonstige = false;
  bool aufFormular = false;
  int zeileAufFormular = 0;  // its claim row
  std::string zinsZeilenKz;  // "32", "33", "34" or "36"
};

class Lauf {
 public:
  Lauf(CKVI_Window* mask, const Args& args) : mask_(mask), args_(args) {}
  int Ausfuehren();

 private:
  int Feld(int item, int zeile = 0) const { return args_.Field(item + zeile); }
  void Text(int item, int zeile, const std::string& text) {
    WriteText(mask_, 0, Feld(item, zeile), text);
  }
  // An amount of the claims account or a block in the application's currency.
  double Umgerechnet(double betrag) const { return waehrung_.Umgerechnet(betrag); }
  void ZeileEinfuegen(TListBox& liste, const std::string& kz, const std::string& text,
                      const std::string& datum1, const std::string& datum2, double betrag);
  void Rueckstand(TListBox& liste);
  void Verzugsschaden(TListBox& liste);
  const ZinsMbEintrag* ZinsEintrag(uint16_t lfdNr) const;
  // The steps of a claim line. Each answers whether the run goes on; where it ends the call,
  // ende_ holds the call's result.
  void Formularzeile(Forderung& f);
  void EigeneZinsen(const Forderung& f, const std::string& altDatum1, const std::string& altDatum2);
  bool Zinsgang(const Forderung& f);
  bool Anlage(Forderung& f);
  bool Beenden(int ergebnis) {
    ende_ = ergebnis;
    return false;
  }
  void OhneNummer(const std::string& zeile, int index);
  bool Datei();
  bool Abschluss();
  bool Einsetzen();

  CKVI_Window* mask_;
  const Args& args_;
  Waehrung waehrung_{""};
  int32_t konto_ = 0;
  int32_t fordHandle_ = 0;
  int32_t zinsHandle_ = 0;
  CKVI_FORD_MB* ford_ = nullptr;
  CKVI_ZINS_MB* zins_ = nullptr;
  std::string dateiName_;
  std::string aktenzeichen_;
  std::string kontoKz_;
  std::unique_ptr<Schreiber> datei_;
  int r_ = 0;
  int n_ = 1;
  int sonstige_ = 0;
  int katalogAdresse_ = 0;
  int katalog28_ = 0;
  bool zusatzGeschrieben_ = false;
  std::optional<konto::Zusatz> plzZusatz_;
  std::vector<AnlageZinsEintrag> anlageZinsen_;
  // The label number each claim took in the attachment, by its entry number: its interest lines
  // carry it.
  std::map<uint16_t, int> labels_;
  double rueckstand_ = 0;
  int ende_ = kDone;
};

void Lauf::ZeileEinfuegen(TListBox& liste, const std::string& kz, const std::string& text,
                          const std::string& datum1, const std::string& datum2, double betrag) {
  std::string zeile(kNeueZeile, ' ');
  SetLineField(zeile, kKatalog, kz);
  SetLineField(zeile, {3, static_cast<int>(text.size())}, text);
  SetLineField(zeile, kDatum1, datum1);
  SetLineField(zeile, kDatum2, datum2);
  SetLineField(zeile, kBetrag, BetragText(Umgerechnet(betrag)));
  liste.InsertString(zeile.c_str(), 0);
}

// Step 3: the interest arrears, as a line "46" or kept for their field.
void Lauf::Rueckstand(TListBox& liste) {
  if (!ford_ || ford_->zinsRueckstand <= 0) return;
  const std::string erstesDatum = LineFieldPadded(ReadListLine(liste, 0), kDatum1);
  if (ford_->kennung[0] == '1') {
    if (!BlockZeileDa(liste, "46", BetragText(Umgerechnet(ford_->zinsRueckstand))))
      ZeileEinfuegen(liste, "46", "Zinsrückstände ", erstesDatum, Datum(ford_->zinsRueckstandTag),
                     ford_->zinsRueckstand);
    return;
  }
  Text(kErstesDatumFeld, 0, erstesDatum);
  Text(kRueckstandDatumFeld, 0, Datum(ford_->zinsRueckstandTag));
  rueckstand_ = ford_->zinsRueckstand;
  ford_->zinsRueckstand = 0;
}

// Step 4: the damages for delay as a line "71"; a first amount of exactly 10000.00 stands for
// none.
void Lauf::Verzugsschaden(TListBox& liste) {
  if (!ford_) return;
  const bool erster = ford_->schaden1 > 0 && ford_->schaden1 != 10000.00;
  const double betrag = erster ? ford_->schaden1 : ford_->schaden2;
  if (!erster && !(betrag > 0)) return;
  if (erster) ford_->schaden1Tag = KVI_Datum().KVI_GetCurrentDateAsJulian();
  if (!BlockZeileDa(liste, "71", BetragText(Umgerechnet(betrag))))
    ZeileEinfuegen(liste, "71", "Verzugsschaden",
                   Datum(erster ? ford_->schaden1Tag : ford_->schaden2Tag), "", betrag);
  (erster ? ford_->schaden1 : ford_->schaden2) = 0;
}

const ZinsMbEintrag* Lauf::ZinsEintrag(uint16_t lfdNr) const {
  if (!zins_) return nullptr;
  for (const ZinsMbEintrag& e : zins_->eintraege)
    if (e.lfdNr == lfdNr) return &e;
  return nullptr;
}

// Step 6.5: the claim row of the form.
void Lauf::Formularzeile(Forderung& f) {
  const int i = f.index;
  const std::string& zeile = f.zeile;
  if (f.sonstige) {
    if (++sonstige_ > 1) {
      r_ = 5;  // everything further goes into the attachment
      return;
    }
    if (i < 3) Text(kZinsZeilenKz, i, "36");
    if (i < 3 && r_ < 3) {
      f.aufFormular = true;
      f.zeileAufFormular = i;
      f.zinsZeilenKz = "36";
      Text(kBetragFeld, i, LineFieldPadded(zeile, kBetrag));
      Text(kSonstigesDatum1Feld, 0, LineFieldPadded(zeile, kDatum1));
      Text(kSonstigesDatum2Feld, 0, LineFieldPadded(zeile, kDatum2));
    }
    return;
  }
  const std::string katalog = LineFieldPadded(zeile, kKatalog);
  if (katalog == "17" || katalog == "19" || katalog == "20" || katalog == "90") ++katalogAdresse_;
  if (katalog == "28") ++katalog28_;
  if (i >= 3 || r_ >= 3) return;
  f.aufFormular = true;
  f.zeileAufFormular = i;
  f.zinsZeilenKz = std::to_string(32 + i);
  Text(kKatalogFeld, i, katalog);
  Text(kBezeichnungFeld, i, LineFieldPadded(zeile, kBezeichnung));
  Text(kZusatzFeld, i, LineFieldPadded(zeile, kZusatz));
  Text(kBetragFeld, i, LineFieldPadded(zeile, kBetrag));
  Text(kDatum1Feld, i, LineFieldPadded(zeile, kDatum1));
  Text(kDatum2Feld, i, LineFieldPadded(zeile, kDatum2));
  if (katalogAdresse_ < 2 && katalog28_ < 2) WriteLong(mask_, 0, Feld(kLfdNrFeld, i), f.lfdNr);
}

// Step 6.6: the claim's own interest in interest row r.
void Lauf::EigeneZinsen(const Forderung& f, const std::string& altDatum1,
                        const std::string& altDatum2) {
  const std::string& zeile = f.zeile;
  const int row = r_++;
  const std::string satzText = LineFieldPadded(zeile, kSatz);
  const double satz = Zinssatz(zeile);
  if (!(satz > 0)) {
    Text(kZinsZeilenKz, row, "  ");
    return;
  }
  const ZinsMbEintrag* eintrag = ZinsEintrag(static_cast<uint16_t>(f.lfdNr + 1));
  std::string beginn;
  if (!Leer(altDatum2))
    beginn = altDatum1;
  else if (eintrag)
    beginn = Datum(eintrag->beginn);
  else
    beginn = LineFieldPadded(zeile, kDatum2);
  Text(kZinsZeilenKz, row, f.zinsZeilenKz);
  Text(kZinsBeginnFeld, row, beginn);
  // A principal or end that the row leaves out is emptied: a row keeps nothing of an earlier
  // run on the mask.
  if (!eintrag)
    Text(kKapitalFeld, row, BetragText(f.betrag));
  else if (Umgerechnet(eintrag->kapital) < f.betrag)
    Text(kKapitalFeld, row, BetragText(Umgerechnet(eintrag->kapital)));
  else
    Text(kKapitalFeld, row, "");
  const std::string ende = LineFieldPadded(zeile, kAltDatum2);
  Text(kZinsEndeFeld, row, Leer(ende) ? "" : ende);
  Text(kPeriodeFeld, row, std::string(1, LineChar(zeile, kPeriode)));
  const char art = LineChar(zeile, kZinsArt);
  Text(kZinsArtFeld, row, art == 'n' || art == 'N' ? "N" : "Z");
  Text(kSatzFeld, row, satzText);
}

// The attachment file at its first use, as the run writes it anew: what stands in front of the
// claim section of an earlier run is kept, and the run's lines follow (so that a second run
// does not list each claim twice). False after the message when the file can not be read (the
// call ends with 1000).
bool Lauf::Datei() {
  if (datei_) return true;
  datei_ = Schreiber::Neuschreiben(dateiName_);
  if (datei_) return true;
  Verweigern(mask_, kNichtGeoeffnet, kFailed, "Error", MB_OK);
  return Beenden(kFailed);
}

// The attachment file put in place whole: the part kept and the run's lines under a name of
// their own beside it, which then replace it; a file whose earlier claim section the run no
// longer needs loses it. Nothing is written when nothing changed (then, where the file held the
// run's claims already, the mask says so). False after the message (the call ends with 1000,
// the file as it was).
bool Lauf::Einsetzen() {
  if (!Datei()) return false;
  if (!datei_->HatteForderungsteil() && datei_->Gesammelt().empty()) return true;
  if (datei_->Unveraendert()) {
    if (datei_->HatteForderungsteil())
      // Only informs: the run has filled the rows of the mask all the same.
      HinweisMelden(mask_, "Die Forderungen stehen bereits so in der Anlagedatei.", "Meldung",
                    MB_OK);
    return true;
  }
  switch (datei_->Einsetzen()) {
    case Schreiber::Einsetzung::Gut:
      return true;
    case Schreiber::Einsetzung::NichtGeoeffnet:
      Verweigern(mask_, kNichtGeoeffnet, kFailed, "Error", MB_OK);
      return Beenden(kFailed);
    case Schreiber::Einsetzung::NichtGeschrieben:
      break;
  }
  Verweigern(mask_, anlage::kNichtGeschrieben, kFailed, "Error", MB_OK);
  return Beenden(kFailed);
}

// Step 6.7: the claim's interest entries of the claims account, into the form's interest rows
// while there is room and into the attachment after that.
bool Lauf::Zinsgang(const Forderung& f) {
  bool weiter = true;
  const int status =
      konto::EintraegeLesen(mask_, konto_, konto::kNurZinsen, [&](const konto::Eintrag& e) {
        if (e.lfdNr == 0 || e.zuordnung != f.lfdNr) return true;
        if (f.aufFormular && e.markierung == 'F') return true;
        double kapital = f.betrag;
        uint16_t beginn = e.tag;
        if (const ZinsMbEintrag* z = ZinsEintrag(e.lfdNr)) {
          kapital = Umgerechnet(z->kapital);
          beginn = z->beginn;
        } else if (e.ende != konto::kOffen &&
                   std::llround(Umgerechnet(e.kapital) * 100) != std::llround(kapital * 100)) {
          return true;
        }
        char satz[16];
        std::snprintf(satz, sizeof satz, "%5.2f", e.satz / 100.0);
        for (char& c : satz)
          if (c == '.') c = ',';
        const std::string endeText = e.ende == konto::kOffen ? std::string() : Datum(e.ende);
        if (r_ < 3) {
          const int row = r_++;
          Text(kSatzFeld, row, satz);
          Text(kKapitalFeld, row, kapital != 0 ? BetragText(kapital) : "");
          Text(kZinsBeginnFeld, row, Datum(beginn));
          Text(kZinsEndeFeld, row, endeText);
          Text(kPeriodeFeld, row, std::string(1, e.periode));
          Text(kZinsArtFeld, row, e.zinsArt == 'n' || e.zinsArt == 'N' ? "N" : "Z");
          Text(kZinsZeilenKz, row, f.sonstige ? "36" : std::to_string(32 + f.zeileAufFormular));
          return true;
        }
        if (f.aufFormular && n_ == 1) {
          if (!(weiter = Datei())) return false;
          datei_->KopfWennNoetig(aktenzeichen_, kontoKz_);
          datei_->Zeilenende();
          datei_->Schreiben(Zeile().Setzen(30, "BEZEICHNUNG DES ANSPRUCHS"));
          datei_->Leerzeile();
          labels_.emplace(f.lfdNr, n_);
          ++n_;
        }
        AnlageZinsEintrag a;
        a.forderung = f.lfdNr;
        a.periode = e.periode;
        a.zinsArt = e.zinsArt;
        a.satz = std::string(satz).substr(0, 5);
        a.betrag = kapital != 0 ? BetragText(kapital) : std::string(12, ' ');
        a.beginn = Datum(beginn);
        a.ende = endeText.empty() ? std::string(10, ' ') : endeText;
        anlageZinsen_.push_back(a);
        return true;
      });
  if (!weiter) return false;
  if (status == konto::kKeinPuffer) return Beenden(Abweisen(mask_, kMsgSecondBuffer, " ", kDone));
  // An account without any entry (or an office without claims accounts) is an empty walk; any
  // other failure of the first read ends the call.
  if (status != ISAM_OK && status != ISAM_KEY_NOT_FOUND && status != ISAM_END_OF_FILE &&
      status != ISAM_FILE_NOT_FOUND)
    return Beenden(kFailed);
  return true;
}

// Step 6.8: the claim in the attachment's claim section with its supplements.
bool Lauf::Anlage(Forderung& f) {
  if (!Datei()) return false;
  const std::string label = "Z" + std::to_string(n_);
  if (n_ == 1) {
    datei_->KopfWennNoetig(aktenzeichen_, kontoKz_);
    datei_->Schreiben(Zeile().Setzen(30, "BEZEICHNUNG DES ANSPRUCHS"));
  } else if (zusatzGeschrieben_) {
    datei_->Schreiben(Zeile().Setzen(30, "BEZEICHNUNG DES ANSPRUCHS"));
    zusatzGeschrieben_ = false;
  }
  const std::string& zeile = f.zeile;
  if (!f.aufFormular) {
    Zeile z;
    z.Setzen(0, label).Setzen(4, LineFieldPadded(zeile, kVorDemBetrag));
    if (LineChar(zeile, 53) == '.') z.Setzen(55, LineFieldPadded(zeile, kDatum2));
    z.Setzen(65, LineFieldPadded(zeile, kBetrag));
    datei_->Schreiben(z);
  }
  int status = 0;
  const std::optional<konto::Zusatz> zusatz = konto::ZusatzLesen(mask_, konto_, f.lfdNr, status);
  if (status == konto::kKeinPuffer) return Beenden(Report(mask_, kMsgSecondBuffer, " "));
  if (zusatz) {
    const std::string katalog = LineFieldPadded(zeile, kKatalog);
    if (f.sonstige) {
      datei_->Leerzeile();
      datei_->Schreiben(Zeile().Setzen(0, label).Setzen(5, "SONSTIGER ANSPRUCH"));
      datei_->Schreiben(Zeile().Setzen(0, zusatz->text1, 78));
      datei_->Schreiben(
          Zeile().Setzen(0, zusatz->text2, 52).Setzen(65, BetragText(Umgerechnet(zusatz->betrag))));
      zusatzGeschrieben_ = true;
    }
    if ((katalog == "17" || katalog == "19" || katalog == "20" || katalog == "90") && !plzZusatz_)
      plzZusatz_ = zusatz;
    if (katalog == "28") {
      datei_->Leerzeile();
      datei_->Schreiben(Zeile().Setzen(0, "VERTRAGSART als ZUSATZ bei KATALOG 28"));
      datei_->Schreiben(Zeile().Setzen(0, zusatz->vertragsart, 30));
      zusatzGeschrieben_ = true;
    }
    if (zusatz->abgetreten) {
      datei_->Leerzeile();
      datei_->Schreiben(Zeile().Setzen(5, "nur bei ABTRETUNG"));
      datei_->Schreiben(
          Zeile().Setzen(0, "TAG der ABTRETUNG:").Setzen(20, Datum(zusatz->abtretungTag)));
      // The label's umlauts in code page 850 (0x9A, 0x8E), as the court's reader expects them.
      datei_->Schreiben(Zeile()
                            .Setzen(0,
                                    "FR\x9AHERER GL\x8E"
                                    "UBIGER:")
                            .Setzen(21, zusatz->altGlaeubiger, 40));
      datei_->Schreiben(Zeile()
                            .Setzen(0, "PLZ, ORT")
                            .Setzen(10, zusatz->altLand, 3)
                            .Setzen(13, zusatz->altPlz, 5)
                            .Setzen(20, zusatz->altOrt, 40));
      zusatzGeschrieben_ = true;
    }
    if (zusatz->verbraucherkredit) {
      char satz[16] = "";
      BetragOhnePunkt(satz, 5, zusatz->effektivZins, 2);
      datei_->Leerzeile();
      datei_->Schreiben(
          Zeile().Setzen(10, "bei ANSPRUCH aus Vertrag, für den VERBRAUCHERKREDITGESETZ gilt"));
      datei_->Schreiben(Zeile()
                            .Setzen(0, "VERTRAGSDATUM:")
                            .Setzen(15, Datum(zusatz->vertragTag))
                            .Setzen(30, "EFF.JAHRESZINS:")
                            .Setzen(46, satz, 5));
      zusatzGeschrieben_ = true;
    }
  }
  labels_.emplace(f.lfdNr, n_);
  ++n_;
  return true;
}

// Step 7: a line without entry number ("46", "71") in claim row i.
void Lauf::OhneNummer(const std::string& zeile, int index) {
  if (index < 3) {
    Text(kKatalogFeld, index, LineFieldPadded(zeile, kKatalog));
    Text(kBezeichnungFeld, index, LineFieldPadded(zeile, kBezeichnung));
    Text(kBetragFeld, index, LineFieldPadded(zeile, kBetrag));
    Text(kDatum1Feld, index, LineFieldPadded(zeile, kDatum1));
    Text(kDatum2Feld, index, LineFieldPadded(zeile, kDatum2));
  }
  ++r_;
}

// Step 8: the postal-code addition and the interest section.
bool Lauf::Abschluss() {
  if (!datei_ && !plzZusatz_ && anlageZinsen_.empty()) return true;
  if (!Datei()) return false;
  if (plzZusatz_) {
    datei_->Leerzeile();
    datei_->Schreiben(Zeile().Setzen(0, "PLZ    ORT als ZUSATZ bei KATALOG 19,20,90  AUSL.KZ"));
    datei_->Schreiben(Zeile()
                          .Setzen(0, plzZusatz_->plz, 5)
                          .Setzen(8, plzZusatz_->ort, 28)
                          .Setzen(42, plzZusatz_->kennzeichen, 3));
  }
  if (anlageZinsen_.empty()) return true;
  datei_->KopfWennNoetig(aktenzeichen_, kontoKz_);
  datei_->Zeilenende();
  datei_->Leerzeile();
  datei_->Schreiben(Zeile().Setzen(30, "BEZEICHNUNG DER ZINSEN"));
  // Each interest line carries the label of its claim in the attachment, so that the court
  // reads it beside that claim, also where a claim without interest lines stands between
  // others; a claim without a label of its own (none is known) counts on from the last.
  int label = 0;
  uint16_t vorige = 0;
  for (const AnlageZinsEintrag& a : anlageZinsen_) {
    if (label == 0 || a.forderung != vorige) ++label;
    vorige = a.forderung;
    if (const auto bekannt = labels_.find(a.forderung); bekannt != labels_.end())
      label = bekannt->second;
    Zeile z;
    z.Setzen(0, "Z" + std::to_string(label));
    if (a.zinsArt == 'N' || a.zinsArt == 'n') z.Setzen(6, a.satz, 5);
    if (a.zinsArt && std::strchr("ZzDd", a.zinsArt)) z.Setzen(12, a.satz, 5);
    z.Setzen(20, std::string(1, a.periode)).Setzen(25, a.betrag, 12);
    z.Setzen(40, a.beginn, 10).Setzen(52, a.ende, 10);
    datei_->Schreiben(z);
  }
  return true;
}

int Lauf::Ausfuehren() {
  waehrung_ = Waehrung(ReadText(mask_, 0, Feld(kWaehrungFeld), 4));
  konto_ = MaskenKennzahl(mask_, 0, Feld(kKontoNrFeld));
  aktenzeichen_ = ReadText(mask_, 0, Feld(kAktenzeichenFeld), 13);
  kontoKz_ = ReadText(mask_, 0, Feld(kKontoKzFeld), 3);
  const std::optional<std::string> name = anlage::DateiNameDerMaske(
      mask_, args_.Text(kNamensteil), Feld(kKontoKzFeld), Feld(kAktenzeichenFeld), anlage::kAnlage);
  if (!name) return kFailed;
  dateiName_ = *name;
  FieldInfo info(mask_, -1, Feld(kListe));
  if (!info) info = FieldInfo(mask_, 0, Feld(kListe));
  TListBox* liste = info ? info.List() : nullptr;
  if (!liste) return kDone;
  fordHandle_ = MaskenKennzahl(mask_, 0, Feld(kFordBlockFeld));
  zinsHandle_ = MaskenKennzahl(mask_, 0, Feld(kZinsBlockFeld));
  ford_ = CarriedAs<CKVI_FORD_MB>(fordHandle_);
  zins_ = CarriedAs<CKVI_ZINS_MB>(zinsHandle_);
  // The run takes the arrears and damages out of the block; a refused run leaves them there.
  KeepUntilKept<CKVI_FORD_MB>(fordHandle_);
  // The run requires the claim-balance block: without it the lines could not be brought up to
  // date and the remaining amounts would be unknown.
  if (!ford_) {
    Verweigern(mask_,
               "Die Forderungssalden des Antrags fehlen (der Lauf braucht sie). Es wurde "
               "nichts geändert.",
               kFailed, "Fehler");
    return kFailed;
  }
  if (!Pruefen(mask_, *liste, ford_, zins_)) return kFailed;

  Rueckstand(*liste);
  Verzugsschaden(*liste);
  int anzahl = liste->GetCount();
  if (anzahl == 0) return kDone;
  for (int i = 0; i < anzahl;) {
    Forderung f;
    f.zeile = ReadListLine(*liste, i);
    f.index = i;
    f.lfdNr = LaufendeNummer(f.zeile);
    f.sonstige = LineFieldPadded(f.zeile, kKatalog) == "  ";
    ListenBetrag(LineFieldPadded(f.zeile, kBetrag), f.betrag);
    if (f.lfdNr == 0) {
      OhneNummer(f.zeile, i);
      ++i;
      continue;
    }
    if (f.zeile.size() < kNeueZeile) f.zeile.resize(kNeueZeile, ' ');
    const std::string altDatum1 = LineFieldPadded(f.zeile, kDatum1);
    const std::string altDatum2 = LineFieldPadded(f.zeile, kDatum2);
    if (ford_) {
      // Steps 6.1 to 6.4: designation, dates and remaining amount of the claim line.
      const Abgleich abgleich{mask_, ford_, konto_, &waehrung_, true};
      const Ergebnis ergebnis = Abgleichen(abgleich, *liste, i, f.lfdNr, f.zeile, f.betrag);
      if (ergebnis == Ergebnis::Fehler) return kFailedNegative;
      if (ergebnis == Ergebnis::Geloescht) {
        --anzahl;  // the next line took this index
        continue;
      }
    }
    Formularzeile(f);
    if (f.aufFormular) EigeneZinsen(f, altDatum1, LineFieldPadded(f.zeile, kAltDatum2));
    const bool inAnlage = i >= 3 || ((i == 1 || i == 2) && r_ > 3) || !f.aufFormular;
    if (inAnlage) ++r_;
    if ((LineChar(f.zeile, kWeitereZinsen) == 'W' || inAnlage) && !Zinsgang(f)) return ende_;
    if (inAnlage && !Anlage(f)) return ende_;
    ++i;
  }
  if (!Abschluss() || !Einsetzen()) return ende_;
  // The arrears come from the block, so they are a DM amount where the application is in EUR.
  Text(kRueckstandFeld, 0, BetragText(Umgerechnet(rueckstand_)));
  // The blocks go once the call has kept its work; their fields keep the stale handles.
  ReleaseWhenKept(fordHandle_);
  ReleaseWhenKept(zinsHandle_);
  return kDone;
}

}  // namespace

}  // namespace kvi::zv

KVI_EXPORT int KaViZvMB2Func(CKVI_Window* mask, int, const char* args) {
  // The claim list is the host's, filled afresh before each run: the run rewrites its lines in
  // place (a second date equal to the first goes).
  static constexpr kvi::Erklaerung kErklaerung{
      kvi::Nahme::Einmal, "H0 F2+",
      "Forderungen, Zusätze und Zinszeilen -> Anlagedatei (.ANL); Zinsrückstand und Verzugsschaden "
      "-> Forderungsliste"};
  return kvi::zv::Geschuetzt(mask, args, kErklaerung, kvi::kFailed, [&] {
    const kvi::Args items(args);
    return kvi::zv::Lauf(mask, items).Ausfuehren();
  });
}
