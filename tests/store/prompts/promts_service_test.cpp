// The prompt queue: every prompt is asked before any opens, and the due ones open by priority, each when the one
// before it closes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "store/prompts/promts_service.h"

namespace store {
namespace {

/// A prompt that writes down what it is asked and keeps its close for the test to run.
class FakePromt final : public IPromt {
public:
    FakePromt(std::string name, int priority, bool due, std::vector<std::string>& log)
        : name(std::move(name)), priority(priority), due(due), _log(log) {}
    int Priority() const override { return priority; }
    bool ShouldShow() override {
        _log.push_back("ask " + name);
        return due;
    }
    void Show(std::function<void()> onClose) override {
        _log.push_back("show " + name);
        close = std::move(onClose);
    }
    /// The popup closes.
    void Close() {
        auto running = std::move(close);
        running();
    }

    std::string name;
    int priority;
    bool due;
    std::function<void()> close;

private:
    std::vector<std::string>& _log;
};

class PromtsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Install({"", false});
        _scene = std::make_unique<engine::Scene>("Prompts");
        _scene->ActivateRoots();
        service = &_scene->CreateObject("Prompts").AddComponent<PromtsService>();
    }
    void TearDown() override {
        _scene.reset();
        engine::Engine::Shutdown();
    }
    std::shared_ptr<FakePromt> Add(const std::string& name, int priority, bool due) {
        auto promt = std::make_shared<FakePromt>(name, priority, due, log);
        service->AddPromt(promt);
        return promt;
    }

    PromtsService* service = nullptr;
    std::vector<std::string> log;

private:
    std::unique_ptr<engine::Scene> _scene;
};

TEST_F(PromtsServiceTest, AsksAllThenOpensTheDueOnesByPriorityEachAfterTheLastCloses) {
    // Added in the lobby's order, with the lobby's priorities.
    auto vip = Add("vip", 2, true);
    auto trial = Add("trial", 1, false);
    auto pack = Add("pack", 0, true);
    service->CheckAndShowPromts();
    EXPECT_EQ(log, (std::vector<std::string>{"ask vip", "ask trial", "ask pack", "show vip"}));
    log.clear();
    vip->Close();
    EXPECT_EQ(log, std::vector<std::string>{"show pack"});
    log.clear();
    pack->Close();
    EXPECT_TRUE(log.empty()) << "nothing is left to open";
    EXPECT_EQ(service->WaitingPromts(), 0u);
}

TEST_F(PromtsServiceTest, OrdersByPriorityWhateverTheOrderAdded) {
    auto low = Add("low", 0, true);
    auto high = Add("high", 2, true);
    auto middle = Add("middle", 1, true);
    service->CheckAndShowPromts();
    high->Close();
    middle->Close();
    EXPECT_EQ(log,
              (std::vector<std::string>{"ask low", "ask high", "ask middle", "show high", "show middle", "show low"}));
}

}  // namespace
}  // namespace store
