/*
 * Draws a goal's badge from signed distances. Small shape functions tell how far a point lies from
 * an edge, Glyph joins them into one figure per GoalGlyph, and GoalIcons::Paint turns the
 * distances into soft pixel edges and colours. Ensure and EnsureHidden both go through
 * EnsureTexture, which paints when the shared texture library has no texture of that name and
 * otherwise reuses the one it finds.
 */
#include "game/goals/GoalIcons.h"

#include "engine/render/Texture.h"
#include "game/content/Pixels.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace game {
namespace {
namespace px = game::pixels;

glm::vec3 Rgb(std::uint32_t c) {
  return {static_cast<float>((c >> 16) & 0xff) / 255.0f, static_cast<float>((c >> 8) & 0xff) / 255.0f,
          static_cast<float>(c & 0xff) / 255.0f};
}

// Distances in the badge's units: the badge spans -1..1. Negative inside.
float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }
// half is half the width and height. Outside, the positive parts of d give the distance to the
// nearest side or corner; inside, both parts are negative and the larger one is the distance to
// the nearest side.
float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half) {
  const glm::vec2 d = glm::abs(p - c) - half;
  return glm::length(glm::max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f);
}
// width counts to both sides of r, so the line is twice as thick: r 0.5 with width 0.07 covers
// 0.43 to 0.57.
float Ring(glm::vec2 p, glm::vec2 c, float r, float width) { return std::abs(Circle(p, c, r)) - width; }
// A segment from a to b, width w.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float w) {
  const glm::vec2 pa = p - a, ba = b - a;
  // h is the nearest point's place along the segment, 0 at a and 1 at b; the clamp gives round
  // ends. a and b must differ, or this divides zero by zero.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - w;
}
float Union(float a, float b) { return std::min(a, b); }
// Takes b out of a: inside b, -b is positive, so the maximum puts the point outside.
float Cut(float a, float b) { return std::max(a, -b); }
// A chevron pointing along dir (+1 right, -1 left) at x.
float Chevron(glm::vec2 p, float x, float dir) {
  return Union(Segment(p, {x - 0.16f * dir, 0.2f}, {x + 0.08f * dir, 0.0f}, 0.06f),
               Segment(p, {x - 0.16f * dir, -0.2f}, {x + 0.08f * dir, 0.0f}, 0.06f));
}

// The glyph's signed distance at p (negative inside).
float Glyph(GoalGlyph glyph, glm::vec2 p) {
  using G = GoalGlyph;
  switch (glyph) {
  case G::planet:
    return Circle(p, {0, 0}, 0.42f);
  case G::star: {
    const float a = std::atan2(p.y, p.x) + px::kPi / 2.0f;
    // The edge swings between 0.2 and 0.48 five times a turn. Where atan2 jumps by a full turn,
    // 2.5 * a jumps by 5 pi, which only flips the cosine's sign, so abs closes the outline without
    // a seam.
    const float edge = 0.2f + 0.28f * std::pow(std::abs(std::cos(2.5f * a)), 4.0f);
    return glm::length(p) - edge;
  }
  case G::ring: {
    // Stretching y by 3.2 flattens the circle drawn in q to an ellipse, and the share of x tilts
    // it.
    const glm::vec2 q{p.x, (p.y + p.x * 0.25f) * 3.2f};
    // The 0.3 cut is larger than the 0.26 planet, so a thin gap parts the planet from the ring.
    return Union(Circle(p, {0, 0}, 0.26f), Cut(Ring(q, {0, 0}, 0.5f, 0.07f), Circle(p, {0, 0.02f}, 0.3f)));
  }
  case G::moon:
    return Cut(Circle(p, {0, 0}, 0.42f), Circle(p, {0.2f, 0.16f}, 0.36f));
  case G::level:
    return Union(Segment(p, {-0.32f, -0.05f}, {0.0f, 0.3f}, 0.09f),
                 Union(Segment(p, {0.32f, -0.05f}, {0.0f, 0.3f}, 0.09f), Segment(p, {0, 0.25f}, {0, -0.4f}, 0.09f)));
  case G::neutron:
    return Union(Circle(p, {0, 0}, 0.16f), Box(p, {0, 0}, {0.04f, 0.56f}));
  case G::blackHole: {
    const glm::vec2 q{p.x, p.y * 2.6f};
    return Union(Ring(q, {0, 0}, 0.5f, 0.12f), Ring(p, {0, 0}, 0.24f, 0.05f));
  }
  case G::orbits:
    return Union(Union(Ring(p, {0, 0}, 0.5f, 0.035f), Ring(p, {0, 0}, 0.3f, 0.035f)),
                 Union(Circle(p, {0, 0}, 0.11f), Circle(p, {0.3f, 0.0f}, 0.08f)));
  case G::twinStar:
    return Union(Circle(p, {-0.2f, 0.0f}, 0.2f), Circle(p, {0.22f, 0.04f}, 0.15f));
  case G::kinds:
    return Union(Union(Circle(p, {-0.26f, -0.16f}, 0.17f), Circle(p, {0.26f, -0.16f}, 0.17f)),
                 Circle(p, {0.0f, 0.26f}, 0.17f));
  case G::arcade: {
    const float body =
        Union(Segment(p, {0, 0.42f}, {-0.3f, -0.34f}, 0.07f), Segment(p, {0, 0.42f}, {0.3f, -0.34f}, 0.07f));
    return Union(body, Segment(p, {-0.22f, -0.16f}, {0.22f, -0.16f}, 0.07f));
  }
  case G::asteroid: {
    const float a = std::atan2(p.y, p.x);
    // Whole multiples of a make the wobbling outline meet itself where atan2 jumps from pi to -pi.
    const float edge = 0.34f + 0.05f * std::sin(5.0f * a) + 0.04f * std::sin(3.0f * a + 1.0f);
    return Union(glm::length(p) - edge, Circle(p, {0.44f, 0.36f}, 0.08f));
  }
  case G::target:
    return Union(Union(Ring(p, {0, 0}, 0.44f, 0.05f), Ring(p, {0, 0}, 0.24f, 0.05f)), Circle(p, {0, 0}, 0.08f));
  case G::pull:
    return Union(Circle(p, {-0.28f, 0.0f}, 0.16f), Union(Chevron(p, 0.12f, -1.0f), Chevron(p, 0.38f, -1.0f)));
  case G::push:
    return Union(Circle(p, {-0.3f, 0.0f}, 0.16f), Union(Chevron(p, 0.1f, 1.0f), Chevron(p, 0.36f, 1.0f)));
  case G::centre:
    return Cut(Circle(p, {0, 0}, 0.4f), Union(Segment(p, {-0.1f, 0.5f}, {0.06f, 0.05f}, 0.05f),
                                              Segment(p, {0.06f, 0.05f}, {-0.08f, -0.5f}, 0.05f)));
  case G::shield: {
    const float top = Box(p, {0, 0.12f}, {0.34f, 0.26f});
    const float point =
        Union(Segment(p, {-0.3f, -0.1f}, {0, -0.46f}, 0.04f), Segment(p, {0.3f, -0.1f}, {0, -0.46f}, 0.04f));
    // Fills the body between the slanted lines: the half width is 0.34 down to y = -0.14, then
    // shrinks to 0 at y = -0.46; at y = -0.3 it is 0.17.
    const float fill = std::max(std::abs(p.x) - (0.34f - 0.34f * std::clamp((-0.14f - p.y) / 0.32f, 0.0f, 1.0f)),
                                std::abs(p.y + 0.14f) - 0.32f);
    return Union(Union(top, point), fill);
  }
  case G::coin:
    return Cut(Circle(p, {0, 0}, 0.42f), Ring(p, {0, 0}, 0.28f, 0.04f));
  case G::photo:
    return Cut(Union(Box(p, {0, -0.04f}, {0.42f, 0.28f}), Box(p, {-0.16f, 0.28f}, {0.12f, 0.06f})),
               Ring(p, {0, -0.04f}, 0.16f, 0.05f));
  case G::preset:
    return Cut(Box(p, {0, 0}, {0.34f, 0.34f}), Segment(p, {-0.34f, 0.0f}, {0.34f, 0.0f}, 0.04f));
  case G::pages:
    return Union(Cut(Box(p, {-0.12f, 0.12f}, {0.24f, 0.28f}), Box(p, {-0.12f, 0.12f}, {0.17f, 0.21f})),
                 Box(p, {0.12f, -0.12f}, {0.24f, 0.28f}));
  case G::secret:
    // A square turned by 45 degrees; the factor 0.7071 undoes the stretch of the turn, so the size
    // stays true.
    return Cut(Box(glm::vec2{p.x + p.y, p.y - p.x} * 0.7071f, {0, 0}, {0.3f, 0.3f}), Circle(p, {0, 0}, 0.1f));
  }
  // Reached for a value outside the enumerators: far enough outside that an icon of the usual size
  // shows a bare badge.
  return 1.0f;
}
} // namespace

std::vector<std::uint8_t> GoalIcons::Paint(GoalGlyph glyph, std::uint32_t tint, int size) {
  const glm::vec3 colour = Rgb(tint);
  // One pixel in badge units, 2 / 64 = 0.03125 at the usual size; size must be positive. The
  // clamps below divide by it, so an edge fades over one pixel with 0.5 exactly on the line.
  const float pixel = 2.0f / static_cast<float>(size);
  return px::Paint(size, size, [&](float x, float y) {
    const glm::vec2 p{x * pixel - 1.0f, y * pixel - 1.0f};
    const float r = glm::length(p);
    // The badge: a deep disc with a lit rim in the goal's colour, and the glyph on it in a lighter shade.
    const float badge = std::clamp(0.5f - (r - 0.96f) / pixel, 0.0f, 1.0f);
    if (badge <= 0.0f) return glm::vec4(0.0f);
    glm::vec3 c = glm::mix(glm::vec3(0.05f, 0.07f, 0.16f), glm::vec3(0.12f, 0.16f, 0.3f), 0.5f + 0.5f * p.y);
    const float rim = std::clamp(0.5f - (std::abs(r - 0.88f) - 0.06f) / pixel, 0.0f, 1.0f);
    c = glm::mix(c, colour * 0.8f, rim);
    // Scaling p by 1.22 shrinks the glyph to about 0.82 of its size, clear of the rim. Dividing
    // the result by the same factor brings it back to badge units; without that the glyph's edge
    // would be sharper than one pixel.
    const float d = Glyph(glyph, p * 1.22f) / 1.22f;
    const float inside = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
    // Lit from the top left, as the game's bodies are.
    const glm::vec3 lit = glm::mix(colour, glm::vec3(1.0f), std::clamp(0.25f - 0.35f * (p.x - p.y), 0.0f, 0.6f));
    c = glm::mix(c, lit, inside);
    return glm::vec4(c, badge);
  });
}

namespace {
std::string EnsureTexture(const std::string& name, GoalGlyph glyph, std::uint32_t tint) {
  engine::TextureLibrary& library = engine::TextureLibrary::Shared();
  // The name alone decides: glyph and tint are not compared with the stored texture, so two rows
  // with the same id would share the first one's icon.
  if (library.Find(name)) return name;
  auto texture = std::make_shared<engine::Texture>(name);
  texture->SetMipmaps(false);
  texture->SetPixels(GoalIcons::kSize, GoalIcons::kSize, GoalIcons::Paint(glyph, tint));
  library.Add(texture);
  return name;
}
} // namespace

std::string GoalIcons::Ensure(const GoalRow& row) { return EnsureTexture(IconTexture(row), row.glyph, row.tint); }

std::string GoalIcons::EnsureHidden() { return EnsureTexture(kHiddenTexture, GoalGlyph::secret, 0x808898); }

} // namespace game
