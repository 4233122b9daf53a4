// Line strips (the pull of a captured asteroid, radar marks): the colour along the strip, soft at both sides.
#include "include/Flat.glsl"

#ifdef FRAGMENT
void main() {
  float across = 1.0 - abs(v_UV.y * 2.0 - 1.0);
  o_Color = texture(u_Texture, v_UV) * v_Color * vec4(1.0, 1.0, 1.0, smoothstep(0.0, 0.5, across));
}
#endif
