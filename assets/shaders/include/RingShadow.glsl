// The shadow a planet's ring casts on it. "_RingPlane" is the ring's plane through the planet's centre (its unit
// normal in xyz; w 0 when the planet has no ring) and "_RingSize" its inner and outer radius in world units (x, y).
// RingShadow(centre, l) is how much of the light from direction l reaches the fragment (1 all of it).
#include "include/RingBands.glsl"
uniform vec4 _RingPlane;
uniform vec4 _RingSize;

#ifdef FRAGMENT
float RingShadow(vec3 centre, vec3 l) {
  if (_RingPlane.w < 0.5) return 1.0;
  vec3 n = _RingPlane.xyz;
  float towards = dot(l, n);
  if (abs(towards) < 1e-4) return 1.0;
  float t = dot(centre - v_World, n) / towards;
  if (t <= 0.0) return 1.0;
  float d = length(v_World + l * t - centre);
  float r = (d - _RingSize.x) / max(_RingSize.y - _RingSize.x, 1e-4);
  if (r <= 0.0 || r >= 1.0) return 1.0;
  return 1.0 - 0.8 * RingCover(r, RingBands(r));
}
#endif
