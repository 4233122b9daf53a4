// The hot core of a forming body: molten "_Color" (orange without one) swirling in time, brightest at the centre
// of the disc it shows.
#include "include/LocalBody.glsl"
uniform float u_Time;
uniform vec4 _Color; // @default vec4(1.0)
uniform vec4 _Emission;

#ifdef FRAGMENT
#include "include/Noise.glsl"
void main() {
  vec3 p = normalize(v_Local) * 3.0;
  // Molten currents: noise drifting through time, with finer cracks on top.
  float swirl = Noise(p + vec3(0.0, u_Time * 0.4, 0.0)) * 0.65 + Noise(p * 3.1 - vec3(u_Time * 0.3)) * 0.35;
  float facing = max(dot(normalize(v_Normal), normalize(u_CameraPos - v_World)), 0.0);
  vec3 lava = mix(vec3(0.9, 0.25, 0.05), vec3(1.0, 0.75, 0.3), swirl) * _Color.rgb;
  o_Color = vec4(lava * (0.55 + 0.65 * facing) + _Emission.rgb, 1.0);
}
#endif
