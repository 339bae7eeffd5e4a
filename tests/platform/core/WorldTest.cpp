/*
 * Checks the order in which a world calls component hooks and how it wakes, finds and frees its
 * objects. Many of the tests attach Recorder components through WorldTest::Make, act on the world,
 * run frames and compare the shared journal with an exact sequence. The journal keeps growing, so
 * tests clear it between phases to make a comparison cover one phase. Destroy and LoadScene are
 * deferred, which is why tests look at the world both before and after RunFrames. Later tests
 * cover the steps that modules take part in and the search for components by type.
 */
#include "support/WorldFixture.h"

#include <gmock/gmock.h>

namespace wl {
namespace {

using ::testing::ElementsAre;
using test::WorldFixture;

// Writes every hook it sees into a shared journal, so tests can check the order.
class Recorder : public Component {
public:
    // Null by default, in which case Note writes nothing. A Recorder added without Make, as the
    // template test does, therefore stays silent.
    std::vector<std::string>* journal = nullptr;
    std::string label = "r";
    // Runs inside Update, after the hook has been noted. Whatever it triggers lands in the journal
    // behind this component's own "Update" entry.
    std::function<void()> onUpdate;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Entries read label, dot, hook, for example "a.Awake". Tests match these strings exactly or
    // by their ending, so the format must stay as it is.
    void Note(const char* hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
};

class WorldTest : public WorldFixture {
protected:
    // Adds a Recorder to the given object, or to a new one named after the label. Components on an
    // inactive object do not wake here; they wait until it is activated.
    Recorder& Make(const std::string& label, GameObject* object = nullptr) {
        GameObject& target = object ? *object : world().CreateObject(label);
        // Holds back Awake until the scope ends, which is when Make returns. By then journal and
        // label are set; without the scope, Awake and OnEnable could run while journal is still
        // null and would go missing.
        World::BuildScope build(world());
        Recorder& r = target.AddComponent<Recorder>();
        r.journal = &journal;
        r.label = label;
        return r;
    }
    std::vector<std::string> journal;
};

// Walks one component through its whole life. No frame is needed for Awake and OnEnable, while
// Start waits for the first frame.
TEST_F(WorldTest, LifecycleRunsAwakeAtCreationStartBeforeTheFirstUpdateAndDestroyAtTheEndOfFrame) {
    Recorder& a = Make("a");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
    journal.clear();

    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    journal.clear();

    world().Destroy(a.gameObject());
    EXPECT_TRUE(journal.empty()) << "destroy is deferred to the end of the frame";
    RunFrames(1);
    // The frame that carries out the destruction still gives the object its Update and LateUpdate,
    // and OnDisable comes before OnDestroy. Start is absent because it already ran in the first
    // frame.
    EXPECT_THAT(journal, ElementsAre("a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(WorldTest, AComponentCreatedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    Recorder& spawner = Make("a");
    RunFrames(1);
    journal.clear();
    bool spawned = false;
    spawner.onUpdate = [this, &spawned] {
        // The exchange returns the old value, so "b" is made on the first call and not again when
        // a later frame runs this callback.
        if (!std::exchange(spawned, true)) Make("b");
    };
    RunFrames(1);
    // Make's build scope closes inside a's Update, so b wakes between a's two hooks. It gets
    // neither Update nor LateUpdate in this frame because it has not started.
    EXPECT_THAT(journal, ElementsAre("a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"));
    journal.clear();
    RunFrames(1);
    // The start step comes before all updates, so b.Start precedes a.Update although a is older.
    EXPECT_THAT(journal, ElementsAre("b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(WorldTest, BuilderValuesAreSetBeforeAwake) {
    struct Reader : Component {
        int given = 0;
        // Starts at a value that is neither the default 0 nor the builder's 7. A failure then
        // shows whether Awake did not run (-1) or ran before the builder (0).
        int seenInAwake = -1;
        void Awake() override { seenInAwake = given; }
    };
    Reader& r = Spawn<Reader>("Reader", [](Reader& reader) { reader.given = 7; });
    EXPECT_EQ(r.seenInAwake, 7);
}

TEST_F(WorldTest, InactiveObjectsAwakeWhenFirstActivatedAndSkipUpdates) {
    GameObject& object = world().CreateObject("hidden");
    // Must come before Make: on an active object the Recorder would wake as soon as the build
    // scope ended.
    object.SetActive(false);
    Make("h", &object);
    RunFrames(2);
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("h.Awake", "h.OnEnable", "h.Start", "h.Update", "h.LateUpdate"));
}

// Creation order a, b, c, d is also the update order, so a switch made by one component can fall
// before or after another's turn.
TEST_F(WorldTest, ComponentsSwitchedDuringAStepRunInItOnlyIfTheirTurnIsStillToCome) {
    Recorder& a = Make("a");
    Recorder& b = Make("b");
    Recorder& c = Make("c");
    Recorder& d = Make("d");
    d.SetEnabled(false);  // never started: it waits in the start queue
    RunFrames(1);
    // c has already started in the frame above, so enabling it later needs no start step. That is
    // the difference from d.
    c.SetEnabled(false);
    RunFrames(3);
    journal.clear();

    // a turns b off and c on, both after it; c turns a (already done) off and d
    // on, which starts only at the next frame's start step.
    a.onUpdate = [&] {
        b.SetEnabled(false);
        c.SetEnabled(true);
    };
    c.onUpdate = [&] {
        a.SetEnabled(false);
        d.SetEnabled(true);
    };
    RunFrames(1);
    // b is switched off before its turn and gets no Update, while c is switched on before its turn
    // and does. a has already updated when c disables it, so it merely loses its LateUpdate. d is
    // enabled but not started, so it gets neither.
    EXPECT_THAT(journal, ElementsAre("a.Update", "b.OnDisable", "c.OnEnable", "c.Update", "a.OnDisable", "d.OnEnable",
                                     "c.LateUpdate"));
    journal.clear();
    // a keeps its callback because it is disabled now and does not update. Without this line c
    // would go on switching a and d.
    c.onUpdate = nullptr;
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("d.Start", "c.Update", "d.Update", "c.LateUpdate", "d.LateUpdate"));
}


// The update step finds its runners in words of 64 entries: switches across a word's edge, at the
// list's last entry, and after the list has closed its holes still run in creation order.
TEST_F(WorldTest, ComponentsFarApartInTheListRunInCreationOrderAsTheyAreSwitchedAndTheListCloses) {
    std::vector<Recorder*> r;
    // Labels match creation positions. In words of 64, positions 0 to 63 fill the first word, 64
    // to 127 the second, 128 to 191 the third, and 199 is the last entry, in the fourth.
    for (int i = 0; i < 200; ++i) r.push_back(&Make(std::to_string(i)));
    RunFrames(1);
    journal.clear();
    for (int i = 1; i < 200; ++i) r[static_cast<size_t>(i)]->SetEnabled(false);
    auto updated = [this] {
        std::vector<std::string> labels;
        for (const std::string& line : journal) {
            // ".Update" has 7 characters, so "63.Update" gives "63". "63.LateUpdate" is skipped
            // because the dot must stand directly before "Update".
            if (line.ends_with(".Update")) labels.push_back(line.substr(0, line.size() - 7));
        }
        // Emptying the journal here makes each call report just the updates since the previous
        // one.
        journal.clear();
        return labels;
    };
    RunFrames(1);
    EXPECT_THAT(updated(), ElementsAre("0"));

    r[0]->onUpdate = [&] {
        // Picks the last entry of the first word, the first of the second, the first of the third
        // and the last of the list, all still ahead of 0 in this step.
        for (int i : {63, 64, 128, 199}) r[static_cast<size_t>(i)]->SetEnabled(true);
    };
    r[64]->onUpdate = [&] {
        // 128 was switched on earlier in the same step and is switched off again before its turn.
        // 65 is the very next entry after the one running now, in the same word.
        r[128]->SetEnabled(false);
        r[65]->SetEnabled(true);
    };
    RunFrames(1);
    // 128 is missing because 64 disabled it in time, and 65 is present because it was enabled in
    // time.
    EXPECT_THAT(updated(), ElementsAre("0", "63", "64", "65", "199"));

    // Both callbacks use r[128], which is about to be freed. Left in place, they would reach
    // through a dangling pointer in a later frame.
    r[0]->onUpdate = nullptr;
    r[64]->onUpdate = nullptr;
    // More than half the list leaves: it closes up, and the runners move to other words.
    for (int i = 1; i < 131; ++i) {
        // Removes 127 of the 200 and keeps 0, 63, 64, 65 and 131 to 199, which is 73 entries. Once
        // closed up, 63 sits at position 1, 150 at 23 and 199 at 72, so 199 moves from the fourth
        // word to the second. The pointers in r for the removed ones dangle after the next frame.
        if (i < 63 || i > 65) world().Destroy(r[static_cast<size_t>(i)]->gameObject());
    }
    RunFrames(1);
    journal.clear();
    // Switches one runner on and one off by their new positions. 150 had been disabled since the
    // start, and 65 was still running.
    r[150]->SetEnabled(true);
    r[65]->SetEnabled(false);
    RunFrames(1);
    EXPECT_THAT(updated(), ElementsAre("0", "63", "64", "150", "199"));
}
TEST_F(WorldTest, ComponentsDestroyedWhileQueuedForAwakeOrStartAreForgottenWithThem) {
    // Queued for Awake (inactive), then woken by the activation, then destroyed: the queues that
    // listed it must not reach it once it is freed.
    GameObject& woken = world().CreateObject("woken");
    woken.SetActive(false);
    Recorder& early = Make("early", &woken);
    // Wakes early at once, so it is now waiting for its Start when it is destroyed below.
    woken.SetActive(true);
    GameObject& sleeper = world().CreateObject("sleeper");
    sleeper.SetActive(false);
    Recorder& never = Make("never", &sleeper);  // never awoken
    // Destroys the component and not its object, which is why woken and sleeper can still be used
    // and checked for empty component lists at the end.
    world().Destroy(early);
    world().Destroy(never);
    RunFrames(1);
    journal.clear();
    Make("later");  // a build's end walks the awake queue
    // Activating the object would wake "never" if the world still listed it. The expected journal
    // therefore holds nothing but the hooks of "later".
    sleeper.SetActive(true);
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("later.Awake", "later.OnEnable", "later.Start", "later.Update", "later.LateUpdate"));
    EXPECT_TRUE(woken.components().empty());
    EXPECT_TRUE(sleeper.components().empty());
}

// The two runs stop at about 0.45 and 0.55 seconds, on either side of the 0.5 second delay, so the
// exact frame in which the object goes does not matter.
TEST_F(WorldTest, DestroyWithDelayWaitsThatLong) {
    Recorder& a = Make("a");
    world().Destroy(a.gameObject(), 0.5f);
    RunFor(0.45);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnDestroy"), 0);
    RunFor(0.1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnDestroy"), 1);
}

TEST_F(WorldTest, DestroyingAParentTakesItsChildren) {
    GameObject& parent = world().CreateObject("parent");
    GameObject& child = world().CreateObject("child", &parent.transform());
    // Taken before the destruction, because the plain reference to the child dangles once the
    // frame has freed it.
    Ref<GameObject> childRef(child);
    world().Destroy(parent);
    RunFrames(1);
    EXPECT_EQ(childRef, nullptr);
    EXPECT_TRUE(world().objects().empty());
}

// A Ref follows the life of its target: it stays usable between Destroy and the end of the frame,
// then compares equal to null, and using it throws DeadReference.
TEST_F(WorldTest, RefReadsNullAfterItsTargetIsFreedAndADeadDereferenceIsCaughtAndLogged) {
    Recorder& a = Make("a");
    Ref<Recorder> ref(a);
    Ref<GameObject> objectRef(a.gameObject());
    world().Destroy(a.gameObject());
    EXPECT_NE(ref, nullptr) << "still usable for the rest of the frame";
    RunFrames(1);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_THROW(ref->label, DeadReference);

    Recorder& b = Make("b");
    // Copies the dead Ref into the callback, so b's Update throws on every run. The world catches
    // it, logs the hook and object name, and still calls LateUpdate.
    b.onUpdate = [ref] { (void)ref->label; };
    RunFrames(1);
    EXPECT_TRUE(Logged("Update on 'b'", LogLevel::Error));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.LateUpdate"), 1) << "the frame went on";
}

TEST_F(WorldTest, RefsReadNullOnceTheirWorldIsGone) {
    Ref<GameObject> ref(world().CreateObject("a"));
    // Replaces the fixture's world while the local Ref lives on, so the Ref has to notice that the
    // whole world went and not just one object.
    ResetWorld({});
    EXPECT_EQ(ref, nullptr);
}

TEST_F(WorldTest, FindsByTagAndTypeAmongActiveObjectsOnly) {
    GameObject& player = world().CreateObject("player");
    player.tag = "MainCharacter";
    Recorder& r = Make("r", &player);
    EXPECT_EQ(world().FindWithTag("MainCharacter"), &player);
    EXPECT_EQ(world().FindObjectOfType<Recorder>(), &r);
    // Deactivating the object hides it from both searches at once, with no frame in between.
    player.SetActive(false);
    EXPECT_EQ(world().FindWithTag("MainCharacter"), nullptr);
    EXPECT_EQ(world().FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(WorldTest, FindWithTagGivesTheOldestActiveHolderAsTagsAndObjectsChange) {
    GameObject& first = world().CreateObject("first");
    GameObject& second = world().CreateObject("second");
    GameObject& third = world().CreateObject("third");
    // Tagged out of creation order: the oldest holder still answers.
    third.tag = "Player";
    second.tag = "Player";
    // One change and the answer expected right after it. Steps build on each other, so their order
    // matters.
    struct Step {
        std::function<void()> change;
        GameObject* expected;
    };
    // Example: after step 3 second is "Enemy" and first is inactive, which leaves third. Step 4
    // wakes first, which is older and still tagged, so it answers again. Apart from the step that
    // runs a frame, changes must count immediately.
    const Step steps[] = {
        {[] {}, &second},
        {[&] { first.tag = "Player"; }, &first},
        {[&] { first.SetActive(false); }, &second},
        {[&] { second.tag = "Enemy"; }, &third},
        {[&] { first.SetActive(true); }, &first},
        {[&] { first.tag = std::string(); }, &third},
        {[&] { world().Destroy(third); }, nullptr},  // destroyed ones are not found, even this frame
        {[&] { RunFrames(1); }, nullptr},
        {[&] { second.tag = "Player"; }, &second},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].change();
        EXPECT_EQ(world().FindWithTag("Player"), steps[i].expected) << "step " << i;
    }
    EXPECT_EQ(world().FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(world().FindWithTag(""), &first) << "the untagged are found by the empty tag";
    // The tag can be passed straight to fmt and prints as its text.
    EXPECT_EQ(fmt::format("{}", second.tag), "Player");
}

// Unlike FindWithTag, this listing keeps inactive objects and those waiting for destruction. Tags
// are given in the order third, first, second to show that the list follows creation and not
// tagging.
TEST_F(WorldTest, ObjectsWithTagListsEveryHolderInCreationOrderUntilItIsFreed) {
    GameObject& first = world().CreateObject("first");
    GameObject& second = world().CreateObject("second");
    GameObject& third = world().CreateObject("third");
    third.tag = "Car";
    first.tag = "Car";
    second.tag = "Car";
    second.SetActive(false);
    auto listed = [&] {
        const auto span = world().ObjectsWithTag("Car");
        // Copies the span into a vector, which can be compared whole and is not affected by later
        // tag changes.
        return std::vector<GameObject*>(span.begin(), span.end());
    };
    EXPECT_EQ(listed(), (std::vector<GameObject*>{&first, &second, &third})) << "inactive ones included";
    world().Destroy(first);
    EXPECT_EQ(listed().size(), 3u) << "one queued for destruction stays until it is freed";
    RunFrames(1);
    EXPECT_EQ(listed(), (std::vector<GameObject*>{&second, &third}));
    third.tag = "Wreck";
    EXPECT_EQ(listed(), (std::vector<GameObject*>{&second}));
    EXPECT_TRUE(world().ObjectsWithTag("Nothing").empty());
    EXPECT_TRUE(world().ObjectsWithTag("").empty());
}

// Shows both moments of waking: at the end of the enclosing build, or during SetActive when no
// build is open.
TEST_F(WorldTest, ComponentsOfAnObjectLeftInactiveWakeWhenItIsActivatedInOrOutOfABuild) {
    GameObject& waiting = world().CreateObject("waiting");
    waiting.SetActive(false);
    GameObject& later = world().CreateObject("later");
    later.SetActive(false);
    Make("w", &waiting);
    Make("l", &later);
    Make("other");  // another build ends: the waiting ones stay asleep
    EXPECT_THAT(journal, ElementsAre("other.Awake", "other.OnEnable"));
    journal.clear();
    {
        World::BuildScope build(world());
        waiting.SetActive(true);
        EXPECT_TRUE(journal.empty()) << "a build wakes what it activated at its end";
    }
    EXPECT_THAT(journal, ElementsAre("w.Awake", "w.OnEnable"));
    journal.clear();
    Make("again");
    // No build is open, so l wakes inside this call. The end of the "again" build just before must
    // have left it asleep.
    later.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("again.Awake", "again.OnEnable", "l.Awake", "l.OnEnable"));
}

TEST_F(WorldTest, ComponentsLeftWaitingStartInCreationOrderAmongNewOnesAfterSpawnsAndFrees) {
    // The start step looks again at entries it left waiting only after an enable or an
    // activation; spawns between, and frees that close up the queue, must not lose or reorder them.
    Recorder& first = Make("first");
    // first is awake but not started. It and second wait because they are disabled, hidden and
    // gone because their objects are inactive.
    first.SetEnabled(false);
    GameObject& gone = world().CreateObject("gone");
    gone.SetActive(false);
    Make("gone", &gone);
    GameObject& hidden = world().CreateObject("hidden");
    hidden.SetActive(false);
    Make("hidden", &hidden);
    Recorder& second = Make("second");
    second.SetEnabled(false);
    RunFrames(2);
    // Frees an entry from the middle of those still waiting for Start, so the remaining ones have
    // to keep their order around the gap.
    world().Destroy(gone);
    RunFrames(1);
    Make("spawned");
    RunFrames(1);
    journal.clear();
    // Released in the order second, new, first, hidden, which differs from creation order on
    // purpose. The start step must put them back as first, hidden, second, new.
    second.SetEnabled(true);
    Make("new");
    first.SetEnabled(true);
    {
        World::BuildScope build(world());
        hidden.SetActive(true);
    }
    RunFrames(1);
    std::vector<std::string> starts;
    for (const std::string& entry : journal) {
        // Keeps the Start entries alone, since the journal also holds wakes, enables and updates
        // from this phase.
        if (entry.ends_with(".Start")) starts.push_back(entry);
    }
    EXPECT_THAT(starts, ElementsAre("first.Start", "hidden.Start", "second.Start", "new.Start"));
}

TEST_F(WorldTest, GetComponentInChildrenSearchesDepthFirst) {
    GameObject& root = world().CreateObject("root");
    GameObject& child = world().CreateObject("child", &root.transform());
    GameObject& grandchild = world().CreateObject("grandchild", &child.transform());
    Recorder& deep = Make("deep", &grandchild);
    // The single Recorder sits two levels down, so the search has to go past the direct children.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &deep);
    EXPECT_EQ(root.transform().GetChild(0), &child.transform());
    // A child index past the end gives null. The grandchild does not count as a child of root.
    EXPECT_EQ(root.transform().GetChild(1), nullptr);
}

TEST_F(WorldTest, SceneLoadRunsNextFrameKeepsSurvivorsAndDestroysTheRest) {
    // Scenes are numbered in the order they are registered, so "A" is index 0 and "B" is index 1.
    // The callback fills the world when the scene loads.
    world().scenes().Register("A", [this](World& w) { Make("sceneA", &w.CreateObject("fromA")); });
    world().scenes().Register("B", [](World& w) { w.CreateObject("fromB"); });
    GameObject& service = world().CreateObject("service");
    service.DontDestroyOnLoad();
    // Not marked itself; it survives the loads because its parent does.
    world().CreateObject("child", &service.transform());
    Ref<GameObject> serviceRef(service);

    world().LoadScene("A");
    EXPECT_EQ(world().sceneName(), "") << "deferred";
    RunFrames(1);
    EXPECT_EQ(world().sceneName(), "A");
    EXPECT_EQ(world().sceneIndex(), 0);

    world().LoadScene(1);
    RunFrames(1);
    std::vector<std::string> names;
    for (const auto& object : world().objects()) names.push_back(object->name);
    // fromA is gone, while the surviving service and its child keep their place ahead of the new
    // scene's object.
    EXPECT_THAT(names, ElementsAre("service", "child", "fromB"));
    EXPECT_NE(serviceRef, nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "sceneA.OnDestroy"), 1);
}

TEST_F(WorldTest, AnUnknownSceneIsLoggedAndChangesNothing) {
    world().scenes().Register("A", [](World& w) { w.CreateObject("fromA"); });
    world().LoadScene("A");
    RunFrames(1);
    world().LoadScene("Nowhere");
    // One scene is registered, so index 5 is out of range. Both failed requests are made before
    // the same frame, and each must leave its own log line.
    world().LoadScene(5);
    RunFrames(1);
    EXPECT_EQ(world().sceneName(), "A");
    EXPECT_EQ(world().objects().size(), 1u);
    EXPECT_TRUE(Logged("Nowhere", LogLevel::Error));
    EXPECT_TRUE(Logged("build index 5", LogLevel::Error));
}

TEST_F(WorldTest, TemplatesSpawnAtTheirOwnPlacementOrTheGivenOneAndUnknownPathsGiveNull) {
    // The last argument is the template's own placement, used when the caller gives none. The
    // object's name comes from the last part of the path, here "Poof".
    world().templates().Register(
        "FX/Poof", [](GameObject& root) { root.AddComponent<Recorder>(); }, {.position = {1, 2, 3}});
    GameObject* own = world().Instantiate("FX/Poof");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->name, "Poof");
    EXPECT_EQ(own->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_NE(own->GetComponent<Recorder>(), nullptr);

    GameObject& parent = world().CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    // The given position is in world space: with the parent at x = 10 the object still reads (0,
    // 0, 5). The quaternion takes w first, so this is no rotation.
    GameObject* placed = world().Instantiate("FX/Poof", {0, 0, 5}, glm::quat(1, 0, 0, 0), &parent.transform());
    EXPECT_EQ(placed->transform().position(), glm::vec3(0, 0, 5));
    EXPECT_EQ(placed->transform().parent(), &parent.transform());
    // With just a parent, the template's placement counts from that parent: (10, 0, 0) plus (1, 2,
    // 3) gives (11, 2, 3).
    GameObject* child = world().Instantiate("FX/Poof", parent.transform());
    EXPECT_EQ(child->transform().position(), glm::vec3(11, 2, 3));

    EXPECT_EQ(world().Instantiate("UI/Missing"), nullptr);
    EXPECT_TRUE(Logged("UI/Missing", LogLevel::Error));
}

TEST_F(WorldTest, FocusLossAndQuitReachEveryComponent) {
    struct AppWatcher : Component {
        std::vector<std::string> seen;
        void OnApplicationFocus(bool focus) override { seen.push_back(focus ? "focus" : "blur"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    AppWatcher& watcher = Spawn<AppWatcher>();
    world().SetFocus(false);
    world().SetFocus(true);
    world().Quit();
    // A repeated Quit must not notify the components a second time.
    world().Quit();
    EXPECT_THAT(watcher.seen, ElementsAre("blur", "focus", "quit"));
}

// Modules that each take part in some of the per-frame steps, one through a base module's
// override and one of its own.
class InputModule : public WorldModule {
public:
    explicit InputModule(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(label) {}
    void OnInput(World&) override { Note("input"); }

protected:
    void Note(const char* step) { journal_.push_back(label_ + "." + step); }

private:
    std::vector<std::string>& journal_;
    std::string label_;
};

// Inherits the input step from its base and adds the end step, so a hook overridden one level up
// has to be noticed too.
class InputAndEndModule : public InputModule {
public:
    using InputModule::InputModule;
    void OnEndOfFrame(World&) override { Note("end"); }
};

class PhysicsAndEndModule : public InputModule {
public:
    using InputModule::InputModule;
    // Overrides the base's hook with an empty body, so "b.input" must not appear in the journal.
    void OnInput(World&) override {}
    void OnPhysics(World&, float) override { Note("physics"); }
    void OnEndOfFrame(World&) override { Note("end"); }
};

TEST_F(WorldTest, EveryModuleHookThatIsOverriddenRunsEachFrameInItsStepAndTheEmptyOnesChangeNothing) {
    world().EmplaceModule<InputModule>(journal, "a");
    world().EmplaceModule<PhysicsAndEndModule>(journal, "b");
    world().EmplaceModule<InputAndEndModule>(journal, "c");
    Make("r");
    RunFrames(1);
    journal.clear();
    RunFrames(3);
    // Steps run as input, physics, update, late update, end of frame. Within a step, modules go in
    // the order they were added. One frame gives 7 entries, so three give 21.
    std::vector<std::string> frame = {"a.input", "c.input", "b.physics", "r.Update", "r.LateUpdate", "b.end", "c.end"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(journal, expected);
}

}  // namespace
}  // namespace wl

namespace wl {
namespace {

// Kinds of part for finding by type: two concrete kinds under one base, and an unrelated one.
class Part : public Component {};
class Wheel : public Part {};
class Door : public Part {};
class Sticker : public Component {};

class FindByTypeTest : public WorldFixture {
protected:
    template <typename T>
    T& Add() {
        // Gives each part an object of its own, so one can be destroyed or deactivated without
        // touching the others.
        return world().CreateObject("part").AddComponent<T>();
    }
};

TEST_F(FindByTypeTest, EveryKindThatIsOneIsFoundInCreationOrderAsKindsComeAndGo) {
    Wheel& firstWheel = Add<Wheel>();
    EXPECT_EQ(world().FindObjectsOfType<Part>(), (std::vector<Part*>{&firstWheel}));
    EXPECT_TRUE(world().FindObjectsOfType<Door>().empty());  // asked before any door exists

    // A kind that appears after the first question, interleaved with the first kind.
    Door& door = Add<Door>();
    Wheel& secondWheel = Add<Wheel>();
    Add<Sticker>();
    // A search by base type merges the concrete kinds into one creation order instead of listing
    // them kind by kind. Sticker is not a Part and stays out.
    EXPECT_EQ(world().FindObjectsOfType<Part>(), (std::vector<Part*>{&firstWheel, &door, &secondWheel}));
    EXPECT_EQ(world().FindObjectsOfType<Door>(), (std::vector<Door*>{&door}));
    EXPECT_EQ(world().FindObjectOfType<Part>(), &firstWheel);

    // Every door gone, then a new one: still found, and last in creation order.
    world().Destroy(door.gameObject());
    RunFrames(1);
    EXPECT_EQ(world().FindObjectsOfType<Part>(), (std::vector<Part*>{&firstWheel, &secondWheel}));
    // The only door was freed above, so this kind has gone from one to none and back to one.
    Door& newDoor = Add<Door>();
    EXPECT_EQ(world().FindObjectsOfType<Part>(), (std::vector<Part*>{&firstWheel, &secondWheel, &newDoor}));
    // Inactive objects are left out; a component reaches its own kind through As.
    firstWheel.gameObject().SetActive(false);
    EXPECT_EQ(world().FindObjectOfType<Part>(), &secondWheel);
    // As gives the same component seen as the asked type, or null if it is not of that type.
    EXPECT_EQ(newDoor.As<Part>(), &newDoor);
    EXPECT_EQ(newDoor.As<Wheel>(), nullptr);
}

}  // namespace
}  // namespace wl
