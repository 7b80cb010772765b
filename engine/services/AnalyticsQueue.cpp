#include "engine/services/AnalyticsQueue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/RegularFile.h"
#include "engine/services/StoredFileError.h"
#include "engine/services/UtcClock.h"

namespace tb::services {
namespace {

nlohmann::ordered_json ToJson(const EventValue& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

std::string Line(std::string_view event, const EventFields& fields) {
    nlohmann::ordered_json line;
    line["time"] = UtcClock::Iso8601Now();
    line["event"] = event;
    for (const auto& field : fields) line[field.Key] = ToJson(field.Value);
    return line.dump() + "\n";
}

// One write call per line: a crash leaves whole lines behind it. Non-blocking, so that a FIFO by the
// queue's name cannot hold the game; only a plain file is written to, never through a link (which could
// lead anywhere, or nowhere yet), and it is readable by the game's user only (older versions made it
// readable by all). A data folder that has vanished is not made again, as for the store.
void AppendLine(const std::filesystem::path& file, const std::string& line) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
    if (fd < 0 && errno == ELOOP)
        throw std::system_error(std::make_error_code(std::errc::invalid_argument), file.string() + " is a link, not a file");
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot open " + file.string());
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw std::system_error(std::make_error_code(std::errc::invalid_argument), file.string() + " is not a file");
    }
    if (info.st_mode & 077) ::fchmod(fd, 0600);
    ssize_t written = ::write(fd, line.data(), line.size());
    int error = errno;
    ::close(fd);
    if (written != static_cast<ssize_t>(line.size()))
        throw std::system_error(error, std::generic_category(), "cannot append to " + file.string());
}

}  // namespace

void AnalyticsQueue::Append(std::string_view event, const EventFields& fields) {
    try {
        AppendLine(_file, Line(event, fields));
    } catch (const std::system_error& e) {
        WarnOnce(e.what());
    }
}

uint64_t AnalyticsQueue::CountLines() {
    try {
        std::optional<RegularFile> file = RegularFile::Open(_file);
        return file ? file->CountLines() : 0;
    } catch (const StoredFileError& e) {
        WarnOnce(_file.string() + " " + e.what());
        return 0;
    }
}

void AnalyticsQueue::WarnOnce(const std::string& problem) {
    if (_warnedUnwritable) return;
    _warnedUnwritable = true;
    Log::Warning("Cannot queue analytics events (" + problem + "); they are dropped.");
}

}  // namespace tb::services
