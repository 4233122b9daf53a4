// A star's surface: one frame of the animated plasma sprite sheet ("_MainTex" with the frame's scale and offset),
// coloured from the dark "_Color2" to the bright "_Color1", brighter towards the limb like a glowing gas ball. It
// shines: a halo three diameters across (StarHalo) is drawn around it.
// @halo StarHalo 6
#include "include/Body.glsl"
uniform float u_Time;
uniform vec4 _Color1 = vec4(1.0, 0.9, 0.5, 1.0);
uniform vec4 _Color2 = vec4(1.0, 0.4, 0.1, 1.0);
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);

#ifdef VERTEX
in vec2 a_UV;
out vec2 v_UV;
void main() {
  PlaceBody();
  v_UV = a_UV;
}
#endif

#ifdef FRAGMENT
in vec2 v_UV;
void main() {
  // The frame's part of the sheet; the sphere's u wraps inside the frame.
  vec2 uv = vec2(fract(v_UV.x), clamp(v_UV.y, 0.002, 0.998));
  vec4 s = texture(_MainTex, uv * _MainTex_ST.xy + _MainTex_ST.zw);
  float plasma = s.r * 0.8 + s.g * 0.2;
  vec3 n = normalize(v_Normal);
  float facing = max(dot(n, normalize(u_CameraPos - v_World)), 0.0);
  vec3 hot = _Color1.rgb * 1.05 + vec3(0.03);
  vec3 cool = mix(_Color2.rgb, _Color1.rgb, 0.45);
  vec3 c = mix(cool, hot, smoothstep(0.1, 0.85, plasma)) * 1.2;
  // A hotter centre facing the viewer, as a glowing ball of gas looks.
  c += hot * pow(facing, 3.0) * 0.25;
  // Limb: the edge glows in the bright colour.
  float limb = pow(1.0 - facing, 2.0);
  c = mix(c, hot * 1.15, limb * 0.5);
  c *= _Color.rgb;
  o_Color = vec4(c, 1.0);
}
#endif
