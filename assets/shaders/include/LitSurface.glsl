// The plain lit surface of Standard and its kin: "_MainTex" (with its scale and offset) times the vertex colour, and
// Lit(base), which lights a surface colour from SunDirection with a soft wrap, adds the point lights, a faint rim and
// "_Emission".
#include "include/SunDirection.glsl"
uniform int u_PointCount;
uniform vec4 u_PointPos[8];
uniform vec4 u_PointColor[8];
uniform vec4 _Color; // @default vec4(1.0)
uniform vec4 _Emission;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST; // @default vec4(1.0, 1.0, 0.0, 0.0)

#ifdef VERTEX
in vec2 a_UV;
in vec4 a_Color;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  PlaceBody();
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_Color = a_Color;
}
#endif

#ifdef FRAGMENT
in vec2 v_UV;
in vec4 v_Color;
vec3 Lit(vec3 base) {
  vec3 n = normalize(v_Normal);
  vec3 toEye = normalize(u_CameraPos - v_World);
  vec3 l = SunDirection(toEye);
  float diffuse = max(dot(n, l), 0.0);
  float wrap = max(dot(n, l) * 0.5 + 0.5, 0.0);
  vec3 light = vec3(0.10, 0.11, 0.16) + vec3(1.0, 0.97, 0.92) * (diffuse * 0.85 + wrap * 0.2);
  for (int i = 0; i < u_PointCount; ++i) {
    vec3 d = u_PointPos[i].xyz - v_World;
    float fall = clamp(1.0 - length(d) / max(u_PointColor[i].w, 1e-3), 0.0, 1.0);
    light += u_PointColor[i].rgb * fall * fall * (max(dot(n, normalize(d)), 0.0) * 0.8 + 0.2);
  }
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
  return base * light + rim * 0.12 * base + _Emission.rgb;
}
#endif
