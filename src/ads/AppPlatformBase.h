#pragma once
// The base of the platform bridges: implements nothing of IPlatform, so every bridge
// (PlatformAndroid now, another platform's later) provides each operation itself.

#include "ads/IPlatform.h"

namespace crash {

class AppPlatformBase : public IPlatform {
 protected:
  AppPlatformBase() = default;
};

}  // namespace crash
