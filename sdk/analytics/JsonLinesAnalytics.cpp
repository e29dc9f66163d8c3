/*
 * Appends one JSON line per event to a file and keeps that file near a size limit. Opening,
 * writing and rotating share the descriptor and the byte count: Open sets both, Write adds to the
 * count, and RotateIfFull closes and reopens the file once the limit is reached. A negative
 * descriptor means there is no file, and events are then dropped.
 */
#include "sdk/analytics/JsonLinesAnalytics.h"

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/DurableFile.h"

namespace cs {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, std::string sessionId,
                                       std::uintmax_t maxBytes)
    : path_(std::move(file)), sessionId_(std::move(sessionId)), maxBytes_(maxBytes) {
  Open(false);
  // A file left full by an earlier run is moved aside before the first event.
  RotateIfFull();
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
  if (fd_ >= 0) ::close(fd_);
}

void JsonLinesAnalytics::Open(bool truncate) {
  std::string error;
  fd_ = OpenForAppend(path_, error, truncate);
  struct stat info {};
  bytes_ = fd_ >= 0 && ::fstat(fd_, &info) == 0 ? std::uintmax_t(info.st_size) : 0;
  if (fd_ < 0 && !warned_) {
    warned_ = true;
    Log::Warning("analytics: cannot write " + path_.string() + " (it " + error + "); events are dropped");
  }
}

void JsonLinesAnalytics::RotateIfFull() {
  // Checked after a line is written, so with a limit of 1000 a file of 990 bytes still takes a
  // 60-byte line and is rotated at 1050.
  if (fd_ < 0 || bytes_ < maxBytes_) return;
  ::close(fd_);
  std::filesystem::path older = path_;
  older += ".1";
  std::error_code ec;
  std::filesystem::rename(path_, older, ec);
  if (ec) Log::Warning("analytics: cannot move " + path_.string() + " aside: " + ec.message());
  // After a failed move the full file is still at this path, so it is emptied; otherwise the count
  // would stay over the limit and each event would try to rotate again.
  Open(bool(ec));
}

void JsonLinesAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  userProperties_[name] = value;
}

std::optional<std::string> JsonLinesAnalytics::UserProperty(const std::string& name) const {
  auto it = userProperties_.find(name);
  if (it == userProperties_.end()) return std::nullopt;
  return it->second;
}

void JsonLinesAnalytics::Write(const std::string& name, const std::optional<Parameter>& parameter) {
  if (!collecting_ || fd_ < 0) return;
  nlohmann::json line{{"time", Engine::Instance() ? Engine::Instance()->clock().unscaledTime : 0.0},
                      {"session", sessionId_},
                      {"name", name}};
  if (parameter) line["parameter"] = {{"name", parameter->name}, {"value", parameter->value}};
  // One write per event, so a crash loses at most the event being written.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  bool written = WriteAll(fd_, text);
  bytes_ += text.size();
  if (!written && !warned_) {
    warned_ = true;
    Log::Warning("analytics: cannot write " + path_.string() + "; events are dropped");
  }
  RotateIfFull();
}

}  // namespace cs
