// Material textures: files that cannot be used are refused with a message naming the file and
// the problem (once), good ones are drawn into the surface, and files set them by name.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "support/TempDirectory.h"
#include "support/OffscreenScene.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Screenshot.h"
#include "platform/render/TextureFile.h"
#include "platform/render/TextureLibrary.h"

namespace crash::test {
namespace {

// Every byte gets the same value, alpha included, so a picture made with 200 is grey and slightly
// see-through. The cast comes first so that the whole size is worked out in size_t; a 4 by 2
// picture gives 32 bytes.
Image Plain(int width, int height, std::uint8_t value) {
  Image image;
  image.Width = width;
  image.Height = height;
  image.Rgba.assign(static_cast<std::size_t>(width) * height * 4, value);
  return image;
}

// The parent folders are made first because ofstream does not create them. Binary mode keeps bytes
// such as 0x0a unchanged on platforms that translate line ends, and the temporary stream closes at
// the end of the statement, so a test can read the file straight afterwards.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One refusal case. What serves both as the trace label and as the file name on disk, so it must
// be unique and usable as a file name; Problem is a piece of the expected message, not the whole
// of it.
struct BadFile {
  const char* What;
  std::vector<std::uint8_t> Bytes;  // empty: no file at all
  const char* Problem;
};

TEST(TextureFileTest, UnusableFilesAreRefusedNamingTheFileAndTheProblem) {
  TempDirectory folder;
  const std::vector<BadFile> cases{
      {"missing", {}, "no such file"},
      {"not a picture", {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'}, "not a readable picture"},
      {"cut short", [] {
         std::vector<std::uint8_t> png = Screenshot::EncodePng(Plain(8, 8, 200));
         // The half that is kept still begins as a PNG, so the refusal has to come from the data
         // that is gone and not from a wrong start.
         png.resize(png.size() / 2);
         return png;
       }(), "not a readable picture"},
      {"too large", Screenshot::EncodePng(Plain(TextureFile::kMaxSize + 1, 1, 200)), "is larger than 4096 pixels a side"},
      {"small but claiming a huge picture", [] {
         std::vector<std::uint8_t> png = Screenshot::EncodePng(Plain(8, 8, 200));
         // Bytes 16 to 19 hold the width and 20 to 23 the height: 0x3e80 is 16000. The header's
         // checksum is left as it was, so the size message has to win over any complaint about the
         // checksum.
         for (const int at : {16, 20}) {  // the header's width and height, big-endian: 16000, 1 GB of pixels
           png[at] = 0x00, png[at + 1] = 0x00, png[at + 2] = 0x3e, png[at + 3] = 0x80;
         }
         return png;
       }(), "16000x16000 is larger than 4096 pixels a side"},
      {"a picture of another kind", {'P', '5', '5', ' ', '5', '9', '5', '\f', '5', '5', '5', '5', 0}, "(not a PNG file)"},
      {"a chunk claiming 2 GB", [] {
         std::vector<std::uint8_t> png = Screenshot::EncodePng(Plain(8, 8, 200));
         // 33 is the 8 byte signature plus the 25 byte header chunk (length 4, type 4, data 13,
         // checksum 4). Setting the top byte makes the length 2147483648 plus the small real one,
         // which is why the case looks for the leading digits 2147 alone.
         png[33] = 0x80;  // the length of the chunk after the header, big-endian
         return png;
       }(), "chunk claims 2147"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.What);
    const std::filesystem::path file = folder.Path() / (std::string(c.What) + ".png");
    if (!c.Bytes.empty()) WriteBytes(file, c.Bytes);
    std::string error;
    // The name to show differs from the real path, so the message must be built from the name
    // passed in and not from the file's place on disk.
    EXPECT_FALSE(TextureFile::Load(file, "Textures/Shown.png", error));
    EXPECT_NE(error.find("Texture Textures/Shown.png: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.Problem), std::string::npos) << error;
  }
}

TEST(TextureFileTest, GoodFilesGiveTheirPixels) {
  TempDirectory folder;
  WriteBytes(folder.Path() / "grey.png", Screenshot::EncodePng(Plain(4, 2, 90)));
  std::string error;
  const std::optional<Image> image = TextureFile::Load(folder.Path() / "grey.png", "grey.png", error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->Width, 4);
  EXPECT_EQ(image->Height, 2);
  // Column 3 of row 1 is the last pixel of the 4 by 2 picture, so the data must reach its far
  // corner.
  EXPECT_EQ(image->Pixel(3, 1)[0], 90);
}

class TextureDrawTest : public OffscreenScene {
 protected:
  // The assets root is static and outlives the test, so it is put back here; otherwise later tests
  // would look in a temporary folder.
  void TearDown() override { TextureLibrary::SetAssetsRoot(CRASHLINE_ASSETS_DIR); }
};

TEST_F(TextureDrawTest, ATextureThatCannotBeReadIsReportedOnceAndTheSurfaceKeepsItsColour) {
  TempDirectory assets;
  TextureLibrary::SetAssetsRoot(assets.Path());
  WriteBytes(assets.Path() / "GameMain/Textures/Broken.png", {'n', 'o', 'p', 'e'});
  LogCapture log;
  Camera& camera = AddCamera({0, 0, -4}, {0, 0, 0});
  AddSun();
  SceneObject& box = AddShape("Box", ProceduralShape::Box({2, 2, 2}), {}, {0.9f, 0.2f, 0.2f});
  // A material names its texture without folder or extension: "Missing" is looked up as
  // GameMain/Textures/Missing.png, the name that the log shows.
  box.GetComponent<MeshRenderer>()->Materials.front().Texture = "Missing";
  SceneObject& other = AddShape("Other", ProceduralShape::Box({1, 1, 1}), {3, 0, 3}, {0.9f, 0.2f, 0.2f});
  other.GetComponent<MeshRenderer>()->Materials.front().Texture = "Broken";
  // The first of two draws meets both bad textures. The second would log them again if a failed
  // name were not remembered, giving a count of 4 instead of 2.
  Draw();
  const Image image = Draw();
  EXPECT_EQ(log.Count("Texture GameMain/Textures/"), 2) << "each name once, not once a frame";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Texture GameMain/Textures/Missing.png: no such file; drawing without it"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Texture GameMain/Textures/Broken.png: not a readable picture"));
  // The box is 2 m deep around the origin, so z = -1 is the face turned to the camera at z = -4.
  // Its red of 0.9 against a green of 0.2 must survive the lighting by more than 60 steps.
  const Rgb face = At(image, camera, {0, 0, -1});
  EXPECT_GT(face.R, face.G + 60) << "drawn in its colour";

  // A name that climbs out of the Textures folder yields 0, the value for no texture, and is
  // logged with a message of its own.
  EXPECT_EQ(renderer().Textures().Get("../../etc/passwd"), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "must stay inside the Textures folder"));
}

TEST_F(TextureDrawTest, TheCheckerTextureShowsItsSquaresOnTheSurface) {
  TextureLibrary::SetAssetsRoot(CRASHLINE_ASSETS_DIR);
  Camera& camera = AddCamera({0, 0, -3}, {0, 0, 0});
  AddSun({20, 10, 0});
  SceneObject& wall = AddShape("Wall", ProceduralShape::Box({2, 2, 0.2f}), {}, {1, 1, 1});
  Material& material = wall.GetComponent<MeshRenderer>()->Materials.front();
  material.Texture = "Checker";
  material.TextureScale = {0.5f, 0.5f};  // one picture over the 2 m wall: 4 x 4 squares
  const Image image = Draw();
  EXPECT_EQ(renderer().Textures().Size(), 1u);
  // Squares of 50 cm: neighbours across a square's width differ, two widths apart they match.
  const int a = Brightness(At(image, camera, {-0.75f, -0.75f, -0.1f}));
  const int b = Brightness(At(image, camera, {-0.25f, -0.75f, -0.1f}));
  const int c = Brightness(At(image, camera, {0.25f, -0.75f, -0.1f}));
  // The limits are loose because the light and the view vary a little across the wall: opposite
  // squares must differ by more than 60, like ones by less than 20.
  EXPECT_GT(std::abs(a - b), 60);
  EXPECT_LT(std::abs(a - c), 20);
}

TEST(MeshRendererFieldsTest, FilesSetTheTextureItsScaleAndShadowCasting) {
  // The types must be registered before Find can return one. The fields are then set through the
  // registry by their file names, and the texture and its scale have to land in the renderer's
  // first material.
  RegisterRenderComponents();
  const ComponentTypeInfo* type = ComponentRegistry::Instance().Find("MeshRenderer");
  ASSERT_NE(type, nullptr);
  World world;
  MeshRenderer& renderer = *world.CreateObject("Wall").AddComponent<MeshRenderer>();
  type->FindField("texture")->Set(renderer, std::string("Brick"));
  type->FindField("textureScale")->Set(renderer, Vec2{0.5f, 2});
  type->FindField("castShadows")->Set(renderer, false);
  EXPECT_EQ(renderer.Materials.front().Texture, "Brick");
  // The two parts of the scale differ, so a mix-up of x and y would show here.
  EXPECT_EQ(renderer.Materials.front().TextureScale.y, 2);
  EXPECT_FALSE(renderer.CastShadows);
}

}  // namespace
}  // namespace crash::test
