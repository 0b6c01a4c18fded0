#include "winapi/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <system_error>

#include "winapi/paths.h"

namespace {

thread_local DWORD lastError = 0;

BOOL Fail(DWORD error) {
  lastError = error;
  return 0;
}

DWORD ErrorOf(int posixError) {
  switch (posixError) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    default:
      return ERROR_ACCESS_DENIED;
  }
}

struct OpenFile {
  int descriptor = -1;
};

std::map<intptr_t, OpenFile>& OpenFiles() {
  static std::map<intptr_t, OpenFile> files;
  return files;
}

OpenFile* Find(HANDLE handle) {
  auto it = OpenFiles().find(reinterpret_cast<intptr_t>(handle));
  return it == OpenFiles().end() ? nullptr : &it->second;
}

}  // namespace

extern "C" {

DWORD GetLastError() {
  return lastError;
}

void SetLastError(DWORD error) {
  lastError = error;
}

HANDLE CreateFileA(const char* name, DWORD access, DWORD shareMode, const void* security,
                   DWORD creation, DWORD flags, HANDLE templateFile) {
  std::filesystem::path path = kvi::MapBelowRoot(name ? name : "");
  if (path.empty()) {
    lastError = ERROR_PATH_NOT_FOUND;
    return INVALID_HANDLE_VALUE;
  }
  bool write = (access & (GENERIC_WRITE | FILE_APPEND_DATA)) != 0;
  bool read = (access & GENERIC_READ) != 0;
  int mode = write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY;
  if (access & FILE_APPEND_DATA) mode |= O_APPEND;
  switch (creation) {
    case CREATE_NEW:
      mode |= O_CREAT | O_EXCL;
      break;
    case CREATE_ALWAYS:
      mode |= O_CREAT | O_TRUNC;
      break;
    case OPEN_EXISTING:
      break;
    case OPEN_ALWAYS:
      mode |= O_CREAT;
      break;
    case TRUNCATE_EXISTING:
      mode |= O_TRUNC;
      break;
    default:
      lastError = ERROR_INVALID_PARAMETER;
      return INVALID_HANDLE_VALUE;
  }
  if ((mode & O_TRUNC) && !write) {
    lastError = ERROR_INVALID_PARAMETER;
    return INVALID_HANDLE_VALUE;
  }
  int descriptor = ::open(path.c_str(), mode | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    lastError = errno == ENOENT && (mode & O_CREAT) ? ERROR_PATH_NOT_FOUND : ErrorOf(errno);
    return INVALID_HANDLE_VALUE;
  }
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {  // a folder is no file
    ::close(descriptor);
    lastError = ERROR_ACCESS_DENIED;
    return INVALID_HANDLE_VALUE;
  }
  static intptr_t next = 0x100;
  intptr_t handle = next++;
  OpenFiles()[handle] = OpenFile{descriptor};
  lastError = 0;
  return reinterpret_cast<HANDLE>(handle);
}

BOOL WriteFile(HANDLE file, const void* data, DWORD count, DWORD* written, void* overlapped) {
  if (written) *written = 0;
  OpenFile* open = Find(file);
  if (!open) return Fail(ERROR_INVALID_HANDLE);
  if (count && !data) return Fail(ERROR_INVALID_PARAMETER);
  const char* bytes = static_cast<const char*>(data);
  DWORD done = 0;
  while (done < count) {
    ssize_t n = ::write(open->descriptor, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (written) *written = done;
      return Fail(errno == EBADF ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT);
    }
    done += static_cast<DWORD>(n);
  }
  if (written) *written = done;
  return 1;
}

BOOL ReadFile(HANDLE file, void* data, DWORD count, DWORD* read, void* overlapped) {
  if (read) *read = 0;
  OpenFile* open = Find(file);
  if (!open) return Fail(ERROR_INVALID_HANDLE);
  if (count && !data) return Fail(ERROR_INVALID_PARAMETER);
  DWORD done = 0;
  while (done < count) {
    ssize_t n = ::read(open->descriptor, static_cast<char*>(data) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(ERROR_ACCESS_DENIED);
    if (n == 0) break;  // end of the file
    done += static_cast<DWORD>(n);
  }
  if (read) *read = done;
  return 1;
}

BOOL CloseHandle(HANDLE handle) {
  auto it = OpenFiles().find(reinterpret_cast<intptr_t>(handle));
  if (it == OpenFiles().end()) return Fail(ERROR_INVALID_HANDLE);
  int result = ::close(it->second.descriptor);
  OpenFiles().erase(it);
  return result == 0 ? 1 : Fail(ERROR_WRITE_FAULT);
}

BOOL CreateDirectoryA(const char* name, const void* security) {
  std::filesystem::path path = kvi::MapBelowRoot(name ? name : "");
  if (path.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  if (::mkdir(path.c_str(), 0755) == 0) {
    lastError = 0;
    return 1;
  }
  if (errno == EEXIST) {
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, error))) {
      lastError = ERROR_ALREADY_EXISTS;
      return 1;
    }
    return Fail(ERROR_ALREADY_EXISTS);  // a file of that name
  }
  return Fail(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
}

}  // extern "C"
