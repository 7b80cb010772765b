/*
 * Pins down who owns and who shares material state: property ids, values held by a material,
 * textures it refers to, and the private copy a renderer makes. Copies are tested by changing the
 * source afterwards and checking that the other side keeps its earlier values. The renderer test
 * depends on its order of steps, since the first GetMaterial call after a shared material is set
 * is the moment of copying.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/engine/render/GpuFixture.h"

namespace tb::render::test {
namespace {

// Uses plain TEST because ids and names can be looked up with no device open.
TEST(PropertyToID, OneIdentifierPerName) {
    int a = PropertyToID("_SomeProperty");
    EXPECT_EQ(PropertyToID("_SomeProperty"), a);
    EXPECT_NE(PropertyToID("_OtherProperty"), a);
    EXPECT_EQ(PropertyName(a), "_SomeProperty");
}

using MaterialTest = GpuFixture;

TEST_F(MaterialTest, ValuesPersistAndACopyKeepsThoseOfItsMoment) {
    const int f = PropertyToID("_F"), i = PropertyToID("_I"), v = PropertyToID("_V"), t = PropertyToID("_T"),
              fa = PropertyToID("_FA"), va = PropertyToID("_VA");
    RenderTexture texture(4, 4), otherTexture(4, 4);
    Material original(Shader::Find("lit"));
    original.SetFloat(f, 1.5f);
    original.SetInt(i, 7);
    original.SetColor(v, {1, 0, 0, 1});
    original.SetTexture(t, texture);
    const float floats[] = {1, 2, 3};
    const glm::vec4 vectors[] = {{1, 2, 3, 4}};
    original.SetFloatArray(fa, floats);
    original.SetVectorArray(va, vectors);

    // The changes below touch float, colour, texture and array alike, so a copy that shared any of
    // that storage with the original would show the new value.
    Material copy(original);
    original.SetFloat(f, 2.5f);
    original.SetColor(v, {0, 1, 0, 1});
    original.SetTexture(t, otherTexture);
    const float otherFloats[] = {9};
    original.SetFloatArray(fa, otherFloats);

    EXPECT_EQ(original.GetFloat(f), 2.5f);
    EXPECT_EQ(copy.GetFloat(f), 1.5f);
    EXPECT_EQ(copy.GetInt(i), 7);
    EXPECT_EQ(copy.GetColor(v), glm::vec4(1, 0, 0, 1));
    // Compared by address: the copy refers to the same texture object and doesn't duplicate it.
    EXPECT_EQ(copy.GetTexture(t), &texture);
    EXPECT_EQ(original.GetTexture(t), &otherTexture);
    EXPECT_EQ(std::vector<float>(copy.GetFloatArray(fa).begin(), copy.GetFloatArray(fa).end()),
              std::vector<float>({1, 2, 3}));
    // Setting an array replaces it whole, so the length drops from 3 to 1 instead of the first
    // element being overwritten.
    EXPECT_EQ(original.GetFloatArray(fa).size(), 1u);
    EXPECT_EQ(copy.GetVectorArray(va)[0], glm::vec4(1, 2, 3, 4));
}

TEST_F(MaterialTest, TexturesAreHeldWithoutKeepingThemAlive) {
    Material material(Shader::Find("lit"));
    auto texture = std::make_unique<RenderTexture>(4, 4);
    material.SetTexture("_MainTex", *texture);
    texture.reset();
    // The lookup yields null once the texture is destroyed, so callers must be ready for null even
    // after a successful SetTexture.
    EXPECT_EQ(material.GetTexture(PropertyToID("_MainTex")), nullptr);
}

TEST_F(MaterialTest, RendererCopiesItsMaterialOnFirstAccessOfItsOwn) {
    const int color = PropertyToID("_BaseColor");
    auto asset = std::make_shared<Material>(Shader::Find("lit"));
    auto other = std::make_shared<Material>(Shader::Find("lit"));
    other->SetColor(color, {0, 0, 1, 1});
    auto& renderer = GetWorld().GetScene().CreateObject("segment").AddComponent<MeshRenderer>();
    // With no shared material set there is nothing to copy, and the renderer throws instead of
    // making a default one.
    EXPECT_THROW(renderer.GetMaterial(), std::logic_error);

    renderer.SetSharedMaterial(asset);
    asset->SetColor(color, {1, 0, 0, 1});  // before the copy: the copy sees it
    EXPECT_EQ(renderer.SharedMaterial(), asset);
    // Reading SharedMaterial doesn't trigger the copy; GetMaterial does.
    EXPECT_FALSE(renderer.HasOwnMaterial());

    Material& own = renderer.GetMaterial();
    EXPECT_NE(&own, asset.get());
    EXPECT_EQ(&renderer.GetMaterial(), &own);          // made once
    EXPECT_EQ(renderer.SharedMaterial().get(), &own);  // and drawn with from now on
    EXPECT_EQ(own.GetColor(color), glm::vec4(1, 0, 0, 1));
    // Both sides are written after the copy, to show that neither change reaches the other.
    own.SetColor(color, {0, 1, 0, 1});
    asset->SetColor(color, {1, 1, 0, 1});
    EXPECT_EQ(own.GetColor(color), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(asset->GetColor(color), glm::vec4(1, 1, 0, 1));

    renderer.SetSharedMaterial(other);  // a new material: the next access copies that one
    // Blue comes from the new material, so the green private copy made earlier is not kept or
    // reused.
    EXPECT_EQ(renderer.GetMaterial().GetColor(color), glm::vec4(0, 0, 1, 1));
    EXPECT_NE(&renderer.GetMaterial(), other.get());
}

}  // namespace
}  // namespace tb::render::test
