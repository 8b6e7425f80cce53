#pragma once

#include "platform/framework/AssetLoadEventArgs.h"

namespace crash {

/// A data table could not be loaded; ErrorMessage says why.
class LoadDataTableFailureEventArgs final : public AssetLoadEventArgs<LoadDataTableFailureEventArgs> {};

}  // namespace crash
