#include "sheetcore/office_records/expense_account.h"

#include <cstring>
#include <string>
#include <string_view>

#include "common/gate.h"
#include "common/mask_function.h"
#include "common/record.h"
#include "common/reporters.h"
#include "common/table_names.h"
#include "officecore3/officecore3.h"

namespace kvi {

int AuslagenKontoLesen(CKVI_Window* mask, double rate, char* account, std::size_t size) {
  char path[261] = "";
  KVI_GetBookKeepingPath(mask->KVI_ReturnDatabasePointer(), path, 0, 0);
  // Copies the account field with a terminating zero, as far as the caller's buffer reaches;
  // false when the layout lacks the field.
  auto uebernehmen = [&](const Record& satz, const char* name) {
    TRECORDFIELD field;
    if (!satz.FieldByName(name, field)) return false;
    if (!account || size == 0) return true;
    std::string_view konto = satz.Text(field).substr(0, size - 1);
    std::memcpy(account, konto.data(), konto.size());
    account[konto.size()] = '\0';
    return true;
  };

  Record stpflek(mask, kvi::tabelle::kSTPFLEK, kvi::tabelle::kSTPFLEKSA, 1, path);
  const std::string satzText = DoubleText(rate, 5, 2);
  stpflek.FillKey(' ');
  stpflek.SetKey(0, satzText);
  if (stpflek.Read(ISAM_GET_EQUAL) == ISAM_OK && uebernehmen(stpflek, "D_STPFLEKKTO"))
    return ISAM_OK;

  Record bupara(mask, kvi::tabelle::kBUPARA, kvi::tabelle::kBUEINSA, 1, path);
  bupara.FillKey(' ');
  bupara.SetKey(0, "BUEINSTE95");
  int status = bupara.Read(ISAM_GET_EQUAL);
  if (status == ISAM_OK && !uebernehmen(bupara, "D_BUEIAUSKOSTA")) return ISAM_UNKNOWN_NAME;
  return status;
}

int AuslagenKontoInFeld(CKVI_Window* mask, int rateField, int accountField) {
  // As large as the account field of either table can be; the account is cut to it, never more.
  char konto[256] = "";
  if (AuslagenKontoLesen(mask,
                         MaskenZahl(mask, 0, rateField, "Der Umsatzsteuersatz", kMwstSatz).Wert(),
                         konto, sizeof konto) == ISAM_OK)
    Strip(konto);
  else
    konto[0] = '\0';
  if (konto[0] != '\0') {
    WriteText(mask, 0, accountField, konto);
    return kDone;
  }
  // Nothing written: the call is refused with the box that asks for the account.
  return VerweigernAn(Owner(mask),
                      "Bitte legen Sie in der Buchhaltung unter\r\n\r\nParameter - Allgemeine "
                      "Einstellungen\r\n\r\ndas Eingangskonto für die\r\nsteuerpflichtigen "
                      "Auslagen an.",
                      kFailed, "Fehler", MB_OK);
}

}  // namespace kvi
