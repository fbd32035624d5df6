/*
 * Compares each widget's box with the screen size and words a text for those that reach past an
 * edge. Run takes the size from Config.xml first, since nothing can be judged without it, then
 * follows each index file's path entries to the definition files and tests the definitions there.
 * Sizes and positions are handled as doubles and shortened only for the texts.
 */
#include "WidgetBoundsCheck.h"

#include "DataFile.h"

#include <string>

namespace
{
const char* const INDEX_FILES[] = {"Data\\Gui\\Button\\Button.xml", "Data\\Gui\\Text\\Text.xml",
                                   "Data\\Gui\\Image\\Image.xml", "Data\\Gui\\Panel\\Panel.xml"};

// std::to_string gives six decimals: 12.5 comes as "12.500000" and is cut to "12.5". 800 comes as
// "800.000000"; the cut stops at the point, which keeps the zeros of 800 itself, and then the
// point goes too.
std::string Number(double aValue)
{
    std::string text = std::to_string(aValue);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.')
    {
        text.pop_back();
    }
    return text;
}

bool ReadPair(const TiXmlElement& aDefinition, const char* aChild, double& aX, double& aY)
{
    const TiXmlElement* child = aDefinition.FirstChildElement(aChild);
    return child != nullptr && child->QueryDoubleAttribute("x", &aX) == TIXML_SUCCESS &&
           child->QueryDoubleAttribute("y", &aY) == TIXML_SUCCESS;
}
} // namespace

std::vector<std::string> WidgetBoundsCheck::Run() const
{
    std::vector<std::string> faults;
    double width = 0.0;
    double height = 0.0;
    const DataFile config("Config.xml");
    config.ForEachElement(
        [&](const TiXmlElement& aElement)
        {
            if (std::string(aElement.Value()) == "Resolution")
            {
                // A missing or unreadable attribute leaves the 0 set above, which the test after
                // the loop catches.
                aElement.QueryDoubleAttribute("width", &width);
                aElement.QueryDoubleAttribute("height", &height);
            }
        });
    // A screen the start-up refuses is the start-up's to report.
    if (width <= 0.0 || height <= 0.0)
    {
        return faults;
    }
    const std::string screen = Number(width) + " x " + Number(height);
    for (const char* index : INDEX_FILES)
    {
        const DataFile list(index);
        list.ForEachElement(
            [&](const TiXmlElement& aEntry)
            {
                const char* path = aEntry.Attribute("path");
                if (path == nullptr)
                {
                    return;
                }
                const DataFile file(path);
                file.ForEachElement(
                    [&](const TiXmlElement& aDefinition)
                    {
                        double x = 0.0;
                        double y = 0.0;
                        // Only the direct children of the root element are definitions: the parent
                        // must be an element, and its own parent the document. The null tests come
                        // first because the walk up may run out of parents. A base-position nested
                        // deeper is not looked at.
                        if (aDefinition.Parent() == nullptr ||
                            aDefinition.Parent()->ToDocument() != nullptr ||
                            aDefinition.Parent()->Parent() == nullptr ||
                            aDefinition.Parent()->Parent()->ToDocument() == nullptr ||
                            !ReadPair(aDefinition, "base-position", x, y))
                        {
                            return;
                        }
                        double halfWidth = 0.0;
                        double halfHeight = 0.0;
                        // A definition without button-widths keeps halves of 0, so the test below
                        // judges its base position as a single point.
                        if (ReadPair(aDefinition, "button-widths", halfWidth, halfHeight))
                        {
                            halfWidth *= 0.5;
                            halfHeight *= 0.5;
                        }
                        // Touching an edge is still on the screen. On a width of 800, a button 100
                        // wide centred at x 750 ends at exactly 800 and passes; at x 760 it ends
                        // at 810 and is reported.
                        if (x - halfWidth < 0.0 || y - halfHeight < 0.0 || x + halfWidth > width ||
                            y + halfHeight > height)
                        {
                            // Not null here, since ReadPair has already read both numbers from
                            // this child; the text can so point to the line of the position
                            // itself.
                            const TiXmlElement* position = aDefinition.FirstChildElement("base-position");
                            faults.push_back(file.Where(*position, "") + " puts the widget [" +
                                             aDefinition.Value() + "] at (" + Number(x) + ", " + Number(y) +
                                             ")" +
                                             (halfWidth > 0.0 || halfHeight > 0.0
                                                  ? " with a box of " + Number(halfWidth * 2.0) + " x " +
                                                        Number(halfHeight * 2.0)
                                                  : std::string()) +
                                             ", which does not lie on the screen of " + screen +
                                             " pixels that Config.xml sets");
                        }
                    });
            });
    }
    return faults;
}
