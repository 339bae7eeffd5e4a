/*
 * The four contact hooks all pass through one formatter that appends to a single public vector, so
 * the order of the lines is the order in which the hooks were called. Tests read the vector
 * directly, count exact lines or filter by tag.
 */
#pragma once
// ContactLog: a test component that writes every contact it hears of as "Hook:otherTag".

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"

#include <algorithm>
#include <string>
#include <vector>

namespace wl::test {

class ContactLog : public Component {
public:
    std::vector<std::string> lines;

    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(Collision& collision) override { Note("CollisionEnter", *collision.collider); }
    void OnCollisionExit(Collision& collision) override { Note("CollisionExit", *collision.collider); }

    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
    /// The lines about colliders with this tag, in order.
    std::vector<std::string> About(const std::string& tag) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            // The size check comes first so that the subtractions cannot wrap below zero. The
            // colon check stops a tag from matching the tail of a longer one: "Car" finds
            // "TriggerEnter:Car" but not "TriggerEnter:RaceCar".
            if (line.size() > tag.size() && line.compare(line.size() - tag.size(), tag.size(), tag) == 0 &&
                line[line.size() - tag.size() - 1] == ':') {
                found.push_back(line);
            }
        }
        return found;
    }

private:
    void Note(const char* hook, Collider& other) { lines.push_back(std::string(hook) + ":" + other.gameObject().tag); }
};

}  // namespace wl::test
