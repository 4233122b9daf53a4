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
void main() {
  vec3 p = normalize(v_Local);
  float swirl = 0.5 + 0.25 * sin(p.x * 9.0 + u_Time * 1.3) + 0.25 * sin(p.y * 11.0 - u_Time * 0.9 + p.z * 5.0);
  float facing = max(dot(normalize(v_Normal), normalize(u_CameraPos - v_World)), 0.0);
  vec3 lava = mix(vec3(0.9, 0.25, 0.05), vec3(1.0, 0.75, 0.3), swirl) * _Color.rgb;
  o_Color = vec4(lava * (0.55 + 0.65 * facing) + _Emission.rgb, 1.0);
}
#endif
