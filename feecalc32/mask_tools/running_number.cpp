// The end of a running file number's reservation.
#include "feecalc32/mask_tools/running_number.h"

#include <algorithm>
#include <cstring>

#include "common/gate.h"
#include "uibase3/uibase3.h"

namespace kvi {

namespace {

// The control of item 1 and the file number of item 2; no control when the mask has no such
// field or it holds another control.
struct Reservierung {
  Reservierung(CKVI_Window* mask, const Args& args) : info(mask, 0, args.Field(1)) {
    if (!info) return;
    control = dynamic_cast<CKVI_Lfd*>(info->control);
    fileNumber = MaskenKennzahl(mask, 0, args.Field(2));
  }
  FieldInfo info;
  CKVI_Lfd* control = nullptr;
  int32_t fileNumber = 0;
};

// Commits (`commit`) or abandons the reservation over the range of the file register's key 1
// (item 3): from the file number with the user's short name padded with blanks to 8 characters,
// to the file number with "~~~~~~~~".
int Beenden(CKVI_Window* mask, const Args& args, bool commit) {
  const Reservierung r(mask, args);
  if (!r.info) return kDone;
  const int keyLength = std::max(mask->KVI_GetIndexLng(args.Text(3).c_str(), 1), 0);
  Buffer first(std::max(keyLength, 12));
  Buffer last(std::max(keyLength, 12));
  char user[9] = {};
  KVI_GetUser(user);
  std::memcpy(first.data(), &r.fileNumber, 4);
  std::memcpy(last.data(), &r.fileNumber, 4);
  std::memset(first.data() + 4, ' ', 8);
  std::memcpy(first.data() + 4, user, std::min<std::size_t>(std::strlen(user), 8));
  std::memset(last.data() + 4, '~', 8);
  if (!r.control) return kDone;
  if (commit)
    r.control->AktenErfassungOkay(first.data(), last.data());
  else
    r.control->AktenErfassungAbbruch(0, first.data(), last.data());
  return kDone;
}

}  // namespace

// Mode 0: commits the reservation; the control's answer is not passed on.
// Items: 1 running-number control field, 2 file-number field, 3 table of the file register.
int LaufendeNummerBestaetigen(CKVI_Window* mask, const Args& args) {
  return Beenden(mask, args, true);
}

// Mode 2: hands the mask state and the file number to the control.
// Items: 1 running-number control field, 2 file-number field.
int LaufendeNummerUebergeben(CKVI_Window* mask, const Args& args) {
  const Reservierung r(mask, args);
  if (r.control) r.control->KVI_SetMaskState(mask->GetMaskState(), r.fileNumber);
  return kDone;
}

// Every other mode: abandons the reservation; the control's answer is not passed on.
// Items: as mode 0.
int LaufendeNummerAufgeben(CKVI_Window* mask, const Args& args) {
  return Beenden(mask, args, false);
}

}  // namespace kvi
