/*
 * Turns a level's JSON text into a LevelFile, or into one error message and no layout. Read()
 * gathers the bytes up to a bound and hands them to Parse(), which gets a tree from BoundedJson
 * and passes its root to Level(). Level() fills the struct through small readers that check kind
 * and range before storing a value; the first fault throws, so a partly filled level is dropped.
 * Order matters: the lot is read early because later positions are tested against it, and the
 * bonus block decides whether the main-level keys are required.
 */
#include "content/level/LevelFile.h"

#include "platform/prefs/BoundedJson.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace wl {
namespace {

using Json = nlohmann::json;

// CarTypeByName() casts a name's index straight to CarType, so the order here has to match the
// enum's values: "F1" at index 2 becomes the CarType of value 2. The fault text there repeats the
// names by hand and must change along with this list.
constexpr std::array<const char*, 7> kCarTypeNames{"Standard", "Car", "F1", "Sport", "Truck", "Van", "Galileo"};

// Where a value sits in the file ("cars[3].color"), spelled out only when a fault names it: a
// level holds hundreds of values and nearly never a fault, and making every path's text was a
// good part of reading a level at start.
class Where {
public:
    // Keeps a view, not a copy, so the text must outlive this object and any path built on it.
    // Being implicit, it lets a plain literal such as "bonus.pit" be passed where a Where is
    // wanted.
    Where(const char* text) : text_(text) {}
    Where(const std::string& text) : text_(text) {}
    // Stores the parent's address, so the parent must live as long as the child is used. A
    // temporary parent or child lasts only to the end of the full expression that makes it.
    Where(const Where& parent, const char* key) : parent_(&parent), key_(key) {}
    Where(const Where& parent, size_t index) : parent_(&parent), index_(index) {}

    // True just for a root without text, which Level() passes as "" for the top of the file;
    // messages then say "top level" instead of showing a blank path.
    bool empty() const { return !parent_ && text_.empty(); }
    // Climbs to the root by recursion and adds one step per link on the way back: "cars", then
    // index 3 gives "cars[3]", then key "color" gives "cars[3].color".
    std::string str() const {
        if (!parent_) return std::string(text_);
        std::string path = parent_->str();
        if (key_) return path.empty() ? std::string(key_) : path + "." + key_;
        return path + "[" + std::to_string(index_) + "]";
    }

private:
    // Null marks a root, which uses text_. With a parent set, a non-null key_ means a member step
    // and a null key_ an array step, so index 0 is not mistaken for "no index".
    const Where* parent_ = nullptr;
    std::string_view text_;
    const char* key_ = nullptr;
    size_t index_ = 0;
};

// A fault found while reading; the path says where ("cars[3].color").
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Describe(const Json& value) {
    std::string text = value.dump();
    // Text of up to 40 bytes stays whole; a longer one keeps 37 and gains three dots, which makes
    // 40 again.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Callers rely on noreturn: CarTypeByName() ends with this call and has no return after it, and
// the readers go on to use a value as valid once its check is passed.
[[noreturn]] void Fail(const Where& where, const std::string& expected, const Json& found) {
    throw Fault(fmt::format("{}: expected {}, found {}", where.str(), expected, Describe(found)));
}

// Hands back a reference into the parsed tree, valid while the tree lives. Callers run Object()
// first, so a value of the wrong kind is reported as that and not as a missing key.
const Json& Member(const Json& object, const Where& where, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) throw Fault(fmt::format("{}: missing \"{}\"", where.empty() ? std::string("top level") : where.str(), key));
    return *it;
}

Where Join(const Where& where, const char* key) { return Where(where, key); }

// Views, not C strings: a key is told from the others by its length before any byte is compared.
void OnlyKeys(const Json& object, const Where& where, std::initializer_list<std::string_view> keys) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const std::string_view key : keys) known = known || it.key() == key;
        if (!known) throw Fault(fmt::format("{}: unknown key \"{}\"", where.empty() ? std::string("top level") : where.str(), it.key()));
    }
}

// Has to run before OnlyKeys(), whose it.key() throws a library error on an array's elements; that
// message would lack the path.
const Json& Object(const Json& value, const Where& where) {
    if (!value.is_object()) Fail(where, "an object", value);
    return value;
}

// The bounds are doubles, as the text's numbers are: a float bound of 0.1f would refuse 0.1 itself.
float Number(const Json& value, const Where& where, double min = -1e5, double max = 1e5) {
    if (!value.is_number()) Fail(where, "a number", value);
    const double number = value.get<double>();
    // NaN compares false with both bounds, so the range test alone would let it pass. Narrowing to
    // float waits until the double has been checked.
    if (!std::isfinite(number) || number < min || number > max) {
        Fail(where, fmt::format("a number from {} to {}", min, max), value);
    }
    return static_cast<float>(number);
}

// An absent key means false, but a present one must be a real boolean: null, 0 or "true" is a
// fault.
bool Flag(const Json& object, const Where& where, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    if (!it->is_boolean()) Fail(Join(where, key), "true or false", *it);
    return it->get<bool>();
}

template <int N>
glm::vec<N, float> Vector(const Json& value, const Where& where, double min = -1e5, double max = 1e5) {
    // The length must match exactly, and it is tested before any indexing because the const
    // operator[] of an array does no bounds check.
    if (!value.is_array() || value.size() != N) Fail(where, fmt::format("an array of {} numbers", N), value);
    glm::vec<N, float> result(0);
    // Each element gets its own path, so a bad height in the player's start is reported at
    // "playerStart[1]".
    for (int i = 0; i < N; ++i) result[i] = Number(value[static_cast<size_t>(i)], Where(where, static_cast<size_t>(i)), min, max);
    return result;
}

// Every list has a bound the scene can carry: a hundred thousand walls stall the physics set-up.
void CheckCount(const Json& list, const char* what, size_t min, size_t max) {
    // Both ends are allowed values. An empty car list reads "cars: expected 1 to 1000 cars, found
    // 0".
    if (list.size() < min || list.size() > max) {
        throw Fault(fmt::format("{}: expected {} to {} {}, found {}", what, min, max, what, list.size()));
    }
}

LevelRect Rect(const Json& value, const Where& where) {
    Object(value, where);
    OnlyKeys(value, where, {"center", "size"});
    LevelRect rect;
    rect.center = Vector<2>(Member(value, where, "center"), Join(where, "center"));
    // The lower bound of 0.1 rules out empty and inverted rectangles. Contains() depends on that,
    // since a negative size would swap its limits and no point would fit.
    rect.size = Vector<2>(Member(value, where, "size"), Join(where, "size"), 0.1, 1e4);
    return rect;
}

CarType CarTypeByName(const Json& value, const Where& where) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        for (size_t i = 0; i < kCarTypeNames.size(); ++i) {
            // The match is exact, case included, so "truck" falls through to the fault just as a
            // number does.
            if (name == kCarTypeNames[i]) return static_cast<CarType>(i);
        }
    }
    Fail(where, "one of Standard, Car, F1, Sport, Truck, Van, Galileo", value);
}

LevelCar Car(const Json& value, const Where& where) {
    Object(value, where);
    OnlyKeys(value, where, {"position", "heading", "type", "color", "randomColor", "randomRotation", "randomCarType"});
    LevelCar car;
    car.position = Vector<2>(Member(value, where, "position"), Join(where, "position"));
    // The const operator[] requires the key to exist, so optional values are read only behind
    // contains(). An absent heading keeps the struct's 0.
    if (value.contains("heading")) car.heading = Number(value["heading"], Join(where, "heading"), -360, 360);
    car.randomColor = Flag(value, where, "randomColor");
    car.randomRotation = Flag(value, where, "randomRotation");
    car.randomCarType = Flag(value, where, "randomCarType");
    // A drawn value needs no given one; a given one must be valid.
    if (value.contains("type") || !car.randomCarType) car.type = CarTypeByName(Member(value, where, "type"), Join(where, "type"));
    if (value.contains("color") || !car.randomColor) {
        const Json& color = Member(value, where, "color");
        // The kind test comes first and refuses 3.0 as well as true. The range is tested in 64
        // bits before the cast to int, so 4294967296 is refused and cannot wrap to 0.
        if (!color.is_number_integer() || color.get<int64_t>() < 0 || color.get<int64_t>() > 7) {
            Fail(Join(where, "color"), "an integer from 0 to 7", color);
        }
        car.color = static_cast<int>(color.get<int64_t>());
    }
    return car;
}

// The bounds passed in must themselves fit an int, because the result is narrowed right after the
// check.
int Integer(const Json& value, const Where& where, int64_t min, int64_t max) {
    if (!value.is_number_integer() || value.get<int64_t>() < min || value.get<int64_t>() > max) {
        Fail(where, fmt::format("an integer from {} to {}", min, max), value);
    }
    return static_cast<int>(value.get<int64_t>());
}

SOTaskItem Task(const Json& value, const Where& where) {
    Object(value, where);
    OnlyKeys(value, where, {"name", "description", "cashReward", "idTarget", "colorVehicle", "goalTargetValue"});
    SOTaskItem task;
    const Json& description = Member(value, where, "description");
    // An empty description is refused, while an empty name is let through here and filled in by
    // Tasks().
    if (!description.is_string() || description.get<std::string>().empty()) Fail(Join(where, "description"), "a text", description);
    task.description = description.get<std::string>();
    if (value.contains("name")) {
        if (!value["name"].is_string()) Fail(Join(where, "name"), "a text", value["name"]);
        task.name = value["name"].get<std::string>();
    }
    task.cashReward = Integer(Member(value, where, "cashReward"), Join(where, "cashReward"), 0, 1000000);
    // Has to be read before goalTargetValue, whose upper bound depends on it.
    task.idTarget = Integer(Member(value, where, "idTarget"), Join(where, "idTarget"), -1, 3);
    if (value.contains("colorVehicle")) task.colorVehicle = Integer(value["colorVehicle"], Join(where, "colorVehicle"), 0, 7);
    // A share of the lot goes up to 100 %; a count has no such bound.
    const int64_t top = task.idTarget == -1 ? 100 : 100000;
    // A goal of 150 is refused when idTarget is -1, where the top is 100, and accepted when
    // idTarget is 2. Zero is refused in both cases.
    task.goalTargetValue = Integer(Member(value, where, "goalTargetValue"), Join(where, "goalTargetValue"), 1, top);
    return task;
}

// An empty array gives a task list with no entries, which is not the same as a file without
// "tasks", where LevelFile::tasks stays unset.
SOLevelTasks Tasks(const Json& value) {
    if (!value.is_array()) Fail("tasks", "an array", value);
    if (value.size() > LevelFile::kMaxTasks) {
        throw Fault(fmt::format("tasks: expected at most {} tasks, found {}", LevelFile::kMaxTasks, value.size()));
    }
    SOLevelTasks tasks;
    const Where list("tasks");
    for (size_t i = 0; i < value.size(); ++i) {
        SOTaskItem task = Task(value[i], Where(list, i));
        // Covers both a missing name and an empty one. The number is the zero-based index, so the
        // first task becomes "Task0" and matches its path "tasks[0]".
        if (task.name.empty()) task.name = fmt::format("Task{}", i);
        tasks.taskItems.push_back(std::move(task));
    }
    return tasks;
}

// All four points are required and held to the general coordinate range. The paths are written out
// whole because the guide only ever sits at the top level.
LevelGuide Guide(const Json& value) {
    Object(value, "guide");
    OnlyKeys(value, "guide", {"vehicle", "junkarea", "dispatch", "upgrade", "dispatchMachine"});
    LevelGuide guide;
    guide.vehicle = Vector<2>(Member(value, "guide", "vehicle"), "guide.vehicle");
    guide.junkarea = Vector<2>(Member(value, "guide", "junkarea"), "guide.junkarea");
    guide.dispatch = Vector<2>(Member(value, "guide", "dispatch"), "guide.dispatch");
    guide.upgrade = Vector<2>(Member(value, "guide", "upgrade"), "guide.upgrade");
    if (value.contains("dispatchMachine")) {
        const Json& machine = value["dispatchMachine"];
        using Machine = EventsManager::TriggerMachineType;
        const std::pair<const char*, Machine> names[] = {{"Smasher", Machine::Smasher}, {"Iman", Machine::Iman}, {"Destroyer", Machine::Destroyer}};
        bool known = false;
        for (const auto& [name, type] : names) {
            // The string test guards get<std::string>(), which would otherwise throw a library
            // error without the path. Without this key, dispatchMachine keeps its default,
            // Smasher.
            if (machine.is_string() && machine.get<std::string>() == name) {
                guide.dispatchMachine = type;
                known = true;
            }
        }
        if (!known) Fail("guide.dispatchMachine", "one of Smasher, Iman, Destroyer", machine);
    }
    return guide;
}

// A point exactly on the lot's edge passes, as Contains() includes its borders.
glm::vec2 InsideLot(const Json& value, const Where& where, const LevelRect& lot) {
    const glm::vec2 point = Vector<2>(value, where);
    if (!lot.Contains(point)) throw Fault(fmt::format("{}: ({}, {}) lies outside the lot", where.str(), point.x, point.y));
    return point;
}

// Unlike Machine(), this ties the position to the lot and takes no zone, so the lot has to be
// known already.
LevelPlacement Placement(const Json& value, const Where& where, const LevelRect& lot) {
    Object(value, where);
    OnlyKeys(value, where, {"position", "heading"});
    LevelPlacement placed;
    placed.position = InsideLot(Member(value, where, "position"), Join(where, "position"), lot);
    if (value.contains("heading")) placed.heading = Number(value["heading"], Join(where, "heading"), -360, 360);
    return placed;
}

// The smasher, the destroyer and the hiring spots, all optional.
void MachinesAndWorkers(const Json& root, LevelFile& level) {
    // level.lot must be filled before this runs; Level() calls it near its end.
    if (root.contains("smasher")) level.smasher = Placement(root["smasher"], "smasher", level.lot);
    if (root.contains("destroyer")) level.destroyer = Placement(root["destroyer"], "destroyer", level.lot);
    if (!root.contains("hiringSpots")) return;
    const Json& spots = root["hiringSpots"];
    if (!spots.is_array()) Fail("hiringSpots", "an array", spots);
    const Where list("hiringSpots");
    for (size_t i = 0; i < spots.size(); ++i) {
        const Where where(list, i);
        Object(spots[i], where);
        OnlyKeys(spots[i], where, {"position", "heading", "area", "workerCountMax", "fromLevel"});
        LevelHiringSpot spot;
        spot.position = InsideLot(Member(spots[i], where, "position"), Join(where, "position"), level.lot);
        if (spots[i].contains("heading")) spot.heading = Number(spots[i]["heading"], Join(where, "heading"), -360, 360);
        // Only the spot's own position is held to the lot; its area gets the usual rectangle
        // checks.
        spot.area = Rect(Member(spots[i], where, "area"), Join(where, "area"));
        if (spots[i].contains("workerCountMax")) {
            const Json& count = spots[i]["workerCountMax"];
            if (!count.is_number_integer() || count.get<int64_t>() < 0 || count.get<int64_t>() > 20) {
                Fail(Join(where, "workerCountMax"), "an integer from 0 to 20", count);
            }
            // Zero is a valid count. Without the key the struct's 5 stays, just as fromLevel below
            // stays 1.
            spot.workerCountMax = static_cast<int>(count.get<int64_t>());
        }
        if (spots[i].contains("fromLevel")) {
            const Json& from = spots[i]["fromLevel"];
            if (!from.is_number_integer() || from.get<int64_t>() < 1 || from.get<int64_t>() > 1000) {
                Fail(Join(where, "fromLevel"), "an integer from 1 to 1000", from);
            }
            spot.fromLevel = static_cast<int>(from.get<int64_t>());
        }
        level.hiringSpots.push_back(spot);
    }
}

// Serves both the main level's magnet machine and the bonus level's machines; position and zone
// are required, heading is optional.
LevelMachine Machine(const Json& value, const Where& where) {
    Object(value, where);
    OnlyKeys(value, where, {"position", "heading", "zone"});
    LevelMachine machine;
    machine.position = Vector<2>(Member(value, where, "position"), Join(where, "position"));
    if (value.contains("heading")) machine.heading = Number(value["heading"], Join(where, "heading"), -360, 360);
    machine.zone = Rect(Member(value, where, "zone"), Join(where, "zone"));
    return machine;
}

// A list of at most `max` entries, each read by `read`.
template <typename Read>
void List(const Json& object, const Where& where, const char* key, size_t max, Read read) {
    // An absent list is no fault: `read` is never called and the caller's vector stays empty.
    if (!object.contains(key)) return;
    const Json& list = object[key];
    const Where at(where, key);
    if (!list.is_array()) Fail(at, "an array", list);
    if (list.size() > max) throw Fault(fmt::format("{}: expected at most {} entries, found {}", at.str(), max, list.size()));
    // The path passed to `read` is a temporary that points at `at`, so a reader may use it during
    // the call but must not keep it.
    for (size_t i = 0; i < list.size(); ++i) read(list[i], Where(at, i));
}

// Needs exactly one step per stage, four in all, each from 0 to `top`. For the speeds, with a top
// of 10, [0, 3, 6, 10] passes and an 11 at the end is reported at "bonus.stationSpeeds[3]". The
// steps' order is not checked.
std::vector<int> Steps(const Json& value, const Where& where, int top) {
    if (!value.is_array() || value.size() != LevelBonus::kStages)
        Fail(where, fmt::format("an array of {} steps", LevelBonus::kStages), value);
    std::vector<int> steps;
    for (size_t i = 0; i < value.size(); ++i) {
        const Json& step = value[i];
        if (!step.is_number_integer() || step.get<int64_t>() < 0 || step.get<int64_t>() > top) {
            Fail(Where(where, static_cast<size_t>(i)), fmt::format("an integer from 0 to {}", top), step);
        }
        steps.push_back(static_cast<int>(step.get<int64_t>()));
    }
    return steps;
}

LevelBonus Bonus(const Json& value, const LevelRect& lot) {
    const Where where("bonus");
    Object(value, where);
    OnlyKeys(value, where,
             {"kind", "station", "stationLevels", "stationSpeeds", "smasher", "destroyer", "workers", "pit",
              "unlockPads", "arrows"});
    LevelBonus bonus;
    const Json& kind = Member(value, where, "kind");
    // Comparing a Json value with a literal is false for any other kind, so a number or null needs
    // no test of its own and ends in the fault below.
    if (kind == "forklift") {
        bonus.kind = LevelBonus::Kind::ForkLift;
    } else if (kind == "bulldozer") {
        bonus.kind = LevelBonus::Kind::Bulldozer;
    } else {
        Fail("bonus.kind", "\"forklift\" or \"bulldozer\"", kind);
    }
    bonus.station = Vector<2>(Member(value, where, "station"), "bonus.station");
    // The player starts on foot in the lot and must walk onto the station.
    if (!lot.Contains(bonus.station))
        throw Fault(fmt::format("bonus.station: ({}, {}) lies outside the lot", bonus.station.x, bonus.station.y));
    // A given list replaces the default steps as a whole; there is no filling in of single stages.
    if (value.contains("stationLevels")) bonus.stationLevels = Steps(value["stationLevels"], "bonus.stationLevels", 20);
    if (value.contains("stationSpeeds")) bonus.stationSpeeds = Steps(value["stationSpeeds"], "bonus.stationSpeeds", 10);
    if (value.contains("smasher")) bonus.smasher = Machine(value["smasher"], "bonus.smasher");
    if (value.contains("destroyer")) bonus.destroyer = Machine(value["destroyer"], "bonus.destroyer");
    if (value.contains("pit")) bonus.pit = Rect(value["pit"], "bonus.pit");
    // The readers passed to List() capture the local `bonus` and `lot` by reference, which holds
    // because List() calls them before it returns.
    List(value, where, "workers", LevelBonus::kMaxWorkers, [&](const Json& entry, const Where& at) {
        const glm::vec2 position = Vector<2>(entry, at);
        if (!lot.Contains(position))
            throw Fault(fmt::format("{}: ({}, {}) lies outside the lot", at.str(), position.x, position.y));
        bonus.workers.push_back(position);
    });
    List(value, where, "unlockPads", LevelBonus::kMaxPads, [&](const Json& entry, const Where& at) {
        Object(entry, at);
        OnlyKeys(entry, at, {"position", "cost"});
        LevelUnlockPad pad;
        pad.position = Vector<2>(Member(entry, at, "position"), Join(at, "position"));
        if (entry.contains("cost")) pad.cost = Number(entry["cost"], Join(at, "cost"), 1, 1e6f);
        bonus.unlockPads.push_back(pad);
    });
    List(value, where, "arrows", LevelBonus::kMaxArrows,
         [&](const Json& entry, const Where& at) { bonus.arrows.push_back(Vector<2>(entry, at)); });
    // Tested once all parts are read, as each kind needs a different one. Only the required part
    // is enforced: a bulldozer run that also lists a smasher is accepted.
    if (bonus.kind == LevelBonus::Kind::ForkLift && !bonus.smasher)
        throw Fault("bonus: a forklift run needs a \"smasher\"");
    if (bonus.kind == LevelBonus::Kind::Bulldozer && !bonus.pit) throw Fault("bonus: a bulldozer run needs a \"pit\"");
    return bonus;
}

LevelFile Level(const Json& root) {
    Object(root, "top level");
    // A new top-level key must be added here as well as read below, or files that use it are
    // refused.
    OnlyKeys(root, "",
             {"scene", "ground", "lot", "walls", "playerStart", "vehiclePadArea", "forkLiftPad", "magnetMachine", "upgradesPad",
              "cars", "cameraOffset", "mapZone", "bonusEntrance", "tasks", "guide", "smasher", "destroyer", "hiringSpots",
              "bonus"});
    LevelFile level;
    const Json& scene = Member(root, "", "scene");
    if (!scene.is_string() || scene.get<std::string>().empty()) Fail("scene", "the scene's name", scene);
    level.scene = scene.get<std::string>();
    level.ground = Rect(Member(root, "", "ground"), "ground");
    // The bonus block, pads, zones, cars, machines, hiring spots and player start are tested
    // against the lot, so it has to stay ahead of them.
    level.lot = Rect(Member(root, "", "lot"), "lot");
    level.playerStart = Vector<3>(Member(root, "", "playerStart"), "playerStart");
    if (root.contains("bonus")) level.bonus = Bonus(root["bonus"], level.lot);
    // The presence of "bonus" alone decides the kind of level. A main level must give the vehicle
    // pads and the magnet machine; a bonus level leaves those members at their defaults.
    const bool mainLevel = !level.bonus;
    if (mainLevel) {
        level.vehiclePadArea = Rect(Member(root, "", "vehiclePadArea"), "vehiclePadArea");
        level.forkLiftPad = Rect(Member(root, "", "forkLiftPad"), "forkLiftPad");
        // The player walks onto it for the first forklift, so all of it must be inside the fence.
        if (!level.lot.Contains(level.forkLiftPad)) throw Fault("forkLiftPad: the pad does not lie wholly inside the lot");
    }
    if (root.contains("cameraOffset")) level.cameraOffset = Vector<3>(root["cameraOffset"], "cameraOffset");
    if (root.contains("upgradesPad")) {
        const glm::vec2 pad = Vector<2>(root["upgradesPad"], "upgradesPad");
        if (!level.lot.Contains(pad)) throw Fault(fmt::format("upgradesPad: ({}, {}) lies outside the lot", pad.x, pad.y));
        level.upgradesPad = pad;
    }

    // The level's way out and its bonus entrance stand in the lot, where the player can walk.
    for (auto [key, zone] : {std::pair{"mapZone", &level.mapZone}, std::pair{"bonusEntrance", &level.bonusEntrance}}) {
        if (!root.contains(key)) continue;
        const LevelRect rect = Rect(root[key], key);
        // Only the centre is tested, so a zone may reach across the fence. With a lot 20 wide
        // around 0, a zone centred at x = 9 and 4 wide passes although it ends at 11.
        if (!level.lot.Contains(rect.center)) {
            throw Fault(fmt::format("{}.center: ({}, {}) lies outside the lot", key, rect.center.x, rect.center.y));
        }
        *zone = rect;
    }

    if (root.contains("tasks")) level.tasks = Tasks(root["tasks"]);

    if (root.contains("guide")) level.guide = Guide(root["guide"]);

    if (mainLevel) level.magnetMachine = Machine(Member(root, "", "magnetMachine"), "magnetMachine");

    if (root.contains("walls")) {
        const Json& walls = root["walls"];
        if (!walls.is_array()) Fail("walls", "an array", walls);
        // Runs before the loop, so an oversized list is refused without reading one wall. No walls
        // at all is allowed.
        CheckCount(walls, "walls", 0, LevelFile::kMaxWalls);
        const Where list("walls");
        for (size_t i = 0; i < walls.size(); ++i) {
            const Where where(list, i);
            Object(walls[i], where);
            OnlyKeys(walls[i], where, {"center", "size", "height"});
            LevelWall wall;
            // Rect() cannot read this entry, because its OnlyKeys() would refuse the "height" that
            // sits beside centre and size. The size limits are the same as there.
            wall.rect.center = Vector<2>(Member(walls[i], where, "center"), Join(where, "center"));
            wall.rect.size = Vector<2>(Member(walls[i], where, "size"), Join(where, "size"), 0.1, 1e4);
            if (walls[i].contains("height")) wall.height = Number(walls[i]["height"], Join(where, "height"), 0.1, 100);
            level.walls.push_back(wall);
        }
    }

    const Json& cars = Member(root, "", "cars");
    if (!cars.is_array()) Fail("cars", "an array", cars);
    // The list itself is required and must hold at least one car.
    CheckCount(cars, "cars", LevelFile::kMinCars, LevelFile::kMaxCars);
    const Where list("cars");
    for (size_t i = 0; i < cars.size(); ++i) {
        const Where where(list, i);
        LevelCar car = Car(cars[i], where);
        if (!level.lot.Contains(car.position)) {
            throw Fault(fmt::format("{}.position: ({}, {}) lies outside the lot", where.str(), car.position.x, car.position.y));
        }
        level.cars.push_back(car);
    }

    MachinesAndWorkers(root, level);

    // The game controller puts the player here in every level, so the lot must be laid out around it.
    if (!level.lot.Contains({level.playerStart.x, level.playerStart.z})) {
        throw Fault(fmt::format("playerStart: ({}, {}, {}) lies outside the lot", level.playerStart.x, level.playerStart.y,
                                level.playerStart.z));
    }
    return level;
}

}  // namespace

// Borders count as inside. A centre of (0, 0) and a size of (10, 4) give halves of 5 and 2, so (5,
// 2) is in and (5.1, 0) is out. The point's y is the ground's z.
bool LevelRect::Contains(glm::vec2 point) const {
    const glm::vec2 half = size * 0.5f;
    return point.x >= center.x - half.x && point.x <= center.x + half.x && point.y >= center.y - half.y &&
           point.y <= center.y + half.y;
}

// Two opposite corners are enough because both rectangles lie along the axes. In a 20 by 20 lot
// around 0, a 4 by 4 pad centred at (8, 0) has corners (6, -2) and (10, 2) and fits; at (9, 0) the
// corner (11, 2) does not.
bool LevelRect::Contains(const LevelRect& other) const {
    const glm::vec2 half = other.size * 0.5f;
    return Contains(other.center - half) && Contains(other.center + half);
}

// Fails in two stages, text that is not acceptable JSON and then a layout that breaks a rule, both
// ending in `error` and nullopt. On success `error` is left untouched, so callers should go by the
// result.
std::optional<LevelFile> LevelFile::Parse(const std::string& text, const std::string& fileName, std::string& error) {
    BoundedJson::Fault unreadable;
    const std::optional<Json> root =
        BoundedJson::Parse(text, JsonLimits{.maxBytes = LevelFile::kMaxFileBytes, .maxDepth = LevelFile::kMaxDepth}, unreadable);
    if (!root) {
        error = fmt::format("{}: not valid JSON: {}", fileName, unreadable.ToString());
        return std::nullopt;
    }
    try {
        return Level(*root);
    } catch (const Fault& fault) {
        error = fmt::format("{}: {}", fileName, fault.what());
    } catch (const Json::exception& jsonError) {
        // Catches errors the JSON library itself throws while the tree is read, so they too become
        // a message. Exceptions of other types pass on to the caller.
        error = fmt::format("{}: {}", fileName, jsonError.what());
    }
    return std::nullopt;
}

std::optional<LevelFile> LevelFile::Read(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be opened (missing or unreadable)", path.string());
        return std::nullopt;
    }
    // Read in chunks up to one past the bound, which is enough to refuse the file: a huge one is
    // never read whole, and a level of a few kilobytes does not clear megabytes for its text.
    std::string text;
    std::array<char, 64 * 1024> chunk;
    // Ends when the stream does or when the text holds 8388609 bytes, one more than the bound of
    // 8388608.
    while (in && text.size() <= kMaxFileBytes) {
        // The loop's condition keeps the remaining count at 1 or more, so a read never asks for
        // nothing.
        in.read(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), kMaxFileBytes + 1 - text.size())));
        // The last read usually comes up short and sets the stream's fail state, yet its bytes
        // count. A file of 100000 bytes arrives as 65536 and then 34464, appended before the loop
        // tests the stream again.
        text.append(chunk.data(), static_cast<size_t>(in.gcount()));
    }
    // An oversized text is not refused here but by the byte limit Parse() hands to BoundedJson. An
    // empty file goes the same way.
    return Parse(text, path.string(), error);
}

}  // namespace wl
