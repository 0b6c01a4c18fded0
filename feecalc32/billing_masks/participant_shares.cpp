#include "feecalc32/billing_masks/participant_shares.h"

#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "feecalc32/billing_masks/list_lines.h"
#include "feecalc32/messages.h"

namespace kvi::abrechnung {

namespace {

// A natural number of any size (base 2^32, lowest digit first): the sum of the shares is held
// as an exact fraction, whatever the denominators multiply up to.
class Natuerlich {
 public:
  explicit Natuerlich(uint64_t wert = 0) {
    for (; wert != 0; wert >>= 32) ziffern_.push_back(static_cast<uint32_t>(wert));
  }

  Natuerlich Mal(uint64_t faktor) const {
    Natuerlich unten = MalZiffer(static_cast<uint32_t>(faktor));
    Natuerlich oben = MalZiffer(static_cast<uint32_t>(faktor >> 32));
    if (!oben.ziffern_.empty()) oben.ziffern_.insert(oben.ziffern_.begin(), 0);
    return unten.Plus(oben);
  }

  Natuerlich Plus(const Natuerlich& b) const {
    Natuerlich summe;
    uint64_t uebertrag = 0;
    for (std::size_t i = 0; i < std::max(ziffern_.size(), b.ziffern_.size()); ++i) {
      uint64_t s = uebertrag + Ziffer(i) + b.Ziffer(i);
      summe.ziffern_.push_back(static_cast<uint32_t>(s));
      uebertrag = s >> 32;
    }
    if (uebertrag) summe.ziffern_.push_back(static_cast<uint32_t>(uebertrag));
    return summe;
  }

  bool GroesserAls(const Natuerlich& b) const {
    if (ziffern_.size() != b.ziffern_.size()) return ziffern_.size() > b.ziffern_.size();
    for (std::size_t i = ziffern_.size(); i-- > 0;)
      if (ziffern_[i] != b.ziffern_[i]) return ziffern_[i] > b.ziffern_[i];
    return false;
  }

 private:
  uint64_t Ziffer(std::size_t i) const { return i < ziffern_.size() ? ziffern_[i] : 0; }

  Natuerlich MalZiffer(uint32_t f) const {
    Natuerlich produkt;
    if (f == 0) return produkt;
    uint64_t uebertrag = 0;
    for (uint32_t z : ziffern_) {
      uint64_t p = static_cast<uint64_t>(z) * f + uebertrag;
      produkt.ziffern_.push_back(static_cast<uint32_t>(p));
      uebertrag = p >> 32;
    }
    if (uebertrag) produkt.ziffern_.push_back(static_cast<uint32_t>(uebertrag));
    return produkt;
  }

  std::vector<uint32_t> ziffern_;  // no leading zero digits: 0 has none
};

// A blank (or no character) at the first share column: no share was entered.
bool OhneAnteil(const std::string& zeile) {
  const std::string erstes = std::string(LineField(zeile, {kSpalteBeteiligtenAnteil.start, 1}));
  return erstes.empty() || erstes == " ";
}

}  // namespace

Anteil AnteilDerZeile(const std::string& zeile) {
  Anteil a;
  if (OhneAnteil(zeile)) return a;
  const std::string text = std::string(LineField(zeile, kSpalteBeteiligtenAnteil));
  const std::size_t strich = text.find('/');
  a.zaehler = std::atoll(text.substr(0, strich).c_str());
  if (strich != std::string::npos) a.nenner = std::atoll(text.substr(strich + 1).c_str());
  return a;
}

std::string MitAnteil(std::string zeile, long long zaehler, long long nenner) {
  SetLineField(zeile, kSpalteBeteiligtenAnteil,
               std::to_string(zaehler) + "/" + std::to_string(nenner));
  return zeile;
}

bool AnteileHoechstensEins(const std::vector<Anteil>& anteile) {
  // The sum p/q, started at 0/1; each share n/d, reduced, makes it (p·d + n·q) / (q·d). The
  // shares are never negative, so the sum only grows and the check can stop at the first
  // share that takes it above 1.
  Natuerlich p(0), q(1);
  for (const Anteil& a : anteile) {
    if (a.zaehler == 0) continue;
    if (a.zaehler < 0 || a.nenner <= 0) return false;
    const auto g = std::gcd(a.zaehler, a.nenner);
    const auto n = static_cast<uint64_t>(a.zaehler / g);
    const auto d = static_cast<uint64_t>(a.nenner / g);
    p = p.Mal(d).Plus(q.Mal(n));
    q = q.Mal(d);
    if (p.GroesserAls(q)) return false;
  }
  return true;
}

// Mode 5: every participant gets the share 1/n, n the number of participants.
// Items: 1 participant list.
int AnteileGleichVerteilen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const int n = liste->GetCount();
  for (int i = 0; i < n; ++i) ReplaceListLine(*liste, i, MitAnteil(ReadListLine(*liste, i), 1, n));
  return kDone;
}

// Mode 6: the share of the selected participant into two integer fields (0 and 0 without one).
// Items: 1 participant list of the parent mask, 2 numerator field, 3 denominator field.
int AnteilInFelder(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, -1, args.Field(1));
  const TListBox* liste = info.List();
  if (!liste || liste->GetSelIndex() < 0) return kDone;
  const Anteil a = AnteilDerZeile(ReadListLine(*liste, liste->GetSelIndex()));
  WriteLong(mask, 0, args.Field(2), static_cast<int32_t>(a.zaehler));
  WriteLong(mask, 0, args.Field(3), static_cast<int32_t>(a.nenner));
  return kDone;
}

// Mode 8: the shares may add up to at most 1; a larger sum is refused with a box.
// Items: 1 participant list.
int AnteilSummePruefen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  const TListBox* liste = info.List();
  if (!liste) return kDone;
  std::vector<Anteil> anteile;
  for (const std::string& zeile : liste->Items()) anteile.push_back(AnteilDerZeile(zeile));
  if (AnteileHoechstensEins(anteile)) return kDone;
  MessageWithCaption(mask, "Die Summe der Anteile ist größer als 1, bitte überprüfen sie diese!",
                     "Fehlermeldung", MB_OK | MB_ICONWARNING);
  return kFailed;
}

// Mode 9: the share of two integer fields into the selected participant line, then the next
// line is selected (after the last line the first).
// Items: 1 participant list of the parent mask, 2 numerator field, 3 denominator field.
int AnteilSchreiben(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, -1, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const int32_t zaehler = ReadLong(mask, 0, args.Field(2));
  const int32_t nenner = ReadLong(mask, 0, args.Field(3));
  const int index = liste->GetSelIndex();
  if (index < 0) return kDone;
  ReplaceListLine(*liste, index, MitAnteil(ReadListLine(*liste, index), zaehler, nenner));
  liste->SetSelIndex(index + 1 < liste->GetCount() ? index + 1 : 0);
  return kDone;
}

// Mode 10: has every participant a share? With the flag 1 the first line without one is
// reported (21008) and selected and the result field disabled; with the flag 0 the result field
// reads "NOT" when a share is missing, else "OKAY", and the mask's button action is started.
// Items: 1 participant list of the parent mask, 2 result field, 3 literal flag.
int AnteileVollstaendig(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, -1, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const int ergebnis = args.Field(2);
  const bool melden = args.Long(3) != 0;
  bool fehlt = false;
  for (int i = 0; i < liste->GetCount(); ++i) {
    if (!OhneAnteil(ReadListLine(*liste, i))) continue;
    fehlt = true;
    if (melden) {
      Report(mask, kMsgShareMissing);
      liste->SetSelIndex(i);
      FeldEnable(mask, ergebnis, ergebnis, -1, 0);
      return kFailed;
    }
    WriteText(mask, 0, ergebnis, "NOT");
  }
  if (!melden && !fehlt) {
    WriteText(mask, 0, ergebnis, "OKAY");
    PostMessageA(Owner(mask), RegisterWindowMessageA("KVI_BTN_CLICK_NOTIFICATION"), 2, 0);
  }
  return kDone;
}

}  // namespace kvi::abrechnung
