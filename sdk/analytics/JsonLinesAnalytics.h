#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "sdk/analytics/Analytics.h"

namespace cs {

// Desktop analytics: one JSON object per line, appended to a file in the data directory:
// {"time": real seconds since start, "session": id, "name": event, "parameter": {"name", "value"}}.
// The line holds nothing about the player or the machine; the session id is random per run.
// Once the file has grown past `maxBytes` it is moved aside to the same name with ".1" appended
// (replacing the older one there) and a new file is begun, so the two together stay bounded.
// As with the game's other files, only a regular file is written, never through a symbolic link
// and never a FIFO that would hold the start; anything else drops the events with one log line.
class JsonLinesAnalytics : public Analytics {
 public:
  static constexpr std::uintmax_t kMaxBytes = 1 << 20;
  JsonLinesAnalytics(std::filesystem::path file, std::string sessionId, std::uintmax_t maxBytes = kMaxBytes);
  ~JsonLinesAnalytics() override;
  JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
  JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

  void SetAnalyticsCollectionEnabled(bool enabled) override { collecting_ = enabled; }
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetMinimumSessionDuration(double seconds) override { minimumSessionSeconds_ = seconds; }
  void SetSessionTimeoutDuration(double seconds) override { sessionTimeoutSeconds_ = seconds; }
  void LogEvent(const std::string& name) override { Write(name, std::nullopt); }
  void LogEvent(const std::string& name, const std::string& parameterName, int value) override {
    Write(name, Parameter{parameterName, value});
  }

  bool collecting() const { return collecting_; }
  std::optional<std::string> UserProperty(const std::string& name) const;
  double minimumSessionSeconds() const { return minimumSessionSeconds_; }
  double sessionTimeoutSeconds() const { return sessionTimeoutSeconds_; }
  const std::filesystem::path& file() const { return path_; }

 private:
  struct Parameter {
    std::string name;
    int value;
  };
  void Write(const std::string& name, const std::optional<Parameter>& parameter);
  void Open(bool truncate);
  void RotateIfFull();

  std::filesystem::path path_;
  std::string sessionId_;
  int fd_ = -1;
  std::uintmax_t maxBytes_;
  std::uintmax_t bytes_ = 0;  // the size of the current file
  bool collecting_ = true;
  bool warned_ = false;
  std::map<std::string, std::string> userProperties_;
  double minimumSessionSeconds_ = 10;
  double sessionTimeoutSeconds_ = 30 * 60;
};

}  // namespace cs
