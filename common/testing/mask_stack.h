// Three masks of a test, one opened by the other (file, cost sheet, entry), each with fields 1 to
// 30 of every kind holding what a call before wrote there, and an empty list 60; a field 77 is on
// none of them. For the tests of calls that must leave every field as it was.
#pragma once

#include <string>
#include <vector>

#include "common/field_moves.h"
#include "maskwin3/maskwin3.h"

namespace kvi::testing {

class MaskenStapel {
 public:
  explicit MaskenStapel(CKVI_IsamKavi* db = nullptr)
      : g_(db, nullptr, "Akte"), k_(db, &g_, "Kostenblatt"), e_(db, &k_, "Eingabe") {
    for (CKVI_Window* m : {G(), K(), E()}) {
      for (int f = 1; f <= 30; ++f) switch (f % 4) {
          case 0:
            m->AddField(f, FieldKind::Text, 60);
            WriteText(m, 0, f, "vorher " + std::to_string(f));
            break;
          case 1:
            m->AddField(f, FieldKind::Double);
            WriteDouble(m, 0, f, 100.0 + f);
            break;
          case 2:
            m->AddField(f, FieldKind::Long);
            WriteLong(m, 0, f, 4700 + f);
            break;
          default:
            m->AddField(f, FieldKind::Date);
            WriteDate(m, 0, f, static_cast<unsigned short>(40000 + f));
        }
      m->AddField(60, FieldKind::List);
    }
  }
  CKVI_Window* G() { return &g_; }
  CKVI_Window* K() { return &k_; }
  CKVI_Window* E() { return &e_; }

  // Every value of every field of the three masks.
  std::vector<std::string> Stand() {
    std::vector<std::string> stand;
    const char* namen[] = {"G", "K", "E"};
    CKVI_Window* masken[] = {G(), K(), E()};
    for (int i = 0; i < 3; ++i)
      for (const auto& [nummer, f] : masken[i]->Fields())
        stand.push_back(std::string(namen[i]) + "." + std::to_string(nummer) + ":" + f->Text() +
                        "|" + std::to_string(f->doubleValue) + "|" + std::to_string(f->longValue) +
                        "|" + std::to_string(f->dateValue));
    return stand;
  }

 private:
  CKVI_Window g_;
  CKVI_Window k_;
  CKVI_Window e_;
};

// The journal line of the refusal of an item that names no list.
inline std::string ListeFehltZeile(int posten, bool uebergeordnet = false) {
  return "Box [Fehler] Posten " + std::to_string(posten) + " des Aufrufs nennt keine Liste der " +
         (uebergeordnet ? "übergeordneten " : "") + "Maske. Es wurde nichts geändert. -> OK";
}

}  // namespace kvi::testing
