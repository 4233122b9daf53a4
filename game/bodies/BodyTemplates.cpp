/*
 * Builds the eight body prefabs, each as a function that fills a root object with behaviours,
 * child objects and the references between them. Helpers make the recurring parts: meshes,
 * materials, the trigger sphere of a body and the gravity field with its drain. Meshes are built
 * on first use and then shared, while a new material is made wherever MakeMaterial is called. The
 * fields wired here are what the behaviours work through later, so a child that is renamed, moved
 * or left out affects the behaviour that holds it.
 */
#include "game/bodies/BodyTemplates.h"

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/bodies/BlackHoleControl.h"
#include "game/bodies/DamageField.h"
#include "game/bodies/FormingPlanetControl.h"
#include "game/bodies/GasPlanetControl.h"
#include "game/bodies/NeutronStarBeam.h"
#include "game/bodies/NeutronStarControl.h"
#include "game/bodies/RingShadow.h"
#include "game/bodies/RockPlanetControl.h"
#include "game/bodies/SunControl.h"
#include "game/bodies/SunLight.h"
#include "game/contact/GravityField.h"
#include "game/contact/PlanetBody.h"
#include "game/model/PlanetSystem.h"
#include "game/model/RingControl.h"
#include "game/model/SubPlanetControl.h"

#include <glm/gtc/matrix_transform.hpp>

namespace game {

namespace {

using engine::Material;
using engine::Mesh;
using engine::Object;

// Meshes and template materials are shared by every copy; each body's behaviour works on its renderer's own copy
// of the material.
const std::shared_ptr<Mesh>& BodySphere() {
  // Diameter 1 at scale 1; far bodies are drawn with coarser spheres of the same layout.
  static const auto mesh = [] {
    // The lambda runs once, on the first call, so the sphere and its three coarser levels are
    // built a single time and later calls return the same pointer. All levels keep radius 0.5, so
    // a body does not change size when the level switches.
    auto m = engine::MeshGen::Sphere(0.5f, 32, 16);
    m->SetDetailLevels({{engine::MeshGen::Sphere(0.5f, 24, 12), 220.0f},
                        {engine::MeshGen::Sphere(0.5f, 16, 8), 90.0f},
                        {engine::MeshGen::Sphere(0.5f, 12, 6), 36.0f}});
    return m;
  }();
  return mesh;
}
// Has the same diameter as BodySphere but at most 16 by 8 segments, for parts that are drawn
// small: the moon's image at scale 0.2 and the forming body's core at 0.35.
const std::shared_ptr<Mesh>& SmallSphere() {
  static const auto mesh = [] {
    auto m = engine::MeshGen::Sphere(0.5f, 16, 8);
    m->SetDetailLevels({{engine::MeshGen::Sphere(0.5f, 12, 6), 48.0f}, {engine::MeshGen::Sphere(0.5f, 8, 4), 12.0f}});
    return m;
  }();
  return mesh;
}
// The rocks a forming body gathers, hundreds to a layer and a few pixels each: pebbles of six corners (a little
// larger than the chipped rock they stand for, to cover as many pixels).
const std::shared_ptr<Mesh>& RockPiece() {
  // One fixed shape is enough, because CreateSubImage gives each copy its own position and random
  // turn before baking it into a layer.
  static const auto mesh = engine::MeshGen::Pebble(0.056f, 7u, 0.35f);
  return mesh;
}
const std::shared_ptr<Mesh>& RingDisc() {
  // Outer radius 1 at scale 1; a far ring is drawn with fewer segments.
  static const auto mesh = [] {
    // The levels keep the radii 0.6 and 1.0 and only halve the segments, 96 to 48 to 24, so the
    // band stays equally wide at any distance.
    auto m = engine::MeshGen::Ring(0.6f, 1.0f, 96, true);
    m->SetDetailLevels(
        {{engine::MeshGen::Ring(0.6f, 1.0f, 48, true), 160.0f}, {engine::MeshGen::Ring(0.6f, 1.0f, 24, true), 48.0f}});
    return m;
  }();
  return mesh;
}
// A flat quad of one by one without detail levels; the black hole uses it twice, for the disc and
// for the spinning part.
const std::shared_ptr<Mesh>& Disc() {
  static const auto mesh = engine::MeshGen::Quad(1.0f, 1.0f);
  return mesh;
}
// One beam: a thin bar from the star outwards along the beam object's +y, ten units long at scale 1.
const std::shared_ptr<Mesh>& BeamBar() {
  // The scale applies to the cube before the translation: its y range of -0.5 to 0.5 becomes -5 to
  // 5, and the shift by 5 makes that 0 to 10, so the bar starts at the star's centre. In the other
  // order the shift would be stretched too and the bar's middle would land at 50.
  static const auto mesh =
      Mesh::Combine({{engine::MeshGen::Cube(1.0f),
                      glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0, 5, 0)), glm::vec3(0.12f, 10.0f, 0.12f))}},
                    "NeutronBeam");
  return mesh;
}

// Each call makes a new material, so parts meant to share one, such as the two beams or the five
// layers, must be handed the same pointer. Without a texture name _MainTex is left unset.
std::shared_ptr<Material> MakeMaterial(const char* name, const char* shader, engine::BlendMode blend,
                                       const char* mainTexture = nullptr) {
  auto m = std::make_shared<Material>(shader, blend);
  m->SetName(name);
  m->SetColor("_Color", glm::vec4(1.0f));
  if (mainTexture) m->SetTexture("_MainTex", engine::TextureLibrary::Shared().Get(mainTexture));
  return m;
}

// The parent is given at creation, so local scales and angles set afterwards are relative to it.
Object* Child(Object& parent, const char* name) { return engine::CreateObject(name, &parent.transform()); }

// Adds the filter and renderer pair that drawing needs, both pointing at the shared mesh and
// material; nothing is copied here. Code that wants to recolour a single body goes through
// OwnMaterial instead.
engine::MeshRenderer* Draw(Object& o, const std::shared_ptr<Mesh>& mesh, std::shared_ptr<Material> material) {
  o.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  auto* r = o.AddComponent<engine::MeshRenderer>();
  r->SetSharedMaterial(std::move(material));
  return r;
}

// The collision part every body carries: a trigger sphere the size of the body.
PlanetBody* AddBody(Object& root, float radius) {
  // The collider and the PlanetBody must sit on the same object, because DamageField finds the
  // body with GetComponent on the object of the collider it is given. The radius is a starting
  // value: code such as ConfigPlanetSize changes it later through the sphere reference stored
  // here.
  Object* body = Child(root, "Body");
  auto* sphere = body->AddComponent<engine::SphereCollider>();
  sphere->SetTrigger(true);
  sphere->SetRadius(radius);
  auto* pb = body->AddComponent<PlanetBody>();
  pb->sphere = sphere;
  return pb;
}

// The own gravity field of a star, neutron star or black hole; it also drains the stars of other systems inside.
GravityField* AddGravity(Object& root) {
  // The GravityField is added before the DamageField, so both the assignment here and the lookup
  // in DamageField::Awake lead to the same field. No radius is set here.
  Object* field = Child(root, "GravityField");
  auto* sphere = field->AddComponent<engine::SphereCollider>();
  sphere->SetTrigger(true);
  auto* g = field->AddComponent<GravityField>();
  g->sphere = sphere;
  field->AddComponent<DamageField>()->field = g;
  return g;
}

// A star's particle system, inactive until the star is set up.
engine::ParticleSystem* AddParticles(Object& root, const char* name, float minSize, float maxSize, float rate,
                                     float lifetime, float speed, float radius) {
  Object* o = Child(root, name);
  auto* p = o->AddComponent<engine::ParticleSystem>();
  // The lifetime and speed arguments are upper ends: the lower ends are 70% and 50% of them. The
  // flares, given 1.5 and 0.25, live 1.05 to 1.5 seconds and start at a speed of 0.125 to 0.25.
  p->main.startSize = engine::MinMaxFloat(minSize, maxSize);
  p->main.startLifetime = engine::MinMaxFloat(lifetime * 0.7f, lifetime);
  p->main.startSpeed = engine::MinMaxFloat(speed * 0.5f, speed);
  // Well above what the template's steady rates need: 12 flares a second living at most 1.5
  // seconds keep about 18 alive.
  p->main.maxParticles = 200;
  p->emission.rateOverTime = rate;
  p->shape.shapeType = engine::ParticleShapeType::Sphere;
  p->shape.radius = radius;
  p->shape.radiusThickness = 0.0f;
  p->colorOverLifetime.enabled = true;
  // Alpha runs down to zero at the end of life, so particles fade out instead of vanishing at full
  // brightness.
  p->colorOverLifetime.end = glm::vec4(1, 1, 1, 0);
  p->SetSharedMaterial(MakeMaterial(name, "Particle", engine::BlendMode::Additive, "StarGlow"));
  o->SetActive(false);
  return p;
}

// The lit flag adds SunLight: the gas and rock planets ask for it, the neutron star does not.
Object* ImageSphere(Object& root, const char* materialName, const char* shader, bool lit, float scale = 1.0f) {
  Object* image = Child(root, "Image");
  Draw(*image, BodySphere(), MakeMaterial(materialName, shader, engine::BlendMode::Opaque));
  if (lit) image->AddComponent<SunLight>();
  image->transform().SetLocalScale(scale);
  return image;
}

} // namespace

engine::Prefab SunTemplate() {
  return engine::Prefab("Sun", [](Object& root) {
    auto* planet = root.AddComponent<PlanetSystem>();
    auto* control = root.AddComponent<SunControl>();
    Object* image = Child(root, "Image");
    Draw(*image, BodySphere(), MakeMaterial("Sun", "Sun", engine::BlendMode::Opaque, "StarSheet"));
    control->image = image;
    // A sheet of 4 by 4 holds 16 frames, so one pass at 12 frames per second takes about 1.33
    // seconds.
    control->columns = 4;
    control->rows = 4;
    control->framesPerSecond = 12;
    // The glow particles are large and nearly still: at most 0.02 a second for 2 seconds moves
    // them 0.04, so they stay over the centre. The flares below get shape radius 0.5, the radius
    // of the star's sphere mesh.
    control->glow = AddParticles(root, "Glow", 1.6f, 1.9f, 6, 2.0f, 0.02f, 0.05f);
    control->flares = AddParticles(root, "Flares", 0.25f, 0.5f, 12, 1.5f, 0.25f, 0.5f);
    control->flares_big = AddParticles(root, "FlaresBig", 0.6f, 1.0f, 3, 2.5f, 0.15f, 0.45f);
    control->gravity = AddGravity(root);
    control->myPlanet = planet;
    // The control and the PlanetSystem hold the same image object, so code that replaces the image
    // has to update both references.
    planet->image = image;
    planet->planetBody = AddBody(root, 1.0f);
  });
}

engine::Prefab GasPlanetTemplate() {
  return engine::Prefab("GasPlanet", [](Object& root) {
    auto* planet = root.AddComponent<PlanetSystem>();
    auto* control = root.AddComponent<GasPlanetControl>();
    root.AddComponent<RingShadow>();
    Object* image = ImageSphere(root, "GasPlanet", "GasPlanet", true);
    control->image = image;
    planet->image = image;
    // Radius 0.5 equals that of the sphere mesh at scale 1, so the trigger and the picture start
    // out the same size.
    planet->planetBody = AddBody(root, 0.5f);
  });
}

// Built from the same parts as the gas planet apart from the control behaviour and the material,
// so a change to the common structure belongs in both.
engine::Prefab RockPlanetTemplate() {
  return engine::Prefab("RockPlanet", [](Object& root) {
    auto* planet = root.AddComponent<PlanetSystem>();
    auto* control = root.AddComponent<RockPlanetControl>();
    root.AddComponent<RingShadow>();
    Object* image = ImageSphere(root, "RockPlanet", "RockPlanet", true);
    control->image = image;
    planet->image = image;
    planet->planetBody = AddBody(root, 0.5f);
  });
}

// The ring is drawn by the root itself, without an Image child, so scaling or turning the root
// acts directly on the mesh. Like the moon, it gets no PlanetSystem and no Body here.
engine::Prefab RingTemplate() {
  return engine::Prefab("Ring", [](Object& root) {
    root.AddComponent<RingControl>();
    Draw(root, RingDisc(), MakeMaterial("Ring", "Ring", engine::BlendMode::Transparent));
    root.AddComponent<SunLight>();
  });
}

engine::Prefab SubPlanetTemplate() {
  return engine::Prefab("SubPlanet", [](Object& root) {
    auto* control = root.AddComponent<SubPlanetControl>();
    Object* image = Child(root, "Image");
    Draw(*image, SmallSphere(), MakeMaterial("SubPlanet", "SubPlanet", engine::BlendMode::Opaque));
    image->AddComponent<SunLight>();
    // The moon's record size multiplies this: a moon of size 1 is a fifth of a planet of size 1.
    image->transform().SetLocalScale(0.2f);
    control->image = image;
  });
}

engine::Prefab FormingPlanetTemplate() {
  return engine::Prefab("FormingPlanet", [](Object& root) {
    auto* planet = root.AddComponent<PlanetSystem>();
    auto* control = root.AddComponent<FormingPlanetControl>();
    // Image draws nothing itself. It is the pivot that takes the body's tilt, while the core and
    // the layers below it each spin at their own speed.
    Object* image = Child(root, "Image");
    Object* core = Child(*image, "Core");
    Draw(*core, SmallSphere(), MakeMaterial("FormingCore", "FormingCore", engine::BlendMode::Opaque));
    core->transform().SetLocalScale(0.35f);
    auto pieces = MakeMaterial("FormingPiece", "Rock", engine::BlendMode::Opaque);
    for (int i = 0; i < FormingPlanetControl::kLayers; ++i) {
      Object* layer = Child(*image, ("Layer" + std::to_string(i)).c_str());
      // Each layer needs a mesh of its own from the start, because CreateSubImage passes the
      // present mesh as the first part of the combined one and then replaces it.
      Draw(*layer, std::make_shared<Mesh>("CombinedMess"), pieces);
      control->sub[static_cast<size_t>(i)] = layer;
    }
    Object* piece = Child(*image, "ReferencePiece");
    Draw(*piece, RockPiece(), pieces);
    // Inactive so that it is not drawn, yet its mesh and transform stay in use: CreateSubImage
    // moves it from place to place and bakes a copy at each. It hangs beside the layers under
    // Image, so its local positions use the same centre as theirs.
    piece->SetActive(false);
    control->referencePiece = piece;
    control->image = image;
    control->core = core;
    control->planet = planet;
    planet->image = image;
    planet->planetBody = AddBody(root, 0.3f);
  });
}

engine::Prefab NeutronStarTemplate() {
  return engine::Prefab("NeutronStar", [](Object& root) {
    auto* planet = root.AddComponent<PlanetSystem>();
    auto* control = root.AddComponent<NeutronStarControl>();
    Object* image = ImageSphere(root, "NeutronStar", "NeutronStar", false);
    Object* beams = Child(root, "Beams");
    // A single trigger on the parent serves both beams; the two bars below are only drawn and
    // carry no collider.
    auto* box = beams->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    auto* beam = beams->AddComponent<NeutronStarBeam>();
    beam->hitCollider = box;
    beam->control = control;
    auto beamMaterial = MakeMaterial("NeutronBeam", "Beam", engine::BlendMode::Additive);
    for (int i = 0; i < 2; ++i) {
      Object* b = Child(*beams, i == 0 ? "Beam0" : "Beam1");
      Draw(*b, BeamBar(), beamMaterial);
      // Beam 0 points along +z, beam 1 along -z.
      b->transform().SetLocalEulerAngles(glm::vec3(i == 0 ? 90.0f : -90.0f, 0.0f, 0.0f));
      beam->beamImage[static_cast<size_t>(i)] = b;
    }
    control->image = image;
    control->beamImage = beams;
    control->beam = beam;
    control->planet = planet;
    control->gravity = AddGravity(root);
    planet->image = image;
    planet->planetBody = AddBody(root, 0.2f);
  });
}

engine::Prefab BlackHoleTemplate() {
  return engine::Prefab("BlackHole", [](Object& root) {
    auto* planet = root.AddComponent<PlanetSystem>();
    auto* control = root.AddComponent<BlackHoleControl>();
    Object* image = Child(root, "Image");
    Draw(*image, Disc(), MakeMaterial("BlackHole", "BlackHole", engine::BlendMode::Transparent));
    Object* spin = Child(*image, "RotateImage");
    Draw(*spin, Disc(), MakeMaterial("BlackHoleSpin", "BlackHoleSpin", engine::BlendMode::Additive));
    // The scale is relative to the disc, its parent: with the disc at scale 2 the spinning part is
    // 2.8 across.
    spin->transform().SetLocalScale(1.4f);
    control->image = image;
    control->rotateImage = spin;
    control->gravity = AddGravity(root);
    control->planet = planet;
    planet->image = image;
    planet->planetBody = AddBody(root, 0.3f);
  });
}

// Position matters: a template inserted in the middle shifts the index of each one after it, for
// example the ring from 3 to 4.
std::vector<engine::Prefab> BodyTemplates() {
  return {SunTemplate(),       GasPlanetTemplate(),     RockPlanetTemplate(),  RingTemplate(),
          SubPlanetTemplate(), FormingPlanetTemplate(), NeutronStarTemplate(), BlackHoleTemplate()};
}

} // namespace game
