#pragma once
// A row of the "UIForm" table: a form's layout asset, its UI group and how it opens.

#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace crash {

class DRUIForm final : public DataRowBase {
 public:
  static constexpr std::string_view TypeName = "DRUIForm";

  /// The layout's name, without folder or extension.
  const std::string& AssetName() const { return m_AssetName; }
  /// The UI group the form opens in.
  const std::string& UIGroupName() const { return m_UIGroupName; }
  /// Several instances of the form may be open at once.
  bool AllowMultiInstance() const { return m_AllowMultiInstance; }
  /// Opening the form pauses (and so hides) the forms it covers in its group.
  bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

  bool ParseDataRow(DataRowReader& reader) override;
  bool operator==(const DRUIForm&) const = default;

 private:
  std::string m_AssetName;
  std::string m_UIGroupName;
  bool m_AllowMultiInstance = false;
  bool m_PauseCoveredUIForm = false;
};

}  // namespace crash
