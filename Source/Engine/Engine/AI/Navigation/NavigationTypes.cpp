/*
 * Defines the navigation log category and the shared default agent properties.
 */
#include "AI/Navigation/NavigationTypes.h"

DEFINE_LOG_CATEGORY(LogNavigation);

const FNavAgentProperties FNavAgentProperties::DefaultProperties;
