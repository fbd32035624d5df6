/*
 * Checks the message type that carries the game's events: a type number together with a payload of
 * values stored under text keys. Values go in through Set and come out through TryGet, either the
 * message's own, the payload's or the static one that takes a default. Copying and assigning carry
 * type and payload along, after which the messages' key sets are independent.
 */
#include "messaging/Message.h"
#include "containers/Vector2.h"

#include <gtest/gtest.h>

#include <string>

TEST(Message, TypeAndEmptyPayload)
{
    Message message(SCRIPTED_EVENT);
    EXPECT_EQ(50, message.myType);
    EXPECT_EQ(0, message.myData.Count());
    Message slot;
    EXPECT_EQ(0, slot.myData.Count());
    // The count is one more than the last type, 53. Inserting a type in the middle would shift the
    // numbers after it and fail here.
    EXPECT_EQ(54, NR_OF_MESSAGE_TYPES);
    EXPECT_EQ(0, MOUSE_POSITION);
    EXPECT_EQ(31, UPDATE_FOG_OF_WAR);
    EXPECT_EQ(53, WAKE_ENEMIES);
}

TEST(Message, SetAndTryGetGoThroughThePayload)
{
    Message message(MOUSE_CLICK);
    message.Set("Button", "LEFT");
    message.Set("Position", Vector2<float>(10.0f, 20.0f));
    std::string button;
    Vector2<float> position;
    EXPECT_TRUE(message.TryGet("Button", button));
    // Read from the payload directly, to show that Set stored it there.
    EXPECT_TRUE(message.myData.TryGet("Position", position));
    EXPECT_EQ("LEFT", button);
    EXPECT_EQ(Vector2<float>(10.0f, 20.0f), position);
}

TEST(Message, TextWithDefault)
{
    struct Case
    {
        const char* myStored;
        std::string myDefault;
        bool myFound;
        std::string myOut;
    };
    // A missing key answers false and yet writes the default, so the first row ends with "abc"
    // instead of "before". A stored text wins over the default and answers true.
    const Case cases[] = {
        {nullptr, "abc", false, "abc"},
        {nullptr, "", false, "before"},
        {"start_event", "abc", true, "start_event"},
        {"", "abc", true, ""},
    };
    for (const Case& c : cases)
    {
        Message message(SCRIPTED_EVENT);
        if (c.myStored != nullptr)
        {
            message.Set("event-id", c.myStored);
        }
        // The default as a text and as a literal.
        std::string out = "before";
        EXPECT_EQ(c.myFound, Message::TryGet<std::string>(message, "event-id", c.myDefault, out));
        EXPECT_EQ(c.myOut, out);
        std::string literalOut = "before";
        EXPECT_EQ(c.myFound,
                  Message::TryGet<std::string>(message, "event-id", c.myDefault.c_str(), literalOut));
        EXPECT_EQ(c.myOut, literalOut);
    }
}

TEST(Message, CopiesShareTheirValues)
{
    Message original(PLAY_SOUND);
    original.Set("Path", "Data\\Sounds\\ljud\\pling.mp3");
    Message copy(original);
    Message assigned(STOP_SOUND);
    // Assignment must replace the payload, not merge into it, so this key has to be gone
    // afterwards.
    assigned.Set("Other", 1);
    assigned = original;
    EXPECT_EQ(PLAY_SOUND, copy.myType);
    EXPECT_EQ(PLAY_SOUND, assigned.myType);
    EXPECT_FALSE(assigned.myData.HasKey("Other"));

    // Clearing the original removes its own entries only; both copies must still find the path.
    original.myData.Clear();
    std::string path;
    EXPECT_FALSE(original.TryGet("Path", path));
    EXPECT_TRUE(copy.TryGet("Path", path));
    EXPECT_EQ("Data\\Sounds\\ljud\\pling.mp3", path);
    EXPECT_TRUE(assigned.myData.HasKey("Path"));
}
