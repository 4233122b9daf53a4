// Where a body's light comes from: the light source in "_Sun" when the material has one, else a soft key light from
// above the camera. toEye is the unit vector from the fragment to the camera.
#include "include/Body.glsl"
uniform int u_HasSun;
uniform vec4 _Sun;

#ifdef FRAGMENT
vec3 SunDirection(vec3 toEye) {
  return u_HasSun != 0 ? normalize(_Sun.xyz - v_World) : normalize(toEye + vec3(0.4, 0.9, 0.0));
}
#endif
