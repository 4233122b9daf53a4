// Rock planets: the cratered surface ("_MainTex": r height, g crater shading, b detail) and the land mask
// ("_TopMask"): where the mask rises above 1 - "_MainSize" lies the main land mass, coloured from "_GroundColor" in
// the lowlands to "_Color" on the heights around the height "_ColorShift"; outside it lie dark basins whose deepest
// parts glow from "_EmissionDeep" to "_Emission" at "_EmissionLevel" on the night side. The record's colours tint a
// palette of stone (pale highland rock, brown-grey lowlands, dark basalt), so any colour reads as rock. "_Age" (0 at
// level 1 towards 1) shows the planet's growth: sharper relief, richer colours and ice spreading from the poles and
// onto the heights. Lit from "_Sun", in the shadow of its rings.
// @instanced _Color _GroundColor _Emission _EmissionDeep _Sun _RingPlane _RingSize _MainSize _ColorShift _EmissionLevel _Age
#include "include/SunDirection.glsl"
#include "include/RingShadow.glsl"
uniform vec4 _Color; // @default vec4(1.0)
uniform vec4 _GroundColor; // @default vec4(0.5, 0.5, 0.5, 1.0)
uniform float _MainSize; // @default 0.8
uniform float _ColorShift; // @default 0.5
uniform vec4 _Emission;
uniform vec4 _EmissionDeep;
uniform float _EmissionLevel;
uniform float _Age; // @default 0.0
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
// A record colour as a tint of stone: mostly the stone's own shade, a little of the colour's hue.
vec3 Stone(vec3 colour, vec3 stone) {
  float l = dot(colour, vec3(0.3, 0.59, 0.11));
  return mix(stone * (0.7 + 0.5 * l), colour * stone * 1.6, 0.28);
}
void main() {
  float age = clamp(_Age, 0.0, 1.0);
  vec4 t = texture(_MainTex, v_UV);
  float mask = texture(_TopMask, v_MaskUV).r;
  float h = t.r;
  float crater = t.g - 0.5;
  float detail = t.b - 0.5;
  float edge = 1.0 - clamp(_MainSize, 0.0, 1.0);
  float land = smoothstep(edge - 0.04, edge + 0.04, mask + (h - 0.5) * 0.25);
  vec3 highland = Stone(_Color.rgb, vec3(0.66, 0.61, 0.54));
  vec3 lowland = Stone(_GroundColor.rgb, vec3(0.45, 0.40, 0.35));
  vec3 basin = Stone(_GroundColor.rgb, vec3(0.17, 0.165, 0.17));
  vec3 ground = mix(lowland, highland, smoothstep(_ColorShift - 0.15, _ColorShift + 0.15, h));
  // A young body is grey dust; its stone's colours come out as it grows.
  ground = mix(vec3(dot(ground, vec3(0.3, 0.59, 0.11))), ground, 0.45 + 0.55 * age);
  vec3 surface = mix(basin, ground, land);
  // Relief: the height field and the fine detail, shallow on a young body, sharp on an old one.
  float relief = (h - 0.5) * (0.5 + 1.1 * age) + detail * (0.25 + 0.45 * age);
  surface *= 1.0 + crater * 1.5 + relief * 0.55;
  // Ice: caps from the poles and frost on the heights, spreading as the planet grows.
  float lat = abs(v_UV.y * 2.0 - 1.0);
  float capEdge = 0.985 - 0.4 * age;
  float ice = smoothstep(capEdge, capEdge + 0.05, lat + (h - 0.5) * 0.3 + detail * 0.25);
  ice = max(ice, smoothstep(0.7, 0.76, h + detail * 0.3) * smoothstep(0.15, 0.6, age) * land);
  surface = mix(surface, vec3(0.84, 0.9, 0.97) * (0.92 + 0.5 * crater + 0.15 * detail), ice);

  vec3 n = normalize(v_Normal);
  vec3 toEye = normalize(u_CameraPos - v_World);
  vec3 l = SunDirection(toEye);
  float ndl = dot(n, l);
  float day = smoothstep(-0.08, 0.45, ndl);
  float shade = RingShadow(v_BodyCentre, l);
  vec3 c = surface * (0.04 + 1.15 * day * shade);
  // The basins' deepest parts glow faintly on the night side, as warm rock would.
  vec3 deep = mix(_EmissionDeep.rgb, _Emission.rgb, smoothstep(0.3, 0.7, h));
  float glow = (1.0 - land) * smoothstep(0.55, 0.3, h) * _EmissionLevel;
  c += deep * glow * 0.5 * (1.0 - day);
  // A thin haze at the lit rim, which the planet gathers as it grows.
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
  c += vec3(0.62, 0.72, 0.85) * rim * (0.08 + 0.22 * age) * smoothstep(-0.3, 0.6, ndl);
  o_Color = vec4(c, 1.0);
}
#endif
