#pragma once
// Reads cutscene files. A cutscene file ("Global" / "cutscenes" / its first "cutscene") gives the
// id, the duration, the looping background music, the pictures ("object", each with its image,
// depth, path, speeds and times) and the sound cues ("sound"); the music and every cue sound are
// loaded and every image is fetched while the file is read, so a broken file stops the program
// at load, naming the file and what is missing. One lives in the FactoryWrapper for the whole
// run. Main thread, or a loading thread building a scene that names cutscenes.
#include <string>

class Cutscene;
class GameContext;
class XmlDocument;

class CutsceneFactory
{
public:
    explicit CutsceneFactory(GameContext* aContext);

    // A new cutscene from the file; the caller owns it.
    Cutscene* LoadCutscenes(const std::string& aPath);

private:
    // The cutscene under the document's cursor (a "cutscene" element).
    Cutscene* LoadCutscene(XmlDocument& aDocument);
    void LoadObjects(XmlDocument& aDocument, Cutscene* aCutscene);
    void LoadSoundCues(XmlDocument& aDocument, Cutscene* aCutscene);

    GameContext* myContext;
};
