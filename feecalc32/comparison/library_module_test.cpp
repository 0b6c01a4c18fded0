// The library's entry procedure: one module object however often the library is loaded, its
// templates, strings and bitmaps, the message of the list views registered at load time, and the
// export without effect.
#include "feecalc32/comparison/library_module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "feecalc32/comparison/flat_fee_picker.h"
#include "feecalc32/testing/comparison_testing.h"

namespace {

// The object must stay ahead of kLibrary, which points into its characters: within one source
// file, globals are initialised in the order of their definition.
const std::string kLibraryPath = std::string(KVI_LIB_DIR) + "/libfeecalc32.so";
const char* const kLibrary = kLibraryPath.c_str();

// Before anything else of this program: no picker exists yet.
TEST(LibraryEntry, TheListViewMessageIsInThePickersTableBeforeAnyPickerExists) {
  // Checked before the comparison, because two numbers of 0 would also be equal. The table gets
  // its number from the library's load-time constructor, and registering the same name again
  // yields the same number within a session.
  ASSERT_NE(TListPausDlg::Responses[0].Msg, 0u);
  EXPECT_EQ(TListPausDlg::Responses[0].Msg, RegisterWindowMessageA("WM_KVI_LVSELCHANGE"));
}

TEST(LibraryEntry, OneModuleObjectAfterTwoLoads) {
  void* erste = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(erste, nullptr) << dlerror();
  // A second dlopen of a loaded library only raises its reference count. Its constructor does not
  // run again, so DllEntryPoint gets no second attach from here.
  void* zweite = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(zweite, nullptr) << dlerror();
  using Leer = void (*)();
  auto xyz = reinterpret_cast<Leer>(dlsym(erste, "XYZ"));
  ASSERT_NE(xyz, nullptr);
  xyz();
  // Any address inside the library leads to its instance handle; the exported XYZ provides one
  // without reaching into the library's internals.
  HINSTANCE instanz = kvi::InstanceOf(reinterpret_cast<const void*>(xyz));
  EXPECT_EQ(TModule::CountOn(instanz), 1);
  // Its templates and strings are there right after loading.
  const kvi::LibraryResources* ressourcen = kvi::ResourcesOf(instanz);
  ASSERT_NE(ressourcen, nullptr);
  EXPECT_EQ(ressourcen->dialogs.size(), 5u);
  EXPECT_EQ(ressourcen->strings.size(), 7u);
  // Each dlopen needs its own dlclose; the first one here only lowers the count.
  dlclose(zweite);
  dlclose(erste);
}

TEST(LibraryEntry, EveryReasonAnswersOneAndAttachKeepsTheOneModule) {
  HINSTANCE instanz = kvi::BibliotheksInstanz();
  ASSERT_NE(instanz, nullptr);
  // Reason 1 is the process attach. It stores the same handle again and finds `modul` already set,
  // so no second object is made; 0, 2 and 3 return before anything is touched.
  for (unsigned grund : {0u, 1u, 2u, 3u}) EXPECT_EQ(DllEntryPoint(instanz, grund, nullptr), 1);
  EXPECT_EQ(TModule::CountOn(instanz), 1);
  EXPECT_EQ(kvi::BibliotheksModul()->GetInstance(), instanz);
}

TEST(LibraryEntry, TemplatesStringsAndBitmapsOfTheComparison) {
  TModule* modul = kvi::BibliotheksModul();
  ASSERT_NE(modul, nullptr);
  struct Vorlage {
    int id;
    const char* titel;
    std::size_t steuerelemente;
  };
  // Number, caption and count of controls of each template. 3 and 6 are built from the same list
  // `wertEingabe`, hence 4 controls in both.
  for (const Vorlage& v : {Vorlage{1, "Gegenüberstellung BRAGO - RVG", 23}, Vorlage{2, "", 3},
                           Vorlage{3, "", 4}, Vorlage{4, "", 12}, Vorlage{6, "", 4}}) {
    const TDialogTemplate* vorlage = modul->FindDialog(v.id);
    ASSERT_NE(vorlage, nullptr) << v.id;
    EXPECT_EQ(vorlage->caption, v.titel);
    EXPECT_EQ(vorlage->controls.size(), v.steuerelemente) << v.id;
  }
  // The template numbers jump from 4 to 6, so 5 has to come back as null.
  EXPECT_EQ(modul->FindDialog(5), nullptr);
  for (int bild : {9, 13, 17, 23, 27, 28}) EXPECT_TRUE(modul->HasBitmap(bild)) << bild;

  // Stufen("AG") puts the suffix behind all six entries, the first included. The order matters:
  // RahmenZeilen chooses the half frames by the position of an entry.
  const std::string strafAG =
      "Vorbereitendes Verfahren - AG|gerichtl. anhängiges Verfahren außerhalb HV - AG|"
      "Einstellung ohne HV-Termin - AG|Hauptverhandlung - AG|Fortsetzungsverfahren - AG|"
      "Verhandlung nach Aussetzung § 229 StPO - AG";
  // With mitVorverfahren false the first entry stays without the suffix; the five after it still
  // carry it.
  const std::string bussgeldOLG =
      "Beschlussverfahren|gerichtl. anhängiges Verfahren außerhalb HV - OLG|"
      "Einstellung ohne HV-Termin - OLG|Hauptverhandlung - OLG|Fortsetzungsverfahren - OLG|"
      "Verhandlung nach Aussetzung § 229 StPO - OLG";
  EXPECT_EQ(kvi::StringAusTabelle(102), strafAG);
  EXPECT_EQ(kvi::StringAusTabelle(106), bussgeldOLG);
  EXPECT_EQ(kvi::StringAusTabelle(108),
            "Verfahren vor den Sozialgerichten|Zulassung eines Rechtsmittels|"
            "Vergleich oder Erledigung");
  EXPECT_EQ(kvi::StringAusTabelle(107).substr(0, 30), "Vorbereitendes Verfahren - BGH");
  // The closing bar in the compared text proves that no court suffix follows the first entry.
  EXPECT_EQ(kvi::StringAusTabelle(105).substr(0, 33), "Verfahren vor Verwaltungsbehörde|");
  // 109 is one past the last list. LoadStringA yields length 0 there, which StringAusTabelle
  // returns as an empty text.
  EXPECT_EQ(kvi::StringAusTabelle(109), "");
}

// A dialog of the library whose handler fails to get memory.
class Fehlschlag : public TDialog {
 public:
  // Uses the value entry's template because it has a button with id 1, the one that the response
  // table below ties to Wirft.
  Fehlschlag() : TDialog(nullptr, kvi::kVorlageWertRvg, kvi::BibliotheksModul()) {}
  bool Find(TEventInfo& info) override;
  void Wirft() {
    // Counted before the throw, so `versuche` holds the calls that were started, though none of
    // them finishes.
    ++versuche;
    throw std::bad_alloc();
  }
  int versuche = 0;
  static TResponseTableEntry<Fehlschlag> Responses[];
};
TResponseTableEntry<Fehlschlag> Fehlschlag::Responses[] = {EvClicked(1, &Fehlschlag::Wirft)};

bool Fehlschlag::Find(TEventInfo& info) {
  // The guarded search in the own table comes first. What it does not handle, such as the cancel
  // button, goes on to the base class.
  return kvi::GeschuetztFinden(this, Responses, info) || TDialog::Find(info);
}

TEST(LibraryEntry, AHandlerThatFailsIsReportedAndTheDialogStaysOpen) {
  kvi::testing::VergleichsBuero buero(false);
  kvi::testing::Tun({kvi::Click(1), kvi::Click(1), kvi::PressCancel()});
  Fehlschlag dialog;
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(dialog.versuche, 2);
  // One message for each of the two failed clicks. The second click arriving at all shows that the
  // first exception neither left Execute nor closed the dialog.
  EXPECT_EQ(kvi::Journal::Instance().MessageNumbers(), (std::vector<int>{14232, 14232}));
}

}  // namespace
