#pragma once
// A small HTTP/1.0 server on the loopback interface for tests of downloads: each path answers as it is told, with
// a status, a body, a redirect, a body cut short, a body of any size streamed, or no answer at all. Each connection
// is served on its own thread; the server stops (and drops every silent connection) when it is destroyed.
#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

class LoopbackHttp {
public:
  struct Answer {
    enum class Kind { Body, Redirect, Truncated, Silent, Stream };
    Kind kind = Kind::Body;
    int status = 200;
    std::string body;       // Body, Truncated (the first half is sent, the length of all of it announced)
    std::string location;   // Redirect
    size_t streamBytes = 0; // Stream: this many bytes of 'x', announced

    static Answer Ok(std::string body, int status = 200) { return {Kind::Body, status, std::move(body), {}, 0}; }
    static Answer RedirectTo(std::string location) { return {Kind::Redirect, 302, {}, std::move(location), 0}; }
    static Answer CutShort(std::string body) { return {Kind::Truncated, 200, std::move(body), {}, 0}; }
    static Answer Never() { return {Kind::Silent, 200, {}, {}, 0}; }
    static Answer Bytes(size_t n) { return {Kind::Stream, 200, {}, {}, n}; }
  };

  LoopbackHttp();
  ~LoopbackHttp();
  LoopbackHttp(const LoopbackHttp&) = delete;
  LoopbackHttp& operator=(const LoopbackHttp&) = delete;

  bool ok() const { return listener_ >= 0; }
  void Set(std::string path, Answer answer);
  // http://127.0.0.1:PORT + path (path starts with '/').
  std::string Url(std::string_view path) const;
  int Requests(std::string_view path) const;

private:
  void Accept();
  void Serve(int fd);
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Answer, std::less<>> answers_;
  std::map<std::string, int, std::less<>> requests_;
  std::thread acceptor_;
  std::vector<std::thread> connections_;
};

} // namespace testing_support
