#pragma once
// The reader of a scene folder's characters.xml: it builds the player's squad as player-controlled
// characters (statistics, sounds and sound groups, the three ability names, the animation
// container, the start tile, the moonshine counter the context carries from scene to scene) with
// the muzzle flares of the shared Data\Scenes\GlobalCharacterData.xml, marks their tiles and
// appends them to the scene handler's list, in file order. Called by LoadScene on the
// scene-loading thread, right after the camera file.
#include <string>

class PlayerControlledCharacter;
class Scene;
class SceneLoader;
class XmlDocument;

// The HUD has a portrait, a health bar and action points for three characters; a further one
// plays without them (a warning says so) and starts with moonshine counter -1.
const int MAX_PLAYER_CHARACTERS = 3;
const char* const GLOBAL_CHARACTER_DATA = "Data\\Scenes\\GlobalCharacterData.xml";

void LoadCharacters(SceneLoader& aLoader, Scene& aScene, const std::string& aPath);

// From the character's element of GlobalCharacterData.xml under the cursor; the cursor is back on
// it afterwards.
void LoadMuzzleFlareOffsets(PlayerControlledCharacter* aCharacter, XmlDocument& aDocument);
