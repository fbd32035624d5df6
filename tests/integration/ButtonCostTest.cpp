// Every weapon and ability button of the bundled squad states in its tooltip what a use costs, as
// the game charges it: in every scene's characters file, button 0 of a member's row aims the gun
// and costs the member's attack cost; buttons 1 and 2 select the abilities of slots 1 and 2, made
// by the game's own ability factory from their files. A moonshine ability takes a jug of
// moonshine and none of its user's action points (its "AP-cost" is what each target loses); any
// other costs its AP-cost. So a cost changed in the data without its tooltip fails here.
#include "FactoryWrapper.h"
#include "RecordingContext.h"
#include "TestFiles.h"
#include "abilities/Ability.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
std::string CostText(float aActionPoints, bool aUsesMoonshine)
{
    if (aUsesMoonshine)
    {
        return aActionPoints > 0.0f ? "Cost: " + std::to_string(static_cast<int>(aActionPoints)) +
                                          " AP and one jug of moonshine"
                                    : "Cost: one jug of moonshine, no AP";
    }
    return "Cost: " + std::to_string(static_cast<int>(aActionPoints)) + " AP";
}

// The tooltip of the button definition aName, as the GUI factory reads it.
std::string Tooltip(const std::string& aName)
{
    TiXmlDocument document;
    EXPECT_TRUE(document.LoadFile(("Data/Gui/Button/" + aName + ".xml").c_str())) << aName;
    const TiXmlElement* definition = document.RootElement() != nullptr
                                         ? document.RootElement()->FirstChildElement(aName.c_str())
                                         : nullptr;
    const TiXmlElement* text =
        definition != nullptr ? definition->FirstChildElement("tooltip-output") : nullptr;
    const char* value = text != nullptr ? text->Attribute("text") : nullptr;
    return value != nullptr ? value : "";
}

const char* Value(const TiXmlElement* aParent, const char* aElement, const char* aAttribute)
{
    const TiXmlElement* element = aParent->FirstChildElement(aElement);
    const char* value = element != nullptr ? element->Attribute(aAttribute) : nullptr;
    EXPECT_NE(value, nullptr) << aElement;
    return value != nullptr ? value : "";
}

TEST(ButtonCostTest, EachButtonsTooltipStatesTheCostTheGameCharges)
{
    std::filesystem::current_path(TEST_WORK_DIR);
    testsupport::RecordingContext context;
    AbilityFactory& abilities = context.myContext->myFactoryWrapper->myAbilityFactory;
    int buttons = 0;
    for (const std::filesystem::directory_entry& scene : std::filesystem::directory_iterator("Data/Scenes"))
    {
        const std::filesystem::path file = scene.path() / "characters.xml";
        if (!std::filesystem::exists(file))
        {
            continue;
        }
        TiXmlDocument document;
        ASSERT_TRUE(document.LoadFile(file.string().c_str())) << file;
        const TiXmlElement* squad = document.RootElement()->FirstChildElement("player-characters");
        ASSERT_NE(squad, nullptr) << file;
        for (const TiXmlElement* member = squad->FirstChildElement("character"); member != nullptr;
             member = member->NextSiblingElement("character"))
        {
            const std::string row = Value(member, "attack-button", "id");
            const std::string shot = Tooltip(row + "0");
            EXPECT_NE(shot.find("%y" + CostText(std::stof(Value(member, "attack", "cost")), false)),
                      std::string::npos)
                << file << ": " << row << "0 says \"" << shot << "\"";
            ++buttons;
            const char* const slots[] = {"ability-two-id", "ability-three-id"};
            for (int slot = 1; slot <= 2; ++slot)
            {
                int animation = 0;
                std::unique_ptr<Ability> ability(
                    abilities.CreateAbility(Value(member, slots[slot - 1], "id"), &animation));
                ASSERT_NE(ability, nullptr) << file;
                const float points = ability->myUsesMoonshine ? 0.0f : ability->myAPCost;
                const std::string name = row + std::to_string(slot);
                const std::string tooltip = Tooltip(name);
                EXPECT_NE(tooltip.find("%y" + CostText(points, ability->myUsesMoonshine)), std::string::npos)
                    << file << ": " << name << " says \"" << tooltip << "\"";
                ++buttons;
            }
        }
    }
    // Four scenes of three members with three buttons each.
    EXPECT_GE(buttons, 9);
}
} // namespace
