/*
 * Loads scenes, templates and assets from JSON test data and checks that they become the right
 * objects, or the right error. The component and asset types here exist to be filled in: each
 * one's Describe names its fields, and the content system uses it to find those fields, resolve
 * references and apply the type's own checks. The fixture registers the types and points Content
 * at the good data; tests of failures switch to the broken data first. Later tests follow loaded
 * content through events, cloning, asynchronous loading and instantiation.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/engine_fixture.h"
#include "test_paths.h"

namespace engine::testing {
namespace {

enum class Team { Red, Blue };

}  // namespace
}  // namespace engine::testing

// Gives the names that content files use for the values. An unknown name is reported together with
// this list, as in "one of: Red, Blue".
SCRAPSTORM_ENUM_NAMES(engine::testing::Team, {0, "Red"}, {1, "Blue"});

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

/// Something that can take damage; Health implements it, so a Ref<IDamageable> field accepts a Health.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void Damage(int32_t amount) = 0;
};

class Health : public Component, public IDamageable {
public:
    int32_t max = 0;
    Team team = Team::Red;
    void Damage(int32_t amount) override { max -= amount; }
    void Describe(Fields& fields) override {
        fields.Required("max", max);
        fields.Optional("team", team);
        // A rule on the value, apart from the field being present. The default of 0 breaks it, so
        // a valid Health needs a positive max from its content.
        fields.Check(max > 0, "max must be positive");
    }
};

class Spinner : public Component {
public:
    float speed = 0;
    Vec3 axis{0, 1, 0};
    Ref<SceneObject> target;
    void Describe(Fields& fields) override {
        fields.Required("speed", speed);
        fields.Optional("axis", axis);
        fields.Optional("target", target);
    }
};

class Counter : public Component {
public:
    int32_t total = 0;
    Ref<Health> health;
    // A list of references resolves item by item, each like a single reference field.
    std::vector<Ref<Health>> allies;
    Ref<IDamageable> damageable;
    void Add(int32_t amount) { total += amount; }
    void Clear() { total = 0; }
    void Describe(Fields& fields) override {
        fields.Optional("total", total);
        fields.Optional("health", health);
        fields.Optional("allies", allies);
        fields.Optional("damageable", damageable);
        // Makes the method available to events in content under this name. A listener that names
        // an operation not listed here is a content error.
        fields.Method("Add", this, &Counter::Add);
        fields.Method("Clear", this, &Counter::Clear);
    }
};

class Button : public Component {
public:
    // Carries no value, so a listener calling an operation that needs one must supply a constant
    // in content. The event below can pass on the value it is invoked with.
    Event<> onClick;
    Event<int32_t> onValue;
    void Describe(Fields& fields) override {
        fields.Optional("onClick", onClick);
        fields.Optional("onValue", onValue);
    }
};

std::vector<std::string> gProbes;

/// Records, when created, what it sees through its reference.
class Prober : public Component {
public:
    int32_t value = 0;
    Ref<Prober> next;
    void Describe(Fields& fields) override {
        fields.Required("value", value);
        fields.Required("next", next);
    }

protected:
    void OnCreate() override {
        // Writes down the state at the moment of creation: -1 would mean that the reference was
        // still empty, and " created" that the other object had its OnCreate first.
        gProbes.push_back(
            fmt::format("{} sees {}{}", value, next ? next->value : -1, next && next->IsCreated() ? " created" : ""));
    }
};

// A plain struct used inside an asset's list. It needs no base class, only a Describe, and its
// errors are reported with the index, as in levels[0].number.
struct Level {
    std::string name;
    int32_t number = 0;
    void Describe(Fields& fields) {
        fields.Required("name", name);
        fields.Required("number", number);
    }
};

class GameSettings : public Asset {
public:
    float speed = 1;
    Color tint;
    Ref<Template> enemy;
    std::vector<Level> levels;
    void Describe(Fields& fields) override {
        fields.Optional("speed", speed);
        fields.Optional("tint", tint);
        fields.Optional("enemy", enemy);
        fields.Required("levels", levels);
        // Compares neighbours, so a list of no or one level passes, while two equal numbers fail
        // as well as falling ones.
        for (size_t i = 1; i < levels.size(); ++i)
            fields.Check(levels[i - 1].number < levels[i].number, "levels must be in ascending order");
    }
};

// Gives an asset a reference to a scene object, which is not allowed, and also serves as the wrong
// type to load settings as.
class Pointer : public Asset {
public:
    Ref<SceneObject> object;
    void Describe(Fields& fields) override { fields.Optional("object", object); }
};

class ContentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterComponent<Health>("Health");
        Content::RegisterComponent<Spinner>("Spinner");
        Content::RegisterComponent<Counter>("Counter");
        Content::RegisterComponent<Button>("ProbeButton");
        Content::RegisterComponent<Prober>("Prober");
        Content::RegisterAsset<GameSettings>("ProbeSettings");
        Content::RegisterAsset<Pointer>("Pointer");
        Content::SetRoot(SCRAPSTORM_TEST_DATA_DIR "/content/good");
        // The log outlives a test, so entries from an earlier one would otherwise be compared
        // here.
        gProbes.clear();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Content::Reset();
    }
    static void UseBroken() { Content::SetRoot(SCRAPSTORM_TEST_DATA_DIR "/content/broken"); }
};

TEST_F(ContentTest, SceneAssemblesAreasNestedTemplatesAndOverrides) {
    Scene& scene = Scenes::Load(0);
    ASSERT_EQ(scene.Name(), "main");
    ASSERT_EQ(scene.Roots().size(), 2u);
    EXPECT_EQ(scene.Roots()[0]->Name(), "Canvas");  // the included area comes first
    EXPECT_EQ(scene.Roots()[0]->Layer(), 5);

    SceneObject* boss = scene.Find("World/Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->LocalPosition(), Vec3(1, 2, 3));
    // A second Health or Spinner would raise this count, so it shows that overrides change the
    // existing components and add none.
    EXPECT_EQ(boss->Components().size(), 2u);  // the overrides merged into the base's components
    EXPECT_EQ(boss->GetComponent<Health>()->max, 99);
    EXPECT_EQ(boss->GetComponent<Health>()->team, Team::Red);
    auto* spinner = boss->GetComponent<Spinner>();
    EXPECT_EQ(spinner->speed, 3);
    EXPECT_EQ(spinner->axis, Vec3(0, 0, 1));
    // The path in the template is resolved from the instance, so the target is this boss's own
    // Body.
    EXPECT_EQ(spinner->target.TryGet(), boss->Find("Body"));
    EXPECT_EQ(boss->Find("Body")->LocalScale(), Vec3(2));
    ASSERT_EQ(boss->ChildCount(), 2u);

    SceneObject* hat = boss->Find("Hat");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->Tag(), "Loot");
    EXPECT_EQ(hat->LocalPosition(), Vec3(0, 1.5f, 0));
    EXPECT_NEAR(hat->LocalEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(hat->GetComponent<Spinner>()->speed, 7);
    EXPECT_EQ(hat->GetComponent<Spinner>()->target.TryGet(), hat);  // "/" inside the hat template is its root

    SceneObject* guard = scene.Find("Canvas/Lobby/Guard");
    // These references name objects in the file but hold components. Each is resolved by looking
    // on the named object for the field's type.
    auto* counter = scene.Find("Canvas/Lobby/Score")->GetComponent<Counter>();
    EXPECT_EQ(counter->health.TryGet(), guard->GetComponent<Health>());
    ASSERT_EQ(counter->allies.size(), 2u);
    EXPECT_EQ(counter->allies[1].TryGet(), guard->GetComponent<Health>());
    // IDamageable is a second base of Health, so its pointer can differ from the Health pointer.
    // The cast makes both sides the same type and address.
    EXPECT_EQ(counter->damageable.TryGet(), static_cast<IDamageable*>(guard->GetComponent<Health>()));
}

TEST_F(ContentTest, CreatesRunAfterEveryReferenceOfTheLoadIsResolved) {
    Scenes::Load("probe");
    // The two probers refer to each other. The first already sees the other's value, though the
    // other is not yet created; the second sees the first after its creation. Filling in fields
    // and creating each object in turn would show an empty or unset partner in the first line.
    EXPECT_EQ(gProbes, (std::vector<std::string>{"1 sees 2", "2 sees 1 created"}));

    gProbes.clear();
    // Instantiating a template must follow the same two phases as loading a scene.
    SceneObject& pair = Content::LoadTemplate("pair")->Instantiate(&TestScene().CreateObject("Holder"));
    EXPECT_EQ(gProbes, (std::vector<std::string>{"1 sees 2", "2 sees 1 created"}));
    EXPECT_EQ(pair.Name(), "pair");
    EXPECT_EQ(pair.Parent()->Name(), "Holder");
}

struct BrokenCase {
    const char* scene;  // built as a scene, or loaded as an asset when it starts with "config/"
    const char* message;
};

TEST_F(ContentTest, EachBrokenFileGivesOneMessageNamingTheFileAndField) {
    const BrokenCase kCases[] = {
        {"unknown_component", "scenes/unknown_component.json: objects/A.components[0]: unknown component type 'Nope'"},
        {"unknown_field", "scenes/unknown_field.json: objects/A:Spinner.sped: unknown field"},
        {"unknown_key", "scenes/unknown_key.json: objects/A.colour: unknown key"},
        {"missing_required", "scenes/missing_required.json: objects/A:Spinner.speed: missing required field"},
        {"wrong_type", "scenes/wrong_type.json: objects/A:Spinner.speed: expected a number, got string"},
        {"wrong_vector", "scenes/wrong_vector.json: objects/A.position: expected a list of 3 numbers, got array"},
        {"dangling_reference", "scenes/dangling_reference.json: objects/A:Spinner.target: no object 'Missing'"},
        {"wrong_component", "scenes/wrong_component.json: objects/A:Counter.damageable: '/A' has no IDamageable"},
        {"dangling_event",
         "scenes/dangling_event.json: objects/Canvas/Play:ProbeButton.onClick[0].target: no object '../Missing'"},
        {"unknown_operation",
         "scenes/unknown_operation.json: objects/A:ProbeButton.onClick[0].operation: Counter has no operation "
         "'Explode'"},
        {"wrong_argument",
         "scenes/wrong_argument.json: objects/A:ProbeButton.onClick[0].arguments[0]: expected an integer, got string"},
        {"bad_enum", "scenes/bad_enum.json: objects/A:Health.team: no value 'Purple' (one of: Red, Blue)"},
        {"broken_rule", "scenes/broken_rule.json: objects/A:Health: max must be positive"},
        {"missing_template", "scenes/missing_template.json: objects/A.template: no template 'nope'"},
        {"bad_template_field", "templates/bad_enemy.json: objects/bad_enemy:Health.maxx: unknown field"},
        {"missing_include", "scenes/missing_include.json: include[0]: no scene 'areas/nowhere'"},
        {"escaping_template", "templates/escape.json: objects/escape:Spinner.target: no object '../Other'"},
        {"config/unsorted_levels", "config/unsorted_levels.json: levels must be in ascending order"},
        {"config/wrong_level", "config/wrong_level.json: levels[0].number: expected an integer, got string"},
        {"config/object_reference", "config/object_reference.json: object: an asset cannot refer to scene objects"},
        {"config/not_json", "config/not_json.json: not valid JSON"},
    };
    UseBroken();
    // Names under "config/" are loaded as assets, and the rest are built as scenes. Template
    // faults are reached through a scene that uses the template, which is why their messages name
    // a file under templates.
    for (const BrokenCase& broken : kCases) {
        std::string name = broken.scene;
        try {
            if (name.starts_with("config/")) {
                Content::LoadAsset(name);
            } else {
                Content::BuildScene(name);
            }
            // Reached only when no error was thrown, that is, when the broken file was accepted.
            ADD_FAILURE() << name << " loaded";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(broken.message)) << name;
            // One fault must give one message. A bad field that also set off follow-up errors,
            // such as a missing required value, would fail here.
            EXPECT_EQ(error.Messages().size(), 1u) << name;
        }
    }
}

TEST_F(ContentTest, ValidateAllPassesGoodContentAndListsEveryBrokenFile) {
    // Run on the good data first, so that the errors below can be put down to the broken files.
    EXPECT_NO_THROW(Content::ValidateAll());

    UseBroken();
    try {
        Content::ValidateAll();
        FAIL() << "broken content validated";
    } catch (const ContentError& error) {
        // 17 scenes, 3 templates (one of them containing itself) and 4 assets, one message each.
        EXPECT_EQ(error.Messages().size(), 24u);
        // The summary shows the first message and counts the rest, 24 - 1 = 23, on a single line.
        // The full list is in Messages.
        EXPECT_THAT(error.what(), HasSubstr("(and 23 more)"));
        EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos);
        // A template that contains itself must be reported at the place where it recurs, instead
        // of being expanded without end.
        EXPECT_THAT(error.Messages(),
                    ::testing::Contains(HasSubstr(
                        "templates/loop.json: objects/loop/children[0].template: template 'loop' contains itself")));
    }
}

TEST_F(ContentTest, BoundEventsCallOperationsUntilTheTargetIsDestroyed) {
    Scene& scene = Scenes::Load("main");
    auto* button = scene.Find("Canvas/Lobby/Play")->GetComponent<Button>();
    SceneObject* score = scene.Find("Canvas/Lobby/Score");
    auto* counter = score->GetComponent<Counter>();

    // The listener in content carries the constant 5, so two clicks add 10. The 7 from the other
    // event then makes 17.
    button->onClick.Invoke();
    button->onClick.Invoke();
    EXPECT_EQ(counter->total, 10);  // the constant argument
    button->onValue.Invoke(7);
    EXPECT_EQ(counter->total, 17);  // no constant: the event's own argument

    // Take no reading from counter after this point, as it is destroyed with its object. The last
    // Invoke shows that an event whose listener has gone does nothing.
    score->Destroy();
    Frame::ProcessDestroys();
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    button->onClick.Invoke();
}

TEST_F(ContentTest, CloneCopiesFieldsAndRemapsReferencesInsideTheCopiedTree) {
    Scene& scene = Scenes::Load("main");
    SceneObject* boss = scene.Find("World/Boss");
    // The content file's value was 99, so 55 in the copy can only come from the live object.
    boss->GetComponent<Health>()->max = 55;  // live state is what is copied
    SceneObject& copy = Content::Clone(*boss, boss->Parent());
    EXPECT_TRUE(copy.IsActiveInHierarchy());
    EXPECT_EQ(copy.GetComponent<Health>()->max, 55);
    // A target inside the copied tree must point to its counterpart in the copy. Left unmapped,
    // the copy's spinner would act on the original's Body.
    EXPECT_EQ(copy.GetComponent<Spinner>()->target.TryGet(), copy.Find("Body"));
    EXPECT_EQ(copy.Find("Hat")->GetComponent<Spinner>()->target.TryGet(), copy.Find("Hat"));
    EXPECT_EQ(copy.LocalPosition(), boss->LocalPosition());

    SceneObject* lobby = scene.Find("Canvas/Lobby");
    SceneObject& lobbyCopy = Content::Clone(*lobby, lobby->Parent());
    auto* original = lobby->Find("Score")->GetComponent<Counter>();
    auto* copied = lobbyCopy.Find("Score")->GetComponent<Counter>();
    EXPECT_EQ(copied->health.TryGet(), lobbyCopy.Find("Guard")->GetComponent<Health>());
    // Event listeners are remapped like reference fields: the copied button adds its 5 to the
    // copied counter and leaves the original at 0.
    lobbyCopy.Find("Play")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(copied->total, 5);
    EXPECT_EQ(original->total, 0);

    // A reference to outside the copied tree keeps its target.
    SceneObject& scoreCopy = Content::Clone(*lobby->Find("Score"), lobby);
    EXPECT_EQ(scoreCopy.GetComponent<Counter>()->health.TryGet(), lobby->Find("Guard")->GetComponent<Health>());
}

TEST_F(ContentTest, AsyncLoadThroughScenesWaitsForActivation) {
    auto operation = Scenes::LoadAsync("probe");
    // Must be set before any frame runs. The load then stops at a progress of 0.9, with the scene
    // not yet findable and no OnCreate called.
    operation->allowActivation = false;
    RunFrames(3);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_TRUE(gProbes.empty());
    EXPECT_EQ(Scenes::Find("probe"), nullptr);

    operation->allowActivation = true;
    // The waiting work is already done, so a single frame is enough to activate the scene and
    // create its objects.
    RunFrames(1);
    EXPECT_TRUE(operation->IsDone());
    ASSERT_NE(Scenes::Find("probe"), nullptr);
    EXPECT_EQ(gProbes.size(), 2u);
}

TEST_F(ContentTest, AssetsLoadOnceAndTheirTemplatesInstantiateAtAPose) {
    Ref<GameSettings> settings = Content::Load<GameSettings>("config/settings");
    // Both loads must give the same object, not two equal ones, so a change made through one
    // reference is seen through the other.
    EXPECT_EQ(settings.TryGet(), Content::Load<GameSettings>("config/settings").TryGet());
    EXPECT_EQ(settings->speed, 2.5f);
    EXPECT_EQ(settings->tint, Color::FromHex(0xff800080));
    ASSERT_EQ(settings->levels.size(), 2u);
    EXPECT_EQ(settings->levels[1].name, "Dump");
    // The asset is already loaded as another type. Asking for it as a Pointer must throw, not hand
    // back a reference of the wrong type.
    EXPECT_THROW(Content::Load<Pointer>("config/settings"), ContentError);

    SceneObject& holder = TestScene().CreateObject("Holder");
    // Moves the parent away from the origin to show that the pose is in world space: taken as
    // local, (0, 0, 5) would end up at (10, 0, 5).
    holder.SetLocalPosition({10, 0, 0});
    SceneObject& brute = Content::Instantiate(*settings->enemy, &holder, {0, 0, 5}, math::Euler({0, 90, 0}));
    EXPECT_EQ(brute.Name(), "Brute");
    EXPECT_NEAR(glm::distance(brute.Position(), Vec3(0, 0, 5)), 0, 1e-4);
    EXPECT_NEAR(brute.EulerAngles().y, 90, 1e-3);
    EXPECT_EQ(brute.GetComponent<Health>()->max, 10);
    // Creation has finished by the time Instantiate returns, so callers may use the components at
    // once.
    EXPECT_TRUE(brute.GetComponent<Spinner>()->IsCreated());
}

}  // namespace
}  // namespace engine::testing
