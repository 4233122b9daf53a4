// A planet's ring: fine bands across its width (the mesh's u runs from the inner to the outer edge) coloured
// between "_GroundColor" and "_Color" with the contrast "_MainColorScale", times "_Brightness", lit by the light
// source in "_Sun" on both faces, translucent.
// @cull off
// @instanced _Color _GroundColor _Sun _MainColorScale _Brightness
#include "include/Body.glsl"
uniform int u_HasSun;
uniform vec4 _Color = vec4(1.0);
uniform vec4 _GroundColor = vec4(0.5, 0.5, 0.5, 1.0);
uniform float _MainColorScale = 1.0;
uniform float _Brightness = 1.0;
uniform vec4 _Sun;

#ifdef VERTEX
in vec2 a_UV;
out float v_R;
void main() {
  PlaceBody();
  v_R = a_UV.x;
}
#endif

#ifdef FRAGMENT
in float v_R;
float Hash(float x) { return fract(sin(x * 127.1) * 43758.5453); }
float Noise(float x) {
  float i = floor(x), f = fract(x);
  return mix(Hash(i), Hash(i + 1.0), f * f * (3.0 - 2.0 * f));
}
void main() {
  float r = clamp(v_R, 0.0, 1.0);
  float bands = Noise(r * 24.0) * 0.6 + Noise(r * 70.0) * 0.3 + Noise(r * 160.0) * 0.1;
  float blend = clamp(0.5 + (bands - 0.5) * max(_MainColorScale, 0.05) * 2.0, 0.0, 1.0);
  vec3 c = mix(_GroundColor.rgb, _Color.rgb, blend) * _Brightness;
  float edge = smoothstep(0.0, 0.08, r) * smoothstep(1.0, 0.9, r);
  float gap = smoothstep(0.02, 0.05, abs(r - 0.62)); // one dark gap, like a real ring system
  float alpha = edge * gap * (0.35 + 0.6 * bands);
  vec3 n = normalize(v_Normal);
  vec3 l = u_HasSun != 0 ? normalize(_Sun.xyz - v_World) : vec3(0.0, 1.0, 0.0);
  float lit = 0.35 + 0.75 * abs(dot(n, l));
  o_Color = vec4(c * lit, alpha * _Color.a);
}
#endif
