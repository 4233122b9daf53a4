// What every shaded body has: its mesh placed by u_Model, normals turned by u_NormalMatrix, and the camera. The
// vertex stage calls PlaceBody() for the world position, the normal and the clip position; the fragment stage reads
// v_World and v_Normal, and the body's centre and scale in the world as v_BodyCentre and v_BodyScale (the fragment
// stage never reads u_Model itself: drawn as copies in one call, each copy's placement exists in the vertex stage
// only).
uniform mat4 u_ViewProj;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform vec3 u_CameraPos;

#ifdef VERTEX
in vec3 a_Position;
in vec3 a_Normal;
out vec3 v_World;
out vec3 v_Normal;
flat out vec3 v_BodyCentre;
flat out float v_BodyScale;
void PlaceBody() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  v_World = world.xyz;
  v_BodyCentre = u_Model[3].xyz;
  v_BodyScale = length(u_Model[0].xyz);
  v_Normal = normalize(u_NormalMatrix * a_Normal);
  gl_Position = u_ViewProj * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_World;
in vec3 v_Normal;
flat in vec3 v_BodyCentre;
flat in float v_BodyScale;
out vec4 o_Color;
#endif
