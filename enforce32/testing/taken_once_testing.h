// What the tests of the steps that take once share: the whole of a table and of a file as they
// stand, byte for byte, so that a second call and a call after the host's list was filled afresh
// can be compared with the state after the first call.
#pragma once

#include <string>

#include "common/record.h"
#include "enforce32/taken_once/taken_once.h"
#include "winapi/journal.h"

namespace kvi::testing {

// Every record of `table` in the order of key 1, each as the bytes the engine hands out (the
// length it reports), one after the other behind their lengths.
inline std::string TabelleRoh(CKVI_Window* mask, const char* table, const char* recordDefinition) {
  kvi::Record satz(mask, table, recordDefinition, 1);
  std::string alles;
  for (int status = satz.Read(ISAM_GET_FIRST); status == ISAM_OK;
       status = satz.Read(ISAM_GET_NEXT)) {
    alles += std::to_string(satz.LastLength()) + ":";
    alles.append(satz.Data(), static_cast<std::size_t>(satz.LastLength()));
  }
  return alles;
}

// The bytes of a file (a Windows name below the root); "(fehlt)" when there is none.
inline std::string DateiRoh(const std::string& name) {
  const kvi::zv::einmal::TextDatei datei = kvi::zv::einmal::TextDateiLesen(name);
  return datei.da ? datei.bytes : "(fehlt)";
}

// Whether a line of the user-interface journal holds `text` (a message shown).
inline bool JournalHat(const std::string& text) {
  for (const std::string& zeile : kvi::Journal::Instance().Lines())
    if (zeile.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace kvi::testing
