/*
 * Feeds the clock, the simulated bodies and the game's state into one running hash. Each value
 * changes the hash that the next one starts from, so the order of the calls and of the objects is
 * part of the result. Adding, dropping or reordering a value changes the digests, and recordings
 * that hold older ones no longer match.
 */
#include "app/StateHash.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <typeinfo>

#include "data/Constant.h"
#include "flow/GameBase.h"
#include "flow/GameEntry.h"
#include "flow/ProcedureMain.h"
#include "platform/engine/World.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/ProcedureMachine.h"
#include "platform/physics/RigidBody.h"
#include "ui/GameForm.h"

namespace crash {
namespace {

class Fnv1a {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) m_Hash = (m_Hash ^ p[i]) * 0x100000001b3ull;
  }
  // Hashes the raw bytes, so 0.0 and -0.0 differ. Pass plain scalars: padding inside a struct
  // would bring in arbitrary bytes, which is why vectors and rotations go in by component.
  template <class T> void Value(const T& value) { Bytes(&value, sizeof value); }
  void Text(std::string_view text) {
    // The length goes first, so "ab" then "c" hashes differently from "a" then "bc".
    Value(text.size());
    Bytes(text.data(), text.size());
  }
  void Vector(Vec3 v) { Value(v.x), Value(v.y), Value(v.z); }
  void Rotation(const Quat& q) { Value(q.x), Value(q.y), Value(q.z), Value(q.w); }
  std::uint64_t Result() const { return m_Hash; }

 private:
  std::uint64_t m_Hash = 0xcbf29ce484222325ull;
};

void HashBodies(const World& world, Fnv1a& hash) {
  for (const RigidBody* body : world.FindObjectsOfType<RigidBody>()) {
    if (!body->IsInSimulation()) continue;
    const Node& node = body->GetNode();
    hash.Text(body->Object().Name());
    hash.Vector(node.Position());
    hash.Rotation(node.Rotation());
    hash.Vector(body->Velocity());
    hash.Vector(body->AngularVelocity());
  }
}

void HashGame(const World& world, Fnv1a& hash) {
  for (const GameForm* form : world.FindObjectsOfType<GameForm>()) hash.Value(form->Timer());
  // Before the services are ready, the form clocks are the only game state there is to hash.
  if (!GameEntry::IsReady()) return;
  hash.Value(GameEntry::DataNode().Get<int>(Constant::DataNode::ReLifePointIndex, -1));
  const Procedure* procedure = GameEntry::Procedure().CurrentProcedure();
  // The type name's text is up to the compiler, so digests from builds by different compilers may
  // differ.
  hash.Text(procedure ? typeid(*procedure).name() : "");
  if (const auto* main = dynamic_cast<const ProcedureMain*>(procedure); main && main->CurrentGame())
    hash.Value(static_cast<int>(main->CurrentGame()->GameMode()));
}

}  // namespace

std::uint64_t StateHash::Of(const World& world) {
  Fnv1a hash;
  const Time& time = world.GetTime();
  hash.Value(time.FrameCount());
  hash.Value(time.GameTime());
  hash.Value(time.TimeScale());
  HashBodies(world, hash);
  HashGame(world, hash);
  return hash.Result();
}

std::string StateHash::Text(std::uint64_t hash) {
  // Sixteen digits and the terminator; 255 becomes 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace crash
