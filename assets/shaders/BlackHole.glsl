// A black hole's disc (a quad facing the camera): the dark event horizon, a thin bright photon ring in "_Color"
// (bluish white without one) and a faint halo that fades to nothing at the quad's edge.
// @cull off
#include "include/Quad.glsl"
uniform vec4 _Color; // @default vec4(1.0)

#ifdef FRAGMENT
void main() {
  float r = length(v_UV - 0.5) * 2.0; // 0 centre, 1 the quad's inscribed circle
  float hole = 1.0 - smoothstep(0.5, 0.54, r);
  float ring = exp(-pow((r - 0.56) / 0.035, 2.0));
  float halo = exp(-pow((r - 0.56) / 0.22, 2.0)) * 0.35 * (1.0 - smoothstep(0.85, 1.0, r));
  vec3 tint = mix(vec3(0.75, 0.85, 1.0), _Color.rgb, 0.5);
  vec3 c = tint * (ring * 1.6 + halo);
  float a = clamp(hole + ring + halo, 0.0, 1.0);
  o_Color = vec4(a > 0.0 ? c / a * (1.0 - hole) : c, a);
}
#endif
