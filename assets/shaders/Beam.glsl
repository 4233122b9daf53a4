// A neutron star's beam: additive light in "_Color" (its alpha the strength), strongest at the star and fading
// along the beam, with a travelling shimmer. The bar runs along its local +y from 0 to 10.
uniform mat4 u_ViewProj;
uniform mat4 u_Model;
uniform float u_Time;
uniform vec4 _Color = vec4(1.0);

#ifdef VERTEX
in vec3 a_Position;
out float v_Along;
out float v_Across;
void main() {
  v_Along = clamp(a_Position.y / 10.0, 0.0, 1.0);
  v_Across = length(a_Position.xz) / 0.085;
  gl_Position = u_ViewProj * u_Model * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT
in float v_Along;
in float v_Across;
out vec4 o_Color;
void main() {
  float fade = pow(1.0 - v_Along, 1.5);
  float shimmer = 0.8 + 0.2 * sin(v_Along * 40.0 - u_Time * 12.0);
  vec3 c = mix(_Color.rgb, vec3(1.0), 0.35);
  o_Color = vec4(c, clamp(_Color.a * 2.5 * fade * shimmer, 0.0, 1.0));
}
#endif
