#pragma once
// Turns one scene folder into a ready Scene state: it clears the previous scene's widgets, creates
// the scene, has each file of the folder read in a fixed order (the map, the camera start, the
// squad, the enemies, the objects, the scripted events, the end-of-scene conditions, the
// objectives, the animated effects, the music), builds the boss in the boss scene, finishes the
// scene's set-up and posts the event that starts the level's script.
//
// Run on a worker thread (LoadingSceneThread) while the post office is locked, so that nothing it
// posts is delivered before the load is over; the caller owns the returned scene.
#include <string>

class Scene;
class SceneLoader;

// aFolder ends in a backslash, as the scene list gives it; each file is the folder plus its name.
Scene* LoadScene(const std::string& aFolder, SceneLoader& aLoader);

// The one folder whose scene gets the boss, compared as written, character for character.
const char* const BOSS_SCENE_FOLDER = "Data\\scenes\\scene_boss\\";
