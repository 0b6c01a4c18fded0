#include "sheetcore/office_records/numbered_records.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/gate.h"
#include "common/record_access.h"

namespace kvi {

namespace {

constexpr int kSatzCode = 68;     // the 2-character code and the 10-character number
constexpr int kSatzNummer = 104;  // the counter, 32 bits

// Fixed texts of a record compared with a text: trailing blanks and NULs are padding alike.
bool GleicherText(std::string_view satz, std::string_view text) {
  auto ohne = [](std::string_view t) {
    const std::size_t ende = t.find_last_not_of(std::string_view(" \0", 2));
    return ende == std::string_view::npos ? std::string_view() : t.substr(0, ende + 1);
  };
  return ohne(satz) == ohne(text);
}

// Reads the records of the code and number from the first at or after their key: with
// `nurPruefen` 0 or 1 as LaufendeNummerFrei, else the next counter.
int LaufendeNummer(CKVI_Window* mask, const Args& args, bool nurPruefen) {
  const std::string tabelle = args.Text(1);
  const std::string satzArt = args.Text(2);
  const int schluessel = static_cast<int>(args.Long(3));
  // Names of the argument string reach the database only as the dictionary knows them.
  if (const int status = TabellenStatus(mask, tabelle.c_str(), satzArt.c_str(), schluessel))
    return TabelleUnbekannt(mask, tabelle.c_str(), satzArt.c_str(), schluessel, status, kFailed);
  Record satz(mask, tabelle, satzArt, schluessel);
  const std::string code = ReadText(mask, 0, args.Field(4), 3);
  const std::string nummer = ReadText(mask, 0, args.Field(5), 11);
  satz.FillKey('\0');
  satz.SetKey(0, std::string_view(code).substr(0, std::min<std::size_t>(code.size(), 2)));
  satz.SetKey(2, std::string_view(nummer).substr(0, std::min<std::size_t>(nummer.size(), 10)));
  auto gehoertDazu = [&] {
    return GleicherText(satz.Bytes(kSatzCode, 2), std::string_view(code).substr(0, 2)) &&
           GleicherText(satz.Bytes(kSatzCode + 2, 10), std::string_view(nummer).substr(0, 10));
  };
  // A read that fails is no end of the records: it gives no answer.
  auto fehlgeschlagen = [](int status) {
    return status != ISAM_OK && status != ISAM_KEY_NOT_FOUND && status != ISAM_END_OF_FILE;
  };
  int status = satz.Read(ISAM_GET_GREATER_OR_EQUAL);
  if (fehlgeschlagen(status)) return Report(mask, kMsgNotFound, satz.Table().c_str());
  bool gefunden = status == ISAM_OK && gehoertDazu();
  if (nurPruefen) {
    WriteLong(mask, 0, args.Field(6), gefunden ? 0 : 1);
    return kDone;
  }
  int32_t hoechste = 0;
  while (gefunden) {
    hoechste = std::max(hoechste, SatzKennzahl(satz, kSatzNummer));
    status = satz.Read(ISAM_GET_NEXT);
    if (fehlgeschlagen(status)) return Report(mask, kMsgNotFound, satz.Table().c_str());
    gefunden = status == ISAM_OK && gehoertDazu();
  }
  // At the largest number the running numbers are used up: none is handed out twice.
  const Geprueft<long> naechste = NummerDanach(hoechste, "Die nächste laufende Nummer");
  if (!naechste) return AblehnungMelden(mask, naechste.Fehler());
  WriteLong(mask, 0, args.Field(6), static_cast<int32_t>(*naechste));
  return kDone;
}

}  // namespace

int NaechsteLaufendeNummer(CKVI_Window* mask, const Args& args) {
  return LaufendeNummer(mask, args, false);
}

int LaufendeNummerFrei(CKVI_Window* mask, const Args& args) {
  return LaufendeNummer(mask, args, true);
}

}  // namespace kvi
