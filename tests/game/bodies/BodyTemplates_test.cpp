// The body templates made in code: each copy carries the behaviours of its kind and the children they look up,
// wired to each other, as a scene editor's prefab would.
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/bodies/BlackHoleControl.h"
#include "game/bodies/BodyTemplates.h"
#include "game/bodies/FormingPlanetControl.h"
#include "game/bodies/GasPlanetControl.h"
#include "game/bodies/NeutronStarBeam.h"
#include "game/bodies/NeutronStarControl.h"
#include "game/bodies/RockPlanetControl.h"
#include "game/bodies/SunControl.h"
#include "game/bodies/SunLight.h"
#include "game/contact/GravityField.h"
#include "game/contact/PlanetBody.h"
#include "game/generation/SolarTemplates.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/RingControl.h"
#include "game/model/SolarSystem.h"
#include "game/model/SubPlanetControl.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Copies each template with engine::Instantiate and inspects the copy as it stands, with no record
// applied and no frame run. The checks follow the references from the root's control component to
// its PlanetSystem, image, collider and field, and confirm that they lead to parts of the same
// copy. Two helpers cover what several kinds share, the collision part and the gravity field, and
// Draws tells whether an object has all it needs to be visible.
class BodyTemplatesTest : public ::testing::Test {
protected:
  engine::Engine engine_;
};

// Accepts null and answers false for it. A filter without a mesh also counts as not drawing, even
// when the renderer is there.
bool Draws(const engine::Object* o) {
  return o && o->GetComponent<engine::MeshRenderer>() && o->GetComponent<engine::MeshFilter>() &&
         o->GetComponent<engine::MeshFilter>()->sharedMesh();
}

// The collision part: a trigger sphere with a PlanetBody, known to the body's PlanetSystem.
void ExpectBody(const PlanetSystem& p) {
  // A failed ASSERT leaves only this helper, not the calling test. It does keep the lines below
  // from following an empty reference.
  ASSERT_TRUE(p.planetBody);
  ASSERT_TRUE(p.planetBody->sphere);
  EXPECT_TRUE(p.planetBody->sphere->isTrigger());
  // Being below the copy's own root proves that the reference was redirected when copying and does
  // not still point into the template.
  EXPECT_TRUE(p.planetBody->transform().IsChildOf(p.transform()));
  ASSERT_TRUE(p.image);
  EXPECT_TRUE(p.image->transform().IsChildOf(p.transform()));
}

// Checks a gravity field the way ExpectBody checks the collision part. The sphere must be a
// trigger, so that it reports bodies inside the field without pushing them away.
void ExpectField(const engine::Ref<GravityField>& g, const engine::Object& root) {
  ASSERT_TRUE(g);
  ASSERT_TRUE(g->sphere);
  EXPECT_TRUE(g->sphere->isTrigger());
  EXPECT_TRUE(g->transform().IsChildOf(root.transform()));
}

TEST_F(BodyTemplatesTest, ModelOrderAndNames) {
  const auto t = BodyTemplates();
  // Both the count and the order matter, because a template can be picked by its number: counting
  // from 0, number 5 is the forming planet. The assertion also guards the indexing in the loop
  // below.
  ASSERT_EQ(t.size(), 8u);
  const char* names[] = {"Sun",       "GasPlanet",     "RockPlanet",  "Ring",
                         "SubPlanet", "FormingPlanet", "NeutronStar", "BlackHole"};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(t[i].name(), names[i]);
    engine::Object* o = engine::Instantiate(t[i]);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name(), names[i]);
  }
}

TEST_F(BodyTemplatesTest, Star) {
  engine::Object* o = engine::Instantiate(SunTemplate());
  auto* c = o->GetComponent<SunControl>();
  auto* p = o->GetComponent<PlanetSystem>();
  ASSERT_TRUE(c && p);
  ExpectBody(*p);
  // The star's control and its PlanetSystem must share one image, otherwise scaling or capturing
  // through one would miss what the other shows.
  EXPECT_EQ(c->image.get(), p->image.get());
  EXPECT_TRUE(Draws(c->image.get()));
  EXPECT_EQ(c->myPlanet.get(), p);
  ExpectField(c->gravity, *o);
  for (auto* ps : {c->glow.get(), c->flares.get(), c->flares_big.get()}) {
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->object().activeSelf()); // switched on by CreateSun
  }
  // With a single cell the surface would have no second frame to change to.
  EXPECT_GT(c->columns * c->rows, 1);
}

TEST_F(BodyTemplatesTest, GasRockRingMoon) {
  engine::Object* gas = engine::Instantiate(GasPlanetTemplate());
  ExpectBody(*gas->GetComponent<PlanetSystem>());
  auto* gc = gas->GetComponent<GasPlanetControl>();
  ASSERT_NE(gc, nullptr);
  EXPECT_TRUE(Draws(gc->image.get()));
  // SunLight belongs on the image, since it writes the light's position into the material of that
  // object.
  EXPECT_NE(gc->image->GetComponent<SunLight>(), nullptr);

  engine::Object* rock = engine::Instantiate(RockPlanetTemplate());
  ExpectBody(*rock->GetComponent<PlanetSystem>());
  auto* rc = rock->GetComponent<RockPlanetControl>();
  ASSERT_NE(rc, nullptr);
  EXPECT_NE(rc->image->GetComponent<SunLight>(), nullptr);

  engine::Object* ring = engine::Instantiate(RingTemplate());
  EXPECT_NE(ring->GetComponent<RingControl>(), nullptr);
  // A ring has its mesh and its SunLight on the root itself, unlike the planets and the moon,
  // where both sit on an image.
  EXPECT_TRUE(Draws(ring));
  EXPECT_NE(ring->GetComponent<SunLight>(), nullptr);

  engine::Object* moon = engine::Instantiate(SubPlanetTemplate());
  auto* mc = moon->GetComponent<SubPlanetControl>();
  ASSERT_NE(mc, nullptr);
  ASSERT_TRUE(mc->image);
  EXPECT_TRUE(Draws(mc->image.get()));
  EXPECT_NE(mc->image->GetComponent<SunLight>(), nullptr);
}

TEST_F(BodyTemplatesTest, FormingBody) {
  engine::Object* o = engine::Instantiate(FormingPlanetTemplate());
  auto* f = o->GetComponent<FormingPlanetControl>();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->planet);
  EXPECT_EQ(&f->planet->object(), o); // PlanetUpgrade and the body's object are one
  ExpectBody(*f->planet);
  ASSERT_TRUE(f->image && f->core && f->referencePiece);
  EXPECT_TRUE(f->core->transform().IsChildOf(f->image->transform()));
  // The layers are not tested with Draws: they need a filter and a renderer to receive a merged
  // mesh, but no body has been loaded with mass yet.
  for (auto& layer : f->sub) {
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->transform().IsChildOf(f->image->transform()));
    EXPECT_NE(layer->GetComponent<engine::MeshFilter>(), nullptr);
    EXPECT_NE(layer->GetComponent<engine::MeshRenderer>(), nullptr);
  }
  EXPECT_FALSE(f->referencePiece->activeSelf()); // hidden
  // Although hidden, the reference piece needs a mesh, because the layer meshes are merged from
  // copies of it.
  EXPECT_TRUE(Draws(f->referencePiece.get()));
}

TEST_F(BodyTemplatesTest, NeutronStarAndBlackHole) {
  engine::Object* n = engine::Instantiate(NeutronStarTemplate());
  auto* nc = n->GetComponent<NeutronStarControl>();
  ASSERT_NE(nc, nullptr);
  ASSERT_TRUE(nc->planet);
  EXPECT_EQ(&nc->planet->object(), n);
  ExpectBody(*nc->planet);
  ExpectField(nc->gravity, *n);
  ASSERT_TRUE(nc->beam && nc->beamImage);
  // The beam behaviour sits on the very object that is turned to sweep the beams.
  EXPECT_EQ(&nc->beam->object(), nc->beamImage.get());
  // The link back to the control must lead to this copy's star, or the beam would act for another
  // one.
  EXPECT_EQ(nc->beam->control.get(), nc);
  ASSERT_TRUE(nc->beam->hitCollider);
  EXPECT_TRUE(nc->beam->hitCollider->isTrigger());
  for (auto& b : nc->beam->beamImage) {
    ASSERT_TRUE(b);
    EXPECT_TRUE(Draws(b.get()));
  }

  engine::Object* h = engine::Instantiate(BlackHoleTemplate());
  auto* hc = h->GetComponent<BlackHoleControl>();
  ASSERT_NE(hc, nullptr);
  ASSERT_TRUE(hc->planet);
  EXPECT_EQ(&hc->planet->object(), h);
  ExpectBody(*hc->planet);
  ExpectField(hc->gravity, *h);
  ASSERT_TRUE(hc->image && hc->rotateImage);
  EXPECT_TRUE(Draws(hc->image.get()));
  // Sitting below the image, the rotating part takes on the image's scale when the hole grows.
  EXPECT_TRUE(hc->rotateImage->transform().IsChildOf(hc->image->transform()));
}

TEST_F(BodyTemplatesTest, SolarSystemAndOrbit) {
  engine::Object* s = engine::Instantiate(SolarSystemTemplate());
  auto* solar = s->GetComponent<SolarSystem>();
  ASSERT_NE(solar, nullptr);
  // The solar system carries the template for its orbits with it, so the reference must survive
  // the copying.
  ASSERT_TRUE(solar->orbitTemplate);
  // Instantiates through the copy's own reference, which shows that it is usable and not merely
  // set.
  engine::Object* orbit = engine::Instantiate(solar->orbitTemplate);
  EXPECT_NE(orbit->GetComponent<PlanetOrbit>(), nullptr);
}

} // namespace
} // namespace game
