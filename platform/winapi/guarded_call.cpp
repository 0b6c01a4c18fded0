// The process's one record of the running call and of the call that last ended, and the switches
// of the check of every call.
#include "winapi/guarded_call.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "calljournal/holds.h"

namespace kvi {
namespace {

bool& Ablehnen() {
  static bool an = false;
  return an;
}

bool& Erfassen() {
  static bool an = false;
  return an;
}

bool& Verlangt() {
  static bool an = false;
  return an;
}

}  // namespace

void AmEndeAblehnenSetzen(bool an) {
  Ablehnen() = an;
}
bool AmEndeAblehnen() {
  return Ablehnen();
}

void AenderungenErfassen(bool an) {
  Erfassen() = an;
}
bool AenderungenErfassen() {
  return Erfassen();
}

void ErklaerungVerlangen(bool an) {
  Verlangt() = an;
}
bool ErklaerungVerlangt() {
  return Verlangt();
}

AufrufBericht& LetzterAufruf() {
  static AufrufBericht bericht;
  return bericht;
}

void UnterModusErklaeren(const Erklaerung& erklaerung) {
  // An inner call's sub-mode does not stand for the outermost call.
  if (Laufend().tiefe > 1) return;
  LetzterAufruf().erklaerung = &erklaerung;
  if (erklaerung.ausnahme == Ausnahme::EineEinheitJePosten && Laufend().einheitAufgeben)
    Laufend().einheitAufgeben();
}

void NextCallMode(long mode) {
  Laufend().modeGiven = true;
  Laufend().mode = mode;
}

void LogReach(const char* function, bool hasMode, long mode, bool wrote) {
  static const char* folder = std::getenv("KVI_REACH_LOG");
  if (!folder || !*folder || !function) return;
  // One file per process; a copy of the process (the check's runs) opens its own.
  static int fd = -1;
  static pid_t of = 0;
  if (fd < 0 || of != ProzessNummer()) {
    if (fd >= 0) close(fd);  // the parent's, inherited by this copy of the process
    of = ProzessNummer();
    const std::string name = std::string(folder) + "/" + std::to_string(of) + ".txt";
    fd = open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
  }
  // The export's name: the word before the parameter list of the function's signature.
  std::string name = function;
  name = name.substr(0, name.find('('));
  if (const std::size_t blank = name.rfind(' '); blank != std::string::npos)
    name = name.substr(blank + 1);
  const std::string line = name + "\t" + (hasMode ? std::to_string(mode) : std::string("-")) +
                           "\t" + (wrote ? "1" : "0") + "\n";
  // One write of the whole line, appended as one piece beside the other processes' lines.
  if (write(fd, line.data(), line.size()) < 0) return;
}

void AufrufBerichtLeeren() {
  LetzterAufruf() = AufrufBericht{};
}

}  // namespace kvi
