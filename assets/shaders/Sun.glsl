// A star's surface, seamless on any sphere mesh: the frame of the animated plasma sprite sheet ("_MainTex" with the
// frame's scale and offset: r plasma, g granulation) is laid on the star three times, once along each axis of its own
// space, and blended by the surface's direction (no seam, no pinched pole), so the plasma and its granulation cells
// boil as the sheet's frames run. Coloured from the dark "_Color2" to the bright "_Color1", brighter and whiter
// towards the limb like a glowing ball of gas. It shines: a corona three diameters across (StarHalo) is drawn
// around it.
// @halo StarHalo 6
#include "include/LocalBody.glsl"
uniform vec4 _Color1; // @default vec4(1.0, 0.9, 0.5, 1.0)
uniform vec4 _Color2; // @default vec4(1.0, 0.4, 0.1, 1.0)
uniform vec4 _Color; // @default vec4(1.0)
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST; // @default vec4(1.0, 1.0, 0.0, 0.0)

#ifdef FRAGMENT
// The current frame of the sheet at a point of the frame (0-1 each way), kept half a texel inside the frame so that
// filtering never reaches the neighbouring frame.
vec2 Frame(vec2 uv) {
  vec2 inset = 0.5 / vec2(textureSize(_MainTex, 0)) / max(_MainTex_ST.xy, vec2(1e-3));
  return texture(_MainTex, clamp(uv, inset, 1.0 - inset) * _MainTex_ST.xy + _MainTex_ST.zw).rg;
}
// One projection along an axis: a face's 2D position (-1..1) onto the whole frame, turned on the opposite face so
// the two faces do not mirror each other.
vec2 Face(vec2 q, float side) { return Frame(0.5 + 0.48 * (side > 0.0 ? q : vec2(-q.y, q.x))); }
void main() {
  vec3 p = normalize(v_Local);
  vec3 w = pow(abs(p), vec3(4.0));
  w /= w.x + w.y + w.z;
  vec2 sheet = Face(p.yz, p.x) * w.x + Face(p.zx, p.y) * w.y + Face(p.xy, p.z) * w.z;
  float plasma = sheet.x * 0.8 + sheet.y * 0.2;
  // Granulation: small bright cells parted by darker lanes.
  float cells = smoothstep(0.25, 0.75, sheet.y);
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
