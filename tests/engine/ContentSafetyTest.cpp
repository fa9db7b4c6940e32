// Content that is broken on purpose or by accident: the loader refuses it with a message that names
// the file, and nothing it names can reach outside the content folder.
#include "EngineTestSupport.h"

#include "engine/Content.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace barnlark::test {
namespace {

// A content folder of its own, with one scene written by the test.
struct ContentFolder {
    TempDir dir;
    ContentFolder() {
        for (const char* sub : {"scenes", "templates", "pictures", "sounds", "animations"})
            std::filesystem::create_directories(dir.File(sub));
        WriteFile(dir.File("pictures/ok.svg"),
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                  R"(<rect width="100" height="100" fill="#fff"/></svg>)");
    }
    void Scene(const std::string& name, const std::string& objects) {
        WriteFile(dir.File("scenes/" + name + ".json"), R"({ "objects": [ )" + objects + " ] }");
    }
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
    for (int depth : {engine::ContentLibrary::kMaxObjectDepth, 20000}) {
        std::string nested = R"({ "name": "leaf" })";
        for (int i = 1; i < depth; ++i)
            nested = R"({ "name": "n", "children": [ )" + nested + " ] }";
        c.Scene("Deep", nested);
        TestApp app(c.dir.path());
        const std::string error = c.LoadError(app, "Deep");
        if (depth == engine::ContentLibrary::kMaxObjectDepth) {
            EXPECT_EQ(error, "") << "exactly the limit loads";
        } else {
            EXPECT_NE(error.find("scenes/Deep.json"), std::string::npos) << error;
            EXPECT_NE(error.find("deeper than 64 levels"), std::string::npos) << error;
        }
    }
}

// Every kind of name that content gives: none may climb out of its folder or be absolute.
TEST(ContentSafety, NamesThatLeaveTheirFolderAreRefused) {
    ContentFolder c;
    WriteFile(c.dir.File("outside.svg"), "<svg width=\"100\" height=\"100\"><rect width=\"1\" height=\"1\"/></svg>");
    TestApp app(c.dir.path());
    for (const char* name : {"../outside", "/etc/passwd", "a/../../outside", "./ok", ".hidden", "a//b", "a\\b",
                             "", "ok/"}) {
        const std::pair<const char*, std::function<void()>> kinds[] = {
            {"picture", [&] { app.content->GetPicture(name); }},
            {"sound", [&] { app.content->GetClip(name); }},
            {"animation", [&] { app.content->GetController(name); }},
            {"template", [&] { app.content->GetTemplate(name); }},
        };
        for (const auto& [kind, load] : kinds) {
            try {
                load();
                ADD_FAILURE() << kind << " \"" << name << "\" loaded";
            } catch (const engine::ContentError& e) {
                EXPECT_NE(std::string(e.what()).find("not a content name"), std::string::npos)
                    << kind << ": " << e.what();
            }
        }
        EXPECT_FALSE(app.content->HasScene(name)) << name;
    }
    EXPECT_NO_THROW(app.content->GetPicture("ok"));

    c.Scene("Sneaky", R"({ "name": "S", "components": [ { "type": "Sprite", "picture": "../outside" } ] })");
    TestApp again(c.dir.path());
    const std::string error = c.LoadError(again, "Sneaky");
    EXPECT_NE(error.find("field \"Sprite.picture\""), std::string::npos) << error;
}

TEST(ContentSafety, PicturesThatCannotBeDrawnSensiblyAreRefusedAtLoad) {
    const std::string head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)";
    struct Case {
        const char* name;
        std::string text;
        const char* error; // nullptr: loads
    };
    const Case cases[] = {
        {"a drawing", head + R"(<circle cx="5" cy="5" r="4"/></svg>)", nullptr},
        {"blank on purpose", head + "\n  \n</svg>\n", nullptr},
        {"garbage after the header", head + "\x01\x7f nonsense ]]>", "holds no shapes"},
        {"no shapes, only words", head + "<g>hello</g></svg>", "holds no shapes"},
        {"a huge declared size",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"><rect width="1" height="1"/></svg>)",
         "more than the 8192 px"},
    };
    for (const auto& c : cases) {
        ContentFolder folder;
        WriteFile(folder.dir.File("pictures/p.svg"), c.text);
        TestApp app(folder.dir.path());
        try {
            app.content->GetPicture("p");
            EXPECT_EQ(c.error, nullptr) << c.name << " loaded";
        } catch (const engine::ContentError& e) {
            ASSERT_NE(c.error, nullptr) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

// A button's scene name: its form at load, and whether it names a scene in the content check.
TEST(ContentSafety, SceneNamesAreCheckedAtLoadAndByTheContentCheck) {
    ContentFolder c;
    auto button = [](const char* scene) {
        return std::string(R"({ "name": "Door", "components": [ { "type": "EnterSceneButton", "sceneName": ")") +
               scene + R"(" } ] })";
    };
    c.Scene("Evil", button("../templates/shared/Evil"));
    TestApp app(c.dir.path());
    EXPECT_NE(c.LoadError(app, "Evil").find("is not a scene name"), std::string::npos);

    std::filesystem::remove(c.dir.File("scenes/Evil.json"));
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
        f.List("places", {&Places::first, &Places::second, &Places::third});
    }
};

TEST(ContentSafety, AListHeldByMembersTakesExactlyOneEntryPerMemberInOrder) {
    struct Case {
        const char* places;
        const char* error; // nullptr: loads
    };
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
        app.registry.Register<Places>("Places");
        const std::string error = c.LoadError(app, "Field");
        if (!k.error) {
            EXPECT_EQ(error, "") << k.places;
            continue;
        }
        EXPECT_NE(error.find("scenes/Field.json: object \"Nest\": "), std::string::npos) << error;
        EXPECT_NE(error.find(k.error), std::string::npos) << k.places << ": " << error;
    }

    ContentFolder c;
    c.Scene("Field",
            R"({ "name": "Nest", "components": [ { "type": "Places", "places": [[1, 2], [3, 4], [5, 6]] } ] })");
    TestApp app(c.dir.path());
    app.registry.Register<Places>("Places");
    engine::Scene scene("Field");
    app.content->LoadScene("Field", scene);
    const auto* places = scene.Find("Nest")->GetComponent<Places>();
    ASSERT_NE(places, nullptr);
    EXPECT_EQ(places->second, (engine::Vec3{3, 4, 0}));
    EXPECT_EQ(app.registry.Find("Places")->dump(*places)["places"],
              engine::Json::parse("[[1, 2, 0], [3, 4, 0], [5, 6, 0]]"));
}


// Two boxes named by one list: the content check follows a list's references as a field's, so what
// the boxes carry (their controllers) is what the component reaches.
struct Boxes : engine::Component {
    engine::SceneObject* left = nullptr;
    engine::SceneObject* right = nullptr;
    static void Describe(engine::FieldSet<Boxes>& f) { f.List("boxes", {&Boxes::left, &Boxes::right}); }
};

TEST(ContentSafety, AListOfObjectsNamesThemForTheContentCheck) {
    ContentFolder c;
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
    app.registry.Find("Boxes")->refs(*boxes, refs);
    EXPECT_EQ(refs.objects, (std::vector<const engine::SceneObject*>{scene.Find("A"), scene.Find("B")}));
}

} // namespace
} // namespace barnlark::test
