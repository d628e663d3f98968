/*
 * Ties the sight settings to UAISense_Sight, so the inherited GetSenseID yields that sense's id.
 */
#include "Perception/AISenseConfig_Sight.h"

#include "Perception/AISense_Sight.h"

UAISenseConfig_Sight::UAISenseConfig_Sight() = default;

UAISenseConfig_Sight::UAISenseConfig_Sight(const FObjectInitializer& ObjectInitializer)
	: UAISenseConfig(ObjectInitializer)
{
}

TSubclassOf<UAISense> UAISenseConfig_Sight::GetSenseImplementation() const
{
	return UAISense_Sight::StaticClass();
}
