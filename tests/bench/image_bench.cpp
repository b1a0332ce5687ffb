// Decodes and encodes a 2000 × 1500 picture as JPEG and PNG through the bitmap class and prints
// milliseconds per picture. Run by hand: image_bench [rounds]
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "framework/file.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/png_codec.h"

namespace {

// Builds one synthetic picture in memory, wraps it as a BMP and loads that into a bitmap, which is
// then encoded once as JPEG and once as PNG. Those three streams and a temporary JPEG file feed
// the timed steps, so their preparation stays outside the measurements. The steps are closures
// over locals of main, run one after another by a timing helper that ends the program at the first
// failure. A second group calls the codecs directly, so its times can be set against those of the
// bitmap class.
constexpr int kWidth = 2000;
constexpr int kHeight = 1500;

// Something like a photograph: smooth light, a few hard edges and fine noise, so that neither
// codec meets an unusually easy picture.
RgbBuffer MakePicture()
{
    RgbBuffer rgb(static_cast<size_t>(kWidth) * kHeight * 3);
    // The fixed seed makes the same picture in every run, so times and sizes can be compared
    // between runs.
    unsigned seed = 12345;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1103515245 + 12345;
            // Takes the higher bits because the low bits of such a generator repeat after short
            // periods; the remainder 0 to 12 becomes noise from -6 to 6.
            int noise = static_cast<int>((seed >> 16) % 13) - 6;
            double light = 0.5 + 0.5 * std::sin(x / 170.0) * std::cos(y / 130.0);
            bool disc = (x - 1400) * (x - 1400) + (y - 500) * (y - 500) < 300 * 300;
            int r = static_cast<int>(disc ? 220 : 60 + 150 * light) + noise;
            int g = static_cast<int>(disc ? 180 : 90 + 120 * (1 - light)) + noise;
            // The integer division comes first: x = 1999 gives 509745 / 2000 = 254, then 254 * 0.6
            // + 40 = 192 before noise.
            int b = static_cast<int>((x * 255) / kWidth * 0.6 + 40) + noise;
            unsigned char* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
            p[0] = static_cast<unsigned char>(std::clamp(b, 0, 255));  // the BMP writer takes B, G, R
            p[1] = static_cast<unsigned char>(std::clamp(g, 0, 255));
            p[2] = static_cast<unsigned char>(std::clamp(r, 0, 255));
        }
    }
    return rgb;
}

// Mean and fastest milliseconds per round: on a busy machine the fastest is the steadier figure.
void Measure(const char* name, int rounds, const std::function<bool()>& work)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // The huge start value lets the first round always set the fastest time.
    double total = 0, best = 1e30;
    for (int i = 0; i < rounds; ++i) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        if (!work()) {
            std::printf("%s failed\n", name);
            std::exit(1);
        }
        // Read after work has returned, so destroying the step's own output stream counts in the
        // time too.
        QueryPerformanceCounter(&end);
        // Ticks to milliseconds: 250,000 ticks at 10,000,000 per second give 25 ms.
        const double ms = 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
                          static_cast<double>(frequency.QuadPart);
        total += ms;
        best = std::min(best, ms);
    }
    std::printf("%-32s %8.1f ms %8.1f ms\n", name, total / rounds, best);
}

}  // namespace

int main(int argc, char** argv)
{
    // Text that is no number gives 0 from atoi and so one round; at least one is needed because
    // the mean divides by rounds.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    RgbBuffer picture = MakePicture();
    CMemoryFile bmp;
    CImageBitmap source;
    if (!CImageBitmap::WriteRgbAsBmp(picture.data(), kWidth, kHeight, &bmp) ||
        !source.LoadFromStream(&bmp)) {
        std::printf("cannot make the picture\n");
        return 1;
    }
    CMemoryFile jpeg, png;
    if (!source.SaveJpegToStream(&jpeg, 85) || !source.SavePngToStream(&png)) {
        std::printf("cannot encode the picture\n");
        return 1;
    }
    std::printf("picture %d x %d; JPEG (quality 85) %lld bytes, PNG %lld bytes; %d rounds\n",
                kWidth, kHeight, static_cast<long long>(jpeg.GetLength()),
                static_cast<long long>(png.GetLength()), rounds);

    // The way Image_LoadFile reads a picture: from a file, the BMP reader trying first.
    char folder[MAX_PATH] = {}, jpegPath[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    // With 0 as its number the call also creates the file, which is why it is deleted at the end.
    GetTempFileNameA(folder, "zjb", 0, jpegPath);
    {
        CDiskFile file;
        if (!file.Open(jpegPath, CDiskFile::ModeWrite | CDiskFile::ModeCreate) ||
            !file.Write(jpeg.Data(), static_cast<size_t>(jpeg.GetLength()))) {
            std::printf("cannot write %s\n", jpegPath);
            return 1;
        }
    }

    CImageBitmap target;
    struct Step {
        const char* name;
        std::function<bool()> work;
    };
    // The closures hold references, so the streams, both bitmaps and jpegPath must outlive the
    // loops below. The decode steps read the same streams each round without a seek here.
    const Step steps[] = {
        {"JPEG decode (LoadFromStream)", [&] { return target.LoadFromStream(&jpeg); }},
        {"JPEG file (LoadFromFile)", [&] { return target.LoadFromFile(jpegPath); }},
        {"PNG decode (LoadFromStream)", [&] { return target.LoadFromStream(&png); }},
        {"JPEG encode (SaveJpegToStream)", [&] {
             CMemoryFile out;
             return source.SaveJpegToStream(&out, 85);
         }},
        {"PNG encode (SavePngToStream)", [&] {
             CMemoryFile out;
             return source.SavePngToStream(&out);
         }},
        {"BMP load (LoadFromStream)", [&] { return target.LoadFromStream(&bmp); }},
        {"BMP save (SaveBmpToStream)", [&] {
             CMemoryFile out;
             return source.SaveBmpToStream(&out);
         }},
    };
    // The codecs alone, without the bitmap and the BMP or DIB they pass through.
    RgbBuffer topDownRgb(picture.size());
    const size_t rowBytes = static_cast<size_t>(kWidth) * 3;
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(&picture[(kHeight - 1 - y) * rowBytes], rowBytes, &topDownRgb[y * rowBytes]);
    const Step codecSteps[] = {
        {"  libjpeg decode alone", [&] {
             int w = 0, h = 0;
             return !CImageBitmap::DecodeJpeg("", &w, &h, &jpeg).empty();
         }},
        {"  libpng decode alone", [&] {
             PngDibParams params;
             params.memory = png.Data();
             params.memorySize = static_cast<size_t>(png.GetLength());
             return PngToDib(&params) == PngDibOk;
         }},
        {"  libjpeg encode alone", [&] {
             CMemoryFile out;
             return CImageBitmap::EncodeJpeg("", topDownRgb.data(), kWidth, kHeight, true, 85, &out);
         }},
        {"  libpng encode alone", [&] {
             CMemoryFile out;
             DibPngParams params;
             params.sink = &out;
             // Skips the 14-byte BMP file header, so the encoder starts at the info header; the
             // length shrinks by the same 14.
             params.header = bmp.Data() + 14;
             params.headerBytes = static_cast<size_t>(bmp.GetLength()) - 14;
             return DibToPng(&params) == PngDibOk;
         }},
    };
    std::printf("%-32s %11s %11s\n", "milliseconds per picture", "mean", "fastest");
    for (const Step& step : steps) Measure(step.name, rounds, step.work);
    for (const Step& step : codecSteps) Measure(step.name, rounds, step.work);
    DeleteFileA(jpegPath);
    return 0;
}
