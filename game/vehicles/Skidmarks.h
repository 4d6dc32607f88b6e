#pragma once
// The race scene's tyre marks: one dynamic mesh of strips laid by every car. Each car calls AddSkidMark
// once per wheel whenever it updates its wheels and passes back the index the last call returned, so
// that the strip continues. The sections live in a ring; the oldest are overwritten when it is full.
// The renderer and the mark material (drawn with the vertex alpha) come with the scene.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <memory>
#include <vector>

namespace Engine {
class Mesh;
}

namespace Game {

class Skidmarks final : public Engine::Component {
public:
    // One point of a strip.
    struct MarkSection {
        Engine::Vector3 pos;
        Engine::Vector3 normal;
        Engine::Vector4 tangent; // the strip's sideways direction, w = 1
        Engine::Vector3 posl;
        Engine::Vector3 posr;
        float intensity = 0.0f;
        // Running index of the predecessor; -1 when the section starts a strip.
        int lastIndex = 0;
    };

    int maxMarks = 1024;
    float markWidth = 0.275f;
    float groundOffset = 0.02f;
    bool useYFixedPos = false;
    float yFixedPos = 0.05f;
    bool useMinDistance = true;
    float minDistance = 0.1f;

    // The scene's marks; null when the scene has none.
    static Skidmarks* Instance();

    // Adds a section and returns its running index; the predecessor's index when the point is closer
    // than minDistance to it; -1 for a negative intensity (the caller then starts a new strip).
    int AddSkidMark(const Engine::Vector3& pos, const Engine::Vector3& normal, float intensity, int lastIndex);
    // Empties the ring and the mesh; the running count goes on.
    void ResetSkidmarks();

    int NumMarks() const { return _numMarks; }
    const MarkSection& Section(int runningIndex) const;
    const std::shared_ptr<Engine::Mesh>& GetMesh() const { return _mesh; }
    // Rebuilds the mesh from the sections (after each frame that added one, when frames are drawn).
    void RebuildMesh();

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    int Slot(int runningIndex) const;

    int _numMarks = 0;
    int _resetAt = 0; // the running count at the last reset
    std::vector<MarkSection> _skidmarks;
    bool _updated = false;
    std::shared_ptr<Engine::Mesh> _mesh;
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Color> _colors;
    std::vector<Engine::Vector2> _uvs;
    std::vector<int> _triangles;
};

} // namespace Game
