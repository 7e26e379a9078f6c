// A skin's loot view: a plain skin shows its colour, a patterned one its pattern inside the mask, turned by the
// skin's angle and tinted by its colour; both under the power icon.
#include "metagame/collections/loot_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/render/render_assets.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/table_builders.h"

namespace metagame {
namespace {

using foundation::testing::SetField;

// Checks what a loot view shows for a skin by building the view's few objects by hand and giving
// it skins made in memory. View creates the hierarchy and keeps pointers to its parts, Skin makes
// a configuration with or without a pattern and a power icon, and Picture supplies images that can
// be told apart by size. Both tests set several skins in turn on the same view, because what the
// previous skin left behind is what could go wrong. View must run before the part pointers are
// used.
class SkinLootViewTest : public engine::testing::EngineTest {
protected:
    SkinLootView& View() {
        engine::SceneObject& object = TestScene().CreateObject("Skin");
        // Inactive while it is being put together, so the view becomes active with its four
        // references already set.
        object.SetActive(false);
        power = &object.CreateChild("Power").AddComponent<engine::Image>();
        color = &object.CreateChild("Color").AddComponent<engine::Image>();
        mask = &object.CreateChild("TextureMask");
        // The pattern is a child of the mask, so hiding the mask hides the pattern without
        // touching the pattern's own active flag.
        texture = &mask->CreateChild("Texture").AddComponent<engine::Image>();
        SkinLootView& view = object.AddComponent<SkinLootView>();
        // Fills by name the references that the view works with; the names must match the view's
        // fields.
        SetField(view, "powerImage", engine::Ref<engine::Image>(power));
        SetField(view, "colorImage", engine::Ref<engine::Image>(color));
        SetField(view, "textureMask", engine::Ref<engine::SceneObject>(mask));
        SetField(view, "textureImage", engine::Ref<engine::Image>(texture));
        object.SetActive(true);
        return view;
    }

    // A picture that is not asked for leaves its field unset, which is how a skin lacks it. The
    // tables member keeps the skin, so the reference stays good for the whole test.
    foundation::HandSkinConfig& Skin(const engine::Color& tint, bool patterned, float angle, bool powerIcon = true) {
        auto& skin = tables.Keep<foundation::HandSkinConfig>();
        SetField(skin, "id", std::string("Skin"));
        SetField(skin, "color", tint);
        if (powerIcon)
            SetField(skin, "powerIcon", Picture(16));
        if (patterned)
            SetField(skin, "texture", Picture(8));
        SetField(skin, "textureAngle", angle);
        return skin;
    }

    // The drawing is the same red square each time; the size handed over beside it is what
    // distinguishes the results.
    engine::Ref<engine::TextureAsset> Picture(int pixels) {
        const std::string svg =
            "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' "
            "height='8' fill='#ff0000'/></svg>";
        // The vector owns the assets through pointers, so its growth moves the pointers and not
        // the assets, and references given out earlier stay valid.
        pictures.push_back(
            engine::TextureAsset::FromBytes(svg, "picture.svg", engine::Vec2(static_cast<float>(pixels))));
        return engine::Ref<engine::TextureAsset>(pictures.back().get());
    }

    foundation::testing::TableBuilder tables;
    std::vector<std::unique_ptr<engine::TextureAsset>> pictures;
    // Set by View and null before it. The scene's objects own these parts; the pointers just
    // observe them.
    engine::Image* power = nullptr;
    engine::Image* color = nullptr;
    engine::SceneObject* mask = nullptr;
    engine::Image* texture = nullptr;
};

// The patterned skin comes first on purpose: the plain one after it has to undo the mask, bring
// the colour image back and turn the pattern from 30 degrees to 0, even though the pattern is
// hidden by then.
TEST_F(SkinLootViewTest, APlainSkinShowsItsColourAndAPatternedOneItsTurnedTintedPattern) {
    SkinLootView& view = View();
    const engine::Color gold(0.95f, 0.76f, 0.31f);

    const foundation::HandSkinConfig& patterned = Skin(gold, true, 30);
    view.SetSkin(patterned);
    EXPECT_TRUE(mask->IsActiveSelf());
    // The pattern's own flag is checked besides the mask's, since an active mask could still hold
    // a hidden pattern.
    EXPECT_TRUE(texture->Owner().IsActiveSelf());
    EXPECT_FALSE(color->Owner().IsActiveSelf());
    // The two pictures differ by their size.
    EXPECT_EQ(texture->Sprite().size, patterned.Texture()->Sprite().size);
    EXPECT_EQ(texture->GetColor(), gold);
    EXPECT_NEAR(texture->Owner().LocalEulerAngles().z, 30, 0.01);
    EXPECT_EQ(power->Sprite().size, patterned.PowerIcon()->Sprite().size);

    const foundation::HandSkinConfig& plain = Skin(gold, false, 0);
    view.SetSkin(plain);
    EXPECT_FALSE(mask->IsActiveSelf());
    EXPECT_TRUE(color->Owner().IsActiveSelf());
    EXPECT_EQ(color->GetColor(), gold);
    EXPECT_NEAR(texture->Owner().LocalEulerAngles().z, 0, 0.01);
    EXPECT_EQ(power->Sprite().size, plain.PowerIcon()->Sprite().size);
}

// Goes from a skin with both pictures to one with neither, then to one with just the power icon,
// so each place is seen both emptied and filled again.
TEST_F(SkinLootViewTest, APictureTheSkinLacksLeavesItsPlaceEmptyRatherThanTheLastSkins) {
    SkinLootView& view = View();
    const engine::Color grey(0.5f, 0.5f, 0.5f);
    view.SetSkin(Skin(grey, true, 0));
    // Fatal, because the check for a hidden icon below means nothing unless the icon was shown
    // first.
    ASSERT_TRUE(power->Owner().IsActiveSelf());

    view.SetSkin(Skin(grey, false, 0, false));
    EXPECT_FALSE(power->Owner().IsActiveSelf()) << "no power icon";
    EXPECT_FALSE(mask->IsActiveSelf()) << "no pattern";
    EXPECT_TRUE(color->Owner().IsActiveSelf());

    view.SetSkin(Skin(grey, false, 0));
    EXPECT_TRUE(power->Owner().IsActiveSelf()) << "back with the next skin that has one";
}

}  // namespace
}  // namespace metagame
