#pragma once
// The renderer's side of the game's screen read-backs (the editor's photos of a system): answers every request
// waiting in the running engine from the frame the renderer drew last. The host calls it inside the engine's render
// callback right after Renderer::Render, before the picture is shown, while it is still in the framebuffer.
namespace render {

class Renderer;

// Answers the waiting requests; a rect that does not lie inside the frame drawn fails with the reason.
void AnswerScreenReadbacks(const Renderer& renderer);

} // namespace render
