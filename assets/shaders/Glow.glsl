// The soft halo of a star or a point light: the glow texture in the light's colour, added to what lies behind.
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
  vec4 t = texture(u_Texture, v_UV);
  float a = t.a * v_Color.a;
  // A hot centre: the middle of the halo whitens.
  o_Color = vec4(mix(v_Color.rgb, vec3(1.0), a * a * 0.25), a);
}
#endif
