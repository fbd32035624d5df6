/*
 * Keeps its own copy of one tooltip text.
 */
#include "hud/BoxMess.h"

BoxMess::BoxMess(const std::string& aText) : myText(aText) {}

BoxMess::~BoxMess() {}
