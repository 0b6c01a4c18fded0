// KaViZvAnlFormFuellen: one page of the printed attachment form from an ".ANL" file a call. The
// parties go into their slots, three claims a page by their label numbers, the supplement blocks
// one of each kind, and three interest rows a page by the place of their claim; seven counters
// in the mask say which page a call shows, and a call that finds more than its page holds
// writes the counters of the next page (else the claims counter becomes 0). Each page shows its
// own portion of each section and nothing of the page before.
//
// Items: 0 field with the file's full path; 1 to 7 page counters (integer fields): 1 claims page,
// 2 other claim, 3 postal-code addition, 4 contract type, 5 assignment, 6 consumer-credit limit,
// 7 interest page; claim slots 8-13, 14-19, 20-25 (catalogue, designation, addition, amount,
// first and second date); 26, 27 other claim (text, amount); 28-30 postal-code addition (postal
// code, place, country); 31 contract type; 32-36 assignment (date, previous creditor, country,
// postal code, place); 37-42 three consumer credits (contract date, rate); interest slots 43-49,
// 50-56, 57-63 (form-line code, rate N, rate Z/D, period digit, amount, start, end); 64 office
// file number; applicants 65-72, 73-80 (kinds 1, 2), 81-87 (kinds 3 to 5), their representatives
// from 88; opponents 100-107, 108-115 (kinds 1, 2), 116-122 (kinds 3 to 5), the latter's
// representatives 123-134.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/mask_function.h"
#include "enforce32/attachment/attachment_file.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"

namespace kvi::zv {

namespace {

using anlage::Leser;

constexpr const char* kNichtGeoeffnet = "Datei kann nicht geöfnet werden";
constexpr int kPfad = 60;  // characters of the path field

// First items of the slots.
constexpr int kForderung[3] = {8, 14, 20};
constexpr int kZins[3] = {43, 50, 57};
constexpr int kAktenzeichen = 64;
constexpr int kAntragstellerPerson[2] = {65, 73};
constexpr int kAntragstellerFirma = 81;
constexpr int kAntragstellerVertreter = 88;
constexpr int kGegnerPerson[2] = {100, 108};
constexpr int kGegnerFirma = 116;
constexpr int kGegnerVertreter = 123;
constexpr int kVertreterFelder = 6;

// A line's characters from `spalte`, at most `breite` of them.
std::string Teil(const std::string& zeile, std::size_t spalte, std::size_t breite) {
  return spalte < zeile.size() ? zeile.substr(spalte, breite) : std::string();
}

bool Leer(const std::string& zeile) {
  return zeile.find_first_not_of(' ') == std::string::npos;
}

std::string OhneBlanks(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  return text.erase(text.find_last_not_of(' ') + 1);
}

bool Steht(const std::string& zeile, std::size_t spalte, std::string_view text) {
  return zeile.compare(spalte, text.size(), text) == 0;
}

// A line that begins a section of the attachment file (a heading of the writers).
bool Abschnitt(const std::string& zeile) {
  return Steht(zeile, 5, "ANTRAGSTELLER") || Steht(zeile, 5, "ANTRAGSGEGNER") ||
         Steht(zeile, 0, "GESETZLICHER VERTRETER") || Steht(zeile, 30, "BEZEICHNUNG") ||
         Steht(zeile, 5, "SONSTIGER ANSPRUCH") || Steht(zeile, 0, "PLZ    ORT als ZUSATZ") ||
         Steht(zeile, 0, "VERTRAGSART als ZUSATZ") || Steht(zeile, 5, "nur bei ABTRETUNG") ||
         Steht(zeile, 10, "bei ANSPRUCH aus Vertrag") || Steht(zeile, 0, "ZU AKTE ");
}

// The number behind the label's 'Z' (up to three digits); 0 when there is none. A fourth digit
// behind them makes a number that the label does not hold: the step is refused (Verweigert)
// rather than the claim placed by its first three digits.
int Nummer(const std::string& zeile) {
  if (zeile.size() < 2) return 0;
  const std::optional<Ziffern> ziffern = ZiffernAmAnfang(std::string_view(zeile).substr(1), 4);
  if (!ziffern) return 0;
  return static_cast<int>(
      AnzahlPruefen(static_cast<double>(ziffern->wert), "Die Nummer der Forderung", {0, 999})
          .Wert());
}

class Formular {
 public:
  Formular(CKVI_Window* mask, const Args& args) : mask_(mask), args_(args) {}
  int Fuellen();

 private:
  void Text(int item, const std::string& text) { WriteText(mask_, 0, args_.Field(item), text); }
  // The next line (a line read ahead first); false at the end of the file.
  bool Naechste(std::string& zeile) {
    if (hatWartend_) {
      zeile = wartend_;
      hatWartend_ = false;
      return true;
    }
    return leser_->Zeile(zeile);
  }
  // A line read ahead goes back, for the next read.
  void Zurueck(const std::string& zeile) {
    wartend_ = zeile;
    hatWartend_ = true;
  }
  void Partei(bool antragsteller);
  bool Vertreter(int erstes, bool& belegt);
  void Forderungen();
  void Zinsen();
  void Block(int art, const std::string& zeile);
  // The consumer-credit limit of this page: the last of the three blocks it shows.
  int32_t KreditGrenze() const { return std::max<int32_t>(zaehler_[6], 3); }

  CKVI_Window* mask_;
  const Args& args_;
  std::unique_ptr<Leser> leser_;
  std::array<int32_t, 8> zaehler_{};  // items 1 to 7
  bool mehr_ = false;                 // more remains than this page holds
  int naechsteSeite_ = 0;             // the claims page the next call shows
  int naechsteZinsSeite_ = 0;         // the interest page the next call shows
  int personen_[2] = {0, 0};          // parties of kind 1 or 2 seen: applicants, opponents
  std::array<int, 6> bloecke_{};      // blocks seen by kind (2 to 5, 6 consumer credit)
  std::string wartend_;               // a line read ahead and not yet examined
  bool hatWartend_ = false;
  bool firmaBelegt_[2] = {false, false};      // the company slot of a side is taken
  bool vertreterBelegt_[2] = {false, false};  // a side's representative slots are taken
  std::vector<std::string> ohnePlatz_;  // parties and representatives the form has no slot for
};

// Two representative sections may follow a party: heading, function, name, street, place.
bool Formular::Vertreter(int erstes, bool& belegt) {
  const bool frei = !belegt && erstes != 0;
  for (const char* kopf : {"GESETZLICHER VERTRETER", "GESETZLICHER VERTRETER (weiterer)"}) {
    std::string zeile;
    if (!Naechste(zeile)) return false;
    std::string kopfText = zeile;
    kopfText.erase(kopfText.find_last_not_of(' ') + 1);
    if (kopfText != kopf) {
      Zurueck(zeile);
      return true;
    }
    std::string funktion, name, strasse, ort;
    Naechste(funktion);
    Naechste(name);
    Naechste(strasse);
    Naechste(ort);
    std::string leer;
    Naechste(leer);
    // A side has the slots of one party's representatives: those of a further party have none.
    if (!frei) {
      ohnePlatz_.push_back("den gesetzlichen Vertreter " + OhneBlanks(Teil(name, 25, 53)));
      continue;
    }
    belegt = true;
    Text(erstes, Teil(funktion, 0, 26));
    Text(erstes + 1, Teil(name, 0, 77));
    Text(erstes + 2, Teil(strasse, 0, 51));
    Text(erstes + 3, Teil(ort, 0, 3));
    Text(erstes + 4, Teil(ort, 3, 5));
    Text(erstes + 5, Teil(ort, 9, 50));
    erstes += kVertreterFelder;
  }
  return true;
}

// A party section: the blank line, the kind, then the writer's lines up to the blank line after
// the place; a kind that has no slot (or a third person of a side) is passed over.
void Formular::Partei(bool antragsteller) {
  std::string zeile;
  Naechste(zeile);  // the blank line
  std::string art;
  if (!Naechste(art)) return;
  const char kind = art[0];
  const bool person = kind == '1' || kind == '2';
  // The writer's lines, any of them blank where its field was empty (a form of address or the
  // 26-character line left empty did end the section there before, and the party was left off
  // the form): a person has five lines; another party its form of address and name, a second
  // name line where the name was long, street and place; the section ends with the blank line
  // that a heading or the end of the file follows.
  std::vector<std::string> zeilen;
  const std::size_t feste = person ? 5 : 2;
  while (zeilen.size() < feste && Naechste(zeile)) zeilen.push_back(zeile);
  while (Naechste(zeile)) {
    if (!Leer(zeile)) {
      if (person || Abschnitt(zeile)) {
        Zurueck(zeile);
        break;
      }
      zeilen.push_back(zeile);
      continue;
    }
    std::string danach;
    if (!Naechste(danach)) break;
    Zurueck(danach);
    if (person || Leer(danach) || Abschnitt(danach)) break;
    zeilen.push_back(zeile);
  }
  int erstes = 0;
  const int seite = antragsteller ? 0 : 1;
  if (person) {
    int& gesehen = personen_[seite];
    if (gesehen < 2) erstes = (antragsteller ? kAntragstellerPerson : kGegnerPerson)[gesehen];
    ++gesehen;
  } else if (kind >= '3' && kind <= '5' && !firmaBelegt_[seite]) {
    erstes = antragsteller ? kAntragstellerFirma : kGegnerFirma;
    firmaBelegt_[seite] = true;
  }
  // The lines: form of address, (the 26-character line), name over one or two lines, street,
  // place.
  const std::size_t vorName = person ? 2 : 1;
  // A party the form has no slot for (a third person of a side, a second company) is named to
  // the clerk, not left off the form without a word.
  if (!erstes && (person || (kind >= '3' && kind <= '5')) && zeilen.size() > vorName)
    ohnePlatz_.push_back(std::string(antragsteller ? "den Antragsteller " : "den Antragsgegner ") +
                         OhneBlanks(Teil(zeilen[vorName], 0, 77)));
  if (erstes && zeilen.size() >= vorName + 3) {
    int item = erstes;
    Text(item++, std::string(1, kind));
    Text(item++, Teil(zeilen[0], 0, 21));
    if (person) Text(item++, Teil(zeilen[1], 0, 26));
    Text(item++, Teil(zeilen[vorName], 0, 77));
    const std::string& strasse = zeilen[zeilen.size() - 2];
    const std::string& ort = zeilen.back();
    Text(item++, Teil(strasse, 0, 51));
    Text(item++, Teil(ort, 0, 3));
    Text(item++, Teil(ort, 3, 5));
    Text(item++, Teil(ort, 9, 50));
  }
  if (antragsteller)
    Vertreter(kAntragstellerVertreter, vertreterBelegt_[0]);
  else
    Vertreter(erstes == kGegnerFirma ? kGegnerVertreter : 0, vertreterBelegt_[1]);
}

// The claim lines after a claim heading, while they begin with 'Z': three a page by their
// number; the first claim of a later page ends them and is the next call's page.
void Formular::Forderungen() {
  const int seite = std::max<int32_t>(zaehler_[1], 1);
  std::string zeile;
  while (Naechste(zeile) && zeile[0] == 'Z') {
    const int nummer = Nummer(zeile);
    if (nummer < 1) continue;
    const int ihreSeite = (nummer - 1) / 3 + 1;
    if (ihreSeite > seite) {
      if (!naechsteSeite_) naechsteSeite_ = ihreSeite;
      mehr_ = true;
      return;
    }
    if (ihreSeite < seite) continue;
    const int item = kForderung[(nummer - 1) % 3];
    Text(item, Teil(zeile, 4, 2));
    Text(item + 1, Teil(zeile, 7, 15));
    Text(item + 2, Teil(zeile, 23, 20));
    Text(item + 3, Teil(zeile, 65, 12));
    Text(item + 4, Teil(zeile, 44, 10));
    Text(item + 5, Teil(zeile, 55, 10));
  }
}

// The interest lines after the interest heading, up to an empty read or a line that begins with
// a blank. A claim's place on its page (1 to 3) chooses the slot; a line of a later interest
// page ends them and is the next call's interest page.
void Formular::Zinsen() {
  const int seite = std::max<int32_t>(zaehler_[7], 1);
  int zinsSeite = 0;
  bool belegt[3] = {false, false, false};
  std::string zeile;
  while (Naechste(zeile) && zeile[0] != ' ') {
    const int n = Nummer(zeile);
    if (n < 1) continue;  // a line without label
    const int platz = n <= 3 ? n : (n % 3 == 0 ? 3 : n % 3);
    int slot = -1;
    if (platz == 1) {
      if (!belegt[0]) {
        slot = 0;
        ++zinsSeite;
      } else if (!belegt[1]) {
        slot = 1;
      } else if (!belegt[2] && zinsSeite == 1) {
        slot = 2;
      } else {
        ++zinsSeite;
        belegt[0] = belegt[1] = belegt[2] = false;
        slot = 0;
      }
    } else if (platz == 2) {
      slot = !belegt[1] ? 1 : !belegt[2] ? 2 : -1;
    } else {
      slot = !belegt[2] ? 2 : -1;
    }
    if (slot < 0) continue;
    belegt[slot] = true;
    if (zinsSeite > seite) {
      if (!naechsteZinsSeite_) naechsteZinsSeite_ = zinsSeite;
      mehr_ = true;
      return;
    }
    if (zinsSeite != seite) continue;
    const int item = kZins[slot];
    Text(item, std::to_string(31 + platz));
    const std::string satzN = Teil(zeile, 6, 5);
    if (!Leer(satzN))
      Text(item + 1, satzN);
    else
      Text(item + 2, Teil(zeile, 12, 5));
    Text(item + 3, Teil(zeile, 20, 1));
    Text(item + 4, Teil(zeile, 25, 12));
    Text(item + 5, Teil(zeile, 40, 10));
    Text(item + 6, Teil(zeile, 52, 10));
  }
}

// A supplement block of kind 2 (other claim), 3 (postal-code addition), 4 (contract type),
// 5 (assignment) or 6 (consumer credit), its heading line given: the block whose number equals
// the kind's counter fills its slot, a later one says that more remains. Consumer credits fill
// three slots a page.
void Formular::Block(int art, const std::string& kopf) {
  const int nummer = ++bloecke_[art - 1];
  if (art == 6) {
    // The page shows the three blocks up to its limit (the limit 3 on the first page, 6 on the
    // second, ...), each in the slot of its place among them.
    const int32_t grenze = KreditGrenze();
    if (nummer > grenze) mehr_ = true;
    if (nummer > grenze - 3 && nummer <= grenze) {
      const int platz = (nummer - 1) % 3;
      Text(37 + 2 * platz, Teil(kopf, 15, 10));
      Text(38 + 2 * platz, Teil(kopf, 46, 5));
    }
    return;
  }
  const int zeigen = std::max<int32_t>(zaehler_[art], 1);
  if (nummer > zeigen) mehr_ = true;
  if (nummer != zeigen) return;
  std::string zeile, weitere;
  switch (art) {
    case 2:
      Naechste(zeile);
      Naechste(weitere);
      Text(26, Teil(zeile, 0, 78) + Teil(weitere, 0, 52));
      Text(27, Teil(weitere, 65, 12));
      break;
    case 3:
      Naechste(zeile);
      Text(28, Teil(zeile, 0, 5));
      Text(29, Teil(zeile, 8, 28));
      Text(30, Teil(zeile, 42, 3));
      break;
    case 4:
      Naechste(zeile);
      Text(31, Teil(zeile, 0, 30));
      break;
    case 5:
      Text(32, Teil(kopf, 20, 10));
      Naechste(zeile);
      Naechste(weitere);
      Text(33, Teil(zeile, 21, 40));
      Text(34, Teil(weitere, 10, 3));
      Text(35, Teil(weitere, 13, 5));
      Text(36, Teil(weitere, 20, 40));
      break;
  }
}

int Formular::Fuellen() {
  const std::string name = ReadText(mask_, 0, args_.Field(0), kPfad + 1);
  leser_ = Leser::Oeffnen(name);
  if (!leser_) {
    Verweigern(mask_, kNichtGeoeffnet, kFailed, "Error", MB_OK);
    return kFailed;
  }
  // The counters of the form; the sixth goes up by three per block.
  for (int item = 1; item <= 7; ++item)
    zaehler_[item] = static_cast<int32_t>(
        MaskenAnzahl(mask_, 0, args_.Field(item), "Der Zähler", {INT32_MIN, INT32_MAX - 3}).Wert());

  // A page shows what belongs to it and nothing of the page before: the slots of the claims,
  // the supplements and the interest rows start empty (a page with one claim showed the second
  // and third claim of the page before again, as claims of this page).
  for (int item = kForderung[0]; item < kAktenzeichen; ++item) Text(item, "");

  std::string zeile;
  while (Naechste(zeile)) {
    if (Steht(zeile, 5, "ANTRAGSTELLER"))
      Partei(true);
    else if (Steht(zeile, 5, "ANTRAGSGEGNER"))
      Partei(false);
    else if (Steht(zeile, 30, "BEZEICHNUNG DES ANSPRUCHS"))
      Forderungen();
    else if (Steht(zeile, 30, "BEZEICHNUNG DER ZINSEN"))
      Zinsen();
    else if (Steht(zeile, 5, "SONSTIGER ANSPRUCH"))
      Block(2, zeile);
    else if (Steht(zeile, 0, "PLZ    ORT als ZUSATZ bei KATALOG 19,20,90  AUSL.KZ"))
      Block(3, zeile);
    else if (Steht(zeile, 0, "VERTRAGSART als ZUSATZ bei KATALOG 28"))
      Block(4, zeile);
    else if (Steht(zeile, 0, "TAG der ABTRETUNG:"))
      Block(5, zeile);
    else if (Steht(zeile, 0, "VERTRAGSDATUM:"))
      Block(6, zeile);
    else if (Steht(zeile, 0, "ZU AKTE "))
      Text(kAktenzeichen, Teil(zeile, 8, 12));
  }

  // Once per form, on its first page.
  if (!ohnePlatz_.empty() && zaehler_[1] <= 1) {
    std::string text = "Das Anlageformular hat keinen Platz für";
    for (std::size_t i = 0; i < ohnePlatz_.size(); ++i)
      text += (i == 0 ? " " : i + 1 == ohnePlatz_.size() ? " und " : ", ") + ohnePlatz_[i];
    text += "; bitte auf dem Formular von Hand ergänzen (die Anlagedatei enthält sie).";
    HinweisMelden(mask_, text, "Meldung", MB_OK);
  }
  if (!mehr_) {
    WriteLong(mask_, 0, args_.Field(1), 0);
    return kDone;
  }
  // The next page shows the next portion of every section: the claims and interest rows of the
  // next page, each supplement kind its next block, the next three consumer credits. A section
  // whose portions are used up shows nothing on it, never its last portion again.
  zaehler_[1] = naechsteSeite_ ? naechsteSeite_ : std::max<int32_t>(zaehler_[1], 1) + 1;
  for (int art = 2; art <= 5; ++art) zaehler_[art] = std::max<int32_t>(zaehler_[art], 1) + 1;
  zaehler_[6] = KreditGrenze() + 3;
  zaehler_[7] = naechsteZinsSeite_ ? naechsteZinsSeite_ : std::max<int32_t>(zaehler_[7], 1) + 1;
  for (int item = 1; item <= 7; ++item) WriteLong(mask_, 0, args_.Field(item), zaehler_[item]);
  return kDone;
}

}  // namespace

}  // namespace kvi::zv

KVI_EXPORT int KaViZvAnlFormFuellen(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::NeueNummer, "F1+"};
  return kvi::zv::Geschuetzt(mask, args, kErklaerung, kvi::kFailed, [&] {
    const kvi::Args items(args);
    return kvi::zv::Formular(mask, items).Fuellen();
  });
}
