/*
 * Draws synthetic eye images that depend only on the fields of an Eye. capture derives such a
 * description from an identity and a number; draw paints skin, lids and eyeball pixel by pixel
 * with noise, then lays lashes, sparkles and the glint on top. Geometry is done in integers, with
 * lengths and shares in units of 1/256. The order of the random draws is part of the result, so
 * adding or moving one changes the later ones.
 */
#include "support/drawn_eye.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "iris_engine.h"
#include "support/random.h"

namespace iris::test {
namespace {

constexpr int fullTurn = 1 << 16;
constexpr int one = 256;  ///< the fixed-point unit of lengths and shares
constexpr int lidFlatness = 450;

/// Exact: every platform rounds a square root correctly.
int length(Point offset) { return static_cast<int>(std::sqrt(offset.squaredLength() * double{one * one})); }

/// Within a quarter of a degree.
int angleOf(Point offset) {
    const int across = std::abs(offset.x);
    const int down = std::abs(offset.y);
    // The floor of 1 avoids a division by zero at the centre, whose angle becomes 0. The slope
    // covers one eighth of a turn, reaching 1024 * 8 = 8192 on the diagonal, and the lines below
    // mirror it into the other parts.
    const int slope = std::min(across, down) * 1024 / std::max({across, down, 1});
    int angle = slope * 8 + slope * (1024 - slope) / 368;
    if (down > across) angle = fullTurn / 4 - angle;
    if (offset.x < 0) angle = fullTurn / 2 - angle;
    return offset.y < 0 ? fullTurn - angle : angle;
}

// The clamp lets callers pass any distance as a share: beyond either end the result simply stays
// at from or to.
int blend(int from, int to, int share) { return from + (to - from) * std::clamp(share, 0, one) / one; }

/// Smooth noise of -128..127 on a lattice that closes round the iris.
int latticeNoise(uint32_t seed, int angle, int depth, int spokes, int rings) {
    // The mask brings back angles that the eye's turn has pushed below 0 or past a full turn. An
    // eighth of a turn with 48 spokes gives 8192 * 48 / 256 = 1536, exactly spoke 6.
    const int u = (angle & (fullTurn - 1)) * spokes / (fullTurn / one);
    const int v = depth * rings;
    const auto node = [&](int du, int dv) {
        // The remainder joins the last spoke to the first, so no seam shows. Ring numbers must
        // stay below 64, or neighbouring spokes would share nodes.
        return static_cast<int>(hash(hash(seed) + (u / one + du) % spokes * 64 + v / one + dv) % 256) - 128;
    };
    return blend(blend(node(0, 0), node(1, 0), u % one), blend(node(0, 1), node(1, 1), u % one), v % one);
}

/// The texture stretches with the ring between pupil and white, as a real one does.
int eyeballGrey(const Eye& eye, Point offset) {
    const Point fromPupil = offset - eye.pupilShift;
    const int outsidePupil = length({fromPupil.x, fromPupil.y * 100 / eye.pupilTallness}) - eye.pupilRadius * one;
    const int insideIris = eye.irisRadius * one - length(offset);
    // Depth is 0 at the pupil's edge and 256 at the white; halfway between them it is 128.
    const int depth = std::clamp(outsidePupil * one / std::max(outsidePupil + insideIris, 1), 0, one);
    const int angle = angleOf(fromPupil) + eye.turn * (fullTurn / 512);
    const int pattern =
        latticeNoise(2 * eye.identity, angle, depth, 48, 6) + latticeNoise(2 * eye.identity + 1, angle, depth, 96, 10);
    // The two noises add up to -256..254, so the pattern shifts the grey by at most eye.texture.
    const int iris = eye.irisGrey + pattern * eye.texture / 256;
    // Both borders are soft: pupil to iris takes 2 pixels, as outsidePupil / 2 runs from -128 to
    // 128, and iris to white takes 6.
    return blend(eye.whiteGrey, blend(eye.pupilGrey, iris, one / 2 + outsidePupil / 2), one / 2 + insideIris / 6);
}

// Rows count downwards from the eye's centre. With upperLid 90 the lid is at -90 in the middle and
// at 22500 / 450 - 90 = -40 at column 150.
int upperLidRow(const Eye& eye, int column) { return column * column / lidFlatness - eye.upperLid; }

int sceneGrey(const Eye& eye, Point offset) {
    const int lowerLidRow = eye.lowerLid - offset.x * offset.x / lidFlatness;
    if (offset.y < upperLidRow(eye, offset.x) || offset.y > lowerLidRow) return eye.skinGrey;
    return eyeballGrey(eye, offset);
}

void paintEllipse(Bytes& image, Point centre, Point radii, uint8_t grey) {
    for (int y = -radii.y; y <= radii.y; ++y)
        for (int x = -radii.x; x <= radii.x; ++x) {
            const Point point = centre + Point{x, y};
            // The ellipse equation is multiplied out to avoid division. It also allows a radius of
            // 0: radii of {1, 0} paint three pixels in one row, as the lashes use.
            const bool inside =
                Point{x * radii.y, y * radii.x}.squaredLength() <= radii.x * radii.x * radii.y * radii.y;
            if (inside && Range{0, IRIS_IMAGE_WIDTH - 1}.contains(point.x) &&
                Range{0, IRIS_IMAGE_HEIGHT - 1}.contains(point.y))
                image[point.y * IRIS_IMAGE_WIDTH + point.x] = grey;
        }
}

void paintLash(Bytes& image, const Eye& eye, Random& random) {
    const int root = random.between(-150, 150);
    const int lean = root / 4 + random.between(-20, 20);
    const int rows = random.between(12, 40);
    for (int row = 0; row < rows; ++row)
        paintEllipse(image, eye.centre + Point{root + row * lean / 64, upperLidRow(eye, root) + row}, {1, 0}, 35);
}

void paintSparkle(Bytes& image, const Eye& eye, Random& random) {
    const Point offset{random.between(-120, 120), random.between(-90, 90)};
    // The braces fix the order of the two draws from left to right; as plain function arguments
    // they could be swapped between compilers.
    paintEllipse(image, eye.centre + offset, {random.between(1, 3), random.between(1, 3)}, 245);
}

}  // namespace

Bytes draw(const Eye& eye) {
    Random random(eye.seed);
    Bytes image;
    image.reserve(IRIS_IMAGE_SIZE);
    for (int y = 0; y < IRIS_IMAGE_HEIGHT; ++y)
        for (int x = 0; x < IRIS_IMAGE_WIDTH; ++x) {
            const int grey = sceneGrey(eye, Point{x, y} - eye.centre) + random.between(-eye.noise, eye.noise);
            image.push_back(static_cast<uint8_t>(std::clamp(grey, 0, 255)));
        }
    for (int i = 0; i < eye.lashes; ++i) paintLash(image, eye, random);
    for (int i = 0; i < eye.sparkles; ++i) paintSparkle(image, eye, random);
    // The glint comes last so that no lash or sparkle covers it.
    paintEllipse(image, eye.centre + eye.pupilShift + eye.glintShift, eye.glintRadii, eye.glintGrey);
    return image;
}

Eye capture(uint32_t identity, uint32_t number) {
    // The number varies pose, size and noise, while the texture is seeded from the identity alone
    // and so stays the same person's in each capture.
    Random random(hash(identity) + number);
    return {.identity = identity,
            .centre = {random.between(270, 370), random.between(210, 270)},
            .irisRadius = random.between(104, 120),
            .pupilRadius = random.between(32, 48),
            .pupilShift = {random.between(-3, 3), random.between(-1, 1)},
            .turn = random.between(-6, 6),
            .upperLid = random.between(80, 100),
            .lashes = 24,
            .sparkles = 4,
            .irisGrey = random.between(90, 110),
            .seed = random.bits()};
}

}  // namespace iris::test
