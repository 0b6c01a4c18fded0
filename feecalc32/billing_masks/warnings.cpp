#include "feecalc32/billing_masks/warnings.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/blanks.h"
#include "common/gate.h"

namespace kvi::abrechnung {

namespace {

constexpr unsigned kWarnung = MB_OK | MB_ICONWARNING;
constexpr unsigned kFrage = MB_OK | MB_ICONQUESTION;
constexpr int kArtText = 30;  // the kind texts of mode 21

// The phrases of one kind text: how the stored sheet and the wanted sheet are named.
struct Phrasen {
  std::string_view text;
  std::string_view erstellt;
  std::string_view gewuenscht;
};

// Criminal matters (kind 0). "Bußgeldsache" names the stored sheet by its representation.
constexpr Phrasen kStrafsachen[] = {
    {"Wahlverteidiger", "den Wahlverteidiger in einer Strafsache",
     "einen Wahlverteidiger in einer Strafsache"},
    {"Pflichtverteidiger", "den Pflichtverteidiger in einer Strafsache",
     "einen Pflichtverteidiger in einer Strafsache"},
    {"Nebenklage", "eine Nebenklage", "eine Nebenklage"},
    {"Bußgeldsache", "den Pflichtverteidiger in einer Bußgeldsache", "eine Bußgeldsache"},
    {"Gnadensache", "ein Gnadengesuch", "ein Gnadengesuch"},
    {"Privatklage", "eine Privatklage", "eine Privatklage"},
};
constexpr std::string_view kBussgeldWahl = "den Wahlverteidiger in einer Bußgeldsache";

const Phrasen* Strafsache(const std::string& text) {
  for (const Phrasen& p : kStrafsachen)
    if (p.text == text) return &p;
  return nullptr;
}

// The phrase of one kind text; `erstellt` chooses the stored sheet's wording.
std::string Phrase(long art, const std::string& text, bool erstellt, const std::string& bussgeld) {
  if (art == 0) {
    const Phrasen* p = Strafsache(text);
    if (!p) return {};
    if (erstellt && p->text == "Bußgeldsache" && !bussgeld.empty() && bussgeld[0] == 'W')
      return std::string(kBussgeldWahl);
    return std::string(erstellt ? p->erstellt : p->gewuenscht);
  }
  if (art == 1) {
    const bool wahl = text == "Wahlverteidiger";
    return std::string(erstellt ? (wahl ? "den Wahlverteidiger in einer Bußgeldsache"
                                        : "den Pflichtverteidiger in einer Bußgeldsache")
                                : (wahl ? "einen Wahlverteidiger in einer Bußgeldsache"
                                        : "einen Pflichtverteidiger in einer Bußgeldsache"));
  }
  // Family matters: the phrases end in a blank.
  return text == "Scheidung" ? "ein Scheidungsverfahren "
                             : "ein einstweiliges Anordnungsverfahren ";
}

// A kind text as the field holds it, without trailing blanks.
std::string ArtText(CKVI_Window* mask, int feld) {
  std::string text = ReadText(mask, 0, feld, kArtText + 1);
  text = Stripped(text);
  return text;
}

}  // namespace

std::string AndereVertretungText(long art, const std::string& erstellt,
                                 const std::string& gewuenscht, const std::string& bussgeld) {
  const bool familie = art != 0 && art != 1;
  return "Dieses Kostenblatt wurde für " + Phrase(art, erstellt, true, bussgeld) +
         " erstellt, Sie möchten jedoch ein Kostenblatt für " +
         Phrase(art, gewuenscht, false, bussgeld) +
         (familie ? " erstellen. Bitte wählen sie in der vorherigen Maske das richtige "
                    "Verfahren aus oder löschen Sie dieses Kostenblatt!!"
                  : " erstellen. Bitte wählen sie in der vorherigen Maske die richtige "
                    "Vertretung aus oder löschen Sie dieses Kostenblatt!!");
}

// Mode 20: the fee quota of a private prosecution disagrees with the fee assigned under the
// parameters of private prosecutions.
// Items: 1 literal flag: not 0 the conference fee, 0 the business fee.
int PrivatklageQuoten(CKVI_Window* mask, const Args& args) {
  const std::string gebuehr = args.Long(1) != 0 ? "Besprechungsgebühr " : "Geschäftsgebühr ";
  const std::string text =
      "Diese Gebührenquote und die Gebührenquote der unter dem Menüpunkt * "
      "Parameter - Gebührenzuord. für Privatklagesachen *  zugeordneten " +
      gebuehr + "stimmen nicht überein!! Nehmen Sie eine entsprechende " + gebuehr +
      "neu auf, (wenn nicht vorhanden) und ordnen Sie sie bitte unter obigem Menüpunkt zu!";
  SystemMessage(mask, text.c_str(), kWarnung);
  return kDone;
}

// Mode 21: the stored cost sheet was made for another representation or proceeding than the
// one now wanted.
// Items: 1 literal kind (0 criminal, 1 fine, 2 and above family matters), 2 kind of the stored
// sheet, 3 kind wanted, 4 representation of a fine proceeding (texts of 30 characters).
int AndereVertretung(CKVI_Window* mask, const Args& args) {
  const std::string text =
      AndereVertretungText(args.Long(1), ArtText(mask, args.Field(2)), ArtText(mask, args.Field(3)),
                           ArtText(mask, args.Field(4)));
  SystemMessage(mask, text.c_str(), kWarnung);
  return kDone;
}

// Mode 32: how many credit notes will be made.
// Items: 1 integer field: the count.
int GutschriftenAnzahl(CKVI_Window* mask, const Args& args) {
  const std::string text =
      "Es werden " +
      std::to_string(static_cast<int32_t>(
          MaskenAnzahl(mask, 0, args.Field(1), "Die Zahl der Gutschriften").Wert())) +
      " Gutschriften erstellt.";
  SystemMessage(mask, text.c_str(), kFrage);
  return kDone;
}

}  // namespace kvi::abrechnung
