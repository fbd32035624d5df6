#pragma once
// A plate that owns a row of child widgets and draws them in row order: the HUD's action-point
// and health bars. The sprite path of the panel's description is not loaded for the panel itself
// but kept for its children, and the active flag is passed on to every child.
//
// Abstract: the concrete panels build their row in Init. Owned by the GuiManager; the panel owns
// and deletes its children. Main thread.
#include "containers/GrowingArray.h"
#include "widgets/Plate.h"

#include <string>

class Panel : public Plate
{
public:
    explicit Panel(GameContext* aContext);
    ~Panel() override;

    bool ReceiveMessage(Message aMessage) override = 0;
    // Every child in row order; true.
    bool Render() override;
    bool Init() override = 0;
    // Keeps the path for the children; loads nothing. True.
    bool SetSprite(const std::string& aPath,
                   const platform::DataOrigin& aOrigin = platform::DataOrigin()) override;
    void SetActive(bool aActive) override;

    GrowingArray<Plate*> myChildren;
    std::string myChildSpritePath;
};
