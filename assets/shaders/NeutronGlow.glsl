// The glow around a neutron star (NeutronStar asks for it): a white-hot core fading through the star's blue-white
// "_Color" into a wide soft halo, flickering fast, added to what lies behind. The star's disc is the middle
// twelfth of the quad.
// @texture StarGlow
#include "include/Flat.glsl"
uniform float u_Time;
uniform vec4 _Color; // @default vec4(1.0)

#ifdef FRAGMENT
void main() {
  float r = length(v_UV * 2.0 - 1.0) * 12.0; // in star radii
  float flicker = 0.92 + 0.08 * sin(u_Time * 20.0);
  float core = exp(-pow(max(r - 1.0, 0.0) / 0.9, 2.0));
  float halo = exp(-max(r - 1.0, 0.0) * 0.45) * 0.5 + exp(-max(r - 1.0, 0.0) * 0.15) * 0.12;
  float fade = smoothstep(12.0, 8.0, r);
  vec3 tint = mix(vec3(0.55, 0.75, 1.0), _Color.rgb, 0.5);
  vec3 c = mix(tint, vec3(1.0), core);
  float a = clamp((core + halo) * fade * flicker * v_Color.a, 0.0, 1.0);
  o_Color = vec4(c, a);
}
#endif
