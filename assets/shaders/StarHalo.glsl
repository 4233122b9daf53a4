// The halo around a star (Sun asks for it): the glow texture in a colour between the star's bright "_Color1" and
// dark "_Color2", a little over full strength, added to what lies behind, its centre whitening.
// @texture StarGlow
#include "include/Flat.glsl"
uniform vec4 _Color1 = vec4(1.0, 0.9, 0.5, 1.0);
uniform vec4 _Color2 = vec4(1.0, 0.4, 0.1, 1.0);

#ifdef FRAGMENT
void main() {
  vec3 colour = mix(_Color1.rgb, _Color2.rgb, 0.35) * 1.05;
  float a = texture(u_Texture, v_UV).a * 0.85 * v_Color.a;
  o_Color = vec4(mix(colour, vec3(1.0), a * a * 0.25), a);
}
#endif
