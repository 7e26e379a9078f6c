/*
 * Runs each piece of blocking work on a thread of its own and hands its completion back through
 * ServiceReplies. Run puts a Worker into the one shared pool and starts its thread; RunOnWorker
 * does the work there, posts the result and marks the worker finished. The pool's mutex guards the
 * list, while the atomic flag lets a thread report its end without that lock. Finished threads are
 * joined at the next Run, and StopAll joins the rest.
 */
#include "platform/service_workers.h"

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "platform/service_replies.h"

namespace platform {
namespace {

struct Worker {
    std::atomic<bool> finished = false;
    std::jthread thread;
};

struct Pool {
    std::mutex mutex;
    std::list<std::unique_ptr<Worker>> workers;
};

Pool& Workers() {
    static Pool pool;
    return pool;
}

/// Joins the threads whose work has ended; the caller holds the pool's lock.
void JoinFinished(Pool& pool) {
    for (auto it = pool.workers.begin(); it != pool.workers.end();) {
        if ((*it)->finished) {
            (*it)->thread.join();
            it = pool.workers.erase(it);
        } else {
            ++it;
        }
    }
}

void RunOnWorker(std::stop_token stop, ReplyOwner owner, const std::string& name, const ServiceWorkers::Work& work,
                 Worker& self) {
    ServiceWorkers::Completion completion;
    try {
        completion = work(stop);
    } catch (const std::exception& error) {
        std::string message = error.what();
        completion = [name, message] { engine::Log::Error("Service work '{}' failed: {}", name, message); };
        owner = {};  // the failure is logged even when the owner is gone
    }
    // Once a stop is requested the completion is dropped, and so is the log line of a failure.
    if (completion && !stop.stop_requested())
        ServiceReplies::PostFromAnyThread(owner, std::move(completion));
    // Comes last, since JoinFinished may join and erase this worker once it sees the flag.
    self.finished = true;
}

}  // namespace

void ServiceWorkers::Run(const engine::Object* owner, std::string name, Work work) {
    Pool& pool = Workers();
    std::lock_guard lock(pool.mutex);
    JoinFinished(pool);
    auto worker = std::make_unique<Worker>();
    Worker& self = *worker;
    ReplyOwner replyOwner = ReplyOwner::Of(owner);
    pool.workers.push_back(std::move(worker));
    // The lock is still held, so JoinFinished cannot meet a finished worker whose thread is not
    // yet assigned.
    self.thread = std::jthread([replyOwner, name = std::move(name), work = std::move(work),
                                &self](std::stop_token stop) { RunOnWorker(stop, replyOwner, name, work, self); });
}

size_t ServiceWorkers::RunningCount() {
    Pool& pool = Workers();
    std::lock_guard lock(pool.mutex);
    size_t count = 0;
    for (const auto& worker : pool.workers)
        count += worker->finished ? 0 : 1;
    return count;
}

void ServiceWorkers::StopAll() {
    Pool& pool = Workers();
    std::list<std::unique_ptr<Worker>> workers;
    {
        std::lock_guard lock(pool.mutex);
        // Taking the list out under the lock lets the joins below wait without holding it.
        workers.swap(pool.workers);
    }
    for (auto& worker : workers)
        worker->thread.request_stop();
    for (auto& worker : workers)
        worker->thread.join();
}

}  // namespace platform
