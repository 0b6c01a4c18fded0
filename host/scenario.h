// The host stand-in: plays the host application for one scenario file. It loads deliverables
// by name, builds masks, sets office data, the clock and scripted answers, calls exports and
// prints what each call changed.
#pragma once

#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CKVI_IsamKavi;
class CKVI_Window;
class TDocView;
class CKVI_History;
class TListBox;
struct MaskField;
class TWindow;
struct HWND__;

namespace kvi::host {

struct Options {
  std::filesystem::path libraryDir;     // where lib<name>.so lie
  std::filesystem::path dictionaryDir;  // the data dictionary
  std::filesystem::path workDir;        // a fresh folder for the office files of this run
  // The office database on a server: the connection string of a database of this run's own;
  // empty, the SQLite files in the run's folder.
  std::string server;
  // The office database moved (kvi::DatenbankUmziehen) before the first call of a mask function
  // outside a transaction: from where `server` says to the server that `moveTo` names, or ("")
  // to the files; the run goes on there. Unset: not moved.
  std::optional<std::string> moveTo;
  // The check of every call (call_check.cpp): each call of a mask function runs once more right
  // after itself (checkTwice), or first once from the state before it, refused at its end
  // (checkRefused); the scenario then goes on as without the check.
  bool checkTwice = false;
  bool checkRefused = false;
  // What every call writes (sheet_check.h): the sums of a cost sheet the call changed agree with
  // its rows (checkSums); no line of a sheet and no text of a record the call wrote is cut by a
  // NUL byte or runs beyond its columns (checkBytes).
  bool checkSums = false;
  bool checkBytes = false;
  // Output left from the call before (stale_check.cpp): each call of a mask function runs once
  // more in a copy after other values were written into the output fields its declaration names;
  // a field it neither looked up nor changed, while it answered as done, is a finding.
  bool checkStale = false;
  // An amount refused as too wide for its places while its whole cents fit them
  // (digits_check.cpp): a finding.
  bool checkDigits = false;
  // A figure priced from a table or tariff of a period that does not hold on the day it is
  // priced for, or of another currency (era_check.cpp): a finding.
  bool checkEra = false;
  // The checks run on the scenario's last call of a mask function only (a finding of the
  // explorer, whose statements before the call are the example's, which its own tests check);
  // the calls before it still note what they hand out, for the check of output left standing.
  bool checkLastCall = false;
  // The explorer of calls (explore.cpp): every call of a mask function runs first in variants,
  // each in a copy of the process under every check; the scenario then goes on as without it.
  // `exploreSample` variants of each call (0: all), drawn with `exploreSeed`; `exploreLine` only
  // the call of that line (0: every call); a variant that finds something is written out as a
  // scenario into `exploreFindings` (none: not written); `explorePending` names the findings
  // known and open, which do not fail the run.
  bool explore = false;
  std::string exploreName;  // the scenario's file name, which names its findings
  unsigned exploreSeed = 139;
  int exploreSample = 0;
  int exploreLine = 0;
  std::filesystem::path exploreFindings;
  std::filesystem::path explorePending;
};

// A number as a clerk reads it: two decimals unless more are needed (up to six).
std::string Amount(double value);

// A date as a scenario writes it: TT.MM.JJJJ, day and month of one or two digits, the year of
// four (a year of two digits would be read as the first century), and a day that exists.
enum class DateWordRead { Ok, NoDate, NoSuchDay };
DateWordRead ReadDateWord(const std::string& word, std::chrono::year_month_day& date);

// One statement of a scenario: its words (the verb first) and, for a statement that takes a
// block, the block's text.
struct Statement {
  const std::vector<std::string>& words;
  const std::string& block;
  int lineNo;
};

class Scenario {
 public:
  Scenario(Options options, std::ostream& out);
  ~Scenario();

  // Runs the scenario text (UTF-8); `name` names it in error messages. Returns false after the
  // first line that could not be carried out (the error is printed).
  bool Run(const std::string& text, const std::string& name);

  // What a statement takes besides its words: nothing, the rest of its own line, or the
  // following lines up to a line "end".
  enum class Block { None, RestOfLine, UntilEnd };
  using Handler = bool (Scenario::*)(const Statement&);
  struct Entry {
    const char* verb;
    Handler handler;
    Block block = Block::None;
  };
  // The statement table: one handler for each verb. A new statement is one line here and one
  // member function (in this file's source or a source of its own beside it).
  static const std::vector<Entry>& Statements();

  // What the check of every call found (one line each, UTF-8), the number of calls it ran, and the
  // calls it reached that declare nothing yet (export and argument string, one line each).
  const std::vector<std::string>& Findings() const { return findings_; }
  int CallsChecked() const { return callsChecked_; }
  // The office database moved as Options::moveTo asked.
  bool Moved() const { return moved_; }
  const std::vector<std::string>& Undeclared() const { return undeclared_; }
  // What the explorer of calls did: the calls it varied, the variants it ran, the variants that
  // found something new and those whose finding the pending list names.
  int ExploredCalls() const { return exploredCalls_; }
  int ExploredVariants() const { return exploredVariants_; }
  int ExploredFindings() const { return exploredFindings_; }
  int ExploredPending() const { return exploredPending_; }

 private:
  struct Snapshot;
  // Everything a call can change that the host sees: masks, document views, the host's file
  // objects, the journal and the scripted answers, the database and every file of the run folder.
  struct World;
  bool Execute(const Statement& statement);
  // Fails with a message when the statement has fewer than `count` words.
  bool Need(const Statement& statement, std::size_t count);
  // A whole number of a statement's word (decimal digits after an optional sign, nothing else)
  // within its bounds; a word that is none ("1O", "5OOO") or lies outside them stops the
  // scenario with a message that names it. Field numbers of a mask go through Field.
  bool Whole(const std::string& word, long& value, long least = INT32_MIN, long most = INT32_MAX);
  bool FieldNumber(const std::string& word, int& number);
  // A value typed into field `f` of mask `maskName` as the scenario wrote it: an amount in the
  // office's form (1.234,56) in an amount field, a whole number within the field's reach in a
  // number or flag field, a date TT.MM.JJJJ that exists in a date field, a text no longer than a
  // text field; empty is always taken. Anything else stops the scenario naming the field.
  bool TypedValue(const std::string& maskName, const MaskField& f, const std::string& word);
  // A decimal number with a point ("500.01"), finite, as the fee statement takes its values.
  bool Decimal(const std::string& word, double& value);
  // The size=N (at most `largest`, else `tooBig` and the word) and fill=XX (a byte in hexadecimal)
  // of a block of bytes.
  bool SizeAndFill(std::map<std::string, std::string>& named, std::size_t largest,
                   const char* tooBig, std::size_t& size, unsigned char& fill);
  // Keeps the error message: `text` in Windows-1252 (this program's own texts and those of the
  // platform), `word` as the scenario wrote it.
  bool Fail(const std::string& text, const std::string& word = {});

  bool Load(const Statement& s);
  bool Clock(const Statement& s);
  bool User(const Statement& s);
  bool Database(const Statement& s);
  bool HostTables(const Statement& s);
  bool Fixture(const Statement& s);
  bool Office(const Statement& s);
  bool Answer(const Statement& s);
  bool Mask(const Statement& s);
  bool Field(const Statement& s);
  bool Set(const Statement& s);
  bool Line(const Statement& s);
  bool Lines(const Statement& s);
  bool DropLine(const Statement& s);
  bool Select(const Statement& s);
  bool State(const Statement& s);
  bool DocView(const Statement& s);
  bool Carry(const Statement& s);
  bool HostRecord(const Statement& s);
  bool ShowHostRecord(const Statement& s);
  bool ClaimBalances(const Statement& s);
  bool InterestEntries(const Statement& s);
  bool Numbers(const Statement& s);
  bool Call(const Statement& s);
  bool Hook(const Statement& s);
  bool Event(const Statement& s);
  bool Fee(const Statement& s);
  bool Show(const Statement& s);
  bool Table(const Statement& s);
  bool Doc(const Statement& s);
  bool Echo(const Statement& s);
  bool File(const Statement& s);
  bool Dump(const Statement& s);
  bool Registry(const Statement& s);
  bool Window(const Statement& s);
  bool Dialog(const Statement& s);
  bool Service(const Statement& s);
  bool Library(const Statement& s);
  bool DecoderKey(const Statement& s);
  bool Password(const Statement& s);
  bool Document(const Statement& s);
  bool Failing(const Statement& s);
  bool Transfer(const Statement& s);
  // The workstation and setup tools (tools.cpp).
  bool InvokeExport(const Statement& s);
  bool MaskExportCall(const Statement& s);
  bool EngineScript(const Statement& s);
  bool FileMark(const Statement& s);
  bool Environment(const Statement& s);
  bool RunProgram(const Statement& s);
  bool OtherWindow(const Statement& s);
  bool ThreadMessage(const Statement& s);
  bool MachineScript(const Statement& s);
  bool Form(const Statement& s);
  bool FormEngineState(const Statement& s);
  bool Messages(const Statement& s);
  bool Frame(const Statement& s);
  bool System(const Statement& s);
  bool CallExport(const Statement& s);
  bool At(const Statement& s);
  bool SelectionListStatement(const Statement& s);
  bool HostProgram(const Statement& s);

  // After a call of the scenario (not of a check or a variant): a field that the call looked up
  // by the number an argument item holds (the mode's item aside), and that none of the call's
  // mask and the two above it has, stops the scenario naming the item and the field: a typo would
  // otherwise read as an empty field.
  bool ItemsNameFields(const Statement& s, CKVI_Window* mask);
  bool Invoke(const Statement& s, std::size_t words, const std::string& shown,
              const std::function<std::string(CKVI_Window*, void*)>& call);
  // How the host ends the transaction it started around a call: commits it after a result of
  // 0, drops it after any other; the text says what became of it.
  std::string EndTransaction(bool success);
  TListBox* ListField(const Statement& s);
  bool LoadData(const std::string& text);
  CKVI_Window* MaskByName(const std::string& name);
  void* Symbol(const std::string& name);
  using FeeFunction = double (*)(double value);
  FeeFunction FeeTable(const std::string& name);
  Snapshot Take() const;
  // A mask by its name, a field as "K.12", another window by its text; "" for none.
  std::string WindowName(HWND__* window) const;
  void PrintChanges(const Snapshot& before);
  // Runs `call` and prints what it changed (masks, focus, journal, document tables, and the
  // records of the office database it added, changed or deleted).
  void WithChanges(const std::function<void()>& call);
  // The records that the call watched by the engine wrote, as they stand now (record_changes.cpp).
  void PrintRecords();
  void PrintMask(const std::string& name, CKVI_Window& mask, int onlyField);
  // Bytes as dump prints them: a line after each LF; CR, LF, TAB, NUL and the other control
  // bytes as <CR>, <LF>, <TAB>, <NUL>, <xx>.
  void PrintBytes(const std::string& bytes);
  void PrintDocView(const std::string& name, const TDocView& view, std::size_t fromTable,
                    std::size_t fromLine);
  bool OpenDatabase();
  // The move of Options::moveTo, once.
  bool MoveDatabase();
  // A form window that a statement keeps by name (form_window.cpp); deleted with the run.
  void* FormObject(const std::string& name);
  bool FormCall(const std::string& verb, const std::string& name);
  bool FormPrinter(const Statement& s);
  void DeleteForms();
  long ObjectParameter(const std::string& parameter, std::string& keep);

  // The check of every call (call_check.cpp).
  using CallBody = std::function<std::string(CKVI_Window*, void*)>;
  // Runs a call, prints its result and what it changed, and runs the checks around it.
  void RunCall(const Statement& s, CKVI_Window* mask, void* symbol, const CallBody& call);
  int LastCallLine(const std::string& text);
  void RunCheckedCall(const Statement& s, CKVI_Window* mask, void* symbol, const CallBody& call);
  bool Capture(World& world);
  // Puts back what lies on disk as `world` holds it. `keepMadeDatabases`: a folder's database
  // that `world` lacks is emptied rather than removed (another process holds it open).
  bool Restore(const World& world, bool keepMadeDatabases = false);
  void CompareWorlds(const World& before, const World& after, const std::string& allowed,
                     CKVI_Window* mask, const std::string& args, bool tablesFree, bool newRowsFree,
                     std::vector<std::string>& changes);
  std::vector<std::string> InCopy(const std::function<std::vector<std::string>()>& run);
  // `run` here (this process is a copy that ends after it) or else in a copy.
  using Emit = std::function<void(const std::string&)>;
  // A copy of this process as it stands now, which waits while `meanwhile` runs here: the text
  // that `meanwhile` gives is handed to the copy, which runs `run` with it (an empty text: it ends
  // without running it); `run` emits its lines as it goes. Gives back the lines the copy emitted,
  // and a line of its own when the copy ended irregularly.
  std::vector<std::string> InWaitingCopy(
      const std::function<void(const std::string&, const Emit&)>& run,
      const std::function<std::string()>& meanwhile);
  std::vector<std::string> InCopyUnless(bool here,
                                        const std::function<std::vector<std::string>()>& run);
  void CheckRefused(const Statement& s, CKVI_Window* mask, void* symbol, const CallBody& call,
                    const World& before);
  void CheckTwice(const Statement& s, CKVI_Window* mask, void* symbol, const CallBody& call,
                  const World& before);
  // A box captioned "Fehler" or ending in "Es wurde nichts geändert." after a call that was not
  // refused, and such a box after a call that left anything changed: a finding each.
  void CheckBoxes(const Statement& s, std::size_t journalFrom, CKVI_Window* mask,
                  const World& before);
  // The fields and lists the call changed (the guard's journal says which) that its declaration
  // does not name: a finding each.
  void CheckDeclared(const Statement& s);
  // The output fields a call left as a call of the same function before it filled them
  // (stale_check.cpp): the fields as they stand before the call, the watch of its look-ups
  // while it runs, and after it the finding and what it filled for the calls after it.
  struct StaleWatch {
    bool on = false;
    std::map<std::pair<std::string, int>, std::string> stands;
  };
  StaleWatch BeforeStale();
  void (*StaleLookupWatch(const StaleWatch& watch) const)(CKVI_Window&, int);
  void AfterStale(const Statement& s, CKVI_Window* mask, const StaleWatch& watch);
  // For each function, the fields its calls filled: the declaration in force, the field as it
  // stood after the call, its text and the line of the call.
  struct Filled {
    const void* erklaerung = nullptr;
    std::string stand;
    std::string text;
    int line = 0;
  };
  std::map<std::string, std::map<std::pair<std::string, int>, Filled>> filled_;
  // The lines of every list of every mask, by mask and field.
  using ListLines = std::map<std::pair<std::string, int>, std::vector<std::string>>;
  ListLines AllListLines() const;
  // The sums and lines of the cost sheets a call changed, and the texts of the records it wrote
  // (recordFindings_): a finding each (checkSums, checkBytes).
  void CheckWritten(const Statement& s, void* symbol, const ListLines& before);
  // The texts of the records that the call watched by the engine wrote, cut by a NUL byte
  // (record_changes.cpp).
  std::vector<std::string> RecordTextsCut();
  void CheckHeldBoxes(const Statement& s, std::size_t journalFrom);
  // A box of the call that refuses an amount as too wide for places it fits: a finding.
  void CheckDigits(const Statement& s, std::size_t journalFrom);

 public:
  // A field of a mask as the check of the law's era reads it (era_check.cpp).
  struct EraField {
    int kind = 0;
    std::string text;
    double doubleValue = 0;
    long longValue = 0;
    unsigned short dateValue = 0xFFFF;
  };

 private:
  // The check of the law's era: the fields of the call's mask before a call that a rule names,
  // and after it the figure priced against the periods of its tariff.
  struct EraWatch {
    bool on = false;
    std::map<int, EraField> fields;
    // What the call priced on the first and the last day of each period of the law (the rules
    // by a date item, worked in copies before the call): a finding each.
    std::vector<std::string> days;
  };
  static std::map<int, EraField> EraFields(CKVI_Window* mask);
  EraWatch BeforeEra(const Statement& s, CKVI_Window* mask, void* symbol, const CallBody& call);
  std::vector<std::string> EraDays(const Statement& s, CKVI_Window* mask, void* symbol,
                                   const CallBody& call);
  void CheckEra(const Statement& s, CKVI_Window* mask, const EraWatch& watch,
                const std::string& result);
  // The check of interest (interest_check.cpp): the interest a call wrote, worked again.
  void CheckInterest(const Statement& s, CKVI_Window* mask, std::size_t journalFrom);
  std::string lastResult_;  // what the call that ran last answered, as printed
  // The check of the fee tables a call prices from (fee_table_check.cpp).
  void CheckFeeTables(const Statement& s, CKVI_Window* mask, const std::string& result);
  void Finding(const Statement& s, const std::string& what, const std::vector<std::string>& lines);
  std::string MaskName(const CKVI_Window* mask) const;

  // The explorer of calls (explore.cpp).
  struct Variant {
    std::string name;                 // what it varies, for the report and the pending list
    std::vector<std::string> before;  // statements before the call (scenario lines)
    std::string call;                 // the call statement (a scenario line)
    // Run by the bounded run whatever its sample draws: the repeat, every list on its last line,
    // every field the call reads emptied.
    bool always = false;
    // Runs after the call as the scenario makes it (the first statement before it), under the
    // check of output left standing alone: what the call filled, the variant must write anew.
    bool afterTheCall = false;
    // Under the check of a refusal too (a variant run always leaves it to the variants drawn:
    // the bounded run's time).
    bool refusedToo = true;
    // The repeat: the call before it is the call as the scenario makes it, whose repeat is the
    // test command's check_twice_<name>; it runs last, in the copy that runs the variants itself,
    // under the checks that cost no copy (the sums, the bytes, the output left standing, the
    // amounts refused, the era).
    bool repeat = false;
  };
  struct Discovery {
    bool hasMode = false;  // a mode table named the call's mode
    long mode = 0;
    std::vector<std::pair<std::string, int>> fields;  // the fields the call read: mask, number
    std::set<std::string> findings;  // what the checks find in the call as the scenario makes it
    // The argument items the call takes for field numbers: its declaration names them, or it
    // looked up the field an item's number names.
    std::set<int> fieldItems;
    // The call as the scenario makes it wrote something: a field, a list, a caption of the masks
    // or a record of the office (what the scenario's output shows under the call).
    bool writes = false;
  };
  static bool IsMaskCall(const std::vector<std::string>& words);
  // A statement that only prints (show, table, echo, ...): a scenario written out for a finding
  // leaves it out.
  static bool OnlyPrints(const std::vector<std::string>& words);
  // Runs a call of the scenario under the explorer: the call itself, and its variants in a copy
  // of the state before it. False as Execute when the call can not be carried out.
  bool ExploreAndRun(const Statement& s, const std::string& source);
  void RunVariants(const Statement& s, const World& before, const std::string& told,
                   const Emit& emit);
  std::vector<Variant> Variants(const Statement& s, const Discovery& found);
  void ReportVariant(const Statement& s, const std::string& source, const Variant& variant,
                     const std::vector<std::string>& findings);
  // Runs one statement of one line (UTF-8); false when it can not be carried out.
  bool RunLine(const std::string& line, int lineNo);
  void LoadPending();

  Options options_;
  std::ostream& out_;
  std::vector<void*> libraries_;
  std::unique_ptr<CKVI_IsamKavi> database_;
  std::filesystem::path runDictionary_;  // this run's copy of the dictionary with host tables
  std::vector<std::pair<std::string, std::unique_ptr<CKVI_Window>>> masks_;
  std::map<std::string, std::unique_ptr<TDocView>> views_;
  int32_t letters_ = 0;  // the history entries of the letters the host opened
  std::vector<std::pair<std::string, std::unique_ptr<TWindow>>> windows_;  // by window class
  std::map<std::string, std::unique_ptr<CKVI_History>> histories_;
  std::map<std::string, int32_t> handles_;
  std::map<std::string, HWND__*> others_;  // windows of other programs by their names
  std::vector<std::pair<std::string, void*>> forms_;
  std::size_t journalSeen_ = 0;
  std::string error_;         // UTF-8, as printed
  bool silentRun_ = false;    // a run of the check: its statement prints nothing
  bool moved_ = false;        // the move of Options::moveTo is done
  bool checkBroken_ = false;  // the state could not be put back: the check stops
  int lastCallLine_ = 0;      // the line of the last call of a mask function (checkLastCall)
  bool staleNoted_ = false;   // a call outside the checks notes what it hands out (checkLastCall)
  // This process is a copy that ends after the call that runs now (a variant of the explorer):
  // the repeat of the check runs here rather than in a copy of its own.
  bool lastInCopy_ = false;
  std::vector<std::string> findings_;
  int callsChecked_ = 0;
  std::vector<std::string> undeclared_;
  std::vector<std::string> recordFindings_;  // of the call that runs now (checkBytes)
  // The explorer: the statements run so far as the scenario wrote them (those that only print
  // left out), the currency the scenario set for the office, the findings known and open, and
  // whether a call notes the fields it looks up.
  std::vector<std::pair<int, std::string>> sources_;
  std::string currency_;
  std::set<std::string> pending_;
  bool watchReads_ = false;
  int exploredCalls_ = 0;
  int exploredVariants_ = 0;
  int exploredFindings_ = 0;
  int exploredPending_ = 0;
  // The blocks the host built and carries in an integer field (fordmb, zinsmb, numbers,
  // hostrecord), by mask and field: a call that frees such a block is given it afresh for the
  // repeat of the check, as it stood before the first run, as the host builds it for each call.
  std::set<std::pair<std::string, int>> handOvers_;
  void RememberHandOver(const Statement& s);
  // The hand-overs whose block is live before a call: mask, field, handle and a maker of a copy
  // of the block as it stands then.
  struct LiveHandOver {
    std::string mask;
    int field = 0;
    int32_t handle = 0;
    std::function<int32_t()> remake;
  };
  std::vector<LiveHandOver> liveHandOvers_;
};

// Notes a field that a call looks up, while the explorer of calls asks which fields it reads
// (maskwin3/field_watch.h).
void NoteFieldLookup(CKVI_Window& mask, int number);

// Windows-1252 bytes as UTF-8 for display, and back.
std::string ToUtf8(const std::string& cp1252);
std::string FromUtf8(const std::string& utf8);
// Bytes with the control bytes shown: CR, LF, TAB and NUL as <CR>, <LF>, <TAB>, <NUL>, the others
// as <xx> in hexadecimal.
std::string Visible(const std::string& bytes);

}  // namespace kvi::host
