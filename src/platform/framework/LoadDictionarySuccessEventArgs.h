#pragma once

#include "platform/framework/AssetLoadEventArgs.h"

namespace crash {

/// A dictionary has loaded.
class LoadDictionarySuccessEventArgs final : public AssetLoadEventArgs<LoadDictionarySuccessEventArgs> {};

}  // namespace crash
