// Pictures from files, masks and picture drawing; sounds in test mode.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/Grab.h"
#include "platform/Picture.h"
#include "platform/RecordingGraphics.h"
#include "platform/Sound.h"
#include "platform/System.h"
#include "platform/TestMode.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;

class PictureTest : public ::testing::Test {
 protected:
  // A picture file of one colour.
  std::string write(const char* name, int w, int h, QColor color, const char* format) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(img.save(path, format));
    return path.toStdString();
  }
  static QImage paint(int w, int h, const std::function<void(pf::Graphics&)>& draw) {
    return pf::paintToImage(w, h, 0xFFFFFF, draw);
  }
  QTemporaryDir dir_;
};

TEST_F(PictureTest, LoadsPngAndJpegAndRefusesTheRest) {
  const pf::Picture png = pf::Picture::fromFile(write("a.png", 101, 50, Qt::red, "PNG"));
  EXPECT_FALSE(png.isNull());
  EXPECT_EQ(png.width(), 101);
  EXPECT_EQ(png.height(), 50);
  const pf::Picture jpg = pf::Picture::fromFile(write("b.jpg", 20, 30, Qt::blue, "JPEG"));
  EXPECT_FALSE(jpg.isNull());
  EXPECT_EQ(jpg.width(), 20);
  EXPECT_EQ(jpg.height(), 30);

  QFile junk(dir_.filePath("junk.png"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("\x89PNG\r\n\x1a\n this is not a picture");
  junk.close();
  const std::string bmp = write("c.bmp", 4, 4, Qt::red, "BMP");
  // Wider than decoding allows: refused before any pixel memory is taken.
  const std::string huge = write("huge.png", pf::Picture::kMaxSide + 1, 1, Qt::red, "PNG");
  for (const std::string& path : {dir_.filePath("missing.png").toStdString(), std::string(),
                                  junk.fileName().toStdString(), bmp, huge, dir_.path().toStdString()}) {
    const pf::Picture p = pf::Picture::fromFile(path);
    EXPECT_TRUE(p.isNull()) << path;
    EXPECT_EQ(p.width(), 0);
    EXPECT_EQ(p.height(), 0);
  }
}

TEST_F(PictureTest, NullPictureDrawsNothing) {
  const pf::Picture none;
  const QImage img = paint(10, 10, [&](pf::Graphics& g) {
    g.drawPicture(none, 0, 0);
    g.drawPicture(none, 0, 0, 10, 10, 0, 0, 5, 5);
  });
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(img.pixel(x, y), kWhite);
}

TEST_F(PictureTest, DrawsAtNaturalSizeScaledAndCut) {
  const pf::Picture red = pf::Picture::fromFile(write("red.png", 4, 4, Qt::red, "PNG"));
  auto draw = [&](pf::Graphics& g) {
    g.drawPicture(red, 1, 1);                     // 4 x 4 at (1, 1)
    g.drawPicture(red, 10, 0, 8, 8, 0, 0, 4, 4);  // scaled to 8 x 8
    g.drawPicture(red, 20, 0, 4, 4, 2, 0, 4, 4);  // source runs 2 past the right edge
  };
  const QImage img = paint(40, 20, draw);
  pf::RecordingGraphics rec(40, 20);
  draw(rec);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"picture 4x4 at 1,1", "picture 4x4 part 4x4 at 0,0 into 8x8 at 10,0",
                                                   "picture 4x4 part 4x4 at 2,0 into 4x4 at 20,0"}));
  EXPECT_EQ(img.pixel(1, 1), kRed);
  EXPECT_EQ(img.pixel(4, 4), kRed);
  EXPECT_EQ(img.pixel(5, 5), kWhite);
  EXPECT_EQ(img.pixel(0, 0), kWhite);
  EXPECT_EQ(img.pixel(10, 0), kRed);
  EXPECT_EQ(img.pixel(17, 7), kRed);
  EXPECT_EQ(img.pixel(18, 7), kWhite);
  // Only the two columns that exist are drawn, unscaled, at the left of the destination.
  EXPECT_EQ(img.pixel(20, 2), kRed);
  EXPECT_EQ(img.pixel(21, 2), kRed);
  EXPECT_EQ(img.pixel(22, 2), kWhite);
}

TEST_F(PictureTest, MaskGreyLevelBecomesTransparency) {
  pf::Picture red = pf::Picture::fromFile(write("red.png", 4, 2, Qt::red, "PNG"));
  // Mask: black on the left half (keep), white on the right half (clear).
  QImage m(4, 2, QImage::Format_RGB32);
  m.fill(Qt::white);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) m.setPixel(x, y, 0xFF000000);
  ASSERT_TRUE(m.save(dir_.filePath("mask.png"), "PNG"));
  const pf::Picture mask = pf::Picture::fromFile(dir_.filePath("mask.png").toStdString());
  const pf::Picture shared = red;  // copies share the picture, and so its mask
  red.setMask(mask);
  EXPECT_FALSE(shared.mask().isNull());
  const QImage img = paint(4, 2, [&](pf::Graphics& g) { g.drawPicture(shared, 0, 0); });
  EXPECT_EQ(img.pixel(0, 0), kRed);
  EXPECT_EQ(img.pixel(1, 1), kRed);
  EXPECT_EQ(img.pixel(2, 0), kWhite);
  EXPECT_EQ(img.pixel(3, 1), kWhite);
  red.setMask(pf::Picture());
  const QImage unmasked = paint(4, 2, [&](pf::Graphics& g) { g.drawPicture(red, 0, 0); });
  EXPECT_EQ(unmasked.pixel(3, 1), kRed);
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override { pf::test::clearLog(); }
  // A short silent WAV file: 8 kHz, 8-bit mono, 80 samples.
  std::string writeWav(const char* name) {
    QByteArray data(80, char(0x80));
    QByteArray wav;
    auto u32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) wav.append(char((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](quint16 v) { wav.append(char(v & 0xFF)).append(char(v >> 8)); };
    wav.append("RIFF");
    u32(36 + data.size());
    wav.append("WAVEfmt ");
    u32(16), u16(1), u16(1), u32(8000), u32(8000), u16(1), u16(8);
    wav.append("data");
    u32(data.size());
    wav.append(data);
    QFile f(dir_.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(wav);
    return f.fileName().toStdString();
  }
  QTemporaryDir dir_;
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
  pf::Sound gone = pf::Sound::fromFile(dir_.filePath("deletesound.wav").toStdString());
  EXPECT_TRUE(gone.isNull());
  gone.setVolume(50);
  gone.play();
  EXPECT_TRUE(pf::test::logLines().empty());
}

TEST_F(SoundTest, NamedSoundsPlayFromTheFolder) {
  writeWav("missletter2.wav");
  pf::installSoundPlayer(dir_.path().toStdString());
  pf::playSound("missletter2", 50);
  pf::playSound("UpperSound", 50);  // no such file: nothing
  pf::playSound("missletter2", 25);
  pf::setSoundPlayer(nullptr);
  EXPECT_EQ(pf::test::logLines(), (std::vector<std::string>{"Sound: missletter2 50", "Sound: missletter2 25"}));
}

}  // namespace
