// A client reporting file (or a list file) as one call appends to it: its change reaches the file
// whole or not at all. Records are appended to the end; after a failed write the file is cut
// back to its old length at once, and a file that the call created goes again. The file is held
// for the call from its first change, and a refusal that comes later takes the append back from
// the journal of the file stand-in (calljournal/file_journal.h), which keeps only the file's old
// length for it: so each call costs the same however long the file has grown, and a refused record
// is never left behind another workstation's. (The state records of the "BR" files and the 'M'
// record, which carry a mark, are appended through a hand-over instead: state_record.h.)
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "winapi/files.h"

namespace kvi::zv::meldung {

// Every record ends so, without any line-end translation.
constexpr std::string_view kSatzende = "\r\n";

// Whether the file exists (a folder is none).
bool DateiDa(const std::string& name);
// The bytes of an existing file; nothing when it can not be opened or read.
std::optional<std::string> DateiLesen(const std::string& name);

class MeldeDatei {
 public:
  // Opens the file for reading and writing, or creates it when it is missing. Null when neither
  // works (GetLastError tells why); the name is a Windows path below the root.
  static std::unique_ptr<MeldeDatei> Oeffnen(const std::string& name);
  ~MeldeDatei();
  MeldeDatei(const MeldeDatei&) = delete;
  MeldeDatei& operator=(const MeldeDatei&) = delete;

  // Created by this call (nothing stood there before it).
  bool Neu() const { return neu_; }
  uint64_t Laenge() const { return laenge_; }

  // Up to `anzahl` bytes from `ab`; nothing when the read fails.
  std::optional<std::string> Lesen(uint64_t ab, std::size_t anzahl);
  // The whole file.
  std::optional<std::string> Alles() { return Lesen(0, static_cast<std::size_t>(laenge_)); }

  // Appends the bytes at the end. False after a failure, and the file is as before the call.
  // Should the call be refused after all, the file is cut back then.
  bool Anhaengen(std::string_view bytes);
  // Takes back the call's change: the file cut to its old length (a file the call created goes).
  void Zuruecknehmen();

 private:
  MeldeDatei(HANDLE handle, std::string name, bool neu, uint64_t laenge)
      : handle_(handle), name_(std::move(name)), neu_(neu), laenge_(laenge), alt_(laenge) {}
  bool SchreibenAb(uint64_t ab, std::string_view bytes);
  bool Kuerzen(uint64_t auf);

  HANDLE handle_;
  std::string name_;
  bool neu_;
  uint64_t laenge_;  // the length now
  uint64_t alt_;     // the length before the call
  bool verworfen_ = false;
};

}  // namespace kvi::zv::meldung
