// The process's one record of the running call and of the call that last ended, and the switches
// of the check of every call.
#include "winapi/guarded_call.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "calljournal/holds.h"
#include "winapi/call_mode.h"

namespace kvi {
namespace {

bool& Ablehnen() {
  static bool an = false;
  return an;
}

bool& Pruefen() {
  static bool an = false;
  return an;
}

std::function<void(const std::string&)>& BefundHandler() {
  static std::function<void(const std::string&)> melden;
  return melden;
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

void ErklaerungPruefen(bool an) {
  Pruefen() = an;
}
bool ErklaerungGeprueft() {
  return Pruefen();
}

std::function<void(const std::string& befund)> ErklaerungsBefundeAn(
    std::function<void(const std::string& befund)> melden) {
  return std::exchange(BefundHandler(), std::move(melden));
}
void ErklaerungsBefundMelden(const std::string& befund) {
  if (BefundHandler()) BefundHandler()(befund);
}

std::string ExportName(const char* function) {
  std::string name = function ? function : "";
  name = name.substr(0, name.find('('));
  if (const std::size_t blank = name.rfind(' '); blank != std::string::npos)
    name = name.substr(blank + 1);
  return name;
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

namespace {
bool ersterModusGesetzt = false;
long ersterModus = 0;
}  // namespace

void NextCallMode(long mode) {
  Laufend().modeGiven = true;
  Laufend().mode = mode;
  if (!ersterModusGesetzt) ersterModus = mode;
  ersterModusGesetzt = true;
}

void ErstenModusVergessen() {
  ersterModusGesetzt = false;
}

bool ErsterModus(long* modus) {
  if (ersterModusGesetzt && modus) *modus = ersterModus;
  return ersterModusGesetzt;
}

void RunningCallMode(const char* text) {
  // An inner call's mode does not stand for the outermost call.
  if (Laufend().tiefe == 1) Laufend().modeText = text;
}

namespace {

const char* ReachFolder() {
  static const char* folder = std::getenv("KVI_REACH_LOG");
  return folder && *folder ? folder : nullptr;
}

bool& FromScenario() {
  static bool on = false;
  return on;
}

}  // namespace

bool ReachLogged() {
  return ReachFolder() != nullptr;
}

void ReachFromScenario(bool on) {
  FromScenario() = on;
}

void LogReach(const char* function, bool hasMode, long mode, bool kept, unsigned written) {
  const char* folder = ReachFolder();
  if (!folder || !function) return;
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
  std::string line = ExportName(function) + "\t";
  if (const char* text = Laufend().modeText)
    line += "\"" + std::string(text) + "\"";
  else
    line += hasMode ? std::to_string(mode) : std::string("-");
  line += kept ? "\t1\t" : "\t0\t";
  static constexpr std::pair<WriteChannel, const char*> kNames[] = {
      {WriteChannel::Mask, "Maske"},        {WriteChannel::Database, "Datenbank"},
      {WriteChannel::File, "Datei"},        {WriteChannel::DocumentTable, "Dokument"},
      {WriteChannel::Registry, "Registry"}, {WriteChannel::Service, "Dienst"},
  };
  bool first = true;
  for (const auto& [channel, channelName] : kNames)
    if (written & static_cast<unsigned>(channel)) {
      line += (first ? "" : ",") + std::string(channelName);
      first = false;
    }
  if (first) line += "-";
  line += FromScenario() ? "\tS\n" : "\tT\n";
  // One write of the whole line, appended as one piece beside the other processes' lines.
  if (write(fd, line.data(), line.size()) < 0) return;
}

void AufrufBerichtLeeren() {
  LetzterAufruf() = AufrufBericht{};
}

}  // namespace kvi
