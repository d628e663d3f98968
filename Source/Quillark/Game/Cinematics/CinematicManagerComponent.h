#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Engine/EngineTypes.h"
#include "CinematicManagerComponent.generated.h"

class AActor;
class ACinematicActor;
class UCinematicManagerComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FCinematicManagerEventSignature, UCinematicManagerComponent*, CinematicManagerComp);

// The cinematics of one player controller: the cinematic actor it currently runs, if any.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCinematicManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Whether a cinematic of this player runs now.
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	virtual bool IsCinematicInProgress() const { return CinematicActor != nullptr; }

	// A cinematic is set and not being destroyed.
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	virtual bool IsCinematicRunning() const { return IsValid(CinematicActor); }

	// Whether the last cinematic was skipped by its player.
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	bool WasCinematicSkipped() const { return bCinematicSkipped; }

	// Takes the cinematic as the one it runs and gathers the world's actors and components that
	// take part in cinematics.
	void PrepareCinematic(ACinematicActor* Cinematic);
	// Finishes the running cinematic: its completion step, then none runs.
	void HandleCinematicFinished();

	// The start fade-in: from black over the running cinematic's FadeStartInDuration after its
	// FadeStartInSleep, unless the fade-in is locked, no cinematic runs or the duration is negative.
	void FadeIn();
	void SetStartFadeInLocked(bool bLocked) { bStartFadeInLocked = bLocked; }
	bool IsStartFadeInLocked() const { return bStartFadeInLocked; }

	// A cinematic of this player starts or stops.
	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicManagerEventSignature OnCinematicStart;

	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicManagerEventSignature OnCinematicStop;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Cinematic")
	bool bCinematicSkipped = false;

	// The cinematic actor the manager runs; null when none runs.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Cinematic")
	AActor* CinematicActor = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Cinematic")
	FString CinematicActorName;

	// What is told when the cinematic starts: objects of the cinematic-object interface.
	UPROPERTY(Transient)
	TArray<UObject*> CinematicObjects;

private:
	void StartFadeIn(float Duration);

	FTimerHandle FadeInTimerHandle;
	bool bStartFadeInLocked = false;
};
