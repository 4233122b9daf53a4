// Sprites in the scene (the background's stars, marks): the texture's frame times the sprite's colour.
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
  vec4 c = texture(u_Texture, v_UV) * v_Color;
  if (c.a <= 0.002) discard;
  o_Color = c;
}
#endif
