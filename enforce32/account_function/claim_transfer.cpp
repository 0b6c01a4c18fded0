#include "enforce32/account_function/claim_transfer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/record.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "enforce32/amounts/field_numbers.h"
#include "enforce32/claims_account/account_entry.h"
#include "enforce32/claims_account/account_header.h"
#include "enforce32/claims_account/cent_rounding.h"
#include "enforce32/taken_once/taken_once.h"
#include "maskfield32/maskfield32.h"
#include "officecore3/officecore3.h"
#include "winapi/guarded_call.h"

namespace kvi::zv {

namespace {

// The transfer keeps the first 19 characters of an entry's text.
constexpr int kTextKopie = 19;

// A field that holds the debtor of a transfer: a numeric field of kind 27 with a 32-bit value.
constexpr unsigned short kSchuldnerFeldArt = 27;

// What each sub-mode of KaViEinstellFunc 14 takes and may change (sub-modes 1 to 5); the total
// of field 5 is 0 when a call finds nothing left to take, and so is the old counter of field 9
// when a booking books no taken-over entry.
constexpr Erklaerung kTeilErklaerung[] = {
    {Nahme::Einmal, "N5 F7", "Forderungseinträge -> Markierung \"S\" für den Übergang"},
    {Nahme::Einmal, "N5 N9", "markierte Einträge -> Forderungskonto des Übergangs"},
    {Nahme::Einmal, "N5", "markierte Forderung -> geschlossen oder in Netto und Steuer geteilt"},
    {Nahme::Einmal, "N5", "markierte Einträge -> Markierung zurückgenommen (Stand \"1\")"},
    {Nahme::Nichts, "F5"},
};

class Uebergang {
 public:
  explicit Uebergang(const EinstellAufruf& c) : c_(c), satz_(c.Satz()) {
    konto_ = KontoNummer(satz_);
    fk_ = Forderungskonto(c, 4);
  }

  int Ausfuehren() {
    const long teil = c_.Argumente().Long(6);
    if (teil < 1 || teil > 5) return kDone;
    teil_ = static_cast<int>(teil);
    UnterModusErklaeren(kTeilErklaerung[teil_ - 1]);
    if (!Vorbereiten()) return ergebnis_;
    MaskenTransaktion schritt(c_.Mask());
    if (schritt.Fehler()) return Report(c_.Mask(), kMsgNotUpdated, c_.Tabelle().c_str());
    if (teil_ == 2 && !KontoLesen()) return ergebnis_;
    if (!Laufen()) return ergebnis_;
    if (schritt.Abschliessen() != ISAM_OK)
      return Report(c_.Mask(), kMsgNotUpdated, c_.Tabelle().c_str());
    Abschliessen();
    if (teil_ == 2 && gebucht_ == 0 && schonGebucht_ > 0)
      // Only informs: the step has closed the transfer all the same (the amount field cleared,
      // the marks taken off).
      HinweisMelden(c_.Mask(),
                    "Die markierten Buchungen stehen bereits im Forderungskonto, in das sie "
                    "übergegangen sind.",
                    "Meldung", MB_OK);
    return kDone;
  }

 private:
  // The items of the sub-mode, checked before anything is written; the ZUSKANZ flag.
  bool Vorbereiten() {
    Record konstanten(c_.Mask(), kvi::tabelle::kZVKONST, kvi::tabelle::kZUSKANZ, 1);
    if (konstanten.Length() == 0) {
      ergebnis_ = Abweisen(c_.Mask(), kMsgSecondBuffer, " ", kDone);
      return false;
    }
    keinSplit_ = konstanten.Find("??ZUSKANZ??") == ISAM_OK && konstanten.Char(117) == '1';
    if (teil_ == 2 || ((teil_ == 3 || teil_ == 5) && c_.Gegeben(5))) {
      if (!FeldZahl(c_.Mask(), c_.Feld(5), "Der Betrag", kBetragAbNull, betragF_)) {
        ergebnis_ = kFailed;
        return false;
      }
    }
    if (teil_ == 2) {
      datumL_ = ReadDate(c_.Mask(), 0, c_.Feld(7));
      if (datumL_ == 0 || datumL_ == KVI_NO_DATE) {
        Verweigern(c_.Mask(), "Das neue Datum fehlt. Es wurde nichts gebucht.", kFailed, "Fehler");
        ergebnis_ = kFailed;
        return false;
      }
    }
    if ((teil_ == 3 || teil_ == 5) && c_.Gegeben(5)) WriteText(c_.Mask(), 0, c_.Feld(5), "");
    if (teil_ == 1) {
      kontext_ = c_.Argumente().Text(8);
      const int feld = c_.Feld(7);
      FieldInfo info(c_.Mask(), 0, feld);
      const MaskField* f = c_.Mask()->Field(feld);
      if (info && info->type == kSchuldnerFeldArt && f && f->kind == FieldKind::Long)
        schuldner_ = MaskenKennzahl(c_.Mask(), 0, feld);
      if (kontext_ != "ZV") grenze_ = MaskenKennzahl(c_.Mask(), 0, c_.Feld(9));
    }
    return true;
  }

  void Schluessel(uint16_t tag, uint16_t zaehler) const {
    KontoSchluessel(c_, konto_, tag, zaehler);
  }

  bool Fehler(int meldung) {
    ergebnis_ = Report(c_.Mask(), meldung, c_.Tabelle().c_str());
    return false;
  }

  // Sub-mode 2 reads the whole account first, whatever claim account its entries belong to: the
  // entries that an earlier booking wrote and the copies it left behind (a copy whose booked
  // entry stands is passed over), the counters in use, and the taken-over entries that this
  // booking copies. Each copy gets a counter of its own, the free counters up to the one of
  // field 9 (the last), settled before anything is written.
  bool KontoLesen() {
    std::set<uint16_t> belegt;
    std::vector<std::string> zuKopieren;
    Schluessel(0, 0);
    int status = c_.Operation(ISAM_GET_GREATER_OR_EQUAL);
    while (status == ISAM_OK && Kennzahl(satz_, 0) == konto_) {
      if (!IstKopf(satz_)) {
        uebernahmen_.Lesen(satz_);
        belegt.insert(Zaehler());
        if (ImForderungskonto() && WirdKopiert())
          zuKopieren.emplace_back(satz_, static_cast<std::size_t>(c_.Laenge()));
      }
      status = c_.Operation(ISAM_GET_NEXT);
    }
    if (Lesefehler(status)) return Fehler(kMsgNotFound);
    const auto kopien = std::count_if(zuKopieren.begin(), zuKopieren.end(), [&](const auto& e) {
      return !uebernahmen_.SchonGebucht(e.data());
    });
    return kopien == 0 || KopieZaehlerPruefen(static_cast<int>(kopien), belegt);
  }

  // The counters of the copies: `kopien` counters that no entry of the account holds, the last
  // of them the counter of field 9.
  bool KopieZaehlerPruefen(int kopien, const std::set<uint16_t>& belegt) {
    const int32_t letzter = MaskenKennzahl(c_.Mask(), 0, c_.Feld(9));
    std::string grund;
    if (letzter <= 0 || letzter > 0xFFFF) {
      grund = kopien == 1 ? "Der Zähler für die Kopie fehlt."
                          : "Die Zähler für die " + std::to_string(kopien) + " Kopien fehlen.";
    } else if (letzter - kopien + 1 < 1) {
      grund = "Der Zähler " + std::to_string(letzter) + " reicht nicht für " +
              std::to_string(kopien) + " Kopien.";
    } else {
      for (int32_t z = letzter - kopien + 1; z <= letzter && grund.empty(); ++z)
        if (belegt.count(static_cast<uint16_t>(z)))
          grund = kopien == 1 ? "Der Zähler " + std::to_string(z) +
                                    " für die Kopie ist im Konto schon vergeben."
                              : "Für die " + std::to_string(kopien) + " Kopien werden die Zähler " +
                                    std::to_string(letzter - kopien + 1) + " bis " +
                                    std::to_string(letzter) + " gebraucht; der Zähler " +
                                    std::to_string(z) + " ist im Konto schon vergeben.";
    }
    if (!grund.empty()) {
      Verweigern(c_.Mask(), grund + " Es wurde nichts gebucht.", kFailed, "Fehler");
      ergebnis_ = kFailed;
      return false;
    }
    naechsteKopie_ = static_cast<uint16_t>(letzter - kopien + 1);
    return true;
  }

  // The walk over the account's entries of the claim account. A handler answers how the walk
  // goes on: with the next record, with the record found at a key, or not at all.
  enum class Weiter { Naechster, Gefunden, Ende, Fehler };

  bool Laufen() {
    // In context "ZV" the walk is enabled by a "1" in field item 9; otherwise it finds no entry.
    if (teil_ == 1 && kontext_ == "ZV" &&
        ReadText(c_.Mask(), 0, c_.Feld(9), 2).compare(0, 1, "1") != 0)
      return true;
    Schluessel(0, 0);
    int status = c_.Operation(ISAM_GET_GREATER_OR_EQUAL);
    if (status != ISAM_OK) {
      if (Lesefehler(status)) return Fehler(kMsgNotFound);
      // No entry from the account on (an account the table does not hold): the step is refused
      // with its reason, and what it cleared before the walk is put back.
      Verweigern(
          c_.Mask(),
          "Das Konto " + std::to_string(konto_) + " hat keine Einträge. Es wurde nichts geändert.",
          kFailed, "Fehler");
      ergebnis_ = kFailed;
      return false;
    }
    while (status == ISAM_OK && Kennzahl(satz_, 0) == konto_) {
      Weiter weiter = Weiter::Naechster;
      if (!IstKopf(satz_) && ImForderungskonto()) weiter = Eintrag();
      if (weiter == Weiter::Fehler) return false;
      if (weiter == Weiter::Ende) return true;
      if (weiter == Weiter::Gefunden) {
        status = c_.Operation(ISAM_GET_GREATER_OR_EQUAL);
        continue;
      }
      status = c_.Operation(ISAM_GET_NEXT);
    }
    if (Lesefehler(status)) return Fehler(kMsgNotFound);
    return true;
  }

  bool ImForderungskonto() const {
    return std::memcmp(satz_ + eintrag::kFordKonto, fk_.data(), 2) == 0;
  }
  std::string Symbol() const { return std::string(satz_ + eintrag::kSymbol, 2); }
  char Stand() const { return satz_[eintrag::kFordStat]; }
  bool Uebernommen() const { return satz_[eintrag::kBuchStat] == '1'; }
  uint16_t Zaehler() const { return WortKennzahl(satz_, eintrag::kZaehler); }
  uint16_t Tag() const { return WortKennzahl(satz_, eintrag::kTag); }
  void SetzeWort(int offset, uint16_t wert) const { std::memcpy(satz_ + offset, &wert, 2); }
  // A taken-over entry that sub-mode 2 books by a copy: marked, not closed ("a9"), not itself an
  // entry that a booking wrote.
  bool WirdKopiert() const {
    return Stand() == 'S' && Symbol() != "a9" && Uebernommen() && !einmal::TraegtErledigt(satz_);
  }

  bool Aendern() {
    if (c_.Operation(ISAM_UPDATE) != ISAM_OK) return Fehler(kMsgNotUpdated);
    return true;
  }

  Weiter Eintrag() {
    const std::string sym = Symbol();
    if (!Uebernommen() && sym != "a1" && sym != "a9" && sym != "vz" && sym != "za")
      return Weiter::Naechster;
    switch (teil_) {
      case 1:
        return Markieren(sym);
      case 2:
        return Buchen(sym);
      case 3:
        return Schliessen(sym);
      case 4:
        return Zuruecknehmen();
      default:
        if (sym == "a1" && betragF_ == 0 && !keinSplit_) netto_ = c_.Betrag(eintrag::kNettoOffen);
        return Weiter::Naechster;
    }
  }

  // Sub-mode 1: the entries to transfer marked "S". The walk ends after the first taken-over
  // "za" or "vz" it takes; a repeat finds that entry marked already and ends there too, so that
  // it takes nothing new (the total 0) instead of the next such entry.
  Weiter Markieren(const std::string& sym) {
    const bool markiert = Stand() == 'S';
    if ((Stand() != '1' && !markiert) || sym == "a9") return Weiter::Naechster;
    const bool grenzeAnders = grenze_ != 0 && Zaehler() != grenze_;
    if (!Uebernommen()) {
      if (markiert || (sym == "a1" && schuldner_ != 0) || (sym == "vz" && kontext_ != "PFUEB") ||
          (sym == "za" && kontext_ != "ZV") || (sym == "a1" && kontext_ != "MB") || grenzeAnders)
        return Weiter::Naechster;
      satz_[eintrag::kFordStat] = 'S';
      if (sym == "a1") datumFeld7_ = Tag();
      return Aendern() ? Weiter::Naechster : Weiter::Fehler;
    }
    const bool zaVz = sym == "za" || sym == "vz";
    if ((sym == "vz" && kontext_ == "ZV") || (sym == "za" && kontext_ == "PFUEB") ||
        (zaVz && schuldner_ != 0 && Kennzahl(satz_, eintrag::kSchuldner) != schuldner_ &&
         kontext_ != "PFUEB") ||
        (zaVz && grenzeAnders))
      return Weiter::Naechster;
    if (!((sym == "a1" && schuldner_ == 0) || (zaVz && schuldner_ != 0))) return Weiter::Naechster;
    if (markiert) return zaVz ? Weiter::Ende : Weiter::Naechster;
    summe_ += c_.Betrag(eintrag::kBetrag2);
    satz_[eintrag::kFordStat] = 'S';
    const uint16_t tag = Tag();
    if (!Aendern()) return Weiter::Fehler;
    if (zaVz) return Weiter::Ende;
    datumFeld7_ = tag;
    return Weiter::Naechster;
  }

  // Sub-mode 2: the marked entries booked: an open one becomes the entry of the transferred
  // claim ("el") at the new date; a taken-over one is copied under the next of the counters
  // settled before the walk, the copy marked with the entry's own counter, and the entry itself
  // is booked under its counter ("ERLEDIG ").
  Weiter Buchen(const std::string& sym) {
    if (Stand() != 'S' || sym == "a9") return Weiter::Naechster;
    if (Uebernommen() && !WirdKopiert()) return Weiter::Naechster;
    if (Uebernommen() && uebernahmen_.SchonGebucht(satz_)) {
      ++schonGebucht_;
      return Weiter::Naechster;
    }
    ++gebucht_;
    const uint16_t tag = Tag(), zaehler = Zaehler(),
                   ustSatz = WortKennzahl(satz_, eintrag::kUstSatz);
    const int32_t schuldner = Kennzahl(satz_, eintrag::kSchuldner);
    const std::string text(satz_ + eintrag::kText, kTextKopie);
    auto zurueck = [&] {
      if (Kennzahl(satz_, eintrag::kSchuldner) != schuldner) {
        std::memcpy(satz_ + eintrag::kSchuldner, &schuldner, 4);
        std::memcpy(satz_ + eintrag::kText, text.data(), kTextKopie);
      }
      SetzeWort(eintrag::kUstSatz, ustSatz);
      SetzeWort(eintrag::kZaehler, zaehler);
    };
    if (!Uebernommen()) {
      c_.SetzeBetrag(eintrag::kBetrag2, betragF_);
      SetzeWort(eintrag::kTag, datumL_);
      c_.MaskeInSatz();
      std::memcpy(satz_ + eintrag::kSymbol, "el", 2);
      satz_[eintrag::kFordStat] = '1';
      satz_[eintrag::kMaskenZeichen] = ReadText(c_.Mask(), 0, c_.Feld(8), 2).c_str()[0];
      satz_[eintrag::kBuchStat] = ' ';
      zurueck();
      if (!Aendern()) return Weiter::Fehler;
      Schluessel(tag, zaehler);
      return Weiter::Gefunden;
    }
    SetzeWort(eintrag::kZaehler, naechsteKopie_++);
    einmal::Uebernahmen::MitKopieMarke(satz_, zaehler);
    c_.KopfInSchluessel(8);
    if (c_.Operation(ISAM_INSERT) != ISAM_OK) return Fehler(kMsgNotInserted), Weiter::Fehler;
    Schluessel(tag, zaehler);
    if (c_.Lesen() != ISAM_OK) return Fehler(kMsgNotFound), Weiter::Fehler;
    if (c_.Operation(ISAM_DELETE) != ISAM_OK) return Fehler(kMsgNotDeleted), Weiter::Fehler;
    c_.MaskeInSatz();
    std::memcpy(satz_ + eintrag::kErledigt, eintrag::kErledigtMarke.data(),
                eintrag::kErledigtMarke.size());
    zurueck();
    c_.KopfInSchluessel(8);
    if (c_.Operation(ISAM_INSERT) != ISAM_OK) return Fehler(kMsgNotInserted), Weiter::Fehler;
    // The copy stays behind as the origin of the booked entry; where the walk meets it later,
    // it finds it booked.
    uebernahmen_.Gebucht(zaehler);
    alterZaehler_ = zaehler;
    Schluessel(tag, zaehler);
    if (c_.Operation(ISAM_GET_GREATER_OR_EQUAL) != ISAM_OK) return Weiter::Ende;
    return Weiter::Naechster;
  }

  // Sub-mode 3: the marked claim closed, or split into net and VAT.
  Weiter Schliessen(const std::string& sym) {
    if (Stand() != 'S' || (sym != "a1" && sym != "za" && sym != "vz")) return Weiter::Naechster;
    if (sym == "vz") {
      satz_[eintrag::kFordStat] = '1';
      for (int offset : {eintrag::kBetrag1, eintrag::kBetrag2, eintrag::kBetrag3, eintrag::kBetrag4,
                         eintrag::kNetto, eintrag::kNettoOffen, eintrag::kUst})
        c_.SetzeBetrag(offset, 0);
    } else if (sym == "a1" && betragF_ == 0 && !keinSplit_) {
      satz_[eintrag::kFordStat] = '1';
      std::memcpy(satz_ + eintrag::kSymbol, "ap", 2);
      if (Uebernommen()) std::memcpy(satz_ + eintrag::kBuchSymb, "RAP", 3);
      const double netto = c_.Betrag(eintrag::kNettoOffen);
      // The VAT at the entry's rate to the hundredth (19,5 % for 1950, not the whole 19 %).
      const double ust =
          CentRunden(netto * UstProzent(UstSatzHundertstel(satz_, c_.Tabelle())) / 100);
      c_.SetzeBetrag(eintrag::kNetto, netto);
      c_.SetzeBetrag(eintrag::kBetrag2, netto + ust);
      c_.SetzeBetrag(eintrag::kUst, ust);
      netto_ = c_.Betrag(eintrag::kBetrag2) - ust;
      for (int offset :
           {eintrag::kBetrag1, eintrag::kBetrag3, eintrag::kBetrag4, eintrag::kNettoOffen})
        c_.SetzeBetrag(offset, 0);
    } else {
      std::memcpy(satz_ + eintrag::kSymbol, "a9", 2);
      satz_[eintrag::kFordStat] = '0';
    }
    return Aendern() ? Weiter::Naechster : Weiter::Fehler;
  }

  // Sub-mode 4: the marks taken back; the taken-over entries add up and get the kind of field 8.
  Weiter Zuruecknehmen() {
    if (Stand() != 'S') return Weiter::Naechster;
    satz_[eintrag::kFordStat] = '1';
    if (Uebernommen()) {
      summe_ += c_.Betrag(eintrag::kBetrag2);
      std::string art = ReadText(c_.Mask(), 0, c_.Feld(8), 4);
      art.resize(3, ' ');
      std::memcpy(satz_ + eintrag::kBuchSymb, art.data(), 3);
    }
    return Aendern() ? Weiter::Naechster : Weiter::Fehler;
  }

  // What the sub-mode writes into the mask once its step stands. A booking (sub-mode 2) that
  // books no taken-over entry writes 0 as its old counter, so that the counter of a booking
  // before never stands as this one's. The claim's date of sub-mode 1 stays where no open claim
  // is taken: the field is the new date that the clerk gives the booking.
  void Abschliessen() {
    if (datumFeld7_) WriteDate(c_.Mask(), 0, c_.Feld(7), *datumFeld7_);
    if (teil_ == 2) WriteLong(c_.Mask(), 0, c_.Feld(9), alterZaehler_ ? *alterZaehler_ : 0);
    if (teil_ == 1 || teil_ == 4) WriteDouble(c_.Mask(), 0, c_.Feld(5), summe_);
    if (teil_ == 2 && gebucht_ == 0) WriteDouble(c_.Mask(), 0, c_.Feld(5), 0);
    if ((teil_ == 3 || teil_ == 5) && netto_) WriteDouble(c_.Mask(), 0, c_.Feld(5), *netto_);
  }

  const EinstellAufruf& c_;
  char* satz_;
  int32_t konto_ = 0;
  std::string fk_;
  int teil_ = 0;
  int ergebnis_ = kFailed;
  bool keinSplit_ = false;
  double betragF_ = 0;
  uint16_t datumL_ = 0;
  std::string kontext_;
  int32_t schuldner_ = 0;
  int32_t grenze_ = 0;
  double summe_ = 0;
  int gebucht_ = 0;
  int schonGebucht_ = 0;        // marked entries found booked already (sub-mode 2)
  uint16_t naechsteKopie_ = 0;  // the counter of the next copy (sub-mode 2)
  std::optional<double> netto_;
  std::optional<uint16_t> datumFeld7_;    // the claim's date for field item 7 (sub-mode 1)
  std::optional<uint16_t> alterZaehler_;  // the old counter for field item 9 (sub-mode 2)
  einmal::Uebernahmen uebernahmen_;       // what the account holds booked (sub-mode 2)
};

}  // namespace

// Items: 4 the claim account, 5 a total, the amount of the claim or the agreed amount (by
// sub-mode), 6 the sub-mode 1 to 5, 7 to 9 by sub-mode (see Uebergang). Each sub-mode is one
// step: a failed write is reported, undoes the step and gives 1000, and the mask receives no
// partial total.
int ForderungsUebergang(const EinstellAufruf& c) {
  if (c.Fehler()) return c.Fehler();
  return Uebergang(c).Ausfuehren();
}

}  // namespace kvi::zv
