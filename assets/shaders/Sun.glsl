// A star's surface, seamless on any sphere mesh: the frame of the animated plasma sprite sheet ("_MainTex" with the
// frame's scale and offset) is laid on the star three times, once along each axis of its own space, and blended by
// the surface's direction (no seam, no pinched pole); slowly boiling granulation cells (3D noise moving in time) sit
// on top. Coloured from the dark "_Color2" to the bright "_Color1", brighter towards the limb like a glowing ball of
// gas. It shines: a corona three diameters across (StarHalo) is drawn around it.
// @halo StarHalo 6
#include "include/LocalBody.glsl"
uniform float u_Time;
uniform vec4 _Color1 = vec4(1.0, 0.9, 0.5, 1.0);
uniform vec4 _Color2 = vec4(1.0, 0.4, 0.1, 1.0);
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);

#ifdef FRAGMENT
#include "include/Noise.glsl"
// The current frame of the sheet at a point of the frame (0-1 each way), kept half a texel inside the frame so that
// filtering never reaches the neighbouring frame.
float Frame(vec2 uv) {
  vec2 inset = 0.5 / vec2(textureSize(_MainTex, 0)) / max(_MainTex_ST.xy, vec2(1e-3));
  vec4 s = texture(_MainTex, clamp(uv, inset, 1.0 - inset) * _MainTex_ST.xy + _MainTex_ST.zw);
  return s.r * 0.8 + s.g * 0.2;
}
// One projection along an axis: a face's 2D position (-1..1) onto the whole frame, turned on the opposite face so
// the two faces do not mirror each other.
float Face(vec2 q, float side) { return Frame(0.5 + 0.48 * (side > 0.0 ? q : vec2(-q.y, q.x))); }
void main() {
  vec3 p = normalize(v_Local);
  vec3 w = pow(abs(p), vec3(4.0));
  w /= w.x + w.y + w.z;
  float plasma = Face(p.yz, p.x) * w.x + Face(p.zx, p.y) * w.y + Face(p.xy, p.z) * w.z;
  // Granulation: small bright cells parted by darker lanes, two layers drifting apart so the surface boils.
  float t = u_Time * 0.15;
  float g1 = Noise(p * 26.0 + vec3(t, -t * 0.7, t * 0.4));
  float g2 = Noise(p * 55.0 - vec3(t * 0.8, t * 1.3, -t));
  float cells = smoothstep(0.2, 0.8, g1 * 0.7 + g2 * 0.3);
  vec3 n = normalize(v_Normal);
  float facing = max(dot(n, normalize(u_CameraPos - v_World)), 0.0);
  vec3 hot = _Color1.rgb * 1.02 + vec3(0.04);
  vec3 cool = mix(_Color2.rgb, _Color1.rgb, 0.2);
  float heat = clamp(smoothstep(0.05, 0.8, plasma) * 0.9 + 0.12 + (cells - 0.5) * 0.18, 0.0, 1.0);
  vec3 c = mix(cool, hot, heat) * (0.94 + 0.12 * cells);
  // A hotter centre facing the viewer, and a limb that glows brighter and whiter.
  c += hot * pow(facing, 4.0) * 0.12;
  float limb = pow(1.0 - facing, 3.0);
  c = mix(c, hot * 1.25 + vec3(0.06), limb * 0.7);
  o_Color = vec4(c * _Color.rgb, 1.0);
}
#endif
