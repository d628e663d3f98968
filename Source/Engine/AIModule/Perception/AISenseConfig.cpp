/*
 * Both constructors start a sense config enabled; SetStartsEnabled can change that.
 */
#include "Perception/AISenseConfig.h"

UAISenseConfig::UAISenseConfig()
	: bStartsEnabled(true)
{
}

UAISenseConfig::UAISenseConfig(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer)
	, bStartsEnabled(true)
{
}
