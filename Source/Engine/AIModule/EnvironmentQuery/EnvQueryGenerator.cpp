/*
 * Sets points as the item type a generator starts with.
 */
#include "EnvironmentQuery/EnvQueryGenerator.h"

#include "EnvironmentQuery/Items/EnvQueryItemType_Point.h"

UEnvQueryGenerator::UEnvQueryGenerator()
{
	ItemType = UEnvQueryItemType_Point::StaticClass();
}
