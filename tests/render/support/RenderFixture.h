#pragma once
// Rendered tests draw through the real renderer into an off-screen OpenGL context (Mesa's software renderer on
// machines without a GPU) and look at the pixels with tolerances. One context and renderer serve the whole test
// program, with the game's textures and sprites made once as the game makes them; every test has its own engine and
// scene.
#include "engine/core/Engine.h"
#include "engine/platform/ImageCodec.h"
#include "render/OffscreenContext.h"
#include "render/Renderer.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

namespace rendertest {

// The shared context and renderer; nullptr (with the reason in error) when no OpenGL 3.3 core is available.
render::Renderer* SharedRenderer(std::string* error = nullptr);
render::OffscreenContext* SharedContext();

// Mean colour (0-1) of a pixel rect; x, y bottom-left, clipped to the image.
glm::vec3 Mean(const engine::Image& image, int x, int y, int w, int h);
glm::vec3 Pixel(const engine::Image& image, int x, int y);
float Luma(const glm::vec3& c);
// Writes the picture beside the test binary for people to look at (file name only).
void Keep(const engine::Image& image, const std::string& name);

class RenderTest : public ::testing::Test {
protected:
  void SetUp() override;
  // Sizes the screen, runs one engine frame (which draws) and reads the whole picture back.
  engine::Image Draw(int width = 640, int height = 360, int frames = 1);
  engine::Engine engine;
  render::Renderer* renderer = nullptr;
};

} // namespace rendertest
