// UI sprites and panels: the sprite's texture times the vertex colour (which carries the widget's colour and alpha).
#include "include/Flat.glsl"

#ifdef FRAGMENT
void main() {
  o_Color = texture(u_Texture, v_UV) * v_Color;
}
#endif
