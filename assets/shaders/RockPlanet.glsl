// Rock planets: the cratered surface ("_MainTex": r height, g crater shading, b detail) and the land mask
// ("_TopMask"): where the mask rises above 1 - "_MainSize" lies the main land mass, coloured from "_GroundColor" in
// the lowlands to "_Color" on the heights around the height "_ColorShift"; the deep parts outside it glow from
// "_EmissionDeep" to "_Emission" at "_EmissionLevel". Lit from "_Sun", in the shadow of its rings.
// @instanced _Color _GroundColor _Emission _EmissionDeep _Sun _RingPlane _RingSize _MainSize _ColorShift _EmissionLevel
#include "include/SunDirection.glsl"
#include "include/RingShadow.glsl"
uniform vec4 _Color; // @default vec4(1.0)
uniform vec4 _GroundColor; // @default vec4(0.5, 0.5, 0.5, 1.0)
uniform float _MainSize; // @default 0.8
uniform float _ColorShift; // @default 0.5
uniform vec4 _Emission;
uniform vec4 _EmissionDeep;
uniform float _EmissionLevel;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST; // @default vec4(1.0, 1.0, 0.0, 0.0)
uniform sampler2D _TopMask;
uniform vec4 _TopMask_ST; // @default vec4(1.0, 1.0, 0.0, 0.0)

#ifdef VERTEX
in vec2 a_UV;
out vec2 v_UV;
out vec2 v_MaskUV;
void main() {
  PlaceBody();
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_MaskUV = a_UV * _TopMask_ST.xy + _TopMask_ST.zw;
}
#endif

#ifdef FRAGMENT
in vec2 v_UV;
in vec2 v_MaskUV;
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
  vec3 l = SunDirection(toEye);
  float ndl = dot(n, l);
  float day = smoothstep(-0.1, 0.5, ndl);
  vec3 surface = mix(low, ground, land);
  float shade = RingShadow(v_BodyCentre, l);
  vec3 c = surface * (0.05 + 1.1 * day * shade);
  float glow = (1.0 - land) * _EmissionLevel * 1.6;
  c += deep * glow * (0.55 + 0.45 * (1.0 - day));
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
  c += mix(_Color.rgb, vec3(0.7, 0.85, 1.0), 0.5) * rim * 0.3 * smoothstep(-0.3, 0.6, ndl);
  o_Color = vec4(c, 1.0);
}
#endif
