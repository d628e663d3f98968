#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UI/Map/MinimapObject.h"
#include "UObject/SoftObjectPath.h"
#include "ZRNActor.h"
#include "SanityState.generated.h"

class AMinimapPainter;
class UAkAudioEvent;
class UEnvironmentFogDataAsset;
class UEnvironmentLightDataAsset;
class UEnvironmentRainDataAsset;
class UEnvironmentSkyDataAsset;
class UEnvironmentWindDataAsset;
class UHealthComponent;
class UPlayerSanityComponent;

// The curse kinds old sanity content named for its cursed chests; kept so that content loads.
UENUM(BlueprintType)
enum class ECurseType : uint8
{
	None = 0,
};

// One sanity condition of a character, spawned and attached by its sanity component. Other
// systems read its tuning while it is current; it applies a damage-received modifier to its
// owner and, for the local player, minimap type requests for as long as it lives.
UCLASS(Blueprintable)
class QUILLARK_API ASanityState : public AZRNActor
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// Ends the state it was in (if any) and begins a negative (bDepleted) or a positive one.
	void SetSanityDirection(bool bDepleted);
	// The new sanity as a fraction 0..1 of its maximum.
	void NotifySanityChanged(float Percentage);

	UFUNCTION(BlueprintPure, Category = "Sanity")
	UPlayerSanityComponent* GetPlayerSanity() const;
	UFUNCTION(BlueprintPure, BlueprintNativeEvent, Category = "Sanity")
	int32 GetNegativeEventCount() const;
	virtual int32 GetNegativeEventCount_Implementation() const { return 0; }
	UFUNCTION(BlueprintPure, BlueprintNativeEvent, Category = "Sanity")
	int32 GetPositiveEventCount() const;
	virtual int32 GetPositiveEventCount_Implementation() const { return 0; }
	// Below 0 the negative events, above 0 the positive ones, 0 both.
	UFUNCTION(BlueprintPure, Category = "Sanity")
	int32 GetEventCount(int32 DirectionCount) const;
	// Below 0 the negative events plus DirectionCount, above 0 the positive ones less it, 0 both.
	UFUNCTION(BlueprintPure, Category = "Sanity")
	int32 CompareEventCount(int32 DirectionCount) const;

	UFUNCTION(BlueprintImplementableEvent, Category = "Sanity")
	void BP_BeginSanity();
	UFUNCTION(BlueprintImplementableEvent, Category = "Sanity")
	void BP_EndSanity();
	UFUNCTION(BlueprintImplementableEvent, Category = "Sanity")
	void BP_SanityChanged(float Percentage);

	UPROPERTY(Deprecated)
	int32 PreviousStateIndex = 0;
	UPROPERTY(VisibleInstanceOnly, BlueprintReadOnly, Category = "Sanity")
	int32 StateIndex = 0;
	// 0 before the first boundary, then -1 (sanity ran out) or +1 (it reached its maximum).
	UPROPERTY(VisibleInstanceOnly, BlueprintReadOnly, Category = "Sanity")
	float StateDirection = 0.f;
	UPROPERTY(VisibleInstanceOnly, BlueprintReadOnly, Category = "Sanity")
	FName StateName;
	UPROPERTY(Deprecated)
	float SanityValueMinimum = -100.f;
	UPROPERTY(Deprecated)
	float SanityValueMaximum = 100.f;
	UPROPERTY(Deprecated)
	float SanityValueMultiplierPos = 1.f;
	UPROPERTY(Deprecated)
	float SanityValueMultiplierNeg = 1.f;
	UPROPERTY(Deprecated)
	float CurrencyAdditionalLifeSpan = 0.f;
	UPROPERTY(Deprecated)
	bool bPositiveDropGroupEnabled = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Audio")
	UAkAudioEvent* StartAudioEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Audio")
	UAkAudioEvent* StopAudioEvent = nullptr;
	UPROPERTY(Deprecated)
	bool bSimpleHealthBar = false;
	UPROPERTY(Deprecated)
	bool bDisableRoomLockdowns = false;
	UPROPERTY(Deprecated)
	float PsychoticEpisodeChance = 0.f;
	UPROPERTY(Deprecated)
	float CursedChestChance = 0.f;
	UPROPERTY(Deprecated)
	ECurseType CursedChestCurseType = ECurseType::None;
	UPROPERTY(Deprecated)
	float SpoiledHealthCollectibleChance = 0.f;
	UPROPERTY(Deprecated)
	float CursedLargeCurrencyCollectibleChance = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Loot")
	int32 CurrencyCollectibleSpawnerRangeMin = 2;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Loot")
	int32 CurrencyCollectibleSpawnerRangeMax = 5;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Loot")
	float SanityEventItemOccurence = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|XRay")
	float XRaySideEffectChance = 0.5f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|XRay")
	float XRaySideEffectDamageChance = 0.5f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Loot")
	float EnemyAltDropGroupChance = 0.05f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Loot")
	int32 EnemyAltDropGroupKillsThreshold = 10;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Loot")
	int32 EnemyAltDropGroupKillsGuarantee = 20;
	// Added to the owner's damage modifier percent while the state lives.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Damage")
	int32 DamageReceivedModifierPercent = 0;
	// Hidden on the local player's minimap while the state lives; a type listed twice asks twice.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Minimap")
	TArray<EMinimapObjectType> HiddenMinimapObjectTypes;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Minimap")
	TSet<EMinimapObjectType> BlinkingMinimapObjectTypes;
	// Shown only in the current room of the local player's minimap while the state lives.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Minimap")
	TArray<EMinimapObjectType> CurrentRoomOnlyMinimapObjectTypes;
	UPROPERTY(VisibleInstanceOnly, BlueprintReadOnly, Category = "Sanity")
	bool bLocalPlayerOwner = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Minimap")
	float MinimapObjectBlinkPeriodMin = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Minimap")
	float MinimapObjectBlinkPeriodMax = 0.f;
	// The chance (0 to 1) that a teleport pad without a fixed destination sends the player to
	// SpecialTeleportTargetRoom instead of opening the menu, once per run and state.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Teleport")
	float SpecialTeleportChance = 0.f;
	// The room asset; its asset name is matched against the generated rooms' names.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Teleport")
	FSoftObjectPath SpecialTeleportTargetRoom;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Enemies")
	float CavernEnemyChance = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity")
	FGameplayTagContainer UnlockTags;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Environment")
	UEnvironmentRainDataAsset* RainDataAsset = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Environment")
	UEnvironmentWindDataAsset* WindDataAsset = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Environment")
	UEnvironmentFogDataAsset* FogDataAsset = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Environment")
	UEnvironmentLightDataAsset* LightDataAsset = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity|Environment")
	UEnvironmentSkyDataAsset* SkyDataAsset = nullptr;

private:
	void ModifyMinimapRequests(AMinimapPainter& Painter, bool bAdd) const;
	void SendStateChangedAnalytics() const;

	// What BeginPlay applied, so that the end takes back exactly that: nothing for a state that
	// never began play, and nothing from a painter or health component that came later.
	TWeakObjectPtr<UHealthComponent> ModifiedHealth;
	TWeakObjectPtr<AMinimapPainter> RequestedPainter;
};
