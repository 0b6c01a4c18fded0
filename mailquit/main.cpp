// mailquit [--root=<folder>]: closes the mail client as a program. The registry of the
// installation lies below <folder> (the current folder without the option); what the program
// shows is printed, one line each.
#include <filesystem>
#include <iostream>
#include <string>

#include "isamdb/cp1252.h"
#include "mailquit/mail_client.h"
#include "winapi/journal.h"
#include "winapi/paths.h"

int main(int argc, char** argv) {
  std::filesystem::path root = std::filesystem::current_path();
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word.rfind("--root=", 0) == 0) root = word.substr(7);
  }
  kvi::FileRoot() = std::filesystem::absolute(root);
  const int code = kvi::MailprogrammBeenden();
  for (const std::string& line : kvi::Journal::Instance().Lines())
    std::cout << isam::Cp1252ToUtf8(line) << "\n";
  return code;
}
