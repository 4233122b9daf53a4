// A body whose fragments also read v_Local: the mesh position before u_Model places it, so patterns stay on the
// surface as the body turns.
#include "include/Body.glsl"

#ifdef VERTEX
out vec3 v_Local;
void main() {
  PlaceBody();
  v_Local = a_Position;
}
#endif

#ifdef FRAGMENT
in vec3 v_Local;
#endif
