#pragma once
// Registers the component types of the advertising code that files may name: VideoIcon (on
// form layouts) and NativeMsgReceiver (a scene may carry its own). Start-up calls it once
// (again is harmless).

namespace crash {

void RegisterAdComponents();

}  // namespace crash
