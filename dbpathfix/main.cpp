// dbpathfix [--root=<folder>] [words ...]: the reference-database path fix as a program. The
// words form its command line ("silent" keeps it quiet). The Windows paths of the installation
// lie below <folder> (the current folder without the option); what the program shows is
// printed, one line each.
#include <filesystem>
#include <iostream>
#include <string>

#include "dbpathfix/path_fix.h"
#include "isamdb/cp1252.h"
#include "winapi/journal.h"
#include "winapi/paths.h"

int main(int argc, char** argv) {
  std::filesystem::path root = std::filesystem::current_path();
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word.rfind("--root=", 0) == 0) {
      root = word.substr(7);
      continue;
    }
    commandLine += (commandLine.empty() ? "" : " ") + word;
  }
  kvi::FileRoot() = std::filesystem::absolute(root);
  const int code = kvi::DbPfadKorrektur(commandLine.c_str());
  for (const std::string& line : kvi::Journal::Instance().Lines())
    std::cout << isam::Cp1252ToUtf8(line) << "\n";
  return code;
}
