#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "NavRelevantInterface.generated.h"

struct FNavigationRelevantData;

UINTERFACE(MinimalAPI, meta = (CannotImplementInterfaceInBlueprint))
class NAVIGATIONSYSTEM_API UNavRelevantInterface : public UInterface
{
	GENERATED_BODY()
};

/**
 * An actor or component that adds links or areas to the navigation built round it. The build
 * asks every actor and component of the world that has it and is relevant; after a change the
 * owner calls UNavigationSystemV1::UpdateActorInNavOctree so the mesh round it is built again.
 */
class NAVIGATIONSYSTEM_API INavRelevantInterface
{
	GENERATED_BODY()

public:
	virtual void GetNavigationData(FNavigationRelevantData& Data) const {}
	virtual bool IsNavigationRelevant() const { return true; }
};
