// KaViZvDTAMB: the claim positions of a dunning application handed to the mask one per call, so
// that the host can store or send each position before it asks for the next. A first pass hands
// out the claims of the claim list (brought up to date from the claim-balance block), a second
// pass the interest arrears once and then the interest entries of each claim, one per call. The
// state field says where the next call goes on: 1000 starts a run, 1010 goes on with the second
// pass from the first line, 1020 starts the first pass again with the counters kept, 2000 says
// the run has ended, any other value is the index of the next line.
//
// Items: 0 claim list; 1 state (integer); 2 position number; 3 position kind ("ASPK", "ASPS",
// "0 0"); 4 catalogue number; 5 designation (35); 6 addition; 7 interest rate; 8 amount; 9, 10
// first and second date; 11 rate-period digit; 12 ZinsArt; 13 interest-arrears amount; 14 entry
// number of the claim (integer); 15, 16 interest start and end date; 17 interest principal;
// 18, 19 read, not used; 20 position kind digit ("3" the arrears, "0" an interest entry); 21 limit
// field (integer, 2 past 99 positions); 22 account number of the claims account (integer,
// optional); 23 claim-balance block, 24 interest block, 25 counters (integer fields carrying
// them); 26 currency field (optional).
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/mask_function.h"
#include "enforce32/amounts/amount_text.h"
#include "enforce32/attachment/attachment_file.h"
#include "enforce32/attachment/claim_blocks.h"
#include "enforce32/attachment/claim_list.h"
#include "enforce32/claim_positions/claim_counters.h"
#include "enforce32/claims_account/claims_account.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "officecore3/officecore3.h"

namespace kvi::zv {

namespace {

using namespace forderungsliste;

// States of the state field besides a line index.
constexpr int32_t kLaufBeginnen = 1000;
constexpr int32_t kZinsenVonVorn = 1010;
constexpr int32_t kForderungenVonVorn = 1020;
constexpr int32_t kLaufBeendet = 2000;
// The state field holds a line index below the first state: a longer list is refused.
constexpr long kHoechsteZeilen = 999;
// The court's forms take 99 positions of a kind; past them the limit field receives 2.
constexpr int kPositionen = 99;
constexpr int32_t kGrenzeUeberschritten = 2;

// Lines that a run puts at the top of the list (interest arrears, damages for delay) carry this
// mark: they are no claims of the claims account.
constexpr Spalte kMarke{19, 13};
constexpr std::string_view kEingefuegt = "Insert String";
constexpr Spalte kDesignation{0, 35};

enum Item : int {
  kListe = 0,
  kStatus = 1,
  kPosition = 2,
  kArt = 3,
  kKatalogFeld = 4,
  kBezeichnungFeld = 5,
  kZusatzFeld = 6,
  kSatzFeld = 7,
  kBetragFeld = 8,
  kDatum1Feld = 9,
  kDatum2Feld = 10,
  kPeriodeFeld = 11,
  kZinsArtFeld = 12,
  kRueckstandFeld = 13,
  kLfdNrFeld = 14,
  kZinsBeginnFeld = 15,
  kZinsEndeFeld = 16,
  kKapitalFeld = 17,
  kArtZiffer = 20,
  kGrenzeFeld = 21,
  kKontoNrFeld = 22,
  kFordBlockFeld = 23,
  kZinsBlockFeld = 24,
  kZaehlerFeld = 25,
  kWaehrungFeld = 26,
};

// The ZinsArt as the mask takes it: 'm' gives 'M', 'n' and 'N' give 'N', every other letter 'Z'.
char ZinsArt(char art) {
  if (art == 'm') return 'M';
  if (art == 'n' || art == 'N') return 'N';
  return 'Z';
}

// A rate of the claims account (hundredths of a percent) as 5 characters with two decimals.
std::string SatzText(uint16_t satz) {
  char text[16] = "";
  if (!BetragOhnePunkt(text, 5, satz / 100.0, 2)) return std::string(5, ' ');
  return text;
}

enum class Katalog { A, B, Sonstige, Andere };

Katalog KatalogArt(const std::string& katalog) {
  if (katalog == "17" || katalog == "19" || katalog == "20") return Katalog::A;
  if (katalog == "28") return Katalog::B;
  if (katalog == "  ") return Katalog::Sonstige;
  return Katalog::Andere;
}

class Uebergabe {
 public:
  Uebergabe(CKVI_Window* mask, const Args& args) : mask_(mask), args_(args) {}
  int Ausfuehren();

 private:
  int Feld(int item) const { return args_.Field(item); }
  void Text(int item, const std::string& text) {
    WriteText(mask_, 0, Feld(item), text);
    geschrieben_.insert(item);
  }
  void LfdNr(int32_t nummer) {
    WriteLong(mask_, 0, Feld(kLfdNrFeld), nummer);
    geschrieben_.insert(kLfdNrFeld);
  }
  void UebrigeLeeren();
  void Status(int32_t status) { WriteLong(mask_, 0, Feld(kStatus), status); }
  void Grenze() { WriteLong(mask_, 0, Feld(kGrenzeFeld), kGrenzeUeberschritten); }
  // A block amount as the mask takes it: 12 characters, two decimals, in the application's
  // currency.
  std::string Betrag(double betrag) const {
    return DoubleText(waehrung_.Umgerechnet(betrag), 12, 2);
  }
  bool VieleEintraege() const { return ford_ && ford_->eintraege.size() > kPositionen; }
  bool Beginnen(const TListBox& liste);
  void Einfuegen(TListBox& liste, const std::string& kz, const std::string& text,
                 const std::string& datum1, const std::string& datum2, const std::string& altDatum1,
                 double betrag);
  void VorDieListe(TListBox& liste);
  int Laufen(TListBox& liste, int start);
  enum class Zeile { Fertig, Geloescht, Fehler };
  Zeile Position(TListBox& liste, int i);
  Zeile Rueckstand();
  Zeile Zinsen(const std::string& zeile, int i, uint16_t lfdNr);
  void Beenden();

  CKVI_Window* mask_;
  const Args& args_;
  Waehrung waehrung_{""};
  int32_t konto_ = 0;
  int32_t fordHandle_ = 0;
  int32_t zinsHandle_ = 0;
  int32_t zaehlerHandle_ = 0;
  CKVI_FORD_MB* ford_ = nullptr;
  CKVI_ZINS_MB* zins_ = nullptr;
  CKVI_ZAEHLER_DTAMB* z_ = nullptr;
  std::set<int> geschrieben_;  // the output items this call wrote
};

// State 1000: the list is checked before anything changes (its length, its amounts and those of
// both blocks), then a new counters object is made; one of an earlier run that did not end goes.
bool Uebergabe::Beginnen(const TListBox& liste) {
  const bool rueckstandZeile = ford_ && ford_->zinsRueckstand > 0 && ford_->kennung[0] == '1';
  const bool schadenZeile = ford_ && ford_->schaden1 > 0 && ford_->schaden1 != 10000.00;
  const long zeilen = liste.GetCount() + rueckstandZeile + schadenZeile;
  if (zeilen > kHoechsteZeilen) {
    GroesseAbgelehnt(mask_, "Forderungszeilen", zeilen, kHoechsteZeilen);
    return false;
  }
  if (!Pruefen(mask_, liste, ford_, zins_)) return false;
  // The counters of an earlier run go with the call's end; a foreign handle is left alone.
  if (!CarriedAs<CKVI_ZAEHLER_DTAMB>(zaehlerHandle_)) WriteLong(mask_, 0, Feld(kZaehlerFeld), 0);
  zaehlerHandle_ = Carry(CKVI_ZAEHLER_DTAMB{});
  ReplaceFieldObject(mask_, 0, Feld(kZaehlerFeld), zaehlerHandle_);
  z_ = CarriedAs<CKVI_ZAEHLER_DTAMB>(zaehlerHandle_);
  // A counters field the mask lacks carries no run: the new counters went with the write.
  if (!z_) {
    Report(mask_, kMsgNoField, args_.Text(kZaehlerFeld).c_str());
    return false;
  }
  return true;
}

void Uebergabe::Einfuegen(TListBox& liste, const std::string& kz, const std::string& text,
                          const std::string& datum1, const std::string& datum2,
                          const std::string& altDatum1, double betrag) {
  std::string zeile(kNeueZeile, ' ');
  SetLineField(zeile, kKatalog, kz);
  SetLineField(zeile, {3, static_cast<int>(text.size())}, text);
  SetLineField(zeile, kMarke, kEingefuegt);
  SetLineField(zeile, kDatum1, datum1);
  SetLineField(zeile, kDatum2, datum2);
  SetLineField(zeile, kBetrag, BetragText(waehrung_.Umgerechnet(betrag)));
  SetLineField(zeile, kAltDatum1, altDatum1);
  liste.InsertString(zeile.c_str(), 0);
}

// Steps of every call: the interest arrears become a line "46" when the block's mark says so
// (else their start date is kept for the second pass), the first damages for delay a line "71"
// (an amount of exactly 10000.00 stands for none).
void Uebergabe::VorDieListe(TListBox& liste) {
  if (!ford_) return;
  if (ford_->zinsRueckstand > 0) {
    const std::string erstesDatum = LineFieldPadded(ReadListLine(liste, 0), kDatum1);
    if (ford_->kennung[0] == '1') {
      if (!BlockZeileDa(liste, "46", BetragText(waehrung_.Umgerechnet(ford_->zinsRueckstand))))
        Einfuegen(liste, "46", "Zinsrückstände ", erstesDatum, Datum(ford_->zinsRueckstandTag), "",
                  ford_->zinsRueckstand);
      ford_->zinsRueckstand = 0;
    } else if (Leer(std::string_view(z_->rueckstandBeginn, sizeof z_->rueckstandBeginn))) {
      std::memcpy(z_->rueckstandBeginn, erstesDatum.data(), sizeof z_->rueckstandBeginn);
    }
  }
  if (ford_->schaden1 > 0 && ford_->schaden1 != 10000.00) {
    const std::string erstesDatum = LineFieldPadded(ReadListLine(liste, 0), kDatum1);
    ford_->schaden1Tag = KVI_Datum().KVI_GetCurrentDateAsJulian();
    if (!BlockZeileDa(liste, "71", BetragText(waehrung_.Umgerechnet(ford_->schaden1))))
      Einfuegen(liste, "71", "Verzugsschaden", Datum(ford_->schaden1Tag), "", erstesDatum,
                ford_->schaden1);
    ford_->schaden1 = 0;
  }
}

// The end of a run: the state 2000, and the blocks and the counters released once the call has
// kept its work (their handles in the fields are stale from then on).
void Uebergabe::Beenden() {
  Status(kLaufBeendet);
  ReleaseWhenKept(zinsHandle_);
  ReleaseWhenKept(fordHandle_);
  ReleaseWhenKept(zaehlerHandle_);
  z_ = nullptr;
}

// The second pass hands out the interest arrears once, before the first interest entry, when
// they did not become a line of their own. The same line is counted again by the next call, so
// the count it added here is taken back.
Uebergabe::Zeile Uebergabe::Rueckstand() {
  Text(kZinsBeginnFeld, std::string(z_->rueckstandBeginn, sizeof z_->rueckstandBeginn));
  Text(kZinsEndeFeld, Datum(ford_->zinsRueckstandTag));
  Text(kPosition, "0 0");
  Text(kArt, "0 0");
  Text(kRueckstandFeld, Betrag(ford_->zinsRueckstand));
  Text(kArtZiffer, "3");
  ford_->zinsRueckstand = 0;
  Status(kZinsenVonVorn);
  for (int32_t* zaehler : {&z_->katalogA, &z_->katalogB, &z_->sonstige})
    if (*zaehler >= 1) {
      --*zaehler;
      break;
    }
  return Zeile::Fertig;
}

// The output items of a position. A call that hands out a position empties those it does not
// write, a call that hands out nothing (a claim without further interest entries in the second
// pass, the call that ends the run) empties them all: a host that stores each call's fields finds
// nothing of the position before beside this call's (the interest of the position before would
// be claimed twice, a claim's fields read as an interest position's). The limit field is a mark
// that stays once set.
constexpr int kAusgaben[] = {kPosition,     kArt,
                             kKatalogFeld,  kBezeichnungFeld,
                             kZusatzFeld,   kSatzFeld,
                             kBetragFeld,   kDatum1Feld,
                             kDatum2Feld,   kPeriodeFeld,
                             kZinsArtFeld,  kRueckstandFeld,
                             kLfdNrFeld,    kZinsBeginnFeld,
                             kZinsEndeFeld, kKapitalFeld,
                             kArtZiffer};

void Uebergabe::UebrigeLeeren() {
  for (int item : kAusgaben) {
    if (geschrieben_.count(item)) continue;
    if (item == kLfdNrFeld)
      LfdNr(0);
    else
      Text(item, "");
  }
}

// The second pass: the next interest entry of the claim on line i from the interest block. An
// entry is used up (its claim number becomes 0) once its position is written; while the claim
// has another, the state stays on its line.
Uebergabe::Zeile Uebergabe::Zinsen(const std::string& zeile, int i, uint16_t lfdNr) {
  ZinsMbEintrag* eintrag = nullptr;
  bool weiterer = false;
  // A line without entry number has no interest entries; used-up entries carry 0, so such a
  // line would hand them out again and again.
  if (lfdNr != 0)
    for (ZinsMbEintrag& e : zins_->eintraege) {
      if (e.forderung != lfdNr) continue;
      if (eintrag) {
        weiterer = true;
        break;
      }
      eintrag = &e;
    }
  if (!eintrag) {
    Status(i + 1);
    return Zeile::Fertig;
  }
  Text(kZinsBeginnFeld, Datum(eintrag->beginn));
  Text(kKapitalFeld,
       eintrag->kapital != 0 ? Betrag(eintrag->kapital) : LineFieldPadded(zeile, kBetrag));
  // The end is handed as the last day of interest, the day before the block's end day; an open
  // entry hands out no end, not the end of the position handed before it.
  if (eintrag->ende != 0 && eintrag->ende != KVI_NO_DATE)
    Text(kZinsEndeFeld, Datum(static_cast<uint16_t>(eintrag->ende - 1)));
  else
    Text(kZinsEndeFeld, "");
  Text(kPeriodeFeld, std::string(1, LineChar(zeile, kPeriode)));
  Text(kZinsArtFeld, std::string(1, ZinsArt(LineChar(zeile, kZinsArt))));
  std::string satz = LineFieldPadded(zeile, kSatz);
  if (LineChar(zeile, kWeitereZinsen) == 'W') {
    // The rate of the claims account's entry: by its key, else by walking the account.
    konto::Eintrag k;
    int status =
        konto::EintragLesen(mask_, konto_, eintrag->beginn, eintrag->lfdNr, konto::kZinsen, k);
    if (status == konto::kKeinPuffer) return Zeile::Fehler;
    bool gefunden = status == 0;
    const bool gegangen = !gefunden;
    if (!gefunden) {
      status =
          konto::EintraegeLesen(mask_, konto_, konto::kNurZinsen, [&](const konto::Eintrag& e) {
            if (e.lfdNr != eintrag->lfdNr) return true;
            k = e;
            gefunden = true;
            return false;
          });
      if (status == konto::kKeinPuffer) return Zeile::Fehler;
    }
    if (gefunden) {
      Text(kZinsArtFeld, std::string(1, ZinsArt(k.zinsArt)));
      Text(kPeriodeFeld, std::string(1, k.periode));
      satz = SatzText(k.satz);
      if (gegangen) Text(kZinsBeginnFeld, Datum(k.tag));
    }
  }
  Text(kSatzFeld, satz);
  Text(kArtZiffer, "0");
  eintrag->forderung = 0;
  if (++z_->ausgegeben > 100) Grenze();
  if (weiterer)
    Status(i == 0 ? kZinsenVonVorn : i);
  else
    Status(i + 1);
  return Zeile::Fertig;
}

// One line: its catalogue counted, the claim brought up to date (first pass), its position
// number, and the claim (first pass) or its interest (second pass) handed out.
Uebergabe::Zeile Uebergabe::Position(TListBox& liste, int i) {
  std::string zeile = ReadListLine(liste, i);
  if (zeile.size() < kNeueZeile) zeile.resize(kNeueZeile, ' ');
  const std::string katalog = LineFieldPadded(zeile, kKatalog);
  const Katalog art = KatalogArt(katalog);
  if (art == Katalog::A) ++z_->katalogA;
  if (art == Katalog::B) ++z_->katalogB;
  if (art == Katalog::Sonstige) ++z_->sonstige;
  if ((z_->katalogA > kPositionen || z_->katalogB > kPositionen || z_->sonstige > kPositionen) &&
      VieleEintraege())
    Grenze();
  const bool eingefuegt = LineField(zeile, kMarke) == kEingefuegt;
  const uint16_t lfdNr = LaufendeNummer(zeile);
  const long nummer = lfdNr;
  double betrag = 0;
  ListenBetrag(LineFieldPadded(zeile, kBetrag), betrag);

  if (nummer == 0 && !eingefuegt) {
    Text(kKatalogFeld, katalog);
    Text(kBezeichnungFeld, LineFieldPadded(zeile, kBezeichnung));
    Text(kBetragFeld, LineFieldPadded(zeile, kBetrag));
    Text(kDatum1Feld, LineFieldPadded(zeile, kDatum1));
    Text(kDatum2Feld, LineFieldPadded(zeile, kDatum2));
    ++z_->ausgegeben;
  }
  if (z_->durchgang == 0 && ford_ && !eingefuegt) {
    const Abgleich abgleich{mask_, ford_, konto_, &waehrung_, false};
    switch (Abgleichen(abgleich, liste, i, lfdNr, zeile, betrag)) {
      case Ergebnis::Fehler:
        return Zeile::Fehler;
      case Ergebnis::Geloescht:
        return Zeile::Geloescht;
      case Ergebnis::Weiter:
        break;
    }
  }

  char nr[16];
  std::snprintf(nr, sizeof nr, "%2d", i + 1);
  std::string position = nr;
  if (art == Katalog::Sonstige) position[0] = '0';
  Text(kPosition, position);
  Text(kArt, art == Katalog::Sonstige ? "ASPS" : "ASPK");

  if (z_->durchgang == 0) {
    LfdNr(static_cast<int32_t>(nummer));
    if (art != Katalog::Sonstige) Text(kKatalogFeld, katalog);
    const std::string altDatum = LineFieldPadded(zeile, kAltDatum1);
    int status = 0;
    const auto bezeichnung =
        konto::Bezeichnung(mask_, konto_, Tag(Leer(altDatum) ? "  .  .    " : altDatum), lfdNr,
                           status, kDesignation.breite);
    if (status == konto::kKeinPuffer) return Zeile::Fehler;
    Text(kBezeichnungFeld, bezeichnung ? anlage::Feldtext(*bezeichnung, kDesignation.breite)
                                       : LineFieldPadded(zeile, kBezeichnung));
    if (!eingefuegt) Text(kZusatzFeld, LineFieldPadded(zeile, kZusatz));
    Text(kBetragFeld, LineFieldPadded(zeile, kBetrag));
    Text(kDatum1Feld, LineFieldPadded(zeile, kDatum1));
    Text(kDatum2Feld, LineFieldPadded(zeile, kDatum2));
    Status(i + 1);
    return Zeile::Fertig;
  }
  if (ford_ && ford_->zinsRueckstand > 0 && ford_->kennung[0] != '1') return Rueckstand();
  if (zins_) return Zinsen(zeile, i, lfdNr);
  Status(i + 1);
  return Zeile::Fertig;
}

// From the line count on: the switch to the second pass, the limit, the end of the run, and the
// line at the start index; a settled claim that leaves the list hands over the next line in the
// same call.
int Uebergabe::Laufen(TListBox& liste, int start) {
  for (;;) {
    const int anzahl = liste.GetCount();
    if (z_->zeilen == 0) z_->zeilen = anzahl;
    if (start == anzahl && z_->durchgang == 0) {
      z_->durchgang = 1;
      start = 0;
      z_->katalogA = z_->katalogB = z_->sonstige = 0;
    }
    if (start > kPositionen && z_->durchgang == 0 && VieleEintraege()) Grenze();
    if (start == anzahl && z_->durchgang == 1) {
      Beenden();
      return kDone;
    }
    if (start < 0 || start >= anzahl) return kDone;
    switch (Position(liste, start)) {
      case Zeile::Fertig:
        return kDone;
      case Zeile::Fehler:
        return kFailedNegative;
      case Zeile::Geloescht:
        break;  // the next line took the index
    }
  }
}

int Uebergabe::Ausfuehren() {
  FieldInfo info(mask_, -1, Feld(kListe));
  if (!info) info = FieldInfo(mask_, 0, Feld(kListe));
  TListBox* liste = info ? info.List() : nullptr;
  if (!liste) {
    UebrigeLeeren();  // no list, no position
    return kDone;
  }
  const int32_t status = MaskenKennzahl(mask_, 0, Feld(kStatus));
  fordHandle_ = MaskenKennzahl(mask_, 0, Feld(kFordBlockFeld));
  zinsHandle_ = MaskenKennzahl(mask_, 0, Feld(kZinsBlockFeld));
  zaehlerHandle_ = MaskenKennzahl(mask_, 0, Feld(kZaehlerFeld));
  ford_ = CarriedAs<CKVI_FORD_MB>(fordHandle_);
  zins_ = CarriedAs<CKVI_ZINS_MB>(zinsHandle_);
  // The call uses up amounts and entries of the blocks and moves the counters; a refused call
  // leaves them as it found them, so that its repeat hands out what it did not.
  KeepUntilKept<CKVI_FORD_MB>(fordHandle_);
  KeepUntilKept<CKVI_ZINS_MB>(zinsHandle_);
  KeepUntilKept<CKVI_ZAEHLER_DTAMB>(zaehlerHandle_);
  konto_ = args_.Has(kKontoNrFeld) ? MaskenKennzahl(mask_, 0, Feld(kKontoNrFeld)) : 0;
  waehrung_ = Waehrung(args_.Has(kWaehrungFeld) ? ReadText(mask_, 0, Feld(kWaehrungFeld), 4) : "");

  int start = 0;
  if (status == kLaufBeginnen) {
    if (!Beginnen(*liste)) return kFailedNegative;
  } else {
    // The counters of the run; without them (a run that ended, a stale handle) there is no run
    // to go on with: nothing is handed out, and the clerk is told why.
    z_ = CarriedAs<CKVI_ZAEHLER_DTAMB>(zaehlerHandle_);
    if (!z_)
      return Verweigern(mask_,
                        "Die Übergabe der Forderungspositionen ist beendet oder nicht begonnen; "
                        "sie beginnt mit dem Zustand 1000 neu. Es wurde nichts geändert.",
                        kFailedNegative, "Fehler");
    if (status == kForderungenVonVorn)
      z_->durchgang = z_->ausgegeben = z_->katalogA = z_->katalogB = z_->sonstige = 0;
    if (status != kForderungenVonVorn && status != kZinsenVonVorn) start = status;
  }
  VorDieListe(*liste);
  const int ergebnis = Laufen(*liste, start);
  if (ergebnis == kDone) UebrigeLeeren();
  WriteLong(mask_, 0, Feld(kZaehlerFeld), zaehlerHandle_);
  return ergebnis;
}

}  // namespace

}  // namespace kvi::zv

KVI_EXPORT int KaViZvDTAMB(CKVI_Window* mask, int, const char* args) {
  // A walk: each call hands out the next claim position (the state field says which), so a
  // call again is the next step. The arrears and damages go into the list once, where the list
  // finds them; an interest entry handed out is used up in its block.
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::NeueNummer, "L0 F1+"};
  return kvi::zv::Geschuetzt(mask, args, kErklaerung, kvi::kFailedNegative, [&] {
    const kvi::Args items(args);
    return kvi::zv::Uebergabe(mask, items).Ausfuehren();
  });
}
