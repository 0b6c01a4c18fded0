// The files of a mail to an insurer: the office's outgoing post-box folder, the names of the
// files put there, the text files of the mail body and its history copy, and the removal of
// what a mailing that failed had put there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "winapi/files.h"

namespace kvi {

// The two numbers in lower-case hexadecimal with `trenner` between them ("%x%s%x"): 0, 1 and
// "-" give "0-1", 26, 1 and "-" give "1a-1".
std::string HexKennungBilden(uint32_t erste, uint32_t zweite, const char* trenner);

// The outgoing folder of the post box, with a closing backslash: the post-box folder of the
// system parameters and "OUT\"; without one, the system folder and "PoBox", recorded as key
// "PoBoxDB" of section "SystemDB" of the workstation's locale ini, and "\OUT\". A folder that
// begins with a drive ("K:\") is written with the value that section "MAPPINGS" of the locale
// ini gives that drive, when it gives one. The folder is made where it will be used. Returns
// false when it could not be made (`ordner` then names it).
bool PostausgangPfadBestimmen(std::string& ordner);

// Writes `text` into the file `pfad` (without a terminating NUL) and flushes it: a file that
// exists is emptied first (CREATE_ALWAYS), or refused (CREATE_NEW). True when the whole text
// was written.
bool TextDateiSchreiben(const std::string& text, const std::string& pfad,
                        DWORD anlage = CREATE_ALWAYS);

// The history copy of a mail body: "body.txt" in a folder of its own, made for it in the user's
// temporary folder, so that neither a leftover nor another mailing meets it. File and folder
// go with this object.
class VerlaufsKopie {
 public:
  VerlaufsKopie() = default;
  VerlaufsKopie(const VerlaufsKopie&) = delete;
  VerlaufsKopie& operator=(const VerlaufsKopie&) = delete;
  ~VerlaufsKopie();

  // Makes the folder and writes `text` into a new "body.txt" there; false when either could
  // not be made.
  bool Anlegen(const std::string& text);
  const std::string& Pfad() const { return pfad_; }

 private:
  std::string ordner_;
  std::string pfad_;
};

// The files that a mailing put into the outgoing folder: removed again when this object goes
// without Behalten (the mailing failed and its records are undone).
class AusgangsDateien {
 public:
  AusgangsDateien() = default;
  AusgangsDateien(const AusgangsDateien&) = delete;
  AusgangsDateien& operator=(const AusgangsDateien&) = delete;
  ~AusgangsDateien();

  void Merken(const std::string& pfad) { pfade_.push_back(pfad); }
  void Behalten() { pfade_.clear(); }

 private:
  std::vector<std::string> pfade_;
};

// True when the file exists and holds at least one byte.
bool DateiMitInhalt(const std::string& pfad);

// True when a file or folder of that path exists.
bool DateiVorhanden(const std::string& pfad);

// The first counter n from 1 on for which none of the paths `pfade(n)` exists, so that a
// mailing never writes over (or, when it fails, removes) a file that an earlier mail lists; 0
// when none is free below 10000.
uint32_t FreierZaehler(const std::function<std::vector<std::string>(uint32_t)>& pfade);

}  // namespace kvi
