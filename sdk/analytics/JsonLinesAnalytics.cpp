#include "sdk/analytics/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace cs {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, std::string sessionId)
    : path_(std::move(file)), sessionId_(std::move(sessionId)), out_(path_, std::ios::app) {}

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
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
  if (!out_ && !warned_) {
    warned_ = true;
    Log::Warning("analytics: cannot write " + path_.string() + "; events are dropped");
  }
}

}  // namespace cs
