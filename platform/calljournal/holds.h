// This process and its holds of files: one record for the process, shared by the file stand-in
// (winapi/files.h) and the journal of a call's files (calljournal/file_journal.h), so that a file
// that either holds is held once for the process, whatever descriptor or name leads to it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace kvi {

// The id of this process, kept rather than asked of the system on each use (a system call costs
// about a microsecond, several of them on every guarded call): a child made by fork learns its
// own in the fork handler, so that its held files and journals are told from its parent's.
pid_t ProzessNummer();

// This process's hold of a file open as `descriptor`: a lock of its own description, exclusive
// while one of the process's holds is exclusive, else shared. Another process can not hold the
// file exclusively while this one holds it, nor at all while this one holds it exclusively; the
// holds of one process do not lock each other out. A child process made by fork holds none of
// its parent's files.
struct Halt {
  dev_t device = 0;
  ino_t inode = 0;
  bool exclusive = false;
  bool gehalten = false;
  bool aufruf = false;    // a running call's hold (AlsAufrufHalten)
  unsigned erneuert = 0;  // how often the file's hold on the database server was taken again then
};
// False when another process holds the file so that it can not be held so. `info`: the file's
// status as the caller read it from the descriptor.
bool Halten(int descriptor, bool exclusive, Halt& halt);
bool Halten(int descriptor, const struct stat& info, bool exclusive, Halt& halt);
void Loslassen(Halt& halt);
// Whether this process holds the file (its device and inode) in any way.
bool HaeltSelbst(dev_t device, ino_t inode);
// A hold taken for a running guarded call (by the journal of its files): marked so on the file by
// a shared lock of one byte far beyond any file's end, which no other hold takes, until it is let
// go (the file may be held through a description open only for reading).
// VonAufrufGehalten: whether another process's call holds the file open as `descriptor`, so that
// one who can not hold it waits for that call's end (a file merely open elsewhere answers at once).
void AlsAufrufHalten(Halt& halt);
bool VonAufrufGehalten(int descriptor);

// The holds of an office's files on its database server. The locks of files on a share do not
// reach every machine reliably; an office whose database is on a server therefore holds its
// files there too: a file below the office's root that this process holds (the first hold of
// the process) is held on the server under its name below the root, shared or exclusive as
// here, so that a workstation on another machine that holds the same name keeps this one out
// as the server keeps it out of the records. Take: 0 when held, kAnderswoGehalten when another
// workstation holds the name so that it can not be held so (the hold then fails as a held file
// does), else the status of the server's failure (the connection lost, its disk full, no right).
// Let: lets go of one hold taken so.
constexpr int kAnderswoGehalten = -1;
class ServerHolds {
 public:
  virtual ~ServerHolds() = default;
  virtual int Take(const std::string& name, bool exclusive) = 0;
  virtual void Let(const std::string& name, bool exclusive) = 0;
};
// The files below `root` are held on `holds` from now on (the last one named for a root
// answers); HoldsOnServerEnd: no longer there (the holds it took go with its connection).
void HoldsOnServer(const std::filesystem::path& root, ServerHolds* holds);
// Why the last hold that failed failed on the server: the status of its failure, 0 where another
// workstation (or process) holds the file, or no hold failed since ServerHalteFehlerVergessen.
// A hold that fails so is no other workstation's.
int ServerHalteFehler();
void ServerHalteFehlerVergessen();
void HoldsOnServerEnd(ServerHolds* holds);
// The connection of `holds` broke and a new one was made: the holds of the office's files that
// went with the old one are taken again on the new one (one that another workstation took
// meanwhile stays not held there, and the next hold of the file tries again). A hold taken
// before is Unterbrochen: for a while the server held the file for no one, and another
// workstation may have changed it; a running call that holds changes of such a file is refused
// with kVerbindungAbgerissen.
void ServerHoldsRenew(ServerHolds* holds);
bool Unterbrochen(const Halt& halt);
// The office database's status of a lost connection to its server (95).
constexpr int kVerbindungAbgerissen = 95;

}  // namespace kvi
