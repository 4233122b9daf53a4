#pragma once
// Downloads over HTTP that never hold up a frame. One worker thread drives libcurl's multi interface; the main
// thread hands it requests and, once a frame (Poll), takes back what finished and runs the callers' callbacks.
//
// Everything downloaded is treated as hostile: only http and https addresses (also after a redirect), a connect
// and a total timeout, a size cap per request (checked against the announced length and while the body arrives),
// a check of the body before it is kept (run on the worker, so decoding a picture costs the frame nothing), and
// the file written atomically into its folder: a download that fails in any way leaves no file.
//
// The browser build has no threads and no libcurl: there the same client starts each download with the browser's
// own fetch (emscripten_fetch, asynchronous on the main thread) and runs the same checks when it ends, the check of
// the body included, on the main thread; redirects are the browser's to follow (only to http and https, at most
// its own count), and addresses of other origins need the server's leave (CORS). See HttpClientFetch.cpp.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace game {

struct HttpResult {
  bool ok = false;
  long status = 0;            // the HTTP status, 0 when none arrived
  std::string error;          // why it failed, for the developer log
  std::filesystem::path file; // the file written (ok only)
  std::string body;           // the body when the request kept it in memory (no file given)
};

struct HttpRequest {
  std::string url;
  // The file the body goes to (atomically, only when everything succeeded); empty keeps the body in the result.
  std::filesystem::path file;
  size_t maxBytes = 64 * 1024;
  // Checks the body on the worker before it is kept; false (with why) refuses it.
  std::function<bool(const std::string& body, std::string& why)> accept;
};

class HttpClient {
public:
  using Done = std::function<void(const HttpResult&)>;

  struct Limits {
    std::chrono::milliseconds connect{5000};
    std::chrono::milliseconds total{30000};
    long maxRedirects = 3;
  };

  // The game's client (made on first use; its worker starts with the first request).
  static HttpClient& Shared();

  HttpClient();
  ~HttpClient(); // stops the worker; transfers still running are abandoned and write nothing
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queues a download; done runs on the main thread in a later Poll. An address that is not http or https is
  // refused at once (done runs in the next Poll with the reason).
  void Fetch(HttpRequest request, Done done);
  // Runs the callbacks of finished downloads. Cheap: no network work happens here.
  void Poll();
  // Downloads queued or running, and finished ones whose callbacks have not run yet.
  size_t Pending() const;
  void SetLimits(Limits limits);
  Limits limits() const;
  // Drops every callback not run yet and abandons running transfers (a scene or a test ending).
  void Cancel();

  struct Job; // one download on the worker

private:
  // How a transfer ended, as the transport saw it.
  struct Transfer {
    long status = 0;
    bool tooLarge = false; // the body passed the request's cap
    std::string error;     // the transport's failure (empty: the answer arrived)
  };
  // The end of every download, whatever carried it: the size cap, the status, the request's check of the body,
  // then the body written atomically to its file (only when current() says it was not cancelled since it started,
  // asked after the check) or kept in the result.
  static HttpResult Complete(const HttpRequest& request, const Transfer& transfer, std::string& body,
                             const std::function<bool()>& current);
  // The start of every download, whatever carries it: an address that is not http or https is refused at once (its
  // result waits in finished_ for the next Poll); true when refused. Called with the lock held where there is one.
  bool RefuseUnsafe(const HttpRequest& request, Done& done);
  void Run();
  void Wake();

  mutable std::mutex mutex_;
  std::deque<std::unique_ptr<Job>> queued_; // waiting for the worker (the browser build: every download under way)
  std::vector<std::pair<HttpResult, Done>> finished_;
  size_t running_ = 0;
  uint64_t generation_ = 0; // raised by Cancel: results of older jobs are dropped
  Limits limits_;
  bool stopping_ = false;
  void* multi_ = nullptr; // CURLM, owned by the worker once it runs
  std::thread worker_;
};

} // namespace game
