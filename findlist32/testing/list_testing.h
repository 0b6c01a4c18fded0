// Helpers of the tests of the selection lists: an office with the journal and the user actions
// empty, and one opening of a list as the host does it, with what each start showed, the result
// and the host's start text afterwards.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "findlist32/dialog/library_module.h"
#include "findlist32/dialog/selection_dialog.h"
#include "findlist32/exports.h"
#include "officecore3/testing.h"
#include "owl/actions.h"
#include "uibase3/list_view.h"

namespace kvi::findlist::testing {

using Rows = std::vector<std::string>;

class ListenBuero : public kvi::testing::TestOffice {
 public:
  explicit ListenBuero(const std::string& fixture = "") : TestOffice(fixture) {
    Journal::Instance().Clear();
    UserActions::Instance().Clear();
  }
  ~ListenBuero() {
    UserActions::Instance().Clear();
    CKVI_ListView::StartObserver() = nullptr;
  }
};

// What one opening of a list gave.
struct Auswahl {
  std::optional<std::string> ergebnis;  // the result text; none for null
  std::vector<Rows> starts;             // the rows of each start, in the list view's form
  std::string startText;                // the host's start text after the call
  std::vector<std::string> journal;     // what the dialog left in the journal
  // Of the page that was current when the dialog closed (Lauf only): the start key of its last
  // start and the terms its first condition object declared.
  bool hatStartKey = false;
  std::string startKey;
  std::vector<CKVI_TUebSeq::Term> terms;
  std::vector<std::string> reiter;  // the tabs
  int seiten = 0;
};

// The terms as a test compares them: "kind field length comparison value link" each, the value
// with its bytes below 0x20 and above 0x7E as <xx>.
inline std::string Bytes(const std::string& text) {
  std::string shown;
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7E) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", c);
      shown += hex;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}
inline std::vector<std::string> Terme(const Auswahl& a) {
  std::vector<std::string> terme;
  for (const CKVI_TUebSeq::Term& t : a.terms)
    terme.push_back(std::to_string(t.kind) + " " + t.field + " " + std::to_string(t.length) + " " +
                    std::to_string(t.comparison) + " \"" + Bytes(t.value) + "\" " +
                    std::to_string(t.link));
  return terme;
}

// One opening of a list: the actions queued, the rows of each start collected, the start text in
// a buffer of exactly its length (so that a read or write past it shows); afterwards the result
// freed, the journal taken and the actions checked.
class Oeffnung {
 public:
  Oeffnung(Auswahl& auswahl, const std::optional<std::string>& text,
           const std::vector<UserAction>& aktionen)
      : auswahl_(auswahl) {
    for (const UserAction& a : aktionen) UserActions::Instance().Queue(a);
    CKVI_ListView::StartObserver() = [this](const CKVI_ListView& view) {
      auswahl_.starts.push_back(view.Items());
    };
    if (text) {
      puffer_.reset(new char[text->size() + 1]);
      std::memcpy(puffer_.get(), text->c_str(), text->size() + 1);
    }
  }
  char* StartText() { return puffer_.get(); }
  // Ends the opening with the result pointer as the call left it.
  void Ende(char* ergebnis) {
    CKVI_ListView::StartObserver() = nullptr;
    if (ergebnis) auswahl_.ergebnis = ergebnis;
    std::free(ergebnis);
    if (puffer_) auswahl_.startText = puffer_.get();
    auswahl_.journal = Journal::Instance().Lines();
    Journal::Instance().Clear();
    EXPECT_EQ(UserActions::Instance().Pending(), 0u) << "actions left over";
    UserActions::Instance().Clear();
  }

 private:
  Auswahl& auswahl_;
  std::unique_ptr<char[]> puffer_;
};

// Opens a list the way the host does, with a result pointer that holds rubbish before the call.
// `factory` set: a dialog on `resource` with that factory (the tests' own pages); otherwise
// AltF1Liste (AltF1Tree with `baum`) with the list name.
inline Auswahl Oeffnen(CKVI_IsamKavi* db, const char* name, const std::optional<std::string>& text,
                       const std::vector<UserAction>& aktionen, const char* extra = "",
                       bool baum = false, CKVI_PageFactory factory = nullptr,
                       int resource = kDialogListe) {
  Auswahl auswahl;
  Oeffnung oeffnung(auswahl, text, aktionen);
  static char rubbish[] = "rubbish";
  char* ergebnis = rubbish;
  if (factory) {
    CKVI_AltF1List dialog(nullptr, resource, db, factory, oeffnung.StartText(), &ergebnis, extra,
                          BibliotheksModul());
    dialog.Execute();
  } else if (baum) {
    EXPECT_EQ(AltF1Tree(nullptr, name, db, oeffnung.StartText(), &ergebnis, extra), 0);
  } else {
    EXPECT_EQ(AltF1Liste(nullptr, name, db, oeffnung.StartText(), &ergebnis, extra), 0);
  }
  EXPECT_NE(ergebnis, rubbish) << "the result pointer was left as it was";
  oeffnung.Ende(ergebnis == rubbish ? nullptr : ergebnis);
  return auswahl;
}

// Opens list `name` with the library's factory of that name in a dialog the test keeps until it
// has looked at the current page (as Oeffnen otherwise).
inline Auswahl Lauf(CKVI_IsamKavi* db, const char* name, const std::optional<std::string>& text,
                    const std::vector<UserAction>& aktionen, const char* extra = "") {
  Auswahl auswahl;
  Oeffnung oeffnung(auswahl, text, aktionen);
  char* ergebnis = nullptr;
  {
    const int vorlage = std::strcmp(name, "PKWTLNEU") == 0 ? kDialogBreit : kDialogListe;
    EXPECT_NE(FabrikZuListe(name), nullptr) << name;
    CKVI_AltF1List dialog(nullptr, vorlage, db, FabrikZuListe(name), oeffnung.StartText(),
                          &ergebnis, extra, BibliotheksModul());
    dialog.Execute();
    auswahl.seiten = dialog.PageCount();
    auswahl.reiter = dialog.Tabs()->Captions();
    if (CKVI_AltF1TabCtrl* seite = dialog.CurrentPage(); seite && seite->ListSource()) {
      const CKVI_TUebSeq* index = seite->ListSource()->IndexObject();
      auswahl.hatStartKey = index && index->HasStartKey();
      if (auswahl.hatStartKey) auswahl.startKey = index->StartKey();
      if (const CKVI_TUebSeq* bedingung = seite->ListSource()->Condition(0))
        auswahl.terms = bedingung->Terms();
    }
  }
  oeffnung.Ende(ergebnis);
  return auswahl;
}

// The first columns of rows.
inline std::vector<std::string> Erste(const Rows& zeilen) {
  std::vector<std::string> erste;
  for (const std::string& z : zeilen) erste.push_back(z.substr(0, z.find('\t')));
  return erste;
}

// Whether the closing dialog left that line in the journal.
inline bool ImJournal(const Auswahl& a, const std::string& zeile) {
  return std::find(a.journal.begin(), a.journal.end(), zeile) != a.journal.end();
}

// The result as a test compares it: the text, or "null".
inline std::string Ergebnis(const Auswahl& a) {
  return a.ergebnis ? *a.ergebnis : "null";
}

}  // namespace kvi::findlist::testing
