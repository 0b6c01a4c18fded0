// KaViZvAnspruchBilden: adds the designation of the claim entered in the mask, or rebuilds the
// whole designation from the claim list ("UPD"), from the designations of the claim kinds (the
// ANSPRUCH records of ZVKONST) and of other claims (their supplements in MAND3ZU).
//
// Items: 0 key number of the bound record, 1 name of the mask's transfer definition, 2 data path
// of the bound record, 3 field with the claim's designation, 4 its number, 5 its date, 6 the mark
// ('N' adds number and date), 7 the claim's catalogue number, 8 the operation ("UPD" rebuilds),
// 9 the claim list, 10 the list layout ("COPY": catalogue number in columns 2-3, date in 12-21,
// number in 70-89, and the result copied into the field of item 11), 12 optional field with the
// text that takes the place of a placeholder "[x".
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/mask_function.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "enforce32/taken_once/taken_once.h"
#include "officecore3/dates.h"

namespace kvi::zv::anspruch {

namespace {

// The bound record: key in its first 6 bytes (account number and claims-account code), the
// designation in bytes 26-375, and at 493 the mark 'T' that forbids rebuilding.
constexpr std::size_t kSchluessel = 6;
constexpr std::size_t kBezeichnung = 26;
constexpr std::size_t kBezeichnungLaenge = 350;
constexpr std::size_t kSperre = 493;
constexpr std::size_t kSatzMindestens = kSperre + 1;

// MAND3ZU2: the continuation from byte 6 up to byte 1199; nothing more is added once it reaches
// 1100 characters.
constexpr const char* kFortsetzung = kvi::tabelle::kMAND3ZU2;
constexpr const char* kFortsetzungSatz = kvi::tabelle::kMAND3ZS2;
constexpr std::size_t kFortsetzungText = 6;
constexpr std::size_t kFortsetzungLaenge = 1200;
constexpr std::size_t kFortsetzungVoll = 1100;

// The designations of the claim kinds: ZVKONST records keyed " ((ANS   " and the catalogue
// number, the designation from byte 91.
constexpr const char* kKonstanten = kvi::tabelle::kZVKONST;
constexpr const char* kAnspruchSatz = kvi::tabelle::kANSPRUCH;
constexpr char kAnspruchPraefix[] = " ((ANS   ";
constexpr std::size_t kAnspruchText = 91;

// The supplement of an other claim: its designation from byte 6, at most 300 characters.
constexpr const char* kZusatz = kvi::tabelle::kMAND3ZU;
constexpr const char* kZusatzSatz = kvi::tabelle::kMAND3ZUS;
constexpr std::size_t kZusatzText = 6;
constexpr std::size_t kZusatzLaenge = 300;

constexpr int kNichtGefunden = -1;

constexpr char kZuLang[] =
    "Die Anspruchsbezeichnung passt nicht mehr in den Zusatzdatensatz (höchstens 1100 Zeichen). "
    "Bitte kürzen Sie die Bezeichnung; es wurde nichts geändert.";

// The end of a text: after its last non-blank character that five blanks follow, or at a NUL;
// at most `hoechstens`.
std::size_t TextEnde(const char* text, std::size_t hoechstens) {
  for (std::size_t i = 0; i < hoechstens; ++i) {
    if (text[i] == '\0') return i;
    std::size_t blanks = 0;
    while (blanks < 5 && i + blanks < hoechstens && text[i + blanks] == ' ') ++blanks;
    if (blanks == 5) return i;
  }
  return hoechstens;
}

std::string Text(const std::string& text) {
  return text.substr(0, TextEnde(text.c_str(), text.size()));
}

// The date of a day number as "TT.MM.JJJJ"; "" for none (0 counts as none).
std::string DatumText(unsigned short tag) {
  if (tag == 0) tag = KVI_NO_DATE;
  char text[11] = {};
  JulianDateToString(text, 10, tag);
  return text[3] != ' ' ? text : "";
}

// One line of the claim list, in the layout of item 10.
struct Forderung {
  std::string katalog;
  std::string datum;
  std::string nummer;
  uint16_t eintrag = 0;
};

// Whether the last claim of a designation (its part after the last " und ") is of the kind whose
// designation is `art`: it begins with that designation and a blank (its number or " vom "). A
// further claim of a kind is joined as ", Nr. ..." only behind a claim of that kind; behind a
// claim of another kind it would read as one more of that other kind.
bool LetzterVonArt(std::string_view text, std::string_view art) {
  if (text.empty() || art.empty()) return false;
  const std::size_t und = text.rfind(" und ");
  const std::string_view letzter = und == std::string_view::npos ? text : text.substr(und + 5);
  return letzter.size() > art.size() && letzter.starts_with(art) && letzter[art.size()] == ' ';
}

std::string Spalten(const std::string& zeile, std::size_t ab, std::size_t breite) {
  std::string teil = ab < zeile.size() ? zeile.substr(ab, breite) : "";
  teil.resize(breite, ' ');
  return teil;
}

// The claims of the list; none (after the message) when item 9 names no list, or when the entry
// number of a line, at 90 up to the first blank behind it, is no number of an entry.
std::optional<std::vector<Forderung>> Forderungen(CKVI_Window* mask, int feld, bool kopie) {
  std::vector<Forderung> liste;
  FieldInfo info(mask, 0, feld);
  TListBox* list = info ? info.List() : nullptr;
  // Without the list the designation would be built from the mask's claim alone: a rebuild
  // stored it so, and the other claims of the designation were lost.
  if (!list) {
    ListeFehlt(mask, 9, 0);
    return std::nullopt;
  }
  for (int i = 0; i < list->GetCount(); ++i) {
    std::string zeile(static_cast<std::size_t>(std::max(0, list->GetStringLen(i))) + 1, '\0');
    list->GetString(zeile.data(), i);
    zeile.resize(std::strlen(zeile.c_str()));
    Forderung f;
    f.katalog = Spalten(zeile, kopie ? 2 : 0, 2);
    f.datum = Spalten(zeile, kopie ? 12 : 40, 10);
    f.nummer = Spalten(zeile, kopie ? 70 : 19, 20);
    std::string_view nummer = zeile.size() > 90 ? std::string_view(zeile).substr(90) : "";
    const std::size_t anfang = nummer.find_first_not_of(' ');
    nummer = anfang == std::string_view::npos
                 ? ""
                 : nummer.substr(anfang, nummer.find(' ', anfang) - anfang);
    const Geprueft<long> eintrag =
        AnzahlLesen(nummer, "Die Nummer des Eintrags der Forderung", {0, 0xFFFF});
    if (!eintrag) {
      AblehnungMelden(mask, eintrag.Fehler());
      return std::nullopt;
    }
    f.eintrag = static_cast<uint16_t>(*eintrag);
    liste.push_back(f);
  }
  return liste;
}

// The designation of the bound record, kept as a text of at most 350 characters.
class Bezeichnung {
 public:
  // Blanks at its end are no text: a designation of blanks is empty.
  explicit Bezeichnung(const char* satz)
      : text_(satz + kBezeichnung, TextEnde(satz + kBezeichnung, kBezeichnungLaenge)) {
    text_.erase(text_.find_last_not_of(' ') + 1);
  }
  std::size_t Ende() const { return text_.size(); }
  const std::string& Text() const { return text_; }
  void Setzen(const std::string& text) {
    text_ = text.substr(0, kBezeichnungLaenge);
    geaendert_ = true;
  }
  void Anhaengen(const std::string& text) { Setzen(text_ + text); }
  void Kuerzen(std::size_t laenge) { text_.resize(std::min(laenge, text_.size())); }
  // Back into the record, blank-filled to 350 when it changed; the blanks at its end become
  // NULs in any case.
  void Schreiben(char* satz) const {
    if (geaendert_) {
      std::memset(satz + kBezeichnung, ' ', kBezeichnungLaenge);
      std::memcpy(satz + kBezeichnung, text_.data(), text_.size());
    }
    for (std::size_t i = kBezeichnung + kBezeichnungLaenge - 1; i >= kBezeichnung; --i) {
      if (satz[i] != ' ') break;
      satz[i] = '\0';
    }
  }

 private:
  std::string text_;
  bool geaendert_ = false;
};

// The continuation record MAND3ZU2 of the bound record's key.
struct Fortsetzung {
  std::vector<char> satz;
  bool gefunden = false;
  std::string text;   // bytes 6 on, up to the first two NULs in a row
  bool voll = false;  // a continuation refused: it already reached 1100 characters

  // " und " and the text at the end of the continuation; a text that would pass its last byte
  // is refused like a full continuation, never cut.
  void Anhaengen(const std::string& teil) {
    const std::size_t neu = text.size() + 5 + teil.size();
    if (kFortsetzungText + text.size() >= kFortsetzungVoll ||
        neu > kFortsetzungLaenge - 1 - kFortsetzungText) {
      voll = true;
      return;
    }
    text += " und " + teil;
  }
};

// The run of one call: the bound record, its designation and the records it reads.
class Lauf {
 public:
  Lauf(CKVI_Window* mask, const Args& args) : mask_(mask), args_(args) {}

  int Ausfuehren() {
    if (int result = GebundenLesen(); result != kDone) return result;
    const std::string d = NeueBezeichnung();
    const bool nummerUndDatum = ReadText(mask_, 0, args_.Field(6), 2)[0] == 'N';
    std::string katalog = ReadText(mask_, 0, args_.Field(7), 3);
    if (katalog.size() < 2) katalog.resize(2, ' ');
    const bool rebuild = ReadText(mask_, 0, args_.Field(8), 4) == "UPD";
    // KaViZvAnspruchBilden "UPD" builds the designation anew from the list: it takes nothing a
    // second time.
    static constexpr Erklaerung kNeuAufbau{
        Nahme::Nichts, "F3 F11", "", Ausnahme::MeldetUndGibtNull,
        "meldet einen Fehler der Fortsetzung oder des Antrags und gibt 0"};
    if (rebuild) UnterModusErklaeren(kNeuAufbau);
    const bool kopie = args_.Text(10) == "COPY";
    Bezeichnung bezeichnung(satz_->Data());
    std::optional<Fortsetzung> fortsetzung;

    if (!rebuild) {
      // A claim whose designation stands in the record or its continuation already is not
      // added a second time.
      if (int ergebnis = kDone; SchonDa(bezeichnung.Text(), d, ergebnis)) return ergebnis;
      // Add one claim: into the designation where it fits, else into the continuation.
      std::size_t v = 0;
      if (nummerUndDatum) {
        bool gleicheArt = false;
        const std::optional<std::vector<Forderung>> liste =
            Forderungen(mask_, args_.Field(9), true);
        if (!liste) return kFailed;
        for (const Forderung& f : *liste) gleicheArt |= f.katalog == katalog;
        // The designation itself decides what the new claim follows: a claim of its kind, or
        // one of another kind that the list holds as well.
        gleicheArt = gleicheArt && LetzterVonArt(bezeichnung.Text(), art_);
        if (gleicheArt && d.size() >= 3) {
          for (std::size_t p = std::min(d.size() - 3, d.size() >= 12 ? d.size() - 12 : 0);; --p) {
            if (d.compare(p, 3, "vom") == 0) {
              v = p;
              break;
            }
            if (p == 0) break;
          }
        }
      }
      // What the designation takes: the claim itself into an empty one, else " und " and the
      // claim, or ", " and the number and date of a further claim of its kind. It goes whole
      // into the designation where that holds it, else into the continuation; no claim is cut
      // or left out.
      const std::size_t e = bezeichnung.Ende();
      std::string teil = d;
      if (e != 0 && d.compare(v, 3, "vom") != 0) {
        teil = " und " + d.substr(v);
      } else if (e != 0) {
        const std::string datum = d.substr(v + 4);
        teil = ", " + (nummer_.empty() ? datum : "Nr. " + nummer_ + " vom " + datum);
      }
      if (teil.size() <= kBezeichnungLaenge - e) {
        bezeichnung.Anhaengen(teil);
      } else if (e == 0) {
        return ZuLang(d);
      } else {
        fortsetzung = FortsetzungLesen();
        if (!fortsetzung) return kDone;
        fortsetzung->Anhaengen(d);
      }
    } else if (satz_->Char(kSperre) != 'T') {
      // Rebuild from the claim list, which begins with the mask's claim.
      if (d.size() > kBezeichnungLaenge) return ZuLang(d);
      bezeichnung.Setzen(d);
      const std::optional<std::vector<Forderung>> liste = Forderungen(mask_, args_.Field(9), kopie);
      if (!liste) return kFailed;
      fortsetzung = FortsetzungLesen();
      if (!fortsetzung) return kDone;
      fortsetzung->text.clear();
      std::string vorige = katalog;
      for (const Forderung& f : *liste) {
        // A further claim of the same kind follows a line of that kind directly; an other claim
        // between them ends the run of the kind. It is joined as ", Nr. ..." only where the
        // designation ends with a claim of that kind (not at its start, nor behind a claim of
        // the kind that went into the continuation).
        const bool folgtSeinerArt = f.katalog == vorige;
        vorige = f.katalog;
        const std::size_t vorUnd = bezeichnung.Ende();
        if (vorUnd != 0) bezeichnung.Anhaengen(" und ");
        const std::size_t e = bezeichnung.Ende();
        if (f.katalog == "  ") {
          const std::optional<std::string> zusatz = SonstigerAnspruch(f.eintrag);
          if (!zusatz) return kDone;
          // A claim without its supplement adds nothing, not even its " und ".
          if (zusatz->empty()) {
            bezeichnung.Kuerzen(vorUnd);
            continue;
          }
          if (kBezeichnungLaenge - e < zusatz->size()) {
            fortsetzung->Anhaengen(*zusatz);
            bezeichnung.Kuerzen(vorUnd);
          } else {
            bezeichnung.Anhaengen(*zusatz);
          }
        } else {
          const std::optional<std::string> art = Anspruchsart(f.katalog);
          if (!art) return kDone;
          if (art->empty()) {
            bezeichnung.Kuerzen(vorUnd);
            continue;
          }
          const bool gleicheArt =
              folgtSeinerArt &&
              LetzterVonArt(std::string_view(bezeichnung.Text()).substr(0, vorUnd), *art);
          const std::string nummer = Text(f.nummer);
          std::string w = *art;
          if (f.nummer.compare(0, 5, "     ") != 0) w += " " + nummer;
          w += " vom " + f.datum;
          const std::size_t vom = w.find("vom", art->size());
          const std::string teil = gleicheArt && vom != std::string::npos ? w.substr(vom) : w;
          if (kBezeichnungLaenge - e < teil.size()) {
            fortsetzung->Anhaengen(w);
            bezeichnung.Kuerzen(vorUnd);
          } else if (teil.compare(0, 3, "vom") != 0) {
            bezeichnung.Anhaengen(teil);
          } else {
            bezeichnung.Kuerzen(vorUnd);
            if (vorUnd != 0) bezeichnung.Anhaengen(", ");
            bezeichnung.Anhaengen(nummer.empty() ? f.datum : "Nr. " + nummer + " vom " + f.datum);
          }
        }
      }
    }

    if (fortsetzung && fortsetzung->voll) {
      MessageWithCaption(mask_, kZuLang, "Meldung", MB_OK);
      return kDone;
    }
    bezeichnung.Schreiben(satz_->Data());
    if (kopie)
      WriteText(mask_, 0, args_.Field(11),
                std::string(satz_->Data() + kBezeichnung,
                            strnlen(satz_->Data() + kBezeichnung, kBezeichnungLaenge - 1)));
    return Speichern(fortsetzung, rebuild);
  }

 private:
  // Step 1: the bound record, read by the key of the mask's fields.
  int GebundenLesen() {
    char table[12] = {};
    char recordDefinition[33] = {};
    const std::string transfer = args_.Text(1);
    if (!CKVI_Rdm_KalvintaWnd::KVI_GetUebDe(mask_, transfer.c_str(), table, recordDefinition))
      return Report(mask_, kMsgNoTableMapping, " ");
    tabelle_ = table;
    satz_.emplace(mask_, table, recordDefinition, static_cast<int>(args_.Long(0)), args_.Text(2));
    if (satz_->Length() <= 0) return Report(mask_, kMsgSecondBuffer, " ");
    if (satz_->KeyLength() <= 0) return Report(mask_, kMsgNoKeyBuffer, " ", kNichtGefunden);
    // The designation and the mark lie at fixed offsets, also behind a shorter record.
    satz_->Reserve(static_cast<int>(kSatzMindestens));
    KVI_ueb_ed(mask_, transfer.c_str(), satz_->Data());
    std::memcpy(schluessel_, satz_->Data(), kSchluessel);
    satz_->SetKey(0, std::string_view(schluessel_, kSchluessel));
    const int status = satz_->Read(ISAM_GET_EQUAL);
    if (status == ISAM_KEY_NOT_FOUND) return kNichtGefunden;
    if (status != 0) {
      mask_->KVI_IsamError(Owner(mask_), status, table);
      return kFailed;
    }
    return kDone;
  }

  // Whether the claim `d` stands in the designation or its continuation already: as a whole
  // part between " und " and ", ", or, as a further claim of its kind, as ", Nr. ... vom ..."
  // (or ", " and its date) behind a part that begins with the designation of its kind. True
  // after the message (or a reported failure of the continuation's read, `ergebnis` then its
  // result).
  bool SchonDa(const std::string& bezeichnung, const std::string& d, int& ergebnis) {
    std::optional<Fortsetzung> fortsetzung = FortsetzungLesen();
    if (!fortsetzung) return true;
    const std::string weitere =
        datum_.empty() ? std::string()
                       : (nummer_.empty() ? datum_ : "Nr. " + nummer_ + " vom " + datum_);
    bool da = false;
    for (const std::string& text : {bezeichnung, fortsetzung->text}) {
      da = da || einmal::TeilStehtDa(text, d, {" und ", ", "});
      if (weitere.empty() || art_.empty()) continue;
      for (std::size_t ab = 0; !da && ab <= text.size();) {
        std::size_t ende = text.find(" und ", ab);
        if (ende == std::string::npos) ende = text.size();
        const std::string_view teil = std::string_view(text).substr(ab, ende - ab);
        da = LetzterVonArt(teil, art_) && einmal::TeilStehtDa(teil, weitere, {", "});
        ab = ende + 5;
      }
    }
    if (!da) return false;
    einmal::NichtsNeues(mask_, "Der Anspruch \"" + d + "\" steht bereits in der Bezeichnung.");
    ergebnis = kDone;
    return true;
  }

  // A claim that begins the designation and is longer than it: refused, nothing written.
  int ZuLang(const std::string& d) {
    return Abgelehnt(mask_, "Die Bezeichnung des Anspruchs ist mit Nummer und Datum " +
                                std::to_string(d.size()) +
                                " Zeichen lang; die Anspruchsbezeichnung fasst höchstens 350. "
                                "Bitte kürzen Sie die Bezeichnung; es wurde nichts geändert.");
  }

  // Steps 2 and 3: the new designation of the mask, its placeholder replaced, with number and
  // date for the mark 'N'.
  std::string NeueBezeichnung() {
    std::string d = Text(ReadText(mask_, 0, args_.Field(3), kBezeichnungLaenge + 1));
    if (args_.Has(12)) {
      const std::size_t platzhalter = d.find('[');
      if (platzhalter != std::string::npos)
        d.replace(platzhalter, 2, Text(ReadText(mask_, 0, args_.Field(12), 21)));
    }
    art_ = d;
    nummer_ = Text(ReadText(mask_, 0, args_.Field(4), 21));
    if (ReadText(mask_, 0, args_.Field(6), 2)[0] == 'N') {
      if (!nummer_.empty()) d += " " + nummer_;
      datum_ = DatumText(ReadDate(mask_, 0, args_.Field(5)));
      if (!datum_.empty()) d += " vom " + datum_;
    }
    return d;
  }

  // A record of a table read by get equal on a key of the office database; none after a
  // reported failure (record length 0: 14249; a read that fails otherwise than "not found").
  std::optional<std::vector<char>> Lesen(const char* tabelle, const char* satzart, const char* key,
                                         std::size_t schluessel, bool& gefunden) {
    Record gelesen(mask_, tabelle, satzart, 1);
    if (gelesen.Length() <= 0) {
      Report(mask_, kMsgSecondBuffer, " ");
      return std::nullopt;
    }
    gelesen.SetKey(0, std::string_view(key, schluessel));
    const int status = gelesen.Read(ISAM_GET_EQUAL);
    if (status != 0 && status != ISAM_KEY_NOT_FOUND) {
      mask_->KVI_IsamError(Owner(mask_), status, tabelle);
      return std::nullopt;
    }
    gefunden = status == 0;
    // The record and a NUL behind it; zeros when there is none.
    std::vector<char> satz(static_cast<std::size_t>(gelesen.Length()) + 1, '\0');
    if (gefunden) std::memcpy(satz.data(), gelesen.Data(), satz.size() - 1);
    return satz;
  }

  std::optional<Fortsetzung> FortsetzungLesen() {
    Fortsetzung f;
    auto satz = Lesen(kFortsetzung, kFortsetzungSatz, schluessel_, kSchluessel, f.gefunden);
    if (!satz) return std::nullopt;
    f.satz = std::move(*satz);
    if (f.satz.size() < kFortsetzungLaenge + 1) f.satz.resize(kFortsetzungLaenge + 1, '\0');
    if (!f.gefunden) std::memcpy(f.satz.data(), schluessel_, kSchluessel);
    // The text ends at the first two NULs in a row, at the latest at byte 1199.
    const char* text = f.satz.data() + kFortsetzungText;
    std::size_t ende = 0;
    const std::size_t hoechstens = kFortsetzungLaenge - kFortsetzungText;
    while (ende < hoechstens &&
           !(text[ende] == '\0' && (ende + 1 >= hoechstens || text[ende + 1] == '\0')))
      ++ende;
    f.text.assign(text, ende);
    return f;
  }

  // The designation of a claim kind; "" when its record is missing, none after a failure.
  std::optional<std::string> Anspruchsart(const std::string& katalog) {
    const std::string key = kAnspruchPraefix + katalog;
    bool gefunden = false;
    auto satz = Lesen(kKonstanten, kAnspruchSatz, key.c_str(), key.size(), gefunden);
    if (!satz) return std::nullopt;
    if (!gefunden || satz->size() <= kAnspruchText) return std::string();
    return std::string(satz->data() + kAnspruchText,
                       TextEnde(satz->data() + kAnspruchText,
                                std::min(kBezeichnungLaenge, satz->size() - 1 - kAnspruchText)));
  }

  // The designation of an other claim from its supplement; "" when there is none.
  std::optional<std::string> SonstigerAnspruch(uint16_t eintrag) {
    char key[kSchluessel] = {};
    std::memcpy(key, schluessel_, 4);
    std::memcpy(key + 4, &eintrag, sizeof eintrag);
    bool gefunden = false;
    auto satz = Lesen(kZusatz, kZusatzSatz, key, kSchluessel, gefunden);
    if (!satz) return std::nullopt;
    if (!gefunden || satz->size() <= kZusatzText) return std::string();
    return std::string(satz->data() + kZusatzText,
                       TextEnde(satz->data() + kZusatzText,
                                std::min(kZusatzLaenge, satz->size() - 1 - kZusatzText)));
  }

  // The continuation and the bound record written as one step: both or neither.
  int Speichern(const std::optional<Fortsetzung>& fortsetzung, bool rebuild) {
    MaskenTransaktion transaktion(mask_);
    if (transaktion.Fehler()) {
      mask_->KVI_IsamError(Owner(mask_), transaktion.Fehler(), tabelle_.c_str());
      return kDone;
    }
    if (fortsetzung) {
      std::vector<char> satz = fortsetzung->satz;
      std::memset(satz.data() + kFortsetzungText, 0, kFortsetzungLaenge - kFortsetzungText);
      std::memcpy(satz.data() + kFortsetzungText, fortsetzung->text.data(),
                  fortsetzung->text.size());
      const bool schreiben = fortsetzung->gefunden || !rebuild || !fortsetzung->text.empty();
      if (schreiben) {
        Record ziel(mask_, kFortsetzung, kFortsetzungSatz, 1);
        ziel.SetKey(0, std::string_view(schluessel_, kSchluessel));
        const bool neu = !fortsetzung->gefunden;
        if (ziel.Operate(neu ? ISAM_INSERT : ISAM_UPDATE, satz.data(),
                         static_cast<int>(kFortsetzungLaenge)) != 0) {
          Report(mask_, neu ? kMsgNotInserted : kMsgNotUpdated, kFortsetzung);
          return kDone;
        }
      }
    }
    satz_->FillKey('\0');
    satz_->SetKey(0, std::string_view(schluessel_, kSchluessel));
    if (satz_->Update() != 0) {
      Report(mask_, kMsgNotUpdated, tabelle_.c_str());
      return kDone;
    }
    if (int status = transaktion.Abschliessen(); status != 0)
      mask_->KVI_IsamError(Owner(mask_), status, tabelle_.c_str());
    return kDone;
  }

  CKVI_Window* mask_;
  const Args& args_;
  std::string tabelle_;
  char schluessel_[kSchluessel] = {};
  std::optional<Record> satz_;  // the bound record
  std::string art_;             // the designation of the claim's kind, without number and date
  std::string nummer_;          // the claim's number
  std::string datum_;           // its date (mark 'N'), "" for none
};

}  // namespace

}  // namespace kvi::zv::anspruch

KVI_EXPORT int KaViZvAnspruchBilden(CKVI_Window* mask, int, const char* args) {
  // A continuation or bound record that can not be read or written is reported and the call
  // answers 0, as the mask expects; both records and the mask stay as they were.
  static constexpr kvi::Erklaerung kErklaerung{
      kvi::Nahme::Einmal, "F3 F11",
      "Bezeichnung des Anspruchs -> Anspruchsbezeichnung des Mahnantrags",
      kvi::Ausnahme::MeldetUndGibtNull,
      "meldet einen Fehler der Fortsetzung oder des Antrags und gibt 0"};
  return kvi::zv::Geschuetzt(mask, args, kErklaerung, kvi::kFailed, [&] {
    return kvi::zv::anspruch::Lauf(mask, kvi::Args(args)).Ausfuehren();
  });
}
