/*
 * Writes files through a uniquely named temporary in the target's folder. The temporary is filled,
 * synced, given the final permissions and renamed over the target, and temporaries left by
 * interrupted writes can be cleaned up later. atomicTemporaryTarget recognises the names
 * writeFileAtomic creates, and removeStaleTemporaries uses it to pick old ones to delete.
 * readFileLimited is a size-capped reader for the same files.
 */
#include "base/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <unistd.h>

namespace vantor {
namespace fs = std::filesystem;

namespace {

void setError(std::string* error, const std::string& what) {
    if (error) *error = what;
}

// Loops because write may store fewer bytes than asked; an interrupted call is retried, and any
// other error stops with false.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

constexpr std::string_view kTemporaryMark = ".tmp";
constexpr std::size_t kTemporaryDigits = 8;

} // namespace

// The suffix is 12 characters, and a name of 12 or fewer is rejected so the target is never empty.
// For example, "records.txt.tmp0a1b2c3d" gives "records.txt", while uppercase hex digits give
// nullopt.
std::optional<std::string_view> atomicTemporaryTarget(std::string_view fileName) {
    const std::size_t suffix = kTemporaryMark.size() + kTemporaryDigits;
    if (fileName.size() <= suffix) return std::nullopt;
    const std::size_t at = fileName.size() - suffix;
    if (fileName.substr(at, kTemporaryMark.size()) != kTemporaryMark) return std::nullopt;
    for (const char c : fileName.substr(at + kTemporaryMark.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    return fileName.substr(0, at);
}

int removeStaleTemporaries(const fs::path& folder,
                           const std::function<bool(std::string_view target)>& ours,
                           std::chrono::seconds minimumAge) {
    int removed = 0;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return 0;
    const auto now = fs::file_time_type::clock::now();
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        const auto target = atomicTemporaryTarget(name);
        // Only temporaries whose target the caller claims are touched, and a null `ours` removes
        // nothing.
        if (!target || !ours || !ours(*target)) continue;
        std::error_code entryError;
        // is_regular_file follows links, so links are excluded separately and are never deleted.
        if (!entry.is_regular_file(entryError) || entry.is_symlink(entryError)) continue;
        const auto written = fs::last_write_time(entry.path(), entryError);
        // Entries whose time cannot be read, or that are younger than minimumAge, stay in place.
        if (entryError || now - written < minimumAge) continue;
        if (fs::remove(entry.path(), entryError)) ++removed;
    }
    return removed;
}

bool writeFileAtomic(const fs::path& path, std::string_view bytes, std::string* error) {
    std::error_code ec;
    // A new file gets 0644, which is replaced by the old file's bits when a file already exists.
    fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                     fs::perms::others_read;
    const fs::file_status old = fs::status(path, ec);
    if (!ec && fs::exists(old)) {
        if (!fs::is_regular_file(old)) {
            setError(error, "not a regular file: " + path.string());
            return false;
        }
        mode = old.permissions() & fs::perms::mask;
    }

    // Each thread has its own generator, so concurrent writers need no lock.
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    fs::path temp;
    int fd = -1;
    // O_EXCL makes open fail instead of reusing an existing file. Only a name clash (EEXIST) is
    // retried, up to 16 names, and any other error ends the loop.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        char digits[16];
        // Eight lowercase hex digits are taken from the low 32 bits, which is exactly the form
        // atomicTemporaryTarget accepts.
        std::snprintf(digits, sizeof digits, "%08llx",
                      static_cast<unsigned long long>(rng() & 0xFFFFFFFFu));
        temp = path;
        temp += std::string(kTemporaryMark) + digits;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        setError(error, "cannot create " + temp.string() + ": " + std::strerror(errno));
        return false;
    }

    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved before close so the message reports the write or sync failure rather than a later one.
    const int savedErrno = errno;
    if (::close(fd) != 0) ok = false;
    if (ok) {
        // Permissions are set before the rename, so the target name never carries the temporary's
        // 0600 bits.
        fs::permissions(temp, mode, fs::perm_options::replace, ec);
        ok = !ec;
    }
    if (ok) {
        fs::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        setError(error, "cannot write " + path.string() + ": " +
                            (ec ? ec.message() : std::string(std::strerror(savedErrno))));
        // On any failure the temporary is removed and the old file is left as it was.
        fs::remove(temp, ec);
        return false;
    }
    // Make the rename itself durable.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // The result of syncing the folder is not checked; the write already counts as done.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::optional<std::string> readFileLimited(const fs::path& path, std::size_t maxBytes) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content;
    char buffer[8192];
    while (in) {
        in.read(buffer, sizeof buffer);
        const auto got = static_cast<std::size_t>(in.gcount());
        // Stops as soon as the total would pass maxBytes, so a huge file is never read whole; a
        // file of exactly maxBytes is accepted.
        if (content.size() + got > maxBytes) return std::nullopt;
        content.append(buffer, got);
    }
    // The loop normally ends at end of file, which sets failbit; only badbit marks a read error.
    if (in.bad()) return std::nullopt;
    return content;
}

} // namespace vantor
