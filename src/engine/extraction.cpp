/*
 * Takes one eye image from padding through segmentation to the finished codes, and reports the
 * figures found on the way. The stages pass their results on through one WorkingState, so their
 * order is fixed: segmentation must fill the strip before encoding reads it. The first gate that
 * fails ends the run and its result goes to the caller. Figures stored before that point stay in
 * the state for the quality block.
 */
#include "engine/extraction.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/rounding.h"
#include "encoding/code_mask.h"
#include "encoding/encoder.h"
#include "segmentation/eyelids.h"
#include "segmentation/focus.h"
#include "segmentation/pupil_circle.h"
#include "segmentation/pupil_contour.h"
#include "segmentation/unwrap.h"

namespace iris {
namespace {

/// The limits in which the profiles differ and which a host cannot set.
struct FixedLimits {
    float minIrisContrast;
    int minLidOpening;  ///< percent of the iris radius
};
constexpr std::array<FixedLimits, profileCount> fixedLimits{{{1.1F, 60}, {1.05F, 50}}};

/// From the canvas to the unwrapped strip and the annotated crop.
ResultCode segment(const SearchWindow& searchWindow, PupilMethod pupilMethod, const WorkingParams& activeParams,
                   const FixedLimits& fixed, WorkingState& state) {
    Canvas& canvas = state.canvasImage;
    PupilEstimate& estimate = state.estimate;
    PupilBoundary& pupil = state.pupil;
    IrisBoundary& iris = state.iris;
    const bool contour = pupilMethod == PupilMethod::contour;
    // minFocus serves twice: in these limits for locatePupil, and directly in the call to
    // measureImageFocus.
    const PupilLimits pupilLimits{activeParams.minFocus, activeParams.minIsotropy};
    const IrisLimits irisLimits{activeParams.maxCentreOffset, fixed.minIrisContrast};

    ResultCode result = measureImageFocus(canvas, activeParams.minFocus);
    if (result != IRIS_OK) return result;
    result = locatePupil(canvas, searchWindow, pupilLimits, state.reflectionSpots, estimate);
    if (result != IRIS_OK) return result;
    // Only the contour fit takes the reflection spots, which locatePupil was given to fill, so it
    // cannot run before that call.
    result = contour ? fitPupilContour(canvas, estimate, state.reflectionSpots, pupil)
                     : fitPupilCircle(canvas, estimate, pupil);
    if (result != IRIS_OK) return result;
    result = locateIrisBoundary(canvas, estimate, pupil, irisLimits, iris);
    if (result != IRIS_OK) return result;
    result = locateEyelids(canvas, iris.circle, iris.greys, fixed.minLidOpening, state.eyeCrop);
    if (result != IRIS_OK) return result;

    // The trace must match the fit chosen above. The points then serve both the annotation and the
    // unwrapping, and from here on no step can refuse the image.
    state.points = buildBoundaryPoints(contour ? traceContour(canvas, pupil) : traceEllipse(pupil), iris.circle);
    annotateEyeCrop(state.points, pupil.circle.centre, iris.circle.centre, state.eyeCrop);
    unwrapIrisStrip(canvas, state.points, state.irisStrip);
    return IRIS_OK;
}

/// From the strip to the codes. Kind 1 carries the gates and the figures, whichever kinds are wanted.
ResultCode encode(const WorkingParams& activeParams, WorkingState& state, const Destinations& destinations) {
    const CodeRow mask1 = buildCodeMask(state.irisStrip, state.iris.greys, codeKind1);
    // Stored before the test, so an image refused for its area still reports its own figure, while
    // codeEnergy keeps the value of an earlier extraction. An area equal to the limit passes.
    state.usableArea = usableArea(mask1);
    if (state.usableArea < activeParams.minUsableArea) return IRIS_AREA_TOO_SMALL;

    const Encoding first = encodeIrisCode(state.irisStrip, mask1, codeKind1);
    state.codeEnergy = first.codeEnergy;
    if (state.codeEnergy < activeParams.minEnergyRaw) return IRIS_TEXTURE_TOO_WEAK;
    // Both gates are behind us and nothing below can fail, so a refused image leaves the caller's
    // buffers untouched. This destination must not be null.
    std::memcpy(destinations.kind1Code, &first.code, sizeof first.code);

    // Kind 2 gets a mask of its own but no gates, and its energy is dropped.
    if (destinations.kind2Code != nullptr) {
        const CodeRow mask2 = buildCodeMask(state.irisStrip, state.iris.greys, codeKind2);
        const Encoding second = encodeIrisCode(state.irisStrip, mask2, codeKind2);
        std::memcpy(destinations.kind2Code, &second.code, sizeof second.code);
    }
    return IRIS_OK;
}

}  // namespace

ResultCode extractFeatures(const uint8_t* image, const SearchRect* rect, const Settings& settings, uint32_t profile,
                           WorkingState& state, const Destinations& destinations) {
    // The index is not checked here, so profile must be below profileCount.
    const WorkingParams& activeParams = settings.workingParams[profile];
    padEyeImage(image, state.canvasImage);

    ResultCode result = segment(toSearchWindow(rect), settings.pupilMethod, activeParams, fixedLimits[profile], state);
    if (result == IRIS_OK) result = encode(activeParams, state, destinations);
    // The crop is copied last and whole, so eyeImage needs room for all its pixels.
    if (result == IRIS_OK) std::copy(state.eyeCrop.pixels.begin(), state.eyeCrop.pixels.end(), destinations.eyeImage);
    return result;
}

void fillQualityBlock(const WorkingState& state, QualityBlock& block) {
    // The circle is in canvas coordinates; taking off the origin of the image within the canvas
    // gives coordinates in the host's image.
    const Point irisCentre = state.iris.circle.centre - imageOrigin;
    // Concentricity turns the offset round, so that higher is better: an offset of 30 reads as 70.
    // A radius ratio of 0.375 is 37.5 percent and reads as 38.
    block = {.energyScore = energyScore(state.codeEnergy),
             .usableArea = state.usableArea,
             .concentricity = 100 - state.iris.centreOffset,
             .eyeFocus = state.estimate.eyeFocus,
             .highlightIsotropy = state.estimate.highlightIsotropy,
             .pupilPercent = roundHalfUp(double{state.iris.radiusRatio} * 100),
             .irisCentreX = irisCentre.x,
             .irisCentreY = irisCentre.y,
             .irisRadius = state.iris.circle.radius,
             .pupilRadius = state.pupil.circle.radius,
             .irisMedianGrey = state.iris.greys.irisMedianGrey};
}

}  // namespace iris
