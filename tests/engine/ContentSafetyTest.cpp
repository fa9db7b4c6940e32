// Content that is broken on purpose or by accident: the loader refuses it with a message that names
// the file, and nothing it names can reach outside the content folder.
#include "EngineTestSupport.h"

#include "engine/Content.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>

namespace barnlark::test {
namespace {

// A content folder of its own, with one scene written by the test.
struct ContentFolder {
    TempDir dir;
    // Besides the folders, one good picture is laid down, so "ok" is a name any test can use
    // without writing a file of its own.
    ContentFolder() {
        for (const char* sub : {"scenes", "templates", "pictures", "sounds", "animations"})
            std::filesystem::create_directories(dir.File(sub));
        // The rectangle has a fill because the content check counts a picture whose shapes paint
        // nothing as an error, and the tests below compare exact error counts.
        WriteFile(dir.File("pictures/ok.svg"),
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                  R"(<rect width="100" height="100" fill="#fff"/></svg>)");
    }
    // The second argument is the inside of the objects array, so several objects go in as one
    // string with commas between them. A second call with the same name must replace the first
    // text; the nesting test relies on that.
    void Scene(const std::string& name, const std::string& objects) {
        WriteFile(dir.File("scenes/" + name + ".json"), R"({ "objects": [ )" + objects + " ] }");
    }
    // Gives back the message of the ContentError, or an empty string when the scene loads, so a
    // test reads "" as success. Another kind of exception is not caught here and fails the calling
    // test. What was loaded goes into a local scene and is gone on return; a test that wants to
    // look at the objects has to call LoadScene itself.
    std::string LoadError(TestApp& app, const std::string& name) {
        engine::Scene probe(name);
        try {
            app.content->LoadScene(name, probe);
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        return "";
    }
};

TEST(ContentSafety, ObjectsNestedTooDeepAreAContentErrorNotACrash) {
    ContentFolder c;
    // The two depths are the last one that loads and one far beyond it, where a reader that went
    // down one call per level without a limit could run out of stack.
    for (int depth : {engine::ContentLibrary::kMaxObjectDepth, 20000}) {
        std::string nested = R"({ "name": "leaf" })";
        // Starts at 1 because the leaf is already the first level: a depth of 3 wraps the leaf
        // twice and gives three objects, one inside the other.
        for (int i = 1; i < depth; ++i)
            nested = R"({ "name": "n", "children": [ )" + nested + " ] }";
        c.Scene("Deep", nested);
        // The scene's text changes between the rounds under one name, so a new app reads it with
        // nothing left over from the round before.
        TestApp app(c.dir.path());
        const std::string error = c.LoadError(app, "Deep");
        if (depth == engine::ContentLibrary::kMaxObjectDepth) {
            EXPECT_EQ(error, "") << "exactly the limit loads";
        } else {
            EXPECT_NE(error.find("scenes/Deep.json"), std::string::npos) << error;
            // The number is spelled out here, while the loop takes the limit from kMaxObjectDepth.
            // If that constant changes and the message with it, this text has to follow.
            EXPECT_NE(error.find("deeper than 64 levels"), std::string::npos) << error;
        }
    }
}

// Every kind of name that content gives: none may climb out of its folder or be absolute.
TEST(ContentSafety, NamesThatLeaveTheirFolderAreRefused) {
    ContentFolder c;
    // A real drawing lies one level above pictures/, where "../outside" would lead from there. The
    // picture is then refused for its name and not because there is nothing to open.
    WriteFile(c.dir.File("outside.svg"),
              "<svg width=\"100\" height=\"100\"><rect width=\"1\" height=\"1\"/></svg>");
    TestApp app(c.dir.path());
    // Covers climbing at the start and after going down, an absolute path, a leading dot, an empty
    // part, a backslash, no name at all and a slash at the end. Taken as plain paths, "./ok" could
    // still lead to the good picture; it is the form that is refused, wherever the path would end.
    for (const char* name :
         {"../outside", "/etc/passwd", "a/../../outside", "./ok", ".hidden", "a//b", "a\\b", "", "ok/"}) {
        // Built anew for each name, since the loaders hold the name by reference. Putting the four
        // kinds in one table holds them to the same rule and the same message.
        const std::pair<const char*, std::function<void()>> kinds[] = {
            {"picture", [&] { app.content->GetPicture(name); }},
            {"sound", [&] { app.content->GetClip(name); }},
            {"animation", [&] { app.content->GetController(name); }},
            {"template", [&] { app.content->GetTemplate(name); }},
        };
        for (const auto& [kind, load] : kinds) {
            try {
                load();
                // ADD_FAILURE records the failure and goes on, so one run shows all the kinds and
                // names that got through.
                ADD_FAILURE() << kind << " \"" << name << "\" loaded";
            } catch (const engine::ContentError& e) {
                // Catching a ContentError is not enough, because a well-formed name without a file
                // raises one too. The text shows that it was the name that was turned down.
                EXPECT_NE(std::string(e.what()).find("not a content name"), std::string::npos)
                    << kind << ": " << e.what();
            }
        }
        // Asking whether a scene exists is a question and not a load, so a bad name gets the
        // answer no here instead of an exception.
        EXPECT_FALSE(app.content->HasScene(name)) << name;
    }
    // The counterpart to the refusals: in the same app, after all the failed loads, a plain name
    // still works.
    EXPECT_NO_THROW(app.content->GetPicture("ok"));

    // The same bad name, now given by a scene's field instead of a direct call. The error must
    // then say which field holds it, so that whoever edits the content can find it.
    c.Scene("Sneaky", R"({ "name": "S", "components": [ { "type": "Sprite", "picture": "../outside" } ] })");
    TestApp again(c.dir.path());
    const std::string error = c.LoadError(again, "Sneaky");
    EXPECT_NE(error.find("field \"Sprite.picture\""), std::string::npos) << error;
}

// Content that loads but could not be played as it stands: counts without bound, pictures that
// draw nothing, lists a game needs that are empty or short. Each is found by the content check, with
// the scene, the object and the field, and the picture's own file where a picture is at fault.
TEST(ContentSafety, BadContentIsFoundByTheContentCheckNamingFileObjectAndField) {
    const std::string head =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)";
    // One row is one scene with a single object, Thing, that carries the component under test. The
    // error text starts right after the opening quote of the field name, which is why the rows
    // begin with the component and close that quote themselves.
    struct Case {
        const char* name;
        std::string component; // on the object "Thing" of scene Bad
        std::string picture;   // the text of pictures/p.svg, which "p" names; empty: none
        const char* error;     // after "scenes/Bad.json: object \"Thing\": field \""; nullptr: loads
        // Appended straight after Thing in the objects array, so the text has to begin with a
        // comma. Rows that need no other object leave it out.
        std::string others = ""; // more objects of the scene, for references
    };
    const std::string sprite = R"({ "type": "Sprite", "picture": "p" })";
    // Makes a JSON list that names the good picture n times: 2 gives ["ok", "ok"] and 0 gives [].
    // Repeats are fine here, since the rows that use it are about how many entries a list holds.
    auto pictures = [](int n) {
        std::string list = "[";
        for (int i = 0; i < n; ++i)
            list += std::string(i ? ", " : "") + "\"ok\"";
        return list + "]";
    };
    // An object of `id` with n children, for a reference to name.
    auto parent = [](const char* id, int n) {
        // The id is the same as the name, so parent("holders", 6) is what "@holders" refers to,
        // with children c0 to c5. The leading comma lets the result follow another object, and two
        // results can be joined as they are.
        std::string o = std::string(R"(, { "name": ")") + id + R"(", "id": ")" + id + R"(", "children": [)";
        for (int i = 0; i < n; ++i)
            o += std::string(i ? ", " : "") + R"({ "name": "c)" + std::to_string(i) + "\" }";
        return o + "] }";
    };
    // The fields are passed as raw JSON text, which lets a row write numbers that no C++ int could
    // hold.
    auto with = [](const char* type, const std::string& fields) {
        return std::string(R"({ "type": ")") + type + "\"" + (fields.empty() ? "" : ", " + fields) + " }";
    };
    // A number is tested twice over. 2147483647 fits an int and so gets as far as the field's own
    // bound, 0 to 64. 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, well within
    // that bound, so it must be refused before it is narrowed. A row with an error has exactly one
    // fault: where a component needs two lists, the other is filled, as the count of errors is
    // compared too.
    const Case cases[] = {
        // Counts that size a pool or a loop.
        {"a balloon pool of 2^31 - 1", with("BalloonSpawner", R"("poolSize": 2147483647)"), "",
         "BalloonSpawner.poolSize\": is 2147483647; it must be from 0 to 64"},
        {"a balloon pool within the bound", with("BalloonSpawner", R"("poolSize": 64, "totalBalloons": 500)"),
         "", nullptr},
        {"a cloud pool of 2^31 - 1", with("CloudSpawner", R"("poolSize": 2147483647)"), "",
         "CloudSpawner.poolSize\": is 2147483647; it must be from 0 to 64"},
        {"a billion clouds to start with", with("CloudSpawner", R"("initialNumberOfClouds": 1000000000)"), "",
         "CloudSpawner.initialNumberOfClouds\": is 1000000000; it must be from 0 to 64"},
        {"a count that would wrap round to 1", with("BalloonSpawner", R"("poolSize": 4294967297)"), "",
         "BalloonSpawner.poolSize\": expected a whole number from -2147483648 to 2147483647"},
        {"a count larger than any whole number",
         with("BalloonSpawner", R"("totalBalloons": 18446744073709551615)"), "",
         "BalloonSpawner.totalBalloons\": expected a whole number from -2147483648 to 2147483647"},
        {"a negative count", with("BalloonSpawner", R"("totalBalloons": -5)"), "",
         "BalloonSpawner.totalBalloons\": is -5; it must be from 0 to 500"},
        {"no apple of a colour before its egg",
         with("Game7Manager", R"("appleSprites": )" + pictures(9) + R"(, "maxOfEachColor": 0)"), "",
         "Game7Manager.maxOfEachColor\": is 0; it must be from 1 to 20"},
        {"more apples in a row than colours", with("AppleManager", R"("applesPerTree": 100)"), "",
         "AppleManager.applesPerTree\": is 100; it must be from 1 to 9"},
        // Lists a game needs.
        {"Game 2 without its flowers", with("Game2Manager", R"("balloonNotifierSprites": )" + pictures(9)),
         "", "Game2Manager.flowerSprites\": holds 0 entries; the game needs at least 9"},
        {"Game 2 with every colour",
         with("Game2Manager",
              R"("flowerSprites": )" + pictures(9) + R"(, "balloonNotifierSprites": )" + pictures(9)),
         "", nullptr},
        {"Game 3 with too few pictures", with("Game3Manager", R"("memoryIcons": )" + pictures(7)), "",
         "Game3Manager.memoryIcons\": holds 7 entries; the game needs at least 8"},
        {"Game 4 without icons", with("Containers", R"("containerSprites": ["ok"], "icons": [])"), "",
         "Containers.icons\": holds 0 entries; the game needs at least 9"},
        {"Game 4 without a container picture", with("Containers", R"("icons": )" + pictures(9)), "",
         "Containers.containerSprites\": holds 0 entries; the game needs at least 1"},
        {"Game 4 with a kind without pictures",
         with("Item", R"("iconSprites": [)" + pictures(4) + "," + pictures(4) + "," + pictures(4) + "," +
                          pictures(4) + "," + pictures(4) + ", []," + pictures(4) + "," + pictures(4) + "," +
                          pictures(4) + "]"),
         "", "Item.iconSprites[5]\": holds 0 entries; the game needs at least 4"},
        {"Game 7 with one apple", with("Game7Manager", R"("appleSprites": ["ok"])"), "",
         "Game7Manager.appleSprites\": holds 1 entries; the game needs at least 9"},
        {"Game 7's egg without chicks", with("Game7Egg", R"("sprites": )" + pictures(9)), "",
         "Game7Egg.chickSprites\": holds 0 entries; the game needs at least 9"},
        {"Game 8 without toys", with("ToyManager", R"("toySprites": [])"), "",
         "ToyManager.toySprites\": holds 0 entries; the game needs at least 15"},
        {"Game 8 with a toy too many", with("ToyManager", R"("toySprites": )" + pictures(16)), "",
         "ToyManager.toySprites\": holds 16 entries; the game takes at most 15"},
        {"Game 8's chicks with two numbers",
         with("Chick8Manager", R"("numbers": )" + pictures(2) + R"(, "toys": )" + pictures(15)), "",
         "Chick8Manager.numbers\": holds 2 entries; the game needs at least 3"},
        {"Game 9 with one fruit", with("Game9Manager", R"("fruitSprites": ["ok"])"), "",
         "Game9Manager.fruitSprites\": holds 1 entries; the game needs at least 5"},
        {"Game 10 with no level", with("Game10Manager", R"("itemSprites": [])"), "",
         "Game10Manager.itemSprites\": holds 0 entries; the game needs at least 1"},
        {"Game 6 with place holders for two stages of eight",
         with("Game6Manager", R"("objects": "@holders", "notifier": "@icons")"), "",
         "Game6Manager.objects\": names an object of 6 children; the game needs one of at least 24",
         parent("holders", 6) + parent("icons", 26)},
        {"Game 6 without its notifier", with("Game6Manager", R"("objects": "@holders")"), "",
         "Game6Manager.notifier\": names no object; the game needs one of at least 26", parent("holders", 24)},
        {"Game 6 with a place holder and an icon for each",
         with("Game6Manager", R"("objects": "@holders", "notifier": "@icons")"), "", nullptr,
         parent("holders", 24) + parent("icons", 26)},
        {"a keypad short of a digit", with("AgeVerifier", R"("numbers": )" + pictures(9)), "",
         "AgeVerifier.numbers\": holds 9 entries; the game needs at least 10"},
        // Pictures.
        {"a drawing", sprite, head + R"(<circle cx="5" cy="5" r="4"/></svg>)", nullptr},
        {"blank on purpose", sprite, head + "\n  \n</svg>\n", nullptr},
        {"a rectangle, then garbage", sprite, head + "<rect \x01\x7f nonsense ]]>\n</svg>",
         "Sprite.picture\": picture \"p\": PICTURES/p.svg: line 1: <rect>: an attribute does not parse"},
        {"garbage after the header", sprite, head + "\x01\x7f nonsense ]]>",
         "Sprite.picture\": picture \"p\": PICTURES/p.svg: line 1: a control character in the text"},
        {"path data of letters and a number too large", sprite, head + R"(<path d="Q Q Q zz 1e999"/></svg>)",
         "Sprite.picture\": picture \"p\": PICTURES/p.svg: line 1: <path>: path data does not start with a "
         "move"},
        {"a number too large in the path", sprite, head + "\n" + R"(<path d="M0 0 L10 10 1e999 3"/></svg>)",
         "Sprite.picture\": picture \"p\": PICTURES/p.svg: line 2: <path>: path data: L: 1e999 is beyond "
         "single "
         "precision"},
        {"shapes that paint nothing", sprite,
         head + R"(<rect width="10" height="10" fill="none"/><g opacity="0"><circle r="5"/></g></svg>)",
         "Sprite.picture\": picture \"p\": PICTURES/p.svg: nothing visible to draw"},
        {"no shapes, only words", sprite, head + "<g>hello</g></svg>",
         "Sprite.picture\": picture \"p\": PICTURES/p.svg: nothing visible to draw"},
        {"a huge declared size", sprite,
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"><rect width="1" height="1"/></svg>)",
         "Sprite.picture\": picture \"p\": declares 100000x100000 px, more than the 8192 px"},
    };
    // A new folder and a new app for each row, so neither a p.svg nor anything loaded for one row
    // can change the result of the next.
    for (const auto& k : cases) {
        ContentFolder c;
        // Rows without a picture text get no p.svg, and none of them names "p".
        if (!k.picture.empty()) WriteFile(c.dir.File("pictures/p.svg"), k.picture);
        c.Scene("Bad", R"({ "name": "Thing", "components": [ )" + k.component + " ] }" + k.others);
        TestApp app(c.dir.path());
        std::string report;
        // The return value is the number of errors and the report is their text. Both are checked,
        // since a right message among extra ones would still be wrong.
        const int errors = app.content->CheckLoading(report);
        // This has to come before the expected text is put together, because adding a null pointer
        // to a std::string is undefined behaviour.
        if (!k.error) {
            EXPECT_EQ(errors, 0) << k.name << ": " << report;
            continue;
        }
        std::string expected = c.dir.File("scenes/Bad.json") + ": object \"Thing\": field \"" + k.error;
        // The table cannot know the temporary folder, so it writes PICTURES where the path of
        // pictures/ belongs; 8 is the length of that word. The search begins at the front each
        // time and stops when the word is gone, so the real path must not contain it in capitals.
        for (std::size_t at; (at = expected.find("PICTURES")) != std::string::npos;)
            expected.replace(at, 8, c.dir.File("pictures"));
        // One fault must give one error. This also catches a fault that is reported twice, or a
        // good part of the same scene that is complained about.
        EXPECT_EQ(errors, 1) << k.name << ": " << report;
        EXPECT_NE(report.find(expected), std::string::npos)
            << k.name << ":\n  " << report << "expected\n  " << expected;
    }
}

// A content folder made of links to another one's files (`cp -rs`): its names are its own, as the
// paths stand, and not those of the files the links lead to.
TEST(ContentSafety, AFolderOfLinksToContentChecksAsTheContentItself) {
    ContentFolder c;
    // The animation lies in a subfolder, so its name, "shared/blink", has a slash and depends on
    // where the check thinks the animations folder begins. With the links followed first, that
    // place would be another one.
    std::filesystem::create_directories(c.dir.File("animations/shared"));
    WriteFile(c.dir.File("animations/shared/blink.json"),
              R"({ "defaultState": "open", "states": { "open": { "length": 1, "tracks": [] } } })");
    std::filesystem::create_directories(c.dir.File("templates/shared"));
    WriteFile(c.dir.File("templates/shared/Eye.json"),
              R"({ "object": { "name": "Eye", "components": [ { "type": "Sprite", "picture": "ok" } ] } })");
    // The scene reaches the files in two ways: its own object names the controller, and the
    // template brings in an object whose Sprite names the picture. Animation, template and picture
    // are thus all in use.
    c.Scene("Face",
            R"({ "name": "Face", "components": [ { "type": "Animator", "controller": "shared/blink" } ] },
                      { "template": "shared/Eye" })");
    TempDir links;
    // The copy is made below a second temporary folder, so no path in it begins like a path of the
    // original.
    const std::filesystem::path from = c.dir.path(), to = links.File("assets");
    for (const auto& e : std::filesystem::recursive_directory_iterator(from)) {
        // lexically_relative works on the text of the paths and does not look at the disk:
        // pictures/ok.svg below the first folder becomes assets/pictures/ok.svg below the second.
        const std::filesystem::path at = to / e.path().lexically_relative(from);
        // Folders are made for real and files become links. The iterator gives a folder before
        // what is in it, so the place for a link exists when its turn comes. A link keeps the path
        // it is given as it stands, so that path has to be absolute to lead back from another
        // folder.
        if (e.is_directory())
            std::filesystem::create_directories(at);
        else
            std::filesystem::create_symlink(e.path(), at);
    }
    // The original is checked first: if it fails as well, the fault is in the content written
    // above and not in the links.
    for (const std::string& folder : {from.string(), to.string()}) {
        TestApp app(folder);
        std::string report;
        EXPECT_EQ(app.content->CheckLoading(report), 0) << folder << ":\n" << report;
    }
}

// Memory that runs out while a scene makes its pools ends neither the frame nor the game: the scene is
// not entered, and the game goes to its fallback scene, as for a scene whose content is broken.
struct Greedy : engine::Component {
    static void Describe(engine::FieldSet<Greedy>&) {}
    // Throws what a failed allocation throws, without using up any memory. It is not a
    // ContentError, so a handler for broken content alone would let it through.
    void OnCreate() override { throw std::bad_alloc(); }
};

TEST(ContentSafety, ASceneWhoseMakingRunsOutOfMemoryIsLeftForTheFallbackScene) {
    ContentFolder c;
    c.Scene("World", R"({ "name": "Farm" })");
    // The component's type is known and its content is well formed, so nothing but OnCreate stands
    // in the way of this scene.
    c.Scene("Greedy", R"({ "name": "Pool", "components": [ { "type": "Greedy" } ] })");
    TestApp app(c.dir.path());
    // The type has to be registered before the scene that names it is loaded; otherwise the load
    // could fail for an unknown type and the test would pass without reaching OnCreate.
    app.registry.Register<Greedy>("Greedy");
    ASSERT_TRUE(app.Load("World"));
    app.engine->LoadScene("Greedy");
    // Runs a few frames instead of one, so the test does not fix in which of them the failed
    // change and the return take place. The exception must not come out of any of them.
    EXPECT_NO_THROW(app.Step(3));
    // An ASSERT, because the lines below use the active scene and would have nothing to work on
    // without one.
    ASSERT_NE(app.engine->activeScene(), nullptr);
    EXPECT_EQ(app.scene().name(), "World");
    // The name alone could belong to a scene that was set up but left empty; finding its object
    // shows that the content of World is there.
    EXPECT_NE(app.scene().Find("Farm"), nullptr);
}

// A button's scene name: its form at load, and whether it names a scene in the content check.
TEST(ContentSafety, SceneNamesAreCheckedAtLoadAndByTheContentCheck) {
    ContentFolder c;
    auto button = [](const char* scene) {
        return std::string(
                   R"({ "name": "Door", "components": [ { "type": "EnterSceneButton", "sceneName": ")") +
               scene + R"(" } ] })";
    };
    // No file of that name is needed for this part: the load refuses the name for its form, before
    // the question of whether such a scene exists.
    c.Scene("Evil", button("../templates/shared/Evil"));
    TestApp app(c.dir.path());
    EXPECT_NE(c.LoadError(app, "Evil").find("is not a scene name"), std::string::npos);

    // The content check goes through the scenes of the folder, so Evil has to be gone before the
    // errors are counted, or its bad name would add to them.
    std::filesystem::remove(c.dir.File("scenes/Evil.json"));
    // Two doors, of which one leads to a scene that does not exist and the other back to Home
    // itself. One error in total shows that a good name is not reported.
    c.Scene("Home", button("Nowhere") + "," + button("Home"));
    TestApp checked(c.dir.path());
    std::string report;
    EXPECT_EQ(checked.content->CheckLoading(report), 1) << report;
    EXPECT_NE(report.find("scenes/Home.json: object \"Door\": field \"EnterSceneButton.sceneName\": scene "
                          "\"Nowhere\" names no scene"),
              std::string::npos)
        << report;
}

// Content written before the fields took one convention stops the load and says which field it is;
// no old name is read as its new one.
TEST(ContentSafety, FieldNamesOfTheOldConventionsAreRefusedNamingFileObjectAndField) {
    struct Case {
        const char* component; // the component as content writes it, old field included
        const char* field;     // as the error names it
    };
    // The rows cover a leading underscore, a capital first letter and members numbered one by one.
    // Each has a single old name, and its value is mostly null or empty, since the name is to be
    // refused whatever it holds. In the LanguagePager row the old name sits inside a list entry,
    // so the error has to give the index as well.
    const Case cases[] = {
        {R"({ "type": "Cloud", "_cloudSpawner": null })", "Cloud._cloudSpawner"},
        {R"({ "type": "AgeVerifier", "_quitButton": null })", "AgeVerifier._quitButton"},
        {R"({ "type": "Droppable", "Mode": 0 })", "Droppable.Mode"},
        {R"({ "type": "ColorAudioManager", "Red": [] })", "ColorAudioManager.Red"},
        {R"({ "type": "LanguagePager", "languages": [ { "icon": null, "TwoLetterIso": "en" } ] })",
         "LanguagePager.languages[0].TwoLetterIso"},
        {R"({ "type": "CloudSpawner", "cloud1": null })", "CloudSpawner.cloud1"},
        {R"({ "type": "Balloon", "sprite1": null })", "Balloon.sprite1"},
        {R"({ "type": "Egg", "sprite10": null })", "Egg.sprite10"},
        {R"({ "type": "Nest", "backSprite1": null })", "Nest.backSprite1"},
        {R"({ "type": "GameManager", "nestTarget1": null })", "GameManager.nestTarget1"},
        {R"({ "type": "NestTarget", "chickPosition1Offset": [0, 0] })", "NestTarget.chickPosition1Offset"},
        {R"({ "type": "Item", "icon0Sprites": [] })", "Item.icon0Sprites"},
        {R"({ "type": "Containers", "_container1": null })", "Containers._container1"},
        {R"({ "type": "Chick8", "_toyPosition1": [0, 0] })", "Chick8._toyPosition1"},
        {R"({ "type": "FruitManager", "fruit1Small": null })", "FruitManager.fruit1Small"},
    };
    for (const auto& k : cases) {
        ContentFolder c;
        // Thing is a child of Farm so that the message has to give the whole path, Farm/Thing, and
        // not just the name of the object.
        c.Scene("Old", std::string(R"({ "name": "Farm", "children": [ { "name": "Thing", "components": [ )") +
                           k.component + " ] } ] }");
        TestApp app(c.dir.path());
        const std::string error = c.LoadError(app, "Old");
        EXPECT_NE(error.find("scenes/Old.json: object \"Farm/Thing\": field \"" + std::string(k.field) +
                             "\": unknown field"),
                  std::string::npos)
            << k.field << ": " << (error.empty() ? "loaded" : error);
    }
}

// Three places kept in three members, written in content as one list.
struct Places : engine::Component {
    engine::Vec3 first, second, third;
    static void Describe(engine::FieldSet<Places>& f) {
        // The order of the pointers is the order of the entries in content, and their number is
        // the length the list must have. Moving one changes which member an existing scene fills.
        f.List("places", {&Places::first, &Places::second, &Places::third});
    }
};

TEST(ContentSafety, AListHeldByMembersTakesExactlyOneEntryPerMemberInOrder) {
    struct Case {
        const char* places;
        const char* error; // nullptr: loads
    };
    // A wrong count is reported on the list as a whole, a wrong entry with its index. [1, 2, 3]
    // has the right count and so fails at entry 0, where a number stands in place of a pair; in
    // the row with "up" the first entry is good and the error is at index 1.
    const Case cases[] = {
        {"[[1, 2], [3, 4], [5, 6]]", nullptr},
        {"[[1, 2], [3, 4]]", "field \"Places.places\": expected an array of 3 entries"},
        {"[[1, 2], [3, 4], [5, 6], [7, 8]]", "field \"Places.places\": expected an array of 3 entries"},
        {"[1, 2, 3]", "field \"Places.places[0]\": expected [x, y] or [x, y, z]"},
        {"[[1, 2], \"up\", [5, 6]]", "field \"Places.places[1]\": expected [x, y] or [x, y, z]"},
        {"{ \"first\": [1, 2] }", "field \"Places.places\": expected an array of 3 entries"},
    };
    for (const auto& k : cases) {
        ContentFolder c;
        c.Scene("Field", std::string(R"({ "name": "Nest", "components": [ { "type": "Places", "places": )") +
                             k.places + " } ] }");
        TestApp app(c.dir.path());
        // Places is known to this test alone, so every new app has to be told of it before it
        // loads the scene.
        app.registry.Register<Places>("Places");
        const std::string error = c.LoadError(app, "Field");
        if (!k.error) {
            EXPECT_EQ(error, "") << k.places;
            continue;
        }
        // Where the fault is and what it is are looked for separately, so the rows need not repeat
        // the file and the object.
        EXPECT_NE(error.find("scenes/Field.json: object \"Nest\": "), std::string::npos) << error;
        EXPECT_NE(error.find(k.error), std::string::npos) << k.places << ": " << error;
    }

    ContentFolder c;
    c.Scene(
        "Field",
        R"({ "name": "Nest", "components": [ { "type": "Places", "places": [[1, 2], [3, 4], [5, 6]] } ] })");
    TestApp app(c.dir.path());
    app.registry.Register<Places>("Places");
    // Loaded once more into a scene that stays, because LoadError gives back the message alone and
    // drops the objects.
    engine::Scene scene("Field");
    app.content->LoadScene("Field", scene);
    const auto* places = scene.Find("Nest")->GetComponent<Places>();
    ASSERT_NE(places, nullptr);
    // Content gave two numbers, so z is filled with 0. The middle member is looked at here; the
    // dump below covers all three and their order.
    EXPECT_EQ(places->second, (engine::Vec3{3, 4, 0}));
    // Writing back gives the same single list under the same field name, with three numbers for
    // each place even where two were read.
    EXPECT_EQ(app.registry.Find("Places")->dump(*places)["places"],
              engine::Json::parse("[[1, 2, 0], [3, 4, 0], [5, 6, 0]]"));
}

// Two boxes named by one list: the content check follows a list's references as a field's, so what
// the boxes carry (their controllers) is what the component reaches.
struct Boxes : engine::Component {
    // Plain pointers to objects that the scene holds; the component does not own them, and they
    // are null until a load fills them.
    engine::SceneObject* left = nullptr;
    engine::SceneObject* right = nullptr;
    static void Describe(engine::FieldSet<Boxes>& f) { f.List("boxes", {&Boxes::left, &Boxes::right}); }
};

TEST(ContentSafety, AListOfObjectsNamesThemForTheContentCheck) {
    ContentFolder c;
    // The ids are small letters and the names capitals: "@a" in the list goes by id, while Find
    // below goes by name.
    c.Scene("Boxes", R"({ "id": "a", "name": "A", "components": [] },
                       { "id": "b", "name": "B", "components": [] },
                       { "name": "Owner", "components": [ { "type": "Boxes", "boxes": ["@a", "@b"] } ] })");
    TestApp app(c.dir.path());
    app.registry.Register<Boxes>("Boxes");
    engine::Scene scene("Boxes");
    app.content->LoadScene("Boxes", scene);
    const auto* boxes = scene.Find("Owner")->GetComponent<Boxes>();
    ASSERT_NE(boxes, nullptr);
    engine::FieldReferences refs;
    // Asks the registry for the references directly instead of running the whole check, so the
    // test sees the very objects that are handed on.
    app.registry.Find("Boxes")->refs(*boxes, refs);
    // Compares the whole vector: both objects, in the order of the list, with nothing added and
    // nothing named twice.
    EXPECT_EQ(refs.objects, (std::vector<const engine::SceneObject*>{scene.Find("A"), scene.Find("B")}));
}

} // namespace
} // namespace barnlark::test
