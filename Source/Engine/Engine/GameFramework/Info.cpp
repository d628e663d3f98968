/*
 * Both constructors turn ticking off; a change belongs in both.
 */
#include "GameFramework/Info.h"

AInfo::AInfo()
{
	PrimaryActorTick.bCanEverTick = false;
}

AInfo::AInfo(const FObjectInitializer& ObjectInitializer)
	: AActor(ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = false;
}
