#pragma once
// Which playing voice gives way when a new one needs a channel and none is free. Shared by the
// audio back ends so headless runs drop the same sounds a device run drops.

#include <cstdint>
#include <span>

namespace crash {

/// What the choice looks at in one busy channel.
struct BusyVoice {
  int Priority = 0;
  /// Increases with every voice started; lower is older.
  std::uint64_t StartOrder = 0;
  /// Already fading out after a stop: it is going anyway, so it gives way first.
  bool FadingOut = false;
};

/// The index in `busy` of the voice a new voice of `priority` replaces: a fading-out voice if any,
/// else the lowest priority strictly below `priority`, the oldest among equals; -1 when every
/// voice is at least as important (the new voice is then not played).
int FindVoiceToReplace(std::span<const BusyVoice> busy, int priority);

}  // namespace crash
