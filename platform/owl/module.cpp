/*
 * Stores the resources of libraries by instance and answers lookups in them. Resources are
 * registered under the base address that InstanceOf finds for an address in the library. A TModule
 * holds that instance and searches the registry at each call, so registration may come after the
 * module is built. A missing registration reads the same as a missing resource. The modules open
 * on an instance are counted in a separate map.
 */
#include "owl/module.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace {

std::map<HINSTANCE, kvi::LibraryResources>& Registered() {
  static std::map<HINSTANCE, kvi::LibraryResources> resources;
  return resources;
}

std::map<HINSTANCE, int>& ModuleCounts() {
  static std::map<HINSTANCE, int> counts;
  return counts;
}

}  // namespace

namespace kvi {

TMenuItemTemplate MenuCommand(int id, std::string text, unsigned state) {
  return {TMenuItemTemplate::Kind::Command, id, std::move(text), state, {}};
}

TMenuItemTemplate MenuSeparator() {
  return {TMenuItemTemplate::Kind::Separator, 0, "", 0, {}};
}

TMenuItemTemplate MenuPopup(std::string text, std::vector<TMenuItemTemplate> items) {
  return {TMenuItemTemplate::Kind::Popup, 0, std::move(text), 0, std::move(items)};
}

HINSTANCE InstanceOf(const void* address) {
  Dl_info info{};
  // dladdr fails for an address in no loaded object; otherwise dli_fbase is where that object
  // starts, the same for all its functions.
  if (!address || !dladdr(address, &info)) return nullptr;
  return static_cast<HINSTANCE>(info.dli_fbase);
}

void RegisterResources(HINSTANCE instance, LibraryResources resources) {
  // A second registration replaces the first, so pointers found in the old resources no longer
  // hold.
  if (instance) Registered()[instance] = std::move(resources);
}

const LibraryResources* ResourcesOf(HINSTANCE instance) {
  auto it = Registered().find(instance);
  return it == Registered().end() ? nullptr : &it->second;
}

}  // namespace kvi

TModule::TModule(const char* name, HINSTANCE instance)
    : name_(name ? name : ""), instance_(instance) {
  ++ModuleCounts()[instance_];
}

TModule::~TModule() {
  // The entry goes with the last module, so the map holds just instances in use.
  if (--ModuleCounts()[instance_] == 0) ModuleCounts().erase(instance_);
}

const TDialogTemplate* TModule::FindDialog(int resourceId) const {
  const kvi::LibraryResources* resources = kvi::ResourcesOf(instance_);
  if (!resources) return nullptr;
  for (const TDialogTemplate& dialog : resources->dialogs)
    if (dialog.id == resourceId) return &dialog;
  return nullptr;
}

const TMenuTemplate* TModule::FindMenu(int resourceId) const {
  const kvi::LibraryResources* resources = kvi::ResourcesOf(instance_);
  if (!resources) return nullptr;
  for (const TMenuTemplate& menu : resources->menus)
    if (menu.id == resourceId) return &menu;
  return nullptr;
}

int TModule::LoadString(unsigned id, char* buffer, int size) const {
  return LoadStringA(instance_, id, buffer, size);
}

bool TModule::HasBitmap(int resourceId) const {
  const kvi::LibraryResources* resources = kvi::ResourcesOf(instance_);
  return resources && std::count(resources->bitmaps.begin(), resources->bitmaps.end(), resourceId);
}

int TModule::CountOn(HINSTANCE instance) {
  // find adds no entry for an unknown instance, as operator[] would.
  auto it = ModuleCounts().find(instance);
  return it == ModuleCounts().end() ? 0 : it->second;
}

extern "C" int LoadStringA(HINSTANCE instance, unsigned id, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  const kvi::LibraryResources* resources = kvi::ResourcesOf(instance);
  if (!resources) return 0;
  for (const auto& [number, text] : resources->strings) {
    if (number != static_cast<int>(id)) continue;
    // One byte is kept for the terminator: with size 5, a text of 7 bytes gives n = 4, so four
    // bytes are copied and the null goes to buffer[4].
    int n = std::min<int>(size - 1, static_cast<int>(text.size()));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
  }
  return 0;
}
