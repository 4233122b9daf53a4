// The background of space behind the first camera: the clear colour (or a deep blue gradient for sky clears) with
// a sparse field of small stars that twinkle gently. Drawn as one triangle covering the viewport.
// @background
uniform vec4 u_Background;
uniform float u_Time;
uniform float u_Gradient;

#ifdef VERTEX
out vec2 v_Pos;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_Pos = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 v_Pos;
out vec4 o_Color;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Stars(vec2 frag, float cell, float density, float seed) {
  vec2 c = floor(frag / cell);
  float h = Hash(c + seed);
  if (h < 1.0 - density) return 0.0;
  vec2 centre = (c + 0.2 + 0.6 * vec2(Hash(c + seed + 1.7), Hash(c + seed + 3.1))) * cell;
  float d = length(frag - centre);
  float size = 0.6 + 1.2 * Hash(c + seed + 5.3);
  float twinkle = 0.75 + 0.25 * sin(u_Time * (1.0 + 2.0 * h) + h * 40.0);
  return exp(-d * d / (size * size)) * twinkle * (0.4 + 0.6 * Hash(c + seed + 7.9));
}
void main() {
  vec2 frag = gl_FragCoord.xy;
  vec3 c = u_Background.rgb;
  if (u_Gradient > 0.5) c = mix(vec3(0.004, 0.006, 0.02), vec3(0.02, 0.03, 0.08), 0.5 + 0.5 * v_Pos.y);
  float s = Stars(frag, 14.0, 0.06, 0.0) * 0.55 + Stars(frag, 37.0, 0.12, 9.0) * 0.9;
  vec3 tint = mix(vec3(0.75, 0.85, 1.0), vec3(1.0, 0.9, 0.75), Hash(floor(frag / 37.0)));
  o_Color = vec4(c + tint * s * 0.8, 1.0);
}
#endif
