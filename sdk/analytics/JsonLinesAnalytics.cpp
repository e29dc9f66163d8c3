/*
 * Appends each event to a log file as one JSON line and keeps that file's size bounded. The
 * constructor picks up the size of an existing file, Write adds to it in bytes_, and RotateIfFull
 * moves the file aside when the limit is reached. User properties are held in memory and not
 * written to the log.
 */
#include "sdk/analytics/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace cs {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, std::string sessionId,
                                       std::uintmax_t maxBytes)
    : path_(std::move(file)), sessionId_(std::move(sessionId)), maxBytes_(maxBytes) {
  std::error_code ec;
  bytes_ = std::filesystem::file_size(path_, ec);
  // A file that does not exist yet reports an error here and counts as empty.
  if (ec) bytes_ = 0;
  RotateIfFull();
  // RotateIfFull has already opened the stream if it rotated.
  if (!out_.is_open()) out_.open(path_, std::ios::app);
}

void JsonLinesAnalytics::RotateIfFull() {
  if (bytes_ < maxBytes_) return;
  out_.close();
  std::filesystem::path older = path_;
  older += ".1";
  std::error_code ec;
  std::filesystem::rename(path_, older, ec);
  if (ec) Log::Warning("analytics: cannot move " + path_.string() + " aside: " + ec.message());
  // If the rename failed, the old content is still in place, so the file is emptied to keep the
  // size bounded. Otherwise the path is free and appending starts a new file.
  out_.open(path_, ec ? std::ios::trunc : std::ios::app);
  bytes_ = 0;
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
  if (!collecting_) return;
  nlohmann::json line{{"time", Engine::Instance() ? Engine::Instance()->clock().unscaledTime : 0.0},
                      {"session", sessionId_},
                      {"name", name}};
  if (parameter) line["parameter"] = {{"name", parameter->name}, {"value", parameter->value}};
  // One flushed line per event, so a crash loses at most the event being written.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  out_ << text << std::flush;
  bytes_ += text.size();
  if (!out_ && !warned_) {
    warned_ = true;
    Log::Warning("analytics: cannot write " + path_.string() + "; events are dropped");
  }
  // Checked after writing, so a file may pass the limit by part of its last line, but no line is
  // split between files.
  RotateIfFull();
}

}  // namespace cs
