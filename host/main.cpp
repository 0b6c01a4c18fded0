// kvihost: plays the host application for scenario files.
//
//   kvihost [--expect <golden file> | --update <golden file>] [--lib <folder>]
//           [--dictionary <folder>] [--messages <folder>] [--check-twice] [--check-refused]
//           [--check-sums] [--check-bytes] [--check-stale] [--check-digits] [--check-era]
//           [--check-last] [--database <connection string> [--moved to-server|to-files]] <scenario>
//   kvihost --explore [--sample N] [--seed S] [--line L] [--findings <folder>] [--pending <file>]
//           [--lib <folder>] [--dictionary <folder>] [--messages <folder>] <scenario>
//
// Prints what every call of the scenario changed. With --database the office database of the run
// lies on a PostgreSQL server: in a database of the run's own, made on the server that the libpq
// connection string names (without a password: libpq's password file gives it) and dropped at
// the end, so that its role must be allowed to make databases (CREATEDB); the output is what the
// run prints on the files. With --moved the run begins on the files (to-server) or on the server
// (to-files), and its office database moves to the other store before the first call of a mask
// function outside a transaction (officecore3/office_move.h); the output stays what it is. With
// --expect the output is compared with the golden file instead: one line says that it is the golden
// one, or the first differing line is shown. With --update the output replaces the golden file, so
// that a deliberate change of output is reviewed as a diff of it.
// --check-twice runs every call of a mask function once more right after itself, --check-refused
// first once refused at its end (host/call_check.cpp); the output stays what it is without them,
// and what they find goes to the error output and fails the run. The check compares images of the
// SQLite files and runs on the files only. --check-sums checks the sums of every cost sheet that a
// call changed against its rows, --check-bytes every line of a sheet and every text of a record
// that a call wrote for a NUL byte that cut it (host/sheet_check.h), --check-stale every call for
// output left from a call of the same function before (host/stale_check.cpp), --check-digits every
// box for an amount refused as too wide for places it fits (host/digits_check.cpp), --check-era
// every figure a rule names for the period of its tariff on the day it is priced for
// (host/era_check.cpp); their findings go the same way. --check-last runs the checks on the
// scenario's last call of a mask function only (the scenario of a finding of the explorer, whose
// statements before the call are the example's). --explore runs every call of the scenario
// first in variants, each under every check (host/explore.cpp, docs/scenarios.md); it prints what
// they find and how many calls and variants ran, not the scenario's output (with --expect it
// compares that as ever), and fails on a finding that --pending does not name.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "common/gate.h"
#include "host/scenario.h"
#include "host/sheet_gen.h"
#include "isamdb/server_store.h"
#include "officecore3/messages.h"
#include "winapi/guarded_call.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path ExecutableDir() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : self.parent_path();
}

int Usage() {
  std::cerr << kvi::host::ToUtf8(
      "Aufruf: kvihost [--expect <Sollausgabe> | --update <Sollausgabe>] [--lib <Ordner>] "
      "[--dictionary <Ordner>] [--messages <Ordner>] [--check-twice] [--check-refused] "
      "[--check-sums] [--check-bytes] [--check-stale] [--check-digits] [--check-era] "
      "[--check-last] [--database "
      "<Verbindungsangabe> [--moved "
      "to-server|to-files]] <Szenario>\n"
      "       kvihost --explore [--sample N] [--seed S] [--line L] [--findings <Ordner>] "
      "[--pending <Datei>] <Szenario>\n"
      "  --database: die Rolle der Verbindungsangabe muss Datenbanken anlegen dürfen (CREATEDB); "
      "jeder Lauf legt eine eigene an und löscht sie danach.\n"
      "  --moved: die Datenbank zieht vor dem ersten Aufruf einer Maskenfunktion von den Dateien "
      "auf den Server um, oder vom Server in die Dateien.\n");
  return 2;
}

// Shows the first line where the output differs from the golden text.
void ShowDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string le, la;
  for (int line = 1;; ++line) {
    bool he = static_cast<bool>(std::getline(e, le));
    bool ha = static_cast<bool>(std::getline(a, la));
    if (!he && !ha) return;
    if (he != ha || le != la) {
      std::cerr << "Zeile " << line << ":\n  erwartet: " << (he ? le : "<Ende>")
                << "\n  erhalten: " << (ha ? la : "<Ende>") << "\n";
      return;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  kvi::host::Options options;
  options.libraryDir = ExecutableDir().parent_path() / "lib";
  options.dictionaryDir = KVI_DICTIONARY_DIR;
  fs::path messages = KVI_MESSAGES_DIR;
  fs::path expect;
  fs::path update;
  fs::path scenario;
  std::string server;
  std::string moved;
  // The generator of cost sheets (sheet_gen.h): --generate, with --seed, --count, --jobs,
  // --recipe, --findings, --pending and --list.
  bool generate = false;
  kvi::host::GeneratorOptions generator;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--expect" && i + 1 < argc) {
      expect = argv[++i];
    } else if (arg == "--update" && i + 1 < argc) {
      update = argv[++i];
    } else if (arg == "--lib" && i + 1 < argc) {
      options.libraryDir = argv[++i];
    } else if (arg == "--dictionary" && i + 1 < argc) {
      options.dictionaryDir = argv[++i];
    } else if (arg == "--messages" && i + 1 < argc) {
      messages = argv[++i];
    } else if (arg == "--check-twice") {
      options.checkTwice = true;
    } else if (arg == "--check-refused") {
      options.checkRefused = true;
    } else if (arg == "--check-sums") {
      options.checkSums = true;
    } else if (arg == "--check-bytes") {
      options.checkBytes = true;
    } else if (arg == "--check-stale") {
      options.checkStale = true;
    } else if (arg == "--check-digits") {
      options.checkDigits = true;
    } else if (arg == "--check-era") {
      options.checkEra = true;
    } else if (arg == "--check-last") {
      options.checkLastCall = true;
    } else if (arg == "--explore") {
      options.explore = true;
    } else if (arg == "--generate") {
      generate = true;
    } else if (arg == "--list" && generate) {
      generator.list = true;
    } else if ((arg == "--count" || arg == "--jobs") && generate && i + 1 < argc) {
      const kvi::Geprueft<long> number =
          kvi::AnzahlLesen(argv[++i], "Die Zahl", kvi::kJedeAnzahl, kvi::WennLeer::Fehlt);
      if (!number) return Usage();
      (arg == "--count" ? generator.count : generator.jobs) = static_cast<int>(*number);
    } else if (arg == "--recipe" && generate && i + 1 < argc) {
      generator.recipe = argv[++i];
    } else if ((arg == "--seed" || arg == "--sample" || arg == "--line") && i + 1 < argc) {
      const kvi::Geprueft<long> number =
          kvi::AnzahlLesen(argv[++i], "Die Zahl", kvi::kJedeAnzahl, kvi::WennLeer::Fehlt);
      if (!number) return Usage();
      if (arg == "--seed") options.exploreSeed = generator.seed = static_cast<unsigned>(*number);
      if (arg == "--sample") options.exploreSample = static_cast<int>(*number);
      if (arg == "--line") options.exploreLine = static_cast<int>(*number);
    } else if (arg == "--findings" && i + 1 < argc) {
      options.exploreFindings = argv[++i];
    } else if (arg == "--pending" && i + 1 < argc) {
      options.explorePending = argv[++i];
    } else if (arg == "--database" && i + 1 < argc && *argv[i + 1]) {
      server = argv[++i];
    } else if (arg == "--moved" && i + 1 < argc &&
               (std::string(argv[i + 1]) == "to-server" ||
                std::string(argv[i + 1]) == "to-files")) {
      moved = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && scenario.empty()) {
      scenario = arg;
    } else {
      return Usage();
    }
  }
  if (generate) {
    std::string error;
    if (!kvi::LoadMessages(messages, &error)) {
      std::cerr << "Meldungstexte nicht gelesen: " << error << "\n";
      return 2;
    }
    kvi::ErklaerungVerlangen(true);
    generator.findings = options.exploreFindings;
    generator.pending = options.explorePending;
    return kvi::host::RunSheetGenerator(options, generator);
  }
  if (scenario.empty() || (!expect.empty() && !update.empty()) ||
      (!moved.empty() && server.empty()))
    return Usage();
  if (!server.empty() &&
      (options.checkTwice || options.checkRefused || options.checkStale || options.explore)) {
    std::cerr << kvi::host::ToUtf8(
        "Die Prüfung jedes Aufrufs vergleicht Abbilder der Datenbankdateien und läuft nur ohne "
        "--database.\n");
    return 2;
  }

  // The message table of the platform and of every deliverable, read once for the run.
  std::string error;
  if (!kvi::LoadMessages(messages, &error)) {
    std::cerr << "Meldungstexte nicht gelesen: " << error << "\n";
    return 2;
  }

  // Every call of a mask function brings its declaration: one that comes without is refused.
  kvi::ErklaerungVerlangen(true);
  // The calls of the scenario are its own in the record of the tests' reach (the copies that the
  // checks run are not).
  kvi::ReachFromScenario(true);

  bool ok = false;
  std::error_code noFile;
  if (!fs::is_regular_file(scenario, noFile)) {
    std::cerr << kvi::host::ToUtf8(fs::is_directory(scenario, noFile)
                                       ? "Szenario ist ein Ordner, keine Datei: "
                                       : "Szenario nicht lesbar: ")
              << scenario.string() << "\n";
    return 2;
  }
  std::string text = ReadFile(scenario, ok);
  if (!ok) {
    std::cerr << "Szenario nicht lesbar: " << scenario << "\n";
    return 2;
  }
  // Every run works on fresh office files of its own, and on a server in a database of its own.
  options.workDir = fs::temp_directory_path() /
                    ("kvihost-" + std::to_string(getpid()) + "-" + scenario.stem().string());
  fs::remove_all(options.workDir);
  fs::create_directories(options.workDir);
  std::string runDatabase;
  if (!server.empty()) {
    if (const std::string refused = isam::ConnectionRefused(server); !refused.empty()) {
      std::cerr << kvi::host::ToUtf8(refused + ".\n");
      return 2;
    }
    runDatabase = isam::MakeRunDatabase(server, &error);
    if (runDatabase.empty()) {
      std::cerr << kvi::host::ToUtf8("Datenbank des Laufs auf dem Server nicht anzulegen: " + error)
                << "\n";
      fs::remove_all(options.workDir);
      return 2;
    }
    options.server = isam::WithDatabase(server, runDatabase);
    // Moved at the first call: from the files to the run's database, or from it to the files.
    if (moved == "to-server") {
      options.moveTo = options.server;
      options.server.clear();
    } else if (moved == "to-files") {
      options.moveTo = std::string();
    }
  }

  options.exploreName = scenario.filename().string();
  std::ostringstream out;
  bool ran;
  bool checkFailed = false;
  {
    kvi::host::Scenario run(options, out);
    ran = run.Run(text, scenario.filename().string());
    if (ran && options.moveTo && !run.Moved()) {
      // A run that was to show the moved office and never moved it shows nothing of it.
      std::cerr << kvi::host::ToUtf8(
          "Die Datenbank ist nicht umgezogen: das Szenario ruft keine Maskenfunktion bei "
          "geöffneter Datenbank außerhalb einer Transaktion.\n");
      ran = false;
    }
    if (!(options.checkTwice || options.checkRefused || options.checkSums || options.checkBytes ||
          options.checkStale || options.checkDigits || options.checkEra)) {
      // The checks of every run (a box that held the office), on either store.
      for (const std::string& finding : run.Findings()) std::cerr << finding << "\n";
      checkFailed = !run.Findings().empty();
    } else {
      // What the check found, then how much it saw: the calls it ran and those that declare
      // nothing yet.
      for (const std::string& finding : run.Findings()) std::cerr << finding << "\n";
      std::cerr << kvi::host::ToUtf8("Prüfung ") << scenario.filename().string() << ": "
                << run.CallsChecked() << " Aufrufe, " << run.Findings().size() << " Befunde, "
                << run.Undeclared().size() << kvi::host::ToUtf8(" Aufrufe ohne Erklärung\n");
      for (const std::string& call : run.Undeclared())
        std::cerr << kvi::host::ToUtf8("  ohne Erklärung: ") << call << "\n";
      checkFailed = !run.Findings().empty();
    }
    if (options.explore) {
      // What the explorer did: its findings went to the error output as it found them.
      std::cerr << kvi::host::ToUtf8("Erkundung ") << scenario.filename().string() << " (Startwert "
                << options.exploreSeed << "): " << run.ExploredCalls() << " Aufrufe, "
                << run.ExploredVariants() << " Varianten, " << run.ExploredFindings() << " Befunde"
                << (run.ExploredPending() ? ", " + std::to_string(run.ExploredPending()) +
                                                kvi::host::ToUtf8(" bekannt und offen")
                                          : std::string())
                << "\n";
      checkFailed = checkFailed || run.ExploredFindings() > 0;
    }
  }
  fs::remove_all(options.workDir);
  if (!runDatabase.empty()) isam::DropRunDatabase(server, runDatabase);

  if (!update.empty()) {
    // A scenario that stopped at a statement it could not carry out is broken, not changed:
    // its golden file stays as it was.
    if (!ran) {
      std::cerr << out.str() << kvi::host::ToUtf8("Sollausgabe nicht geändert: ") << update.string()
                << "\n";
      return 1;
    }
    bool existed = false;
    bool same = ReadFile(update, existed) == out.str() && existed;
    if (!same) {
      std::ofstream file(update, std::ios::binary | std::ios::trunc);
      file << out.str();
      if (!file.flush()) {
        std::cerr << "Sollausgabe nicht geschrieben: " << update << "\n";
        return 2;
      }
    }
    std::cerr << update.string()
              << kvi::host::ToUtf8(same ? ": unverändert\n" : ": neu geschrieben\n");
    return 0;
  }
  if (options.explore && expect.empty()) {
    // The scenario's own output is not the explorer's: it says whether the scenario ran through.
    if (!ran) std::cerr << out.str();
    return ran && !checkFailed ? 0 : 1;
  }
  if (expect.empty()) {
    std::cout << out.str();
    return ran && !checkFailed ? 0 : 1;
  }
  std::string golden = ReadFile(expect, ok);
  if (!ok) {
    std::cerr << "Sollausgabe nicht lesbar: " << expect << "\n";
    return 2;
  }
  if (golden == out.str()) {
    // One line on success, so that a run that checks says it did.
    const auto lines = std::count(golden.begin(), golden.end(), '\n');
    std::cout << scenario.string() << ": Ausgabe gleich der Sollausgabe " << expect.string() << " ("
              << lines << " Zeilen)\n";
    return checkFailed ? 1 : 0;
  }
  std::cerr << scenario.string() << ": Ausgabe weicht von " << expect.string() << " ab\n";
  ShowDifference(golden, out.str());
  return 1;
}
