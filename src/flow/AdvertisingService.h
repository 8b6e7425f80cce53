#pragma once
// What the start-up procedures need of the advertising component: its initialisation once the
// language is known. The ads code provides the component; until it is registered with
// GameEntry, GameEntry::Ad() is null and start-up goes on without advertising.

namespace crash {

class AdvertisingService {
 public:
  virtual ~AdvertisingService() = default;
  /// Called by the launch procedure after the language has been applied.
  virtual void Init() = 0;
};

}  // namespace crash
