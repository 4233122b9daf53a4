// The hot core of a forming body: molten "_Color" (orange without one) swirling in time, brightest at the centre
// of the disc it shows.
uniform mat4 u_ViewProj;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform vec3 u_CameraPos;
uniform float u_Time;
uniform vec4 _Color;
uniform vec4 _Emission;

#ifdef VERTEX
in vec3 a_Position;
in vec3 a_Normal;
out vec3 v_World;
out vec3 v_Normal;
out vec3 v_Local;
void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  v_World = world.xyz;
  v_Normal = normalize(u_NormalMatrix * a_Normal);
  v_Local = a_Position;
  gl_Position = u_ViewProj * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_World;
in vec3 v_Normal;
in vec3 v_Local;
out vec4 o_Color;
float Hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
float Noise(vec3 p) {
  vec3 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
void main() {
  vec3 p = normalize(v_Local) * 3.0;
  // Molten currents: noise drifting through time, with finer cracks on top.
  float swirl = Noise(p + vec3(0.0, u_Time * 0.4, 0.0)) * 0.65 + Noise(p * 3.1 - vec3(u_Time * 0.3)) * 0.35;
  float facing = max(dot(normalize(v_Normal), normalize(u_CameraPos - v_World)), 0.0);
  vec3 lava = mix(vec3(0.9, 0.25, 0.05), vec3(1.0, 0.75, 0.3), swirl) * _Color.rgb;
  o_Color = vec4(lava * (0.55 + 0.65 * facing) + _Emission.rgb, 1.0);
}
#endif
