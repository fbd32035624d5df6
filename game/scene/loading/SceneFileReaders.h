#pragma once
// The readers of the small files of a scene folder: the camera start (camera.xml), the enemies
// (enemies.xml), the end-of-scene conditions with the turn limit and the zone (endconditions.xml),
// the objectives (objectives.xml, which a scene may leave out) and the background music
// (general.xml). Each opens its file, fills its part of the scene and closes the file. Called by
// LoadScene on the scene-loading thread while the post office is locked.
#include <string>

class Scene;
class SceneLoader;
class TileMap;

// Whether a data file is there to be opened (by the game's path rules).
bool DataFileExists(const std::string& aPath);

void LoadCamera(SceneLoader& aLoader, TileMap& aTileMap, const std::string& aPath);
void LoadEnemies(SceneLoader& aLoader, Scene& aScene, const std::string& aPath);
void LoadEndSceneConditions(SceneLoader& aLoader, Scene& aScene, const std::string& aPath);
void LoadObjectives(SceneLoader& aLoader, Scene& aScene, const std::string& aPath);
void LoadBackgroundMusic(SceneLoader& aLoader, Scene& aScene, const std::string& aPath);
// The music general.xml names, read without a word about anything wrong with the file (that is
// LoadBackgroundMusic's to say, in its turn); "" when it names none that can be read. So that the
// longest sound of a scene can start decoding as its load begins.
std::string PeekBackgroundMusic(const std::string& aPath);
