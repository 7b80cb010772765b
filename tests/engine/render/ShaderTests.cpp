/*
 * Loads small shaders from source text and checks the messages of those that fail and the material
 * defaults of one that succeeds. A test writes its files with Folder, then passes that folder to
 * Shader::Load or ComputeShader::Load both as content root and as shader directory, with the name
 * "s", which is why the files are called s.vert, s.frag and s.comp. Sources are compiled by the
 * fixture's real GL context, so it has to be open.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

#include "engine/render/ComputeShader.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "tests/engine/render/GpuFixture.h"
#include "tests/engine/services/TempFolder.h"
#include "engine/core/ContentRoot.h"

namespace tb::render::test {
namespace {

class ShaderTest : public GpuFixture {
protected:
    // A fresh folder holding the given files, of this process alone: the GL ES reruns of a test
    // run beside it.
    std::filesystem::path Folder(const std::map<std::string, std::string>& files) {
        // One test calls this once per case, so the folder is emptied first: an s.vert left from
        // an earlier case would let the one with a missing vertex stage load. Each stream is a
        // temporary, closed at the end of its statement, so the files are complete before a loader
        // reads them.
        auto folder = _temp / "shaders";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const auto& [name, text] : files) std::ofstream(folder / name) << text;
        return folder;
    }

private:
    tb::test::TempFolder _temp;
};

// Correct by itself, so that an error in a case comes from the file written for it. It has no
// outputs, which is what makes the link case fail on `v_missing`.
const char* kVertex =
    "#version 430 core\nlayout(location = 0) in vec3 a_position;\nvoid main() { gl_Position = "
    "vec4(a_position, 1.0); }\n";
const char* kFragment = "#version 430 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";

// One shader that must not load. `Files` maps file names to their text, and `Compute` chooses
// which loader gets the folder.
struct BrokenCase {
    const char* Name;
    std::map<std::string, std::string> Files;
    bool Compute;
    const char* Expected;          // what the message must contain, after the folder
    bool CompilesKernels = false;  // the error is the compiler's: without compute nothing compiles kernels
};

TEST_F(ShaderTest, ErrorsNameTheFileAndLine) {
    const BrokenCase cases[] = {
        {"fragment",
         {{"s.vert", kVertex},
          {"s.frag", "#version 430 core\nout vec4 c;\n\nvoid main() { c = vec4(1.0) }\n"}},
         false,
         "/s.frag:4: "},
        {"fragment without a #version line, which gets the context's",
         {{"s.vert", kVertex}, {"s.frag", "out vec4 c;\n\nvoid main() { c = vec4(1.0) }\n"}},
         false,
         "/s.frag:3: "},
        {"vertex",
         {{"s.vert", "#version 430 core\n\nvoid main() { gl_Position = undefinedThing; }\n"},
          {"s.frag", kFragment}},
         false,
         "/s.vert:3: "},
        {"compute, whose kernel define must not shift lines",
         {{"s.comp",
           "#version 430 core\n#pragma kernel Main\nlayout(local_size_x = 1) in;\n\nvoid main() { nope(); "
           "}\n"}},
         true,
         "/s.comp:5: ",
         true},
        {"included file",
         {{"s.vert", kVertex},
          {"s.frag", "#version 430 core\n#pragma include inc.glsl\nout vec4 c;\nvoid main() { c = F(); }\n"},
          {"inc.glsl", "vec4 F() {\n    return nope;\n}\n"}},
         false,
         "/inc.glsl:2: "},
        {"after an include, which must not shift lines",
         {{"s.vert", kVertex},
          {"s.frag", "#version 430 core\n#pragma include inc.glsl\nout vec4 c;\nvoid main() { c = nope; }\n"},
          {"inc.glsl", "vec4 F() {\n    return vec4(1.0);\n}\n"}},
         false,
         "/s.frag:4: "},
        {"nested include",
         {{"s.vert", kVertex},
          {"s.frag", "#version 430 core\n#pragma include inc.glsl\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n"},
          {"inc.glsl", "#pragma include other.glsl\n"}},
         false,
         "/inc.glsl: includes do not nest"},
        {"missing include",
         {{"s.vert", kVertex}, {"s.frag", "#version 430 core\n#pragma include gone.glsl\n"}},
         false,
         "/s.frag: names 'gone.glsl', which is missing or not a file"},
        {"missing vertex stage", {{"s.frag", kFragment}}, false, "/s.vert: is missing or not a file"},
        {"link",
         {{"s.vert", kVertex},
          {"s.frag",
           "#version 430 core\nin vec3 v_missing;\nout vec4 c;\nvoid main() { c = vec4(v_missing, 1.0); "
           "}\n"}},
         false,
         "/s.frag: link failed: "},
        {"default pragma",
         {{"s.vert", kVertex},
          {"s.frag",
           "#version 430 core\n#pragma default _X red\nuniform float _X;\nout vec4 c;\nvoid main() { c = "
           "vec4(_X); }\n"}},
         false,
         "/s.frag: #pragma default _X: the values are not numbers"},
        {"compute without kernels",
         {{"s.comp", "#version 430 core\nlayout(local_size_x = 1) in;\nvoid main() {}\n"}},
         true,
         "/s.comp declares no #pragma kernel"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Only the case whose error comes from compiling a kernel is skipped. The one without
        // kernels still runs, as that error is found without compute support.
        if (c.CompilesKernels && !Device().SupportsComputeShaders()) continue;
        auto folder = Folder(c.Files);
        try {
            if (c.Compute)
                ComputeShader::Load(ContentRoot(folder), folder, "s");
            else
                Shader::Load(ContentRoot(folder), folder, "s");
            // Reached only when the load did not throw. It does not end the test, so the remaining
            // cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(folder.string() + c.Expected), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
        }
    }
}

TEST_F(ShaderTest, MaterialsStartWithTheDefaultsTheSourceDeclares) {
    auto folder =
        Folder({{"s.vert", kVertex},
                {"s.frag",
                 "#version 430 core\n#pragma vertex s\n#pragma default _Tint 0.5 0.25 1 1\n"
                 "#pragma default _Count 3\nuniform vec4 _Tint;\nuniform int _Count;\nuniform float _Plain;\n"
                 "out vec4 c;\nvoid main() { c = _Tint * float(_Count) + vec4(_Plain); }\n"}});
    Material material(Shader::Load(ContentRoot(folder), folder, "s"));
    EXPECT_EQ(material.GetVector(PropertyToID("_Tint")), glm::vec4(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(material.GetInt(PropertyToID("_Count")), 3);
    EXPECT_TRUE(material.Has(PropertyToID("_Plain")));
    EXPECT_EQ(material.GetFloat(PropertyToID("_Plain")), 0.0f);
}

}  // namespace
}  // namespace tb::render::test
