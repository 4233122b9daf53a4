// UI text: glyph coverage from the font atlas (its one channel, red) in the label's colours, slightly sharpened.
#include "include/Flat.glsl"

#ifdef FRAGMENT
void main() {
  float a = texture(u_Texture, v_UV).r;
  a = smoothstep(0.02, 0.85, a);
  o_Color = vec4(v_Color.rgb, v_Color.a * a);
}
#endif
