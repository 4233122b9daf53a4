// Moons: "_Color" with a little procedural cratering, lit from "_Sun" (the planet's light source) with a soft
// terminator.
// The moons of a system are drawn in one call, each with its own colour, brightness and light source.
// @instanced _Color _Brightness _Sun
#include "include/SunDirection.glsl"
#include "include/LocalBody.glsl"
uniform vec4 _Color; // @default vec4(1.0)
uniform float _Brightness; // @default 1.0

#ifdef FRAGMENT
#include "include/Noise.glsl"
void main() {
  vec3 p = normalize(v_Local) * 4.0;
  float n = Noise(p) * 0.6 + Noise(p * 2.7) * 0.3 + Noise(p * 7.0) * 0.1;
  vec3 base = _Color.rgb * (0.7 + 0.5 * n) * (_Brightness > 0.0 ? _Brightness : 1.0);
  vec3 nn = normalize(v_Normal);
  vec3 toEye = normalize(u_CameraPos - v_World);
  vec3 l = SunDirection(toEye);
  float day = smoothstep(-0.1, 0.6, dot(nn, l));
  float rim = pow(1.0 - max(dot(nn, toEye), 0.0), 3.0);
  o_Color = vec4(base * (0.06 + 1.05 * day) + base * rim * 0.2 * day, 1.0);
}
#endif
