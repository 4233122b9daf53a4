// The rocks of belts and asteroid zones: "_Color", lit by the star the zone circles (the zone's own centre, or the
// light source in "_Sun" when the material has one). A rock seen against its star is backlit: its rim and its dust
// catch the star's light, so a belt crossing a star's face shows bright grains, never black specks.
#include "include/SunDirection.glsl"
uniform vec4 _Color; // @default vec4(1.0)

#ifdef VERTEX
flat out vec3 v_Centre;
void main() {
  PlaceBody();
  v_Centre = (u_Model * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
}
#endif

#ifdef FRAGMENT
flat in vec3 v_Centre;
void main() {
  vec3 n = normalize(v_Normal);
  vec3 toEye = normalize(u_CameraPos - v_World);
  vec3 l = normalize((u_HasSun != 0 ? _Sun.xyz : v_Centre) - v_World);
  float facing = dot(n, l);
  // How far the star lies behind the rock as the eye sees it.
  float behind = max(dot(-toEye, l), 0.0);
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 2.0);
  vec3 star = vec3(1.0, 0.93, 0.82);
  // A soft wrap: a grain a pixel or two across still shows, whichever side of it the eye sees.
  vec3 light = vec3(0.3, 0.31, 0.36) + star * (max(facing, 0.0) * 0.9 + (facing * 0.5 + 0.5) * 0.55) +
               star * pow(behind, 1.5) * (1.2 + 1.3 * rim);
  o_Color = vec4(_Color.rgb * light, 1.0);
}
#endif
