/*
 * Moves a value over time: Update turns elapsed time into a factor, Sample clamps and eases it,
 * and the subclass's OnUpdate blends `from` and `to` and writes the result to the object. The
 * enabled flag doubles as the playing state, so a finished tween stops by disabling itself.
 * factor_ survives between plays, which lets Play turn a half-finished tween round without a jump.
 */
#include "uikit/Tweens.h"

#include "engine/core/Time.h"
#include "uikit/UIRect.h"
#include "uikit/UIWidget.h"

#include <algorithm>
#include <cmath>

namespace uikit {
namespace {
// Each curve maps 0 to 0 and 1 to 1, so the ends of a tween stay exact whichever method is set.
// EaseInOut gives 0.125 at t = 0.25 and 0.875 at 0.75; its halves meet at 0.5.
float Ease(UITweener::Method m, float t) {
  switch (m) {
  case UITweener::Method::Linear:
    return t;
  case UITweener::Method::EaseIn:
    return t * t;
  case UITweener::Method::EaseOut:
    return 1.0f - (1.0f - t) * (1.0f - t);
  case UITweener::Method::EaseInOut:
    return t < 0.5f ? 2 * t * t : 1.0f - 2 * (1.0f - t) * (1.0f - t);
  }
  return t;
}

// A tween already on the object is reused and keeps its method, ignoreTimeScale and onFinished;
// just the three fields below are reset.
template <typename T> T* Prepare(engine::Object& o, float duration) {
  T* t = o.GetComponent<T>();
  if (!t) t = o.AddComponent<T>();
  t->duration = duration;
  t->delay = 0.0f;
  t->style = UITweener::Style::Once;
  return t;
}
} // namespace

void UITweener::Play(bool forward) {
  // Only the sign of amountPerDelta_ is used, as the direction; the speed comes from duration.
  amountPerDelta_ = std::abs(amountPerDelta_) * (forward ? 1.0f : -1.0f);
  delayLeft_ = delay;
  SetEnabled(true);
  // With no duration the step is a full 1, so a Once tween reaches its end within this call unless
  // a delay is still running.
  if (duration <= 0.0f) Update();
}

void UITweener::ResetToBeginning() {
  factor_ = amountPerDelta_ < 0 ? 1.0f : 0.0f;
  Sample(factor_);
}

void UITweener::Finish() {
  factor_ = amountPerDelta_ < 0 ? 0.0f : 1.0f;
  Sample(factor_);
  SetEnabled(false);
}

void UITweener::Sample(float factor) {
  float f = std::clamp(factor, 0.0f, 1.0f);
  OnUpdate(Ease(method, f));
}

void UITweener::Update() {
  const float dt = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0.0f) return;
  }
  const float step = duration > 0.0f ? dt / duration : 1.0f;
  factor_ += step * (amountPerDelta_ < 0 ? -1.0f : 1.0f);
  if (style == Style::Loop) {
    // 1.3 wraps to 0.3, so the overshoot is carried into the next round.
    if (factor_ > 1.0f) factor_ -= std::floor(factor_);
  } else if (style == Style::PingPong) {
    if (factor_ > 1.0f) {
      // The overshoot is reflected: 1.2 becomes 0.8 and the direction flips.
      factor_ = 2.0f - factor_;
      amountPerDelta_ = -std::abs(amountPerDelta_);
    } else if (factor_ < 0.0f) {
      factor_ = -factor_;
      amountPerDelta_ = std::abs(amountPerDelta_);
    }
  }
  const bool done = style == Style::Once && (factor_ >= 1.0f || factor_ <= 0.0f);
  Sample(factor_);
  if (done) {
    factor_ = std::clamp(factor_, 0.0f, 1.0f);
    // Disabled before the callbacks run, so one that plays this same tween again leaves it
    // enabled.
    SetEnabled(false);
    auto callbacks = onFinished; // a callback may start another tween
    for (auto& cb : callbacks) cb();
  }
}

float TweenAlpha::value() const {
  const auto* r = object().GetComponent<UIRect>();
  return r ? r->alpha() : 1.0f;
}
void TweenAlpha::SetValue(float a) {
  if (auto* r = object().GetComponent<UIRect>()) r->SetAlpha(a);
}
void TweenAlpha::OnUpdate(float f) { SetValue(from + (to - from) * f); }
TweenAlpha* TweenAlpha::Begin(engine::Object& o, float duration, float alpha) {
  auto* t = Prepare<TweenAlpha>(o, duration);
  t->from = t->value();
  t->to = alpha;
  t->ResetToBeginning();
  t->PlayForward();
  return t;
}

glm::vec4 TweenColor::value() const {
  const auto* w = object().GetComponent<UIWidget>();
  return w ? w->color() : glm::vec4(1.0f);
}
void TweenColor::SetValue(const glm::vec4& c) {
  if (auto* w = object().GetComponent<UIWidget>()) w->SetColor(c);
}
void TweenColor::OnUpdate(float f) { SetValue(from + (to - from) * f); }
TweenColor* TweenColor::Begin(engine::Object& o, float duration, const glm::vec4& color) {
  auto* t = Prepare<TweenColor>(o, duration);
  t->from = t->value();
  t->to = color;
  t->ResetToBeginning();
  t->PlayForward();
  return t;
}

void TweenScale::OnUpdate(float f) { transform().SetLocalScale(from + (to - from) * f); }
TweenScale* TweenScale::Begin(engine::Object& o, float duration, const glm::vec3& scale) {
  auto* t = Prepare<TweenScale>(o, duration);
  t->from = o.transform().localScale();
  t->to = scale;
  t->ResetToBeginning();
  t->PlayForward();
  return t;
}

void TweenPosition::OnUpdate(float f) { transform().SetLocalPosition(from + (to - from) * f); }
TweenPosition* TweenPosition::Begin(engine::Object& o, float duration, const glm::vec3& position) {
  auto* t = Prepare<TweenPosition>(o, duration);
  t->from = o.transform().localPosition();
  t->to = position;
  t->ResetToBeginning();
  t->PlayForward();
  return t;
}

} // namespace uikit
