// Gas planets: cloud bands that follow the planet's latitude (its own y axis), torn by turbulence (3D noise on the
// planet's own surface, so there is no seam and no pinched pole). The banded surface ("_MainTex": r band blend,
// g shade, b storms) sets the bands' pattern and the storms; the two colours "_GroundColor" and "_Color" are blended
// by bands and noise with the contrast "_MainColorScale", times "_Brightness". Lit from "_Sun" with a soft
// terminator, darker towards the limb, a thin bright atmosphere at the lit rim and the shadow of its ring;
// "_Emission" at "_EmissionLevel" glows on the night side.
#include "include/SunDirection.glsl"
#include "include/RingShadow.glsl"
uniform vec4 _Color = vec4(1.0);
uniform vec4 _GroundColor = vec4(0.5, 0.5, 0.5, 1.0);
uniform float _MainColorScale = 1.0;
uniform float _Brightness = 1.0;
uniform vec4 _Emission;
uniform float _EmissionLevel;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);

#ifdef VERTEX
in vec2 a_UV;
out vec2 v_UV;
out vec3 v_Local;
void main() {
  PlaceBody();
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_Local = a_Position;
}
#endif

#ifdef FRAGMENT
#include "include/Noise.glsl"
in vec2 v_UV;
in vec3 v_Local;
void main() {
  vec3 p = normalize(v_Local);
  // Turbulence: noise stretched along the bands (fine across them, broad along them) shears the latitude into
  // streaks and eddies, weakening towards the poles.
  float s1 = Noise(vec3(p.x * 2.5, p.y * 13.0, p.z * 2.5) + vec3(3.1, 0.0, 7.7));
  float s2 = Noise(vec3(p.x * 7.0, p.y * 31.0, p.z * 7.0) + vec3(s1 * 2.5, 1.7, -s1));
  float warp = (s1 - 0.5) * 0.07 + (s2 - 0.5) * 0.035;
  float lat = clamp(p.y + warp * (1.0 - p.y * p.y), -1.0, 1.0);
  // The surface's band pattern is read at the torn latitude (along a band its u, so the poles never pinch the
  // turbulence); its storms where the planet's own uv puts them, faded out near the poles.
  float pole = smoothstep(0.97, 0.8, abs(p.y));
  vec4 t = texture(_MainTex, vec2(v_UV.x, 0.5 + asin(lat) / 3.14159265));
  vec4 spot = texture(_MainTex, v_UV);
  float zones = 0.5 + 0.3 * sin(lat * 11.0 + 0.9 * sin(lat * 4.3)) + 0.2 * sin(lat * 29.0 + 1.3);
  float bands = mix(zones, t.r, 0.6 * pole);
  float blend = clamp(0.5 + (bands - 0.5) * clamp(_MainColorScale, 0.05, 2.0) * 1.2 + (s2 - 0.5) * 0.3, 0.0, 1.0);
  vec3 surface = mix(_GroundColor.rgb, _Color.rgb, smoothstep(0.0, 1.0, blend));
  surface = mix(surface, mix(_Color.rgb, vec3(1.0), 0.4), spot.b * 0.55 * pole); // storms are pale swirls
  surface *= (0.84 + 0.28 * t.g) * (0.9 + 0.2 * s2) * _Brightness;

  vec3 n = normalize(v_Normal);
  vec3 toEye = normalize(u_CameraPos - v_World);
  vec3 l = SunDirection(toEye);
  float ndl = dot(n, l);
  float ndv = max(dot(n, toEye), 0.0);
  float day = smoothstep(-0.12, 0.55, ndl);
  float shade = RingShadow(u_Model[3].xyz, l);
  float limb = mix(0.55, 1.0, pow(ndv, 0.45)); // cloud tops darken towards the edge of the disc
  vec3 c = surface * (0.035 + (1.0 * day + 0.12 * max(ndl, 0.0)) * shade) * limb;
  // A thin lit atmosphere at the rim, only where the light reaches.
  float rim = pow(1.0 - ndv, 3.0);
  c += mix(_Color.rgb, vec3(0.75, 0.85, 1.0), 0.35) * rim * 0.45 * smoothstep(-0.2, 0.5, ndl) * shade;
  c += _Emission.rgb * _EmissionLevel * (1.0 - day) * (0.45 + 0.55 * bands) * 0.8;
  c += _Emission.rgb * _EmissionLevel * rim * 0.4;
  o_Color = vec4(c, 1.0);
}
#endif
