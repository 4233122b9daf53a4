// Particles (star glow and flares, thrust, sparks): the texture times each particle's colour, usually added.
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
void main() {
  o_Color = texture(u_Texture, v_UV) * v_Color;
}
#endif
