#include "sheetcore/bookkeeping/chart_of_accounts.h"

#include "common/blanks.h"
#include "common/gate.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "officecore3/officecore3.h"

namespace kvi::buchhaltung {

namespace {
constexpr int kSatzAn = 13;  // the rate's characters in the feature
constexpr int kSatzLaenge = 4;
}  // namespace

std::string MerkmalMitSatz(std::string_view merkmal, double satz) {
  std::string text(merkmal);
  text.resize(merkmal::kLaenge, ' ');
  // The rate fills its four characters ("19,0"); one that does not fit them refuses the step
  // instead of standing cut in the feature.
  text.replace(kSatzAn, kSatzLaenge,
               SpaltenZahl(satz, kSatzLaenge, 1, "Der Umsatzsteuersatz").Wert());
  return text;
}

Ausgang KontoLesen(Record& satz, std::string_view merkmal, std::string& konto) {
  satz.FillKey(' ');
  satz.SetKey(0, merkmal);
  if (int status = satz.Read(ISAM_GET_EQUAL); status != ISAM_OK)
    return Ausgang{Schritt::Lesen, status, satz.Table(), ""};
  konto = satz.Bytes(0, mand3::kKontoLaenge);
  return {};
}

int HonorarEGNKontoLesen(CKVI_Window* mask, std::string& konto) {
  Record satz(mask, kvi::tabelle::kKOPARA2, kvi::tabelle::kKOPARA2SA,
              IndexSchluessel(mask, "I_PARA_VOR"));
  satz.FillKey(' ');
  satz.SetKey(0, "KOPARA2");
  TRECORDFIELD feld;
  if (!satz.FieldByName("D_HONEGNKTO", feld)) return ISAM_OK;  // nothing to read
  const int status = satz.Read(ISAM_GET_EQUAL);
  if (status != ISAM_OK) return status;
  konto = TrimEnd(satz.Text(feld));
  return ISAM_OK;
}

}  // namespace kvi::buchhaltung
