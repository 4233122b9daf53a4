// The corona around a star (Sun asks for it): the soft glow texture in a colour between the star's bright "_Color1"
// and dark "_Color2", with streamers of hot gas reaching out of the limb that slowly turn and flicker, added to what
// lies behind, its centre whitening. The star's disc fills the middle third of the quad and hides the centre.
// @texture StarGlow
#include "include/Flat.glsl"
uniform float u_Time;
uniform vec4 _Color1; // @default vec4(1.0, 0.9, 0.5, 1.0)
uniform vec4 _Color2; // @default vec4(1.0, 0.4, 0.1, 1.0)

#ifdef FRAGMENT
float Hash2(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
float Noise2(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash2(i), Hash2(i + vec2(1, 0)), f.x), mix(Hash2(i + vec2(0, 1)), Hash2(i + vec2(1, 1)), f.x), f.y);
}
void main() {
  vec3 colour = mix(_Color1.rgb, _Color2.rgb, 0.35) * 1.05;
  vec2 d = v_UV * 2.0 - 1.0;
  float r = length(d);     // 0 centre, 1 the quad's edge; the limb lies at 1/3
  float above = max(r * 3.0 - 1.0, 0.0); // star radii above the limb
  // Streamers: noise around the limb (read on a circle, so it has no seam), stretched outwards and turning slowly.
  vec2 around = d / max(r, 1e-4);
  float turn = u_Time * 0.03;
  vec2 q = mat2(cos(turn), -sin(turn), sin(turn), cos(turn)) * around;
  float rays = Noise2(q * 3.5 + vec2(above * 0.6 - u_Time * 0.05, 7.0)) * 0.65 +
               Noise2(q * 9.0 + vec2(-above * 0.9 + u_Time * 0.08, 3.0)) * 0.35;
  float corona = exp(-above * (3.2 - 1.8 * rays)) * (0.55 + 0.6 * rays) * smoothstep(1.0, 0.75, r);
  float glow = texture(u_Texture, v_UV).a * 0.85;
  float a = clamp((glow * 0.75 + corona * 0.55) * v_Color.a, 0.0, 1.0);
  o_Color = vec4(mix(colour, vec3(1.0), a * a * 0.35), a);
}
#endif
