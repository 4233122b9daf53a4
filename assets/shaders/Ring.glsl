// A planet's ring: fine bands across its width (the mesh's u runs from the inner to the outer edge) coloured
// between "_GroundColor" and "_Color" with the contrast "_MainColorScale" and lifted towards a pale sunlit tone,
// brighter with "_Brightness", lit by the light
// source in "_Sun" on both faces, translucent, and dark where its planet (a sphere of "_PlanetRadius" ring units at
// the ring's centre, half a unit when not set) stands between it and the light.
// @cull off
// @instanced _Color _GroundColor _Sun _MainColorScale _Brightness _PlanetRadius
#include "include/Body.glsl"
#include "include/RingBands.glsl"
uniform int u_HasSun;
uniform vec4 _Color; // @default vec4(1.0)
uniform vec4 _GroundColor; // @default vec4(0.5, 0.5, 0.5, 1.0)
uniform float _MainColorScale; // @default 1.0
uniform float _Brightness; // @default 1.0
uniform float _PlanetRadius; // @default 0.5
uniform vec4 _Sun;

#ifdef VERTEX
in vec2 a_UV;
out float v_R;
void main() {
  PlaceBody();
  v_R = a_UV.x;
}
#endif

#ifdef FRAGMENT
in float v_R;
void main() {
  float r = clamp(v_R, 0.0, 1.0);
  float bands = RingBands(r);
  float blend = clamp(0.5 + (bands - 0.5) * max(_MainColorScale, 0.05) * 2.0, 0.0, 1.0);
  // Ice and dust catch the light: the colours are lifted towards a pale sunlit tone, so a ring reads bright
  // against the sky whatever its colours.
  vec3 c = mix(mix(_GroundColor.rgb, _Color.rgb, blend), vec3(0.96, 0.93, 0.87), 0.35) * (0.6 + _Brightness);
  float alpha = min(1.0, RingCover(r, bands) * 1.2);
  vec3 n = normalize(v_Normal);
  vec3 l = u_HasSun != 0 ? normalize(_Sun.xyz - v_World) : vec3(0.0, 1.0, 0.0);
  float lit = 0.5 + 0.7 * abs(dot(n, l));
  if (u_HasSun != 0) {
    // The planet's shadow: the light's ray from here passes within the planet's radius of its centre.
    vec3 centre = v_BodyCentre;
    float radius = _PlanetRadius * v_BodyScale;
    float along = dot(centre - v_World, l);
    float miss = length(v_World + l * along - centre);
    float shade = along > 0.0 ? smoothstep(radius * 0.92, radius * 1.04, miss) : 1.0;
    lit = mix(0.12, lit, shade);
  }
  o_Color = vec4(c * lit, alpha * _Color.a);
}
#endif
