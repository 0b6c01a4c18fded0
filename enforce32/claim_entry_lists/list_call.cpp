/*
 * Finds the list field of a call and converts amounts between doubles and the text columns of its
 * lines. ZeilenBetrag reads a column and reports a bad one itself; BetragsText merely answers
 * nullopt, so its caller must call BetragZuBreit.
 */
#include "enforce32/claim_entry_lists/list_call.h"

#include <cmath>
#include <cstdio>

#include "common/gate.h"
#include "enforce32/amounts/amount_text.h"
#include "officecore3/texts.h"

namespace kvi::zv {

FieldInfo ListenFeld(CKVI_Window* mask, int field) {
  FieldInfo oben(mask, -1, field);
  if (oben) return oben;
  return FieldInfo(mask, 0, field);
}

// The field is looked up once, here; Liste() and Combo() answer from that result.
ListenAufruf::ListenAufruf(CKVI_Window* mask, const Args& args)
    : mask_(mask), args_(args), liste_(ListenFeld(mask, args.Field(1))) {}

std::string ListenAufruf::Zeile(int index) const {
  const TListBox* liste = Liste();
  return liste ? ReadListLine(*liste, index) : std::string();
}

std::optional<std::string> BetragsText(double betrag) {
  char text[kBetragsBreite + 1] = {};
  // 999999999,99 just fills the 12 characters; 1000000000,00 would need 13 and gives nullopt.
  if (!std::isfinite(betrag) || !BetragOhnePunkt(text, kBetragsBreite, betrag, 2))
    return std::nullopt;
  return std::string(text);
}

void BetragZuBreit(const ListenAufruf& c, double betrag, int index) {
  char meldung[200];
  std::snprintf(meldung, sizeof meldung,
                "Der Betrag %.2f für Zeile %d passt nicht in 12 Stellen. Die Zeile bleibt "
                "unverändert.",
                betrag, index + 1);
  Verweigern(c.Mask(), meldung, kFailed, "Fehler");
}

bool ZeilenBetrag(const ListenAufruf& c, const std::string& zeile, Spalte feld, int index,
                  bool negativErlaubt, double& betrag) {
  const std::string text(LineField(zeile, feld));
  const Geprueft<double> wert =
      ZahlLesen(text, "Der Betrag", negativErlaubt ? kJederBetrag : kBetragAbNull);
  if (!wert) {
    char meldung[200];
    std::snprintf(meldung, sizeof meldung,
                  "Der Betrag \"%s\" in Zeile %d ist ungültig. Die Zeile bleibt unverändert.",
                  text.c_str(), index + 1);
    Verweigern(c.Mask(), meldung, kFailed, "Fehler");
    return false;
  }
  // Set only on success: after a refusal the caller's variable keeps its old value.
  betrag = *wert;
  return true;
}

}  // namespace kvi::zv
