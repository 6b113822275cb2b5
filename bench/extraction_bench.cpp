/*
 * Times the extraction of iris codes as a whole and stage by stage, on one shared set of drawn
 * eyes. The whole runs are timed by the library around each call of extract(). A stage needs what
 * earlier stages left in the WorkingState, so each of its iterations first extracts the eye in
 * full, then winds the canvas back to the point that the stage expects, and only then starts its
 * own clock. Both ways fetch the images before their loop, so drawing them is not timed.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include "encoding/code_mask.h"
#include "encoding/encoder.h"
#include "engine/extraction.h"
#include "segmentation/eyelids.h"
#include "segmentation/focus.h"
#include "segmentation/pupil_circle.h"
#include "segmentation/pupil_contour.h"
#include "segmentation/unwrap.h"
#include "support/drawn_eye.h"

namespace iris::test {
namespace {

constexpr int eyeCount = 16;
// The offset limit is opened because extraction() throws on a refusal, and a refused eye would
// also leave later stages without their input.
constexpr Settings openGates{.workingParams = {{{.maxCentreOffset = 100}}}, .pupilMethod = PupilMethod::contour};

/// Several eyes in turn, so that the processor cannot learn the branches of one. Every second eye is a hard one, with
/// an oval pupil under a low lid, thick lashes and many reflections.
const std::vector<Bytes>& images() {
    static const std::vector<Bytes> drawn = [] {
        std::vector<Bytes> all;
        for (uint32_t identity = 0; identity < eyeCount; ++identity) {
            Eye eye = capture(identity, 0);
            if (identity % 2 == 1) {
                eye.pupilTallness = 110;
                eye.upperLid = 50;
                eye.lashes = 90;
                eye.sparkles = 60;
            }
            all.push_back(draw(eye));
        }
        return all;
    }();
    return drawn;
}

// The output buffers are shared by all calls and their contents are never read. With `bothKinds`
// the two code pointers name the same buffer.
ResultCode extract(const Bytes& image, WorkingState& state, bool bothKinds) {
    static Bytes code(IRIS_CODE_SIZE), crop(IRIS_CROP_SIZE);
    return extractFeatures(image.data(), nullptr, openGates, 0, state,
                           {code.data(), bothKinds ? code.data() : nullptr, crop.data()});
}

void extraction(benchmark::State& timer, bool bothKinds) {
    const auto state = std::make_unique<WorkingState>();
    const std::vector<Bytes>& eyes = images();
    for (size_t i = 0; timer.KeepRunning(); ++i)
        if (extract(eyes[i % eyeCount], *state, bothKinds) != IRIS_OK) throw std::runtime_error("an eye was refused");
}
BENCHMARK_CAPTURE(extraction, kind1, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(extraction, bothKinds, true)->Unit(benchmark::kMicrosecond);

/// What a stage is run on.
struct Scene : WorkingState {
    // Borrowed from images(). stage() sets it before anything calls padImage().
    const uint8_t* image;

    void padImage() { padEyeImage(image, canvasImage); }
    void findPupil() { locatePupil(canvasImage, toSearchWindow(nullptr), {}, reflectionSpots, estimate); }
    void findLids() { locateEyelids(canvasImage, iris.circle, iris.greys, 0, eyeCrop); }
};

/// How far the canvas has come when a stage gets it.
enum class CanvasState { padded, filled, marked };

// Winding back means running the early steps again: for "stage/eyelids" an iteration extracts,
// pads, finds the pupil, and then times findLids() alone.
void stage(benchmark::State& timer, CanvasState canvasState, void (*run)(Scene&)) {
    const auto scene = std::make_unique<Scene>();
    const std::vector<Bytes>& eyes = images();
    for (size_t i = 0; timer.KeepRunning(); ++i) {
        scene->image = eyes[i % eyeCount].data();
        // Leaves the pupil, iris, points and strip of this very eye in the scene, which the later
        // stages take as input.
        extract(eyes[i % eyeCount], *scene, false);
        if (canvasState != CanvasState::marked) scene->padImage();
        if (canvasState == CanvasState::filled) scene->findPupil();

        const auto start = std::chrono::steady_clock::now();
        run(*scene);
        // Counts only because the stages are registered with UseManualTime(); the preparation
        // above stays out of the result.
        timer.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// The mask is built here too, so subtract "stage/mask" from "stage/maskAndCode1" to estimate the
// encoding alone.
void encode(const Scene& s, const CodeKind& kind) {
    encodeIrisCode(s.irisStrip, buildCodeMask(s.irisStrip, s.iris.greys, kind), kind);
}

using enum CanvasState;
// The lambdas capture nothing, which lets them convert to plain function pointers. A new stage
// must name the canvas state that it would meet in a full extraction.
const struct {
    const char* name;
    CanvasState canvasState;
    void (*run)(Scene&);
} stages[] = {
    {"stage/padding", padded, [](Scene& s) { s.padImage(); }},
    {"stage/imageFocus", padded, [](Scene& s) { measureImageFocus(s.canvasImage, 70); }},
    {"stage/pupilLocation", padded, [](Scene& s) { s.findPupil(); }},
    {"stage/pupilCircle", filled, [](Scene& s) { fitPupilCircle(s.canvasImage, s.estimate, s.pupil); }},
    {"stage/pupilContour", filled,
     [](Scene& s) { fitPupilContour(s.canvasImage, s.estimate, s.reflectionSpots, s.pupil); }},
    {"stage/irisBoundary", filled,
     [](Scene& s) {
         locateIrisBoundary(s.canvasImage, s.estimate, s.pupil, {100, 1}, s.iris);
     }},
    {"stage/eyelids", filled, [](Scene& s) { s.findLids(); }},
    {"stage/boundaryPoints", marked,
     [](Scene& s) { s.points = buildBoundaryPoints(traceContour(s.canvasImage, s.pupil), s.iris.circle); }},
    {"stage/unwrapping", marked, [](Scene& s) { unwrapIrisStrip(s.canvasImage, s.points, s.irisStrip); }},
    {"stage/mask", marked, [](Scene& s) { buildCodeMask(s.irisStrip, s.iris.greys, codeKind1); }},
    {"stage/maskAndCode1", marked, [](Scene& s) { encode(s, codeKind1); }},
    {"stage/maskAndCode2", marked, [](Scene& s) { encode(s, codeKind2); }},
};

// The initialiser runs before main, so the stages are known when the library starts. The count is
// fixed at 30 * 16 = 480 iterations, which gives each eye the same weight and bounds the untimed
// work.
const bool registered = [] {
    for (const auto& [name, canvasState, run] : stages)
        benchmark::RegisterBenchmark(name, stage, canvasState, run)
            ->UseManualTime()
            ->Iterations(30 * eyeCount)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
}  // namespace iris::test
