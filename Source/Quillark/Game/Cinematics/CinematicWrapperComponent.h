#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "CinematicWrapperComponent.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FCinematicWrapperEvent);

// Tells a cinematic's listeners that it is about to start and that it started.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCinematicWrapperComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	void BroadcastCinematicPreStart() { OnCinematicPreStart.Broadcast(); }
	void BroadcastCinematicStart() { OnCinematicStart.Broadcast(); }

	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicWrapperEvent OnCinematicPreStart;
	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicWrapperEvent OnCinematicStart;
};
