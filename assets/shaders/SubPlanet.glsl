// Moons: "_Color" with a little procedural cratering, lit from "_Sun" (the planet's light source) with a soft
// terminator.
uniform mat4 u_ViewProj;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform vec3 u_CameraPos;
uniform int u_HasSun;
uniform vec4 _Color;
uniform vec4 _Sun;
uniform float _Brightness;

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
  vec3 p = normalize(v_Local) * 4.0;
  float n = Noise(p) * 0.6 + Noise(p * 2.7) * 0.3 + Noise(p * 7.0) * 0.1;
  vec3 base = _Color.rgb * (0.7 + 0.5 * n) * (_Brightness > 0.0 ? _Brightness : 1.0);
  vec3 nn = normalize(v_Normal);
  vec3 toEye = normalize(u_CameraPos - v_World);
  vec3 l = u_HasSun != 0 ? normalize(_Sun.xyz - v_World) : normalize(toEye + vec3(0.4, 0.9, 0.0));
  float day = smoothstep(-0.1, 0.6, dot(nn, l));
  float rim = pow(1.0 - max(dot(nn, toEye), 0.0), 3.0);
  o_Color = vec4(base * (0.06 + 1.05 * day) + base * rim * 0.2 * day, 1.0);
}
#endif
