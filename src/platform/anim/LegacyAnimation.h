#pragma once
// A plain clip player: plays one named clip at a time on the bones below its object, without
// states or parameters. A clip that does not loop stops on its last frame and holds it.
// Clip events go to this object as messages.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/BoneBinding.h"
#include "platform/engine/Component.h"

namespace crash {

class LegacyAnimation : public Component {
 public:
  /// Clips to load when woken, through the world's AnimationAssets (Animations/<Name>.clip.json).
  std::vector<std::string> ClipNames;
  /// The clip Play() without a name plays, and the one played on enable when PlayAutomatically.
  std::string DefaultClip;
  bool PlayAutomatically = true;
  /// Playback speed (1: as authored; 0: frozen).
  float Speed = 1;

  /// Adds (or replaces, by name) a clip and binds its bones.
  void AddClip(std::shared_ptr<const AnimationClip> clip);
  const AnimationClip* GetClip(std::string_view name) const;
  std::size_t ClipCount() const { return m_Clips.size(); }

  /// Plays the clip from its start ("" plays DefaultClip); false, with a warning, for an unknown clip.
  bool Play(std::string_view name = {});
  /// Stops where it is; the bones keep their pose.
  void Stop();
  bool IsPlaying() const { return m_Playing != nullptr; }
  bool IsPlaying(std::string_view name) const { return m_Playing && m_Playing->Name == name; }
  /// Seconds into the playing clip (unwrapped for loops).
  float Time() const { return m_Time; }

  /// Advances by `deltaSeconds` of game time and poses the bones (Update calls it).
  void Advance(float deltaSeconds);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  std::string Owner() const;
  void Rebind();

  std::vector<std::shared_ptr<const AnimationClip>> m_Clips;
  BoneBinding m_Binding;
  const AnimationClip* m_Playing = nullptr;
  float m_Time = 0;
};

}  // namespace crash
