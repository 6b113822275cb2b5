/* A whole host. It enrols the first four images that the engine accepts and looks up each later one.
 *
 * usage: enrol_and_identify CROP_TO_WRITE.pgm IMAGE.pgm... */
#include <ctype.h>
#include <iris_engine.h>
#include <stdio.h>
#include <stdlib.h>

/* 2048 / 512 = 4, the one template size that f13 can check. */
enum { ENROLLED_CODES = IRIS_TEMPLATE_SIZE / IRIS_CODE_SIZE };

static uint8_t image[IRIS_IMAGE_SIZE];
static uint8_t crop[IRIS_CROP_SIZE];
/* The rows lie back to back, so gallery[0] with sizeof gallery serves both as the template for f7
   and as the gallery for f5. */
static uint8_t gallery[ENROLLED_CODES][IRIS_CODE_SIZE];

/* Never returns, so callers go on without an else. Flushing first keeps the progress lines ahead
   of the error when both streams go to one place. */
static void fail(const char* subject, const char* problem) {
    fflush(stdout);
    fprintf(stderr, "%s: %s\n", subject, problem);
    exit(EXIT_FAILURE);
}

/* Reads a number of a PGM header, with the blanks and comments before it and one blank after. -1 if there is none. */
static int readNumber(FILE* file) {
    int c = fgetc(file);
    while (isspace(c) || c == '#') {
        /* The inner loop stops on the newline, which the next read then replaces. At the end of
           the file c is EOF, which is neither blank nor '#', so the outer loop ends too. */
        if (c == '#')
            while (c != '\n' && c != EOF) c = fgetc(file);
        c = fgetc(file);
    }
    int number = 0;
    /* The bound keeps the number from overflowing: 99999 may still take a sixth digit, but then
       reading stops. If yet another digit follows, c is no blank and the answer is -1. */
    for (; isdigit(c) && number < 100000; c = fgetc(file)) number = 10 * number + (c - '0');
    return isspace(c) ? number : -1;
}

static void readImage(const char* path) {
    FILE* file = fopen(path, "rb");
    if (!file) fail(path, "cannot be opened");
    char magic[2];
    if (fread(magic, 2, 1, file) != 1 || magic[0] != 'P' || magic[1] != '5')
        fail(path, "is not a binary PGM file (P5)");
    /* Each call moves the file on, so width, height and highest grey level must be read in this
       order, in separate statements. */
    const int width = readNumber(file);
    const int height = readNumber(file);
    if (width != IRIS_IMAGE_WIDTH || height != IRIS_IMAGE_HEIGHT) fail(path, "is not 640 x 480");
    /* This call also takes the single blank after the number, which leaves the file at the first
       pixel. Skipping more blanks here would eat pixels whose value happens to be that of a blank. */
    if (readNumber(file) != 255) fail(path, "does not have the grey levels 0 to 255");
    /* The image is read as one item, so a file that is even one byte short gives 0. Bytes after
       the last pixel are ignored. */
    if (fread(image, sizeof image, 1, file) != 1) fail(path, "ends before its last pixel");
    fclose(file);
}

static void saveCrop(const char* path) {
    FILE* file = fopen(path, "wb");
    if (!file) fail(path, "cannot be created");
    fprintf(file, "P5\n%d %d\n255\n", IRIS_CROP_SIDE, IRIS_CROP_SIDE);
    /* The result of fclose counts as well, since buffered bytes may fail to reach the disk only
       then. */
    if (fwrite(crop, sizeof crop, 1, file) != 1 || fclose(file) != 0) fail(path, "cannot be written");
    printf("    annotated crop saved as %s\n", path);
}

static const char* whyRefused(ResultCode result) {
    switch (result) {
        case IRIS_IMAGE_BLURRED: return "the image is out of focus";
        case IRIS_NO_BRIGHT_SPOT: return "there is no reflection of the lamp in a pupil";
        case IRIS_EYE_BLURRED: return "the eye is out of focus";
        case IRIS_HIGHLIGHT_STREAKED: return "the lamp's reflection is smeared";
        case IRIS_NO_DARK_PUPIL:
        case IRIS_NO_DARK_PUPIL_FILLED: return "there is no dark pupil well inside the image";
        case IRIS_PUPIL_SIZE: return "the pupil is too small or too large";
        case IRIS_PUPIL_AT_EDGE: return "the pupil is too near the edge of the image";
        case IRIS_NO_PUPIL_CIRCLE: return "no circle fits the pupil";
        case IRIS_PUPIL_CONTRAST: return "the pupil is hardly darker than the iris";
        case IRIS_IRIS_AT_EDGE: return "the iris is too near the edge of the image";
        case IRIS_IRIS_SIZE: return "the eye is too near or too far";
        case IRIS_RADIUS_RATIO: return "the pupil is too narrow or too wide for the iris";
        case IRIS_RING_TOO_NARROW: return "too little iris shows about the pupil";
        case IRIS_OFF_CENTRE: return "the eye is not looking at the camera";
        case IRIS_IRIS_CONTRAST: return "the iris is hardly darker than the white";
        case IRIS_LIDS_TOO_CLOSE: return "the eye is not open wide enough";
        case IRIS_AREA_TOO_SMALL: return "too much of the iris is covered";
        case IRIS_TEXTURE_TOO_WEAK: return "the iris shows too little texture";
        default: return "the call was wrong";
    }
}

/* Turns `image` into `code` and `crop`. Returns 0 if the engine refuses it. */
static int extract(uint8_t* code) {
    /* Fields not named are null, so there is no search rectangle and the highlight is looked for
       everywhere. */
    const EyeImageInput in = {.kindFlags = IRIS_KIND_1, .image1 = image};
    EyeFeatureOutput out = {.code1 = code, .image1 = crop};
    const ResultCode result = f4(IRIS_PROFILE_STRICT, &in, &out);
    if (result != IRIS_OK) {
        /* The figures may now be an earlier image's, so they are not shown. */
        printf("    refused: %s (%d)\n", whyRefused(result), result);
        return 0;
    }
    const QualityBlock* q = &out.block1;
    printf("    energy %d, usable area %d%%, concentricity %d, focus %d, isotropy %d\n", q->energyScore, q->usableArea,
           q->concentricity, q->eyeFocus, q->highlightIsotropy);
    printf("    iris at (%d, %d) with radius %d and grey level %d, pupil radius %d (%d%%)\n", q->irisCentreX,
           q->irisCentreY, q->irisRadius, q->irisMedianGrey, q->pupilRadius, q->pupilPercent);
    return 1;
}

/* A real host stores the package. It keeps the codes too, since no function hands them back. */
static void enrol(void) {
    /* The arrays are longer than the text and the rest is filled with zeros. That matters because
       all 16 bytes are read, not just those up to the first zero. */
    const uint8_t identity[IRIS_FIELD_SIZE] = "person 1";
    const uint8_t eye[IRIS_FIELD_SIZE] = "left eye";
    uint8_t package[IRIS_PACKAGE_SIZE];
    /* 2048 + 128 = 2176, the same as IRIS_PACKAGE_SIZE. f7 refuses any other output size. */
    const int32_t size = f6(sizeof gallery);
    if (f7(gallery[0], sizeof gallery, 0, identity, eye, 0, NULL, 0, package, size) != size) fail("f7", "did not pack");
    /* One package serves as both sets, which f13 allows. The 1 at the end asks for the digest to
       be checked, with no extra bytes, just as f7 was given none. Success is a negative number, so
       the result must be compared with IRIS_CHECK_PASSED and not tested for its sign. */
    if (f13(NULL, identity, NULL, NULL, 0, package, size, package, size, 1) != IRIS_CHECK_PASSED)
        fail("f13", "found the package damaged");
    printf("Enrolled: four codes in a package of %d bytes, which passes its check.\n", size);
}

static void identify(const uint8_t* probe) {
    float score = 0;
    /* The kind must be the one that extract() asked for, since codes of different kinds cannot be
       compared. Other negative results than IRIS_NO_MATCH mean that the call itself was wrong, and
       then the score may not have been set. */
    const ResultCode index = f5(IRIS_KIND_1, probe, gallery[0], sizeof gallery, &score);
    if (index >= 0)
        printf("    identified: nearest to enrolled code %d, score %.3f\n", index, score);
    else if (index == IRIS_NO_MATCH)
        printf("    rejected: a stranger, score %.3f\n", score);
    else
        fail("f5", "did not search");
}

int main(int argc, char** argv) {
    if (argc < 3) fail("usage", "enrol_and_identify CROP_TO_WRITE.pgm IMAGE.pgm...");
    /* Has to come before the first f4: without the default limits nearly every image would be
       refused as off centre. */
    if (f1(NULL, 0, 0) != IRIS_OK) fail("f1", "did not start the engine");

    /* Both the number of accepted images and the next free row of the gallery. */
    int accepted = 0;
    for (int i = 2; i < argc; ++i) {
        uint8_t probe[IRIS_CODE_SIZE];
        readImage(argv[i]);
        printf("%s\n", argv[i]);
        /* A refused image does not advance `accepted`, so the next one tries for the same row.
           Once four are in, codes go to `probe` and the gallery stays as it was enrolled. */
        if (!extract(accepted < ENROLLED_CODES ? gallery[accepted] : probe)) continue;
        ++accepted;
        /* Must happen now, because the next accepted image overwrites `crop`. */
        if (accepted == 1) saveCrop(argv[1]);
        /* The fourth accepted image completes the gallery and is not looked up itself; the fifth
           is the first to be identified. */
        if (accepted == ENROLLED_CODES) enrol();
        if (accepted > ENROLLED_CODES) identify(probe);
    }
    if (accepted < ENROLLED_CODES) printf("Not enrolled: that takes four accepted images, not %d.\n", accepted);

    f2();
    /* One accepted image is enough for success, even if nobody was enrolled. */
    return accepted > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
