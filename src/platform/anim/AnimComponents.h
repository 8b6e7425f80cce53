#pragma once
// Registers the animation layer's component types and their file fields with the
// ComponentRegistry: SkinnedMeshRenderer, Animator, LegacyAnimation. Start-up calls it once.

namespace crash {

void RegisterAnimComponents();

}  // namespace crash
