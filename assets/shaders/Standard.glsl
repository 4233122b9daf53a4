// Plain lit surfaces: asteroids and anything without a shader of its own. Lit by the light source in "_Sun" when
// the material has one, else by a soft key light from above the camera; point lights add their colour.
uniform mat4 u_ViewProj;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform vec3 u_CameraPos;
uniform int u_HasSun;
uniform int u_PointCount;
uniform vec4 u_PointPos[4];
uniform vec4 u_PointColor[4];
uniform vec4 _Color;
uniform vec4 _Sun;
uniform vec4 _Emission;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;

#ifdef VERTEX
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
in vec4 a_Color;
out vec3 v_World;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  v_World = world.xyz;
  v_Normal = normalize(u_NormalMatrix * a_Normal);
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_Color = a_Color;
  gl_Position = u_ViewProj * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_World;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() {
  vec3 n = normalize(v_Normal);
  vec3 toEye = normalize(u_CameraPos - v_World);
  vec3 l = u_HasSun != 0 ? normalize(_Sun.xyz - v_World) : normalize(toEye + vec3(0.4, 0.9, 0.0));
  float diffuse = max(dot(n, l), 0.0);
  float wrap = max(dot(n, l) * 0.5 + 0.5, 0.0);
  vec3 base = _Color.rgb * texture(_MainTex, v_UV).rgb * v_Color.rgb;
  vec3 light = vec3(0.10, 0.11, 0.16) + vec3(1.0, 0.97, 0.92) * (diffuse * 0.85 + wrap * 0.2);
  for (int i = 0; i < u_PointCount; ++i) {
    vec3 d = u_PointPos[i].xyz - v_World;
    float fall = clamp(1.0 - length(d) / max(u_PointColor[i].w, 1e-3), 0.0, 1.0);
    light += u_PointColor[i].rgb * fall * fall * (max(dot(n, normalize(d)), 0.0) * 0.8 + 0.2);
  }
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
  vec3 c = base * light + rim * 0.12 * base + _Emission.rgb;
  o_Color = vec4(c, _Color.a);
}
#endif
