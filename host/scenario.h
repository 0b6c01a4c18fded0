// The host stand-in: plays the host application for one scenario file. It loads deliverables
// by name, builds masks, sets office data, the clock and scripted answers, calls exports and
// prints what each call changed.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CKVI_IsamKavi;
class CKVI_Window;
class TDocView;
class CKVI_History;

namespace kvi::host {

struct Options {
  std::filesystem::path libraryDir;     // where lib<name>.so lie
  std::filesystem::path dictionaryDir;  // the data dictionary
  std::filesystem::path workDir;        // a fresh folder for the office files of this run
};

class Scenario {
 public:
  Scenario(Options options, std::ostream& out);
  ~Scenario();

  // Runs the scenario text (UTF-8); `name` names it in error messages. Returns false after the
  // first line that could not be carried out (the error is printed).
  bool Run(const std::string& text, const std::string& name);

 private:
  struct Snapshot;
  bool Execute(const std::vector<std::string>& words, const std::string& block, int lineNo);
  CKVI_Window* MaskByName(const std::string& name);
  void* Symbol(const std::string& name);
  Snapshot Take() const;
  void PrintChanges(const Snapshot& before);
  void PrintMask(const std::string& name, CKVI_Window& mask, int onlyField);
  void PrintDocView(const std::string& name, const TDocView& view, std::size_t fromTable,
                    std::size_t fromLine);
  bool OpenDatabase();
  long ObjectParameter(const std::string& parameter, std::string& keep);

  Options options_;
  std::ostream& out_;
  std::vector<void*> libraries_;
  std::unique_ptr<CKVI_IsamKavi> database_;
  std::vector<std::pair<std::string, std::unique_ptr<CKVI_Window>>> masks_;
  std::map<std::string, std::unique_ptr<TDocView>> views_;
  std::map<std::string, std::unique_ptr<CKVI_History>> histories_;
  std::map<std::string, int32_t> handles_;
  std::size_t journalSeen_ = 0;
  std::string error_;
};

// Windows-1252 bytes as UTF-8 for display, and back.
std::string ToUtf8(const std::string& cp1252);
std::string FromUtf8(const std::string& utf8);

}  // namespace kvi::host
