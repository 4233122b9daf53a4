// Plain lit surfaces: asteroids and anything without a shader of its own. Lit by the light source in "_Sun" when
// the material has one, else by a soft key light from above the camera; point lights add their colour.
// Loose asteroids share one mesh and one material: they are drawn in one call.
// @instanced _Color
#include "include/LitSurface.glsl"

#ifdef FRAGMENT
void main() {
  vec3 base = _Color.rgb * texture(_MainTex, v_UV).rgb * v_Color.rgb;
  o_Color = vec4(Lit(base), _Color.a);
}
#endif
