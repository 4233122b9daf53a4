// A quad placed by u_Model (a black hole's disc, the disc of gas around it); the fragment stage reads v_UV.
uniform mat4 u_ViewProj;
uniform mat4 u_Model;

#ifdef VERTEX
in vec3 a_Position;
in vec2 a_UV;
out vec2 v_UV;
void main() {
  v_UV = a_UV;
  gl_Position = u_ViewProj * u_Model * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 v_UV;
out vec4 o_Color;
#endif
