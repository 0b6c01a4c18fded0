// The steps of KaViZvZinsSuchen: the items of the mode, the interest items of the claims
// account, the completed claim designation, the interest text and the ".ANA" file.
#include "enforce32/claim_texts/claim_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/mask_function.h"
#include "enforce32/amounts/amount_text.h"
#include "enforce32/amounts/field_numbers.h"
#include "enforce32/amounts/office_currency.h"
#include "enforce32/attachment/attachment_file.h"
#include "enforce32/attachment/claim_blocks.h"
#include "enforce32/claim_texts/interest_text.h"
#include "enforce32/claims_account/claims_account.h"
#include "isamdb/status.h"
#include "officecore3/officecore3.h"

namespace kvi::zv::zinstext {

namespace {

constexpr char kNichtGeoeffnet[] = "Datei kann nicht geöfnet werden";
constexpr char kOhneAnlage[] =
    "Der Zinstext passt nicht in das Feld, und für die Anlage fehlen im Aufruf das Feld des "
    "Aktenzeichens und der Namensteil der Datei. Es wurde nichts geändert.";
constexpr std::size_t kBezeichnung = 350;
constexpr std::size_t kBezeichnungVoll = 249;
constexpr double kPauschaleErlGebuehren = 10000.00;

// An amount text of `breite` characters with 2 decimals, without its first `weg` characters;
// "" when it does not fit (the amounts are checked before, so that does not happen).
std::string BetragText(double betrag, int breite, std::size_t weg = 0) {
  char text[32] = {};
  if (!BetragOhnePunkt(text, breite, betrag, 2)) return "";
  return std::string(text).substr(std::min(weg, std::strlen(text)));
}

// Puts `text` at `spalte` of a designation of 350 characters; what lies beyond is cut.
void Setzen(std::string& zeile, std::size_t spalte, const std::string& text) {
  if (spalte >= zeile.size()) return;
  zeile.replace(spalte, std::min(text.size(), zeile.size() - spalte), text, 0,
                std::min(text.size(), zeile.size() - spalte));
}

// The end of a designation: the first place where two NULs or five blanks begin, at most 350.
std::size_t BezeichnungsEnde(const std::string& text) {
  const std::size_t blanks = text.find("     ");
  return std::min({blanks, text.size(), kBezeichnung});
}

class Lauf {
 public:
  Lauf(CKVI_Window* mask, const Args& args, Modus modus)
      : mask_(mask), args_(args), modus_(modus), altmb_(modus == Modus::Altmb) {}

  int Ausfuehren() {
    // The items of the mode; amounts that can not be taken are refused before anything is
    // written.
    konto_ = MaskenKennzahl(mask_, 0, args_.Field(0));
    kontoKz_ = ReadText(mask_, 0, args_.Field(1), 3);
    kontoKz_.resize(2, ' ');
    const int fordFeld = args_.Field(altmb_ ? 10 : 5);
    const int zinsFeld = args_.Field(altmb_ ? 11 : 6);
    ford_ = FieldObject<CKVI_FORD_MB>(mask_, 0, fordFeld);
    // The text takes the damages and arrears out of the block; a refused call leaves them there.
    KeepUntilKept<CKVI_FORD_MB>(MaskenKennzahl(mask_, 0, fordFeld));
    zins_ = FieldObject<CKVI_ZINS_MB>(mask_, 0, zinsFeld);
    // A field of 0 gives no block (the account's own principals count); a handle that is stale
    // or of another type gives an empty one.
    zinsblock_ = MaskenKennzahl(mask_, 0, zinsFeld) != 0;
    const int waehrungItem = altmb_ ? 12 : 7;
    if (args_.Has(waehrungItem)) {
      waehrung_ = ReadText(mask_, 0, args_.Field(waehrungItem), 4);
      waehrung_.resize(3, ' ');
    }
    umrechnen_ = waehrung_.rfind("EUR", 0) == 0 && Buchwaehrung() == kBuecherDM;

    double rest = 0;
    double scheck = 0;
    if (altmb_) {
      if (!FeldZahl(mask_, args_.Field(9), "Die Restforderung", kBetragAbNull, rest))
        return kFailed;
      if (args_.Has(13) && ReadText(mask_, 0, args_.Field(13), 7).rfind("SCHECK", 0) == 0) {
        if (!FeldZahl(mask_, args_.Field(14), "Der Scheckbetrag", kBetragAbNull, scheck))
          return kFailed;
      }
    }
    if (ford_ && !BlockBetraegePassen()) return kFailed;
    if (altmb_ && !SpaltenPassen(rest, scheck)) return kFailed;
    std::string dateiName;
    const int aktenzeichenItem = altmb_ ? 5 : 8;
    if (altmb_ || (args_.Has(8) && args_.Has(9))) {
      const std::optional<std::string> name =
          anlage::DateiNameDerMaske(mask_, args_.Text(altmb_ ? 6 : 9), args_.Field(1),
                                    args_.Field(aktenzeichenItem), anlage::kErgaenzung);
      if (!name) return kFailed;
      dateiName = *name;
    }

    // Step 3: the interest items of the claims account.
    if (int result = EintraegeSammeln(); result != kDone) return result;
    // Step 4: the continued claim designation.
    std::optional<std::string> fortsetzung;
    if (altmb_) {
      int status = 0;
      fortsetzung = konto::Fortsetzung(mask_, konto_, kontoKz_, status);
      if (status == konto::kKeinPuffer) return Abweisen(mask_, kMsgSecondBuffer, " ", kDone);
      if (status != 0 && status != ISAM_KEY_NOT_FOUND) {
        mask_->KVI_IsamError(Owner(mask_), status, "MAND3ZU2");
        return kDone;
      }
      if (fortsetzung) anlageNoetig_ = true;
    }

    // Step 2: the claim designation completed (written below, after every read).
    std::optional<std::string> bezeichnung;
    bool zuLang = false;
    if (altmb_ && (rest > 0 || scheck > 0))
      bezeichnung = BezeichnungErgaenzen(rest, scheck, zuLang);
    const std::string antragsteller = altmb_ ? ReadText(mask_, 0, args_.Field(7), 999) : "";
    if (!antragsteller.empty()) anlageNoetig_ = true;

    // Steps 5 to 9: the interest text.
    Zinstext text(waehrung_);
    for (const std::string& eintrag : eintraege_) text.Eintrag(eintrag);
    text.Abschliessen();
    if (text.HatLangtext() && altmb_) anlageNoetig_ = true;
    if (modus_ == Modus::PfuebHeute) text.HeuteEinsetzen(KVI_Datum().KVI_GetCurrentDateAsJulian());
    if (text.HatEintraege()) {
      if (altmb_ && ford_ && ford_->zinsRueckstand > 0 && ford_->kennung[0] != '1')
        text.AufgelaufeneZinsen(BetragText(Betrag(ford_->zinsRueckstand), 12, 2));
      text.Zusatz(ReadText(mask_, 0, args_.Field(2), 21));
    }

    // A text that does not fit the field needs its attachment: without the items that name it
    // the text would be lost behind "s.Anlage".
    if (text.HatLangtext() && dateiName.empty()) {
      Verweigern(mask_, kOhneAnlage, kFailed, "Fehler");
      return kFailed;
    }

    // Step 10: the fields.
    if (bezeichnung) WriteText(mask_, 0, args_.Field(8), *bezeichnung);
    if (scheck > 0 && args_.Has(15)) WriteDouble(mask_, 0, args_.Field(15), scheck / 300);
    WriteText(mask_, 0, args_.Field(3), text.Zeile());

    // Step 11: the supplementary attachment.
    int result = kDone;
    if ((anlageNoetig_ || zuLang || text.HatLangtext()) && !dateiName.empty())
      result = AnlageSchreiben(dateiName, antragsteller, fortsetzung, zuLang, rest, text);
    // Step 12: the blocks released once the call has kept its work; their fields keep the stale
    // handles.
    ReleaseWhenKept(MaskenKennzahl(mask_, 0, fordFeld));
    ReleaseWhenKept(MaskenKennzahl(mask_, 0, zinsFeld));
    return result;
  }

 private:
  // An amount of the account or the blocks in the form's currency: converted from DM when the
  // form asks for EUR in an office with DM books, rounded to cents through its text.
  double Betrag(double betrag) const { return umrechnen_ ? EuroAusDm(betrag) : betrag; }

  bool BlockBetraegePassen() {
    for (const auto& [was, betrag] : {std::pair{"Der Zinsrückstand", ford_->zinsRueckstand},
                                      std::pair{"Die Erledigungsgebühren", ford_->schaden1}})
      if (!ZahlImBereich(mask_, was, betrag, -kHoechsterBetrag, kHoechsterBetrag)) return false;
    return true;
  }

  // The amounts of the dunning application stand in columns narrower than their 12-character
  // text: the remaining claim and the fees behind the designation in 11, the interest arrears in
  // 10, the cheque commission in 9. An amount that would lose a leading digit there is refused.
  bool SpaltenPassen(double rest, double scheck) {
    constexpr double kElfStellen = 99'999'999.99;
    constexpr double kZehnStellen = 9'999'999.99;
    constexpr double kNeunStellen = 999'999.99;
    if (!ZahlImBereich(mask_, "Die Restforderung", Betrag(rest), 0, kElfStellen)) return false;
    if (ford_ && ford_->schaden1 > 0 && ford_->schaden1 != kPauschaleErlGebuehren &&
        !ZahlImBereich(mask_, "Die Erledigungsgebühren", Betrag(ford_->schaden1), 0, kElfStellen))
      return false;
    if (ford_ && ford_->zinsRueckstand > 0 &&
        !ZahlImBereich(mask_, "Der Zinsrückstand", Betrag(ford_->zinsRueckstand), 0, kZehnStellen))
      return false;
    return scheck <= 0 ||
           ZahlImBereich(mask_, "Die Scheckprovision", scheck / 300, 0, kNeunStellen);
  }

  // Step 3: one interest item per interest entry of the claims-account code; an entry that the
  // interest block (when there is one) does not hold is passed over. An item names the invoice
  // of the claim its entry belongs to, whichever claim the account lists last before it (the
  // entries go by date: the interest of a first claim often follows a second claim).
  int EintraegeSammeln() {
    std::map<uint16_t, std::string> rechnungen;
    struct Posten {
      Zinsposten p;
      uint16_t lfdNr;
      uint16_t forderung;  // the entry number of its claim
    };
    std::vector<Posten> posten;
    std::string abgelehnt;
    const int status = konto::EintraegeLesen(
        mask_, konto_, konto::kForderungenUndZinsen, [&](const konto::Eintrag& e) {
          if (e.lfdNr == 0 || e.kontoKz != kontoKz_ || e.mahnKonto != '1') return true;
          if (e.art == konto::kForderung) {
            rechnungen[e.lfdNr] = e.rechnungsNr;
            return true;
          }
          Zinsposten p;
          p.kapital = e.kapital;
          p.beginn = e.tag;
          if (zinsblock_) {
            const ZinsMbEintrag* block = nullptr;
            if (zins_)
              for (const ZinsMbEintrag& z : zins_->eintraege)
                if (z.lfdNr == e.lfdNr) block = &z;
            if (!block) return true;
            p.kapital = block->kapital;
            p.beginn = block->beginn;
          }
          if (!(p.kapital > 0)) return true;
          p.kapital = Betrag(p.kapital);
          p.satz = e.satz / 100.0;
          p.art = e.zinsArt;
          p.mindestsatz = e.mindestSatz;
          p.ende = e.ende;
          posten.push_back({p, e.lfdNr, e.zuordnung});
          return true;
        });
    for (auto& [p, lfdNr, forderung] : posten) {
      if (const auto r = rechnungen.find(forderung); r != rechnungen.end() && forderung != 0)
        p.rechnung = r->second;
      const std::optional<std::string> eintrag = Zinseintrag(p);
      if (!eintrag) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "Der Zinseintrag Nr. %u passt nicht in den Zinstext (Zinssatz höchstens "
                      "5, Betrag höchstens 12 Stellen). Es wurde nichts geändert.",
                      static_cast<unsigned>(lfdNr));
        abgelehnt = text;
        break;
      }
      eintraege_.push_back(*eintrag);
    }
    if (status == konto::kKeinPuffer) return Report(mask_, kMsgSecondBuffer, " ");
    if (status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE) return kFailed;
    if (status != 0) {
      mask_->KVI_IsamError(Owner(mask_), status, "MAND3");
      return kFailed;
    }
    if (!abgelehnt.empty()) {
      Verweigern(mask_, abgelehnt, kFailed, "Fehler");
      return kFailed;
    }
    return kDone;
  }

  // Step 2: the remaining claim, the fees, the interest arrears and the cheque commission
  // behind the claim designation; none when the designation ends beyond 249 (the amounts then go
  // to the attachment).
  std::optional<std::string> BezeichnungErgaenzen(double rest, double scheck, bool& zuLang) {
    std::string text = ReadText(mask_, 0, args_.Field(8), kBezeichnung + 1);
    std::size_t ende = BezeichnungsEnde(text);
    // The cheque commission that an earlier call placed right behind the designation is no
    // part of it: the designation ends before its "zzgl", and the commission is placed there
    // again, once.
    if (const std::size_t q = text.find("Scheckprovision 1/3%");
        q != std::string::npos && q >= 18 && text.compare(q - 17, 4, "zzgl") == 0 &&
        q - 17 <= ende + 1)
      ende = q - 18;
    if (ende > kBezeichnungVoll) {
      zuLang = true;
      anlageNoetig_ = true;
      return std::nullopt;
    }
    text.resize(ende);
    text.resize(kBezeichnung, ' ');
    std::size_t weiter = ende + 1;
    if (rest > 0) {
      Setzen(text, 250, "Restforderung nach bezahlter");
      Setzen(text, 278, BetragText(Betrag(rest), 12, 1));
      Setzen(text, 290, waehrung_);
      weiter = 294;
    }
    if (ford_ && ford_->schaden1 > 0 && ford_->schaden1 != kPauschaleErlGebuehren) {
      Setzen(text, 294, "zzgl Erl.Gebühren");
      Setzen(text, 311, BetragText(Betrag(ford_->schaden1), 12, 1));
      Setzen(text, 323, waehrung_);
      ford_->schaden1 = 0;
      weiter = 327;
    }
    if (ford_ && ford_->zinsRueckstand > 0 && ford_->kennung[0] == '1') {
      Setzen(text, weiter, "zzgl Zinsen");
      Setzen(text, weiter + 11, BetragText(Betrag(ford_->zinsRueckstand), 12, 2));
      Setzen(text, weiter + 22, waehrung_);
      ford_->zinsRueckstand = 0;
      weiter += 26;
    }
    if (scheck > 0) {
      Setzen(text, weiter, "zzgl");
      Setzen(text, weiter + 4, BetragText(scheck / 300, 9));
      Setzen(text, weiter + 14, waehrung_);
      Setzen(text, weiter + 17, "Scheckprovision 1/3%");
    }
    return text;
  }

  // Step 11: the ".ANA" file anew: the header and the sections.
  int AnlageSchreiben(const std::string& name, const std::string& antragsteller,
                      const std::optional<std::string>& fortsetzung, bool zuLang, double rest,
                      const Zinstext& text) {
    // A folder under the file's name can not be opened as the file.
    const DWORD art = GetFileAttributesA(name.c_str());
    if (art != INVALID_FILE_ATTRIBUTES && (art & FILE_ATTRIBUTE_DIRECTORY)) {
      Verweigern(mask_, kNichtGeoeffnet, kFailed, "Error", MB_OK);
      return kFailed;
    }
    // The supplement is made anew in memory and put in place whole: a failed write leaves the
    // file as it stood, never cut short.
    std::unique_ptr<anlage::Schreiber> datei = anlage::Schreiber::Fortschreiben(name, "");
    const int aktenzeichenItem = altmb_ ? 5 : 8;
    datei->KopfWennNoetig(ReadText(mask_, 0, args_.Field(aktenzeichenItem), 13), kontoKz_);
    // A section: its heading at column 25, its text cut into lines of 78 characters (a single
    // NUL inside the text as a blank, so that it does not end the line), the lines after it and
    // a blank line.
    auto abschnitt = [&](const char* ueberschrift, std::string inhalt,
                         const std::vector<anlage::Zeile>& danach) {
      std::replace(inhalt.begin(), inhalt.end(), '\0', ' ');
      datei->Schreiben(anlage::Zeile().Setzen(25, ueberschrift));
      for (std::size_t i = 0; i < inhalt.size(); i += anlage::kZeilenBreite)
        datei->Schreiben(anlage::Zeile().Setzen(0, inhalt.substr(i, anlage::kZeilenBreite)));
      for (const anlage::Zeile& zeile : danach) datei->Schreiben(zeile);
      datei->Leerzeile();
    };
    if (altmb_) abschnitt("ANTRAGSTELLER (ERGÄNZUNG)", antragsteller, {});
    if (altmb_ && (fortsetzung || zuLang)) {
      std::vector<anlage::Zeile> betraege;
      if (zuLang && rest > 0)
        betraege.push_back(anlage::Zeile()
                               .Setzen(0, "Restforderung nach bezahlter")
                               .Setzen(28, BetragText(Betrag(rest), 12))
                               .Setzen(40, waehrung_));
      if (ford_ && ford_->schaden1 > 0 && ford_->schaden1 != kPauschaleErlGebuehren) {
        betraege.push_back(anlage::Zeile()
                               .Setzen(0, "zzgl Erl.Gebühren")
                               .Setzen(17, BetragText(Betrag(ford_->schaden1), 12))
                               .Setzen(30, waehrung_));
        ford_->schaden1 = 0;
      }
      if (ford_ && ford_->zinsRueckstand > 0 && ford_->kennung[0] == '1')
        betraege.push_back(anlage::Zeile()
                               .Setzen(0, "zzgl Zinsen")
                               .Setzen(11, BetragText(Betrag(ford_->zinsRueckstand), 12, 2))
                               .Setzen(22, waehrung_));
      abschnitt("ANSPRUCH (ERGÄNZUNG)", fortsetzung.value_or(""), betraege);
    }
    if (text.HatLangtext()) abschnitt("ZINSEN (ERGÄNZUNG)", text.Langtext(), {});
    switch (datei->Einsetzen()) {
      case anlage::Schreiber::Einsetzung::Gut:
        return kDone;
      case anlage::Schreiber::Einsetzung::NichtGeoeffnet:
        Verweigern(mask_, kNichtGeoeffnet, kFailed, "Error", MB_OK);
        return kFailed;
      case anlage::Schreiber::Einsetzung::NichtGeschrieben:
        break;
    }
    Verweigern(mask_, anlage::kNichtGeschrieben, kFailed, "Error", MB_OK);
    return kFailed;
  }

  CKVI_Window* mask_;
  const Args& args_;
  Modus modus_;
  bool altmb_;
  int32_t konto_ = 0;
  std::string kontoKz_;
  std::string waehrung_ = "DM ";
  bool umrechnen_ = false;
  CKVI_FORD_MB* ford_ = nullptr;
  CKVI_ZINS_MB* zins_ = nullptr;
  bool zinsblock_ = false;
  std::vector<std::string> eintraege_;
  bool anlageNoetig_ = false;
};

}  // namespace

int ZinsTextBilden(CKVI_Window* mask, const Args& args, Modus modus) {
  return Lauf(mask, args, modus).Ausfuehren();
}

}  // namespace kvi::zv::zinstext
