#pragma once
// The spawn record of every vehicle the player rides.

#include "data/EntityData.h"

namespace crash {

class MyPlayerData final : public EntityData {
 public:
  using EntityData::EntityData;
};

}  // namespace crash
