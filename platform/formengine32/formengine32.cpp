/*
 * Models a form engine behind a C interface: forms are kept in one engine object, found again by
 * their window handle, and changed by the SForm calls. Most calls go through OnForm, which finds
 * the form, runs the call's own small piece of work on it and passes the value to Answer; there
 * the service script may replace the value before it is returned and recorded. Clipboard, print
 * offsets and the defaults for new forms belong to the engine and are shared by its forms. A
 * closed form stays in the list, so its number remains valid for the journal.
 */
#include "formengine32/formengine32.h"

#include <cstdio>
#include <filesystem>
#include <initializer_list>

#include "owl/owl.h"
#include "winapi/paths.h"
#include "winapi/services.h"

namespace kvi {

// The engine's inside, for the calls below.
struct EngineAccess {
  // The calls below reach the engine's form list and offsets through this struct, which also turns
  // null texts into empty ones.
  static EngineForm* Find(HFORM form) { return FormEngine::Instance().Find(form); }
  static HFORM Add(HWND parent, const char* path, int openArgument, const char* settings) {
    return FormEngine::Instance().Add(parent, path ? path : "", openArgument,
                                      settings ? settings : "");
  }
  // A null pointer leaves that axis as it is, so one function serves both offset calls.
  static void Offsets(long* x, long* y) {
    FormEngine& engine = FormEngine::Instance();
    if (x) engine.offsetX_ = *x;
    if (y) engine.offsetY_ = *y;
  }
};

namespace {

// Gives "0" for a null handle, "#2" for the second form opened and "?" for a handle that the
// engine does not know. A closed form still shows its number.
std::string FormArgument(HFORM form) {
  if (!form) return "0";
  const EngineForm* found = FormEngine::Instance().Form(form);
  return found ? "#" + std::to_string(found->number) : "?";
}

std::string Number(long value) {
  return std::to_string(value);
}

// The result of a call: the script's "result" when it answers this call, else `computed`;
// recorded with the arguments.
int Answer(const char* call, std::initializer_list<std::string> arguments, int computed) {
  // `computed` is already final here, so the changes to a form have happened even when the script
  // answers with another result. A scripted failure changes what the caller sees, not the form's
  // state.
  ServiceAnswer answer = ServiceScript::Instance().Next(call);
  int result = static_cast<int>(AnswerNumber(answer, "result", computed));
  RecordServiceCall(call, std::vector<std::string>(arguments), std::to_string(result));
  return result;
}

// A call on a form: -1 for a handle of no open form, else what `work` gives for the form.
template <class Work>
int OnForm(const char* call, HFORM form, std::initializer_list<std::string> arguments, Work work) {
  // The form must be known and still open before `work` may touch it. The script is asked in
  // either case, so a queued "result" also replaces the -1.
  EngineForm* found = EngineAccess::Find(form);
  int computed = found && found->open ? work(*found) : -1;
  return Answer(call, arguments, computed);
}

// A plain edit call of the engine (a dialog of the engine's own): nothing changes.
int Edit(const char* call, HFORM form) {
  return OnForm(call, form, {FormArgument(form)}, [](EngineForm&) { return 0; });
}

int EditWith(const char* call, HFORM form, int which) {
  return OnForm(call, form, {FormArgument(form), Number(which)}, [](EngineForm&) { return 0; });
}

bool FileExists(const char* path) {
  // A null path is mapped as an empty one, and an empty mapping counts as no file. The error_code
  // overload reports a failed query as false instead of throwing.
  std::filesystem::path mapped = MapBelowRoot(path ? path : "");
  std::error_code error;
  return !mapped.empty() && std::filesystem::is_regular_file(mapped, error);
}

}  // namespace

FormEngine& FormEngine::Instance() {
  // Never destroyed: the forms' windows must not outlive the window stand-in's own state at the
  // end of the process.
  static FormEngine* engine = new FormEngine;
  return *engine;
}

// Sets the value for the forms already in the list and the default for those added later; SetPages
// and SetChanged work the same way.
void FormEngine::SetSelected(int objects) {
  selected_ = objects;
  for (auto& form : forms_) form->selected = objects;
}

void FormEngine::SetPages(int pages) {
  pages_ = pages;
  for (auto& form : forms_) form->pages = pages;
}

void FormEngine::SetChanged(int flag) {
  changed_ = flag;
  for (auto& form : forms_) form->changeFlag = flag;
}

// Looks at closed forms too, so callers that need an open one must test `open` themselves. A null
// handle matches nothing, even if a form's window has no handle.
const EngineForm* FormEngine::Form(HFORM form) const {
  for (const auto& f : forms_)
    if (form && f->window && f->window->GetHandle() == form) return f.get();
  return nullptr;
}

EngineForm* FormEngine::Find(HFORM form) {
  return const_cast<EngineForm*>(Form(form));
}

// The last form added, whether or not it has been closed since.
const EngineForm* FormEngine::LastOpened() const {
  return forms_.empty() ? nullptr : forms_.back().get();
}

HFORM FormEngine::Add(HWND parent, const std::string& path, int openArgument,
                      const std::string& settings) {
  auto form = std::make_unique<EngineForm>();
  // Numbers start at 1 and follow the list's length. They stay unique because closing removes
  // nothing from the list; only Reset empties it, and then counting starts again at 1.
  form->number = static_cast<int>(forms_.size()) + 1;
  form->parent = parent;
  form->path = path;
  form->openArgument = openArgument;
  form->settingsPath = settings;
  form->pages = pages_;
  form->selected = selected_;
  form->changeFlag = changed_;
  form->window = std::make_unique<TWindow>(TWindow::FromHandle(parent), path.c_str());
  // The handle has to be read before the move below, which leaves `form` empty.
  HFORM handle = form->window->GetHandle();
  forms_.push_back(std::move(form));
  return handle;
}

void FormEngine::Reset() {
  // Destroys the forms and the windows they own, so handles and EngineForm pointers obtained
  // earlier must not be used afterwards.
  forms_.clear();
  selected_ = 0;
  pages_ = 1;
  changed_ = 0;
  clipboard_ = false;
  offsetX_ = 0;
  offsetY_ = 0;
}

}  // namespace kvi

using kvi::EngineForm;
using kvi::FormArgument;
using kvi::Number;
using kvi::OnForm;
using kvi::Quoted;

extern "C" {

// One scripted answer decides the outcome: "exception" throws, "form" with the value 0 refuses the
// form, and otherwise the file has to exist. A refused form gives a null handle, recorded as "0".
HFORM SForm_Open(HWND parent, const char* path, int openArgument, const char* settingsPath) {
  kvi::ServiceAnswer answer = kvi::ServiceScript::Instance().Next("SForm_Open");
  const std::vector<std::string> arguments = {kvi::WindowArgument(parent), Quoted(path),
                                              Number(openArgument), Quoted(settingsPath)};
  if (answer.count("exception")) {
    std::string text = kvi::AnswerText(answer, "exception");
    // Recorded before the throw, since the exception skips the record at the end.
    kvi::RecordServiceCall("SForm_Open", arguments, "Ausnahme \"" + text + "\"");
    throw kvi::FormEngineError(text);
  }
  HFORM form = nullptr;
  if (kvi::AnswerNumber(answer, "form", 1) != 0 && kvi::FileExists(path))
    form = kvi::EngineAccess::Add(parent, path, openArgument, settingsPath);
  kvi::RecordServiceCall("SForm_Open", arguments, FormArgument(form));
  return form;
}

// Marks the form as closed and hides its window but keeps the object. A second close therefore
// finds `open` false and gives -1, unless the script answers otherwise.
int SForm_Close(HFORM form) {
  return OnForm("SForm_Close", form, {FormArgument(form)}, [](EngineForm& f) {
    f.open = false;
    f.window->ShowWindow(SW_HIDE);
    return 1;
  });
}

// Returns the mode that was set before, so a caller can restore it later.
int SForm_SetWorkMode(HFORM form, int mode) {
  return OnForm("SForm_SetWorkMode", form, {FormArgument(form), Number(mode)},
                [mode](EngineForm& f) {
                  int before = f.workMode;
                  f.workMode = mode;
                  return before;
                });
}

int SForm_GetWorkMode(HFORM form) {
  return OnForm("SForm_GetWorkMode", form, {FormArgument(form)},
                [](EngineForm& f) { return f.workMode; });
}

int SForm_GetEditOrderMode(HFORM form) {
  return OnForm("SForm_GetEditOrderMode", form, {FormArgument(form)},
                [](EngineForm& f) { return f.editOrderMode; });
}

// Returns the former mode as SForm_SetWorkMode does, but stores 0 or 1: after setting 5, the next
// read gives 1.
int SForm_SetEditOrderMode(HFORM form, int mode) {
  return OnForm("SForm_SetEditOrderMode", form, {FormArgument(form), Number(mode)},
                [mode](EngineForm& f) {
                  int before = f.editOrderMode;
                  f.editOrderMode = mode != 0 ? 1 : 0;  // any mode but 0 switches it on
                  return before;
                });
}

int SForm_SetPrintExpiration(HFORM form, long expiration) {
  return OnForm("SForm_SetPrintExpiration", form, {FormArgument(form), Number(expiration)},
                [expiration](EngineForm& f) {
                  f.printExpiration = expiration;
                  return 0;
                });
}

int SForm_RunMemMacro(HWND parent, HFORM form, const char* macro) {
  return OnForm("SForm_RunMemMacro", form,
                {kvi::WindowArgument(parent), FormArgument(form), Quoted(macro)},
                [](EngineForm&) { return 0; });
}

int SForm_RunFileMacro(HWND parent, HFORM form, const char* arguments) {
  return OnForm("SForm_RunFileMacro", form,
                {kvi::WindowArgument(parent), FormArgument(form), Quoted(arguments)},
                [](EngineForm&) { return 0; });
}

int SForm_LoadObjects(HFORM form, const char* path, int mode) {
  // Loading changes nothing in the form; the result just tells whether the file exists, 0 if it
  // does and -1 if not.
  return OnForm("SForm_LoadObjects", form, {FormArgument(form), Quoted(path), Number(mode)},
                [path](EngineForm&) { return kvi::FileExists(path) ? 0 : -1; });
}

int SForm_SaveObjects(HFORM form, const char* path, int mode) {
  return OnForm("SForm_SaveObjects", form, {FormArgument(form), Quoted(path), Number(mode)},
                [](EngineForm&) { return 0; });
}

// Success is 1 here, as in SForm_SaveAs, while SForm_SaveObjects gives 0 and leaves the change
// flag alone.
int SForm_Save(HFORM form) {
  return OnForm("SForm_Save", form, {FormArgument(form)}, [](EngineForm& f) {
    f.changeFlag = 0;
    return 1;
  });
}

int SForm_SaveAs(HFORM form, const char* path) {
  return OnForm("SForm_SaveAs", form, {FormArgument(form), Quoted(path)}, [](EngineForm& f) {
    f.changeFlag = 0;
    return 1;
  });
}

// Does not use OnForm, because the answer's "paper" must be known before the work is done and the
// journal line carries more than the result. A form that is unknown or closed gives -1, and no
// paper is requested for it.
int SForm_Print(HFORM form, int flags) {
  kvi::ServiceAnswer answer = kvi::ServiceScript::Instance().Next("SForm_Print");
  EngineForm* found = kvi::EngineAccess::Find(form);
  int result = -1;
  std::string shown;
  if (found && found->open) {
    if (kvi::AnswerNumber(answer, "paper", 0) != 0) {
      // The engine asks the window for the paper of this print, and prints with it.
      DEVMODEA& paper = found->paper;
      // Cleared for each request, so no value of an earlier print remains if the window leaves a
      // field untouched. dmSize tells the receiver how large the structure is.
      paper = DEVMODEA{};
      paper.dmSize = sizeof paper;
      // The message is handled within this call, so the fields the window fills in can be read
      // right after it. Without a parent window the paper stays zeroed and is still shown.
      if (TWindow* parent = TWindow::FromHandle(found->parent))
        parent->HandleMessage(RegisterWindowMessageA("LUNOFORM-MSG-FORM"), kFormRequestPaper,
                              reinterpret_cast<LPARAM>(&paper));
      char text[96];
      std::snprintf(text, sizeof text, ", Papier %d %d x %d, Felder 0x%04X", paper.dmPaperSize,
                    paper.dmPaperLength, paper.dmPaperWidth, paper.dmFields);
      shown = text;
    }
    // Counts the print before the script's "result" is applied, so a print answered as failed is
    // counted too.
    ++found->prints;
    result = 1;
  }
  result = static_cast<int>(kvi::AnswerNumber(answer, "result", result));
  kvi::RecordServiceCall("SForm_Print", {FormArgument(form), Number(flags)},
                         std::to_string(result) + shown);
  return result;
}

int SForm_GetPageInfo(HFORM form, int code) {
  // Code 1 asks for the number of pages; other codes give 0.
  return OnForm("SForm_GetPageInfo", form, {FormArgument(form), Number(code)},
                [code](EngineForm& f) { return code == 1 ? f.pages : 0; });
}

int SForm_GetChangeFlag(HFORM form) {
  return OnForm("SForm_GetChangeFlag", form, {FormArgument(form)},
                [](EngineForm& f) { return f.changeFlag; });
}

int SForm_SetChangeFlag(HFORM form, int flag) {
  return OnForm("SForm_SetChangeFlag", form, {FormArgument(form), Number(flag)},
                [flag](EngineForm& f) {
                  f.changeFlag = flag;
                  return 0;
                });
}

int SForm_SetPrinterBin(HFORM form, int which, int bin) {
  return OnForm("SForm_SetPrinterBin", form, {FormArgument(form), Number(which), Number(bin)},
                [bin](EngineForm& f) {
                  f.printerBin = bin;
                  return 0;
                });
}

int SForm_SetPrinterMode(HFORM form, int mode) {
  return OnForm("SForm_SetPrinterMode", form, {FormArgument(form), Number(mode)},
                [mode](EngineForm& f) {
                  f.printerMode = mode;
                  return 0;
                });
}

// Null names are stored as empty strings, because a std::string must not be assigned a null
// pointer.
int SForm_SetPrinterNameAndPort(HFORM form, const char* name, const char* port) {
  return OnForm("SForm_SetPrinterNameAndPort", form,
                {FormArgument(form), Quoted(name), Quoted(port)}, [name, port](EngineForm& f) {
                  f.printerName = name ? name : "";
                  f.printerPort = port ? port : "";
                  return 0;
                });
}

// The offset belongs to the engine and not to a form, so there is no handle to check and Answer is
// called directly.
int SForm_SetGlobalPrintOffsetX(long offset) {
  kvi::EngineAccess::Offsets(&offset, nullptr);
  return kvi::Answer("SForm_SetGlobalPrintOffsetX", {Number(offset)}, 0);
}

int SForm_SetGlobalPrintOffsetY(long offset) {
  kvi::EngineAccess::Offsets(nullptr, &offset);
  return kvi::Answer("SForm_SetGlobalPrintOffsetY", {Number(offset)}, 0);
}

int SForm_EditGlobalPrintOffsets(HFORM form) {
  return kvi::Edit("SForm_EditGlobalPrintOffsets", form);
}

int SForm_CountObjects(HFORM form, int kind, int page) {
  // `kind` and `page` go into the journal but do not narrow the count, which is the number of
  // selected objects.
  return OnForm("SForm_CountObjects", form, {FormArgument(form), Number(kind), Number(page)},
                [](EngineForm& f) { return f.selected; });
}

int SForm_IsFormClipboardAvailable() {
  return kvi::Answer("SForm_IsFormClipboardAvailable", {},
                     kvi::FormEngine::Instance().Clipboard() ? 1 : 0);
}

int SForm_CopySelectedObjects(HFORM form, int which) {
  return OnForm("SForm_CopySelectedObjects", form, {FormArgument(form), Number(which)},
                [](EngineForm& f) {
                  // With nothing selected the clipboard keeps its state, so an earlier copy can
                  // still be pasted. The flag is the engine's, which lets a copy from one form be
                  // pasted into another.
                  if (f.selected > 0) kvi::FormEngine::Instance().SetClipboard(true);
                  return f.selected;
                });
}

int SForm_DeleteSelectedObjects(HFORM form, int which) {
  return OnForm("SForm_DeleteSelectedObjects", form, {FormArgument(form), Number(which)},
                [](EngineForm& f) {
                  // The count is saved before the selection is cleared. With 3 objects selected
                  // the call gives 3 and sets the change flag; a second call gives 0 and leaves
                  // the flag as it is.
                  int deleted = f.selected;
                  if (deleted > 0) f.changeFlag = 1;
                  f.selected = 0;
                  return deleted;
                });
}

int SForm_PasteObjectsToPage(HFORM form) {
  return OnForm("SForm_PasteObjectsToPage", form, {FormArgument(form)}, [](EngineForm& f) {
    // An empty clipboard gives 0 and does not mark the form as changed. Pasting does not empty the
    // clipboard, so it can be repeated.
    if (!kvi::FormEngine::Instance().Clipboard()) return 0;
    f.changeFlag = 1;
    return 1;
  });
}

int SForm_EditZoom(HFORM form, int code) {
  return OnForm("SForm_EditZoom", form, {FormArgument(form), Number(code)}, [code](EngineForm& f) {
    if (code != -4) f.zoom = code;  // -4 is the engine's zoom dialog
    return 0;
  });
}

int SForm_EditObjectFonts(HFORM form, const char* face, const char* size, long flags) {
  return OnForm("SForm_EditObjectFonts", form,
                {FormArgument(form), Quoted(face), Quoted(size), Number(flags)},
                [](EngineForm&) { return 0; });
}

int SForm_EditGrid(HFORM form) {
  return kvi::Edit("SForm_EditGrid", form);
}

int SForm_EditCurrentPage(HFORM form) {
  return kvi::Edit("SForm_EditCurrentPage", form);
}

int SForm_DeleteCurrentPage(HFORM form) {
  return OnForm("SForm_DeleteCurrentPage", form, {FormArgument(form)}, [](EngineForm& f) {
    // A form keeps at least one page: from 2 pages the first call leaves 1 and returns 1, the next
    // returns 0 and changes nothing.
    if (f.pages <= 1) return 0;
    --f.pages;
    f.changeFlag = 1;
    return 1;
  });
}

int SForm_EditConfig(HFORM form) {
  return kvi::Edit("SForm_EditConfig", form);
}

int SForm_EditPrintExpiration(HFORM form) {
  return kvi::Edit("SForm_EditPrintExpiration", form);
}

int SForm_EditPrimarySelectedObject(HFORM form) {
  return kvi::Edit("SForm_EditPrimarySelectedObject", form);
}

// `where` is recorded but has no influence: the page count grows by one and the form is marked as
// changed.
int SForm_CreateNewPage(HFORM form, int where) {
  return OnForm("SForm_CreateNewPage", form, {FormArgument(form), Number(where)},
                [](EngineForm& f) {
                  ++f.pages;
                  f.changeFlag = 1;
                  return 1;
                });
}

int SForm_CreateNewObject(HFORM form, int kind) {
  // Like the other calls through EditWith, this leaves the form and its change flag as they are; 0
  // means that the form is open.
  return kvi::EditWith("SForm_CreateNewObject", form, kind);
}

int SForm_ChangePrimaryObjectType(HFORM form, int kind) {
  return kvi::EditWith("SForm_ChangePrimaryObjectType", form, kind);
}

int SForm_EditFonts(HFORM form, int which) {
  return kvi::EditWith("SForm_EditFonts", form, which);
}

int SForm_EditColors(HFORM form, int which) {
  return kvi::EditWith("SForm_EditColors", form, which);
}

int SForm_EditFrameColors(HFORM form, int which) {
  return kvi::EditWith("SForm_EditFrameColors", form, which);
}

int SForm_EditProperties(HFORM form, int which) {
  return kvi::EditWith("SForm_EditProperties", form, which);
}

int SForm_EditSizes(HFORM form, int which) {
  return kvi::EditWith("SForm_EditSizes", form, which);
}

// Has its own OnForm call because EditWith carries one number and this call records two.
int SForm_ArrangeSelectedObjects(HFORM form, int how, int reserved) {
  return OnForm("SForm_ArrangeSelectedObjects", form,
                {FormArgument(form), Number(how), Number(reserved)}, [](EngineForm&) { return 0; });
}

}  // extern "C"
