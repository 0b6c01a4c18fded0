/*
 * Decides which outside items a cost sheet already holds, by reading the keys back from its lines.
 * Each Herkunft pairs a test for the lines of one origin with a function that reads the item's
 * key. Uebernommen collects those keys as a set and answers whether a key is new, while
 * UebernommenGezaehlt keeps equal keys apart and uses them up one by one. Stored and queried keys
 * all pass through SchluesselNormal, so padding and leading zeros do not matter. The remaining
 * functions report a refused or empty selection to the user.
 */
#include "sheetcore/sheet_line/taken_once.h"

#include <algorithm>
#include <cctype>

#include "common/blanks.h"
#include "common/mask_function.h"

namespace kvi {

namespace {

bool KennungEine(const KostenBlattZeile& zeile, std::initializer_list<std::string_view> codes) {
  for (std::string_view code : codes)
    if (zeile.KennungIst(code)) return true;
  return false;
}

// A code in both forms: the priced row (first letter lower case) and its text rows.
bool KennungBeide(const KostenBlattZeile& zeile, std::string_view code) {
  return zeile.KennungIst(KennungKlein(code)) || zeile.KennungIst(KennungGross(code));
}

std::string FeldSchluessel(const KostenBlattZeile& zeile, Spalte spalte) {
  return SchluesselNormal(zeile.Feld(spalte));
}

// A key that tells no item: blank, or the record number 0 that no record has.
bool OhneSchluessel(const std::string& normal) {
  return normal.empty() || normal == "0";
}

}  // namespace

namespace herkunft {

const Herkunft kKontoBuchung = {
    [](const KostenBlattZeile& z) {
      // The brackets matter: && binds tighter than ||, so without them a kZahlung row would count
      // whatever its mark. A court fee row without the mark, such as a typed one, is left out.
      return (z.KennungIst(kennung::kZahlung) || KennungBeide(z, kennung::kGerichtskosten)) &&
             z.Feld(kSpalteMarke) == marke::kMandant3;
    },
    [](const KostenBlattZeile& z) { return FeldSchluessel(z, kSpalteZahlSchluessel); }};

const Herkunft kSteuerpflichtig = {
    [](const KostenBlattZeile& z) {
      return z.KennungIst(kennung::kStpfAuslage) && z.Feld(kSpalteMarke) == marke::kSteuerpflichtig;
    },
    [](const KostenBlattZeile& z) { return FeldSchluessel(z, kSpalteStpflNummer); }};

const Herkunft kReise = {
    [](const KostenBlattZeile& z) {
      return KennungEine(z, {kennung::kReise, kennung::kFahrt}) &&
             z.Feld(kSpalteMarke) == marke::kReise;
    },
    [](const KostenBlattZeile& z) { return FeldSchluessel(z, kSpalteReiseNummer); }};

const Herkunft kTreuhandAuszahlung = {
    [](const KostenBlattZeile& z) {
      // The mark here is a single character, so it is read by position and not as a field; a row
      // of the same code without it is no payout.
      return KennungBeide(z, kennung::kHebegebuehr) &&
             z.Zeichen(kSpalteTreuhandMarke.start) == kTreuhandMarkeAuszahlung;
    },
    [](const KostenBlattZeile& z) { return FeldSchluessel(z, kSpalteTreuhandNummer); }};

// The code alone decides here and for the other invoice origins below; no mark is checked.
const Herkunft kRechnungAbzug = {
    [](const KostenBlattZeile& z) { return KennungBeide(z, kennung::kRechnungAbzug); },
    [](const KostenBlattZeile& z) { return FeldSchluessel(z, kSpalteBezug); }};

const Herkunft kRechnungOffen = {
    [](const KostenBlattZeile& z) { return z.KennungIst(kennung::kRechnungOffen); },
    [](const KostenBlattZeile& z) { return FeldSchluessel(z, kSpalteBezug); }};

const Herkunft kMwstErhoehung = {
    [](const KostenBlattZeile& z) { return z.KennungIst(kennung::kRechnungMwst); },
    [](const KostenBlattZeile& z) { return FeldSchluessel(z, kSpalteBezug); }};

const Herkunft kAuslagenAusRechnung = {
    [](const KostenBlattZeile& z) { return KennungBeide(z, kennung::kStpfAusRechnung); },
    [](const KostenBlattZeile& z) { return FeldSchluessel(z, kSpalteBezug); }};

}  // namespace herkunft

// Only a key made up entirely of digits loses its zeros: "000301" becomes "301", while "R-10/24"
// is merely trimmed. Normalising a result again changes nothing.
std::string SchluesselNormal(std::string_view text) {
  std::string_view s = Trim(text);
  bool ziffern = !s.empty();
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) ziffern = false;
  if (ziffern) {
    const std::size_t erste = s.find_first_not_of('0');
    // A key of zeros alone has no other digit to start from, and substr(npos) would throw; it
    // becomes "0", which OhneSchluessel recognises.
    s = erste == std::string_view::npos ? std::string_view("0") : s.substr(erste);
  }
  return std::string(s);
}

Uebernommen::Uebernommen(const TListBox& blatt, const Herkunft& herkunft, int von, int bis) {
  const int ende = bis < 0 ? blatt.GetCount() : std::min(bis, blatt.GetCount());
  KostenBlattZeile zeile;
  for (int i = std::max(von, 0); i < ende; ++i) {
    if (!ZeileLesen(blatt, i, zeile) || !herkunft.traegt(zeile)) continue;
    std::string schluessel = SchluesselNormal(herkunft.schluessel(zeile));
    // Keys that tell no item stay out of the set, so Leer() remains true when the lines yield
    // nothing else.
    if (!OhneSchluessel(schluessel)) schluessel_.insert(std::move(schluessel));
  }
}

Uebernommen::Uebernommen(const std::vector<std::string>& schluessel) {
  for (const std::string& s : schluessel)
    if (std::string normal = SchluesselNormal(s); !OhneSchluessel(normal))
      schluessel_.insert(std::move(normal));
}

bool Uebernommen::Enthaelt(std::string_view schluessel) const {
  return schluessel_.contains(SchluesselNormal(schluessel));
}

bool Uebernommen::Nehmen(std::string_view schluessel) {
  // An item without a key can not be told apart: it is taken as it comes.
  std::string normal = SchluesselNormal(schluessel);
  // The order matters: a key that tells no item returns true before the insert and is never
  // stored. Otherwise insert reports whether the key was new, so "303" gives true and a following
  // "0303" false.
  return OhneSchluessel(normal) || schluessel_.insert(std::move(normal)).second;
}

// Unlike Uebernommen, a negative `bis` reads no line at all, and blank or zero keys are kept and
// counted too.
UebernommenGezaehlt::UebernommenGezaehlt(const TListBox& blatt, const Herkunft& herkunft, int von,
                                         int bis) {
  KostenBlattZeile zeile;
  for (int i = std::max(von, 0); i < std::min(bis, blatt.GetCount()); ++i)
    if (ZeileLesen(blatt, i, zeile) && herkunft.traegt(zeile))
      schluessel_.insert(SchluesselNormal(herkunft.schluessel(zeile)));
}

UebernommenGezaehlt::UebernommenGezaehlt(const std::vector<std::string>& schluessel) {
  for (const std::string& s : schluessel) schluessel_.insert(SchluesselNormal(s));
}

bool UebernommenGezaehlt::Nehmen(std::string_view schluessel) {
  const auto da = schluessel_.find(SchluesselNormal(schluessel));
  if (da == schluessel_.end()) return true;
  // Erasing by iterator removes one entry; erasing by key would drop all equal ones. With two
  // lines "gezahlt 100", three calls give false, false, true.
  schluessel_.erase(da);
  return false;
}

bool HatSchluessel(std::string_view schluessel) {
  return !OhneSchluessel(SchluesselNormal(schluessel));
}

int OhneSchluesselAbgelehnt(CKVI_Window* mask, std::string_view zeile, int result) {
  return Verweigern(mask,
                    std::string(zeile) +
                        " nennt keine Satznummer und kann nicht übernommen werden. Es wurde "
                        "nichts geändert.",
                    result, "Fehler");
}

// `was` has to be a plural noun that fits behind "Die gewählten", such as "Reisekosten".
void NichtsNeuesMelden(CKVI_Window* mask, std::string_view was) {
  NichtsNeuesMeldenText(mask, "Die gewählten " + std::string(was) +
                                  " stehen bereits im Kostenblatt. Es wurde nichts geändert.");
}

void NichtsNeuesMeldenText(CKVI_Window* mask, std::string_view text) {
  // The call took nothing: it ends refused, so that the guard puts back whatever it did before it
  // found that, and answers as done.
  NichtsGeaendertMelden(mask, std::string(text), "Systemmeldung", MB_OK | MB_ICONWARNING);
}

}  // namespace kvi
