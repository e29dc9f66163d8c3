#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "sdk/analytics/Analytics.h"

namespace cs {

// Desktop analytics: one JSON object per line, appended to a file in the data directory:
// {"time": real seconds since start, "session": id, "name": event, "parameter": {"name", "value"}}.
// The line holds nothing about the player or the machine; the session id is random per run.
class JsonLinesAnalytics : public Analytics {
 public:
  JsonLinesAnalytics(std::filesystem::path file, std::string sessionId);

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

  std::filesystem::path path_;
  std::string sessionId_;
  std::ofstream out_;
  bool collecting_ = true;
  bool warned_ = false;
  std::map<std::string, std::string> userProperties_;
  double minimumSessionSeconds_ = 10;
  double sessionTimeoutSeconds_ = 30 * 60;
};

}  // namespace cs
