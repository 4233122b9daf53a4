// Sprites in the scene (the background's stars, marks): the texture's frame times the sprite's colour.
// @texture StarGlow
#include "include/Flat.glsl"

#ifdef FRAGMENT
void main() {
  vec4 c = texture(u_Texture, v_UV) * v_Color;
  if (c.a <= 0.002) discard;
  o_Color = c;
}
#endif
