// The glowing accretion disc around a black hole (the object turns it): spiral arms of hot gas in warm colours
// times "_Color", additive, leaving the centre dark.
// @cull off
#include "include/Quad.glsl"
uniform float u_Time;
uniform vec4 _Color; // @default vec4(1.0)

#ifdef FRAGMENT
void main() {
  vec2 d = v_UV - 0.5;
  float r = length(d) * 2.0;
  float a = atan(d.y, d.x);
  float arms = 0.5 + 0.5 * sin(a * 3.0 + log(max(r, 0.01)) * 7.0 - u_Time * 0.5);
  float band = smoothstep(0.34, 0.44, r) * (1.0 - smoothstep(0.7, 1.0, r));
  vec3 hot = mix(vec3(1.0, 0.45, 0.12), vec3(1.0, 0.9, 0.6), arms * (1.0 - r));
  float strength = band * (0.35 + 0.65 * arms);
  o_Color = vec4(hot * _Color.rgb, clamp(strength * _Color.a, 0.0, 1.0));
}
#endif
