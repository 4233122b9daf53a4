// A neutron star's beam: additive light in "_Color" (its alpha the strength). The bar runs along its local +y from
// 0 to 10; it is drawn as a soft round shaft whatever the bar's faces: each fragment measures how near the line of
// sight passes the bar's axis, so the shaft has a white-hot core and soft edges from every side. Strongest at the
// star, it fades and thins along its length, with pulses travelling outwards.
uniform mat4 u_ViewProj;
uniform mat4 u_Model;
uniform vec3 u_CameraPos;
uniform vec3 u_CameraForward;
uniform float u_Time;
uniform vec4 _Color; // @default vec4(1.0)

#ifdef VERTEX
in vec3 a_Position;
out vec3 v_World;
void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  v_World = world.xyz;
  gl_Position = u_ViewProj * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_World;
out vec4 o_Color;
void main() {
  vec3 origin = u_Model[3].xyz;
  vec3 axis = u_Model[1].xyz; // 1 unit of the bar's length
  float len = length(axis) * 10.0;
  vec3 dir = normalize(axis);
  float halfWidth = length(u_Model[0].xyz) * 0.06;
  // The closest approach of the line of sight through this fragment to the axis.
  // An orthographic camera (no w from depth in its projection) looks along its forward everywhere.
  bool parallel = abs(u_ViewProj[0][3]) + abs(u_ViewProj[1][3]) + abs(u_ViewProj[2][3]) < 1e-6;
  vec3 view = parallel ? normalize(u_CameraForward) : normalize(v_World - u_CameraPos);
  vec3 w0 = v_World - origin; // the line of sight through this fragment, from here
  float b = dot(view, dir), d = dot(view, w0), e = dot(dir, w0);
  float den = max(1.0 - b * b, 1e-5);
  float s = (b * e - d) / den; // along the view ray
  float along = clamp((e - b * d) / den, 0.0, len); // along the axis
  float miss = length(w0 + view * s - dir * along);
  if (1.0 - b * b < 1e-4) miss = length(cross(v_World - origin, dir));
  float at = along / max(len, 1e-4); // 0 at the star, 1 at the tip
  float width = halfWidth * mix(0.75, 1.0, at);
  float x = miss / max(width, 1e-5);
  float shaft = exp(-x * x * 1.3);
  float core = exp(-x * x * 9.0);
  float fade = pow(1.0 - at, 2.5);
  float pulse = 0.8 + 0.2 * sin(at * 40.0 - u_Time * 12.0);
  vec3 c = mix(mix(_Color.rgb, vec3(1.0), 0.25), vec3(1.0), core * (1.0 - at));
  o_Color = vec4(c, clamp(_Color.a * 2.2 * fade * pulse * (shaft * 0.8 + core * 0.7), 0.0, 1.0));
}
#endif
