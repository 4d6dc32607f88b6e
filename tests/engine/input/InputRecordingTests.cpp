/*
 * Checks that recorded input, saved as JSON and played back, gives the game the same input frame
 * by frame. A live session is fed to one world and a snapshot is taken after each step; a second
 * world then replays the recording and is compared with those snapshots. Frame numbers count from
 * the start of recording or playback, not from the start of the world. The other tests cover the
 * recording itself: ordering and merging of frames, the frame limit, real files and the reasons
 * given for malformed text.
 */
#include "engine/input/InputRecording.h"

#include "engine/core/Application.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Files.h"
#include "engine/io/TestFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// What the game (and the UI) can read of the input in one frame.
struct Snapshot {
    std::vector<Touch> touches;
    bool mouse0 = false, mouse0Down = false, mouse0Up = false;
    Vector3 mouse;
    bool escapeDown = false, spaceHeld = false;

    // Must be called after a step, since it reads the state that the step produced. The touches
    // are copied, so a snapshot stays unchanged while later frames run.
    static Snapshot Take() {
        Snapshot s;
        s.touches.assign(Input::touches().begin(), Input::touches().end());
        s.mouse0 = Input::GetMouseButton(0);
        s.mouse0Down = Input::GetMouseButtonDown(0);
        s.mouse0Up = Input::GetMouseButtonUp(0);
        s.mouse = Input::mousePosition();
        s.escapeDown = Input::GetKeyDown(KeyCode::Escape);
        s.spaceHeld = Input::GetKey(KeyCode::Space);
        return s;
    }
};

// Compares two snapshots and names the frame in each failure. The size check is an ASSERT because
// the loop indexes both lists; it leaves this helper but not the calling test, which goes on to
// the next frame.
void ExpectSame(const Snapshot& a, const Snapshot& b, int frame) {
    ASSERT_EQ(a.touches.size(), b.touches.size()) << "frame " << frame;
    for (size_t i = 0; i < a.touches.size(); ++i) {
        EXPECT_EQ(a.touches[i].fingerId, b.touches[i].fingerId) << "frame " << frame;
        EXPECT_EQ(a.touches[i].phase, b.touches[i].phase) << "frame " << frame;
        EXPECT_EQ(a.touches[i].position, b.touches[i].position) << "frame " << frame;
        EXPECT_EQ(a.touches[i].deltaPosition, b.touches[i].deltaPosition) << "frame " << frame;
    }
    EXPECT_EQ(a.mouse0, b.mouse0) << "frame " << frame;
    EXPECT_EQ(a.mouse0Down, b.mouse0Down) << "frame " << frame;
    EXPECT_EQ(a.mouse0Up, b.mouse0Up) << "frame " << frame;
    EXPECT_EQ(a.mouse, b.mouse) << "frame " << frame;
    EXPECT_EQ(a.escapeDown, b.escapeDown) << "frame " << frame;
    EXPECT_EQ(a.spaceHeld, b.spaceHeld) << "frame " << frame;
}

// A two-finger gesture, a tap, a mouse drag and keys, as the platform would report them.
std::map<int, std::vector<InputEvent>> LiveSession() {
    using T = InputEventType;
    // Maps a frame, counted from the start of recording, to the events queued before that frame's
    // step. Frames 0, 4, 7 and 9 have no entry, so the replay must also reproduce quiet frames
    // between events.
    std::map<int, std::vector<InputEvent>> s;
    s[1] = {InputEvent::Touch(T::TouchDown, 1001, {100, 200})};
    s[2] = {InputEvent::Touch(T::TouchMove, 1001, {110, 205}),
            InputEvent::Touch(T::TouchDown, 1002, {300, 200})};
    // The second finger's move is queued before the first one's, so the order of events differs
    // from the order in which the fingers landed.
    s[3] = {InputEvent::Touch(T::TouchMove, 1002, {280, 200}),
            InputEvent::Touch(T::TouchMove, 1001, {130, 205})};
    s[5] = {InputEvent::Touch(T::TouchUp, 1001, {130, 205})};
    s[6] = {InputEvent::Touch(T::TouchCancel, 1002, {280, 200}), InputEvent::Key(T::KeyDown, KeyCode::Space)};
    // Press and lift fall in one frame. The touch begins in frame 8 and ends in frame 9, which has
    // no events of its own, so playback must carry this over as the live run did.
    s[8] = {InputEvent::Touch(T::TouchDown, 7, {50, 50}), InputEvent::Touch(T::TouchUp, 7, {50, 50})};
    s[10] = {InputEvent::Mouse(T::MouseDown, 0, {10, 10}), InputEvent::Key(T::KeyUp, KeyCode::Space)};
    s[11] = {InputEvent::Mouse(T::MouseMove, 0, {40, 12})};
    s[12] = {InputEvent::Mouse(T::MouseUp, 0, {40, 12}), InputEvent::Key(T::KeyDown, KeyCode::Escape)};
    return s;
}

// The last events are in frame 12, which leaves frames 13 to 15 to compare the state after
// everything is released.
constexpr int kFrames = 16;

TEST(InputReplay, ARecordedStreamReplaysTheSameTouchesFrameByFrame) {
    std::vector<Snapshot> live;
    std::string json;
    {
        Testing::TestWorld world;
        InputSystem& input = world.Extension<InputSystem>();
        const auto session = LiveSession();
        world.Step(3); // recording starts in the middle of a run
        input.StartRecording();
        for (int frame = 0; frame < kFrames; ++frame) {
            if (auto it = session.find(frame); it != session.end())
                for (const InputEvent& e : it->second)
                    input.Enqueue(e);
            // Events are queued before the step, so they belong to the frame being recorded, and
            // the snapshot after it shows their effect.
            world.Step();
            live.push_back(Snapshot::Take());
        }
        const InputRecording recording = input.StopRecording();
        // Just the frames with events are stored: 9 entries for the 16 frames that ran.
        EXPECT_EQ(recording.frames().size(), session.size());
        // Only this text and the snapshots leave the block, so the replay can take no state from
        // the first world.
        json = recording.ToJson();
    }
    std::string error;
    auto loaded = InputRecording::FromJson(json, error);
    ASSERT_TRUE(loaded) << error;

    Testing::TestWorld world;
    // Seven frames here against three before recording: a replay tied to the world's own frame
    // count would be shifted and fail.
    world.Step(7);
    int backPresses = 0;
    // The handler refers to a local counter, so it is removed by its token once the replay loop is
    // over.
    const auto onBack = Application::backPressed += [&backPresses] { ++backPresses; };
    Input::system().StartPlayback(std::move(*loaded));
    for (int frame = 0; frame < kFrames; ++frame) {
        world.Step();
        ExpectSame(live[static_cast<size_t>(frame)], Snapshot::Take(), frame);
    }
    Application::backPressed -= onBack;
    // The playback object is still there after its last frame, which lets the test ask whether it
    // finished.
    ASSERT_NE(Input::system().playback(), nullptr);
    EXPECT_TRUE(Input::system().playback()->finished());
    EXPECT_EQ(backPresses, 1) << "the replayed Escape press is the back key";
}

TEST(InputReplay, PlaybackFeedsOneRecordedFramePerFrame) {
    InputRecording recording;
    recording.Add(2, InputEvent::Touch(InputEventType::TouchDown, 1, {5, 5}));
    recording.Add(4, InputEvent::Touch(InputEventType::TouchUp, 1, {5, 5}));
    Testing::TestWorld world;
    InputSystem& input = world.Extension<InputSystem>();
    input.StartPlayback(recording);
    std::vector<int> counts;
    for (int i = 0; i < 7; ++i) {
        world.Step();
        counts.push_back(input.touchCount());
    }
    // The touch lands in frame 2, is held in 3 and lifted in 4. A lifted touch is still listed in
    // the frame that ends it, so the count falls to 0 at frame 5.
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 1, 1, 1, 0, 0}));
    // Playback stops counting one past the last recorded frame: 4 + 1 = 5, although seven steps
    // ran.
    EXPECT_EQ(input.playback()->frame(), 5);
    EXPECT_TRUE(input.playback()->finished());
}

TEST(InputRecording, FramesStayInOrderWhateverOrderTheyAreAddedIn) {
    InputRecording recording;
    recording.Add(5, InputEvent::Key(InputEventType::KeyDown, KeyCode::A));
    recording.Add(1, InputEvent::Key(InputEventType::KeyDown, KeyCode::B));
    recording.Add(5, InputEvent::Key(InputEventType::KeyUp, KeyCode::A));
    // The two additions to frame 5 share one entry, so three calls make two frames. Frame 1 was
    // added later but sorts first.
    ASSERT_EQ(recording.frames().size(), 2u);
    EXPECT_EQ(recording.frames()[0].frame, 1);
    EXPECT_EQ(recording.frames()[1].events.size(), 2u);
    EXPECT_EQ(recording.lastFrame(), 5);
}

TEST(InputRecording, AFileWithFramesOutOfOrderLoadsSortedWithEachFramesEventsInTheFilesOrder) {
    std::string error;
    const auto loaded = InputRecording::FromJson(
        R"({"frames": [{"frame": 9, "events": [{"type": "KeyDown", "key": "A"}]},
                       {"frame": 2, "events": [{"type": "KeyDown", "key": "B"}]},
                       {"frame": 9, "events": [{"type": "KeyUp", "key": "A"}, {"type": "KeyDown", "key": "C"}]},
                       {"frame": 4, "events": []},
                       {"frame": 0, "events": [{"type": "KeyUp", "key": "B"}]}]})",
        error);
    ASSERT_TRUE(loaded) << error;
    // Five entries become three frames: the two for frame 9 are merged and frame 4 is dropped
    // because it has no events.
    ASSERT_EQ(loaded->frames().size(), 3u);
    EXPECT_EQ(loaded->frames()[0].frame, 0);
    EXPECT_EQ(loaded->frames()[1].frame, 2);
    EXPECT_EQ(loaded->frames()[2].frame, 9);
    // The merge keeps the order of the text: A down from the first entry for frame 9, then A up
    // and C down from the second.
    EXPECT_EQ(loaded->frames()[2].events,
              (std::vector<InputEvent>{InputEvent::Key(InputEventType::KeyDown, KeyCode::A),
                                       InputEvent::Key(InputEventType::KeyUp, KeyCode::A),
                                       InputEvent::Key(InputEventType::KeyDown, KeyCode::C)}));
    EXPECT_EQ(loaded->lastFrame(), 9);
}

TEST(InputRecording, TheHighestFrameNumberIsTakenAndItsCountDoesNotOverflow) {
    std::string error;
    const auto loaded = InputRecording::FromJson(
        R"({"frames": [{"frame": 2147483647, "events": [{"type": "KeyDown", "key": "A"}]}]})", error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->lastFrame(), InputRecording::MaxFrame);
    // Adding one to the largest 32-bit int would overflow in that type, so lastFrame has to return
    // something wider for this to hold.
    EXPECT_GT(loaded->lastFrame() + 1, loaded->lastFrame());
}

class RecordingFiles : public EngineTests::TestFolder {};

TEST_F(RecordingFiles, SavesAndLoadsRealFiles) {
    InputRecording recording;
    // A negative finger id and fractional coordinates must survive the trip through text. Both 1.5
    // and 2.25 are exact in binary, so plain equality is a fair check.
    recording.Add(0, InputEvent::Touch(InputEventType::TouchDown, -4, {1.5f, 2.25f}));
    recording.Add(3, InputEvent::Mouse(InputEventType::MouseUp, 2, {640, 360}));
    recording.Add(3, InputEvent::Key(InputEventType::KeyUp, KeyCode::F5));
    const auto file = data / "replays" / "session.json";
    ASSERT_TRUE(recording.Save(file));
    std::string error;
    const auto loaded = InputRecording::Load(file, error);
    ASSERT_TRUE(loaded) << error;
    ASSERT_EQ(loaded->frames().size(), 2u);
    EXPECT_EQ(loaded->frames()[0].events, recording.frames()[0].events);
    EXPECT_EQ(loaded->frames()[1].events, recording.frames()[1].events);

    // A file that cannot be found gives no recording and fills in the error, like malformed text
    // does.
    EXPECT_FALSE(InputRecording::Load(data / "missing.json", error));
    EXPECT_FALSE(error.empty());
}

// One malformed text and a part of the message expected for it. The test searches for that part,
// so wording around it may change.
struct BadRecording {
    const char* json;
    const char* message;
};

class MalformedRecordings : public ::testing::TestWithParam<BadRecording> {};

TEST(InputRecording, ARecordingNestedTooDeepIsRefusedWithAReason) {
    std::string error;
    // Builds a "frames" value of 20000 lists inside one another. The brackets balance, so the
    // refusal is due to depth and not to a syntax error.
    const std::string deep = "{\"frames\": " + std::string(20000, '[') + std::string(20000, ']') + "}";
    EXPECT_FALSE(InputRecording::FromJson(deep, error));
    EXPECT_NE(error.find("nests deeper than"), std::string::npos) << error;
}

TEST_P(MalformedRecordings, AreRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(InputRecording::FromJson(GetParam().json, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The first two cases share a message: one text is cut short, the other is valid JSON but a list.
// The frame numbers include 2147483648, one past the limit, and values that fill 64 bits, which
// must be refused and not wrapped into range. 1e99 is a valid JSON number but too large for a
// float coordinate, hence "not finite".
INSTANTIATE_TEST_SUITE_P(
    , MalformedRecordings,
    ::testing::Values(
        BadRecording{"{\"frames\": [", "not a JSON object"}, BadRecording{"[]", "not a JSON object"},
        BadRecording{"{}", "no \"frames\" list"},
        BadRecording{R"({"frames": [{"frame": -1, "events": []}]})", "frames[0]: \"frame\" must be"},
        BadRecording{R"({"frames": [{"frame": 1.5, "events": []}]})", "\"frame\" must be"},
        BadRecording{R"({"frames": [{"frame": 9223372036854775807, "events": []}]})",
                     "\"frame\" must be a whole number from 0 to 2147483647"},
        BadRecording{R"({"frames": [{"frame": 2147483648, "events": []}]})", "from 0 to 2147483647"},
        BadRecording{R"({"frames": [{"frame": 18446744073709551615, "events": []}]})", "from 0 to 2147483647"},
        BadRecording{R"({"frames": [{"frame": 1}]})", "no \"events\" list"},
        BadRecording{R"({"frames": [{"frame": 1, "events": [{"type": "Swipe"}]}]})",
                     "frames[0]: events[0]: unknown event type 'Swipe'"},
        BadRecording{R"({"frames": [{"frame": 1, "events": [{"type": "KeyDown", "key": "Hyper"}]}]})",
                     "no known key"},
        BadRecording{R"({"frames": [{"frame": 1, "events": [{"type": "TouchDown", "x": 1, "y": 2}]}]})",
                     "needs a whole number \"pointer\""},
        BadRecording{
            R"({"frames": [{"frame": 1, "events": [{"type": "TouchDown", "pointer": 1, "x": "1", "y": 2}]}]})",
            "numbers \"x\" and \"y\""},
        BadRecording{
            R"({"frames": [{"frame": 1, "events": [{"type": "TouchDown", "pointer": 1, "x": 1e99, "y": 2}]}]})",
            "not finite"}));

} // namespace
