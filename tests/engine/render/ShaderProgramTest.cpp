// Linked programs filed in the data folder and loaded by a later start, on the real driver.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/RunGame.h"

namespace {

// One triangle over the target in a uniform's colour.
const char* const kVertex = R"(
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";
const char* const kFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";
// Swaps red and blue, so the red that drawn() sets comes out as 0, 0, 255 and cannot be mistaken
// for the other program's output.
const char* const kOtherFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor.bgra; }
)";

class ShaderProgramTest : public hs::test::RenderFixture {
protected:
  // Each early return leaves the members below empty or 0, and TearDown, which googletest runs
  // even after a skip, tests each before using it. The current data folder is noted before it is
  // replaced, and the new one must hold no linked program yet, or the first build in a test would
  // not compile.
  void SetUp() override {
    RenderFixture::SetUp();
    if (HasFatalFailure()) return;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) GTEST_SKIP() << "this driver hands out no linked programs";
    previous_ = hs::Application::dataFolder();
    folder_ = hs::test::freshDataFolder("shaderfiles");
    ASSERT_TRUE(hs::Application::setDataFolder(folder_));
    glGenVertexArrays(1, &vao_);
  }
  void TearDown() override {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    // The application is pointed back at its old folder before the temporary one is deleted.
    if (!previous_.empty()) hs::Application::setDataFolder(previous_);
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
    RenderFixture::TearDown();
  }
  // The colour the program draws with red set as uColor.
  glm::ivec3 drawn(hs::ShaderProgram& program) {
    hs::RenderTarget target;
    target.resize({8, 8});
    target.bind();
    program.use();
    // Uniforms go to the program in use, so use() has to come first.
    program.set("uColor", glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    glBindVertexArray(vao_);
    // Vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), one triangle that
    // covers the whole target. No vertex buffer is read, but a core context still wants a vertex
    // array bound to draw.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    hs::Picture p = target.read();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return p.at(4, 4);
  }
  std::string folder_, previous_;
  GLuint vao_ = 0;
};

TEST_F(ShaderProgramTest, ALaterBuildLoadsTheLinkedProgramAndItDrawsTheSame) {
  hs::ShaderProgram first;
  first.build("flat", kVertex, kFragment);
  EXPECT_FALSE(first.fromCache());
  std::string file = hs::ShaderProgram::filedAs(kVertex, kFragment);
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(hs::DataFolder::exists(file)) << "the linked program is filed";
  hs::ShaderProgram again;
  // The file name is worked out from the two sources alone, so the same pair finds what the first
  // build filed.
  again.build("flat", kVertex, kFragment);
  EXPECT_TRUE(again.fromCache());
  EXPECT_EQ(drawn(again), glm::ivec3(255, 0, 0));
  EXPECT_EQ(drawn(first), glm::ivec3(255, 0, 0));

  // Other sources are another program, filed apart.
  EXPECT_NE(hs::ShaderProgram::filedAs(kVertex, kOtherFragment), file);
  hs::ShaderProgram other;
  other.build("swapped", kVertex, kOtherFragment);
  EXPECT_FALSE(other.fromCache());
  EXPECT_EQ(drawn(other), glm::ivec3(0, 0, 255));
}

TEST_F(ShaderProgramTest, ADamagedFileIsCompiledAgainAndFiledAfresh) {
  hs::ShaderProgram first;
  first.build("flat", kVertex, kFragment);
  std::string file = hs::ShaderProgram::filedAs(kVertex, kFragment);
  std::string good = *hs::DataFolder::read(file);
  std::string flipped = good;
  flipped[flipped.size() / 2] ^= 0x5a;
  // One file cut to half its length, and one of full length with a single byte changed, which a
  // check of the size alone would let through. Each round damages the file that the round before
  // filed again.
  for (const std::string& damaged : {good.substr(0, good.size() / 2), flipped}) {
    ASSERT_TRUE(hs::DataFolder::write(file, damaged));
    hs::ShaderProgram rebuilt;
    rebuilt.build("flat", kVertex, kFragment);
    EXPECT_FALSE(rebuilt.fromCache());
    EXPECT_EQ(drawn(rebuilt), glm::ivec3(255, 0, 0));
    hs::ShaderProgram next;
    next.build("flat", kVertex, kFragment);
    EXPECT_TRUE(next.fromCache()) << "filed again after the damage";
  }
}

}  // namespace
