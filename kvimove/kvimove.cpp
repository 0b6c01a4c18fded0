// kvimove: moves an office's database between its SQLite files and a PostgreSQL server.
//
//   kvimove --to-server "<connection string>" <office folder>
//   kvimove --to-files <office folder>
//   (either with [--dictionary <folder>])
//
// The office folder is the office's root, with "\sys\sys.ini" below it. --to-server copies the
// database from the files to the empty database that the libpq connection string names (without
// a password: libpq's password file gives it) and writes it as Server= into the section
// [SYSTEM_DB] of the system ini, last; --to-files copies it from the server that the ini names
// back to the files and removes Server=. What the move does, checks and refuses:
// officecore3/office_move.h. It prints its progress, and in its last line what became of the
// office. Exit status 0 when moved, 1 when refused or failed, 2 for a wrong call.
#include <filesystem>
#include <iostream>
#include <string>

#include "isamdb/cp1252.h"
#include "officecore3/messages.h"
#include "officecore3/office_move.h"

namespace {

// A message as one sentence: its full stop added unless it ends with one.
std::string Satz(const std::string& text) {
  return !text.empty() && (text.back() == '.' || text.back() == '!' || text.back() == '?')
             ? text
             : text + ".";
}

int Usage() {
  std::cerr << isam::Cp1252ToUtf8(
      "Aufruf: kvimove --to-server \"<Verbindungsangabe>\" <Kanzleiordner> | kvimove --to-files "
      "<Kanzleiordner>  [--dictionary <Ordner>]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string connection;
  std::filesystem::path root;
  std::filesystem::path dictionary = KVI_DICTIONARY_DIR;
  bool toServer = false, toFiles = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--to-server" && i + 1 < argc) {
      toServer = true;
      connection = argv[++i];
    } else if (arg == "--to-files") {
      toFiles = true;
    } else if (arg == "--dictionary" && i + 1 < argc) {
      dictionary = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && root.empty()) {
      root = arg;
    } else {
      return Usage();
    }
  }
  if (root.empty() || toServer == toFiles) return Usage();
  std::string error;
  if (!kvi::LoadMessages(KVI_MESSAGES_DIR, &error)) {
    std::cerr << "Meldungstexte nicht gelesen: " << error << "\n";
    return 2;
  }
  std::error_code ec;
  root = std::filesystem::absolute(root, ec);
  if (ec || !std::filesystem::is_directory(root / "DATA", ec)) {
    std::cerr << isam::Cp1252ToUtf8("Kein Ordner einer Kanzlei (mit DATA): ") << root.string()
              << "\n";
    return 2;
  }
  const isam::Progress progress = [](const std::string& line) {
    std::cout << isam::Cp1252ToUtf8(line) << std::endl;
  };
  const bool moved = toServer ? kvi::ZumServer(root, dictionary, connection, progress, &error)
                              : kvi::ZuDenDateien(root, dictionary, progress, &error);
  if (!moved) {
    std::cerr << isam::Cp1252ToUtf8(Satz("Nicht umgezogen: " + error) + "\n");
    return 1;
  }
  std::cout << isam::Cp1252ToUtf8(
      toServer ? "Umgezogen: die Datenbank der Kanzlei liegt auf dem Datenbankserver, Server= "
                 "steht in ihrer \\sys\\sys.ini.\n"
               : "Umgezogen: die Datenbank der Kanzlei liegt in ihren Dateien, Server= ist aus "
                 "ihrer \\sys\\sys.ini entfernt.\n");
  return 0;
}
