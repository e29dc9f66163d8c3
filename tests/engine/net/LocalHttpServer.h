#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cs::test {

// A small HTTP/1.0 server on 127.0.0.1 for download tests, one thread per connection. A route
// writes the whole response itself, so it can misbehave: drip, never end, redirect anywhere.
class LocalHttpServer {
 public:
  class Connection {
   public:
    explicit Connection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}
    // False once the client has gone or the server is stopping.
    bool Send(const std::string& data);
    bool stopping() const { return stopping_; }

   private:
    int fd_;
    const std::atomic<bool>& stopping_;
  };
  using Route = std::function<void(Connection&)>;

  LocalHttpServer();
  ~LocalHttpServer();

  void Serve(const std::string& path, Route route);
  // A complete response with a status line, a Content-Length and the body.
  void ServeFixed(const std::string& path, int status, const std::string& body,
                  const std::string& extraHeaders = "");
  std::string Url(const std::string& path) const;

 private:
  void AcceptLoop();
  void Handle(int fd);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::vector<std::thread> workers_;
  std::thread acceptThread_;
};

}  // namespace cs::test
