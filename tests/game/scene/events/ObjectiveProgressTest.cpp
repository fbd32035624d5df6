// An objective progress reports its objective failed or succeeded on every raise with "fail" or
// "succeed", and nothing for other actions.
#include "events/ObjectiveProgress.h"
#include "ScriptWorld.h"

#include <gtest/gtest.h>

using namespace scripttest;

using ObjectiveProgressTest = ScriptTest;

TEST_F(ObjectiveProgressTest, AnObjectiveProgressReportsEveryFailAndSucceed)
{
    ObjectiveProgress progress(&myWorld.myContext, nullptr, "still_lost");
    progress.SetObjectiveId("protect-still");

    struct Case
    {
        const char* myEventId;
        const char* myAction;
        Lines myExpected;
    };
    // The first line expected is the raised event itself, which the recorder also sees; a second
    // line is the progress's report. The first row is repeated on purpose: a failure already
    // reported is reported again. An empty action is recorded as "-".
    const Case cases[] = {
        {"still_lost", "fail", {"still_lost/fail", "failed:protect-still"}},
        {"still_lost", "fail", {"still_lost/fail", "failed:protect-still"}},
        {"still_lost", "succeed", {"still_lost/succeed", "succeeded:protect-still"}},
        {"still_lost", "toggle", {"still_lost/toggle"}},
        {"still_lost", "", {"still_lost/-"}},
        {"Still_lost", "fail", {"Still_lost/fail"}},
        {"other", "succeed", {"other/succeed"}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(myWorld.Raise(c.myEventId, c.myAction), c.myExpected) << c.myEventId << " " << c.myAction;
    }
    // Reporting does not finish the event, unlike kinds that fire once, so it can go on answering.
    EXPECT_TRUE(progress.IsActive());
}
