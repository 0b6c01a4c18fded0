// Power cuts and kills at every sync point of a step, as the tests of a database's pager make
// them: a recording of every write, cut, sync, creation, link, rename and removal that the
// process makes below a root (its own code's, the file stand-in's and the journal's, and the
// database library's, which all call the system's functions), and the states a power cut just
// before each sync could leave: what was synced stays; of each disk block of 512 bytes written
// since its file's last sync, the new bytes, the old ones, or a block torn between them (its
// first bytes new), drawn at random from a seed, and a file's new or old length; of the names
// made, moved or removed in a folder since its last sync, a beginning in their order. With the
// seed 0 nothing is lost: the state a kill leaves. The same seed draws the same state.
//
// The system's functions are taken over for the whole test program that links this library
// (they only pass the call on while nothing records). Only tests link it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kvi::testing {

class PowerCut {
 public:
  // Starts recording below `root`: the files there now count as on disk.
  explicit PowerCut(const std::filesystem::path& root);
  ~PowerCut();
  PowerCut(const PowerCut&) = delete;
  PowerCut& operator=(const PowerCut&) = delete;

  // Ends the recording.
  void Stop();
  // The sync points recorded: a state can be rebuilt before each, and after the last event
  // (the point Syncs()).
  std::size_t Syncs() const;
  // What sync point `point` made durable, for a message ("fdatasync DATA/KVI.DB").
  std::string Describe(std::size_t point) const;
  // Writes below `target` (made anew) the tree that a power cut just before sync point `point`
  // could leave, drawn from `seed` (0: nothing lost).
  void Rebuild(std::size_t point, uint32_t seed, const std::filesystem::path& target) const;

  struct Record;

 private:
  std::unique_ptr<Record> record_;
};

// Runs `step` in a child process that ends as a kill ends it just before its `n`-th sync of a
// file or folder below `root` (counted from 1). True when it ended there; false when the step
// ran through with fewer syncs (or no child could be made).
bool KilledBeforeSync(const std::filesystem::path& root, int n, const std::function<void()>& step);

}  // namespace kvi::testing
