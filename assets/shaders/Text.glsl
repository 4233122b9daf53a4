// UI text: glyph coverage from the font atlas (read as white with the coverage as alpha) in the label's colours, slightly sharpened.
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
  float a = texture(u_Texture, v_UV).a;
  a = smoothstep(0.02, 0.85, a);
  o_Color = vec4(v_Color.rgb, v_Color.a * a);
}
#endif
