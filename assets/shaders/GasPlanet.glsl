// Gas planets: the banded surface ("_MainTex": r band blend, g shade, b storms) coloured between "_GroundColor"
// and "_Color" with the contrast "_MainColorScale", times "_Brightness", lit from "_Sun" with a soft terminator and a
// bright atmosphere at the rim; "_Emission" at "_EmissionLevel" glows on the night side.
// @instanced _Color _GroundColor _Emission _Sun _MainColorScale _Brightness _EmissionLevel
#include "include/SunDirection.glsl"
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
void main() {
  PlaceBody();
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif

#ifdef FRAGMENT
in vec2 v_UV;
void main() {
  vec4 t = texture(_MainTex, v_UV);
  float blend = clamp(0.5 + (t.r - 0.5) * max(_MainColorScale, 0.05) * 1.6, 0.0, 1.0);
  vec3 surface = mix(_GroundColor.rgb, _Color.rgb, smoothstep(0.0, 1.0, blend));
  surface = mix(surface, mix(_Color.rgb, vec3(1.0), 0.45), t.b * 0.7); // storms are pale swirls
  surface *= (0.7 + 0.45 * t.g) * _Brightness;
  vec3 n = normalize(v_Normal);
  vec3 toEye = normalize(u_CameraPos - v_World);
  vec3 l = SunDirection(toEye);
  float ndl = dot(n, l);
  float day = smoothstep(-0.15, 0.45, ndl);
  vec3 c = surface * (0.06 + 1.05 * day + 0.15 * max(ndl, 0.0));
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 2.5);
  c += mix(_Color.rgb, vec3(0.8, 0.9, 1.0), 0.3) * rim * (0.15 + 0.55 * smoothstep(-0.3, 0.6, ndl));
  c += _Emission.rgb * _EmissionLevel * (1.0 - day) * (0.45 + 0.55 * t.r) * 0.8;
  c += _Emission.rgb * _EmissionLevel * rim * 0.5;
  o_Color = vec4(c, 1.0);
}
#endif
