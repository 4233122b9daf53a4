// Rock planets: the cratered surface ("_MainTex": r height, g crater shading, b detail) and the land mask
// ("_TopMask"): where the mask rises above 1 - "_MainSize" lies the main land mass, coloured from "_GroundColor" in
// the lowlands to "_Color" on the heights around the height "_ColorShift"; the deep parts outside it glow from
// "_EmissionDeep" to "_Emission" at "_EmissionLevel". Lit from "_Sun".
uniform mat4 u_ViewProj;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform vec3 u_CameraPos;
uniform int u_HasSun;
uniform vec4 _Color;
uniform vec4 _GroundColor;
uniform float _MainSize;
uniform float _ColorShift;
uniform vec4 _Emission;
uniform vec4 _EmissionDeep;
uniform float _EmissionLevel;
uniform vec4 _Sun;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform sampler2D _TopMask;
uniform vec4 _TopMask_ST;

#ifdef VERTEX
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
out vec3 v_World;
out vec3 v_Normal;
out vec2 v_UV;
out vec2 v_MaskUV;
void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  v_World = world.xyz;
  v_Normal = normalize(u_NormalMatrix * a_Normal);
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_MaskUV = a_UV * _TopMask_ST.xy + _TopMask_ST.zw;
  gl_Position = u_ViewProj * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_World;
in vec3 v_Normal;
in vec2 v_UV;
in vec2 v_MaskUV;
out vec4 o_Color;
void main() {
  vec4 t = texture(_MainTex, v_UV);
  float mask = texture(_TopMask, v_MaskUV).r;
  float h = t.r;
  float edge = 1.0 - clamp(_MainSize, 0.0, 1.0);
  float land = smoothstep(edge - 0.04, edge + 0.04, mask + (h - 0.5) * 0.25);
  vec3 ground = mix(_GroundColor.rgb, _Color.rgb, smoothstep(_ColorShift - 0.15, _ColorShift + 0.15, h));
  ground *= 0.75 + 0.5 * t.g + 0.15 * (t.b - 0.5);
  vec3 deep = mix(_EmissionDeep.rgb, _Emission.rgb, smoothstep(0.3, 0.7, h));
  vec3 low = _GroundColor.rgb * 0.35 * (0.8 + 0.4 * t.g);
  vec3 n = normalize(v_Normal);
  vec3 toEye = normalize(u_CameraPos - v_World);
  vec3 l = u_HasSun != 0 ? normalize(_Sun.xyz - v_World) : normalize(toEye + vec3(0.4, 0.9, 0.0));
  float ndl = dot(n, l);
  float day = smoothstep(-0.1, 0.5, ndl);
  vec3 surface = mix(low, ground, land);
  vec3 c = surface * (0.05 + 1.1 * day);
  float glow = (1.0 - land) * _EmissionLevel * 1.6;
  c += deep * glow * (0.55 + 0.45 * (1.0 - day));
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
  c += mix(_Color.rgb, vec3(0.7, 0.85, 1.0), 0.5) * rim * 0.3 * smoothstep(-0.3, 0.6, ndl);
  o_Color = vec4(c, 1.0);
}
#endif
