#include "support/LoopbackHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace testing_support {
namespace {

bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // send may take only part of the bytes, so the loop goes on with the rest. MSG_NOSIGNAL turns
    // a client that hung up into an error return; otherwise SIGPIPE could end the whole test
    // process.
    const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// extra is placed among the headers as it is, so each header in it must bring its own "\r\n".
std::string Head(int status, size_t length, std::string_view extra = {}) {
  return "HTTP/1.0 " + std::to_string(status) + (status == 200 ? " OK" : " Answer") +
         "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(length) + "\r\n" +
         std::string(extra) + "Connection: close\r\n\r\n";
}

} // namespace

LoopbackHttp::LoopbackHttp() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) return;
  int yes = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname below reads back which one, for Url.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener_, 16) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    close(listener_);
    listener_ = -1;
    return;
  }
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { Accept(); });
}

LoopbackHttp::~LoopbackHttp() {
  // The order matters: only the accept thread appends to connections_, so it must have ended
  // before the vector is walked, and the listener stays open until nothing polls it.
  stopping_ = true;
  if (acceptor_.joinable()) acceptor_.join();
  for (std::thread& t : connections_) t.join();
  if (listener_ >= 0) close(listener_);
}

void LoopbackHttp::Set(std::string path, Answer answer) {
  std::lock_guard lock(mutex_);
  answers_[std::move(path)] = std::move(answer);
}

std::string LoopbackHttp::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int LoopbackHttp::Requests(std::string_view path) const {
  std::lock_guard lock(mutex_);
  auto it = requests_.find(path);
  return it == requests_.end() ? 0 : it->second;
}

void LoopbackHttp::Accept() {
  while (!stopping_) {
    pollfd p{listener_, POLLIN, 0};
    // The wait ends after 50 ms so that stopping_ is looked at again even when no client comes.
    if (poll(&p, 1, 50) <= 0) continue;
    const int fd = accept(listener_, nullptr, nullptr);
    if (fd < 0) continue;
    connections_.emplace_back([this, fd] { Serve(fd); });
  }
}

void LoopbackHttp::Serve(int fd) {
  // Read the request line and headers (up to the blank line).
  std::string request;
  char buffer[2048];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline && !stopping_) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
  }
  std::string path;
  if (const size_t sp = request.find(' '); sp != std::string::npos)
    path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
  Answer answer;
  bool known = false;
  {
    // The answer is copied out so that a slow or silent reply doesn't hold the mutex. Counting
    // comes before sending, so a client that has its reply is already in Requests.
    std::lock_guard lock(mutex_);
    ++requests_[path];
    if (auto it = answers_.find(path); it != answers_.end()) answer = it->second, known = true;
  }
  if (!known) answer.status = 404, answer.body = "not here";
  switch (answer.kind) {
  case Answer::Kind::Body:
    SendAll(fd, Head(answer.status, answer.body.size()) + answer.body);
    break;
  case Answer::Kind::Redirect:
    SendAll(fd, Head(302, 0, "Location: " + answer.location + "\r\n"));
    break;
  case Answer::Kind::Truncated:
    // A body of 5 bytes is announced as 5 and sent as 2, then the connection closes.
    SendAll(fd, Head(200, answer.body.size()) + answer.body.substr(0, answer.body.size() / 2));
    break;
  case Answer::Kind::Silent:
    while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    break;
  case Answer::Kind::Stream: {
    if (!SendAll(fd, Head(200, answer.streamBytes))) break;
    const std::string chunk(64 * 1024, 'x');
    for (size_t sent = 0; sent < answer.streamBytes && !stopping_; sent += chunk.size())
      if (!SendAll(fd, std::string_view(chunk).substr(0, std::min(chunk.size(), answer.streamBytes - sent)))) break;
    break;
  }
  }
  close(fd);
}

} // namespace testing_support
