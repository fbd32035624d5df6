#pragma once
// A widget that slides along the screen's x axis between a drawn-in (closed) and a drawn-out
// (open) rest position. The user grabs it by its slide button (a handle at a fixed offset) or,
// while it is open, anywhere on its panel; with the left button held it follows the mouse
// horizontally, and when the button is released or the mouse is flicked sideways it glides by
// itself until it snaps to a rest position. It takes the mouse at priority 3, ahead of the buttons
// and the map, and swallows the clicks and button states it uses while grabbed or gliding.
//
// Abstract: which way a glide goes belongs to the subclass (the objectives panel). Owned by the
// GuiManager through its subclass. Main thread.
#include "widgets/Button.h"

class hgeSprite;

class Slider : public Button
{
public:
    enum SlideState
    {
        SLIDE_NONE = -1,
        SLIDE_CLOSED = 0,
        SLIDE_DRAGGED = 1,
        SLIDE_OPEN = 2,
        SLIDE_SLIDING = 3
    };
    static constexpr int MOUSE_PRIORITY = 3;
    static constexpr float PANEL_MARGIN = 15.0f;
    static constexpr float FLICK_DISTANCE = 15.0f;

    explicit Slider(GameContext* aContext);
    ~Slider() override;

    // Hands the message to the handler of the slide state; false keeps it from later receivers.
    bool ReceiveMessage(Message aMessage) override;
    // Panel and slide button (and their outlines with the debug flag). True.
    bool Render() override;
    // Closed, at the position it has now.
    bool Init() override;

    virtual bool TrySnapOut();
    virtual bool TrySnapIn();
    virtual void StartSlideOut() = 0;
    virtual void StartSlideIn() = 0;
    virtual bool HandleClosedState(Message aMessage);
    virtual bool HandleDragState(Message aMessage);
    virtual bool HandleOpenState(Message aMessage);
    virtual bool HandleAutoSlideState(Message aMessage);
    virtual void StartAutoSlide() = 0;

    bool IsMouseOverPanel(const Message& aMessage) const;
    void CheckFlick(const Message& aMessage);
    void DragTowardsMouse();
    // Whether the message's position hits the slide button.
    bool HitsSlideButton(const Message& aMessage);
    // Runs the snap test that myStopCheck names.
    bool RunStopCheck();

    // The snap test run while the widget moves.
    enum StopCheck
    {
        STOP_SNAP_OUT,
        STOP_SNAP_IN
    };

    int mySlideState;
    Vector2<float> myTextDimensions;
    hgeSprite* mySlideButtonSprite;
    Vector2<float> myDrawnOutPosition;
    Vector2<float> myDrawnInPosition;
    Vector2<float> mySlideButtonOffset;
    float myDragScrollSpeed;
    float myDirectedScrollSpeed;
    float myDirection;
    Vector2<float> myLastMousePosition;
    StopCheck myStopCheck;
    Vector2<float> myPanelSize;
    bool myPreferSlideIn;

protected:
    void RequestHoverCursor();
};
