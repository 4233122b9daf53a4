/*
 * Fetches web addresses on one worker thread and hands the results to callbacks on the thread that
 * calls Poll. Fetch queues a job, Run gives it to libcurl, Collect gathers the body, and Complete
 * turns the outcome into a result for Poll. The queue, the finished list and the limits are shared
 * under mutex_, while the active transfers belong to the worker alone. Cancel raises a generation
 * number, by which the worker recognises and drops older jobs.
 */
#include "game/services/HttpClient.h"

#include "engine/platform/Paths.h"
#include "game/services/LinkOpener.h"

#include <fmt/format.h>

#include <mutex>

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <map>
#endif

namespace game {

HttpClient& HttpClient::Shared() {
  static HttpClient client;
  return client;
}

void HttpClient::Poll() {
  std::vector<std::pair<HttpResult, Done>> done;
  {
    std::lock_guard lock(mutex_);
    // Swapping the list out lets the callbacks run without the lock, so they may call Fetch or
    // Cancel, which take it themselves. Results that arrive meanwhile wait for the next Poll.
    done.swap(finished_);
  }
  for (auto& [result, callback] : done)
    if (callback) callback(result);
}

size_t HttpClient::Pending() const {
  std::lock_guard lock(mutex_);
  return queued_.size() + running_ + finished_.size();
}

void HttpClient::SetLimits(Limits limits) {
  std::lock_guard lock(mutex_);
  limits_ = limits;
}

HttpClient::Limits HttpClient::limits() const {
  std::lock_guard lock(mutex_);
  return limits_;
}

// Expects mutex_ to be held, because it appends to finished_. The refusal is reported through Poll
// like any other result, and done is moved away only when this returns true.
bool HttpClient::RefuseUnsafe(const HttpRequest& request, Done& done) {
  if (LinkOpener::IsSafeWebAddress(request.url)) return false;
  HttpResult refused;
  refused.error = fmt::format("\"{}\" is not an http or https address", request.url);
  finished_.emplace_back(std::move(refused), std::move(done));
  return true;
}

HttpResult HttpClient::Complete(const HttpRequest& request, const Transfer& transfer, std::string& body,
                                const std::function<bool()>& current) {
  HttpResult result;
  result.status = transfer.status;
  // The size check comes first because the abort in Collect also makes libcurl report a write
  // error, which would hide the real reason.
  if (transfer.tooLarge) {
    result.error = fmt::format("the answer is larger than {} bytes", request.maxBytes);
  } else if (!transfer.error.empty()) {
    result.error = transfer.error;
  } else if (result.status != 200) {
    result.error = fmt::format("HTTP status {}", result.status);
  } else if (std::string why; request.accept && !request.accept(body, why)) {
    result.error = why;
  } else {
    result.ok = true;
  }
  // current() is asked just before writing, so a job already cancelled does not replace the file.
  // A body written to a file is not also returned in the result.
  if (result.ok && current() && !request.file.empty()) {
    if (engine::Paths::WriteFileAtomic(request.file, body)) {
      result.file = request.file;
    } else {
      result.ok = false;
      result.error = fmt::format("cannot write {}", request.file.string());
    }
  } else if (result.ok) {
    result.body = std::move(body);
  }
  if (!result.ok) result.error = fmt::format("{}: {}", request.url, result.error);
  return result;
}

// The desktop's transport: libcurl's multi interface on one worker thread (the browser's is in HttpClientFetch.cpp).
#ifndef __EMSCRIPTEN__

struct HttpClient::Job {
  HttpRequest request;
  Done done;
  uint64_t generation = 0;
  std::string body;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};
};

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<HttpClient::Job*>(user);
  const size_t n = size * count;
  // With a limit of 1000 and 900 bytes held, a chunk of 100 still fits, but one of 200 ends the
  // transfer.
  if (job->body.size() + n > job->request.maxBytes) {
    job->tooLarge = true;
    return 0; // stops the transfer
  }
  job->body.append(data, n);
  return n;
}

} // namespace

HttpClient::HttpClient() {
  GlobalInit();
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // The worker may be waiting in poll, so it is woken to see stopping_. It must be joined before
  // the multi handle it uses is freed.
  Wake();
  if (worker_.joinable()) worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::Wake() {
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::Fetch(HttpRequest request, Done done) {
  std::lock_guard lock(mutex_);
  if (RefuseUnsafe(request, done)) return;
  auto job = std::make_unique<Job>();
  job->request = std::move(request);
  job->done = std::move(done);
  job->generation = generation_;
  queued_.push_back(std::move(job));
  // The thread starts with the first accepted request, under the lock, so two callers cannot both
  // start it.
  if (!worker_.joinable() && multi_) worker_ = std::thread([this] { Run(); });
  Wake();
}

void HttpClient::Cancel() {
  {
    std::lock_guard lock(mutex_);
    // Active transfers are left to the worker, which drops them on its next pass. A Fetch made
    // after this carries the new generation and is kept.
    ++generation_;
    queued_.clear();
    finished_.clear();
  }
  Wake();
}

void HttpClient::Run() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::map<CURL*, std::unique_ptr<Job>> active;
  // The easy handle goes first, since it holds pointers into the Job that the erase destroys.
  auto drop = [&](CURL* easy) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    active.erase(easy);
  };
  while (true) {
    std::deque<std::unique_ptr<Job>> fresh;
    Limits limits;
    uint64_t generation = 0;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      fresh.swap(queued_);
      limits = limits_;
      generation = generation_;
      // Fresh jobs are counted before they start, so Pending does not miss them after they leave
      // the queue.
      running_ = active.size() + fresh.size();
    }
    // Transfers of a cancelled generation are abandoned: nothing of them is written or reported.
    for (auto it = active.begin(); it != active.end();) {
      // The iterator moves on before drop erases the element it pointed to.
      CURL* easy = (it++)->first;
      if (active[easy]->generation != generation) drop(easy);
    }
    for (auto& job : fresh) {
      CURL* easy = curl_easy_init();
      if (!easy) continue;
      const HttpRequest& r = job->request;
      curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
      curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
      curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect.count()));
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.total.count()));
      curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
      curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(easy, CURLOPT_USERAGENT, "Orbalune");
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
      curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->error);
      curl_multi_add_handle(multi, easy);
      active.emplace(easy, std::move(job));
    }
    int still = 0;
    curl_multi_perform(multi, &still);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      Job& job = *active[easy];
      Transfer transfer;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &transfer.status);
      const CURLcode code = msg->data.result;
      transfer.tooLarge = job.tooLarge || code == CURLE_FILESIZE_EXCEEDED;
      if (code != CURLE_OK) transfer.error = job.error[0] ? job.error : curl_easy_strerror(code);
      HttpResult result = Complete(job.request, transfer, job.body, [&] {
        std::lock_guard lock(mutex_);
        return job.generation == generation_;
      });
      {
        // Cancel may have come while Complete ran, so the generation is compared again under the
        // same lock as the append.
        std::lock_guard lock(mutex_);
        if (job.generation == generation_) finished_.emplace_back(std::move(result), std::move(job.done));
      }
      drop(easy);
    }
    {
      std::lock_guard lock(mutex_);
      running_ = active.size();
      if (stopping_) break;
      // Jobs queued during this pass are started without waiting.
      if (!queued_.empty()) continue;
    }
    // Sleeps until there is network activity, a Wake or 250 ms have passed.
    curl_multi_poll(multi, nullptr, 0, 250, nullptr);
  }
  for (auto& [easy, job] : active) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
  }
}

#endif

} // namespace game
