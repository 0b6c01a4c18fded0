// KaViPLZ_1920_FUNC: the postal code and place of a claim of catalogue 17, 19, 20 or 90, taken
// from the claim's supplement (MAND3ZU) into the dunning mask. Later lines of the claim list
// overwrite what earlier ones wrote.
//
// Items: 0 claim list field, 1 account-number field (32-bit integer), 2 postal-code field,
// 3 optional catalogue field (receives the claim line), 4 optional place field.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/record.h"
#include "common/table_names.h"
#include "enforce32/court_lookup/court_lookup.h"
#include "enforce32/guard.h"

namespace kvi::zv::gericht {

namespace {

constexpr const char* kZusatz = kvi::tabelle::kMAND3ZU;
constexpr const char* kZusatzSatz = kvi::tabelle::kMAND3ZUS;
// The claim list line: catalogue number in columns 0-1, the claims-account entry number of the
// claim in columns 90-94.
constexpr std::size_t kKatalogBreite = 2;
constexpr std::size_t kEintragSpalte = 90;
constexpr std::size_t kEintragBreite = 5;
// The supplement of a claim of catalogue 17, 19, 20 or 90: postal code and place.
constexpr std::size_t kPlzOffset = 9;
constexpr std::size_t kPlzLaenge = 5;
constexpr std::size_t kOrtOffset = 14;
constexpr std::size_t kOrtLaenge = 28;

bool MitPostleitzahl(const std::string& katalog) {
  return katalog == "17" || katalog == "19" || katalog == "20" || katalog == "90";
}

// A text of the supplement, up to its NUL, without the blanks that pad it.
std::string TextBei(const Record& satz, std::size_t offset, std::size_t laenge) {
  std::string text = satz.Text(static_cast<int>(offset), static_cast<int>(laenge));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

int ForderungsPostleitzahl(CKVI_Window* mask, const Args& args) {
  FieldInfo liste(mask, 0, args.Field(0));
  if (!liste || !liste.List()) return kDone;
  const int laenge = mask->KVI_GetRecordLng(kZusatz, kZusatzSatz);
  if (laenge <= 0) return Report(mask, kMsgSecondBuffer, " ");
  std::optional<Record> satz;
  try {
    satz.emplace(mask, kZusatz, kZusatzSatz, 1);
  } catch (const std::bad_alloc&) {
    SpeicherFehlt(mask);
    return kFailed;
  }
  const int32_t konto = MaskenKennzahl(mask, 0, args.Field(1));
  const bool mitOrt = args.Has(4);
  const bool mitKatalog = args.Has(3);

  TListBox* list = liste.List();
  for (int i = 0; i < list->GetCount(); ++i) {
    std::string zeile(static_cast<std::size_t>(std::max(0, list->GetStringLen(i))) + 1, '\0');
    list->GetString(zeile.data(), i);
    zeile.resize(std::strlen(zeile.c_str()));
    const std::string katalog = zeile.substr(0, kKatalogBreite);
    if (!MitPostleitzahl(katalog)) continue;

    // The key: the account number and the claim's entry number (its low 16 bits).
    const std::string eintrag =
        zeile.size() > kEintragSpalte ? zeile.substr(kEintragSpalte, kEintragBreite) : "";
    const Geprueft<long> gelesen =
        AnzahlLesen(eintrag, "Die Nummer des Eintrags der Forderung", {0, 0xFFFFFFFF});
    if (!gelesen) return AblehnungMelden(mask, gelesen.Fehler());
    const auto nummer = static_cast<uint16_t>(*gelesen);
    satz->FillKey('\0');
    satz->SetKey(0, std::string_view(reinterpret_cast<const char*>(&konto), sizeof konto));
    satz->SetKey(sizeof konto,
                 std::string_view(reinterpret_cast<const char*>(&nummer), sizeof nummer));
    satz->Fill('\0');
    const int status = satz->Read(ISAM_GET_EQUAL);
    if (status != 0 && status != ISAM_KEY_NOT_FOUND) {
      mask->KVI_IsamError(Owner(mask), status, kZusatz);
      return kFailed;
    }
    // Without a place field only a claim of catalogue 90 takes its postal code.
    if (status == 0 && (mitOrt || katalog == "90")) {
      WriteText(mask, 0, args.Field(2), TextBei(*satz, kPlzOffset, kPlzLaenge));
      if (mitKatalog) WriteText(mask, 0, args.Field(3), zeile);
      if (mitOrt) WriteText(mask, 0, args.Field(4), TextBei(*satz, kOrtOffset, kOrtLaenge));
    } else if (mitKatalog) {
      WriteText(mask, 0, args.Field(3), "  " + zeile.substr(kKatalogBreite));
      WriteText(mask, 0, args.Field(4), "");
    }
  }
  return kDone;
}

}  // namespace kvi::zv::gericht
