/*
 * Animates a menu's buttons from the states that mouse messages have left in them. Each Update
 * first looks for a pressed button: without one, every button is pulsed or eased; with one, it
 * alone is animated and its fade decides the answer. The selected index is shared with the caller,
 * who may rely on it once Update has answered false.
 */
#include "MenuButtonList.h"

#include "MenuButton.h"
#include "core/GameContext.h"

#include <cmath>

namespace
{
const float TWO_PI = static_cast<float>(2.0 * M_PI);
const float PI = static_cast<float>(M_PI);
const float PULSE_SPEED = 4.0f;
const float PULSE_SWING = 0.5f;
const float EASE_SPEED = 0.5f;
const float SCALE_LOW = 0.99f;
const float SCALE_HIGH = 1.01f;
} // namespace

MenuButtonList::MenuButtonList(GameContext* aContext) : mySelectedIndex(3), myContext(aContext)
{
    myButtons.Init(2, 1);
}

bool MenuButtonList::Update()
{
    const float deltaTime = myContext->myDeltaTime;
    int pressed = -1;
    // The search stops at the first pressed button, so if two are pressed the earlier one in the
    // list wins.
    for (int i = 0; i < myButtons.Count() && pressed < 0; ++i)
    {
        if (myButtons[i]->myMenuState == BUTTON_PRESSED)
        {
            pressed = i;
        }
    }
    if (pressed < 0)
    {
        for (int i = 0; i < myButtons.Count(); ++i)
        {
            // Overwritten on each pass, so without a press the index ends on the last button, not
            // on the hovered one.
            mySelectedIndex = i;
            MenuButton* button = myButtons[i];
            if (button->myMenuState == BUTTON_HOVERED)
            {
                Pulse(button, deltaTime);
                continue;
            }
            // The phase restarts at 0, where the sine is 0, so the next hover begins its swing
            // from normal size.
            button->myMenuPulsePhase = 0.0f;
            // Scales from 0.99 to 1.01 snap to exactly 1; without this band the steps would jitter
            // around it.
            if (button->myMenuScale < SCALE_LOW)
            {
                button->myMenuScale += EASE_SPEED * deltaTime;
            }
            else if (button->myMenuScale > SCALE_HIGH)
            {
                button->myMenuScale -= EASE_SPEED * deltaTime;
            }
            else
            {
                button->myMenuScale = 1.0f;
            }
        }
        return true;
    }
    mySelectedIndex = pressed;
    MenuButton* button = myButtons[pressed];
    Pulse(button, deltaTime);
    // At 500 per second, an alpha of 255 is used up in about 0.51 seconds. Exactly 0 still counts
    // as fading.
    button->myAlpha -= deltaTime * button->myFadeSpeed;
    return button->myAlpha >= 0.0f;
}

void MenuButtonList::Pulse(MenuButton* aButton, float aDeltaTime)
{
    if (aButton->myMenuPulsePhase < TWO_PI)
    {
        aButton->myMenuPulsePhase += PULSE_SPEED * aDeltaTime;
    }
    else
    {
        aButton->myMenuPulsePhase = 0.0f;
    }
    // The sine divided by PI and halved swings the scale by about 0.16, from 0.84 to 1.16. At 4
    // radians per second one round takes about 1.6 seconds.
    aButton->myMenuScale = 1.0f + std::sin(aButton->myMenuPulsePhase) / PI * PULSE_SWING;
}

bool MenuButtonList::Render()
{
    for (int i = 0; i < myButtons.Count(); ++i)
    {
        myButtons[i]->Render();
    }
    return true;
}

void MenuButtonList::Reset()
{
    for (int i = 0; i < myButtons.Count(); ++i)
    {
        MenuButton* button = myButtons[i];
        button->myFadeSpeed = MenuButton::FADE_SPEED;
        button->myMenuState = BUTTON_NORMAL;
        button->myMenuScale = 1.0f;
        button->myZValue = MenuButton::Z_VALUE;
        button->myMenuPulsePhase = 0.0f;
        button->myAlpha = 255.0f;
    }
}
