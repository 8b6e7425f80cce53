#pragma once

#include "platform/framework/AssetLoadEventArgs.h"

namespace crash {

/// A configuration could not be loaded; ErrorMessage says why.
class LoadConfigFailureEventArgs final : public AssetLoadEventArgs<LoadConfigFailureEventArgs> {};

}  // namespace crash
