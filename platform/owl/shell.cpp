/*
 * Answers Windows calls for icons, tray icons, file associations and system messages from memory.
 * Results come from the arguments and from two process-wide tables, one of loaded icons and one of
 * tray icons; some calls also take a scripted answer that can steer the outcome. Apart from
 * FormatMessageA, the calls record their arguments and result as text once their work is done. The
 * table of loaded icons also supplies the readable names in those records.
 */
#include "owl/shell.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "owl/owl.h"
#include "winapi/services.h"

namespace {

std::vector<kvi::TrayIcon>& Icons() {
  // Built on first use and kept for the whole run. Adding or removing an entry can move the
  // others, so pointers into the vector must not be kept across such a change.
  static std::vector<kvi::TrayIcon> icons;
  return icons;
}

// The icons loaded and not destroyed, by handle, with the name they were loaded by.
std::map<HICON, std::string>& LoadedIcons() {
  static std::map<HICON, std::string> icons;
  return icons;
}

std::string Hex(DWORD value) {
  char text[16];
  // Upper-case digits without leading zeros, so 1813 becomes "0x715". The longest 32-bit text
  // takes 11 bytes with its zero byte.
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

std::string IconArgument(HICON icon) {
  if (!icon) return "null";
  // A handle that was never loaded, or is already destroyed, shows as "Symbol ?".
  auto it = LoadedIcons().find(icon);
  return it == LoadedIcons().end() ? "Symbol ?" : "Symbol \"" + it->second + "\"";
}

const char* NotifyName(DWORD message) {
  switch (message) {
    case NIM_ADD:
      return "NIM_ADD";
    case NIM_MODIFY:
      return "NIM_MODIFY";
    case NIM_DELETE:
      return "NIM_DELETE";
    case NIM_SETFOCUS:
      return "NIM_SETFOCUS";
    default:
      return "?";
  }
}

// The German texts of the system for the errors the tools show.
const char* SystemText(DWORD error) {
  switch (error) {
    case 0:
      return "Der Vorgang wurde erfolgreich beendet.";
    case 2:
      return "Das System kann die angegebene Datei nicht finden.";
    case 1813:
      return "Der angegebene Ressourcentyp wurde in der Image-Datei nicht gefunden.";
    case ERROR_RESOURCE_NAME_NOT_FOUND:
      return "Der angegebene Ressourcenname wurde in der Image-Datei nicht gefunden.";
    default:
      // Null tells FormatMessageA to build its own numbered text.
      return nullptr;
  }
}

// A text field of the record, up to its zero byte and never past its end.
template <std::size_t N>
std::string Field(const char (&field)[N]) {
  // A field filled to its last byte has no zero byte; strnlen then stops at N, and all N
  // characters are kept.
  return std::string(field, strnlen(field, N));
}

// Window and id form the key together, so two windows may use the same id. The pointer is good
// only until the list changes.
kvi::TrayIcon* Find(HWND window, unsigned id) {
  for (kvi::TrayIcon& icon : Icons())
    if (icon.window == window && icon.id == id) return &icon;
  return nullptr;
}

}  // namespace

namespace kvi {

const std::vector<TrayIcon>& TrayIcons() {
  return Icons();
}

void ClearTrayIcons() {
  // Loaded icons are kept, so their handles can still be named and destroyed.
  Icons().clear();
}

}  // namespace kvi

extern "C" {

HRESULT AssocQueryStringA(DWORD flags, int kind, const char* association, const char* extra,
                          char* out, DWORD* size) {
  // Fetched before the arguments are checked, so a call with a null size asks for an answer too.
  kvi::ServiceAnswer answer = kvi::ServiceScript::Instance().Next("AssocQueryStringA");
  HRESULT result = HRESULT_NO_ASSOCIATION;
  if (!size) {
    result = E_POINTER;
  } else if (answer.count("text")) {
    const std::string text = kvi::AnswerText(answer, "text");
    // The size includes the zero byte: "abc" needs 4. A null out then gives S_FALSE, a size of 3
    // gives E_POINTER with nothing copied, and 4 is enough. In all three cases the caller's size
    // becomes 4.
    const DWORD needed = static_cast<DWORD>(text.size() + 1);
    if (!out) {
      result = S_FALSE;
    } else if (*size < needed) {
      result = E_POINTER;
    } else {
      std::memcpy(out, text.c_str(), needed);
      result = S_OK;
    }
    *size = needed;
  }
  result = static_cast<HRESULT>(kvi::AnswerNumber(answer, "result", result));
  // The size is read after the update above, so with a text the record shows the needed size, not
  // the one passed in.
  kvi::RecordServiceCall("AssocQueryStringA",
                         {Hex(flags), std::to_string(kind), kvi::Quoted(association),
                          kvi::Quoted(extra), size ? std::to_string(*size) : "null"},
                         Hex(static_cast<DWORD>(result)));
  return result;
}

void* LoadImageA(HINSTANCE, const char* name, unsigned type, int width, int height,
                 unsigned flags) {
  static uintptr_t next = 0x5000;
  // A status other than 0 prevents the load and becomes the last error.
  const int status = kvi::ScriptedStatus("LoadImageA");
  HICON icon = nullptr;
  if (status == 0 && name && type == IMAGE_ICON) {
    // Counting up means a destroyed icon's handle is not given out again.
    icon = reinterpret_cast<HICON>(++next);
    LoadedIcons()[icon] = name;
  }
  // Success resets the last error to 0. A null name or a type other than IMAGE_ICON, with status
  // 0, gives ERROR_RESOURCE_NAME_NOT_FOUND.
  SetLastError(icon ? 0 : static_cast<DWORD>(status ? status : ERROR_RESOURCE_NAME_NOT_FOUND));
  kvi::RecordServiceCall("LoadImageA",
                         {kvi::Quoted(name), std::to_string(type), std::to_string(width),
                          std::to_string(height), Hex(flags)},
                         IconArgument(icon));
  return icon;
}

BOOL DestroyIcon(HICON icon) {
  // Taken before the erase, because the name is gone from the table afterwards.
  const std::string shown = IconArgument(icon);
  BOOL destroyed = LoadedIcons().erase(icon) ? 1 : 0;
  kvi::RecordServiceCall("DestroyIcon", {shown}, std::to_string(destroyed));
  return destroyed;
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
  // The caller must fill in dwSize first; a different size gives 0, as a null pointer does.
  BOOL done = controls && controls->dwSize == sizeof(INITCOMMONCONTROLSEX) ? 1 : 0;
  kvi::RecordServiceCall("InitCommonControlsEx", {controls ? Hex(controls->dwICC) : "null"},
                         std::to_string(done));
  return done;
}

DWORD FormatMessageA(DWORD flags, const void*, DWORD messageId, DWORD, char* buffer, DWORD size,
                     void*) {
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer || size == 0) return 0;
  const char* known = SystemText(messageId);
  // An unlisted code such as 5 gives "Fehler 5." before the line end is added.
  std::string text = known ? known : "Fehler " + std::to_string(messageId) + ".";
  text += "\r\n";  // the system's texts end with a line end
  // The length is measured in the buffer because snprintf returns the uncut length. With a size of
  // 4, three characters are written and 3 is returned.
  return static_cast<DWORD>(
      std::snprintf(buffer, size, "%s", text.c_str()) < 0 ? 0 : std::strlen(buffer));
}

BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) {
  kvi::ServiceAnswer answer = kvi::ServiceScript::Instance().Next("Shell_NotifyIconA");
  std::vector<std::string> arguments = {NotifyName(message)};
  BOOL result = 0;
  if (data) {
    arguments.push_back(kvi::WindowArgument(data->hWnd));
    arguments.push_back(std::to_string(data->uID));
    // The flags matter only when adding or modifying; records of other messages stop after window
    // and id.
    if (message == NIM_ADD || message == NIM_MODIFY) {
      arguments.push_back(Hex(data->uFlags));
      if (data->uFlags & NIF_MESSAGE) arguments.push_back(kvi::MessageName(data->uCallbackMessage));
      if (data->uFlags & NIF_ICON) arguments.push_back(IconArgument(data->hIcon));
      if (data->uFlags & NIF_TIP) arguments.push_back(kvi::Quoted(Field(data->szTip).c_str()));
      if (data->uFlags & NIF_INFO) {
        arguments.push_back(kvi::Quoted(Field(data->szInfoTitle).c_str()));
        arguments.push_back(kvi::Quoted(Field(data->szInfo).c_str()));
        arguments.push_back(std::to_string(data->uTimeout));
        arguments.push_back(Hex(data->dwInfoFlags));
      }
    }
    kvi::TrayIcon* icon = Find(data->hWnd, data->uID);
    switch (message) {
      case NIM_ADD:
        if (!icon) {
          Icons().push_back(kvi::TrayIcon{data->hWnd, data->uID, nullptr, 0, "", "", "", 0, 0});
          icon = &Icons().back();
          result = 1;
        }
        break;
      case NIM_MODIFY:
      case NIM_SETFOCUS:
        result = icon ? 1 : 0;
        break;
      case NIM_DELETE:
        // The result has to be settled before the erase, which removes the entry that icon points
        // to; the pointer is then cleared so that nothing below uses it.
        result = icon ? 1 : 0;
        std::erase_if(Icons(), [&](const kvi::TrayIcon& i) {
          return i.window == data->hWnd && i.id == data->uID;
        });
        icon = nullptr;
        break;
      default:
        break;
    }
    if (icon && (message == NIM_ADD || message == NIM_MODIFY)) {
      // Fields without their flag keep their earlier value: NIM_MODIFY with NIF_TIP alone changes
      // the tip and leaves icon and message as they were.
      if (data->uFlags & NIF_MESSAGE) icon->callbackMessage = data->uCallbackMessage;
      if (data->uFlags & NIF_ICON) icon->icon = data->hIcon;
      if (data->uFlags & NIF_TIP) icon->tip = Field(data->szTip);
      if (data->uFlags & NIF_INFO) {
        icon->info = Field(data->szInfo);
        icon->infoTitle = Field(data->szInfoTitle);
        icon->timeout = data->uTimeout;
        icon->infoFlags = data->dwInfoFlags;
      }
    }
  }
  // The scripted answer is applied after the list has been updated, so it affects the returned and
  // recorded number but not the stored icons.
  result = static_cast<BOOL>(kvi::AnswerNumber(answer, "result", result));
  kvi::RecordServiceCall("Shell_NotifyIconA", arguments, std::to_string(result));
  return result;
}

}  // extern "C"
