#pragma once
// The race controller of a map scene: its tracks, the progress marks along the road, the licence-level
// checkpoint containers and goal objects, and the camera and shadow settings while the map is shown.
// From game start to game over it works out each frame how far every car has come and ranks them.
#include "engine/core/Component.h"
#include "game/track/OrientedPoint.h"

#include <memory>
#include <optional>
#include <utility>
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/LightProbes.h"
#include "engine/render/RenderResourceTraits.h"
#include "engine/render/QualitySettings.h"
#include "game/core/Hook.h"
#include "game/vehicles/IRaceCar.h"

#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Game {

class CinematicSetup;
class IRaceCar;
class PlayerCar;
class ProgressMark;
class SplineTrack;
class TrackSegment;
class TrackInfo;

// A car of the ranking, the player car or a ghost car: reads as null once its object is gone.
class RankedCar {
public:
    RankedCar() = default;
    template <class T>
        requires std::is_base_of_v<Engine::Component, T> && std::is_base_of_v<IRaceCar, T>
    RankedCar(T* car) : _object(car), _car(car) {}

    IRaceCar* get() const { return _object ? _car : nullptr; }
    IRaceCar* operator->() const { return get(); }
    IRaceCar& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Engine::Ref<Engine::Component> _object;
    IRaceCar* _car = nullptr;
};

class MapInfo final : public Engine::Component {
public:
    // The controller of the loaded map scene (filled by the race loader); null before the first load and
    // after an unload.
    static inline constinit Hook<MapInfo*()> Loaded;

    // Scene objects that exist only for one licence-goal type.
    struct LevelGoalObjects {
        int goal = 0;
        Engine::Ref<Engine::GameObject> gameObj;
    };

    float cameraFarHigh = 600.0f;
    float cameraFarLow = 300.0f;
    float shadowDistance = 75.0f;
    bool requireDepthTexture = false;
    bool allowReflectionProbes = false;
    // The race camera's image effects while the map is shown (the camera's own when none).
    std::shared_ptr<Engine::PostProcessProfile> postProcessProfile;
    Engine::Ref<Engine::Transform> fresnelViewTrans;
    // The map's minimap root; the race loader parents the segments' minimap pieces under it.
    Engine::Ref<Engine::GameObject> minimap;
    // The map's own start pose, used when no track is selected.
    Engine::Vector3 carPosition = Engine::Vector3::zero();
    Engine::Vector3 carRotation = Engine::Vector3::zero();
    // Progress comes from the marks' trigger volumes instead of the nearest mark.
    bool useTriggerMarks = false;
    // The container whose descendants are the progress marks.
    Engine::Ref<Engine::Transform> progressMarks;
    float markEffectiveDistance = 5.0f;
    float markInvalidDistance = 50.0f;
    float jumpingResetDuration = 0.0f;
    float gameOverDelay = 2.0f;
    std::vector<Engine::Ref<TrackInfo>> tracks;
    std::vector<Engine::Ref<Engine::GameObject>> checkpointContainers;
    std::vector<LevelGoalObjects> levelGoalObjects;
    // The map's intro camera flights, in the order they play.
    std::vector<Engine::Ref<CinematicSetup>> cinematicSetups;
    // The cars of the race in race order, first = leader.
    std::vector<RankedCar> rankedCars;

    int TrackIndex() const { return _trackIndex; }
    // Every mark under the marks container, collected once by SetTrack; null until then.
    const std::vector<Engine::Ref<ProgressMark>>* ProgressMarks() const {
        return _marksCollected ? &_progressMarks : nullptr;
    }
    int ProgressMarksCount() const { return _progressMarksCount; }

    TrackInfo* GetTrackInfo() const;
    // The selected track's spline, else the first active spline of the loaded scenes.
    SplineTrack* Track() const;
    // The race's whole road in driving order: the tracks of the placed segments end to end, or the
    // selected track's spline (Track()) when the race has no segments.
    std::vector<SplineTrack*> RaceTracks() const;
    // Metres of the race's road before the start of `track`: 0 for the first, -1 when it is not on it.
    float RaceTrackStart(const SplineTrack* track) const;
    // The point `distance` metres along the race's road, across the segments (clamped to the road's
    // ends; a single closed track wraps); none without a measured road. A hidden segment's points are
    // read where it is placed.
    std::optional<OrientedPoint> GetRacePoint(float distance) const;
    // The distance along the race's road (as GetRacePoint counts it) of the road's point nearest to
    // `position`; 0 without a measured road.
    float GetRaceDistance(const Engine::Vector3& position) const;
    // Samples the race's road every 2 m for GetRacePoint and GetRaceDistance, which then allocate
    // nothing; done at each countdown start, and on first use when the road changed since.
    void SampleRaceRoad() const;
    int Laps() const;
    float GameOverDelay() const;
    Engine::Vector3 StartPosition() const;
    Engine::Vector3 StartRotation() const;
    bool CheckpointEnabled() const;

    void SetTrack(int track);
    void SetActive(bool active);
    void SetCheckpoint(int index);
    void ShowFinishGate();

    // The mark the car is at and its distance to it; null without a reachable mark.
    ProgressMark* GetClosestMark(IRaceCar& car, float& distance);
    // Negative when car1 is ahead, positive when car2 is, 0 when level.
    int CompareCarProgress(IRaceCar& car1, IRaceCar& car2);
    int GetRoadSideMarkIndex(float threshold);
    void SetupRoadSideCamera(int index);
    void SetupRaceEndCamera();

    // The race-phase handlers (subscribed on creation).
    void OnCountdownStart();
    void OnGameStart();
    void OnGameOver();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct RoadSample {
        OrientedPoint point;
        float distance = 0.0f; // along the race's road
    };
    // The race's road every 2 m (and at each track's end), in driving order; the segments it was taken
    // from, to notice a new chain.
    mutable std::vector<RoadSample> _road;
    mutable std::vector<const TrackSegment*> _roadSegments;
    mutable const SplineTrack* _roadTrack = nullptr;
    mutable bool _roadClosed = false; // the map's own closed track: distances wrap
    bool RoadCurrent() const;
    struct RankKey {
        bool finished = false;
        float raceTime = 0.0f;
        int total = 0;
        float along = 0.0f;
    };
    RankKey KeyOf(IRaceCar& car) const;
    int TotalProgress(IRaceCar& car) const;
    ProgressMark* MarkByIndex(int index) const;
    int PositionOfIndex(int index) const;
    void UpdatePositions();

    int _trackIndex = -1;
    bool _marksCollected = false;
    std::vector<Engine::Ref<ProgressMark>> _progressMarks;
    std::unordered_map<int, int> _positionByIndex; // mark Index -> place in _progressMarks
    int _progressMarksCount = 0;
    Engine::Ref<PlayerCar> _car;
    std::vector<Engine::Ref<Engine::GameObject>> _sceneObjects;
    std::shared_ptr<Engine::LightProbes> _lightProbes;
    bool _updating = false;
    // The quality level's shadows before the map was shown.
    std::optional<std::pair<Engine::ShadowQuality, float>> _menuShadows;
    // Scratch of the ranking, kept across frames.
    std::vector<std::pair<RankKey, RankedCar>> _keyed;
};

} // namespace Game
