// Everything a call can change that the host sees, as the check of every call and the explorer
// of calls capture it before a call and put it back after a run in a copy of the process
// (call_check.cpp, explore.cpp): the masks, the document views, the host's file objects, the
// journal and the scripted answers, the database and every file of the run folder.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "history32/history32.h"
#include "host/scenario.h"
#include "isamdb/engine.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"
#include "owl/actions.h"
#include "winapi/guarded_call.h"
#include "winapi/services.h"

namespace kvi::host {

struct Scenario::World {
  struct Field {
    bool list = false;
    std::string text;
    bool enabled = true;
    bool visible = true;
    double doubleValue = 0;
    long longValue = 0;
    std::string carried;  // the kind and contents of the object the field carries, if any
    unsigned short dateValue = 0xFFFF;
    unsigned char byteValue = 0;
    std::vector<std::string> lines;
    int caret = -1;
    std::vector<int> selected;
  };
  struct Mask {
    std::string caption;
    int state = 0;
    int defaultButton = 0;
    std::vector<std::pair<int, std::string>> inputs;
    std::map<int, Field> fields;
  };
  std::vector<Mask> masks;
  HWND focus = nullptr;
  std::map<std::string, TDocView> views;
  std::map<std::string, CKVI_History> histories;
  std::size_t journal = 0;
  std::deque<int> answers;
  std::deque<kvi::UserAction> actions;
  kvi::ServiceScript::Queues services;
  bool hasFaults = false;
  isam::Faults faults;
  std::map<std::string, std::string> files;      // path below the run folder -> bytes
  std::map<std::string, std::string> databases;  // folder below the run folder -> database bytes
  std::set<std::string> folders;                 // every folder below the run folder
};

// What a report says of the call's declaration, for a finding (call_check.cpp).
std::string Declared(const kvi::AufrufBericht& report);
// The argument string of a call statement: word 3 of `call F K "args"`, word 5 of a hook or
// event statement; none of an export with arguments of its own (xcall).
std::string ArgsOf(const Statement& s);

}  // namespace kvi::host
