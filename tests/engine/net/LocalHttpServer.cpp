/*
 * Listens on a loopback port, reads each request's path and lets the route registered for it write
 * the reply. One thread accepts connections and starts a worker for each; workers look routes up
 * under a mutex that Serve also takes. The stopping flag, set by the destructor, ends the accept
 * loop and makes further sends fail.
 */
#include "tests/engine/net/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace cs::test {

bool LocalHttpServer::Connection::Send(const std::string& data) {
  std::size_t sent = 0;
  // The socket may take only part of the data, so the rest is sent in a loop. MSG_NOSIGNAL turns a
  // vanished client into an error instead of a SIGPIPE that would end the test process.
  while (sent < data.size()) {
    if (stopping_) return false;
    ssize_t n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

LocalHttpServer::LocalHttpServer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which is read back below for Url.
  addr.sin_port = 0;
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 16) != 0)
    throw std::runtime_error("test server: cannot listen on 127.0.0.1");
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
  stopping_ = true;
  // The accept thread is joined first because it adds to workers_; afterwards the list can be
  // walked without a lock.
  acceptThread_.join();
  ::close(listenFd_);
  for (auto& w : workers_) w.join();
}

void LocalHttpServer::Serve(const std::string& path, Route route) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(route);
}

void LocalHttpServer::ServeFixed(const std::string& path, int status, const std::string& body,
                                 const std::string& extraHeaders) {
  Serve(path, [=](Connection& c) {
    // Each extra header must end in its own line break, as the blank line follows directly.
    c.Send("HTTP/1.0 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n" + extraHeaders + "\r\n" + body);
  });
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::AcceptLoop() {
  while (!stopping_) {
    pollfd p{listenFd_, POLLIN, 0};
    // Waiting at most 50 ms lets the loop notice stopping_.
    if (::poll(&p, 1, 50) <= 0) continue;
    int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    workers_.emplace_back([this, fd] { Handle(fd); });
  }
}

void LocalHttpServer::Handle(int fd) {
  std::string request;
  char buffer[1024];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  // "GET /path HTTP/1.1"
  auto first = request.find(' ');
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, which gives "/a".
  auto second = request.find(' ', first + 1);
  std::string path = first == std::string::npos ? "" : request.substr(first + 1, second - first - 1);
  Route route;
  {
    // The route is copied under the lock and run outside it, so a slow one holds up nobody.
    std::lock_guard lock(mutex_);
    if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
  }
  Connection connection(fd, stopping_);
  if (route)
    route(connection);
  else
    connection.Send("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

}  // namespace cs::test
