#include "sheetcore/client_tax/tax_status.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "officecore3/officecore3.h"

namespace kvi {

namespace {

constexpr Spalte kSpalteEigenePartei{63, 4};  // "0000": a party of its own
constexpr Spalte kSpalteNation{67, 3};
constexpr Spalte kSpalteSteuerStatus{70, 1};
constexpr Spalte kSpalteParteiNummer{80, 12};
constexpr Spalte kSpalteGehoertZu{120, 12};
constexpr int kNationsCode = 3;

char ZifferDerNation(CKVI_Window* mask, const std::string& code) {
  return SteuerStatusZiffer(SteuerStatusDerNation(mask, code.c_str()));
}

std::string NationDesMandanten(CKVI_Window* mask, long mandant) {
  char code[kNationsCode + 1] = {};
  MandantNationLesen(mask, mandant, code, sizeof code);
  return code;
}

}  // namespace

char SteuerStatusZiffer(SteuerStatus status) {
  switch (status) {
    case SteuerStatus::Inland:
      return '0';
    case SteuerStatus::EU:
      return '1';
    case SteuerStatus::Drittland:
      break;
  }
  return '2';
}

// KaViKorListenFuellen mode 27, KaViKosListenFuellen sub-function 27: the tax status mark of
// every party line. A party's own line takes the mark of its nation code; a line that belongs to
// a party listed above it takes that party's mark, any other line the mark of its own nation
// code. The marks are all found before the first line is replaced, so that a failure (no memory)
// leaves the list as it was; it is not reported.
// Items: 1 party list.
int ParteienSteuerStatus(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  struct Partei {
    long nummer;
    char ziffer;
  };
  std::vector<std::string> zeilen;
  try {
    std::vector<Partei> parteien;
    for (int i = 0; i < liste->GetCount(); ++i) {
      std::string zeile = ReadListLine(*liste, i);
      char ziffer = 0;
      if (std::string(LineField(zeile, kSpalteEigenePartei)) == "0000") {
        ziffer = ZifferDerNation(mask, std::string(LineField(zeile, kSpalteNation)));
        parteien.push_back(
            {ZeilenAnzahl(zeile, kSpalteParteiNummer, "Die Nummer der Partei", kJedeNummer).Wert(),
             ziffer});
      } else {
        const long gehoertZu =
            ZeilenAnzahl(zeile, kSpalteGehoertZu, "Die Nummer der Partei", kJedeNummer).Wert();
        for (const Partei& p : parteien) {
          if (gehoertZu <= 0 || p.nummer != gehoertZu) continue;
          ziffer = p.ziffer;
          break;
        }
        if (!ziffer) ziffer = ZifferDerNation(mask, std::string(LineField(zeile, kSpalteNation)));
      }
      SetLineField(zeile, kSpalteSteuerStatus, std::string(1, ziffer));
      zeilen.push_back(std::move(zeile));
    }
  } catch (const std::bad_alloc&) {
    return kDone;
  }
  std::size_t i = 0;
  JedeZeileUmschreiben(*liste, [&](std::string& zeile) {
    if (i < zeilen.size()) zeile = zeilen[i++];
    return true;
  });
  return kDone;
}

// KaViKorListenFuellen mode 28, KaViKosListenFuellen sub-function 32: the tax status mark of a
// client, found through the party link when one is given.
// Items: 1 integer field: party-link number, 2 integer field: client number, 3 result text.
int MandantSteuerStatus(CKVI_Window* mask, const Args& args) {
  const int32_t verknuepfung = MaskenKennzahl(mask, 0, args.Field(1));
  long mandant = MaskenKennzahl(mask, 0, args.Field(2));
  if (verknuepfung > 0) {
    const long beteiligter = BeteiligterMandantLesen(mask, verknuepfung);
    if (beteiligter > 0) mandant = beteiligter;
  }
  const char ziffer = ZifferDerNation(mask, NationDesMandanten(mask, mandant));
  WriteText(mask, 0, args.Field(3), std::string(1, ziffer));
  return kDone;
}

// KaViKorListenFuellen mode 34, KaViKosListenFuellen sub-function 34: "1" for a foreign client
// with a VAT identification number, else "0"; EU membership is not asked.
// Items: 1 integer field: client number, 2 flag: the result field is the parent's, 3 result
// text.
// The call writes one result field, its own mask's or the parent's, and declares which: the
// field of the other mask is not its output (it keeps what another call wrote there).
int AuslandMitUStId(CKVI_Window* mask, const Args& args) {
  static constexpr Erklaerung kEigeneMaske{Nahme::Nichts, "F3"};
  static constexpr Erklaerung kUebergeordnet{Nahme::Nichts, "^F3"};
  const bool oben = args.Long(2) != 0;
  UnterModusErklaeren(oben ? kUebergeordnet : kEigeneMaske);
  const long mandant = MaskenKennzahl(mask, 0, args.Field(1));
  char ustId[64] = {};
  MandantUStIdLesen(mask, mandant, ustId, sizeof ustId);
  DelBlanks(ustId, ' ');
  const bool ausland =
      ustId[0] != '\0' && !NationIstInland(NationDesMandanten(mask, mandant).c_str());
  WriteText(mask, oben ? -1 : 0, args.Field(3), ausland ? "1" : "0");
  return kDone;
}

}  // namespace kvi
