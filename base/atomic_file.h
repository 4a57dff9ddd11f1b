#pragma once
// Whole-file rewrites that never leave a half-written file: the new content goes to a temporary
// file in the same folder, is flushed to disk and then renamed over the old name. A crash or a
// full disk at any moment leaves either the old file or the new one.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// Writes `bytes` to `path` atomically. The file keeps the permission bits of the file it
// replaces. Returns false (and leaves any old file untouched) when any step fails; `error`, when
// given, receives a short technical description for logs.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error = nullptr);

// The temporary file of a rewrite is the target's name followed by ".tmp" and eight lowercase
// hexadecimal digits. For such a name, the target's name; nullopt for any other name.
std::optional<std::string_view> atomicTemporaryTarget(std::string_view fileName);

// A rewrite killed between creating its temporary file and renaming it leaves the temporary
// behind. Removes the regular files of `folder` (not its subfolders) that are temporaries of
// rewrites whose target `ours` accepts and that were last written at least `minimumAge` ago (a
// younger one may belong to a rewrite still running in another copy of the program). Returns how
// many were removed.
int removeStaleTemporaries(const std::filesystem::path& folder,
                           const std::function<bool(std::string_view target)>& ours,
                           std::chrono::seconds minimumAge = std::chrono::minutes(10));

// Reads a whole file of at most `maxBytes` bytes; nullopt when it cannot be opened, cannot be
// read, or is larger (a record file of that size is not one of ours).
std::optional<std::string> readFileLimited(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace vantor
