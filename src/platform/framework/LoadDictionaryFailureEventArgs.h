#pragma once

#include "platform/framework/AssetLoadEventArgs.h"

namespace crash {

/// A dictionary could not be loaded; ErrorMessage says why.
class LoadDictionaryFailureEventArgs final : public AssetLoadEventArgs<LoadDictionaryFailureEventArgs> {};

}  // namespace crash
