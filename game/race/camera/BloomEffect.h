#pragma once
// Glow around bright pixels of its camera's image: the image is box-filtered down level by level
// (the first level through a soft-knee brightness threshold), then back up, each level added onto
// the larger one, and the result added onto the image.
#include "engine/render/ImageEffect.h"

#include <array>
#include <memory>

namespace Engine {
class Material;
class Shader;
class RenderTexture;
} // namespace Engine

namespace Game {

class BloomEffect final : public Engine::ImageEffect {
public:
    static constexpr int BoxDownPrefilterPass = 0;
    static constexpr int BoxDownPass = 1;
    static constexpr int BoxUpPass = 2;
    static constexpr int ApplyBloomPass = 3;
    static constexpr int DebugBloomPass = 4;
    static constexpr int MaxIterations = 16;

    std::shared_ptr<Engine::Shader> bloomShader; // the game's bloom shader when none is set
    float intensity = 1.0f;    // given in gamma space
    int iterations = 4;        // down-sampling levels, 1 to 16
    float threshold = 1.0f;    // brightness at which bloom starts
    float softThreshold = 0.5f; // width of the soft knee as a share of the threshold
    bool debug = false;        // show the bloom alone

    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;

    // Level textures used by the last frame, and the height of the smallest.
    int LastLevels() const { return _lastLevels; }
    int LastSmallestHeight() const { return _lastSmallestHeight; }

private:
    std::array<std::shared_ptr<Engine::RenderTexture>, MaxIterations> _textures;
    std::shared_ptr<Engine::Material> _bloom;
    int _lastLevels = 0;
    int _lastSmallestHeight = 0;
};

} // namespace Game
