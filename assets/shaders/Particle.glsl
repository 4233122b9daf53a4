// Particles (star glow and flares, thrust, sparks): the texture times each particle's colour, usually added.
// @texture StarGlow
#include "include/Flat.glsl"

#ifdef FRAGMENT
void main() {
  o_Color = texture(u_Texture, v_UV) * v_Color;
}
#endif
