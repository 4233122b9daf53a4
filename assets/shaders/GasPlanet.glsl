// Gas planets: cloud bands that follow the planet's latitude, torn into streaks and eddies. The banded surface
// ("_MainTex": r band blend, g shade, b storms; its turbulence is made on the sphere, so the map has no seam and no
// pinched pole) blends the two colours "_GroundColor" and "_Color" with the contrast "_MainColorScale", times
// "_Brightness"; the bands fade into a haze towards the poles. Lit from "_Sun" with a soft terminator, darker towards the limb, a thin bright atmosphere at the
// lit rim and the shadow of its ring; "_Emission" at "_EmissionLevel" glows on the night side.
// @instanced _Color _GroundColor _Emission _Sun _RingPlane _RingSize _MainColorScale _Brightness _EmissionLevel
#include "include/SunDirection.glsl"
#include "include/RingShadow.glsl"
uniform vec4 _Color; // @default vec4(1.0)
uniform vec4 _GroundColor; // @default vec4(0.5, 0.5, 0.5, 1.0)
uniform float _MainColorScale; // @default 1.0
uniform float _Brightness; // @default 1.0
uniform vec4 _Emission;
uniform float _EmissionLevel;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST; // @default vec4(1.0, 1.0, 0.0, 0.0)

#ifdef VERTEX
in vec2 a_UV;
out vec2 v_UV;
void main() {
  PlaceBody();
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif

#ifdef FRAGMENT
in vec2 v_UV;
void main() {
  vec4 t = texture(_MainTex, v_UV);
  // Towards the poles the bands fade into an even haze, as on a real giant: seen from above a pole the planet
  // shows its hazy cap inside the outer bands rather than a target of rings.
  float polar = smoothstep(0.5, 0.92, abs(v_UV.y * 2.0 - 1.0));
  // Soft blending: the colours flow into each other across a band's edge rather than meeting in a hard line.
  float contrast = clamp(_MainColorScale, 0.05, 2.0) * 1.25 * (1.0 - 0.7 * polar);
  float blend = clamp(0.5 + (t.r - 0.5) * contrast, 0.0, 1.0);
  vec3 surface = mix(_GroundColor.rgb, _Color.rgb, blend);
  surface = mix(surface, mix(_Color.rgb, vec3(1.0), 0.4), t.b * 0.55 * (1.0 - polar)); // storms are pale swirls
  surface *= (0.7 + 0.4 * mix(t.g, 0.6, polar)) * _Brightness;

  vec3 n = normalize(v_Normal);
  vec3 toEye = normalize(u_CameraPos - v_World);
  vec3 l = SunDirection(toEye);
  float ndl = dot(n, l);
  float ndv = max(dot(n, toEye), 0.0);
  float day = smoothstep(-0.12, 0.55, ndl);
  float shade = RingShadow(v_BodyCentre, l);
  float limb = 0.55 + 0.45 * sqrt(ndv); // cloud tops darken towards the edge of the disc
  vec3 c = surface * (0.035 + (day + 0.12 * max(ndl, 0.0)) * shade) * limb;
  // A thin lit atmosphere at the rim, only where the light reaches.
  float rim = (1.0 - ndv) * (1.0 - ndv);
  rim *= rim;
  c += mix(_Color.rgb, vec3(0.75, 0.85, 1.0), 0.35) * rim * 0.5 * smoothstep(-0.2, 0.5, ndl) * shade;
  c += _Emission.rgb * _EmissionLevel * (1.0 - day) * (0.45 + 0.55 * t.r) * 0.8;
  c += _Emission.rgb * _EmissionLevel * rim * 0.4;
  o_Color = vec4(c, 1.0);
}
#endif
