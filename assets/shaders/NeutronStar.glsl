// A neutron star: a small, intensely bright sphere in "_Color" with a white-hot centre and a glowing limb. It burns:
// a hot glow twelve diameters across (NeutronGlow) is drawn around it.
// @halo NeutronGlow 24
#include "include/Body.glsl"
uniform float u_Time;
uniform vec4 _Color; // @default vec4(1.0)
uniform vec4 _Emission;

#ifdef VERTEX
void main() { PlaceBody(); }
#endif

#ifdef FRAGMENT
void main() {
  float facing = max(dot(normalize(v_Normal), normalize(u_CameraPos - v_World)), 0.0);
  vec3 tint = mix(vec3(0.6, 0.8, 1.0), _Color.rgb, 0.6);
  float pulse = 0.9 + 0.1 * sin(u_Time * 20.0);
  vec3 c = mix(tint * 1.4, vec3(1.0), pow(facing, 3.0)) * pulse + _Emission.rgb;
  o_Color = vec4(c, 1.0);
}
#endif
