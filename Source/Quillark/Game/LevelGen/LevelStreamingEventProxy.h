#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LevelStreamingEventProxy.generated.h"

class ULevelStreaming;
class ULevelStreamingDynamic;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FLevelStreamingProxyStatus, ULevelStreamingDynamic*, LevelStreaming);

// Relays one streamed level's events with the level as argument: the engine's own events carry
// none, and a room with several levels must know which one changed.
UCLASS()
class QUILLARK_API ULevelStreamingEventProxy : public UObject
{
	GENERATED_BODY()

public:
	// Leaves the level relayed before, if any, and relays Level's events from now on.
	void SetProxiedLevelStreaming(ULevelStreaming* Level);

	UPROPERTY(Transient)
	FLevelStreamingProxyStatus OnLevelShown;
	UPROPERTY(Transient)
	FLevelStreamingProxyStatus OnLevelHidden;
	UPROPERTY(Transient)
	FLevelStreamingProxyStatus OnLevelLoaded;
	UPROPERTY(Transient)
	FLevelStreamingProxyStatus OnLevelUnloaded;

	UPROPERTY(Transient)
	ULevelStreaming* ProxiedLevelStreaming = nullptr;

private:
	UFUNCTION()
	void OnLevelShownInternal();
	UFUNCTION()
	void OnLevelHiddenInternal();
	UFUNCTION()
	void OnLevelLoadedInternal();
	UFUNCTION()
	void OnLevelUnloadedInternal();

	ULevelStreamingDynamic* GetProxiedDynamic() const;
};
