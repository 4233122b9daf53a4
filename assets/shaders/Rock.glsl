// The small rock pieces of forming bodies: a warm grey stone, lit like Standard, with a little grain.
#include "include/LitSurface.glsl"

#ifdef FRAGMENT
void main() {
  float grain = fract(sin(dot(floor(v_World * 40.0), vec3(12.9898, 78.233, 37.719))) * 43758.5453);
  vec3 base = vec3(0.58, 0.52, 0.46) * (0.85 + 0.15 * grain) * _Color.rgb * texture(_MainTex, v_UV).rgb * v_Color.rgb;
  o_Color = vec4(Lit(base), _Color.a);
}
#endif
