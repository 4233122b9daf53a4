// The radial make-up of a planet's ring, shared by the ring itself and by the shadow it casts on its planet: r runs
// from the ring's inner edge (0) to its outer edge (1). RingBands gives the fine bands (0-1), RingCover how much of
// the light the ring stops there (0 clear, 1 solid).
// Plain arithmetic (no sine): far cheaper per pixel on a software renderer.
float RingHash(float x) {
  x = fract(x * 0.1031);
  x *= x + 33.33;
  x *= x + x;
  return fract(x);
}
float RingNoise(float x) {
  float i = floor(x), f = fract(x);
  return mix(RingHash(i), RingHash(i + 1.0), f * f * (3.0 - 2.0 * f));
}
float RingBands(float r) { return RingNoise(r * 24.0) * 0.6 + RingNoise(r * 70.0) * 0.3 + RingNoise(r * 160.0) * 0.1; }
float RingCover(float r, float bands) {
  float edge = smoothstep(0.0, 0.08, r) * smoothstep(1.0, 0.9, r);
  float gap = smoothstep(0.02, 0.05, abs(r - 0.62)); // one dark gap, like a real ring system
  return edge * gap * (0.35 + 0.6 * bands);
}
