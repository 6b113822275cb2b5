#pragma once

#include <array>
#include <bit>
#include <cstdio>
#include <span>
#include <string>
#include <utility>

#include "iris_engine.h"
#include "support/drawn_eye.h"
#include "support/system.h"
#include "tpack/md5.h"

namespace iris::test {

inline constexpr uint8_t untouched = 0xa5;
using Figures = std::array<int32_t, 11>;

inline Figures figuresOf(const QualityBlock& block) { return std::bit_cast<Figures>(block); }

inline std::string toHex(std::span<const uint8_t> bytes) {
    std::string text;
    for (const uint8_t byte : bytes) text += {"0123456789abcdef"[byte >> 4], "0123456789abcdef"[byte & 15]};
    return text;
}

inline std::string md5Of(std::span<const uint8_t> bytes) {
    VIRuzeDurud::Md5Context context;
    md5Update(context, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return toHex(md5Final(context));
}

/// The records and buffers of one call of f4, with every pointer set.
struct Extraction {
    Extraction(Bytes eyeImage, uint32_t kinds) : image(std::move(eyeImage)) { in.kindFlags = kinds; }
    Extraction(const Extraction&) = delete;
    Extraction(Extraction&&) = default;

    Bytes image;
    Bytes code1 = Bytes(IRIS_CODE_SIZE, untouched), code2 = code1, code4 = code1;
    Bytes crop1 = Bytes(IRIS_CROP_SIZE, untouched), crop2 = crop1, crop4 = crop1;
    EyeImageInput in{0, image.data(), image.data(), image.data(), nullptr, nullptr, nullptr};
    EyeFeatureOutput out{
        code4.data(), code2.data(), code1.data(), crop4.data(), crop2.data(), crop1.data(), {}, {}, {}};
    ResultCode result = 0;
};

/// Loads the built library by name, as a host does. Each one starts from the state at load.
class Host {
    Module library{IRIS_LIBRARY_PATH};

public:
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is a declarator
#define IRIS_BIND(name) decltype(&::name) name = reinterpret_cast<decltype(&::name)>(library.find(#name))
    IRIS_BIND(f0);
    IRIS_BIND(f1);
    IRIS_BIND(f2);
    IRIS_BIND(f3);
    IRIS_BIND(f3_1);
    IRIS_BIND(f4);
    IRIS_BIND(f5);
    IRIS_BIND(f6);
    IRIS_BIND(f7);
    IRIS_BIND(f8);
    IRIS_BIND(f9);
    IRIS_BIND(f12);
    IRIS_BIND(f13);
#undef IRIS_BIND

    ResultCode start() const { return f1(nullptr, 0, 0); }
    void openAllGates(int32_t profile) const { f3(profile, IRIS_KIND_1, 0, 0, 0, 0, 0); }

    Extraction extract(const Eye& eye, uint32_t kinds = IRIS_KIND_1 | IRIS_KIND_2,
                       uint32_t profile = IRIS_PROFILE_STRICT) const {
        Extraction call(draw(eye), kinds);
        call.result = f4(profile, &call.in, &call.out);
        return call;
    }
};

}  // namespace iris::test
