#include "feecalc32/rvg_entry/rvg_fee_entry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "feecalc32/catalogue/fee_catalogue.h"
#include "feecalc32/catalogue/fee_code_rows.h"
#include "feecalc32/catalogue/rvg_catalogue.h"
#include "feecalc32/fees/fee_position.h"
#include "feecalc32/fees/part_value_limits.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/messages.h"
#include "feecalc32/rvg_entry/rvg_codes.h"
#include "feecalc32/sheet/cost_sheet_recalc.h"
#include "feecalc32/sheet/instance_rebuild.h"
#include "feecalc32/sheet/rvg_increase_credit.h"
#include "feecalc32/sheet_fill/counted_place.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

namespace {

namespace cz = code_zeile;

constexpr int kBeschreibungsBreite = 50;  // a description row of the catalogue
constexpr int kBeschreibungsReihen = 3;
constexpr int kSchluesselLaenge = 13;  // a code is taken up to 13 characters
using rvg::kCodeLaenge;

// § 15 III RVG: the citation of the value-based fee becomes that of the part-value limit. At
// column 33 or later the longer citation no longer fits into the row: it goes onto the amount
// row of its own.
constexpr std::string_view kTeilwertZitat = "§ 13 RVG";
constexpr std::string_view kTeilwertZitatBegrenzt = "§§ 13, 15 III RVG";
constexpr std::size_t kZitatSpalte = 33;

std::string Stelle(int nummer) {
  return std::string(1, static_cast<char>('0' + nummer));
}

std::string Aufgefuellt(std::string text, std::size_t laenge) {
  text.resize(laenge, ' ');
  return text;
}

bool Leer(std::string_view text) {
  return text.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos;
}

// The codes of the rows that a source kind writes: the further rows of a position, its amount
// row, and the row type that kind U reports in item 18.
struct ZeilenCodes {
  std::string text;    // the further rows: the amount row's code in upper case
  std::string betrag;  // the amount row
  const char* zeilenTyp;
};

// One line of the code source, taken apart.
struct Code {
  std::string zeile;       // the line as it stands
  std::string schluessel;  // the catalogue key: the code text, blank-filled to 13 characters
  bool marke = false;      // crediting marker: deduct a fee credited in an earlier instance
  std::string abzugCode;   // code of the fee to be deducted, 6 characters, or empty
};

// KaViKorRVG 8: the declaration of mode 8 once it ends at the catalogue's own stop: a fee number
// the catalogue
// lacks or a fee without a value row keeps the rows of the codes before it. (The row declares
// no exception: any other refusal takes the whole call back.)
constexpr Erklaerung kBisFehlendemEintrag{
    Nahme::Eingabe, "^L2 ^^L2 ^F6-7 ^^F6-7 G14 F16 F18 L18", "", Ausnahme::BehaeltBisFehler,
    "eine Gebührennummer, die der Katalog nicht kennt, oder eine fehlende Wertzeile beendet den "
    "Lauf; die Zeilen davor bleiben berechnet"};

class RvgEintrag {
 public:
  RvgEintrag(CKVI_Window* mask, const Args& args) : mask_(mask), args_(args) {}
  int Ausfuehren();

 private:
  std::string Text(int item, int groesse, int ebene) const {
    return ReadText(mask_, ebene, args_.Field(item), groesse);
  }
  char Zeichen(int item, int ebene) const {
    const std::string text = Text(item, 2, ebene);
    return text.empty() ? ' ' : text[0];
  }

  bool CodesLesen(std::vector<std::string>& zeilen, int& status);
  Code CodeZerlegen(const std::string& zeile) const;
  ZeilenCodes CodesDerArt(const std::string& zeile) const;
  int CodeEintragen(const std::string& zeile);
  int PauschaleEintragen(const Code& c, const ZeilenCodes& codes, const std::string& text,
                         int nummer, const std::string& gebuehrCode);
  bool Preisen(Record& satz, GebuehrPosition& p);
  int GebuehrEintragen(const Code& c, const ZeilenCodes& codes, Record& satz, GebuehrPosition& p,
                       const std::string& beschreibung, int letzte, const std::string& gebuehrCode);
  bool Doppelt(std::string_view code) const;
  KostenBlattZeile WertZeile(double wert) const;
  KostenBlattZeile TextZeile(const std::string& text, ZeilenKennung code, int nummer) const;
  void Einfuegen(const KostenBlattZeile& zeile);
  void ZeilenTyp(const char* typ) {
    if (art_ == 'U') WriteText(mask_, 0, args_.Field(18), typ);
  }
  void Neuberechnen(GebuehrArt gebuehrArt);
  int Abbruch(int result);

  CKVI_Window* mask_;
  const Args& args_;
  char art_ = ' ';  // source kind
  int ebene_ = -1;  // mask level of the cost-sheet mask's fields
  FieldInfo blatt_;
  TListBox* liste_ = nullptr;
  std::string waehrung_;
  char version_ = '1';                   // catalogue version
  GebuehrArt rechtArt_ = GebuehrArt::V;  // fee kind of the mask's fee law (kinds H, P, B, U)
  std::string region_;
  double faktor_ = 1.0;            // share factor of the reduced-fee region
  int einstellung_ = 0;            // crediting setting
  bool abzugWertGegeben_ = false;  // kinds G, M: value of the fee to be deducted
  double abzugWert_ = 0;
  std::string abzugVersion_;  // and its catalogue version
  char wertZeichen_ = ' ';    // kind H: the character of column 86 of a value row
  int v_ = 0;                 // insertion index
  int r_ = 0;                 // row number of the selected line
  int unberechnet_ = 0;       // rows inserted since the last recalculation
  bool geaendert_ = false;    // a code of this call wrote its rows
  // The run ended at a fee number the catalogue lacks or a fee without a value row: the rows of
  // the codes before it stay.
  bool bisFehlendemEintrag_ = false;
  GebuehrArt gebuehrArt_ = GebuehrArt::V;  // fee kind of the last code
  double pauschaleProzent_ = 0;            // flat rate of the last fee's catalogue entry
  double pauschaleMax_ = 0;
  char line_[kZeilenPuffer] = {};
};

// Mode 8, set-up: the sheet, the settings of the cost-sheet mask, the codes, and the rebuild of
// the instance that kinds H, P and B ask for with the flag "V".
int RvgEintrag::Ausfuehren() {
  const std::string art = args_.Text(1);
  art_ = art.empty() ? ' ' : art[0];
  const bool neuAufbau = (art_ == 'H' || art_ == 'P' || art_ == 'B') && Zeichen(18, 0) == 'V';
  ebene_ = art_ == 'P' && !neuAufbau ? -2 : -1;

  blatt_ = FieldInfo(mask_, ebene_, args_.Field(2));
  liste_ = blatt_.List();
  if (!liste_) return ListeFehlt(mask_, 2, ebene_, kFailedNegative);
  // Without the code source (or the target of a collective code) nothing is entered, and the
  // number of codes of the call before would stand as this call's.
  if (art_ != 'M' && !FieldInfo(mask_, 0, args_.Field(17)).List())
    return ListeFehlt(mask_, 17, 0, kFailedNegative);
  if (art_ == 'S' && !FieldInfo(mask_, 0, args_.Field(18)).List())
    return ListeFehlt(mask_, 18, 0, kFailedNegative);
  // The fee rows go where the flat rate and the VAT of their instance count them (they once went
  // behind the VAT line or the end sum, counted by neither, or without a selected line nowhere,
  // unsaid).
  const Einfuegepunkt einfuege = EinfuegepunktLesen(*liste_);
  const std::optional<int> vor = GebuehrenStelle(mask_, *liste_, einfuege);
  if (!vor) return kFailedNegative;
  const bool verschoben = *vor != einfuege.S - einfuege.R;
  v_ = verschoben ? *vor : einfuege.S;

  waehrung_ = Text(3, 5, ebene_);
  if (!RvgVersionGueltig(mask_, Zeichen(5, 0))) return kFailedNegative;
  version_ = Zeichen(5, 0);
  rechtArt_ = Text(10, 5, ebene_) == "RVG" ? GebuehrArt::V : GebuehrArt::W;
  region_ = Text(11, 6, ebene_);
  faktor_ = RegionFaktor(
      region_,
      MaskenZahl(mask_, ebene_, args_.Field(15), "Der Regionalsatz", kvi::kProzentsatz).Wert());
  pauschaleProzent_ =
      MaskenZahl(mask_, ebene_, args_.Field(6), "Der Prozentsatz", kvi::kProzentsatz).Wert();
  pauschaleMax_ = MaskenZahl(mask_, ebene_, args_.Field(7), "Der Betrag").Wert();

  if (art_ == 'S' || art_ == 'U') {
    if (args_.Has(19)) einstellung_ = MaskenKennzahl(mask_, 0, args_.Field(19));
  } else if (args_.Has(18)) {
    einstellung_ = MaskenKennzahl(mask_, 0, args_.Field(18));
  }
  if ((art_ == 'M' || art_ == 'G') && args_.Has(19)) {
    abzugWertGegeben_ = true;
    abzugWert_ = MaskenZahl(mask_, 0, args_.Field(19), "Der Betrag").Wert();
    if (args_.Has(20)) abzugVersion_ = Text(20, 3, 0);
  }
  if (art_ == 'H') wertZeichen_ = Zeichen(19, 0);

  std::vector<std::string> zeilen;
  int status = kDone;
  if (!CodesLesen(zeilen, status)) return status;

  r_ = verschoben ? 0 : einfuege.R;
  if (neuAufbau) {
    // A new value row above an individual position where no value row removed serves as its
    // model: built as the value row of an entry.
    v_ = InstanzNeuAufbauen(mask_, *liste_, v_, art_, [this](double betrag, KostenBlattZeile& z) {
           z = WertZeile(betrag);
           return true;
         }).einfuegen;
    r_ = 0;
  }

  for (const std::string& zeile : zeilen) {
    status = CodeEintragen(zeile);
    if (status == kDone) continue;
    const int ergebnis = Abbruch(status);
    // The catalogue's own stop keeps the rows of the codes before it; any other failure takes
    // back the whole call, as its row declares.
    if (bisFehlendemEintrag_) UnterModusErklaeren(kBisFehlendemEintrag);
    return ergebnis;
  }
  liste_->SetSelIndex(v_ - r_);
  WriteLong(mask_, 0, args_.Field(16), static_cast<int32_t>(zeilen.size()));
  // Every code stood in the instance already (or the source held none): no row type is reported,
  // rather than the type of the rows of the call before. The flag of item 14 says that the sheet
  // changed while the entry mask was open; a call that changed nothing leaves it as it stands.
  if (!geaendert_) ZeilenTyp("");
  return kDone;
}

// The lines of the code source; false (with the result in `status`) when the call ends here.
bool RvgEintrag::CodesLesen(std::vector<std::string>& zeilen, int& status) {
  if (art_ == 'M') {
    zeilen.push_back(Text(17, kSchluesselLaenge + 1, 0));
    return true;
  }
  FieldInfo quelle(mask_, 0, args_.Field(17));
  const TListBox* liste = quelle.List();
  if (!liste) return false;
  if (art_ != 'S') {
    zeilen = liste->Items();
    return true;
  }
  FieldInfo ziel(mask_, 0, args_.Field(18));
  if (!ziel.List()) return false;
  const RvgKatalog sammel = RvgSammelKatalogDerVersion(version_);
  if (SammelGebuehrAufloesen(mask_, liste, liste->GetCount(), ziel.List(), sammel.tabelle,
                             sammel.satz) != kDone) {
    status = kFailedNegative;
    return false;
  }
  zeilen = ziel.List()->Items();
  return true;
}

KostenBlattZeile RvgEintrag::WertZeile(double wert) const {
  KostenBlattZeile zeile;
  zeile.FeldSetzen(kSpalteWertLabel, "Gegenstandswert");
  KostenBlattZeileBilden(zeile, wert, std::string(kennung::kWert).c_str(), "0", "WERT",
                         waehrung_.c_str(), 0);
  zeile.ArtSetzen(rechtArt_);
  if (art_ == 'H') zeile.ZeichenSetzen(kSpalteWertTextZeichen.start, wertZeichen_);
  return zeile;
}

KostenBlattZeile RvgEintrag::TextZeile(const std::string& text, ZeilenKennung code,
                                       int nummer) const {
  KostenBlattZeile zeile;
  zeile.FeldSetzen(kSpalteText, text);
  KostenBlattZeileBilden(zeile, 0, std::string(code).c_str(), Stelle(nummer).c_str(), "LEER",
                         waehrung_.c_str(), 0);
  zeile.ZeichenSetzen(kSpalteRechtCode.start, version_);
  return zeile;
}

void RvgEintrag::Einfuegen(const KostenBlattZeile& zeile) {
  liste_->InsertString(zeile.c_str(), v_ - r_);
  ++v_;
  ++unberechnet_;
}

// The catalogue key of a line by its kind, and what follows the sixth character of the code.
Code RvgEintrag::CodeZerlegen(const std::string& zeile) const {
  Code c;
  c.zeile = zeile;
  std::string text;
  if (art_ == 'H' || art_ == 'B')
    text = zeile.size() > cz::kKurzCode ? zeile.substr(cz::kKurzCode) : "";
  else if (art_ == 'U' || art_ == 'P')
    text = zeile.size() > cz::kLangCode ? zeile.substr(cz::kLangCode) : "";
  else
    text = zeile;
  if (text.size() > kSchluesselLaenge) text.resize(kSchluesselLaenge);

  if (art_ == 'U') {
    if (text.size() > kCodeLaenge && text[kCodeLaenge] == cz::kAnrechnungsMarke) {
      c.marke = true;
      text.resize(kCodeLaenge);
    }
  } else if ((art_ == 'M' || art_ == 'G') && text.size() > kCodeLaenge) {
    // Beyond the sixth character: with a setting of 2 or more the crediting marker ('1'; for a
    // typed code also the byte value 1, which no mask text holds), below 2 the code of the fee
    // to be deducted.
    const std::string rest = text.substr(kCodeLaenge);
    if (einstellung_ >= 2) {
      c.marke = rest[0] == '1' || (art_ == 'M' && rest[0] == cz::kAnrechnungsMarke);
    } else if (!Leer(rest)) {
      std::string abzug = rest.substr(0, std::min<std::size_t>(rest.size(), kCodeLaenge));
      abzug.erase(0, abzug.find_first_not_of(' '));
      c.abzugCode = Aufgefuellt(abzug, kCodeLaenge);
    }
    text.resize(kCodeLaenge);
  }
  c.schluessel = Aufgefuellt(text, kSchluesselLaenge);
  return c;
}

ZeilenCodes RvgEintrag::CodesDerArt(const std::string& zeile) const {
  auto position = [](ZeilenKennung betrag, const char* typ) {
    return ZeilenCodes{KennungGross(betrag), std::string(betrag), typ};
  };
  switch (art_) {
    case 'J':
      return position(kennung::kGebuehrAbzug, "B");
    case 'B':
      return position(kennung::kPauschale, "P");
    case 'U':
      if (LineChar(zeile, cz::kMitGebuehr) == '1') return position(kennung::kGebuehrListe, "B");
      if (LineChar(zeile, cz::kPauschale) == '1') return position(kennung::kPauschaleListe, "P");
      // A text: its last row has no amount either.
      return {KennungGross(kennung::kZeitListe), KennungGross(kennung::kZeitListe), "Z"};
    default:
      return position(kennung::kGebuehr, "B");
  }
}

// True when a row of the instance of the insertion place carries the fee number at 81-84.
bool RvgEintrag::Doppelt(std::string_view code) const {
  return CodeInDerInstanz(mask_, *liste_, v_ - r_, code);
}

// Mode 8, the rows of one code. Everything that can refuse the code (the catalogue, the
// duplicate test, the value row of the instance) is settled before a row is written, so that a
// refused code leaves nothing of itself in the sheet.
int RvgEintrag::CodeEintragen(const std::string& zeile) {
  const Code c = CodeZerlegen(zeile);
  const bool mitGebuehr = art_ != 'B' && (art_ != 'U' || LineChar(zeile, cz::kMitGebuehr) == '1');
  const bool mitWert = art_ == 'H' || art_ == 'P' || (art_ == 'U' && mitGebuehr);
  // A saved fee by hours (StBGebV) carries its hours where the code stands: it is written from
  // the saved row alone, without a catalogue entry.
  const bool stunden = art_ == 'U' && LineChar(zeile, cz::kStunden) == '1';

  Record satz = RvgGebuehrenSatz(mask_, version_);
  std::string gebuehrCode;
  if (!stunden) {
    const int status = satz.Find(c.schluessel);
    if (status == Record::kNoBuffer) return Report(mask_, kMsgNoMemory, nullptr, kFailedNegative);
    if (status != ISAM_OK) {
      // The message names the fee number that the catalogue does not know.
      const std::string detail = "Datensatz " + satz.RecordDefinition() + ", Gebührennummer " +
                                 std::string(TrimEnd(c.schluessel));
      bisFehlendemEintrag_ = true;
      return Report(mask_, kMsgNotFound, detail.c_str(), kFailedNegative);
    }
    gebuehrCode = Aufgefuellt(satz.Text("D_KUERZ_RVG"), kCodeLaenge);
    const bool mehrfach = satz.Byte("D_MEHRF_RVG") == 1;
    if (!mehrfach && art_ != 'J' && (art_ != 'U' || mitGebuehr) &&
        Doppelt(std::string_view(gebuehrCode).substr(0, 4))) {
      Report(mask_, kMsgCodeInInstance, nullptr, kDone);
      return kDone;
    }
    pauschaleProzent_ =
        SatzZahl(satz, "D_AUSLA_RVG", "Der Prozentsatz der Pauschale", kProzentsatz).Wert();
    pauschaleMax_ =
        SatzZahl(satz, "D_HOBETR_RVG", "Der Höchstbetrag der Pauschale", kBetragAbNull).Wert();
  }

  // Only the lines of the lists with values carry a value or a flat amount at 1-15; in the other
  // kinds the line is the code alone. One that is no number ends the code here.
  const bool pauschal = art_ == 'B' || LineChar(zeile, cz::kPauschale) == '1';
  double codeWert = 0;
  if (mitWert || (!mitGebuehr && pauschal)) {
    const Geprueft<double> gelesen =
        ZeilenZahl(zeile, cz::kWert, "Der Gegenstandswert", kJedeEndlicheZahl);
    if (!gelesen) return AblehnungMelden(mask_, gelesen.Fehler(), kFailedNegative);
    codeWert = *gelesen;
  }
  const bool wertZeile = mitWert && codeWert != 0;
  if (wertZeile && !WertGueltig(mask_, codeWert)) return kFailedNegative;
  GebuehrPosition p;
  if (mitGebuehr && !wertZeile) {
    WertZeilenLesen(liste_, v_ - r_, &p, waehrung_.c_str());
    if (p.Wert[0] < 0) {
      // No value row (21001) is the catalogue's own stop; a negative value is refused.
      bisFehlendemEintrag_ = p.WertZeile[0] < 0;
      return OhneWertMelden(mask_, p, kFailedNegative);
    }
  }
  // A flat amount that the amount column can not hold is refused before any row is written.
  if (!mitGebuehr && pauschal &&
      !ZahlImBereich(mask_, "Der Betrag", codeWert, -99'999'999.99, kHoechsterBetrag))
    return kFailedNegative;
  if (wertZeile) Einfuegen(WertZeile(codeWert));
  if (mitGebuehr && !Preisen(satz, p)) return kFailedNegative;
  // So is a priced fee; the value row written for it goes again.
  auto passt = [&](double betrag) {
    return ZahlImBereich(mask_, "Der Betrag", betrag, -99'999'999.99, kHoechsterBetrag);
  };
  if (mitGebuehr && (!passt(p.Gebuehr) || !passt(p.Erhoehung))) {
    if (wertZeile) {
      --v_;
      --unberechnet_;
      liste_->DeleteString(v_ - r_);
    }
    return kFailedNegative;
  }

  // The description: three rows of 50; the last that holds text carries the amount.
  const ZeilenCodes codes = CodesDerArt(zeile);
  std::string beschreibung =
      Aufgefuellt(satz.Text("D_BEZEI1_RVG", kBeschreibungsReihen * kBeschreibungsBreite),
                  kBeschreibungsReihen * kBeschreibungsBreite);
  int letzte = 0;
  for (int k = 0; k < kBeschreibungsReihen; ++k)
    if (!Leer(
            std::string_view(beschreibung).substr(k * kBeschreibungsBreite, kBeschreibungsBreite)))
      letzte = k;
  for (int k = 0; k < letzte; ++k) {
    Einfuegen(TextZeile(beschreibung.substr(k * kBeschreibungsBreite, kBeschreibungsBreite),
                        codes.text, k));
    ZeilenTyp(codes.zeilenTyp);
  }

  int status = kDone;
  if (mitGebuehr) {
    status = GebuehrEintragen(c, codes, satz, p, beschreibung, letzte, gebuehrCode);
  } else {
    std::string text = beschreibung.substr(letzte * kBeschreibungsBreite, kBeschreibungsBreite);
    if (stunden) {
      text = std::string(LineField(zeile, cz::kNummer));
      text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    }
    status = PauschaleEintragen(c, codes, text, letzte, gebuehrCode);
  }
  if (status != kDone) return status;

  // The flag says the sheet changed, also where no row follows to recompute.
  if (v_ - r_ < liste_->GetCount() - 1) Neuberechnen(gebuehrArt_);
  geaendert_ = true;
  WriteLong(mask_, 0, args_.Field(14), 1);
  WriteDouble(mask_, ebene_, args_.Field(6), pauschaleProzent_);
  WriteDouble(mask_, ebene_, args_.Field(7), pauschaleMax_);
  return kDone;
}

// The last row of a flat amount (kinds B and U) or of a text (kind U), and the hours row of a
// fee by hours: the amount at columns 1-15 of the code line, the hourly rate twice that amount.
int RvgEintrag::PauschaleEintragen(const Code& c, const ZeilenCodes& codes, const std::string& text,
                                   int nummer, const std::string& gebuehrCode) {
  const std::string& zeile = c.zeile;
  const double betrag = ZeilenZahl(zeile, cz::kWert, "Der Betrag").Wert();
  const bool pauschal = art_ == 'B' || LineChar(zeile, cz::kPauschale) == '1';
  KostenBlattZeile z;
  z.FeldSetzen(kSpalteText, text);
  if (pauschal) {
    KostenBlattZeileBilden(z, betrag, codes.betrag.c_str(), Stelle(nummer).c_str(), "BETRAG",
                           waehrung_.c_str(), 0);
    if (art_ == 'U') cz::NummerSetzen(z, zeile);
  } else {
    KostenBlattZeileBilden(z, 0, KennungGross(kennung::kZeitListe).c_str(), Stelle(nummer).c_str(),
                           "LEER", waehrung_.c_str(), 0);
  }
  z.FeldSetzen(kSpalteRvgCode, gebuehrCode);
  z.ZeichenSetzen(kSpalteRechtCode.start, version_);
  Einfuegen(z);

  if (LineChar(zeile, cz::kStunden) == '1') {
    KostenBlattZeile h = cz::StundenZeile(zeile, nummer + 1, waehrung_.c_str());
    h.ZeichenSetzen(kSpalteRechtCode.start, version_);
    Einfuegen(h);
  }
  gebuehrArt_ = rechtArt_;
  ZeilenTyp(pauschal ? "P" : "Z");
  return kDone;
}

// The fee of a code, priced from the value rows of the instance above the insertion place with
// the rate and limits of its catalogue entry, the region's share and the number of clients; a
// subtracted fee (kind J) negated. False after a reported failure.
bool RvgEintrag::Preisen(Record& satz, GebuehrPosition& p) {
  WertZeilenLesen(liste_, v_ - r_, &p, waehrung_.c_str());
  GebuehrArt art = p.WertArt[0];
  if (art == GebuehrArt::Keine || art == ArtAusZeichen('\0')) art = rechtArt_;
  p.GebuehrArt = art;
  if (IstRvgArt(art)) p.RvgVersion = version_;
  p.Satz = SatzZahl(satz, "D_QUOTE1_RVG", "Der Gebührensatz", Gebuehrensatz(Gebuehrenrecht::kRvg))
               .Wert();
  p.MinWert = SatzZahl(satz, "D_MIWERT_RVG", "Der kleinste Wert", kBetragAbNull).Wert();
  p.MaxWert = SatzZahl(satz, "D_HOWERT_RVG", "Der höchste Wert", kBetragAbNull).Wert();
  p.MinGebuehr = SatzZahl(satz, "D_MINGEB_RVG", "Die Mindestgebühr", kBetragAbNull).Wert();
  p.MaxGebuehr = SatzZahl(satz, "D_HOEGEB_RVG", "Die Höchstgebühr", kBetragAbNull).Wert();
  p.ErhoehungSatz =
      SatzZahl(satz, "D_EQUOT1_RVG", "Der Erhöhungssatz", Gebuehrensatz(Gebuehrenrecht::kRvg))
          .Wert();
  p.RegionMarke = region_.empty() ? ' ' : region_[0];
  p.Auftraggeber = static_cast<int32_t>(
      MaskenAnzahl(mask_, ebene_, args_.Field(9), "Die Zahl der Auftraggeber", kvi::kJedeNummer)
          .Wert());
  // A BRAGO value kind prices the RVG rate as a rate without denominator: reported there.
  if (GebuehrPositionBerechnen(mask_, &p, faktor_, 0, 0, waehrung_.c_str()) == kFailedNegative)
    return false;
  if (art_ == 'J') {
    p.Gebuehr = -p.Gebuehr;
    p.Erhoehung = -p.Erhoehung;
  }
  return true;
}

// The rows of a priced fee: the limit of § 15 III RVG, its amount row, the increase for
// several clients and the deduction of a credited fee.
int RvgEintrag::GebuehrEintragen(const Code& c, const ZeilenCodes& codes, Record& satz,
                                 GebuehrPosition& p, const std::string& beschreibung, int letzte,
                                 const std::string& gebuehrCode) {
  const GebuehrArt art = p.GebuehrArt;
  gebuehrArt_ = art;

  // § 15 III RVG: with a second value row in the instance the fee may not exceed, together with
  // the fees of its kind on the other part values, the fee of the summed value.
  double erhoehungsRaum = 0;  // what the limit leaves for the increase; 0 without limit
  bool begrenzt = false;
  if (p.Wert[1] > 0) {
    int n = 0;
    while (n < kGebuehrPositionWerte && p.WertZeile[n] != -1) ++n;
    const std::string version(1, version_);
    const double neu = TeilwertBegrenzenRVG(mask_, liste_, p.WertZeile[n - 1], p.WertZeile[0],
                                            p.Wert[0], p.Gebuehr, gebuehrCode.c_str(), art, p.Satz,
                                            p.Auftraggeber - 1, &erhoehungsRaum, version.c_str());
    begrenzt = neu != p.Gebuehr;
    p.Gebuehr = neu;
  }

  std::string betragsText =
      beschreibung.substr(letzte * kBeschreibungsBreite, kBeschreibungsBreite);
  int nummer = letzte;
  if (begrenzt) {
    const std::size_t stelle = betragsText.find(kTeilwertZitat);
    if (stelle != std::string::npos && stelle >= kZitatSpalte) {
      betragsText.replace(stelle, kTeilwertZitat.size(), kTeilwertZitat.size(), ' ');
      Einfuegen(TextZeile(betragsText, codes.text, nummer++));
      betragsText = kTeilwertZitatBegrenzt;
    } else if (stelle != std::string::npos) {
      betragsText.replace(stelle, kTeilwertZitat.size(), kTeilwertZitatBegrenzt);
    }
  }

  // A credited fee is deducted: marked, with a setting of 2 or more, from the earlier instances
  // of the sheet; or the fee that the catalogue credits against the given code.
  const bool abzug = (c.marke && einstellung_ > 1) || !c.abzugCode.empty();

  KostenBlattZeile z;
  z.FeldSetzen(kSpalteText, betragsText);
  KostenBlattZeileBilden(z, p.Gebuehr, codes.betrag.c_str(), Stelle(nummer).c_str(), "BETRAG",
                         waehrung_.c_str(), 0);
  z.FeldSetzen(kSpalteRvgCode, gebuehrCode);
  z.ZahlSetzen(kSpalteRvgFaktor, p.Satz, 3);
  z.ZeichenSetzen(kSpalteRechtCode.start, version_);
  z.ArtSetzen(art);
  if (art_ == 'U') cz::NummerSetzen(z, c.zeile);
  if (begrenzt) z.ZeichenSetzen(kSpalteTeilwertHinweis.start, '1');
  if (art_ == 'P')
    z.ZeichenSetzen(kSpalteTeilwertHinweis.start, LineChar(c.zeile, cz::kTeilwertZeichen));
  if (einstellung_ > 0 && satz.Byte("D_ANRECH_RVG") == 1) {
    z.ZeichenSetzen(kSpalteAnrechenbar.start, '1');
    z.FeldSetzen(kSpalteAnrechnungCode, satz.Text("D_GEBANRECH_RVG"));
  }
  if (satz.Text("D_VERFDIFF_RVG", 1) == "1") {
    z.ZeichenSetzen(kSpalteDifferenzMarke.start, '1');
    z.FeldSetzen(kSpalteDifferenzCode, satz.Text("D_GEBDIFF_RVG"));
  }
  if (abzug) z.ZeichenSetzen(kSpalteMitAbzug.start, '1');
  Einfuegen(z);

  // Nr. 1008 VV: a fee at the catalogue's highest fee is raised by the plain increase, any
  // other by the increase within what the part-value limit left.
  if (p.Auftraggeber > 1 && p.ErhoehungSatz != 0) {
    char gebuehr[64], hoechst[64];
    std::snprintf(gebuehr, sizeof gebuehr, "%.2f", p.Gebuehr);
    std::snprintf(hoechst, sizeof hoechst, "%.2f", p.MaxGebuehr);
    // The rows go behind the amount row, which the builders read to see a subtracted fee.
    const int hinter = v_ - r_;
    const int n =
        p.MaxGebuehr > 0 && std::strcmp(gebuehr, hoechst) == 0
            ? ErhoehungsZeileEinfachBilden(mask_, liste_, hinter, nummer, 0, line_, art, &p)
            : ErhoehungsZeileRVGBilden(mask_, liste_, hinter, nummer, 0, line_, art, &p,
                                       erhoehungsRaum, "", 0);
    if (n < 0) return n;
    v_ += n;
    unberechnet_ += n;
  }

  if (abzug) {
    char version = abzugVersion_.empty() ? version_ : RvgVersion(abzugVersion_[0]);
    const double wert = abzugWertGegeben_ ? abzugWert_ : p.Wert[0];
    const int n =
        RvgAbzugZeilenEinfuegen(mask_, liste_, v_ - r_, gebuehrCode.c_str(), 0, line_, &p,
                                c.abzugCode.empty() ? 0 : 1, version, wert, c.abzugCode.c_str());
    if (n < 0) return n;
    v_ += n;
    unberechnet_ += n;
  }
  ZeilenTyp("B");
  return kDone;
}

void RvgEintrag::Neuberechnen(GebuehrArt gebuehrArt) {
  KostenBlattEinstellungen e;
  e.mwstSatz =
      MaskenZahl(mask_, ebene_, args_.Field(8), "Der Mehrwertsteuersatz", kvi::kMwstSatz).Wert();
  e.pauschaleProzent = pauschaleProzent_;
  e.pauschaleHoechstbetrag = pauschaleMax_;
  e.anteilsfaktor = faktor_;
  e.mitFaktor = Text(12, 3, ebene_);
  e.art = gebuehrArt;
  e.ohneFaktor = Text(13, 3, ebene_);
  e.waehrung = waehrung_;
  // Its failures are reported by the recalculation itself; the rows are in the sheet either way.
  KostenBlattNeuRechnen(mask_, blatt_.Info(), v_ - r_, e);
  unberechnet_ = 0;
}

// A code that stops the call: the rows written before it stay, and the instance is recalculated
// over them, so that its sums match its rows.
int RvgEintrag::Abbruch(int result) {
  if (unberechnet_ > 0) {
    if (v_ - r_ < liste_->GetCount() - 1) Neuberechnen(gebuehrArt_);
    WriteLong(mask_, 0, args_.Field(14), 1);
  }
  return result;
}

}  // namespace

std::optional<int> GebuehrenStelle(CKVI_Window* mask, const TListBox& blatt,
                                   const Einfuegepunkt& p) {
  const int vor = fuellen::VorDerPauschale(blatt, p.S - p.R);
  if (vor >= 0) return vor;
  Verweigern(mask,
             "Im Kostenblatt ist keine Zeile gewählt, vor die die Gebühr kommt. Es wurde nichts "
             "geändert.",
             kFailedNegative, "Fehler");
  return std::nullopt;
}

bool CodeInDerInstanz(CKVI_Window* mask, TListBox& liste, int zeile, std::string_view code) {
  const int start = InstanzGrenzeSuchen(mask, &liste, zeile, liste.GetCount(), "A");
  const int ende = InstanzGrenzeSuchen(mask, &liste, zeile, liste.GetCount(), "E");
  KostenBlattZeile z;
  for (int i = start; i <= ende && ZeileLesen(liste, i, z); ++i)
    if (z.Sicht().substr(kSpalteRvgCode.start, code.size()) == code) return true;
  return false;
}

// Mode 8: enters fee numbers into the cost sheet. Items: 1 source kind (literal: M, S, G, J, H,
// P, B, U), 2 the cost sheet (parent window; kind P without rebuild: the parent's parent), 3
// currency, 4 not used, 5 catalogue version digit (calling mask), 6 and 7 written: flat-rate
// percentage and maximum, 8 VAT rate, 9 number of clients, 10 fee-law code ("RVG" or other),
// 11 region marker, 12 and 13 flag texts of the recalculation, 14 written: 1 after a
// recalculation (calling mask), 15 region percentage, 16 written: number of codes (calling
// mask), 17 the code source (calling mask), 18 kinds H, P, B: flag "V" (rebuild), kind S: the
// target list, kind U: written with the row type "B", "P" or "Z", the others: crediting
// setting, 19 kinds G and M: value of the fee to be deducted, kind H: text whose first
// character marks the value row, kinds S and U: crediting setting, 20 kinds G and M: catalogue
// version of the fee to be deducted. Items 3 and 6 to 15 but 14 lie in the cost-sheet mask.
// A fee number the catalogue lacks (14237) or a fee without a value row (21001) ends the run with
// -1000; the rows of the codes before it stay (declared there: kBisFehlendemEintrag). Any other
// refusal (a value or amount of a line, a damaged catalogue record, a figure that does not fit)
// ends it too and takes the whole call back, so that its box "Es wurde nichts geändert." is true.
int RvgGebuehrenEintragen(CKVI_Window* mask, const Args& args) {
  RvgEintrag eintrag(mask, args);
  return eintrag.Ausfuehren();
}

// Mode 5: the crediting marker of the last code of a code list: from column 6 the code of the
// fee to be deducted when the flag is set, else the character '1'. Items: 1 the code list, 2 the
// flag (literal, 0 or not 0), 3 the code of the fee to be deducted (6 characters).
int AnrechnungsMarkeSetzen(CKVI_Window* mask, const Args& args) {
  FieldInfo feld(mask, 0, args.Field(1));
  TListBox* liste = feld.List();
  if (!liste || liste->GetCount() == 0) return kDone;
  const int letzte = liste->GetCount() - 1;
  std::string zeile = Aufgefuellt(liste->Items()[letzte].substr(0, kCodeLaenge), kCodeLaenge);
  zeile += args.Long(2) != 0 ? ReadText(mask, 0, args.Field(3), kCodeLaenge + 1) : "1";
  liste->DeleteString(letzte);
  liste->InsertString(zeile.c_str(), letzte);
  return kDone;
}

}  // namespace kvi
