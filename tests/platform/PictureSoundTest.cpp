// Pictures from files, masks and picture drawing; sounds in test mode.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "platform/RecordingGraphics.h"
#include "platform/Sound.h"
#include "platform/System.h"
#include "platform/TestMode.h"
#include "platform/TestProbe.h"
#include "support/TempFolder.h"

namespace {

using pf::test::Picture;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

// Writes bytes to a file as they are.
bool writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out.flush());
}

class PictureTest : public ::testing::Test {
 protected:
  // A picture file of one colour.
  std::string write(const char* name, int w, int h, std::uint32_t color, const char* format) {
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const Picture img{w, h, std::vector<std::uint32_t>(n, color)};
    const std::string path = dir_.file(name);
    EXPECT_TRUE(pf::test::writeImage(path, img, format));
    return path;
  }
  static Picture paint(int w, int h, const std::function<void(pf::Graphics&)>& draw) {
    return pf::test::paint(w, h, 0xFFFFFF, draw);
  }
  lqtest::TempFolder dir_;
};

TEST_F(PictureTest, LoadsPngAndJpegAndRefusesTheRest) {
  const pf::Picture png = pf::Picture::fromFile(write("a.png", 101, 50, kRed, "PNG"));
  EXPECT_FALSE(png.isNull());
  EXPECT_EQ(png.width(), 101);
  EXPECT_EQ(png.height(), 50);
  const pf::Picture jpg = pf::Picture::fromFile(write("b.jpg", 20, 30, kBlue, "JPEG"));
  EXPECT_FALSE(jpg.isNull());
  EXPECT_EQ(jpg.width(), 20);
  EXPECT_EQ(jpg.height(), 30);

  const std::string junk = dir_.file("junk.png");
  ASSERT_TRUE(writeBytes(junk, "\x89PNG\r\n\x1a\n this is not a picture"));
  const std::string bmp = write("c.bmp", 4, 4, kRed, "BMP");
  // Wider than decoding allows: refused before any pixel memory is taken.
  const std::string huge = write("huge.png", pf::Picture::kMaxSide + 1, 1, kRed, "PNG");
  for (const std::string& path : {dir_.file("missing.png"), std::string(), junk, bmp, huge, dir_.path()}) {
    const pf::Picture p = pf::Picture::fromFile(path);
    EXPECT_TRUE(p.isNull()) << path;
    EXPECT_EQ(p.width(), 0);
    EXPECT_EQ(p.height(), 0);
  }
}

TEST_F(PictureTest, NullPictureDrawsNothing) {
  const pf::Picture none;
  const Picture img = paint(10, 10, [&](pf::Graphics& g) {
    g.drawPicture(none, 0, 0);
    g.drawPicture(none, 0, 0, 10, 10, 0, 0, 5, 5);
  });
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(img.at(x, y), kWhite);
}

TEST_F(PictureTest, DrawsAtNaturalSizeScaledAndCut) {
  const pf::Picture red = pf::Picture::fromFile(write("red.png", 4, 4, kRed, "PNG"));
  auto draw = [&](pf::Graphics& g) {
    g.drawPicture(red, 1, 1);                     // 4 x 4 at (1, 1)
    g.drawPicture(red, 10, 0, 8, 8, 0, 0, 4, 4);  // scaled to 8 x 8
    g.drawPicture(red, 20, 0, 4, 4, 2, 0, 4, 4);  // source runs 2 past the right edge
  };
  const Picture img = paint(40, 20, draw);
  pf::RecordingGraphics rec(40, 20);
  draw(rec);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"picture 4x4 at 1,1", "picture 4x4 part 4x4 at 0,0 into 8x8 at 10,0",
                                                   "picture 4x4 part 4x4 at 2,0 into 4x4 at 20,0"}));
  EXPECT_EQ(img.at(1, 1), kRed);
  EXPECT_EQ(img.at(4, 4), kRed);
  EXPECT_EQ(img.at(5, 5), kWhite);
  EXPECT_EQ(img.at(0, 0), kWhite);
  EXPECT_EQ(img.at(10, 0), kRed);
  EXPECT_EQ(img.at(17, 7), kRed);
  EXPECT_EQ(img.at(18, 7), kWhite);
  // Only the two columns that exist are drawn, unscaled, at the left of the destination.
  EXPECT_EQ(img.at(20, 2), kRed);
  EXPECT_EQ(img.at(21, 2), kRed);
  EXPECT_EQ(img.at(22, 2), kWhite);
}

TEST_F(PictureTest, MaskGreyLevelBecomesTransparency) {
  pf::Picture red = pf::Picture::fromFile(write("red.png", 4, 2, kRed, "PNG"));
  // Mask: black on the left half (keep), white on the right half (clear).
  Picture m{4, 2, std::vector<std::uint32_t>(8, kWhite)};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) m.pixels[static_cast<std::size_t>(y * 4 + x)] = 0x000000;
  ASSERT_TRUE(pf::test::writeImage(dir_.file("mask.png"), m, "PNG"));
  const pf::Picture mask = pf::Picture::fromFile(dir_.file("mask.png"));
  const pf::Picture shared = red;  // copies share the picture, and so its mask
  red.setMask(mask);
  EXPECT_FALSE(shared.mask().isNull());
  const Picture img = paint(4, 2, [&](pf::Graphics& g) { g.drawPicture(shared, 0, 0); });
  EXPECT_EQ(img.at(0, 0), kRed);
  EXPECT_EQ(img.at(1, 1), kRed);
  EXPECT_EQ(img.at(2, 0), kWhite);
  EXPECT_EQ(img.at(3, 1), kWhite);
  red.setMask(pf::Picture());
  const Picture unmasked = paint(4, 2, [&](pf::Graphics& g) { g.drawPicture(red, 0, 0); });
  EXPECT_EQ(unmasked.at(3, 1), kRed);
}

TEST_F(PictureTest, ScaledScreensDrawTheDoubleSizeInThePicturesPlace) {
  pf::Picture pic = pf::Picture::fromFile(write("red.png", 4, 4, kRed, "PNG"));
  EXPECT_FALSE(pic.setDoubleSize(pf::Picture::fromFile(write("wrong.png", 8, 6, kBlue, "PNG"))));
  EXPECT_FALSE(pic.hasDoubleSize());
  // The same picture drawn finer: its first column of device pixels red, the rest blue, a detail
  // the picture enlarged could not show.
  Picture fine{8, 8, std::vector<std::uint32_t>(64, kBlue)};
  for (int y = 0; y < 8; ++y) fine.pixels[static_cast<std::size_t>(y * 8)] = kRed;
  ASSERT_TRUE(pf::test::writeImage(dir_.file("red@2x.png"), fine, "PNG"));
  ASSERT_TRUE(pic.setDoubleSize(pf::Picture::fromFile(dir_.file("red@2x.png"))));
  EXPECT_EQ(pic.width(), 4);
  auto draw = [&](pf::Graphics& g) { g.drawPicture(pic, 1, 1); };

  const Picture plain = pf::test::paint(10, 10, kWhite, 1, draw);
  EXPECT_EQ(plain.at(2, 1), kRed);  // the picture itself
  const Picture twice = pf::test::paint(10, 10, kWhite, 2, draw);
  EXPECT_EQ(twice.at(2, 2), kRed);
  EXPECT_EQ(twice.at(3, 2), kBlue);
  EXPECT_EQ(twice.at(9, 9), kBlue);
  EXPECT_EQ(twice.at(10, 10), kWhite);  // still 4 units wide
  EXPECT_EQ(pf::test::paint(10, 10, kWhite, 1.5, draw).at(5, 5), kBlue);

  // A mask covers the double size as it covers the picture: its right half is clear.
  Picture m{4, 4, std::vector<std::uint32_t>(16, kWhite)};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) m.pixels[static_cast<std::size_t>(y * 4 + x)] = 0x000000;
  ASSERT_TRUE(pf::test::writeImage(dir_.file("mask.png"), m, "PNG"));
  pic.setMask(pf::Picture::fromFile(dir_.file("mask.png")));
  const Picture masked = pf::test::paint(10, 10, kWhite, 2, draw);
  EXPECT_EQ(masked.at(3, 3), kBlue);
  EXPECT_EQ(masked.at(8, 3), kWhite);
}

// A double size named by its file is read when a scaled screen first draws the picture, not before:
// one written only after a plain drawing is the one drawn; a file of the wrong size gives none.
TEST_F(PictureTest, ADoubleSizeFileIsReadOnlyWhereAScaledScreenDrawsIt) {
  pf::Picture pic = pf::Picture::fromFile(write("red.png", 4, 4, kRed, "PNG"));
  pic.setDoubleSizeFile(dir_.file("red@2x.png"));
  auto draw = [&](pf::Graphics& g) { g.drawPicture(pic, 0, 0); };
  EXPECT_EQ(pf::test::paint(4, 4, kWhite, 1, draw).at(1, 1), kRed);
  write("red@2x.png", 8, 8, kBlue, "PNG");
  EXPECT_EQ(pf::test::paint(4, 4, kWhite, 2, draw).at(1, 1), kBlue);
  EXPECT_TRUE(pic.hasDoubleSize());

  pf::Picture other = pf::Picture::fromFile(write("other.png", 4, 4, kRed, "PNG"));
  other.setDoubleSizeFile(write("other@2x.png", 8, 6, kBlue, "PNG"));
  EXPECT_FALSE(other.hasDoubleSize());
  EXPECT_EQ(pf::test::paint(4, 4, kWhite, 2, [&](pf::Graphics& g) { g.drawPicture(other, 0, 0); }).at(1, 1), kRed);
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override { pf::test::clearLog(); }
  // A short silent WAV file: 8 kHz, 8-bit mono, 80 samples.
  std::string writeWav(const char* name) {
    const std::string data(80, char(0x80));
    std::string wav;
    auto u32 = [&](std::uint32_t v) {
      for (int i = 0; i < 4; ++i) wav += char((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](std::uint16_t v) { wav += char(v & 0xFF), wav += char(v >> 8); };
    wav += "RIFF";
    u32(static_cast<std::uint32_t>(36 + data.size()));
    wav += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(8000), u32(8000), u16(1), u16(8);
    wav += "data";
    u32(static_cast<std::uint32_t>(data.size()));
    wav += data;
    const std::string path = dir_.file(name);
    EXPECT_TRUE(writeBytes(path, wav));
    return path;
  }
  lqtest::TempFolder dir_;
};

TEST_F(SoundTest, PlaysAreLoggedWithNameAndVolume) {
  pf::Sound click = pf::Sound::fromFile(writeWav("ScoreClick.wav"));
  ASSERT_FALSE(click.isNull());
  EXPECT_EQ(click.name(), "ScoreClick");
  click.setVolume(25);
  click.play();
  click.setVolume(150);
  click.play();
  click.setVolume(-3);
  click.play();
  EXPECT_EQ(pf::test::logLines(),
            (std::vector<std::string>{"Sound: ScoreClick 25", "Sound: ScoreClick 100", "Sound: ScoreClick 0"}));
}

TEST_F(SoundTest, MissingFileIsSilent) {
  pf::Sound gone = pf::Sound::fromFile(dir_.file("deletesound.wav"));
  EXPECT_TRUE(gone.isNull());
  gone.setVolume(50);
  gone.play();
  EXPECT_TRUE(pf::test::logLines().empty());
}

// The system bell is silent on most desktops, so the beep is a short tone of the program's own,
// played through the sound layer.
TEST_F(SoundTest, BeepIsAShortToneThatShipsWithTheProgram) {
  const std::string file = pf::beepSoundFile();
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  const std::string wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(wav.size(), 44u);
  auto byte = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(wav[at])); };
  auto u16 = [&](std::size_t at) { return byte(at) | byte(at + 1) << 8; };
  auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1u);  // PCM
  const unsigned channels = u16(22), rate = u32(24), bits = u16(34);
  ASSERT_GT(channels * rate * bits, 0u);
  const double seconds = static_cast<double>(u32(40)) / (channels * rate * bits / 8);
  EXPECT_GT(seconds, 0.05);
  EXPECT_LT(seconds, 0.4);  // a beep, not a tune

  pf::Sound tone = pf::Sound::fromFile(file);
  ASSERT_FALSE(tone.isNull());
  EXPECT_TRUE(tone.play());
}

}  // namespace
