// What every shaded body has: its mesh placed by u_Model, normals turned by u_NormalMatrix, and the camera. The
// vertex stage calls PlaceBody() for the world position, the normal and the clip position; the fragment stage reads
// v_World and v_Normal.
uniform mat4 u_ViewProj;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform vec3 u_CameraPos;

#ifdef VERTEX
in vec3 a_Position;
in vec3 a_Normal;
out vec3 v_World;
out vec3 v_Normal;
void PlaceBody() {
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
#endif
