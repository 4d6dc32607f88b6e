/*
 * Decodes a video on a worker thread and shows it in step with game time. StartDecoding creates a
 * Decoding and starts its thread; Run opens the clip, turns its frames into bottom-up RGBA and
 * pushes them into a bounded queue, then reports success or failure through Finish. On the main
 * thread Update advances the clock, takes the frames that are due, uploads the latest and handles
 * failure, the loop point and restarts. The two threads share only the Decoding fields guarded by
 * its lock. StopDecoding must wake a worker waiting for room before destroying the Decoding,
 * because destruction joins the thread.
 */
#include "engine/render/VideoPlayer.h"

#include "engine/core/Debug.h"
#include "engine/core/NamedThread.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <dlfcn.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <span>
#include <vector>

namespace Engine {

ENGINE_REFLECT_BASES(VideoPlayer, "Engine.VideoPlayer", BASES(Component), SERIALIZED_FIELD(_url),
                     SERIALIZED_FIELD(_isLooping));

namespace {

// Frames decoded ahead of the clock.
constexpr std::size_t MaxQueuedFrames = 16;
// Absorbs rounding in the summed frame times: a clock at 0.0399999999 still reaches a frame that
// starts at 0.04.
constexpr double Epsilon = 1e-6;

std::string PathOf(const std::string& url) {
    constexpr std::string_view FileScheme = "file://";
    if (url.starts_with(FileScheme)) return url.substr(FileScheme.size());
    return url;
}

// The decoding libraries are loaded when the first video plays, not at start: with their own
// dependencies they are over a hundred shared libraries, which every run would otherwise map and
// relocate (about 13 MB resident) although most runs never play a video. The versions are the ones
// the headers were written for.
class Decoders {
public:
    // The static local is built once, by the first caller, and concurrent callers wait for it.
    // That caller is a decoding thread in Run, so loading does not hold up the main thread. A
    // failure is remembered too, not retried.
    static const Decoders& Get() {
        static const Decoders decoders;
        return decoders;
    }

    // Empty when every library and function was found.
    const std::string& failure() const { return _failure; }

    // The members carry the names of the library functions, so the types need the leading :: to
    // reach the global declarations. Inline header helpers such as av_q2d need no pointer here.
    decltype(&::av_log_set_level) av_log_set_level = nullptr;
    decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
    decltype(&::av_frame_unref) av_frame_unref = nullptr;
    decltype(&::av_frame_free) av_frame_free = nullptr;
    decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
    decltype(&::av_packet_unref) av_packet_unref = nullptr;
    decltype(&::av_packet_free) av_packet_free = nullptr;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context = nullptr;
    decltype(&::avcodec_open2) avcodec_open2 = nullptr;
    decltype(&::avcodec_send_packet) avcodec_send_packet = nullptr;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame = nullptr;
    decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
    decltype(&::avformat_open_input) avformat_open_input = nullptr;
    decltype(&::avformat_find_stream_info) avformat_find_stream_info = nullptr;
    decltype(&::av_find_best_stream) av_find_best_stream = nullptr;
    decltype(&::av_read_frame) av_read_frame = nullptr;
    decltype(&::avformat_close_input) avformat_close_input = nullptr;
    decltype(&::sws_getCachedContext) sws_getCachedContext = nullptr;
    decltype(&::sws_scale) sws_scale = nullptr;
    decltype(&::sws_freeContext) sws_freeContext = nullptr;

private:
    Decoders() {
        // Each after the ones it depends on; kept loaded for the process's life.
        void* util = Open("libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR));
        void* codec = Open("libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR));
        void* format = Open("libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR));
        void* scale = Open("libswscale.so." + std::to_string(LIBSWSCALE_VERSION_MAJOR));
        // After a failed load some handles are null, so no function is looked up and the pointers
        // stay null; callers must check failure() before using them.
        if (!_failure.empty()) return;
        Find(util, av_log_set_level, "av_log_set_level");
        Find(util, av_frame_alloc, "av_frame_alloc");
        Find(util, av_frame_unref, "av_frame_unref");
        Find(util, av_frame_free, "av_frame_free");
        Find(codec, av_packet_alloc, "av_packet_alloc");
        Find(codec, av_packet_unref, "av_packet_unref");
        Find(codec, av_packet_free, "av_packet_free");
        Find(codec, avcodec_alloc_context3, "avcodec_alloc_context3");
        Find(codec, avcodec_parameters_to_context, "avcodec_parameters_to_context");
        Find(codec, avcodec_open2, "avcodec_open2");
        Find(codec, avcodec_send_packet, "avcodec_send_packet");
        Find(codec, avcodec_receive_frame, "avcodec_receive_frame");
        Find(codec, avcodec_free_context, "avcodec_free_context");
        Find(format, avformat_open_input, "avformat_open_input");
        Find(format, avformat_find_stream_info, "avformat_find_stream_info");
        Find(format, av_find_best_stream, "av_find_best_stream");
        Find(format, av_read_frame, "av_read_frame");
        Find(format, avformat_close_input, "avformat_close_input");
        Find(scale, sws_getCachedContext, "sws_getCachedContext");
        Find(scale, sws_scale, "sws_scale");
        Find(scale, sws_freeContext, "sws_freeContext");
        if (_failure.empty()) av_log_set_level(AV_LOG_ERROR);
    }

    // The first failure sticks: later calls return at once, so the message names the library that
    // really stopped the loading.
    void* Open(const std::string& name) {
        if (!_failure.empty()) return nullptr;
        // RTLD_NOW resolves the symbols here, so a missing dependency shows up as a load error and
        // not in the middle of a clip. RTLD_LOCAL keeps the symbols out of global lookup, hence
        // the search by handle in Find.
        void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* error = dlerror();
            _failure = "cannot load " + name + (error ? std::string(": ") + error : std::string());
        }
        return library;
    }

    // Function is deduced from the member, so the cast follows the header's declaration; the name
    // string has to be kept equal to it by hand.
    template <typename Function>
    void Find(void* library, Function& function, const char* name) {
        if (!_failure.empty()) return;
        function = reinterpret_cast<Function>(dlsym(library, name));
        if (!function) _failure = std::string("the video libraries have no ") + name;
    }

    std::string _failure;
};

} // namespace

// One converted picture. Times are clip seconds counted from the first frame, and index counts
// decoded frames from 0.
struct VideoPlayer::Frame {
    double start = 0.0;
    double end = 0.0;
    long long index = 0;
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels; // bottom row first
};

// One clip being decoded on its own thread into a short queue of RGBA frames.
struct VideoPlayer::Decoding {
    std::mutex lock;
    // Signalled when Update has taken frames and when decoding is to stop, the two things Push
    // waits for.
    std::condition_variable room;
    std::deque<Frame> frames;
    bool ended = false;
    bool failed = false;
    bool stopping = false;
    // The latest end among the pushed frames; once ended is set it is the clip's length, which
    // Update compares with the clock.
    double endTime = 0.0;
    std::string error;
    // Last, so that it is joined before the rest goes.
    NamedThread thread;

    // Blocks the worker while the queue is full, which bounds memory: a 1920×1080 frame takes
    // about 8.3 MB, so 16 of them take about 133 MB. When stopping, the frame is dropped and the
    // caller learns of it through Stopping().
    void Push(Frame frame) {
        std::unique_lock guard(lock);
        room.wait(guard, [&] { return stopping || frames.size() < MaxQueuedFrames; });
        if (stopping) return;
        endTime = std::max(endTime, frame.end);
        frames.push_back(std::move(frame));
    }
    bool Stopping() {
        std::lock_guard guard(lock);
        return stopping;
    }
    // An empty text means success. Run calls it last, so once ended is visible no further frame
    // will be pushed.
    void Finish(std::string failure) {
        std::lock_guard guard(lock);
        ended = true;
        failed = !failure.empty();
        error = std::move(failure);
    }

    void Run(const std::string& path);
};

void VideoPlayer::Decoding::Run(const std::string& path) {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* decoded = nullptr;
    SwsContext* scaler = nullptr;
    std::string failure;
    const Decoders& av = Decoders::Get();
    if (!av.failure().empty()) {
        Finish("video playback is unavailable: " + av.failure());
        return;
    }
    std::vector<std::uint8_t> rgba;
    long long index = 0;
    // Negative means no frame has been timed yet.
    double firstPts = -1.0;

    auto convertAndPush = [&](double frameDuration, AVRational timeBase) {
        const int w = decoded->width, h = decoded->height;
        // Reuses the context while size and format stay the same and replaces it when they change
        // mid-clip. The old context is freed by the call, so overwriting scaler neither leaks it
        // nor leaves it dangling.
        scaler = av.sws_getCachedContext(scaler, w, h, static_cast<AVPixelFormat>(decoded->format), w, h,
                                         AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) throw std::runtime_error("no conversion to RGBA");
        rgba.resize(static_cast<std::size_t>(w) * h * 4);
        // Written bottom row first, the row order of textures.
        std::uint8_t* rows[4] = {rgba.data() + static_cast<std::size_t>(h - 1) * w * 4, nullptr, nullptr, nullptr};
        // The negative stride walks upwards from the last row. For a 4×3 picture the source's top
        // row lands at byte 32, the next at 16 and the bottom one at 0.
        int strides[4] = {-w * 4, 0, 0, 0};
        av.sws_scale(scaler, decoded->data, decoded->linesize, 0, h, rows, strides);

        Frame frame;
        frame.width = w;
        frame.height = h;
        frame.index = index;
        const std::int64_t pts = decoded->best_effort_timestamp;
        // Without a timestamp the position comes from the count: frame 10 at 0.04 s each starts at
        // 0.4 s.
        double start = pts == AV_NOPTS_VALUE ? static_cast<double>(index) * frameDuration : pts * av_q2d(timeBase);
        // Shifts the clip to begin at zero: with stamps of 1.40 and 1.44 s the first two frames
        // start at 0 and 0.04 s.
        if (firstPts < 0.0) firstPts = start;
        start -= firstPts;
        frame.start = std::max(0.0, start);
        frame.end = frame.start + frameDuration;
        frame.pixels.resize(static_cast<std::size_t>(w) * h);
        // Needs Color32 to be four bytes in the order r, g, b, a, the layout sws_scale has just
        // written.
        std::memcpy(frame.pixels.data(), rgba.data(), rgba.size());
        ++index;
        Push(std::move(frame));
    };

    // Errors in here are thrown, so that each way out passes through the same cleanup and Finish
    // below.
    try {
        if (av.avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
            throw std::runtime_error("cannot open " + path);
        if (av.avformat_find_stream_info(format, nullptr) < 0)
            throw std::runtime_error("no streams in " + path);
        const AVCodec* decoder = nullptr;
        const int stream = av.av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) throw std::runtime_error("no video in " + path);
        AVStream* video = format->streams[stream];
        codec = av.avcodec_alloc_context3(decoder);
        if (!codec || av.avcodec_parameters_to_context(codec, video->codecpar) < 0)
            throw std::runtime_error("no decoder for " + path);
        // Decoding stays on this one worker, without further threads inside the codec.
        codec->thread_count = 1;
        if (av.avcodec_open2(codec, decoder, nullptr) < 0) throw std::runtime_error("cannot decode " + path);
        const AVRational rate = video->avg_frame_rate.num > 0 ? video->avg_frame_rate : video->r_frame_rate;
        // The inverse of the rate: 30000/1001 gives about 0.0334 s. When neither rate is known, 25
        // frames a second is assumed.
        const double frameDuration = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 25.0;
        packet = av.av_packet_alloc();
        decoded = av.av_frame_alloc();
        if (!packet || !decoded) throw std::runtime_error("out of memory");

        // Takes the frames the codec has ready; one packet may yield none or several. Needing more
        // input, reaching the end and a decoding error all end the loop alike. False means only
        // that playback is being stopped.
        auto drain = [&] {
            while (av.avcodec_receive_frame(codec, decoded) == 0) {
                convertAndPush(frameDuration, video->time_base);
                av.av_frame_unref(decoded);
                if (Stopping()) return false;
            }
            return true;
        };
        bool going = true;
        while (going && av.av_read_frame(format, packet) >= 0) {
            // Packets of other streams, and those the codec rejects, are skipped and reading goes
            // on. Each packet read must be unreferenced before the next read reuses it.
            if (packet->stream_index == stream && av.avcodec_send_packet(codec, packet) >= 0) going = drain();
            av.av_packet_unref(packet);
        }
        if (going) {
            // A null packet flushes the codec, which may still hold frames it delayed for
            // reordering; without this the clip would lose its last pictures.
            av.avcodec_send_packet(codec, nullptr);
            drain();
        }
        if (index == 0) throw std::runtime_error("no frames in " + path);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // Reached after success, error and stop alike. These functions accept what was never
    // allocated, so a failure at any step above needs no cleanup of its own.
    av.sws_freeContext(scaler);
    av.av_frame_free(&decoded);
    av.av_packet_free(&packet);
    av.avcodec_free_context(&codec);
    av.avformat_close_input(&format);
    Finish(std::move(failure));
}

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() { StopDecoding(); }

// Stays true after a clip has played out, since StopDecoding leaves _frame alone; Stop and a new
// start reset it.
bool VideoPlayer::isPrepared() const { return _frame >= 0; }

int VideoPlayer::width() const { return _picture ? _picture->width() : 0; }

int VideoPlayer::height() const { return _picture ? _picture->height() : 0; }

// Setting the same address again also restarts the clip.
void VideoPlayer::SetUrl(std::string value) {
    _url = std::move(value);
    if (_url.empty()) {
        Stop();
        return;
    }
    StopDecoding();
    StartDecoding();
}

// Does nothing while a clip plays. After Stop or the clip's end it starts again from the
// beginning, as no position is resumed.
void VideoPlayer::Play() {
    if (_playing || _url.empty()) return;
    StartDecoding();
}

void VideoPlayer::Stop() {
    StopDecoding();
    _time = 0.0;
    _frame = -1;
}

// Assigning _decoding destroys an earlier Decoding and joins its thread. When looping this happens
// without setting stopping, which cannot hang because ended is already set and the worker no
// longer waits in Push.
void VideoPlayer::StartDecoding() {
    ++_generation;
    _playing = true;
    _time = 0.0;
    _shownUntil = 0.0;
    _frame = -1;
    _decoding = std::make_unique<Decoding>();
    Decoding* decoding = _decoding.get();
    // The raw pointer stays valid because the thread is joined before the Decoding's other fields
    // go. The path is copied, so the worker never reads _url.
    decoding->thread = NamedThread("VideoDecode", [decoding, path = PathOf(_url)] { decoding->Run(path); });
}

void VideoPlayer::StopDecoding() {
    if (_decoding) {
        {
            // Set under the lock, or the worker could test the condition, miss the notification
            // and then sleep forever while reset() waits to join it.
            std::lock_guard guard(_decoding->lock);
            _decoding->stopping = true;
        }
        _decoding->room.notify_all();
        _decoding.reset();
        ++_generation;
    }
    // _time and _frame are kept, so a clip that ran out still reports its last position.
    _playing = false;
}

void VideoPlayer::Upload(const Frame& frame) {
    if (!_picture || _picture->width() != frame.width || _picture->height() != frame.height) {
        // Recreated only when the picture size changes. It has no mipmaps, and Apply below keeps
        // the CPU copy, which the next SetPixels32 needs.
        _picture = std::make_shared<Texture2D>(frame.width, frame.height, TextureFormat::RGBA32, false);
        _picture->SetWrapMode(TextureWrapMode::Clamp);
    }
    _picture->SetPixels32(std::span<const Color32>(frame.pixels));
    _picture->Apply(false);
    if (_renderMode != VideoRenderMode::RenderTexture || !_targetTexture) return;
    RenderTexture* previous = RenderTexture::active();
    Graphics::Blit(_picture.get(), _targetTexture.get());
    // Puts back the render texture that was active before, so that drawing elsewhere keeps its
    // target.
    RenderTexture::SetActive(previous);
}

void VideoPlayer::Update() {
    if (!_playing || !_decoding) return;
    double clock = _time + static_cast<double>(Time::deltaTime());
    Frame current;
    bool advanced = false;
    bool empty = false, ended = false, failed = false;
    double endTime = 0.0;
    std::string error;
    {
        std::lock_guard guard(_decoding->lock);
        std::deque<Frame>& frames = _decoding->frames;
        // The first frame shows as soon as it is there; later ones once the clock reaches them.
        while (!frames.empty() && (frames.front().start <= clock + Epsilon || (_frame < 0 && !advanced))) {
            // Frames that are overdue are overwritten here, and only the last is uploaded. At 25
            // frames a second, a clock going from 0 to 0.1 takes those at 0.04 and 0.08 and shows
            // the second.
            current = std::move(frames.front());
            frames.pop_front();
            advanced = true;
        }
        // Read under the same lock as ended: together they prove that no frame is left or still to
        // come.
        empty = frames.empty();
        ended = _decoding->ended;
        failed = _decoding->failed;
        endTime = _decoding->endTime;
        error = _decoding->error;
    }
    if (advanced) {
        // Wakes the worker before the upload, so it can refill the queue meanwhile.
        _decoding->room.notify_all();
        Upload(current);
        _frame = current.index;
        _shownUntil = current.end;
    }
    // A failure ends playback at once, even with frames still queued, and does not raise
    // loopPointReached.
    if (failed) {
        Debug::LogError("[VideoPlayer] " + error);
        StopDecoding();
        return;
    }
    // Until the first frame, and while the decoder is behind, the clock waits.
    if (_frame < 0) clock = 0.0;
    else if (empty && !ended) clock = std::min(clock, _shownUntil);
    // With the last frame ending at 0.40 s and nothing queued, a clock of 0.43 is held at 0.40, so
    // late frames are not skipped to catch up.
    _time = clock;
    // The last frame gets its full duration: ten frames of 0.04 s end at 0.40, not at 0.36 when
    // the tenth appears.
    if (!(ended && empty && _time >= endTime - Epsilon)) return;

    const unsigned generation = _generation;
    loopPointReached.Invoke(this);
    // A handler that started or stopped playback has the last word.
    if (generation != _generation) return;
    // Looping opens and decodes the file anew from time zero; the old picture stays until the
    // first new frame arrives.
    if (_isLooping)
        StartDecoding();
    else
        StopDecoding();
}

// Joins the worker already here; the destructor's later call then finds no Decoding left to stop.
void VideoPlayer::OnDestroy() { StopDecoding(); }

} // namespace Engine
