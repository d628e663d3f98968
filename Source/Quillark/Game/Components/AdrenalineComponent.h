#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "AdrenalineComponent.generated.h"

class UAdrenalineComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnAdrenalineLevelChanged, int32, OldLevel, int32, NewLevel);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnAdrenalineProgressionChanged, int32, NewEnemiesKilledCount);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnAdrenalineReset);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnAdrenalineMetaModifierAdded, int32, NewLevel, FName, MetaModName, FName, ChildMetaModName);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnAdrenalineBeginPlay, UAdrenalineComponent*, AdrenalineComponent);

// The adrenaline of a suspended run.
USTRUCT(BlueprintType)
struct QUILLARK_API FAdrenalineComponentSaveData
{
	GENERATED_BODY()

	UPROPERTY(SaveGame) int32 AdrenalineLevel = 0;
	UPROPERTY(SaveGame) int32 AdrenalineProgression = 0;
	UPROPERTY(SaveGame) int32 HitsTaken = 0;
};

// The player's adrenaline levels, gained by kills without being hit and lost by damage taken.
// The server owns the level; it reaches every peer, and each announces the change there.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UAdrenalineComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UAdrenalineComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;

	int32 GetAdrenalineLevel() const { return AdrenalineLevel; }

	// On the server: stores the level and announces it; a level above AdrenalineLevelCap or equal
	// to the current one changes nothing.
	UFUNCTION(BlueprintCallable, Category = "Adrenaline")
	void SetAdrenalineLevel(int32 NewLevel);

	void SaveDataToSaveGame(FAdrenalineComponentSaveData& Out) const { Out = {AdrenalineLevel, AdrenalineProgression, HitsTaken}; }
	// Takes the saved values back; a changed level is announced. No rewards are given: the
	// reward modifiers come back with the saved meta-modifiers.
	void LoadDataFromSaveGame(const FAdrenalineComponentSaveData& In);

	UPROPERTY(Transient, BlueprintReadOnly, ReplicatedUsing = OnRep_AdrenalineLevel, Category = "Adrenaline")
	int32 AdrenalineLevel = 0;
	// Kills towards the next level, and hits taken at the current one.
	UPROPERTY(Transient, BlueprintReadOnly, Replicated, Category = "Adrenaline")
	int32 AdrenalineProgression = 0;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Adrenaline")
	int32 HitsTaken = 0;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adrenaline")
	int32 AdrenalineLevelCap = 5;

	// The level last announced becomes the old level of the next announcement.
	UPROPERTY(BlueprintAssignable, Category = "Adrenaline")
	FOnAdrenalineLevelChanged OnAdrenalineLevelChanged;
	// Kills, resets and level rewards are declared for the HUD; the progression that raises them
	// comes with the adrenaline rules.
	UPROPERTY(BlueprintAssignable, Category = "Adrenaline")
	FOnAdrenalineProgressionChanged OnAdrenalineProgressionChanged;
	UPROPERTY(BlueprintAssignable, Category = "Adrenaline")
	FOnAdrenalineReset OnAdrenalineReset;
	UPROPERTY(BlueprintAssignable, Category = "Adrenaline")
	FOnAdrenalineMetaModifierAdded OnAdrenalineMetaModifierAdded;
	UPROPERTY(BlueprintAssignable, Category = "Adrenaline")
	FOnAdrenalineBeginPlay OnAdrenalineBeginPlay;

protected:
	UFUNCTION()
	void OnRep_AdrenalineLevel();

private:
	int32 PreviousAdrenalineLevel = 0;
};
