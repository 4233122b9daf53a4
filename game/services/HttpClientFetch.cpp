// The browser build's transport for HttpClient: each download is the browser's own request (emscripten_fetch),
// asynchronous on the main thread, its callbacks run by the browser between frames. The checks are the desktop's
// (HttpClient::Complete, in HttpClient.cpp): the caps, the status, the request's check of the body and the file
// written atomically, only when all is good. The desktop's transport (libcurl on a worker) is in HttpClient.cpp.
#include "game/services/HttpClient.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

// Stops a request under way so that nothing of it runs again. emscripten_fetch_close alone is not enough here: in
// this emscripten (3.1.6) it frees the request but leaves the browser's transfer running, which writes into the
// freed memory when it ends. False when the transfer cannot be reached (it then runs to its end, ignored).
// clang-format off
EM_JS(int, orbalune_fetch_stop, (unsigned id), {
  if (typeof Fetch === "undefined" || !Fetch.xhrs) return 0;
  const xhr = Fetch.xhrs[id - 1];
  if (!xhr) return 0;
  xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
  xhr.abort();
  return 1;
});
// clang-format on

namespace game {
namespace {
// The user data of a request that was given up but could not be stopped: its end is only closed.
int abandonedMark = 0;
void* const kAbandoned = &abandonedMark;
} // namespace

struct HttpClient::Job {
  HttpClient* client = nullptr;
  HttpRequest request;
  Done done;
  uint64_t generation = 0;
  emscripten_fetch_t* fetch = nullptr;
  bool tooLarge = false;

  static void OnSuccess(emscripten_fetch_t* fetch) {
    Job* job = Of(fetch);
    if (!job) return;
    Transfer transfer;
    transfer.status = fetch->status;
    transfer.tooLarge = job->tooLarge || fetch->numBytes > job->request.maxBytes;
    std::string body;
    if (!transfer.tooLarge && fetch->data) body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    job->Finish(fetch, transfer, body);
  }

  static void OnError(emscripten_fetch_t* fetch) {
    Job* job = Of(fetch);
    if (!job) return;
    Transfer transfer;
    transfer.status = fetch->status;
    transfer.tooLarge = job->tooLarge;
    // An answer with an error status is reported by its status; no answer at all has no status.
    if (fetch->status == 0)
      transfer.error = fmt::format("no answer: the network failed, {} ms passed, or a server of another origin "
                                   "does not allow this page",
                                   job->client->limits_.total.count());
    std::string body;
    job->Finish(fetch, transfer, body);
  }

  // Refuses an answer as soon as it announces or passes the cap, and stops its transfer.
  static void OnProgress(emscripten_fetch_t* fetch) {
    Job* job = fetch->userData == kAbandoned ? nullptr : static_cast<Job*>(fetch->userData);
    if (!job || job->tooLarge) return;
    const uint64_t cap = job->request.maxBytes;
    if (fetch->totalBytes <= cap && fetch->dataOffset + fetch->numBytes <= cap) return;
    job->tooLarge = true;
    if (!orbalune_fetch_stop(fetch->id)) return; // reported when it ends
    Transfer transfer;
    transfer.status = fetch->status;
    transfer.tooLarge = true;
    std::string body;
    job->Finish(fetch, transfer, body);
  }

  // Hands the result to the next Poll (unless cancelled since), closes the request and ends the job.
  void Finish(emscripten_fetch_t* ended, const Transfer& transfer, std::string& body);

  // The job of a request's callback; an abandoned request that has ended is closed here.
  static Job* Of(emscripten_fetch_t* fetch) {
    if (fetch->userData == kAbandoned) {
      fetch->userData = nullptr; // closing it may call back once more
      emscripten_fetch_close(fetch);
      return nullptr;
    }
    return static_cast<Job*>(fetch->userData);
  }
};

namespace {
// Closes a request that has ended or been stopped; its callbacks ignore it from here on.
void Close(emscripten_fetch_t* fetch) {
  fetch->userData = nullptr;
  emscripten_fetch_close(fetch);
}

// Gives up a request under way: stopped and closed, or (when it cannot be stopped) left to end unseen.
void GiveUp(emscripten_fetch_t* fetch) {
  if (!fetch) return;
  if (orbalune_fetch_stop(fetch->id))
    Close(fetch);
  else
    fetch->userData = kAbandoned;
}
} // namespace

void HttpClient::Job::Finish(emscripten_fetch_t* ended, const Transfer& transfer, std::string& body) {
  HttpClient& c = *client;
  // One thread: nothing can cancel it while it is checked.
  const bool current = generation == c.generation_;
  HttpResult result = Complete(request, transfer, body, [current] { return current; });
  if (current) c.finished_.emplace_back(std::move(result), std::move(done));
  Close(ended);
  auto it = std::find_if(c.queued_.begin(), c.queued_.end(), [this](const auto& j) { return j.get() == this; });
  if (it != c.queued_.end()) c.queued_.erase(it); // ends this job: nothing of it is touched after
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  for (auto& job : queued_) GiveUp(job->fetch);
}

void HttpClient::Fetch(HttpRequest request, Done done) {
  // One thread: the lock of the desktop's worker is not needed, and a callback may run inside emscripten_fetch.
  if (RefuseUnsafe(request, done)) return;
  auto owned = std::make_unique<Job>();
  Job* job = owned.get();
  job->client = this;
  job->request = std::move(request);
  job->done = std::move(done);
  job->generation = generation_;
  queued_.push_back(std::move(owned));

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  // The whole answer into memory, always from the network (never from the fetch library's own IndexedDB store).
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
  attr.timeoutMSecs = static_cast<uint32_t>(std::max<int64_t>(limits_.total.count(), 1));
  attr.onsuccess = &Job::OnSuccess;
  attr.onerror = &Job::OnError;
  attr.onprogress = &Job::OnProgress;
  attr.userData = job;
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, job->request.url.c_str());
  // The request may have failed and finished inside emscripten_fetch (the job is then gone).
  auto it = std::find_if(queued_.begin(), queued_.end(), [&](const auto& j) { return j.get() == job; });
  if (it == queued_.end()) return;
  if (fetch) {
    job->fetch = fetch;
    return;
  }
  HttpResult failed;
  failed.error = fmt::format("{}: the browser did not start the download", job->request.url);
  finished_.emplace_back(std::move(failed), std::move(job->done));
  queued_.erase(it);
}

void HttpClient::Cancel() {
  ++generation_;
  finished_.clear();
  for (auto& job : queued_) GiveUp(job->fetch);
  queued_.clear();
}

} // namespace game
#endif
