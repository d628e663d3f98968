#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Game/Damage/HazardBase.h"
#include "ContactHazardBase.generated.h"

class ABasePlayerCharacter;
class UArrowComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnHazardPlayerContactTick, ABasePlayerCharacter*, PlayerCharacter);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnPlayerCharacterEnterHazard, ABasePlayerCharacter*, PlayerCharacter);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnPlayerCharacterExitHazard, ABasePlayerCharacter*, PlayerCharacter);

/**
 * A hazard that acts on the players overlapping it: the server puts the base's effects on each
 * (only on the arrow's side, if asked) and takes them off when they leave or cross to the other
 * side, and a looping timer ticks a contact event for each while any stays. Successive contacts
 * start the timer after shorter and shorter first delays (the edited delay, then 0.45 s less
 * each time down to 0, then the edited delay again).
 */
UCLASS()
class QUILLARK_API AContactHazardBase : public AHazardBase
{
	GENERATED_BODY()

public:
	AContactHazardBase();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UPROPERTY(BlueprintAssignable, Category = "Hazard")
	FOnHazardPlayerContactTick OnHazardPlayerContactTick;
	UPROPERTY(BlueprintAssignable, Category = "Hazard")
	FOnPlayerCharacterEnterHazard OnPlayerEnterHazard;
	UPROPERTY(BlueprintAssignable, Category = "Hazard")
	FOnPlayerCharacterExitHazard OnPlayerExitHazard;

protected:
	// Server, while active: effects on whom it touches (on the right side), off the others.
	UFUNCTION()
	void HandleHazardContactLogic_Internal();
	UFUNCTION()
	void OnActorBeginOverlap_Internal(AActor* OverlappedActor, AActor* OtherActor);
	UFUNCTION()
	void OnActorEndOverlap_Internal(AActor* OverlappedActor, AActor* OtherActor);
	UFUNCTION()
	void OnDisabledStateChanged(bool bDisabled);
	UFUNCTION()
	void OnHazardActiveStateChanged(bool bActive);

	// Strictly in front of the arrow: on its plane is the wrong side.
	bool IsActorTouchingTheRightSideOfThisHazard(const AActor* Actor) const;
	void SortOverlappingActors_Internal(const TArray<AActor*>& Overlapping, TArray<AActor*>& OutRightSide, TArray<AActor*>& OutWrongSide) const;

	UPROPERTY()
	FTimerHandle ContactTimerHandle;

	UPROPERTY(VisibleAnywhere, Category = "Hazard", meta = (EditConst))
	UArrowComponent* UpArrow = nullptr;

	UPROPERTY(EditDefaultsOnly, Category = "Hazard")
	bool bOnlyApplyEffectsOnTheRightSide = false;

	UPROPERTY(EditDefaultsOnly, Category = "Hazard")
	bool bApplyEffectImmediatelyOnContact = true;

	UPROPERTY(EditDefaultsOnly, Category = "Hazard")
	float ContactTickInterval = 0.5f;

	UPROPERTY(EditDefaultsOnly, Transient, Category = "Hazard")
	float InitialContactTickDelay = 0.5f;

	float SavedInitialContactTickDelay = 0.f;
	float ContactDelayStep = 0.f;

private:
	// The contact logic's lists.
	struct FContactLists
	{
		TArray<AActor*> Overlapping;
		TArray<AActor*> Contact;
		TArray<AActor*> WrongSide;
		TArray<ABasePlayerCharacter*> Affected;
	};
	void RunContactLogic(FContactLists& Lists);

	// Kept so that a run allocates nothing once they have grown; a run started from within
	// another (a listener switching the hazard) takes lists of its own.
	FContactLists Scratch;
	bool bRunningContactLogic = false;
};
