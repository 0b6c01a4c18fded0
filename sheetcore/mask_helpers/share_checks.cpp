/*
 * Adds up participants' shares as one exact fraction of big natural numbers, and edits or walks
 * the participant list itself. The sum keeps numerator and denominator as separate numbers and
 * compares them, so it never divides. The list functions leave the reading of a line to callbacks:
 * one returns the line with its new share, the other says whether a line lacks one.
 */
#include "sheetcore/mask_helpers/share_checks.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>

#include "common/list_line.h"

namespace kvi {

namespace {

// A natural number of any size (base 2^32, lowest digit first): the sum of the shares is held
// as an exact fraction, whatever the denominators multiply up to.
class Natuerlich {
 public:
  explicit Natuerlich(uint64_t wert = 0) {
    for (; wert != 0; wert >>= 32) ziffern_.push_back(static_cast<uint32_t>(wert));
  }

  // The factor is split into two 32-bit halves; the upper product moves up one digit, which
  // multiplies it by 2^32. A zero product is not shifted, since that would give 0 a digit.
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

  // More digits means a larger number only because no number has leading zero digits; equal
  // lengths are decided from the highest digit down.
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
      // Cannot overflow: (2^32 - 1)^2 plus a carry below 2^32 stays under 2^64.
      uint64_t p = static_cast<uint64_t>(z) * f + uebertrag;
      produkt.ziffern_.push_back(static_cast<uint32_t>(p));
      uebertrag = p >> 32;
    }
    if (uebertrag) produkt.ziffern_.push_back(static_cast<uint32_t>(uebertrag));
    return produkt;
  }

  std::vector<uint32_t> ziffern_;  // no leading zero digits: 0 has none
};

}  // namespace

bool AnteileHoechstensEins(const std::vector<Anteil>& anteile) {
  // The sum p/q, started at 0/1; each share n/d, reduced, makes it (p·d + n·q) / (q·d). The
  // shares are never negative, so the sum only grows and the check can stop at the first
  // share that takes it above 1.
  Natuerlich p(0), q(1);
  for (const Anteil& a : anteile) {
    // Tested before the denominator, so that 0/0, a participant without share, is skipped and not
    // refused.
    if (a.zaehler == 0) continue;
    if (a.zaehler < 0 || a.nenner <= 0) return false;
    const auto g = std::gcd(a.zaehler, a.nenner);
    const auto n = static_cast<uint64_t>(a.zaehler / g);
    const auto d = static_cast<uint64_t>(a.nenner / g);
    // p needs the old q, so q is multiplied afterwards. For 1/2 and 1/3: p/q goes from 0/1 to 1/2,
    // then (1·3 + 2·1) / (2·3) = 5/6.
    p = p.Mal(d).Plus(q.Mal(n));
    q = q.Mal(d);
    if (p.GroesserAls(q)) return false;
  }
  return true;
}

void AusgewaehltenAnteilSchreiben(TListBox& liste,
                                  const std::function<std::string(std::string)>& mitAnteil) {
  const int index = liste.GetSelIndex();
  if (index < 0 || index >= liste.GetCount()) return;
  ReplaceListLine(liste, index, mitAnteil(ReadListLine(liste, index)));
  liste.SetSelIndex(index + 1 < liste.GetCount() ? index + 1 : 0);
}

bool AnteileVollstaendigPruefen(CKVI_Window* mask, TListBox& liste, int ergebnisFeld,
                                FehlenderAnteil art, bool (*ohneAnteil)(std::string_view zeile)) {
  bool fehlt = false;
  for (int i = 0; i < liste.GetCount(); ++i) {
    if (!ohneAnteil(ReadListLine(liste, i))) continue;
    fehlt = true;
    switch (art) {
      case FehlenderAnteil::Melden:
        Report(mask, kMsgShareMissing);
        liste.SetSelIndex(i);
        FeldEnable(mask, ergebnisFeld, ergebnisFeld, -1, 0);
        return true;
      case FehlenderAnteil::Vermerken:
        WriteText(mask, 0, ergebnisFeld, "NOT");
        break;
      case FehlenderAnteil::Uebergehen:
        break;
    }
  }
  // An empty list has no line without share, so it also gets "OKAY" and the message.
  if (art == FehlenderAnteil::Vermerken && !fehlt) {
    WriteText(mask, 0, ergebnisFeld, "OKAY");
    PostMessageA(Owner(mask), RegisterWindowMessageA("KVI_BTN_CLICK_NOTIFICATION"), 2, 0);
  }
  return false;
}

}  // namespace kvi
