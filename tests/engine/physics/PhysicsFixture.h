#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace tb::physics::test {

inline constexpr float kStep = 0.02f;
inline constexpr int kGroundLayer = 8;
inline constexpr int kBallLayer = 9;

// A quad of 2 × 2 units at y = 0 with UV (0,0) at (-1, -1) and (1,1) at (1, 1) in object space.
std::shared_ptr<Mesh> Quad();

// A world with physics, stepped one fixed step per frame.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest();

    // A 20 × 1 × 20 box whose top face is at y = top.
    GameObject& Ground(float top = 0, std::string name = "Ground");
    GameObject& MeshGround(std::shared_ptr<const Mesh> mesh, glm::vec3 position = glm::vec3(0),
                           glm::vec3 scale = glm::vec3(1), std::string name = "MeshGround");
    // A dynamic sphere of the given radius.
    GameObject& Ball(glm::vec3 position, float radius = 0.5f, std::string name = "Ball");
    Rigidbody& Body(GameObject& object) { return *object.GetComponent<Rigidbody>(); }

    void Steps(int count);
    // Steps until the body has been at rest for a while (at most 6 s).
    void Settle(Rigidbody& body);

    World world;
    PhysicsWorld& physics;
};

// Writes each contact call it receives as "<Kind>:<other object's name>", also into `outside` when
// given (for objects that will be destroyed).
class ContactJournal : public Component {
public:
    explicit ContactJournal(std::vector<std::string>* outside = nullptr) : _outside(outside) {}

    void OnCollisionEnter(const Collision& c) override { Note("Enter", c); }
    void OnCollisionStay(const Collision& c) override { Note("Stay", c); }
    void OnCollisionExit(const Collision& c) override { Note("Exit", c); }

    std::vector<std::string> Entries;
    std::vector<Collision> Calls;

private:
    void Note(const char* kind, const Collision& c) {
        Entries.push_back(std::string(kind) + ":" + c.Other->Name());
        Calls.push_back(c);
        if (_outside) _outside->push_back(Entries.back());
    }

    std::vector<std::string>* _outside;
};

}  // namespace tb::physics::test
