/*
 * Parses small JSON descriptions of an action set and checks the asset that comes out, from its
 * maps, actions and bindings to the errors and warnings for bad input. The fixture's Parse does
 * the building: without an argument it reads a default set named "Set", and with one it reads the
 * given text, reporting problems under the source name test.json. The later tests then query the
 * built asset through its lookups and FindBinding, or enable it and press keys to see whether a
 * binding reacts. The last test goes through Load instead, with a path on disk.
 */
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>

#include "engine/input/NotFoundError.h"
#include "tests/engine/input/InputFixture.h"
#include "tests/support/LogCapture.h"
#include "engine/core/ContentRoot.h"
#include "tests/engine/services/TempFolder.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace tb::input::test {
namespace {

using InputActionAssetTest = InputFixture;

// Follows the asset's own iteration, so the result shows the order of the actions as well as their
// names. A space follows each action, the last one too, which is why the expected text ends in a
// space.
std::string Names(const InputActionAsset& asset) {
    std::string names;
    for (InputAction* action : asset) names += action->Map().Name() + "/" + action->Name() + " ";
    return names;
}

TEST_F(InputActionAssetTest, ADescriptionBuildsItsMapsActionsAndBindingsInOrder) {
    auto asset = Parse();
    EXPECT_EQ(asset->Name(), "Set");
    // Has to be fatal: the next line takes the first map, and indexing an empty list would be
    // undefined behaviour.
    ASSERT_EQ(asset->Maps().size(), 1u);
    const InputActionMap& map = *asset->Maps()[0];
    EXPECT_EQ(map.Id(), "map-id");
    EXPECT_EQ(Names(*asset), "Map/Move Map/Press ");

    const InputAction& move = *map.Actions()[0];
    EXPECT_EQ(move.Type(), InputActionType::Value);
    EXPECT_EQ(move.ExpectedControlType(), "Vector2");
    EXPECT_TRUE(move.InitialStateCheck());
    EXPECT_EQ(move.Id(), "move-id");
    EXPECT_EQ(map.Actions()[1]->Type(), InputActionType::Button);
    EXPECT_FALSE(map.Actions()[1]->InitialStateCheck());
    EXPECT_EQ(move.Phase(), InputActionPhase::Disabled);

    std::vector<InputBinding> bindings = asset->Bindings();
    // Fatal again, because the checks below index as far as 7. The list is flat: the composite
    // takes an entry of its own at 1, with its first part after it at 2.
    ASSERT_EQ(bindings.size(), 8u);
    EXPECT_TRUE(bindings[1].IsComposite);
    EXPECT_EQ(bindings[1].Name, "WASD");
    EXPECT_TRUE(bindings[2].IsPartOfComposite);
    EXPECT_EQ(bindings[7].Path, "<Keyboard>/{Back}");
    EXPECT_THAT(asset->ControlSchemes(), IsEmpty());
}

TEST_F(InputActionAssetTest, MalformedDescriptionsFailNamingTheSourceAndTheProblem) {
    // Wraps the binding text in a description that is otherwise valid, with map "M" and action
    // "A", so a failure can come only from the binding. The text is pasted between the list
    // brackets, so it may hold several objects separated by commas, as the "forward" case does.
    auto withBinding = [](const std::string& binding) {
        return R"({"name": "S", "maps": [{"name": "M", "actions": [{"name": "A", "type": "Value"}], "bindings": [)" +
               binding + "]}]}";
    };
    struct Case {
        std::string Json;
        const char* Problem;
    };
    // Each Problem is a fragment of the expected message. The first one repeats the source prefix;
    // the others leave it out, so the loop checks the prefix for them separately.
    const Case cases[] = {
        {"{\"name\": ", "test.json: not valid JSON"},
        {R"({"name": 3})", "the action set has \"name\" that is not a text"},
        {R"({"name": "S", "maps": {"name": "M"}})", "the action set has \"maps\" that is not a list"},
        {R"({"name": "S", "maps": [3]})", "an action map is not an object"},
        {withBinding(R"({"path": "<Keyboard>/w", "action": "A", "isComposite": 1})"),
         "a binding of map \"M\" has \"isComposite\" that is not true or false"},
        {R"({"maps": []})", "the action set has no \"name\""},
        {R"({"name": "S", "maps": [{"actions": []}]})", "an action map has no \"name\""},
        {R"({"name": "S", "maps": [{"name": "M", "actions": [{"name": "A"}]}]})",
         "action \"A\" has no \"type\""},
        {R"({"name": "S", "maps": [{"name": "M", "actions": [{"name": "A", "type": "PassThrough"}]}]})",
         "action \"A\" has the unknown type \"PassThrough\""},
        {withBinding(R"({"path": "<Keyboard>/w", "action": "B"})"),
         "binding \"<Keyboard>/w\" names no action \"B\""},
        {withBinding(R"({"path": "1DAxis", "action": "A", "isComposite": true})"),
         "unknown composite \"1DAxis\""},
        {withBinding(R"({"path": "<Keyboard>/w", "action": "A", "isPartOfComposite": true, "name": "up"})"),
         "composite part \"up\" follows no composite binding"},
        {withBinding(R"({"path": "2DVector", "action": "A", "isComposite": true},
                       {"path": "<Keyboard>/w", "action": "A", "isPartOfComposite": true, "name": "forward"})"),
         "no part \"forward\""},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.Json);
            // Reached only when Parse accepts the bad text. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.Json;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr("test.json: ")) << c.Json;
            EXPECT_THAT(error.what(), HasSubstr(c.Problem)) << c.Json;
        }
    }
}

TEST_F(InputActionAssetTest, LookupsFindByNameOrIdAndNameWhatIsMissing) {
    auto asset = Parse();
    InputActionMap* map = asset->FindActionMap("Map");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(asset->FindActionMap("map-id"), map);
    EXPECT_EQ(asset->FindAction("press-id"), map->FindAction("Press"));
    EXPECT_TRUE(asset->Contains(*map->FindAction("Move")));
    EXPECT_EQ(asset->FindActionMap("Ball"), nullptr);
    EXPECT_EQ(map->FindAction("Jump"), nullptr);

    // Turns a lookup into the text of its error. One that returns without throwing yields "no
    // error", which then fails the comparison and shows what happened.
    auto message = [](auto&& lookup) -> std::string {
        try {
            lookup();
        } catch (const NotFoundError& error) {
            return error.what();
        }
        return "no error";
    };
    // Passing true makes a miss throw NotFoundError where the calls above return null. The message
    // names the place searched: the set for a lookup on the asset, the map for one on the map.
    EXPECT_EQ(message([&] { asset->FindActionMap("Ball", true); }),
              "no action map \"Ball\" in action set \"Set\"");
    EXPECT_EQ(message([&] { map->FindAction("Jump", true); }), "no action \"Jump\" in action map \"Map\"");
    EXPECT_EQ(message([&] { asset->FindAction("Jump", true); }), "no action \"Jump\" in action set \"Set\"");

    // A second parse of the same text gives actions with equal names and ids, so this shows that
    // Contains goes by the object itself.
    auto other = Parse();
    EXPECT_FALSE(asset->Contains(*other->FindAction("Move")));
}

// Fields left out of the mask are empty and don't take part in the match. The result is an index
// into the asset's whole binding list, the same 7 at which Bindings() holds this path, and the
// action that owns the binding comes back through the second argument.
TEST_F(InputActionAssetTest, FindBindingMatchesTheMasksNonEmptyFields) {
    auto asset = Parse();
    InputAction* action = nullptr;
    EXPECT_EQ(asset->FindBinding({.Path = "<Keyboard>/{Back}"}, action), 7);
    EXPECT_EQ(action, asset->FindAction("Press"));
    EXPECT_EQ(asset->FindBinding({.Action = "Move", .Name = "left"}, action), 4);
    // The variable still points at Move from the match above, so the null check below proves that
    // a miss clears it.
    EXPECT_EQ(asset->FindBinding({.Path = "<Keyboard>/q"}, action), -1);
    EXPECT_EQ(action, nullptr);
}

TEST_F(InputActionAssetTest, PathsThatNameNoControlBindNothingAndOnlyNonEmptyOnesWarn) {
    // Must exist before Parse, since the warning is logged while the asset is being built.
    tb::test::LogCapture log;
    auto asset = Parse(R"({"name": "S", "maps": [{"name": "M",
        "actions": [{"name": "A", "type": "Button"}],
        "bindings": [{"path": "", "action": "A"}, {"path": "<Keyboard>/escpae", "action": "A"}]}]})");
    // ElementsAre demands exactly one warning, so this also proves that the empty path stays
    // silent.
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre("input binding \"<Keyboard>/escpae\" matches no control and binds nothing"));
    PhaseLog phases(*asset->FindAction("A"));
    asset->Enable();
    // Escape is the key the misspelled path resembles; neither it nor the other two may trigger
    // the action.
    for (Key key : {Key::Escape, Key::Back, Key::W}) keys.Press(key);
    Frame();
    EXPECT_THAT(phases.Take(), IsEmpty());
}

TEST_F(InputActionAssetTest, AMissingFileIsNamed) {
    tb::test::TempFolder folder;
    // The folder exists but the file is never created, so Load fails on the file itself. The
    // matcher compares the whole message, which begins with the full path.
    std::filesystem::path missing = folder / "controls.json";
    EXPECT_THAT([&] { InputActionAsset::Load(system, ContentRoot(folder.Path()), missing); },
                testing::ThrowsMessage<std::runtime_error>(missing.string() + ": is missing or not a file"));
}

}  // namespace
}  // namespace tb::input::test
