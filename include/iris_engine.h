/*
 * The iris engine: turns eye images into iris codes, packs codes for enrolment and finds a code in a gallery.
 *
 * What holds for every function:
 *  - There is one engine in the process and no call takes a lock for it. The host serialises ALL calls.
 *  - A call has done all its work when it returns: there are no threads or files, and no exception gets out.
 *  - Buffers belong to the caller, and no pointer is kept after a call returns.
 *  - Byte buffers may have any alignment. An output must not overlap another argument unless the function says so.
 *  - Arguments are tested in the order in which the results are listed.
 *
 * The header compiles as C99 and as C++, for 64-bit targets.
 */
#ifndef IRIS_ENGINE_H
#define IRIS_ENGINE_H

#include <stddef.h>
#include <stdint.h>

#if !defined(IRIS_ENGINE_BUILDING)
#define IRIS_API
#elif defined(_WIN32)
#define IRIS_API __declspec(dllexport)
#else
#define IRIS_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Sizes, in pixels or bytes. Images are 8-bit grey, row by row from the top, with no gap between rows. */
enum {
    IRIS_IMAGE_WIDTH = 640,
    IRIS_IMAGE_HEIGHT = 480,
    IRIS_IMAGE_SIZE = IRIS_IMAGE_WIDTH * IRIS_IMAGE_HEIGHT,
    IRIS_CROP_SIDE = 360,
    IRIS_CROP_SIZE = IRIS_CROP_SIDE * IRIS_CROP_SIDE,
    IRIS_CODE_SIZE = 512,
    IRIS_TEMPLATE_SIZE = 4 * IRIS_CODE_SIZE,      /* the only template size that f13 reads back */
    IRIS_PACKAGE_SIZE = IRIS_TEMPLATE_SIZE + 128, /* its package */
    IRIS_FIELD_SIZE = 16                          /* `identity` and `headerField` of a package */
};

/* Code kinds, as flag bits. Codes of different kinds cannot be compared with each other. */
enum {
    IRIS_KIND_1 = 1, /* fine filters; matches below a distance of 0.333 */
    IRIS_KIND_2 = 2, /* filters 1.5 times as wide along the angle; matches below 0.283 */
    IRIS_KIND_4 = 4  /* reserved: no code of this kind is made or matched */
};

/* Profiles. Each has its own limits (see f3); the strict one also asks for more iris contrast and wider lids. */
enum { IRIS_PROFILE_STRICT = 0, IRIS_PROFILE_LENIENT = 1 };

/* The result of a call. Small negative values mean different things in different functions. */
typedef int32_t ResultCode;
enum { IRIS_OK = 1, IRIS_NOT_SUPPORTED = -19999 };

/* ---- Version, start and stop ------------------------------------------------------------------------------------ */

enum {
    IRIS_VERSION_NULL_BUFFER = -1,
    IRIS_VERSION_SMALL_BUFFER = -2 /* size is below 10 */
};

/* Version. Writes "1.0.0.41" and a zero byte to `buf`, which holds `size` bytes, and returns IRIS_OK.
 * A failure writes nothing. */
IRIS_API ResultCode f0(char* buf, int32_t size);

enum { IRIS_ALREADY_STARTED = 2 };

/* Start. Sets the default limits of both profiles, clears what f3_1 reports, selects the contour fit of the pupil and
 * returns IRIS_OK. On a started engine it changes nothing and returns IRIS_ALREADY_STARTED. The arguments are ignored.
 *
 * Call it first. The other functions do work without it, but until the first start f4 refuses nearly every image with
 * IRIS_OFF_CENTRE: the highlight may lie no distance from the iris centre, as if p3 were 100 (see f3; the other four
 * act as 0). The pupil is then also fitted as a circle, which gives different codes. */
IRIS_API ResultCode f1(const char* arg1, int32_t arg2, int32_t arg3);

/* Stop. Call it before unloading the library. All settings stay in force until the next start. Does nothing on a
 * stopped engine. */
IRIS_API void f2(void);

/* ---- Parameters, options and queries ---------------------------------------------------------------------------- */

enum {
    IRIS_SET_BAD_PROFILE = -1,
    IRIS_SET_BAD_KIND = -2 /* kindFlags has none of the three kinds */
};

/* Set parameters. Replaces the five limits of a profile and returns IRIS_OK. Each is the least value that a figure of
 * the QualityBlock may have:
 *
 *         figure          after f1: strict   lenient
 *     p1  energyScore               61       50        above 100, no image passes
 *     p2  usableArea                60       36
 *     p3  concentricity             50       50
 *     p4  eyeFocus                  70       67        also the least focus score of the whole image
 *     p5  highlightIsotropy         60       50
 *
 * p1 becomes a limit on the raw energy, so an image that scores about p1 may pass or fail. p2 to p5 are taken as
 * signed, except that a p3 from INT32_MIN to INT32_MIN + 100 wraps round and lets no image pass.
 *
 * The limits belong to the profile and serve both kinds; `kindFlags` only says where f3_1 finds the values: under
 * kind 2 if that bit is set, else under kind 1. With IRIS_KIND_4 set the call does nothing and returns IRIS_OK.
 * A failure changes nothing. */
IRIS_API ResultCode f3(int32_t profile, uint8_t kindFlags, uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4,
                       uint32_t p5);

enum {
    IRIS_GET_NULL_OUTPUT = -1,
    IRIS_GET_BAD_KIND = -2, /* kind is not exactly 1, 2 or 4 */
    IRIS_GET_BAD_PROFILE = -3
};

/* Read parameters. Writes p1 to p5, as last given to f3 for this profile and kind, to out[0..4] and returns IRIS_OK.
 * It never reports the defaults: values not set are 10 after loading and 0 after a start. A failure writes nothing. */
IRIS_API ResultCode f3_1(uint32_t profile, int32_t kind, uint32_t* out);

enum {
    IRIS_NULL_VALUES = -1, /* `values` of f8 or `out` of f9 is null */
    IRIS_UNKNOWN_NAME = -2 /* or the name is null */
};

/* Set an option, named by a zero-terminated, case-sensitive string, and return IRIS_OK. A failure changes nothing.
 *
 *     "set adjust hd"     values[0] == 1: f5 lowers its threshold by 0.01 for each factor of ten in the gallery's size;
 *                         any other value: it does not. Off after loading; f1 and f2 leave it alone.
 *     "set beautypupil"   accepted, no effect
 *     "check hdeny"       accepted, no effect */
IRIS_API ResultCode f8(const char* name, const uint32_t* values);

/* Answer a query and return IRIS_OK; fails as f8 does, writing nothing.
 *
 *     "get input image size"   out[0..5] = 720, the side of the engine's work canvas. Images are still 640 x 480.
 *     "get alg version"        out[0..2] = 310, 310, 0 */
IRIS_API ResultCode f9(const char* name, uint32_t* out);

/* Reserved. Returns IRIS_NOT_SUPPORTED. */
IRIS_API ResultCode f12(void);

/* ---- Extraction ------------------------------------------------------------------------------------------------- */

/* Where to look for the highlight in the pupil, in image pixels; `right` and `bottom` are excluded. The search is
 * clipped to columns 124..515 and rows 44..435. A value within 120 of INT32_MAX may wrap round and count as negative,
 * so pass no rectangle to search everywhere. */
typedef struct SearchRect {
    int32_t left, top, right, bottom;
} SearchRect;

/* Only the fields of the requested kinds are looked at. */
typedef struct EyeImageInput {
    uint32_t kindFlags;      /* IRIS_KIND_ bits; other bits are ignored */
    const uint8_t* image4;   /* never read, but not null if kind 4 is requested */
    const uint8_t* image2;   /* IRIS_IMAGE_SIZE bytes */
    const uint8_t* image1;   /* IRIS_IMAGE_SIZE bytes; with kind 2 requested too it is not read, but still not null */
    const SearchRect* rect4; /* never read */
    const SearchRect* rect2; /* for image2; null searches everywhere */
    const SearchRect* rect1; /* for image1; null searches everywhere */
} EyeImageInput;

typedef struct QualityBlock {
    int32_t energyScore;       /* 0..100: strength of the iris texture, by kind 1 */
    int32_t usableArea;        /* percent of the iris that lids, lashes and reflections leave free, by kind 1 */
    int32_t concentricity;     /* 100 less the distance from highlight to iris centre, in percent of the iris radius */
    int32_t eyeFocus;          /* 0..100: sharpness about the eye */
    int32_t highlightIsotropy; /* 0..100: roundness of the highlight; INT32_MIN where that is undefined */
    int32_t pupilPercent;      /* pupil radius in percent of the iris radius */
    int32_t irisCentreX;       /* image column */
    int32_t irisCentreY;       /* image row */
    int32_t irisRadius;        /* pixels */
    int32_t pupilRadius;       /* pixels */
    int32_t irisMedianGrey;    /* 0..255 */
} QualityBlock;

/* Only the buffers and blocks of the requested kinds are touched, and nothing after the record's first 180 bytes. */
typedef struct EyeFeatureOutput {
    uint8_t* code4;  /* never written, but not null if kind 4 is requested */
    uint8_t* code2;  /* IRIS_CODE_SIZE bytes */
    uint8_t* code1;  /* IRIS_CODE_SIZE bytes */
    uint8_t* image4; /* never written, but not null if kind 4 is requested */
    uint8_t* image2; /* IRIS_CROP_SIZE bytes: the eye about the iris centre, with the boundaries drawn in white */
    uint8_t* image1; /* likewise; may be the same buffer as image2 */
    QualityBlock block4;
    QualityBlock block2;
    QualityBlock block1;
} EyeFeatureOutput;

/* Argument errors of f4. Nothing is written. */
enum {
    IRIS_EXTRACT_NULL_RECORD = -1002,
    IRIS_EXTRACT_BAD_PROFILE = -1003,
    IRIS_EXTRACT_NO_KIND = -1004,
    IRIS_EXTRACT_NULL_KIND_1 = -1005, /* the input image, the output image or the code of a requested kind is null */
    IRIS_EXTRACT_NULL_KIND_2 = -1006,
    IRIS_EXTRACT_NULL_KIND_4 = -1007
};

/* The quality gates of f4, in the order in which an image meets them. */
enum {
    IRIS_IMAGE_BLURRED = -1,        /* the whole image scores below p4 */
    IRIS_NO_BRIGHT_SPOT = -25,      /* no highlight with a dark surround in the search rectangle */
    IRIS_EYE_BLURRED = -2,          /* eyeFocus is below p4 */
    IRIS_HIGHLIGHT_STREAKED = -24,  /* highlightIsotropy is below p5 */
    IRIS_NO_DARK_PUPIL = -3,        /* the darkest patch by the highlight is too bright or too near the edge */
    IRIS_NO_DARK_PUPIL_FILLED = -4, /* the same, once reflections are filled in */
    IRIS_PUPIL_SIZE = -5,           /* a rough size from the count of dark pixels (not pupilRadius) is outside 8..72 */
    IRIS_PUPIL_AT_EDGE = -6,        /* its centre lies outside columns 124..516 or rows 44..436 */
    IRIS_NO_PUPIL_CIRCLE = -7,      /* no circle of radius 16..86 fits with its centre in that range */
    IRIS_PUPIL_CONTRAST = -9,       /* the pupil has more than 0.9 of the brightness about it */
    IRIS_IRIS_AT_EDGE = -13,        /* the iris leaves columns 30..610 or rows -50..530 */
    IRIS_IRIS_SIZE = -14,           /* the iris radius lies outside 80..160 pixels */
    IRIS_RADIUS_RATIO = -15,        /* the pupil radius lies outside 11..74 percent of it */
    IRIS_RING_TOO_NARROW = -16,     /* the radii differ by less than 32 pixels, or the pupil is not inside the iris */
    IRIS_OFF_CENTRE = -11,          /* concentricity is below p3 */
    IRIS_IRIS_CONTRAST = -17,       /* the white has less than 1.1 (lenient: 1.05) times the brightness of the iris */
    IRIS_LIDS_TOO_CLOSE = -18,      /* the lids open less than 60 (lenient: 50) percent of the iris radius */
    IRIS_AREA_TOO_SMALL = -19,      /* usableArea is below p2 */
    IRIS_TEXTURE_TOO_WEAK = -20     /* energyScore does not clear p1 */
};

/* Extract. Turns one eye image into a code, an annotated crop and a quality block for each requested kind, and returns
 * IRIS_OK, an argument error, or the first gate that the image fails. Kind 4 alone gives IRIS_NOT_SUPPORTED.
 *
 * One image is read: image2 if kind 2 is requested, else image1. It meets the same gates whatever the kinds; area and
 * energy are always judged by kind 1. It is copied before a code or crop is written, so those may overlap it.
 *
 * After a failed gate:
 *  - Codes and crops are unchanged, except that a request for kinds 1 and 2 together zeroes code1 and copies whatever
 *    image2 of `out` holds to image1.
 *  - The blocks are filled, but a figure that this image did not reach is that of the last image that did, possibly
 *    another person's. The centre is that of the pupil if the failure lies between IRIS_IRIS_AT_EDGE and
 *    IRIS_IRIS_CONTRAST.
 * A requested block4 is always zero but for its centre, (-40, -120).
 *
 * Takes nothing from the heap. A thread with a stack of 640 KB can call it.
 *
 * Eyes stay in the library's static memory: a copy of the last image, and the crop, unwrapped iris, boundaries and
 * figures of the last image that got far enough to have them. Extracting a blank image does not wipe those, and nor do
 * f2 and f1. Only unloading the library removes them. Parts of the eye and its codes are also left on the calling
 * thread's stack, which unloading does not touch. */
IRIS_API ResultCode f4(uint32_t profile, const EyeImageInput* in, EyeFeatureOutput* out);

/* ---- Matching --------------------------------------------------------------------------------------------------- */

enum {
    IRIS_MATCH_BAD_ARGUMENT = -2, /* a null pointer, or a size below 1; the score is untouched */
    IRIS_MATCH_BAD_SIZE = -3,     /* size is not a multiple of IRIS_CODE_SIZE; the score is untouched */
    IRIS_NO_MATCH = -1            /* also the answer to a mode without a kind */
};

/* Identify. Compares `probe` (IRIS_CODE_SIZE bytes) with the codes that lie back to back in `gallery` (`size` bytes, so
 * up to 4,194,303 codes), allowing the eye to be turned by 14 degrees either way. The probe may lie in the gallery.
 *
 * If the nearest code is nearer than the threshold of the kind in `mode`, returns its index (the lowest, among equals)
 * and sets *score to its distance: about 0.5 for strangers, less for the same eye, and possibly below 0. Otherwise
 * returns IRIS_NO_MATCH and sets *score to 1. Codes that share fewer than 412 valid bits never match.
 *
 * Kind 2 in `mode` holds over kind 1. Kind 4 holds over both and gives IRIS_NOT_SUPPORTED with a score of 1.
 * Takes nothing from the heap. */
IRIS_API ResultCode f5(uint8_t mode, const uint8_t* probe, const uint8_t* gallery, int32_t size, float* score);

/* ---- Template packages ------------------------------------------------------------------------------------------ */

enum {
    IRIS_SIZE_ZERO = -1,
    IRIS_SIZE_TOO_LARGE = -4 /* above 3968 */
};

/* Package size. Returns templateSize + 128, also for sizes that f7 refuses. */
IRIS_API ResultCode f6(uint32_t templateSize);

enum {
    IRIS_PACK_BAD_SIZE = -1,      /* size is 0 or above 3968, or outSize is not size + 128; `out` is untouched */
    IRIS_PACK_NULL_INPUT = -3,    /* tmpl, identity or headerField is null, or extra with extraLen above 0 */
    IRIS_PACK_PARTIAL_BLOCK = -4, /* size is not a multiple of 64 */
    IRIS_PACK_NULL_OUTPUT = -5,
    IRIS_PACK_PARTIAL_CODE = -8 /* size is not a multiple of IRIS_CODE_SIZE */
};

/* Pack. Writes the package of a template of one to seven codes (`size` bytes) to `out` and returns its length.
 * `outSize` must be exactly f6(size). Only packages of four codes can be checked with f13.
 *
 * identity, headerField (IRIS_FIELD_SIZE bytes each), headerValue and headerByte are the host's, and are stored in the
 * header with the time. `extra` (extraLen bytes; may be null if that is 0) goes into the digest but is not stored.
 * The digest shows damage. It is no signature, and the package is not encrypted.
 *
 * Every failure but IRIS_PACK_BAD_SIZE leaves `out` zeroed. */
IRIS_API ResultCode f7(const uint8_t* tmpl, uint32_t size, uint32_t headerValue, const uint8_t* identity,
                       const uint8_t* headerField, uint8_t headerByte, const uint8_t* extra, uint32_t extraLen,
                       uint8_t* out, int32_t outSize);

enum {
    IRIS_CHECK_PASSED = IRIS_NOT_SUPPORTED,
    IRIS_CHECK_BAD_LENGTH = -10000,     /* lenA or lenB is below 1 */
    IRIS_CHECK_NULL_INPUT = -10001,     /* a set or identity is null, or extra with extraLen above 0 */
    IRIS_CHECK_SET_B_TOO_LONG = -10002, /* 504,896 bytes or more; set A has no limit */
    /* Then for set A, and after it for set B: */
    IRIS_CHECK_SHORT_SET = -1, /* not one whole package */
    IRIS_CHECK_NO_MEMORY = -10003,
    /* package by package, */
    IRIS_CHECK_BAD_SLOT = -1114, /* a block lies outside the package: the header, or (tested after the mode) another */
    IRIS_CHECK_BAD_CODE_COUNT = -1109, /* not four codes */
    IRIS_CHECK_BAD_TYPE = -1110,
    IRIS_CHECK_BAD_MODE = -1111,
    IRIS_CHECK_BAD_DIGEST = -1113, /* damage, or other extra bytes */
    /* and once all packages of the set have passed: */
    IRIS_CHECK_WRONG_IDENTITY = -1100 /* one of them carries another identity */
};

/* Check. Unpacks two sets, each of packages of IRIS_PACKAGE_SIZE bytes back to back, and returns the first failure or,
 * when all is well, IRIS_CHECK_PASSED, which is negative. Bytes after a set's last whole package are ignored.
 *
 * Every package must carry `identity` (IRIS_FIELD_SIZE bytes). If md5Flag is not 0, its digest must hold too, with
 * `extra` as given to f7. The sets are not compared with each other and may be the same; nothing is written, and
 * nothing outside them is read whatever they hold. The first and third arguments are ignored.
 *
 * Borrows IRIS_TEMPLATE_SIZE bytes a package from the heap until it returns. */
IRIS_API ResultCode f13(const void* unused1, const uint8_t* identity, const void* unused3, const uint8_t* extra,
                        uint32_t extraLen, const uint8_t* setA, int32_t lenA, const uint8_t* setB, int32_t lenB,
                        uint32_t md5Flag);

/* ---- The records' layout is part of the interface: a compiler that lays them out otherwise stops here. ----------- */

#define IRIS_ASSERT(name, condition) typedef char iris_assert_##name[(condition) ? 1 : -1]
#define IRIS_ASSERT_OFFSET(record, field, offset) IRIS_ASSERT(record##_##field, offsetof(record, field) == (offset))
IRIS_ASSERT(SearchRect, sizeof(SearchRect) == 16);
IRIS_ASSERT(QualityBlock, sizeof(QualityBlock) == 44);
IRIS_ASSERT(EyeImageInput, sizeof(EyeImageInput) == 56);
IRIS_ASSERT(EyeFeatureOutput, sizeof(EyeFeatureOutput) == 184 || sizeof(EyeFeatureOutput) == 180);
IRIS_ASSERT_OFFSET(SearchRect, top, 4);
IRIS_ASSERT_OFFSET(SearchRect, right, 8);
IRIS_ASSERT_OFFSET(QualityBlock, irisCentreX, 24);
IRIS_ASSERT_OFFSET(EyeImageInput, image4, 8);
IRIS_ASSERT_OFFSET(EyeImageInput, image2, 16);
IRIS_ASSERT_OFFSET(EyeImageInput, image1, 24);
IRIS_ASSERT_OFFSET(EyeImageInput, rect4, 32);
IRIS_ASSERT_OFFSET(EyeImageInput, rect2, 40);
IRIS_ASSERT_OFFSET(EyeImageInput, rect1, 48);
IRIS_ASSERT_OFFSET(EyeFeatureOutput, code2, 8);
IRIS_ASSERT_OFFSET(EyeFeatureOutput, code1, 16);
IRIS_ASSERT_OFFSET(EyeFeatureOutput, image4, 24);
IRIS_ASSERT_OFFSET(EyeFeatureOutput, image2, 32);
IRIS_ASSERT_OFFSET(EyeFeatureOutput, image1, 40);
IRIS_ASSERT_OFFSET(EyeFeatureOutput, block4, 48);
IRIS_ASSERT_OFFSET(EyeFeatureOutput, block2, 92);
IRIS_ASSERT_OFFSET(EyeFeatureOutput, block1, 136);
#undef IRIS_ASSERT_OFFSET
#undef IRIS_ASSERT

#ifdef __cplusplus
}
#endif

#endif
