#pragma once

#include "CoreMinimal.h"
#include "Game/Components/Interactable.h"
#include "GameFramework/Actor.h"
#include "PlayerCharacterReviveInteractor.generated.h"

class AController;
class ACorvainPlayerController;
class APlayerCharacter;
class UDeadPlayerActorAdornmentWidget;
class UHUDDetailsComponent;
class UInteractableComponent;
class USphereComponent;

/*
 * What the partner holds to revive a downed player character: it rides on the character on the
 * machines where the character is someone else's and can be used only while the character is
 * downed. The hold keeps its progress when let go, which then drains slowly; a hold let go early
 * locks the interaction for a moment; the finished hold hands over to the character's revive.
 */
UCLASS(Blueprintable)
class QUILLARK_API APlayerCharacterReviveInteractor : public AActor
{
	GENERATED_BODY()

public:
	APlayerCharacterReviveInteractor();

	virtual void PostInitializeComponents() override;
	virtual void Tick(float DeltaSeconds) override;

	// Rides on Character (snapped to it, its own scale kept) and ends with it; the partner's
	// pointer is made for a character someone else controls.
	void SetPlayerCharacter(APlayerCharacter* Character);
	// Offered (shown, ticking, interactions on) or idle; going idle forgets the hold's progress.
	void SetActive(bool bInActive);
	bool IsActive() const { return bActive; }
	bool HasFocus() const { return bHasFocus; }
	APlayerCharacter* GetPlayerCharacter() const { return PlayerCharacter; }
	UInteractableComponent* GetInteractable() const { return Interactable; }
	float GetRemainingReviveTime() const { return RemainingReviveTime; }
	bool IsInteractUnlocked() const { return bInteractionAvailable; }

	// 1 − the time still to hold over the full time; 0 for a full time of 0 or less.
	UFUNCTION(BlueprintPure, Category = "Revive")
	float GetProgress() const;

	// How near a reviver must stand to Downed: the reach of its interactor's volume and a
	// character's width beyond it.
	static float GetReviveReach(const APlayerCharacter& Downed);
	// The progress a second of a hold on Downed's interactor (the inverse of its hold time).
	static float GetReviveProgressRate(const APlayerCharacter& Downed);

	UPROPERTY(EditAnywhere, Category = "Revive")
	FText TextReviveState;
	UPROPERTY(BlueprintReadOnly, Category = "Revive")
	APlayerCharacter* PlayerCharacter = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Revive")
	USphereComponent* InteractCollision = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Revive")
	UInteractableComponent* Interactable = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Revive")
	UHUDDetailsComponent* HUDDetails = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Revive")
	TSubclassOf<UDeadPlayerActorAdornmentWidget> DeadPlayerPointerClass;
	UPROPERTY(Transient)
	UDeadPlayerActorAdornmentWidget* DeadPlayerPointer = nullptr;

protected:
	// The character it rides on ends play, for whatever reason: the interactor goes with it.
	UFUNCTION()
	void OnAttachedPlayerDestroyed(AActor* Actor, EEndPlayReason::Type EndPlayReason);

private:
	UFUNCTION()
	void OnInteract(AController* InteractingController);
	UFUNCTION()
	void HandleGetInteractArgs(AController* InteractingController);
	UFUNCTION()
	void OnGainFocus(ACorvainPlayerController* InteractingController);
	UFUNCTION()
	void OnLoseFocus(ACorvainPlayerController* InteractingController);
	UFUNCTION()
	void OnBeginDelayedInteract(AController* InteractingController, EInteractMode Mode);
	UFUNCTION()
	void OnReportDelayedInteractProgress(AController* InteractingController, EInteractMode Mode, float Progress);
	UFUNCTION()
	void OnEndDelayedInteract(AController* InteractingController, EInteractMode Mode, bool bComplete);
	UFUNCTION()
	void OnGetInteractionDelay(ACorvainPlayerController* InteractingController);
	UFUNCTION()
	void OnGetInteractionDelayRequired(ACorvainPlayerController* InteractingController);
	static APlayerCharacter* GetReviver(AController* InteractingController);
	void ApplyVisibility();
	void FadePulse(float DeltaSeconds);

	bool bActive = false;
	bool bHasFocus = false;
	bool bReviving = false;
	float ReviveDuration = 1.f;
	float RemainingAtHoldStart = 1.f;
	float RemainingReviveTime = 1.f;
	bool bInteractionAvailable = true;
	float LastCancelTime = -1.f;
};
