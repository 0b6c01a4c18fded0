// The claims library of the suite: the claims of an enforcement file's claims account.
#pragma once

#include <cstdint>
#include <string>

class CKVI_IsamKavi;
class CKVI_Window;

class CKVI_FORD {
 public:
  // The claims of claims account `account` (the account's entries in MAND3).
  CKVI_FORD(CKVI_Window* mask, CKVI_IsamKavi* database, int32_t account);

  // Appends the invoice numbers of the account's entries (each once, in the order of the
  // entries, each followed by ",") to the text in `text` (`size` bytes with its NUL; what does
  // not fit is left out). Recorded in the user-interface journal; a status answered by the
  // service script under "CKVI_FORD::Forderungen_Schreiben" fails the call. 0, or the status.
  int Forderungen_Schreiben(char* text, int size);

 private:
  CKVI_IsamKavi* database_;
  int32_t account_;
};
