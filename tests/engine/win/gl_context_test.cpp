// The test OpenGL context is real: Mesa answers and a texture can be made.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include "engine/support/gl_context.h"

namespace tess::test {
namespace {

TEST(GlContext, IsCurrentAndWorks) {
    GlContext context;
    ASSERT_TRUE(context.ok()) << "needs an X server with GLX";
    ASSERT_NE(glGetString(GL_VERSION), nullptr);
    GLuint name = 0;
    glGenTextures(1, &name);
    EXPECT_NE(name, 0u);
    glDeleteTextures(1, &name);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace tess::test
