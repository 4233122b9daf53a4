// UI text: glyph coverage from the font atlas (read as white with the coverage as alpha) in the label's colours, slightly sharpened.
#include "include/Flat.glsl"

#ifdef FRAGMENT
void main() {
  float a = texture(u_Texture, v_UV).a;
  a = smoothstep(0.02, 0.85, a);
  o_Color = vec4(v_Color.rgb, v_Color.a * a);
}
#endif
