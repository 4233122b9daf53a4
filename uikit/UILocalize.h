#pragma once
// Shows a localisation key on the label of its object, in the current language, and follows language changes.
#include "engine/core/Behaviour.h"

#include <string>

namespace uikit {

class UILocalize : public engine::Behaviour {
public:
  const std::string& key() const { return key_; }
  void SetKey(std::string key);
  void OnEnable() override;
  void OnDisable() override;
  // Writes the text now.
  void Apply();

private:
  std::string key_;
  int listener_ = 0;
};

} // namespace uikit
