// The desktop's coders: libpng and libjpeg-turbo. Both report errors by longjmp, so every function
// that calls setjmp keeps only plain data in its own frame; pictures and byte vectors live in the
// caller and are reached through pointers.
#include "platform/resources/ImageCodec.h"
#include "platform/resources/PictureScaler.h"

#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace Engine {

namespace {

// ---- JPEG ----

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

void JpegErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings are silent, except that the end of the data before the end of the picture makes the
// file count as damaged (the library would fill the rest with grey).
void JpegMessage(j_common_ptr info, int level) {
    if (level >= 0) return;
    auto* error = reinterpret_cast<JpegError*>(info->err);
    if (info->err->msg_code == JWRN_JPEG_EOF) error->truncated = true;
    info->err->num_warnings++;
}

void SetUpJpegError(JpegError& error) {
    jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegErrorExit;
    error.manager.emit_message = JpegMessage;
    error.message[0] = '\0';
    error.truncated = false;
}

struct JpegHeader {
    int width;
    int height;
};

// Reads the header into `header`; false with `error` filled on failure.
bool ReadJpegHeader(const std::uint8_t* data, unsigned long size, JpegHeader* header, JpegError* error) {
    jpeg_decompress_struct info;
    SetUpJpegError(*error);
    info.err = &error->manager;
    if (setjmp(error->jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    header->width = static_cast<int>(info.image_width);
    header->height = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    return true;
}

// Kept out of the functions that call setjmp: a jump must not pass over a string's destructor.
bool WithinBounds(int width, int height, JpegError* error) {
    const std::string bounds = ImageCodec::CheckBounds(width, height);
    std::snprintf(error->message, sizeof error->message, "%s", bounds.c_str());
    return bounds.empty();
}

// Decodes at scaleNumerator / 8 of the full size into `image` (sized here).
// With a `scaler`, the rows go through it instead (`row` holds one decoded row at a time).
bool DecodeJpeg(const std::uint8_t* data, unsigned long size, unsigned scaleNumerator, Picture* image, JpegError* error,
                int largestSide, std::vector<std::uint8_t>* row, std::optional<PictureScaler>* scaler) {
    jpeg_decompress_struct info;
    SetUpJpegError(*error);
    info.err = &error->manager;
    if (setjmp(error->jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    if (!WithinBounds(static_cast<int>(info.image_width), static_cast<int>(info.image_height), error)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    info.scale_num = scaleNumerator;
    info.scale_denom = 8;
    if (scaleNumerator < 8) {
        // A reduced picture is averaged down further: the exact transform and smooth chroma
        // upsampling would cost a quarter more for no visible difference.
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
    }
    jpeg_calc_output_dimensions(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    int fitWidth = width;
    int fitHeight = height;
    if (largestSide > 0) {
        ImageCodec::FittingSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height), largestSide, fitWidth, fitHeight);
    }
    if (fitWidth < width || fitHeight < height) {
        scaler->emplace(width, height, fitWidth, fitHeight);
        row->resize(static_cast<std::size_t>(width) * Picture::channels);
    } else {
        image->width = width;
        image->height = height;
        image->pixels.resize(static_cast<std::size_t>(width) * height * Picture::channels);
    }
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW target = scaler->has_value() ? row->data() : image->Pixel(0, static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &target, 1);
        if (error->truncated) break;
        if (scaler->has_value()) (*scaler)->PushRow(row->data());
    }
    if (!error->truncated) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (error->truncated) {
        std::snprintf(error->message, sizeof error->message, "the file ends before the picture does");
        return false;
    }
    return true;
}

bool EncodeJpegRows(const Picture* image, bool flipVertically, int quality, unsigned char** buffer, unsigned long* size,
                    JpegError* error) {
    jpeg_compress_struct info;
    SetUpJpegError(*error);
    info.err = &error->manager;
    if (setjmp(error->jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(image->width);
    info.image_height = static_cast<JDIMENSION>(image->height);
    info.input_components = Picture::channels;
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        JSAMPROW row = const_cast<JSAMPROW>(image->Pixel(0, flipVertically ? image->height - 1 - y : y));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// ---- PNG ----

struct PngWrite {
    std::vector<std::uint8_t>* out;
    std::jmp_buf jump;
    char message[200];
};

void PngWriteData(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<PngWrite*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + length);
}

void PngFlush(png_structp) {}

void PngWriteError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngWrite*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message);
    std::longjmp(state->jump, 1);
}

void PngWarning(png_structp, png_const_charp) {}

bool AllOpaque(const Picture& image) {
    for (std::size_t i = 3; i < image.pixels.size(); i += Picture::channels) {
        if (image.pixels[i] != 255) return false;
    }
    return true;
}

// Screenshots are written often and read rarely: the fastest zlib level with one fixed row filter
// ("up": rows of a rendered picture resemble the row above) is several times faster than the
// defaults and still smaller than a plain encoder's output.
bool EncodePngRows(const Picture* image, bool flipVertically, bool opaque, PngWrite* state) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, state, PngWriteError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(state->jump)) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, state, PngWriteData, PngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image->width), static_cast<png_uint_32>(image->height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);  // drops the fourth byte of each pixel
    for (int y = 0; y < image->height; ++y) {
        png_const_bytep row = image->Pixel(0, flipVertically ? image->height - 1 - y : y);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::string CheckEncodable(const Picture& image, int maxSideOfFormat) {
    if (image.width <= 0 || image.height <= 0) return "Cannot encode an empty image";
    if (!image.IsValid()) return "Cannot encode an image whose pixel buffer does not match its size";
    if (image.width > maxSideOfFormat || image.height > maxSideOfFormat) return "Picture too large to encode";
    return {};
}

ImageInfo ReadPngInfo(std::span<const std::uint8_t> bytes) {
    ImageInfo info;
    info.format = ImageFormat::Png;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        info.error = image.message;
        return info;
    }
    info.width = static_cast<int>(image.width);
    info.height = static_cast<int>(image.height);
    png_image_free(&image);
    return info;
}

std::string DecodePng(std::span<const std::uint8_t> bytes, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return image.message;
    const std::string bounds = ImageCodec::CheckBounds(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!bounds.empty()) {
        png_image_free(&image);
        return bounds;
    }
    image.format = PNG_FORMAT_RGBA;
    picture = Picture(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        const std::string message = image.message;
        png_image_free(&image);
        picture = Picture();
        return message;
    }
    return {};
}

DecodedImage Failure(const std::string& reason) {
    DecodedImage result;
    result.error = "Cannot decode image: " + reason;
    return result;
}

DecodedImage DecodeAtScale(std::span<const std::uint8_t> bytes, bool flipVertically, int largestSide) {
    const ImageInfo info = ImageCodec::ReadInfo(bytes);
    if (!info.Succeeded()) return Failure(info.error);
    DecodedImage result;
    if (info.format == ImageFormat::Png) {
        const std::string error = DecodePng(bytes, result.image);
        if (!error.empty()) return Failure(error);
    } else {
        // The smallest eighth at which the picture still covers the wanted size.
        unsigned scale = 8;
        const int larger = std::max(info.width, info.height);
        if (largestSide > 0 && larger > largestSide) {
            for (unsigned m = 1; m <= 8; ++m) {
                if (static_cast<std::int64_t>(larger) * m >= static_cast<std::int64_t>(largestSide) * 8) {
                    scale = m;
                    break;
                }
            }
        }
        JpegError error;
        std::vector<std::uint8_t> row;
        std::optional<PictureScaler> scaler;
        if (!DecodeJpeg(bytes.data(), bytes.size(), scale, &result.image, &error, largestSide, &row, &scaler)) return Failure(error.message);
        if (scaler) result.image = std::move(scaler->Result());
    }
    if (largestSide > 0) {
        int width = 0;
        int height = 0;
        ImageCodec::FittingSize(info.width, info.height, largestSide, width, height);
        if (width != result.image.width || height != result.image.height) result.image = ScalePictureDown(result.image, width, height);
    }
    if (flipVertically) result.image.FlipVertically();
    return result;
}

}  // namespace

ImageInfo ImageCodec::ReadInfo(std::span<const std::uint8_t> bytes) {
    ImageInfo info;
    if (bytes.empty()) {
        info.error = "no data";
        return info;
    }
    info.format = DetectFormat(bytes);
    if (info.format == ImageFormat::Unknown) {
        info.error = "not a PNG or JPEG file";
        return info;
    }
    if (info.format == ImageFormat::Png) {
        info = ReadPngInfo(bytes);
    } else {
        JpegHeader header{};
        JpegError error;
        if (!ReadJpegHeader(bytes.data(), bytes.size(), &header, &error)) {
            info.error = error.message;
            return info;
        }
        info.width = header.width;
        info.height = header.height;
    }
    if (info.error.empty()) info.error = CheckBounds(info.width, info.height);
    return info;
}

DecodedImage ImageCodec::Decode(std::span<const std::uint8_t> bytes, bool flipVertically) {
    return DecodeAtScale(bytes, flipVertically, 0);
}

DecodedImage ImageCodec::DecodeFitting(std::span<const std::uint8_t> bytes, int largestSide) {
    return DecodeAtScale(bytes, false, largestSide);
}

EncodedImage ImageCodec::EncodePng(const Picture& image, bool flipVertically) {
    EncodedImage result;
    result.error = CheckEncodable(image, INT_MAX / Picture::channels);
    if (!result.error.empty()) return result;
    PngWrite state{};
    state.out = &result.bytes;
    result.bytes.reserve(image.pixels.size() / 4);
    if (!EncodePngRows(&image, flipVertically, AllOpaque(image), &state)) {
        result.bytes.clear();
        result.error = std::string("Cannot encode PNG: ") + state.message;
    }
    return result;
}

EncodedImage ImageCodec::EncodeJpeg(const Picture& image, int quality, bool flipVertically) {
    EncodedImage result;
    result.error = CheckEncodable(image, 65535);
    if (!result.error.empty()) return result;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    JpegError error;
    const bool encoded = EncodeJpegRows(&image, flipVertically, std::clamp(quality, 1, 100), &buffer, &size, &error);
    if (encoded) result.bytes.assign(buffer, buffer + size);
    std::free(buffer);
    if (!encoded) result.error = std::string("Cannot encode JPEG: ") + error.message;
    return result;
}

}  // namespace Engine
