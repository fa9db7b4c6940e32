#pragma once
// The content check of the names that code and content share (see Names.h). Every scene is loaded as
// it is, with a copy of each template its objects name (so a template's components are checked in
// every scene that copies it); every name a component uses is then looked for among the offers of
// its kind that the use reaches.
#include "engine/Names.h"

#include <string>
#include <vector>

namespace engine {

class ContentLibrary;

struct NameProblem {
    const NameKind* kind;
    // "FILE: object "PATH": field "TYPE.FIELD": what is wrong", the file named as the loader names it.
    std::string text;
};

// `appStartScene`: the scene the app starts in, whose offers of the AppStart kinds last the whole run;
// when there is no such scene, those of every scene count. Scenes that fail to load are left to the
// loading check. The problems come in the order of the scene files, each once.
std::vector<NameProblem> CheckSharedNames(ContentLibrary& content, const std::string& appStartScene);

} // namespace engine
