// KaViKosKostenListeFuellen: the choice lists and list operations of the notary cost masks, on a
// cost mask K and an entry mask E that K opened.
#include "costcalc32/cost_list/list_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/list_line.h"
#include "costcalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"

namespace {

using Zeilen = std::vector<std::string>;

struct ListenMasken {
  explicit ListenMasken(CKVI_IsamKavi* db = nullptr)
      : K(db, nullptr, "Kostenmaske"), E(db, &K, "Eingabe") {
    kvi::Journal::Instance().Clear();
  }
  ~ListenMasken() { kvi::Journal::Instance().Clear(); }
  TListBox& Liste(CKVI_Window& m, int feld, const Zeilen& zeilen = {},
                  FieldKind art = FieldKind::List) {
    if (!m.Field(feld)) m.AddField(feld, art);
    TListBox& l = *static_cast<TListBox*>(m.Field(feld)->control.get());
    for (const std::string& z : zeilen) l.AddString(z.c_str());
    return l;
  }
  void Text(int feld, int laenge, const std::string& wert) {
    if (!E.Field(feld)) E.AddField(feld, FieldKind::Text, laenge);
    kvi::WriteText(&E, 0, feld, wert);
  }
  void Ganz(int feld, int32_t wert) {
    if (!E.Field(feld)) E.AddField(feld, FieldKind::Long);
    kvi::WriteLong(&E, 0, feld, wert);
  }
  int32_t Ganz(int feld) { return kvi::ReadLong(&E, 0, feld); }
  std::string Text(int feld) { return kvi::ReadText(&E, 0, feld, 200); }
  int Rufen(const std::string& args) { return KaViKosKostenListeFuellen(&E, 0, args.c_str()); }

  CKVI_Window K;
  CKVI_Window E;
};

// A host line with texts at their columns.
std::string ListenZeile(std::initializer_list<std::pair<int, std::string>> felder,
                        std::size_t laenge = 110) {
  std::string z(laenge, ' ');
  for (const auto& [spalte, text] : felder)
    z.replace(static_cast<std::size_t>(spalte), text.size(), text);
  return z;
}

// The choice lists are added to what the list holds, the first new entry... the first entry
// selected; a second call adds them again.
TEST(KaViKosKostenListeFuellen, ChoiceLists) {
  struct Fall {
    int sub;
    Zeilen eintraege;
  } const faelle[] = {
      {1, {"ab  01/02    EUR", "bis 12/01    NEU", "bis 06/94    ALT"}},
      {2, {"GNotKG       NOT"}},
      {3, {"GNotKG", "KostO"}},
      {4, {"GNotKG 2     NOT", "GNotKG 1     NOT"}},
  };
  for (const Fall& f : faelle) {
    ListenMasken m;
    TListBox& l = m.Liste(m.E, 5);
    const std::string args = std::to_string(f.sub) + ",5";
    EXPECT_EQ(0, m.Rufen(args));
    EXPECT_EQ(f.eintraege, l.Items()) << f.sub;
    EXPECT_EQ(0, l.GetSelIndex()) << f.sub;
    EXPECT_EQ(0, m.Rufen(args));
    EXPECT_EQ(2 * f.eintraege.size(), l.Items().size()) << f.sub;
  }
  ListenMasken m;
  EXPECT_EQ(0, m.Rufen("1,5"));  // no list field
  EXPECT_EQ(0, m.Rufen("6,5"));  // no such sub-function
}

// Sub-functions 5 and 7 delete the selected entry, none without a selection.
TEST(KaViKosKostenListeFuellen, SelectedEntryDeleted) {
  for (const char* args : {"5,0,5", "7,5"}) {
    ListenMasken m;
    TListBox& l = m.Liste(m.E, 5, {"a", "b", "c"});
    EXPECT_EQ(0, m.Rufen(args));
    EXPECT_EQ(3, l.GetCount()) << args;
    l.SetSelIndex(1);
    EXPECT_EQ(0, m.Rufen(args));
    EXPECT_EQ((Zeilen{"a", "c"}), l.Items()) << args;
  }
}

// Sub-function 13 the office VAT rate, 15 the leading integer of a text.
TEST(KaViKosKostenListeFuellen, OfficeVatAndNumberOfAText) {
  kvi::testing::TestOffice buero("table BUERO\nD_OF_KO_MWST=19\n");
  ListenMasken m(buero.Db());
  m.E.AddField(3, FieldKind::Double);
  EXPECT_EQ(0, m.Rufen("13,3"));
  EXPECT_EQ(19.0, kvi::ReadDouble(&m.E, 0, 3));
  m.Text(4, 12, "  815/24 ab");
  m.Ganz(6, 0);
  EXPECT_EQ(0, m.Rufen("15,4,6"));
  EXPECT_EQ(815, m.Ganz(6));
}

// Sub-function 16 by mode, on a list of the calling mask (E 5) and of the parent (K 7).
TEST(KaViKosKostenListeFuellen, CountsAndSelections) {
  ListenMasken m;
  TListBox& eigen = m.Liste(m.E, 5, {"a", "b", "c"}, FieldKind::MultiList);
  TListBox& eltern = m.Liste(m.K, 7, {"x", "y", "z", "w"}, FieldKind::MultiList);
  m.Ganz(6, -1);
  EXPECT_EQ(0, m.Rufen("16,0,5,6"));
  EXPECT_EQ(3, m.Ganz(6));
  EXPECT_EQ(0, m.Rufen("16,5,7,6"));
  EXPECT_EQ(4, m.Ganz(6));
  EXPECT_EQ(0, m.Rufen("16,1,7,6"));
  EXPECT_EQ(4, m.Ganz(6));
  EXPECT_EQ(0, m.Rufen("16,0,99,6"));  // no list: a count of 0
  EXPECT_EQ(0, m.Ganz(6));
  EXPECT_EQ(0, m.Rufen("16,4,5,6"));
  EXPECT_EQ(0, m.Rufen("16,9,7,6"));
  EXPECT_EQ((std::vector<int>{0}), kvi::SelectedLines(eigen));
  EXPECT_EQ((std::vector<int>{0}), kvi::SelectedLines(eltern));
  m.Ganz(8, 2);
  EXPECT_EQ(0, m.Rufen("16,8,5,8"));
  EXPECT_EQ(0, m.Rufen("16,7,5,6"));
  EXPECT_EQ(2, m.Ganz(6));
  // Mode 10: the selection of E's list also selected in K's list 7.
  EXPECT_EQ(0, m.Rufen("16,10,5,7"));
  EXPECT_EQ((std::vector<int>{0, 2}), kvi::SelectedLines(eltern));
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());

  // Mode 4 on an empty list tells that the file has no participant; mode 9 says nothing.
  ListenMasken leer;
  leer.Liste(leer.E, 5, {}, FieldKind::MultiList);
  leer.Liste(leer.K, 7, {}, FieldKind::MultiList);
  EXPECT_EQ(0, leer.Rufen("16,9,7,6"));
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
  EXPECT_EQ(0, leer.Rufen("16,4,5,6"));
  const auto& e = kvi::Journal::Instance().Entries();
  ASSERT_EQ(1u, e.size());
  EXPECT_EQ("Unter diesem Aktenzeichen gibt es keinen Beteiligten", e[0].text);
  EXPECT_EQ("Error", e[0].caption);
}

// Sub-functions 18 and 19 take data of a line of the parent's list; mode 1 by its number.
TEST(KaViKosKostenListeFuellen, DataOfAParentLine) {
  ListenMasken m;
  m.Liste(m.K, 7,
          {ListenZeile({{0, "Meier"}, {70, "X"}, {80, "         101"}}),
           ListenZeile({{0, "Schulze, Anna-Lena Maria"}, {70, "K"}, {80, "         102"}})});
  for (int f : {3, 5, 6}) m.Text(f, 30, "");
  m.Ganz(4, 0);
  m.Text(9, 11, "0000123/24");
  m.Ganz(10, 2);
  m.Ganz(12, 5);  // a line number beyond the list
  EXPECT_EQ(0, m.Rufen("18,1,7,3,4,5,6,9,10"));
  EXPECT_EQ("RN", m.Text(3));
  EXPECT_EQ(102, m.Ganz(4));
  EXPECT_EQ("Schulze, Anna-Lena M", m.Text(5));
  EXPECT_EQ("RG-NR: 0000123/24", m.Text(6));
  EXPECT_EQ(0, m.Rufen("18,0,7,3,4,5,6,9,10"));
  EXPECT_EQ(101, m.Ganz(4));
  // A line number beyond the list changes nothing.
  m.Ganz(10, 3);
  m.Text(5, 30, "bleibt");
  EXPECT_EQ(0, m.Rufen("18,1,7,3,4,5,6,9,10"));
  EXPECT_EQ(101, m.Ganz(4));
  EXPECT_EQ("bleibt", m.Text(5));
  m.Ganz(10, 2);

  const struct {
    const char* args;
    const char* zeichen;
  } faelle[] = {{"19,0,7,11,10", "X"},
                {"19,1,7,11,10", "K"},
                {"19,2,7,11,10", "-"},
                {"19,3,7,11,10", "-"},
                {"19,1,7,11,12", "-"}};  // field 12: a line number beyond the list
  for (const auto& f : faelle) {
    m.Text(11, 2, "-");
    EXPECT_EQ(0, m.Rufen(f.args));
    EXPECT_EQ(f.zeichen, m.Text(11)) << f.args;
  }
}

// Sub-function 20 adds a participant line of kind "A" to the parent's list, never "GERICHT".
TEST(KaViKosKostenListeFuellen, ParticipantLine) {
  const struct {
    const char* art;
    const char* name;
    const char* liste;
    bool neu;
  } faelle[] = {{"A", "Müller", "", true},
                {"A", "Müller", "KO_KOST", true},
                {"A", "GERICHT", "", false},
                {"B", "Müller", "", false}};
  for (const auto& f : faelle) {
    ListenMasken m;
    TListBox& l = m.Liste(m.K, 7, {"erste"}, *f.liste ? FieldKind::MultiList : FieldKind::List);
    if (*f.liste) {
      const int erste = 0;
      l.SetSelIndexes(&erste, 1, true);
    }
    m.Text(2, 21, f.name);
    m.Text(3, 8, "Käufer");
    m.Ganz(4, 4711);
    m.Text(5, 2, f.art);
    m.Text(6, 9, f.liste);
    EXPECT_EQ(0, m.Rufen("20,7,2,3,4,5,6"));
    if (!f.neu) {
      EXPECT_EQ((Zeilen{"erste"}), l.Items()) << f.art << f.name;
      continue;
    }
    ASSERT_EQ(2, l.GetCount());
    EXPECT_EQ(ListenZeile({{0, "Müller"}, {63, "Käufer"}, {80, "4711"}}, 100), l.Items()[1]);
    const std::vector<int> auswahl = *f.liste ? std::vector<int>{0, 1} : std::vector<int>{1};
    EXPECT_EQ(auswahl, kvi::SelectedLines(l));
  }
}

// Sub-function 31 walks the lines one call at a time; at an index beyond the list it hands out no
// line (0, 0 and an empty text, the index kept: the last line stood as the step's own), and
// without its list it is refused.
TEST(KaViKosKostenListeFuellen, StepsThroughLines) {
  ListenMasken m;
  m.Liste(m.E, 1,
          {ListenZeile({{63, "RE"}, {80, "          11"}, {95, "         211"}}),
           ListenZeile({{63, "GU"}, {80, "          12"}, {95, "         212"}}),
           ListenZeile({{63, "ST"}, {80, "          13"}, {95, "         213"}})});
  m.Ganz(2, 0);
  m.Text(3, 8, "");
  m.Ganz(4, 0);
  m.Ganz(5, 0);
  const struct {
    int nummer, zweite;
    const char* text;
  } erwartet[] = {{11, 211, "RE"}, {12, 212, "GU"}, {13, 213, "ST"}};
  for (const auto& e : erwartet) {
    EXPECT_EQ(0, m.Rufen("31,1,2,3,4,5"));
    EXPECT_EQ(e.nummer, m.Ganz(2));
    EXPECT_EQ(e.zweite, m.Ganz(5));
    EXPECT_EQ(e.text, m.Text(3).substr(0, 2));
  }
  EXPECT_EQ(3, m.Ganz(4));
  EXPECT_EQ(0, m.Rufen("31,1,2,3,4,5"));
  EXPECT_EQ(3, m.Ganz(4));
  EXPECT_EQ(0, m.Ganz(2));
  EXPECT_EQ(0, m.Ganz(5));
  EXPECT_EQ("", m.Text(3));
  m.Ganz(4, 0);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(1000, m.Rufen("31,99,2,3,4,5"));
  EXPECT_EQ(0, m.Ganz(4));
  EXPECT_EQ((std::vector<std::string>{
                "Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der Maske. Es wurde nichts "
                "geändert. -> OK"}),
            kvi::Journal::Instance().Lines());
}

// Sub-function 32: both entries of list 2 that carry a named code at 37-39 go, adjacent or not.
TEST(KaViKosKostenListeFuellen, NamedEntriesRemoved) {
  ListenMasken m;
  m.Liste(m.E, 1, {"NOT", "XYZ"});
  TListBox& l =
      m.Liste(m.E, 2,
              {ListenZeile({{0, "eins"}, {37, "NOT"}}), ListenZeile({{0, "zwei"}, {37, "NOT"}}),
               ListenZeile({{0, "drei"}, {37, "ANW"}}), ListenZeile({{0, "vier"}, {37, "XYZ"}})});
  EXPECT_EQ(0, m.Rufen("32,1,2"));
  EXPECT_EQ((Zeilen{ListenZeile({{0, "drei"}, {37, "ANW"}})}), l.Items());
}

// A line of the parent's list into fields (18) and its mark (19, modes 0 and 1) are refused
// naming the item when the list is not there, the fields as they were: they answered as done and
// the line of the call before stood as their own. Modes 2 and 3 of 19 write nothing.
TEST(KaViKosKostenListeFuellen, LineOfAMissingParentListIsRefused) {
  ListenMasken m;
  m.Text(3, 10, "ALT");
  m.Ganz(4, 4711);
  for (const auto& [args, antwort] :
       {std::pair{"18,0,77,3,4,3,3,3,4", 1000}, std::pair{"19,1,77,3,4", -1000}}) {
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(antwort, m.Rufen(args)) << args;
    EXPECT_EQ((std::vector<std::string>{"Box [Fehler] Posten 2 des Aufrufs nennt keine Liste der "
                                        "übergeordneten Maske. Es wurde nichts geändert. -> OK"}),
              kvi::Journal::Instance().Lines())
        << args;
    EXPECT_EQ("ALT", m.Text(3)) << args;
    EXPECT_EQ(4711, m.Ganz(4)) << args;
  }
  EXPECT_EQ(0, m.Rufen("19,2,77,3,4"));
}

}  // namespace
