#pragma once

#include "platform/framework/AssetLoadEventArgs.h"

namespace crash {

/// A configuration has loaded.
class LoadConfigSuccessEventArgs final : public AssetLoadEventArgs<LoadConfigSuccessEventArgs> {};

}  // namespace crash
