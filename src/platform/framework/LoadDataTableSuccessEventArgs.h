#pragma once

#include "platform/framework/AssetLoadEventArgs.h"

namespace crash {

/// A data table has loaded.
class LoadDataTableSuccessEventArgs final : public AssetLoadEventArgs<LoadDataTableSuccessEventArgs> {};

}  // namespace crash
