// The flat passes (sprites, particles, glows, lines, UI, text): a vertex carries its place, its UV into u_Texture
// and its colour, already in the frame u_ViewProj expects. The fragment stage reads v_UV and v_Color.
uniform mat4 u_ViewProj;
uniform sampler2D u_Texture;

#ifdef VERTEX
in vec3 a_Position;
in vec2 a_UV;
in vec4 a_Color;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  v_UV = a_UV;
  v_Color = a_Color;
  gl_Position = u_ViewProj * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
#endif
