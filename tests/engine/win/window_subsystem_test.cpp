// The window subsystem's start-up on GLX: the logged probe, the capability record, the master
// context current on the host thread, display lists shared with scene contexts, and its end.
#include <gtest/gtest.h>
// GL and Xlib after gtest: Xlib's None and Bool macros clash with gtest names.
#include <GL/glew.h>
#include <GL/glx.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "api/workspace.h"
#include "base/capabilities.h"
#include "base/text.h"
#include "engine/support/test_support.h"
#include "tessarine.h"
#include "win/glx_master.h"
#include "win/window.h"

namespace tess::test {
namespace {

using namespace std::chrono_literals;

// Tests of the window subsystem as the engine leaves it after start-up. The fixture requires a
// master GLX context and reads attributes of its chosen framebuffer configuration. The log test
// walks the expected lines in order. The capability test compares the recorded values with what GL
// and GLX report now. A probe window checks, on its own thread, that a scene gets a context of its
// own that sees the master's display lists. The last test shuts the subsystem down and starts it
// again.
class WindowSubsystemTest : public EngineTest {
protected:
    // A fatal failure in SetUp keeps the test body from running, so each test can dereference
    // master_gl() without checking it first.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NE(master_gl(), nullptr) << "needs an X server with GLX";
    }
    // Reads one attribute of the master's framebuffer configuration; value starts at 0, so an
    // attribute the query does not write compares as 0.
    int attribute(int name) const {
        int value = 0;
        glXGetFBConfigAttrib(master_gl()->display, master_gl()->config, name, &value);
        return value;
    }
};

TEST_F(WindowSubsystemTest, LogsEveryStepOfTheProbeInOrder) {
    const std::string log = log_text();
    const Capabilities& caps = capabilities();
    const std::string lines[] = {
        "Регистрация оконного класса\n",
        format("GL_VENDOR: %s\n", reinterpret_cast<const char*>(glGetString(GL_VENDOR))),
        format("GL_RENDERER: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER))),
        format("GL_VERSION: %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION))),
        format("Поддержка Multisampling: %s\n", caps.multisample ? "присутствует" : "отсутствует"),
        format("Максимальный размер текстуры %dx%d\n", caps.max_texture_size, caps.max_texture_size),
        format("Максимальный размер вьюпорта %dx%d\n", caps.max_viewport_width, caps.max_viewport_height),
        "Оконная подсистема инициализирована\n\n",
        "Регистрация оконного класса TOOLTIP\n",
        "Инициализация рабочего пространства закончена успешно.\n"};
    // Each search starts where the previous line was found, so the lines must appear in the listed
    // order, with anything allowed between them.
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found;
    }
    EXPECT_EQ(log.find("Ошибка при вызове glewInit"), std::string::npos);
    EXPECT_EQ(log.find("Невозможно установить формат пикселей"), std::string::npos);
    // Exactly one verdict on multisampling.
    const bool chosen = log.find(format("Выбран режим сглаживания: %d samples\n", caps.samples)) != std::string::npos;
    const bool unsupported = log.find("Сглаживание MSAA не поддерживается аппаратурой\n") != std::string::npos;
    EXPECT_FALSE(chosen && unsupported);
    // Together these allow a driver that has multisampling but records 0 samples to log neither
    // verdict, while one without multisampling must log the unsupported line.
    EXPECT_EQ(unsupported, !caps.multisample);
    EXPECT_EQ(chosen, caps.samples > 0);
}

TEST_F(WindowSubsystemTest, RecordsTheCapabilitiesOfTheDriver) {
    const Capabilities& caps = capabilities();
    // GLEW_VERSION_1_4 is filled in by glewInit for the context that was current then, the
    // master's.
    EXPECT_EQ(caps.opengl_1_4, GLEW_VERSION_1_4 != 0);
    EXPECT_TRUE(caps.opengl_1_4) << "Mesa offers far more than 1.4";
    EXPECT_FALSE(caps.framebuffer_ext);
    EXPECT_FALSE(caps.framebuffer_arb);
    GLint texture = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    // GL_MAX_VIEWPORT_DIMS writes two values, width then height, hence the array of two.
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    EXPECT_EQ(caps.max_texture_size, texture);
    EXPECT_EQ(caps.max_viewport_width, viewport[0]);
    EXPECT_EQ(caps.max_viewport_height, viewport[1]);
    EXPECT_GE(texture, 1024);

    const char* extensions = glXQueryExtensionsString(master_gl()->display, DefaultScreen(master_gl()->display));
    ASSERT_NE(extensions, nullptr);
    // A substring search: the extension name only has to occur somewhere in the space-separated
    // list.
    EXPECT_EQ(caps.multisample, std::strstr(extensions, "GLX_ARB_multisample") != nullptr);
    EXPECT_EQ(workspace()->is_feature_supported("multisample"), caps.multisample);
    EXPECT_FALSE(workspace()->is_feature_supported("fbo"));

    // The chosen configuration: double-buffered RGBA 8/8/8/8 with depth, and the samples recorded.
    EXPECT_EQ(attribute(GLX_DOUBLEBUFFER), 1);
    EXPECT_EQ(attribute(GLX_RED_SIZE), 8);
    EXPECT_EQ(attribute(GLX_GREEN_SIZE), 8);
    EXPECT_EQ(attribute(GLX_BLUE_SIZE), 8);
    EXPECT_EQ(attribute(GLX_ALPHA_SIZE), 8);
    EXPECT_GE(attribute(GLX_DEPTH_SIZE), 16);
    // samples is 0 unless the configuration has a sample buffer; with one, it equals GLX_SAMPLES.
    EXPECT_EQ(caps.samples, attribute(GLX_SAMPLE_BUFFERS) ? attribute(GLX_SAMPLES) : 0);
    EXPECT_EQ(attribute(GLX_FBCONFIG_ID), master_gl()->config_id);
}

TEST_F(WindowSubsystemTest, MasterContextStaysCurrentOnTheHostThread) {
    // The test runs on the host thread, so the master context must still be current here after
    // start-up.
    EXPECT_EQ(glXGetCurrentContext(), master_gl()->context);
    std::string value;
    ASSERT_TRUE(workspace()->get_value("core::support_opengl_1_4", value));
    EXPECT_EQ(value, "1");
}

// A window that looks, on its own thread, for a display list compiled on the host thread.
class ListProbe : public WINDOW {
public:
    ListProbe(WORKSPACE& ws, GLuint list) : WINDOW(ws), list_(list) {}
    void init_gl() override {
        WINDOW::init_gl();
        // True only for a context other than the master's, so a scene that merely reused the
        // master would fail.
        current = glXGetCurrentContext() != nullptr && glXGetCurrentContext() != master_gl()->context;
        sees_list = glIsList(list_) == GL_TRUE;
        done = true;
    }
    // Atomic because the scene's thread writes these and the test thread polls them; done is
    // stored last, so once it reads true the other two are already set.
    std::atomic<bool> done{false}, current{false}, sees_list{false};

private:
    GLuint list_;
};

TEST_F(WindowSubsystemTest, SceneContextsShareDisplayListsWithTheMaster) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glColor3f(1, 0, 0);
    glEndList();
    // glFinish makes the list complete before another context looks for it.
    glFinish();

    // A small unmapped panel: the scene starts in it without covering anything on the screen.
    Display* display = master_gl()->display;
    const Window panel = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 32, 32, 0, 0, 0);
    XSync(display, False);
    auto probe = std::make_shared<ListProbe>(*workspace(), list);
    workspace()->add_scene(probe, panel);
    // Waits at most 1000 × 5 ms, about five seconds, for the scene's thread to run init_gl.
    for (int i = 0; i < 1000 && !probe->done; ++i) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(probe->done);
    EXPECT_TRUE(probe->current) << "the scene has a context of its own";
    EXPECT_TRUE(probe->sees_list);
    // The scene handle here is the probe's own address, cast to tess_scene.
    scene_destroy(static_cast<tess_scene>(reinterpret_cast<intptr_t>(probe.get())));
    glDeleteLists(list, 1);
    XDestroyWindow(display, panel);
}

TEST_F(WindowSubsystemTest, ShutdownReleasesTheMasterAndAStartAgainWorks) {
    // Here shutdown must return 1 and leave no master and no current context; initialize must then
    // return 0 and make a new master current again.
    EXPECT_EQ(shutdown(), 1);
    EXPECT_EQ(master_gl(), nullptr);
    EXPECT_EQ(glXGetCurrentContext(), nullptr);
    ASSERT_EQ(initialize(), 0);
    ASSERT_NE(master_gl(), nullptr);
    EXPECT_EQ(glXGetCurrentContext(), master_gl()->context);
}

}  // namespace
}  // namespace tess::test
