/*
 * Keeps two lists in one registry: hooks run by stage, and resets that undo process-wide state.
 * Running a stage leaves its hooks registered, while ResetAll empties both lists.
 */
#include "engine/core/process.h"

#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Hook {
    StartupStage stage;
    std::string name;
    std::function<void()> run;
};

struct Registry {
    std::vector<Hook> hooks;
    std::vector<std::pair<std::string, std::function<void()>>> resets;
};

Registry& Hooks() {
    static Registry registry;
    return registry;
}

}  // namespace

void Process::AddStartupHook(StartupStage stage, std::string name, std::function<void()> hook) {
    Hooks().hooks.push_back({stage, std::move(name), std::move(hook)});
}

void Process::RunStartupHooks(StartupStage stage) {
    // Works on a copy, because a hook may register another and so reallocate the list; the new one
    // is not run in this call.
    auto hooks = Hooks().hooks;
    for (auto& hook : hooks) {
        if (hook.stage != stage)
            continue;
        try {
            hook.run();
        } catch (const std::exception& error) {
            Log::Error("Start-up hook {} failed: {}", hook.name, error.what());
        }
    }
}

void Process::AddReset(std::string name, std::function<void()> reset) {
    Hooks().resets.emplace_back(std::move(name), std::move(reset));
}

void Process::ResetAll() {
    // Taken out before anything runs, so whatever a reset registers stays for the next start.
    auto resets = std::move(Hooks().resets);
    Hooks().resets.clear();
    Hooks().hooks.clear();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it)
        it->second();
}

}  // namespace engine
