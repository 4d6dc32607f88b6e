#pragma once
// Plays a video file into a render texture. Setting the URL starts playing by itself (also while
// another clip plays). Frames are decoded on a worker thread, converted to RGBA there, and uploaded
// on the main thread as game time passes, so a paused game (time scale 0) holds the picture. Sound is
// not played.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/ReflectAccess.h"

#include <memory>
#include <string>

namespace Engine {

class RenderTexture;

enum class VideoRenderMode { CameraFarPlane = 0, CameraNearPlane = 1, RenderTexture = 2, MaterialOverride = 3, APIOnly = 4 };
enum class VideoAudioOutputMode { None = 0, AudioSource = 1, Direct = 2, APIOnly = 3 };

class VideoPlayer final : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    const std::string& url() const { return _url; }
    // Starts the clip at the address (a path, or "file://" and a path) from its beginning; an empty
    // address stops.
    void SetUrl(std::string value);
    VideoRenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(VideoRenderMode value) { _renderMode = value; }
    const std::shared_ptr<RenderTexture>& targetTexture() const { return _targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> value) { _targetTexture = std::move(value); }
    VideoAudioOutputMode audioOutputMode() const { return _audioOutputMode; }
    void SetAudioOutputMode(VideoAudioOutputMode value) { _audioOutputMode = value; }
    bool isLooping() const { return _isLooping; }
    void SetIsLooping(bool value) { _isLooping = value; }

    bool isPlaying() const { return _playing; }
    // The clip's first frame has been shown.
    bool isPrepared() const;
    // Seconds of the clip played so far.
    double time() const { return _time; }
    // The index of the frame on the target, -1 before the first.
    long long frame() const { return _frame; }
    // The clip's picture size; 0 before its first frame.
    int width() const;
    int height() const;

    void Play();
    // Stops and forgets the position; the target keeps its last picture.
    void Stop();

    // Raised on the main thread each time the clip has played to its end.
    Event<VideoPlayer*> loopPointReached;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    ENGINE_REFLECT_ACCESS(VideoPlayer);
    struct Decoding;

    struct Frame;

    void StartDecoding();
    void StopDecoding();
    void Upload(const Frame& frame);

    std::string _url;
    VideoRenderMode _renderMode = VideoRenderMode::RenderTexture;
    std::shared_ptr<RenderTexture> _targetTexture;
    VideoAudioOutputMode _audioOutputMode = VideoAudioOutputMode::None;
    bool _isLooping = false;
    bool _playing = false;
    double _time = 0.0;
    long long _frame = -1;
    // The end of the frame on the target, in clip seconds: the clock waits there for the decoder.
    double _shownUntil = 0.0;
    // Changes whenever playback starts or stops, so that a loop-point handler's own restart stands.
    unsigned _generation = 0;
    std::unique_ptr<Decoding> _decoding;
    std::shared_ptr<class Texture2D> _picture;
};

} // namespace Engine
