// The soft glow of a point light: the glow texture in the light's colour, added to what lies behind.
// @texture StarGlow
#include "include/Flat.glsl"

#ifdef FRAGMENT
void main() {
  vec4 t = texture(u_Texture, v_UV);
  float a = t.a * v_Color.a;
  // A hot centre: the middle of the halo whitens.
  o_Color = vec4(mix(v_Color.rgb, vec3(1.0), a * a * 0.25), a);
}
#endif
