// KaViZvAnlFormFuellen: one page of the printed attachment form from an ".ANL" file a call. The
// parties go into their slots, three claims a page by their label numbers, the supplement blocks
// one of each kind, and three interest rows a page by the place of their claim; seven counters
// in the mask say which page a call shows, and a call that finds more than its page holds
// writes the counters of the next page (else the claims counter becomes 0).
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

bool Steht(const std::string& zeile, std::size_t spalte, std::string_view text) {
  return zeile.compare(spalte, text.size(), text) == 0;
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
  // The next line; an empty text at the end of the file.
  bool Naechste(std::string& zeile) { return leser_->Zeile(zeile); }
  void Partei(bool antragsteller);
  bool Vertreter(int erstes);
  void Forderungen();
  void Zinsen();
  void Block(int art, const std::string& zeile);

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
};

// Two representative sections may follow a party: heading, function, name, street, place.
bool Formular::Vertreter(int erstes) {
  for (const char* kopf : {"GESETZLICHER VERTRETER", "GESETZLICHER VERTRETER (weiterer)"}) {
    std::string zeile;
    if (!Naechste(zeile)) return false;
    std::string kopfText = zeile;
    kopfText.erase(kopfText.find_last_not_of(' ') + 1);
    if (kopfText != kopf) {
      wartend_ = zeile;
      hatWartend_ = true;
      return true;
    }
    std::string funktion, name, strasse, ort;
    Naechste(funktion);
    Naechste(name);
    Naechste(strasse);
    Naechste(ort);
    std::string leer;
    Naechste(leer);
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
  std::vector<std::string> zeilen;
  while (Naechste(zeile) && !Leer(zeile)) zeilen.push_back(zeile);
  const char kind = art[0];
  const bool person = kind == '1' || kind == '2';
  int erstes = 0;
  if (person) {
    int& gesehen = personen_[antragsteller ? 0 : 1];
    if (gesehen < 2) erstes = (antragsteller ? kAntragstellerPerson : kGegnerPerson)[gesehen];
    ++gesehen;
  } else if (kind >= '3' && kind <= '5') {
    erstes = antragsteller ? kAntragstellerFirma : kGegnerFirma;
  }
  // The lines: form of address, (the 26-character line), name over one or two lines, street,
  // place.
  const std::size_t vorName = person ? 2 : 1;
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
    Vertreter(kAntragstellerVertreter);
  else if (erstes == kGegnerFirma)
    Vertreter(kGegnerVertreter);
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
    if (nummer > zaehler_[6]) mehr_ = true;
    if (nummer <= 3) {
      Text(37 + 2 * (nummer - 1), Teil(kopf, 15, 10));
      Text(38 + 2 * (nummer - 1), Teil(kopf, 46, 5));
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

  std::string zeile;
  for (;;) {
    if (hatWartend_) {
      zeile = wartend_;
      hatWartend_ = false;
    } else if (!Naechste(zeile)) {
      break;
    }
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

  if (!mehr_) {
    WriteLong(mask_, 0, args_.Field(1), 0);
    return kDone;
  }
  if (naechsteSeite_) zaehler_[1] = naechsteSeite_;
  // Each supplement kind shows its next block on the next page, one after the other.
  for (int art = 2; art <= 5; ++art) {
    const int32_t gezeigt = std::max<int32_t>(zaehler_[art], 1);
    if (bloecke_[art - 1] > gezeigt) zaehler_[art] = gezeigt + 1;
  }
  if (bloecke_[5] > zaehler_[6]) zaehler_[6] += 3;
  if (naechsteZinsSeite_) zaehler_[7] = naechsteZinsSeite_;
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
