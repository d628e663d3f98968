#pragma once

#include "CoreMinimal.h"
#include "Game/Components/AltFireSettings.h"
#include "Game/Player/InputTriggerTypes.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "PlayerGun.generated.h"

class APlayerGun;
class UAnimSequenceBase;
class UCrosshairWidget;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FPlayerGunNotifySignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPlayerGunTraitLevelSignature, uint8, TraitType, int32, NewLevel);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FPlayerGunTraitProgressSignature, uint8, TraitType, int32, TraitLevel, int32, UnlockGoal, int32, UnlockProgress);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerGunTraitsReplicatedSignature, APlayerGun*, Weapon);

// A spread as its two extremes.
USTRUCT(BlueprintType)
struct QUILLARK_API FGunSpreadRange
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadWrite, Category = "Gun")
	float Min = 0.f;

	UPROPERTY(BlueprintReadWrite, Category = "Gun")
	float Max = 0.f;
};

/*
 * A player weapon that shoots: the base of the modular gun. It adds the player's animations and
 * crosshair for the gun, the fire trigger's programme it may bring with it, the aim and
 * lock-on queries the player's aiming asks, and the gun's trait and minigame events.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API APlayerGun : public APlayerWeapon
{
	GENERATED_BODY()

public:
	APlayerGun();
	explicit APlayerGun(const FObjectInitializer& ObjectInitializer);

	// The gun's trait set-up for the analytics, sent when the player switches to it from another
	// main gun; the trait analytics come with the weapon traits, so nothing is sent yet.
	virtual void SendTraitSetupAnalytics() {}

	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Gun")
	float GetEstimatedBulletRange() const;
	virtual float GetEstimatedBulletRange_Implementation() const { return 0.f; }

	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Gun")
	FVector2D GetCurrentSpread() const;
	virtual FVector2D GetCurrentSpread_Implementation() const { return FVector2D::ZeroVector; }

	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Gun")
	FGunSpreadRange GetSpreadRange() const;
	virtual FGunSpreadRange GetSpreadRange_Implementation() const { return FGunSpreadRange(); }

	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Gun")
	bool GetAimAssistAllowed() const;
	virtual bool GetAimAssistAllowed_Implementation() const { return true; }

	// 1 where aim assist is allowed, else 0.
	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Gun")
	float GetAimAssistAutoHitAlpha() const;
	virtual float GetAimAssistAutoHitAlpha_Implementation() const;

	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Gun")
	bool GetAimTraceIgnoresWalls() const;
	virtual bool GetAimTraceIgnoresWalls_Implementation() const { return false; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Gun")
	void PlayReloadMinigame();
	virtual void PlayReloadMinigame_Implementation() {}

	// The gun became (true) or stopped being (false) the one its holder fires.
	UFUNCTION(BlueprintImplementableEvent, Category = "Gun")
	void OnSelectedGunStatusChanged(bool bIsSelected);

	// Programs the collecting player's fire trigger when the gun brings its own programme.
	virtual void OnCollected(APlayerCharacter* Player) override;
	// Gives the holder back its default fire trigger first, then drops on every machine.
	virtual void OnDropped() override;
	// The gun mesh's "Muzzle" socket, else the root's location, else zero.
	virtual FVector GetBulletOutLocation_Implementation() const override;

	// The number of the gun's traits; the alternate fire needs one. Content states it in
	// TraitCount until the traits themselves exist.
	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Gun|Traits")
	int32 GetTraitCount() const;
	virtual int32 GetTraitCount_Implementation() const { return TraitCount; }

	// The alternate-fire trait's type name and level.
	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Gun|Traits")
	void GetAltFireTraitType(FString& Type, int32& Level) const;
	virtual void GetAltFireTraitType_Implementation(FString& Type, int32& Level) const;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Gun|Traits")
	int32 TraitCount = 0;

	// Given to the collecting player's alternate fire when bHasAltFireSettings is set.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Gun|AltFire")
	bool bHasAltFireSettings = false;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Gun|AltFire")
	FAltFireSettings AltFireSettings;

	// True when content took over the owner's lock-on start (or end); the owner then skips its own.
	bool OnLockOnBegin();
	bool OnLockOnEnd();

	UFUNCTION(BlueprintPure, Category = "Gun")
	bool CanAdvanceTraits(APlayerCharacter* Player) const;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Gun")
	bool bApplyTriggerSettings = false;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Gun")
	FInputTriggerSettings TriggerSettings;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Gun")
	TSubclassOf<UCrosshairWidget> CrosshairClass;

	UPROPERTY(BlueprintAssignable, Category = "Gun")
	FPlayerGunNotifySignature OverrideOwnerLockOnStartBehaviorDelegate;

	UPROPERTY(BlueprintAssignable, Category = "Gun")
	FPlayerGunNotifySignature OverrideOwnerLockOnEndBehaviorDelegate;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Gun")
	EGunStockType StockType = EGunStockType::Medium;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Gun")
	float PlayerShootAnimPlayRate = 1.f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Gun")
	float PlayerReloadAnimPlayRate = 1.f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Gun")
	UAnimSequenceBase* PlayerShootAnim = nullptr;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Gun")
	UAnimSequenceBase* PlayerReloadAnim = nullptr;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Gun")
	UAnimSequenceBase* PlayerActiveReloadAnim = nullptr;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Gun")
	bool bIsDefaultWeapon = false;

	UPROPERTY(BlueprintAssignable, BlueprintCallable, Category = "Gun")
	FPlayerGunTraitLevelSignature OnTraitLevelUnlocked;

	UPROPERTY(BlueprintAssignable, BlueprintCallable, Category = "Gun")
	FPlayerGunTraitProgressSignature OnTraitUnlockProgress;

	UPROPERTY(BlueprintAssignable, BlueprintCallable, Category = "Gun")
	FPlayerGunTraitsReplicatedSignature OnTraitsReplicated;

	UPROPERTY(BlueprintAssignable, BlueprintCallable, Category = "Gun")
	FPlayerGunNotifySignature OnReloadMinigameFail;

	UPROPERTY(BlueprintAssignable, BlueprintCallable, Category = "Gun")
	FPlayerGunNotifySignature OnReloadMinigameSuccess;
};
