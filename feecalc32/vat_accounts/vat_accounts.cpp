// The accounts of the 19 per cent VAT rate. Postings find their account through its special
// feature D_KTOBESON in the chart of accounts of the bookkeeping database (MAND4, index
// I_BESON); features that carry a VAT rate hold it at characters 13 to 16, so a new rate needs
// new accounts.
#include "feecalc32/vat_accounts/vat_accounts.h"

#include <new>
#include <string>
#include <string_view>

#include "common/record_access.h"
#include "common/table_names.h"
#include "sheetcore/bookkeeping/chart_of_accounts.h"

namespace kvi::ust19 {

namespace {

// The features of the 19 per cent accounts, in the order they are listed. The advance accounts
// (the last three) are left out when the mask's flag holds '1'.
constexpr std::string_view kVorlagen[] = {
    buchhaltung::merkmal::kHonorar,     buchhaltung::merkmal::kUmsatzsteuer,
    buchhaltung::merkmal::kHonorarEG,   buchhaltung::merkmal::kUmsatzstEG,
    buchhaltung::merkmal::kVorschussFo, buchhaltung::merkmal::kVorschussHon,
    buchhaltung::merkmal::kAoErloese,
};
constexpr int kImmer = 4;  // templates checked whatever the flag says
constexpr double kSatz = 19.0;
constexpr int kListenFeld = 201;  // the list field's buffer: seven features and the zero byte

// True when the chart of accounts holds an account with the feature. An account that can not be
// looked for (no buffer) is reported with 14232 and counts as missing, so that the user sees it
// was not checked.
bool KontoVorhanden(CKVI_Window* mask, const std::string& merkmal) {
  try {
    char pfad[260] = {};
    KVI_GetBookKeepingPath(mask->KVI_ReturnDatabasePointer(), pfad, 0, 0);
    const int schluessel = IndexSchluessel(mask, "I_BESON");
    if (schluessel < 0) return false;
    Record satz(mask, kvi::tabelle::kMAND4, kvi::tabelle::kMAND4SA, schluessel, pfad);
    std::string konto;
    return buchhaltung::KontoLesen(satz, merkmal, konto).Gut();
  } catch (const std::bad_alloc&) {
    Report(mask, kMsgNoMemory);
    return false;
  }
}

}  // namespace

// Mode 0: the accounts of the 19 per cent features. Items: 1 flag field (1 character; '1':
// without the advance accounts), 2 result field (integer), 3 list field. The result field gets
// 4 when an account is missing, else 0; the list field the features of the missing accounts, 20
// characters each, without separator, in the order of the templates.
int KontenPruefen(CKVI_Window* mask, const Args& args) {
  const bool ohneVorschuss = ReadText(mask, 0, args.Field(1), 2) == "1";
  std::string fehlend;
  for (int i = 0; i < static_cast<int>(std::size(kVorlagen)); ++i) {
    if (i >= kImmer && ohneVorschuss) continue;
    const std::string merkmal = buchhaltung::MerkmalMitSatz(kVorlagen[i], kSatz);
    if (!KontoVorhanden(mask, merkmal)) fehlend += merkmal;
  }
  WriteLong(mask, 0, args.Field(2), fehlend.empty() ? 0 : 4);
  WriteText(mask, 0, args.Field(3), fehlend);
  return kDone;
}

// Mode 1: the missing accounts in a box. Items: 1 field holding the list of mode 0 (at most 200
// characters). One feature in the singular, more one on each line, indented by two blanks; an
// empty list shows nothing.
int KontenZeigen(CKVI_Window* mask, const Args& args) {
  const std::string liste = ReadText(mask, 0, args.Field(1), kListenFeld);
  if (liste.empty()) return kDone;
  std::string text;
  if (liste.size() <= buchhaltung::merkmal::kLaenge) {
    text = "Das Konto mit der Besonderheit\r\n  " + liste +
           "\r\nwurde in der Buchhaltung noch nicht angelegt!";
  } else {
    text = "Die Konten mit den Besonderheiten\r\n";
    for (std::size_t i = 0; i < liste.size(); i += buchhaltung::merkmal::kLaenge)
      text += "  " + liste.substr(i, buchhaltung::merkmal::kLaenge) + "\r\n";
    text += "wurden in der Buchhaltung noch nicht angelegt!";
  }
  SystemMessage(mask, text.c_str());
  return kDone;
}

// Mode 4: the note. Items: 1 target field.
int Hinweis(CKVI_Window* mask, const Args& args) {
  WriteText(mask, 0, args.Field(1), "Nachbuchen einer Sollstellung von 0,00 EUR erlaubt.");
  return kDone;
}

}  // namespace kvi::ust19
