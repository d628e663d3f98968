#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "CommandScriptManager.generated.h"

/*
 * The world's command scripts: the bullet manager drives them once per sub-step of its tick
 * (TickOnce, then EndTickOnce), so scripts run in step with the bullets they spawn and steer.
 * Scripts themselves come with the script language; until then a tick runs none and only counts.
 * Found per world through the reachable-actor registry.
 */
UCLASS()
class ZRNGAMEEX_API ACommandScriptManager : public AActor
{
	GENERATED_BODY()

public:
	// The world's manager once it began play, else null.
	static ACommandScriptManager* TryGetInstance(const UObject* WorldContextObject);

	// One sub-step of the scripts of Group: DeltaTime long, the frame's first and last flags.
	void TickOnce(int32 Group, float DeltaTime, bool bFirstSubStep, bool bLastSubStep);
	// The end of one sub-step of Group within a frame of Delta seconds.
	void EndTickOnce(int32 Group, float Delta);

	int32 GetNumTicks(int32 Group) const;
	int32 GetNumEndTicks(int32 Group) const;

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	TMap<int32, int32> NumTicks;
	TMap<int32, int32> NumEndTicks;
};
