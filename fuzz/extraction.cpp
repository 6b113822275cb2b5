// Raw bytes never pass the first gates, so the input says what to do to a drawn eye.
#include <algorithm>
#include <array>

#include "engine/process_state.h"
#include "fuzzing.h"
#include "support/random.h"

using namespace iris;
using namespace iris::test;

namespace {

constexpr int width = IRIS_IMAGE_WIDTH;
constexpr int height = IRIS_IMAGE_HEIGHT;

// Works backwards from each target pixel to its source, so no holes appear, and clamping repeats
// the border where the source lies outside. Scales are in 256ths of a source pixel per target
// pixel: with 128 and no shift, column 480 reads column 320 + 160 * 128 / 256 = 400, so the eye
// doubles in size. A negative gain with a high bias gives a negative image. When the data has run
// out, all choices are 0 and the eye is copied unchanged.
Bytes moveScaleAndShade(const Bytes& eye, Choices& choices) {
    const Point shift{choices.upToEitherWay(260), choices.upToEitherWay(260)};
    const Point scale{256 + choices.upToEitherWay(160), 256 + choices.upToEitherWay(160)};
    const int gain = 256 + choices.upToEitherWay(512);
    const int bias = choices.upToEitherWay(255);
    Bytes image(eye.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int u = std::clamp(width / 2 + (x - width / 2 - shift.x) * scale.x / 256, 0, width - 1);
            const int v = std::clamp(height / 2 + (y - height / 2 - shift.y) * scale.y / 256, 0, height - 1);
            image[y * width + x] = static_cast<uint8_t>(std::clamp(eye[v * width + u] * gain / 256 + bias, 0, 255));
        }
    return image;
}

/// A box or an ellipse: solid, dotted or speckled.
void scribble(Bytes& image, Choices& choices) {
    const Point centre{choices.between(0, width - 1), choices.between(0, height - 1)};
    const Point reach{choices.between(0, 180), choices.between(0, 180)};
    const int grey = choices.between(0, 255);
    // Gives 1, 2, 3, 4, 5, 7 or 10; a spacing of 1 is solid and the others leave dots.
    const int spacing = 1 + choices.between(0, 3) * choices.between(0, 3);
    const int speckle = choices.ConsumeBool() ? choices.between(0, 255) : 0;
    const bool round = choices.ConsumeBool();
    // Seeded from the input, so a failing input draws the same speckles when it is run again.
    Random random(grey);
    // The ellipse test is multiplied out to avoid division, which also allows a reach of 0. At the
    // largest reach its left side is at most 2 * 180^4 = 2,099,520,000, just within a 32-bit int,
    // so there is hardly room for a larger one.
    for (int y = std::max(centre.y - reach.y, 0); y <= std::min(centre.y + reach.y, height - 1); y += spacing)
        for (int x = std::max(centre.x - reach.x, 0); x <= std::min(centre.x + reach.x, width - 1); x += spacing)
            if (!round || Point{(x - centre.x) * reach.y, (y - centre.y) * reach.x}.squaredLength() <=
                              reach.x * reach.x * reach.y * reach.y)
                image[y * width + x] = static_cast<uint8_t>(grey ^ (random.bits() & speckle));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Drawn once for the whole process, since drawing for each input would slow the fuzzer.
    static const std::array eyes{
        draw(capture(1, 0)), draw({.texture = 0, .noise = 0}),
        draw({.irisRadius = 150, .pupilRadius = 70, .upperLid = 60, .lashes = 80, .sparkles = 400})};
    Choices choices(data, size);

    // The settings outlive an input. The fit and the limits of the chosen profile are therefore
    // set on every run, even when the limits are all 0, so that they do not depend on the input
    // before.
    processSettings.pupilMethod = choices.ConsumeBool() ? PupilMethod::circle : PupilMethod::contour;
    const int profile = choices.between(0, 1);
    std::array<uint32_t, 5> p{};
    // Each limit is either any 32-bit value, to reach the wrapping cases, or one from 0 to 101,
    // where 101 is just more than a score can be.
    if (choices.ConsumeBool())
        for (uint32_t& limit : p)
            limit = choices.ConsumeBool() ? choices.ConsumeIntegral<uint32_t>() : choices.between(0, 101);
    f3(profile, IRIS_KIND_1, p[0], p[1], p[2], p[3], p[4]);

    const bool hasRect = choices.ConsumeBool();
    SearchRect rect{};
    if (hasRect)
        for (int32_t* side : {&rect.left, &rect.top, &rect.right, &rect.bottom})
            *side = choices.ConsumeBool() ? choices.ConsumeIntegral<int32_t>() : choices.between(0, width);

    const Bytes& eye = eyes[choices.between(0, eyes.size() - 1)];
    Bytes image = moveScaleAndShade(eye, choices);
    // Stops when the data runs out, as further scribbles would only put a black dot in the top
    // left corner.
    for (int i = 0; i < 12 && choices.remaining_bytes() > 0; ++i) scribble(image, choices);

    // Filled with 1 and not 0, so that a refusal that zeroes the buffers is noticed.
    const Bytes blankCode(IRIS_CODE_SIZE, 1), blankCrop(IRIS_CROP_SIZE, 1);
    Bytes code = blankCode, crop = blankCrop;
    const EyeImageInput in{.kindFlags = IRIS_KIND_2, .image2 = image.data(), .rect2 = hasRect ? &rect : nullptr};
    EyeFeatureOutput out{.code2 = code.data(), .image2 = crop.data()};
    const ResultCode result = f4(profile, &in, &out);

    if (result == IRIS_OK) {
        require(Range{80, 160}.contains(out.block2.irisRadius), "an accepted iris has a radius of 80 to 160");
        // The crop is centred on the iris, so the middle of its 360 columns and rows must carry
        // the white mark.
        require(crop[180 * IRIS_CROP_SIDE + 180] == 255, "the crop shows the iris centre");
    } else {
        // Argument errors start at -1002, so this also shows that the call was well formed.
        require(Range{-25, -1}.contains(result), "a refusal comes from a gate");
        require(code == blankCode && crop == blankCrop, "a refusal leaves code and crop alone");
    }
    return 0;
}
