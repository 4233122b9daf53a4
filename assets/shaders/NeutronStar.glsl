// A neutron star: a small, intensely bright sphere in "_Color" with a white-hot centre and a glowing limb.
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
void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  v_World = world.xyz;
  v_Normal = normalize(u_NormalMatrix * a_Normal);
  gl_Position = u_ViewProj * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_World;
in vec3 v_Normal;
out vec4 o_Color;
void main() {
  float facing = max(dot(normalize(v_Normal), normalize(u_CameraPos - v_World)), 0.0);
  vec3 tint = mix(vec3(0.6, 0.8, 1.0), _Color.rgb, 0.6);
  float pulse = 0.9 + 0.1 * sin(u_Time * 20.0);
  vec3 c = mix(tint * 1.4, vec3(1.0), pow(facing, 3.0)) * pulse + _Emission.rgb;
  o_Color = vec4(c, 1.0);
}
#endif
