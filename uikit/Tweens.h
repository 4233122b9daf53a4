#pragma once
// Tweens: a value moved from `from` to `to` over `duration` seconds after `delay`, once, looping or ping-pong.
// UI tweens run on unscaled time by default (menus animate while the game is paused). Begin(...) is the usual way
// in: it finds or adds the tween on the object, starts from the current value and plays forward.
//   TweenAlpha    the alpha of a widget or panel
//   TweenColor    the colour of a widget
//   TweenScale    the local scale of any object (also "scale to zero over a time" for game objects)
//   TweenPosition the local position of any object
#include "engine/core/Behaviour.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace uikit {

class UITweener : public engine::Behaviour {
public:
  enum class Style { Once, Loop, PingPong };
  enum class Method { Linear, EaseIn, EaseOut, EaseInOut };

  float duration = 1.0f;
  float delay = 0.0f;
  Style style = Style::Once;
  Method method = Method::Linear;
  bool ignoreTimeScale = true;
  // Called once when a Once tween reaches its end (in either direction).
  std::vector<std::function<void()>> onFinished;

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  // Back to the start value of the current direction, without playing.
  void ResetToBeginning();
  // Jumps to the end of the current direction.
  void Finish();
  float tweenFactor() const { return factor_; }
  bool isPlaying() const { return enabled(); }

  void Update() override;

protected:
  // Applies the value at factor f (0 = from, 1 = to).
  virtual void OnUpdate(float f) = 0;
  void Sample(float factor);

private:
  float factor_ = 0.0f;
  float amountPerDelta_ = 1.0f;
  float delayLeft_ = 0.0f;
};

class TweenAlpha : public UITweener {
public:
  float from = 1.0f, to = 1.0f;
  float value() const;
  void SetValue(float a);
  static TweenAlpha* Begin(engine::Object& o, float duration, float alpha);

protected:
  void OnUpdate(float f) override;
};

class TweenColor : public UITweener {
public:
  glm::vec4 from{1.0f}, to{1.0f};
  glm::vec4 value() const;
  void SetValue(const glm::vec4& c);
  static TweenColor* Begin(engine::Object& o, float duration, const glm::vec4& color);

protected:
  void OnUpdate(float f) override;
};

class TweenScale : public UITweener {
public:
  glm::vec3 from{1.0f}, to{1.0f};
  static TweenScale* Begin(engine::Object& o, float duration, const glm::vec3& scale);

protected:
  void OnUpdate(float f) override;
};

class TweenPosition : public UITweener {
public:
  glm::vec3 from{0.0f}, to{0.0f};
  static TweenPosition* Begin(engine::Object& o, float duration, const glm::vec3& position);

protected:
  void OnUpdate(float f) override;
};

} // namespace uikit
